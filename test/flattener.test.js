'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, open, save } = require('./support/client');
const { pagesPdf, showText, stream } = require('./support/fixtures');
const { asFile, checkPdf, difference, drawPage, pdfSource, pdfText, run } = require('./support/judges');

const TRANSPARENCY = /\/SMask (?!\/None)|\/Transparency|\/(ca|CA) 0|\/Multiply/;
const form = (content, entries = '') => stream(content, `/Subtype /Form /BBox [0 0 300 300] ${entries}`);
const GROUP = '/Group << /S /Transparency /CS /DeviceRGB >>';
const objects = [
  form(`0 0 1 rg 20 20 60 60 re f 0 1 0 rg 50 50 60 60 re f 0 g ${showText('grouped', 20, 120, 14)}`, GROUP),
  stream(
    '\xff\0\0',
    '/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask 5 0 R',
  ),
  stream('\x80', '/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray'),
  form('1 g 40 40 50 50 re f', GROUP),
  stream(
    '/Half gs 1 0 0 rg 0 0 20 20 re f',
    '/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << /ExtGState << /Half << /ca 0.5 >> >> >>',
  ),
  form('/Half gs 1 0 0 rg 30 30 80 80 re f /Self Do'),
];
const resources = `/XObject << /Group 3 0 R /Masked 4 0 R /Self 8 0 R >> /Pattern << /Tiles 7 0 R >> /ExtGState <<
  /Half << /ca 0.5 /CA 0.5 >> /Nearly << /ca 0.96 >> /Blend << /BM /Multiply >> /Mask << /SMask << /S /Luminosity /G 6 0 R >> >> >>`;
const pdfWith = (...contents) =>
  pagesPdf(
    contents.map((content) => ({
      content: `1 1 0 rg 0 0 70 300 re f 0 g q ${content} Q ${showText('elsewhere', 150, 250, 18)}`,
      resources,
      size: [300, 300],
      entries: GROUP,
    })),
    { objects },
  );

async function flatten(pdf, { mode = 0, ...settings } = {}) {
  const [doc, flattener] = [await open(pdf), on('Flattener', { flattener: await call('flattenerCreate') })];
  for (const [setter, data] of Object.entries(settings)) await flattener[setter](data);
  await flattener.process({ doc, mode });
  await call('Flattener.destroy', { auto_dealloc_obj: flattener.flattener });
  return save(doc);
}

const imagesOf = (pdf) =>
  run('pdfimages', '-list', asFile(pdf))
    .toString()
    .trim()
    .split('\n')
    .slice(2)
    .map((line) => line.trim().split(/\s+/))
    .map((fields) => ({ width: Number(fields[3]), height: Number(fields[4]), encoding: fields[8] }));

for (const [name, content, text = ''] of [
  ['opacity', '/Half gs 0 0 1 rg 30 30 80 80 re f 8 w 20 130 m 120 130 l S'],
  ['a blend mode', '/Blend gs 0 1 1 rg 30 30 80 80 re f'],
  ['a group with opacity', '/Half gs /Group Do', 'grouped'],
  ['a masked image', '80 0 0 80 30 30 cm /Masked Do'],
  ['a soft mask', '/Mask gs 0 0 1 rg 20 20 100 100 re f'],
  ['a transparent pattern', '/Pattern cs /Tiles scn 30 30 80 80 re f'],
  ['transparent text', `/Half gs ${showText('faint', 30, 60, 30)}`, 'faint'],
  ['opacity under a slanted clip', '20 20 m 120 20 l 70 120 l W n /Half gs 0 0 1 rg 0 0 300 300 re f'],
]) {
  test(`${name} becomes a picture of its region alone`, async () => {
    const pdf = pdfWith(content);
    const flat = await flatten(pdf);
    checkPdf(flat);
    assert.doesNotMatch(pdfSource(flat), TRANSPARENCY);
    assert.ok(difference(drawPage(pdf), drawPage(flat), 70) < 0.006);
    assert.ok(pdfText(flat).includes('elsewhere') && pdfText(flat).includes(text));
    const images = imagesOf(flat);
    assert.ok(images.length > 0 && images.every(({ width, height }) => width < 320 && height < 320));
  });
}

test('text over a transparent object is left out of its picture', async () => {
  const square = 'q /Half gs 0 0 1 rg 100 30 80 80 re f Q ';
  const picture = async (content) =>
    run('qpdf', '--json', '--json-stream-data=inline', asFile(await flatten(pdfWith(content)))).toString();
  const longestStream = (json) => json.match(/"data": "[^"]*"/g).sort((a, b) => b.length - a.length)[0];
  assert.equal(
    longestStream(await picture(square + showText('over', 110, 60))),
    longestStream(await picture(square)),
  );
});

test('an opaque group needs no picture, and a form that draws itself ends', async () => {
  const flat = await flatten(pdfWith('/Group Do'));
  assert.deepEqual(imagesOf(flat), []);
  assert.doesNotMatch(pdfSource(flat), TRANSPARENCY);
  assert.doesNotMatch(pdfSource(await flatten(pdfWith('/Self Do'))), TRANSPARENCY);
});

test('the settings shape the pictures', async () => {
  const pdf = pdfWith('/Nearly gs 9 9 71 71 re f 200 9 71 71 re f');
  const square = (side, encoding = 'image') => Array(2).fill({ width: side, height: side, encoding });
  assert.deepEqual(
    imagesOf(await flatten(pdf, { setDPI: { dpi: 100 }, setPreferJPG: { jpg: true } })),
    square(100, 'jpeg'),
  );
  assert.deepEqual(imagesOf(await flatten(pdf, { setMaximumImagePixels: { max_pixels: 400 } })), square(20));
  assert.deepEqual(imagesOf(await flatten(pdf, { setThreshold: { threshold: 3 } })), []);
  assert.equal(imagesOf(await flatten(pdf, { mode: 1 })).length, 1);
  await assert.rejects(flatten(pdf, { setDPI: { dpi: 0 } }), /between/);
  await assert.rejects(flatten(pdf, { mode: 2 }), /code/);
});

test('flattening one page leaves another that shares its form as it was', async () => {
  const pdf = pdfWith('/Half gs /Group Do', '/Half gs /Group Do');
  const doc = await open(pdf);
  const page = await call('PDFDoc.getPage', { doc, page_number: 1 });
  await call('Flattener.processPage', { flattener: await call('flattenerCreate'), page, mode: 0 });
  const flat = await save(doc);
  assert.equal(imagesOf(flat).length, 1);
  assert.equal(difference(drawPage(pdf, { page: 2 }), drawPage(flat, { page: 2 }), 0), 0);
});
