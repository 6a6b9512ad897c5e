'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, open, save } = require('./support/client');
const { pagesPdf, showText, stream, textPdf } = require('./support/fixtures');
const { checkPdf, pdfInfo, pdfJson, pdfSource, pdfText } = require('./support/judges');
const { newDoc, takeEvents } = require('./support/viewer');

const lettered = async (letters) => (await newDoc(textPdf(...letters))).docId;
const saved = async (docId) => Buffer.from((await call('SaveDoc', { docId })).fileData);

/** The letter on each page, and "_" for a blank one. */
function lettersOf(pdf) {
  checkPdf(pdf);
  return pdfText(pdf)
    .split('\f')
    .slice(0, -1)
    .map((text) => text.trim() || '_')
    .join('');
}

test('pages end up where the request says', async () => {
  const doc = await lettered('XYZ');
  const cases = [
    ['InsertBlankPages', { pageArray: [1, 3], width: 100, height: 200 }, '_AB_CD'],
    ['InsertBlankPages', { pageArray: [0, 2, 2, 99], width: 100, height: 200 }, '_A__BCD_'],
    ['InsertPages', { doc, pageArray: [1, 3], destPos: 2 }, 'AXZBCD'],
    ['InsertPages', { doc, pageArray: [2], destPos: 1e12 }, 'ABCDY'],
    ['InsertPages', { doc, pageArray: [2], destPos: -3 }, 'YABCD'],
    ['MovePages', { pageArray: [1, 2], destPos: 4 }, 'CABD'],
    ['MovePages', { pageArray: [4] }, 'DABC'],
    ['RemovePages', { pageArray: [3, 1, 3, 0, -1, 9] }, 'BD'],
  ];
  for (const [action, request, expected] of cases) {
    const docId = await lettered('ABCD');
    const reply = await call(action, { docId, ...request });
    assert.deepEqual(takeEvents(docId, 'pagesUpdated'), [reply]);
    assert.equal(Object.keys(reply.pageDimensions).length, expected.length);
    assert.equal(lettersOf(await saved(docId)), expected, `${action} ${JSON.stringify(request)}`);
  }
});

test('a removed page leaves the file, and "skipUpdateEvent" says nothing', async () => {
  const docId = await lettered(['kept', 'secret']);
  assert.equal(await call('RemovePages', { docId, pageArray: [2], skipUpdateEvent: true }), undefined);
  assert.equal(
    await call('InsertPages', { docId, doc: docId, pageArray: [1], skipUpdateEvent: true }),
    undefined,
  );
  assert.deepEqual(takeEvents(docId, 'pagesUpdated'), []);
  assert.doesNotMatch(pdfSource(await saved(docId)), /secret/);
  await assert.rejects(
    call('InsertPages', { docId, doc: '0', pageArray: [1] }),
    /Document id could not be found/,
  );
  await assert.rejects(call('MovePages', { docId, pageArray: [7] }), { type: 'PagewrightError' });
});

test('turning and cropping mark their pages, for as long as the numbers rise', async () => {
  const docId = await lettered('ABCD');
  const { pageDimensions } = await call('RotatePages', { docId, pageArray: [2, 3, 1, 4], rotation: -3 });
  assert.deepEqual(pageDimensions[1], {
    width: 612,
    height: 792,
    matrix: [1, 0, 0, -1, 0, 792],
    rotation: 0,
    id: '3-0',
  });
  const turned = { width: 792, height: 612, matrix: [0, 1, 1, 0, 0, 0], rotation: 1, id: '5-0' };
  assert.deepEqual(pageDimensions[2], { ...turned, contentChanged: true, annotationsUnchanged: true });
  assert.deepEqual(
    Object.values(pageDimensions).map((page) => page.rotation),
    [0, 1, 1, 0],
  );

  await call('CropPages', {
    docId,
    pageArray: [1, 2],
    topMargin: 1,
    botMargin: 2,
    leftMargin: 3,
    rightMargin: 4,
  });
  const boxes = pdfInfo(await saved(docId), '-box', '-f', 1, '-l', 2)
    .replace(/\.00/g, '')
    .replace(/ +/g, ' ');
  assert.match(boxes, /1 MediaBox: 3 2 608 791\nPage 1 CropBox: 3 2 608 791/);
  assert.match(boxes, /2 MediaBox: 1 3 610 788/);
  await assert.rejects(call('CropPages', { docId, pageArray: [1], topMargin: 900 }), /leave nothing/);
});

test('two documents insert from each other at once', async () => {
  const [a, b] = [await lettered('A'), await lettered('B')];
  const insert = (docId, doc) =>
    call('InsertPages', { docId, doc, pageArray: [1], destPos: 999, skipUpdateEvent: true });
  await Promise.all(Array.from({ length: 100 }, (_, round) => (round % 2 ? insert(a, b) : insert(b, a))));
  assert.equal(lettersOf(await saved(a)), `A${'B'.repeat(50)}`);
});

test('extracted pages keep their annotations and bookmarks, and the document stays whole', async () => {
  const note = '/Annots [<< /Subtype /Text /Rect [0 0 20 20] /Contents (Mind this) >>]';
  const pdf = pagesPdf([showText('A'), showText('B'), { content: showText('C'), entries: note }], {
    catalog: '/Outlines 3 0 R',
    objects: [
      '<< /First 4 0 R /Last 4 0 R /Count 1 >>',
      '<< /Title (Third) /Parent 3 0 R /Dest [9 0 R /Fit] >>',
    ],
  });
  const { docId } = await newDoc(pdf);
  const extract = Buffer.from((await call('ExtractPages', { docId, pageArray: [1, 3] })).fileData);
  assert.equal(lettersOf(extract), 'AC');
  assert.match(pdfSource(extract), /Mind this/);
  assert.deepEqual(
    pdfJson(extract).outlines.map((item) => [item.title, item.destpageposfrom1]),
    [['Third', 2]],
  );
  assert.equal(lettersOf(await saved(docId)), 'ABC');
});

/** Page `number` of `pdf`, extracted by the viewer with `others`, and copied by the library into a new document. */
async function copiesOf(pdf, number, others = []) {
  const { docId } = await newDoc(pdf);
  const extracts = [[number], [number, ...others]].map(async (pageArray) => {
    const { fileData } = await call('ExtractPages', { docId, pageArray });
    return Buffer.from(fileData);
  });
  const source = await open(pdf);
  const copy = await call('pdfDocCreate', {});
  await call('PDFDoc.pagePushBack', {
    doc: copy,
    page: await call('PDFDoc.getPage', { doc: source, page_number: number }),
  });
  return [...(await Promise.all(extracts)), await save(copy)];
}

test('a page whose content spells "#00" in a name is copied, with what it paints', async () => {
  // Within a string, "/one#00" is no name, but it looks like one to anyone looking for the resources that are used.
  const image = stream(
    '\x80',
    '/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8',
  );
  const form = stream(
    `${showText('one/#00two')} q 100 0 0 100 72 500 cm /Im1 Do Q`,
    '/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << /Im1 3 0 R >> /Font << /F1 5 0 R >> >>',
  );
  const pdf = pagesPdf(
    [{ content: 'q /Fm1 Do Q', resources: '/XObject << /Fm1 4 0 R >>' }, showText('other')],
    {
      objects: [image, form, '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>'],
    },
  );
  for (const copy of await copiesOf(pdf, 1, [2])) {
    checkPdf(copy);
    assert.match(pdfText(copy), /^one\/#00two\s*\f(other\s*\f)?$/);
    assert.match(pdfSource(copy), /\/Subtype \/Image/);
  }
});

test('a widget whose parent is no field is copied as a field of its own', async () => {
  // Object 2 is the page tree's root, 4 the widget's page, 1 the catalog.
  for (const parent of [2, 4, 1]) {
    const widget = `<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (value) /Rect [72 600 300 640] /Parent ${parent} 0 R >>`;
    const pdf = pagesPdf([{ content: showText('Form'), entries: '/Annots [3 0 R]' }, showText('Other')], {
      objects: [widget],
      catalog: '/AcroForm << /Fields [3 0 R] >>',
    });
    for (const copy of await copiesOf(pdf, 1, [2])) {
      checkPdf(copy);
      assert.match(pdfText(copy), /^Form\s+(value\s+)?\f(Other\s+\f)?$/);
      const { acroform, qpdf } = pdfJson(copy);
      const values = Object.values(qpdf[1]).map((object) => object.value ?? {});
      assert.equal(values.filter((value) => value['/Type'] === '/Pages').length, 1, `parent ${parent}`);
      assert.equal(
        values.filter((value) => value['/Type'] === '/Page' && value['/Kids']).length,
        0,
        `parent ${parent}`,
      );
      assert.deepEqual(
        acroform.fields.map((field) => [field.fullname, field.value, field.pageposfrom1]),
        [['name', 'u:value', 1]],
      );
      assert.equal(
        qpdf[1][`obj:${acroform.fields[0].object}`].value['/Parent'],
        undefined,
        `parent ${parent}`,
      );
    }
  }
});
