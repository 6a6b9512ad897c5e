// The replacer, snapping, and documents made of layout elements.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, bytes, rect, open, save } = require('./support/client');
const { firstPage } = require('./support/content');
const { stream, pagesPdf, showText } = require('./support/fixtures');
const { checkPdf, pdfText, pdfSource, drawPage, difference } = require('./support/judges');

const RED_PIXEL = Buffer.from('P6 1 1 255\n\xff\0\0', 'latin1');

/** The file after a replacer that `prepare` has set up has processed its first page. */
async function replaced(pdf, prepare) {
  const doc = await open(pdf);
  const replacer = on('ContentReplacer', { cr: await call('contentReplacerCreate') });
  await prepare(replacer, doc);
  await replacer.process({ page: await firstPage(doc) });
  const result = await save(doc, 2);
  checkPdf(result);
  return result;
}

test('a placeholder is found across runs, and the rest of its line moves', async () => {
  const page = (line) =>
    pagesPdf([
      `BT /F1 12 Tf 72 700 Td ${line} 1 0 0 1 400 700 Tm (column) Tj 0 -20 Td (below [OTHER]) Tj ET`,
    ]);
  const template = page('[(Dear [NA) 20 (M)] TJ (E], of [A B]) Tj ( today) Tj');
  for (const [name, place] of [
    ['Bartholomew Longname', 'Rome'],
    ['Al', ''],
  ]) {
    const pdf = await replaced(template, async (replacer) => {
      await replacer.addString({ template_text: 'NAME', replacement_text: name });
      await replacer.addString({ template_text: 'A B', replacement_text: place });
    });
    assert.equal(difference(drawPage(pdf), drawPage(page(`(Dear ${name}, of ${place} today) Tj`))), 0);
    assert.doesNotMatch(pdfSource(pdf), /\[NA|E\]/);
  }
});

test('character spacing is kept, unless the template takes it back', async () => {
  const page = (line) => pagesPdf([`BT /F1 20 Tf 72 700 Td ${line} ET`]);
  for (const [template, expected] of [
    ['5 Tc ([A] end) Tj', '5 Tc (new end) Tj'],
    ['5 Tc [([) 250 (A) 250 (]) 250] TJ 0 Tc ( end) Tj', '(new end) Tj'],
  ]) {
    const pdf = await replaced(page(template), (replacer) =>
      replacer.addString({ template_text: 'A', replacement_text: 'new' }),
    );
    assert.equal(difference(drawPage(pdf), drawPage(page(expected))), 0, template);
  }
});

test('a shared form is changed for one page only, with a font that has the characters', async () => {
  const page = { content: '/X Do', resources: '/XObject << /X 3 0 R >>' };
  const objects = [stream(showText('To {{who}}!'), '/Subtype /Form /BBox [0 0 612 792]')];
  const pdf = await replaced(pagesPdf([page, page], { objects }), async (replacer) => {
    await replacer.addString({ template_text: 'who', replacement_text: 'Жанна' });
    await replacer.setMatchStrings({ start_str: '{{', end_str: '}}' });
  });
  assert.deepEqual(pdfText(pdf).trim().split(/\s*\f/), ['To Жанна!', 'To {{who}}!']);
});

test("a region's text and image are replaced", async () => {
  const gray = stream(
    '\x80',
    '/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray',
  );
  const content = `${showText('secret', 72, 700)} ${showText('stays', 300, 700)} q 50 0 0 50 0 742 cm /I Do 1 0 0 1 2 0 cm /I Do Q`;
  const template = pagesPdf([{ content, resources: '/XObject << /I 3 0 R >>' }], { objects: [gray] });
  for (const asObject of [false, true]) {
    const pdf = await replaced(template, async (replacer, doc) => {
      const img = await call('imageCreateFromMemory2', { doc, buf: bytes(RED_PIXEL), encoder_hints: '0' });
      const replacement_image = asObject ? await call('Image.getSDFObj', { img }) : img;
      await replacer.addImage({ target_region: rect(90, 740, 160, 800), replacement_image });
      await replacer.addText({
        target_region: rect(70, 660, 200, 730),
        replacement_text: 'a text that needs several lines to fit in',
      });
    });
    const inRegion = pdfText(pdf, '-x', 70, '-y', 62, '-W', 130, '-H', 70);
    assert.equal(inRegion.trim().replace(/\s+/g, ' '), 'a text that needs several lines to fit in');
    assert.deepEqual([/secret/.test(pdfSource(pdf)), /stays/.test(pdfText(pdf))], [false, true]);
    assert.deepEqual(
      [25, 125].map((x) => drawPage(pdf).at(x, 25)),
      [
        [128, 128, 128],
        [255, 0, 0],
      ],
    );
  }
});

test('points snap to the lines of a page and its forms', async () => {
  const objects = [stream('0 0 m 50 50 l S', '/Subtype /Form /BBox [0 0 99 99] /Matrix [2 0 0 2 0 0]')];
  const content = '0 40 m 200 40 l S 150 150 m 150.5 150 l S 140 140 9 9 re W n 1 0 0 1 10 0 cm /X Do';
  const in_pdfdoc = await open(
    pagesPdf([{ content, resources: '/XObject << /X 3 0 R >>' }, ''], { objects }),
  );
  const geometryOf = async (page_num) =>
    on('GeometryCollection', {
      self: await call('PDFDoc.getGeometryCollectionForPage', { in_pdfdoc, page_num }),
    });
  const geometry = await geometryOf(1);
  for (const [mode, expected] of [
    { x: 110, y: 100 },
    { x: 95, y: 85 },
    { x: 60, y: 50 },
    { x: 50, y: 40 },
  ].entries()) {
    assert.deepEqual(await geometry.snapToNearest({ x: 90, y: 90, mode }), expected);
  }
  assert.deepEqual(await geometry.snapToNearestPixel({ x: 145, y: 145, dpi: 300 }), { x: 150, y: 150 });
  assert.deepEqual(await geometry.snapToNearestPixel({ x: 145, y: 145, dpi: 72 }), { x: 110, y: 100 });
  // The point is that of the nearest pixel corner of the page drawn at that resolution, counted from its top left.
  assert.deepEqual(await geometry.snapToNearestPixel({ x: 145, y: 145, dpi: 7.2 }), { x: 110, y: 102 });
  const { x, y } = await geometry.snapToNearestPixel({ x: 33.3337, y: 45, dpi: 1000, mode: 1 });
  assert.ok(Math.abs(x - 463 * 0.072) < 1e-9 && Math.abs(y - (792 - 10444 * 0.072)) < 1e-9, `${x}, ${y}`);
  assert.deepEqual(await (await geometryOf(2)).snapToNearest({ x: 1, y: 2 }), { x: 1, y: 2 });
  await assert.rejects(geometryOf(3));
});

test('layout elements become a document', async () => {
  const create = (layout) => call('pdfDocCreateFromLayoutEls', { buf: bytes(JSON.stringify(layout)) });
  const elements = [
    { type: 'text', text: 'Placed', x: 10, y: 70, size: 20, color: [0, 0, 1] },
    { type: 'rect', x: 10, y: 10, width: 20, height: 20, fill: [0, 1, 0], stroke: [0], lineWidth: 2 },
    { type: 'path', segments: [['M', 40, 10], ['L', 60, 10], ['C', 60, 30, 50, 30, 40, 30], ['Z']] },
    { type: 'image', data: RED_PIXEL.toString('base64'), x: 70, y: 10, width: 20 },
  ];
  const pdf = await save(await create({ pages: [{ width: 100, height: 100, elements }, {}] }));
  checkPdf(pdf);
  const content = `0 0 1 rg ${showText('Placed', 10, 70, 20)} 0 1 0 rg 2 w 10 10 20 20 re B 1 w 40 10 m 60 10 l 60 30 50 30 40 30 c s
    20 0 0 20 70 10 cm BI /W 1 /H 1 /BPC 8 /CS /RGB ID \xff\0\0 EI`;
  assert.equal(difference(drawPage(pdf), drawPage(pagesPdf([{ content, size: [100, 100] }]))), 0);
  for (const layout of [
    'text',
    {},
    { pages: [{ width: -1 }] },
    { pages: [{ elements: [{ type: 'video' }] }] },
  ]) {
    await assert.rejects(create(layout));
  }
});
