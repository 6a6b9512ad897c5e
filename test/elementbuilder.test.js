'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, bytes, color, open, save } = require('./support/client');
const {
  Placement,
  element,
  stateOf,
  firstPage,
  newBuilder,
  newWriter,
  newPage,
  writerOn,
} = require('./support/content');
const { stream, pagesPdf, showText } = require('./support/fixtures');
const { checkPdf, pdfText, pdfSource, drawPage, difference } = require('./support/judges');

const HELVETICA = 4;
const [BLACK, WHITE, RED] = [
  [0, 0, 0],
  [255, 255, 255],
  [255, 0, 0],
];

/** A builder, and a writer on a new page of 200 by 200. */
async function studio() {
  const doc = await call('pdfDocCreate');
  const [builder, writer] = [await newBuilder(), await writerOn(await newPage(doc, 200, 200))];
  const write = async (made, change = () => {}) => {
    const e = await made;
    await change(element(e), await stateOf(e));
    await writer.writeElement({ element: e });
  };
  const finish = async () => {
    await writer.end();
    const pdf = await save(doc);
    checkPdf(pdf);
    return pdf;
  };
  return { doc, builder, writer, write, finish };
}

const filled = (path) => path.setPathFill({ fill: true });
async function reddened(_, state) {
  await state.setFillColorSpace({ cs: await call('colorSpaceCreateDeviceRGB') });
  await state.setFillColorWithColorPt({ c: await color(1, 0, 0) });
}
const assertDraws = (pdf, content, resources = '') =>
  assert.equal(difference(drawPage(pdf), drawPage(pagesPdf([{ content, resources, size: [200, 200] }]))), 0);

test('paths are drawn in their own state, which later ones do not inherit', async () => {
  const { builder, write, finish } = await studio();
  await write(builder.createRect({ width: 20, height: 20 }), async (path, state) => {
    await Promise.all([filled(path), path.setPathStroke({ stroke: true }), reddened(path, state)]);
    await state.setTransform({ a: 2, d: 2, h: 10, v: 10 });
    await state.setDashPattern({ dash_array: [4, 2], phase: 1 });
    await state.setLineWidth({ width: 3 });
    await state.setFillOpacity({ ca: 0.5 });
  });
  await write(builder.createGroupBegin());
  await write(builder.createRect({ x: 100, y: 0, width: 50, height: 50 }), (path) =>
    path.setPathClip({ clip: true }),
  );
  await write(
    builder.createPath({ points_list: [80, 10, 180, 10, 130, 90], buf_seg_types: bytes([1, 2, 2, 4]) }),
    filled,
  );
  await write(builder.createGroupEnd());
  await write(builder.createRect({}), async (path) => {
    await path.setPathTypes({ in_seg_types: '\x01\x02\x02\x02', count: 3 });
    await path.setPathPoints({
      buf_in_points: new Float64Array([0, 100, 50, 100, 50, 150, 9, 9]).buffer,
      buf_count: 6,
    });
    await filled(path);
  });
  assertDraws(
    await finish(),
    `q 2 0 0 2 10 10 cm 1 0 0 rg [4 2] 1 d 3 w /G gs 0 0 20 20 re B Q
     q 100 0 50 50 re W n 80 10 m 180 10 l 130 90 l f Q 0 100 m 50 100 l 50 150 l f`,
    '/ExtGState << /G << /ca 0.5 >> >>',
  );
});

test('ellipses and arcs lie where they should', async () => {
  const builder = await newBuilder();
  const arc = { xr: 10, yr: 10, endX: 10, endY: 10 };
  const cases = [
    ['ellipse', { x: 50, y: 50, width: 20, height: 10 }, [30, 40, 70, 60]],
    ['arcTo', { x: -10, y: -20, width: 20, height: 40, start: 90, extent: 180 }, [-10, -20, 0, 20]],
    ['arcTo2', { ...arc, sweep: true, isLargeArc: true }, [0, -10, 20, 10]],
    ['arcTo2', { ...arc, sweep: false, isLargeArc: true }, [-10, 0, 10, 20]],
    ['arcTo2', { ...arc, sweep: true }, [0, 0, 10, 10]],
    ['arcTo2', { xr: 2, yr: 1, rx: 90, sweep: true, endX: 20 }, [0, -20, 20, 0]],
  ];
  for (const [command, data, expected] of cases) {
    await builder.pathBegin();
    await builder.moveTo({ x: 0, y: 0 });
    await builder[command](data);
    const { x1, y1, x2, y2 } = await element(await builder.pathEnd()).getBBox();
    assert.deepEqual(
      [x1, y1, x2, y2].map((value) => Math.round(value) + 0),
      expected,
      JSON.stringify(data),
    );
  }
});

test('text flows from run to run and from line to line', async () => {
  const { doc, builder, write, finish } = await studio();
  const font = await call('fontCreate', { doc, type: HELVETICA });
  await write(builder.createTextBeginWithFont({ font, font_sz: 20 }), (begin) =>
    begin.setTextMatrixEntries({ a: 1, d: 1, h: 10, v: 150 }),
  );
  await write(builder.createNewTextRun({ text_data: 'One ' }), (_, state) =>
    state.setLeading({ leading: 30 }),
  );
  await write(builder.createNewTextRunUnsigned({ text_data: '(two)' }), reddened);
  await write(builder.createTextNewLine());
  assert.equal(
    await element(await builder.createNewTextRun({ text_data: 'ii' })).getTextLength(),
    2 * 222 * 0.02,
  );
  await write(builder.createUnicodeTextRun({ text_data: 'Three' }), (run) =>
    run.setPosAdjustment({ adjust: -1000 }),
  );
  await write(builder.createTextNewLineWithOffset({ dx: 5, dy: -50 }));
  await write(builder.createTextRun({ text_data: 'x', font, font_sz: 10 }), (run) =>
    run.setTextData({ buf_text_data: bytes('Four') }),
  );
  await write(builder.createTextEnd());
  assertDraws(
    await finish(),
    'BT /F1 20 Tf 10 150 Td (One ) Tj 1 0 0 rg ((two)) Tj 0 g 0 -30 Td [-1000 (Three)] TJ 5 -50 Td /F1 10 Tf (Four) Tj ET',
  );
});

test("text in any script, in another document's font and in marked content, can be extracted", async () => {
  const { builder, writer, write, finish } = await studio();
  const font = await call('fontCreateFromName', {
    doc: await call('pdfDocCreate'),
    name: 'DejaVu Sans',
    char_set: 'Ж',
  });
  await write(builder.createMarkedContentBeginInlineProperties({ tag: 'P' }), async (mark) =>
    call('Obj.putNumber', { o: await mark.getMCPropertyDict(), key: 'MCID', value: 3 }),
  );
  await write(builder.createTextBeginWithFont({ font, font_sz: 14 }));
  await write(builder.createNewTextRun({ text_data: 'Жук €' }), (run) =>
    run.setTextMatrixEntries({ a: 1, d: 1, h: 10, v: 150 }),
  );
  await write(builder.createTextNewLine());
  await write(
    builder.createShapedTextRun({
      text_data: await call('Font.getShapedText', { font, text_to_shape: 'office AVA' }),
    }),
  );
  await write(builder.createTextEnd());
  await write(builder.createMarkedContentEnd());
  await writer.flush();
  const pdf = await finish();
  assert.match(pdfText(pdf), /^Жук €\s+office AVA\s/);
  assert.match(pdfSource(pdf), /\/P <<\/MCID 3>> BDC[^]*ET\sEMC/);
});

test('images, pages, streams and patterns are placed on a page as it is shown', async () => {
  const cell = stream(
    '0 0 4 4 re f',
    '/PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 4 4] /XStep 8 /YStep 4 /Resources << >>',
  );
  const doc = await open(
    pagesPdf([{ size: [300, 300], entries: '/CropBox [50 50 150 250] /Rotate 90' }], { objects: [cell] }),
  );
  const builder = await newBuilder();
  const draft = await newWriter();
  await draft.begin({ doc });
  await draft.writeBuffer({ data_buf: bytes('150 0 1') });
  await draft.writeBuffer({ data_buf: bytes('0 10 re f') });
  const form = await draft.end();

  const writer = await writerOn(await firstPage(doc), Placement.over, true);
  const place = async (made) => writer.writePlacedElement({ element: await made });
  const color_space = await call('colorSpaceCreateDeviceRGB');
  const img = await call('imageCreateFromMemory', {
    doc,
    buf: bytes([...RED, ...BLACK]),
    width: 2,
    height: 1,
    bpc: 8,
    color_space,
    encoder_hints: '0',
  });
  await place(builder.createImageScaled({ img, x: 0, y: 0, hscale: 40, vscale: 20 }));
  await place(builder.createFormFromStream({ form }));
  await place(
    builder.createFormFromDoc({
      page: await firstPage(await open(pagesPdf([showText('Page', 10, 50)]))),
      doc,
    }),
  );
  const striped = await builder.createRect({ x: 80, y: 0, width: 32, height: 20 });
  const pattern = await call('patternColorCreate', {
    pattern: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
  });
  await (await stateOf(striped)).setFillColor({ pattern, c: await color(1, 0, 0) });
  await filled(element(striped));
  await place(striped);
  await writer.end();

  const pdf = await save(doc);
  checkPdf(pdf);
  const shown = drawPage(pdf);
  assert.deepEqual(
    [5, 35, 60, 82, 86, 155].map((x) => shown.at(x, 95)),
    [RED, BLACK, WHITE, RED, WHITE, BLACK],
  );
  assert.match(pdfText(pdf), /Page/);
});

test('what does not fit is an error, and the writer goes on', async () => {
  const { doc, builder, writer, finish } = await studio();
  const path = element(await builder.createRect({ width: 5, height: 5 }));
  const state = await stateOf(path.e);
  await path.setPathTypes({ in_seg_types: '\x03', count: 1 });
  const cases = [
    [() => writer.writeElement({ element: path.e }), /do not match/],
    [() => path.getBBox(), /do not match/],
    [() => path.setPathTypes({ in_seg_types: '\x01', count: 2 }), /exceeds/],
    [() => path.setPathTypes({ in_seg_types: 'x', count: 1 }), /segment type/],
    [() => path.setPathPoints({ buf_in_points: new ArrayBuffer(16), buf_count: 4 }), /exceeds/],
    [() => path.setPathPoints({ buf_in_points: new ArrayBuffer(16), buf_count: -2 }), /out of range/],
    [() => path.getImageWidth(), /not an image/],
    [() => state.setLineCap({ cap: 3 }), /not one of/],
    [() => state.setDashPattern({ dash_array: [0, 0] }), /dash/],
    [() => builder.createPath({ points_list: [1, 2], buf_seg_types: bytes([1, 2]) }), /do not match/],
    [() => builder.lineTo({}), /no current point/],
    [() => writer.begin({ doc }), /begun already/],
  ];
  for (const [attempt, message] of cases) await assert.rejects(attempt(), message);
  await writer.writeString({ str: '0 0 9 9 re f' });
  assertDraws(await finish(), '0 0 9 9 re f');
});
