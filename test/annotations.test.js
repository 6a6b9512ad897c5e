'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { makeSheet } = require('../examples/annotations');
const { call, on, bytes, rect, color, open, save } = require('./support/client');
const { pagesPdf, stream } = require('./support/fixtures');
const {
  checkPdf,
  difference,
  drawPage,
  flattened,
  pdfSource,
  pdfText,
  run,
  tempFile,
  asFile,
} = require('./support/judges');
const { canvas, newDoc } = require('./support/viewer');

const [WHITE, BLACK, RED, GREEN, BLUE] = [
  [255, 255, 255],
  [0, 0, 0],
  [255, 0, 0],
  [0, 255, 0],
  [0, 0, 255],
];
const form = (content, entries = '') =>
  stream(content, `/Type /XObject /Subtype /Form /BBox [0 0 10 10] ${entries}`);
const square = (fill) => form(`${fill} rg 0 0 10 10 re f`);

/** A page of 100 by 100 with these annotations, which are numbered after `objects`. */
function pdfWith(annots, objects = [], content = '') {
  const list = annots.map((_, index) => `${3 + objects.length + index} 0 R`).join(' ');
  const dicts = annots.map((entries) => `<< /Type /Annot /F 4 ${entries} >>`);
  return pagesPdf([{ content, size: [100, 100], entries: `/Annots [${list}]` }], {
    objects: [...objects, ...dicts],
  });
}

async function openWith(...fixture) {
  const doc = await open(pdfWith(...fixture));
  const page = await call('PDFDoc.getPage', { doc, page_number: 1 });
  const annots = await Promise.all(fixture[0].map((_, index) => call('Page.getAnnot', { page, index })));
  const add = async (creator, pos, more) => {
    const annot = await call(creator, { doc, pos, ...more });
    await call('Page.annotPushBack', { page, annot });
    return annot;
  };
  const refreshed = () =>
    call('PDFDoc.refreshAnnotAppearances', { doc, options: '' }).then(() => save(doc, 2));
  return { doc, page, annots, add, refreshed };
}

/** Checks [x, y, colour] in page space against Poppler's drawing of the stored appearances. */
function assertColors(pdf, probes) {
  const picture = drawPage(flattened(pdf));
  for (const [x, y, expected] of probes) {
    const actual = picture.at(x, 100 - y);
    assert.ok(
      actual.every((value, channel) => Math.abs(value - expected[channel]) < 12),
      `${actual} at ${x}, ${y}`,
    );
  }
}

test('the sheet of every type looks the same to other readers, on our canvas and when flattened', async () => {
  const sheet = await makeSheet(call);
  checkPdf(sheet);
  const expected = drawPage(flattened(sheet), { dpi: 144 });
  assert.match(pdfText(flattened(sheet)), /7\.06 cm[^]*Zażółć gęślą jaźń\. Привет, мир![^]*TOP SECRET/);

  const { docId } = await newDoc(sheet);
  assert.ok(
    difference(
      await canvas(docId, { width: 1224, height: 1400, renderOptions: { renderAnnots: true } }),
      expected,
      96,
    ) < 0.015,
  );

  const doc = await open(sheet);
  await call('PDFDoc.refreshAnnotAppearances', { doc, options: '' });
  assert.equal(await call('PDFDoc.isModified', { doc }), false);
  await call('PDFDoc.flattenAnnotations', { doc });
  const page = await call('PDFDoc.getPage', { doc, page_number: 1 });
  assert.equal(await call('Page.getNumAnnots', { page }), 2, 'the link and the screen stay');
  assert.ok(difference(drawPage(await save(doc, 2), { dpi: 144 }), expected) < 0.001);
});

test('appearances are drawn from the entries', async (t) => {
  const box = '/Rect [10 10 90 90]';
  const cases = {
    'opacity fades a figure as a whole': [
      `/Subtype /Square ${box} /C [1 0 0] /IC [0 0 1] /BS << /W 10 >> /CA 0.5`,
      [18, 50, [255, 127, 127]],
      [50, 50, [127, 127, 255]],
    ],
    'padding is left, below, right, above': [
      `/Subtype /Square ${box} /C [] /IC [1 0 0] /RD [0 40 20 0]`,
      [15, 85, RED],
      [15, 45, WHITE],
      [75, 85, WHITE],
    ],
    'dashes of the older border': [
      `/Subtype /Line ${box} /L [10 50 90 50] /Border [0 0 4 [10 10]]`,
      [15, 50, BLACK],
      [25, 50, WHITE],
    ],
    'leader lines lift the line out of its rectangle': [
      '/Subtype /Line /Rect [10 10 90 12] /L [10 10 90 10] /LL 40 /BS << /W 4 >>',
      [50, 50, BLACK],
      [10, 30, BLACK],
      [50, 10, WHITE],
    ],
    'a highlight lets the page through': [
      '/Subtype /Highlight /Rect [0 0 50 20] /CA 0.99',
      [2, 2, BLACK],
      [30, 10, [255, 255, 0]],
    ],
    'an underline, upper edge first': [
      `/Subtype /Underline ${box} /QuadPoints [10 90 90 90 10 20 90 20]`,
      [50, 25, BLACK],
      [50, 85, WHITE],
    ],
    'an underline, counter-clockwise': [
      `/Subtype /Underline ${box} /QuadPoints [10 20 90 20 90 90 10 90]`,
      [50, 25, BLACK],
      [50, 85, WHITE],
    ],
    'rich text': [
      `/Subtype /FreeText ${box} /DA (/Helv 9 Tf) /RC (<body><p style="font: bold 90pt Helvetica; color:#00FF00">I</p></body>)`,
      [25, 50, GREEN],
    ],
    'a screen keeps the proportions of its icon': [
      '/Subtype /Screen /Rect [10 10 90 50] /MK << /BG [1 0 0] /I 3 0 R /IF << /A [1 0] >> >>',
      [70, 30, BLUE],
      [30, 30, RED],
    ],
  };
  for (const [name, [entries, ...probes]] of Object.entries(cases)) {
    await t.test(name, async () => {
      const { refreshed } = await openWith([entries], [square('0 0 1')], '0 0 5 5 re f');
      assertColors(await refreshed(), probes);
    });
  }
});

test('a refresh of the document redraws only what has changed its looks', async () => {
  const entries = (x) => `/Subtype /Square /Rect [${x} 10 ${x + 20} 30] /IC [0 1 0] /AP << /N 3 0 R >>`;
  const { doc, annots, refreshed } = await openWith([0, 30, 60].map(entries), [square('1 0 0')]);
  await call('Annot.setContents', { annot: annots[0], contents: 'only a comment' });
  await call('Annot.setRect', { annot: annots[0], pos: rect(0, 50, 20, 70) });
  await call('SquareAnnot.setInteriorColorDefault', { square: annots[1], col: await color(0, 0, 1) });
  assertColors(await refreshed(), [
    [10, 60, RED],
    [40, 20, BLUE],
    [70, 20, RED],
  ]);

  await call('PDFDoc.refreshAnnotAppearances', { doc, options: '{"RefreshExisting": true}' });
  assertColors(await save(doc), [[70, 20, GREEN]]);
});

test('refreshing a cloud or a callout again does not grow it', async () => {
  const box = '/Rect [30 30 70 70]';
  const { annots } = await openWith([
    `/Subtype /Circle ${box} /BE << /S /C /I 2 >>`,
    `/Subtype /FreeText ${box} /CL [5 5 30 50] /LE /Circle`,
  ]);
  for (const annot of annots) {
    const refresh = () =>
      call('Annot.refreshAppearance', { annot }).then(() => call('Annot.getRect', { annot }));
    const grown = await refresh();
    assert.ok(grown.x1 < 28);
    assert.deepEqual(await refresh(), grown);
    assert.equal(Math.round((await call('MarkupAnnot.getContentRect', { markup: annot })).x1), 30);
  }
});

test("a stamp's own artwork survives refreshing, and fades only once", async () => {
  const { doc, add } = await openWith([], [square('1 0 0')]);
  const form_xobject = await call('SDFDoc.getObj', { doc, obj_num: 3 });
  const stamp = await add('rubberStampAnnotCreateCustom', rect(10, 10, 90, 90), { form_xobject });
  await call('RubberStampAnnot.setIconName', { stamp, iconstring: 'Approved' });
  await call('rubberStampAnnotSetOpacity', { stamp, opacity: 0.5 });
  await call('Annot.refreshAppearance', { annot: stamp });
  assertColors(await save(doc), [
    [12, 12, [255, 127, 127]],
    [50, 50, [255, 127, 127]],
  ]);
});

test('a redaction mark previews its fill and repeated text under the pointer', async () => {
  const { doc, annots } = await openWith([
    '/Subtype /Redact /Rect [10 10 90 90] /IC [0 0 1] /OverlayText (gone) /Repeat true',
  ]);
  const [annot] = annots;
  await call('Annot.refreshAppearance', { annot });
  assertColors(await save(doc), [[50, 50, WHITE]]);
  const app_stream = await call('Annot.getAppearance', { annot, annot_state: 1, app_state: null });
  await call('Annot.setAppearance', { annot, app_stream, app_state: null });
  const preview = await save(doc);
  assertColors(preview, [[88, 50, BLUE]]);
  assert.match(pdfText(flattened(preview)), /gone gone\ngone gone/);
});

test('the canvas shows annotations without an appearance, and leaves the document as it is', async () => {
  const text = '/Subtype /FreeText /Rect [10 50 90 95] /DA (/Helv 40 Tf 0 0 1 rg) /Contents <FEFF2588>';
  const { docId } = await newDoc(pdfWith(['/Subtype /Circle /Rect [10 10 40 40] /IC [1 0 0]', text]));
  const picture = await canvas(docId, { renderOptions: { renderAnnots: true } });
  assert.deepEqual([picture.at(25, 75), picture.at(25, 30)], [RED, BLUE]);
  assert.equal(await call('PDFDoc.isModified', { doc: await call('GetPDFDoc', { docId }) }), false);
});

test('flattening maps box, matrix and rectangle, and honours state and flags', async () => {
  const { doc, page, annots } = await openWith(
    [
      '/Subtype /Watermark /Rect [10 10 50 90] /AS /On /AP << /N << /On 3 0 R /Off 4 0 R >> >> /Popup 6 0 R',
      '/Subtype /Popup /Rect [0 0 9 9] /Parent 5 0 R',
      '/Subtype /Stamp /Rect [60 10 90 90] /AP << /N 4 0 R >>',
    ],
    [form('1 0 0 rg 0 0 5 10 re f', '/Matrix [0 1 -1 0 300 7]'), square('0 1 0')],
    '3 0 0 3 0 0 cm q',
  );
  await call('Annot.setFlag', { annot: annots[2], flag: 1, value: true });
  for (const annot of [annots[0], annots[2]]) await call('Annot.flatten', { annot, page });
  assert.equal(await call('Page.getNumAnnots', { page }), 0);
  assertColors(await save(doc), [
    [45, 15, RED],
    [15, 45, RED],
    [30, 55, WHITE],
    [75, 50, WHITE],
  ]);
});

test('the visible box is what is painted, also before there is an appearance', async () => {
  const { annots } = await openWith(['/Subtype /Square /Rect [0 0 100 100] /RD [10 20 30 40] /C [] /IC [0]']);
  assert.deepEqual(await call('Annot.getVisibleContentBox', { annot: annots[0] }), rect(10, 20, 70, 60));
});

test('free text that just fills its box stays on one line', async () => {
  const { refreshed } = await openWith([
    '/Subtype /FreeText /Rect [0 0 42 12] /Border [0 0 0] /DA (/Cour 10 Tf) /Contents (one two)',
  ]);
  assert.match(pdfText(flattened(await refreshed())), /one two/);
});

test('a page keeps each annotation once, in the order given', async () => {
  const { doc, page, annots } = await openWith([
    '/Subtype /Text /Rect [0 0 9 9]',
    '/Subtype /Caret /Rect [0 0 9 9]',
  ]);
  const annot = await call('annotCreate', { doc, type: 4, pos: rect(9, 9, 0, 0) });
  assert.deepEqual(
    [await call('Annot.getPage', { annot }), await call('Annot.getPage', { annot: annots[0] })],
    ['0', page],
  );
  await call('Page.annotInsert', { page, pos: 1, annot });
  await call('Page.annotPushFront', { page, annot: annots[1] });
  await call('Page.annotRemoveByIndex', { page, index: 1 });
  assert.equal(await call('Page.getNumAnnots', { page }), 2);
  assert.deepEqual(await Promise.all([0, 1].map((index) => call('Page.getAnnot', { page, index }))), [
    annots[1],
    annot,
  ]);
});

test('resizing moves the geometry, and erasing cuts a stroke between its points', async () => {
  const { annots } = await openWith(['/Subtype /Ink /Rect [0 0 50 10] /InkList [[0 5 50 5] [25 0]]']);
  const ink = on('InkAnnot', { ink: annots[0] });
  await call('Annot.resize', { annot: annots[0], newrect: rect(0, 40, 100, 60) });
  assert.equal(await ink.erase({ pt1: { x: 50, y: 90 }, pt2: { x: 50, y: 60 }, width: 10 }), false);
  assert.equal(await ink.erase({ pt1: { x: 50, y: 90 }, pt2: { x: 50, y: 0 }, width: 10 }), true);
  assert.equal(await ink.getPathCount(), 2);
  const points = await Promise.all(
    [0, 1, 2, 3].map((n) => ink.getPoint({ pathindex: n >> 1, pointindex: n & 1 })),
  );
  assert.deepEqual(
    points,
    [0, 45, 55, 100].map((x) => ({ x, y: 50 })),
  );
});

test("other programs' annotations read with the standard's defaults", async () => {
  const { annots } = await openWith([
    '/Subtype /Link /Rect [9 9 0 0] /Dest [5 0 R /Fit] /C [0 1 1 0]',
    '/Subtype /FreeText /Rect [0 0 9 9] /CL [1 2 3 4] /DA (1 0 0 rg/F1 9 Tf) /DS (font: Arial 14.0pt; color:#00F)',
  ]);
  const [link, ft] = annots;
  assert.deepEqual(await call('Annot.getRect', { annot: link }), rect(0, 0, 9, 9));
  assert.equal(await call('LinkAnnot.getHighlightingMode', { link }), 1);
  assert.equal(await call('Action.getType', { action: await call('LinkAnnot.getAction', { link }) }), 0);
  assert.equal(
    await call('AnnotBorderStyle.getWidth', { bs: await call('Annot.getBorderStyle', { annot: link }) }),
    1,
  );
  const same = async (left, ...components) =>
    assert.ok(await call('ColorPt.compare', { left, right: await color(...components) }));
  await same(await call('Annot.getColorAsRGB', { annot: link }), 1, 0, 0);

  const text = on('FreeTextAnnot', { ft });
  assert.deepEqual(await text.getCalloutLinePoints(), {
    p1: { x: 1, y: 2 },
    p2: { x: 3, y: 4 },
    p3: { x: 0, y: 0 },
  });
  await text.setFontName({ fontName: 'DejaVu Sans' });
  assert.equal(await text.getDefaultAppearance(), '/DejaVu#20Sans 14 Tf 0 0 1 rg 1 0 0 RG');
  await same((await text.getTextColor()).color, 0, 0, 1);
});

test('attachments, sounds, links and pop-ups reach other programs', async () => {
  const { doc, add } = await openWith([]);
  const fileatt = await add('fileAttachmentAnnotCreateDefault', rect(0, 0, 20, 20), {
    path: tempFile('.txt', 'enclosed'),
  });
  const link = await add('linkAnnotCreate', rect(0, 30, 20, 50));
  const uri = await call('getNormalizedUrl', { url: ' WWW.Example.com:8080/Ä b ' });
  await call('LinkAnnot.setAction', { link, action: await call('actionCreateURI', { sdfdoc: doc, uri }) });
  const no_own_stream = await call('filterCreateFromMemory', { buf: bytes('samples') });
  await add('soundAnnotCreateWithData', rect(30, 0, 50, 20), {
    no_own_stream,
    sample_bits: 16,
    sample_freq: 8000,
    num_channels: 1,
  });
  const popup = await add('popupAnnotCreate', rect(50, 50, 90, 90));
  await call('MarkupAnnot.setPopup', { markup: fileatt, ppup: popup });
  assert.equal(await call('PopupAnnot.getParent', { popup }), fileatt);

  const file = asFile(await save(doc));
  const [detached, exported] = [tempFile('.txt'), tempFile('.txt')];
  run('pdfdetach', '-save', 1, '-o', detached, file);
  assert.equal(await call('FileAttachmentAnnot.export', { fileatt, save_as: exported }), true);
  assert.deepEqual(
    [detached, exported].map((path) => fs.readFileSync(path, 'utf8')),
    ['enclosed', 'enclosed'],
  );
  assert.match(pdfSource(file), /\(http:\/\/www\.example\.com:8080\/%C3%84%20b\)/);
  assert.match(pdfSource(file), /\/R 8000[^>]*>>\s*stream\s*samples/);
});

test('wrong indices, counts, codes and types are errors', async () => {
  const { page, annots } = await openWith(
    ['Polygon', 'Ink', 'Highlight'].map((type) => `/Subtype /${type} /Rect [0 0 9 9]`),
  );
  const [polyline, ink, textmarkup] = annots;
  const pt = { x: 1, y: 1 };
  const other = await openWith([]);
  for (const [command, data, message] of [
    ['PolyLineAnnot.setVertex', { polyline, idx: 1e9, pt }, /Point/],
    ['PolyLineAnnot.setStartStyle', { polyline, style: 10 }, /code 10/],
    ['InkAnnot.setPoint', { ink, pathindex: 1, pointindex: 0, pt }, /Path/],
    ['InkAnnot.setPoint', { ink, pathindex: 0, pointindex: 1, pt }, /Point/],
    ['InkAnnot.getPathCount', { ink: polyline }, /type Ink, but got Polygon/],
    ['TextMarkupAnnot.getQuadPoint', { textmarkup, idx: -1 }, /Quadrilateral/],
    ['TextMarkupAnnot.setQuadPoint', { textmarkup, idx: 1, qp: {} }, /Quadrilateral/],
    ['Annot.setColor', { annot: ink, col: await color(), numcomp: 2 }, /0, 1, 3 or 4/],
    ['Annot.setRect', { annot: ink, pos: null }, /null/],
    ['Page.getAnnot', { page, index: 3 }, /Annotation/],
    ['Page.annotPushBack', { page: other.page, annot: ink }, /different documents/],
  ]) {
    await assert.rejects(call(command, data), message);
  }
});

test('rich text has underlines, and an alignment for each paragraph', async () => {
  const markup =
    '<body><p>a</p><p style="text-align:right;color:#00f;text-decoration:underline;font-size:40pt">o</p></body>';
  const { refreshed } = await openWith([
    `/Subtype /FreeText /Rect [0 0 100 100] /BS << /W 0 >> /DA (/Helv 10 Tf) /RC (${markup})`,
  ]);
  const picture = drawPage(flattened(await refreshed()));
  const rows = Array.from({ length: 100 }, (_, y) => y);
  assert.ok(rows.some((y) => [77, 86, 96].every((x) => picture.at(x, y).join() === BLUE.join())));
  assert.ok(rows.every((y) => picture.at(15, y).join() === WHITE.join()));
});

test('a refresh keeps a rollover appearance, and flattening takes an annotation out of the structure', async () => {
  const doc = await open(
    pagesPdf([{ entries: '/Annots [3 0 R]' }], {
      catalog: '/StructTreeRoot 4 0 R',
      objects: [
        '<< /Subtype /Square /Rect [0 0 9 9] /Contents (secret) /StructParent 0 /AP << /R 6 0 R >> >>',
        '<< /Type /StructTreeRoot /K 5 0 R /ParentTree << /Nums [0 5 0 R] >> >>',
        '<< /S /Annot /P 4 0 R /K [<< /Type /OBJR /Obj 3 0 R >>] >>',
        square('1 0 0'),
      ],
    }),
  );
  const page = await call('PDFDoc.getPage', { doc, page_number: 1 });
  const annot = on('Annot', { annot: await call('Page.getAnnot', { page, index: 0 }) });
  await annot.refreshAppearance();
  assert.notEqual(await annot.getAppearance({ annot_state: 1, app_state: null }), '0');
  await annot.flatten({ page });
  assert.doesNotMatch(pdfSource(await save(doc, 2)), /OBJR|secret/);
});
