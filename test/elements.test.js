'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, collect, bytes, matrix, color, open, save } = require('./support/client');
const {
  Type,
  Placement,
  stateOf,
  firstPage,
  newPage,
  newWriter,
  readerOn,
  writerOn,
  elementsOf,
  copyElements,
} = require('./support/content');
const { stream, pagesPdf, showText } = require('./support/fixtures');
const { checkPdf, pdfText, pdfSource, drawPage, difference } = require('./support/judges');

const form = (content, entries = '') => stream(content, `/Subtype /Form /BBox [0 0 300 300] ${entries}`);
const RAMP = '/Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 1 1] /C1 [0 0 1] >>';

/** A page with one of everything. */
const sampler = pagesPdf(
  [
    {
      size: [300, 300],
      resources: `/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /T3 8 0 R >>
        /XObject << /Fm 3 0 R /Bare 4 0 R /Im 5 0 R >> /Pattern << /P 6 0 R >> /Properties << /Off 10 0 R >>
        /Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] ${RAMP} >> >>
        /ColorSpace << /Spot [/Separation /Blue /DeviceRGB ${RAMP.slice(10)}] /Tint [/Pattern /DeviceRGB] >>
        /ExtGState << /Half << /ca 0.5 /BM /Multiply /LW 4 >> /Mask << /SMask << /S /Luminosity /G 7 0 R >> >> >>`,
      content: `q 2 0 0 2 10 10 cm /Half gs [3 1] 0 d 1 0 0 rg 0 0 m 20 0 20 20 v 0 20 l b* Q
        q 60 10 30 30 re W n 40 0 0 40 55 0 cm /Sh sh Q /Spot cs 0.7 scn 100 10 30 30 re f 0 g
        q 1 0 0 1 140 10 cm /Mask gs 1 0 0 1 5 5 cm 0 0 40 40 re f Q
        q 30 0 0 30 200 10 cm /Im Do 1 0 0 1 1.2 0 cm BI /W 4 /H 1 /BPC 8 /CS /Spot ID  EI\xff EI Q
        q 1 0 0 1 10 60 cm 0 1 0 rg /Fm Do 1 0 0 1 100 0 cm /Bare Do Q
        /OC /Off BDC 200 60 40 40 re f EMC q 0 0 0 0 0 0 cm 0 0 300 300 re f Q
        /P << /MCID 7 >> BDC BT /F1 14 Tf 16 TL 1 Tc 10 250 Td [(Ke) 80 (rn\\(ed\\)) -500] TJ ( on) Tj (second) ' 90 Tz 3 Ts 2 0 (a b) "
        /T3 20 Tf 1 0 0 1 200 250 Tm (aa) Tj ET EMC`,
    },
  ],
  {
    catalog: '/OCProperties << /OCGs [10 0 R] /D << /OFF [10 0 R] >> >>',
    objects: [
      form(
        '0 0 10 10 re f /Tint cs 1 0 1 /P scn 20 0 20 20 re f',
        '/Matrix [2 0 0 2 0 0] /Resources << /Pattern << /P 6 0 R >> /ColorSpace << /Tint [/Pattern /DeviceRGB] >> >>',
      ),
      form(showText('Bare', 0, 5)),
      stream(
        '\x00\x80\xc0\x40',
        '/Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray',
      ),
      stream(
        '0 0 2 4 re f',
        '/PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 /Resources << >>',
      ),
      form('1 g 0 0 25 25 re f', '/Group << /S /Transparency /CS /DeviceGray >>'),
      `<< /Type /Font /Subtype /Type3 /FontBBox [0 0 10 10] /FontMatrix [0.1 0 0 0.1 0 0] /FirstChar 97 /LastChar 97 /Widths [12]
          /Encoding << /Differences [97 /a] >> /CharProcs << /a 9 0 R >> >>`,
      stream('12 0 0 0 10 10 d1 0 0 10 10 re f'),
      '<< /Type /OCG /Name (Hidden) >>',
    ],
  },
);

const corners = ({ x1, y1, x2, y2 }) => [x1, y1, x2, y2].map((value) => Math.round(value * 100) / 100);
const words = (pdf) =>
  pdfText(pdf, '-bbox')
    .match(/<word.*/g)
    .map((word) => word.replace(/(\.\d\d)\d+/g, '$1'));

function assertLooksLike(copy, original) {
  checkPdf(copy);
  assert.equal(difference(drawPage(copy), drawPage(original)), 0);
  assert.deepEqual(words(copy), words(original));
}

async function find(reader, type) {
  for await (const each of elementsOf(reader)) if (each.type === type) return each;
  assert.fail(`no element of type ${type}`);
}

test('a page that is copied element by element looks the same, in its document and in another', async () => {
  const [doc, other] = [await open(sampler), await call('pdfDocCreate')];
  const page = await firstPage(doc);
  for (let copies = 0; copies < 2; copies++) await copyElements(page, await newPage(other, 300, 300));
  assert.equal(await call('PDFDoc.isModified', { doc }), false);
  await copyElements(page, page);
  assertLooksLike(await save(doc), sampler);

  await call('PDFDoc.destroy', { auto_dealloc_obj: doc });
  const twice = await save(other, 2);
  assert.equal(difference(drawPage(twice, { page: 2 }), drawPage(sampler)), 0);
  assert.equal(pdfText(twice, '-l', 1), pdfText(sampler));
  assert.equal(pdfSource(twice).match(/\/Subtype \/Image/g).length, 1, 'the pages share what was imported');
});

test('forms can be flattened into the page, or rewritten where they are', async () => {
  const jobs = [
    async (each, writer) => writer,
    async (each) => {
      const writer = await newWriter();
      await writer.beginOnObj({
        stream_obj_to_update: await each.getXObject(),
        compress: false,
        resources: '0',
      });
      return writer;
    },
  ];
  for (const writerFor of jobs) {
    const doc = await open(sampler);
    const page = await firstPage(doc);
    await copyElements(page, page, async (each, reader, outer) => {
      if (each.type !== Type.form) return true;
      const writer = await writerFor(each, outer);
      await reader.formBegin();
      for await (const inner of elementsOf(reader)) await writer.writeElement({ element: inner.e });
      await reader.end();
      return writer !== outer && writer.end();
    });
    assertLooksLike(await save(doc), sampler);
  }
});

test('changing or dropping an element leaves the others as they were', async () => {
  const content = 'BT /F1 20 Tf 20 100 Td (gone ) Tj (red ) Tj (black) Tj 0 -30 Td (moved) Tj ET';
  const original = pagesPdf([{ content, size: [300, 200] }]);
  const doc = await open(original);
  const page = await firstPage(doc);
  await copyElements(page, page, async (each) => {
    if (each.type === Type.newLine && (await each.getNewTextLineOffset()).y < 0)
      await each.setNewTextLineOffset({ dx: 100, dy: -50 });
    if ((await each.getTextString()) === 'red ') {
      const state = await stateOf(each.e);
      await state.setFillColorSpace({ cs: await call('colorSpaceCreateDeviceRGB') });
      await state.setFillColorWithColorPt({ c: await color(1, 0, 0) });
    }
    return (await each.getTextString()) !== 'gone ';
  });
  const expected =
    'BT /F1 20 Tf 20 100 Td [-2502] TJ 1 0 0 rg (red ) Tj 0 g (black) Tj 100 -50 Td (moved) Tj ET';
  assertLooksLike(await save(doc), pagesPdf([{ content: expected, size: [300, 200] }]));
});

test('elements tell their state, place and data', async () => {
  const reader = await readerOn(await firstPage(await open(sampler)));
  const path = await find(reader, Type.path);
  const { operators, points } = await path.getPathData();
  assert.deepEqual([...new Uint8Array(operators)], [1, 3, 2, 4]);
  assert.deepEqual([...new Float64Array(points)], [0, 0, 0, 0, 20, 0, 20, 20, 0, 20]);
  assert.deepEqual(corners(await path.getBBox()), [6, 6, 54, 54]);
  assert.deepEqual(
    [await path.isFilled(), await path.isStroked(), await path.isWindingFill()],
    [true, true, false],
  );
  const state = await stateOf(path.e);
  assert.deepEqual(
    [await state.getFillOpacity(), await state.getBlendMode(), await state.getLineWidth()],
    [0.5, 2, 4],
  );
  assert.deepEqual(await collect(await reader.getChangesIterator(), 'Int'), [0, 2, 4, 14, 18, 21, 24]);
  await reader.clearChangeList();
  assert.deepEqual(corners(await (await find(reader, Type.groupEnd)).getBBox()), [0, 0, 0, 0]);
  assert.deepEqual(
    [await reader.isChanged({ attrib: 14 }), await reader.isChanged({ attrib: 15 })],
    [true, false],
  );
  await assert.rejects(path.getType(), /has ended/);
  await assert.rejects(state.getLineWidth(), /has ended/);

  const inline = await find(reader, Type.inlineImage);
  const samples = await call('filterReaderCreate', { filter: await inline.getImageData() });
  assert.equal(
    Buffer.from(await call('FilterReader.read', { reader: samples, buf_size: 9 })).toString('latin1'),
    ' EI\xff',
  );
  assert.deepEqual([await inline.getImageWidth(), await inline.getComponentNum()], [4, 1]);

  await find(reader, Type.markBegin);
  assert.equal(await (await find(reader, Type.path)).isOCVisible(), false);
  assert.equal(await call('Obj.getName', { o: await (await find(reader, Type.markBegin)).getMCTag() }), 'P');
  await find(reader, Type.text);
  const run = await find(reader, Type.text);
  assert.deepEqual(
    [await run.getTextString(), await run.getPosAdjustment(), await run.getStructMCID()],
    ['rn(ed)', 80, 7],
  );
  const [first] = await collect(await run.getCharIterator(), 'CharData');
  assert.equal(
    ((await run.getTextMatrix()).m_h + first.x).toFixed(3),
    (10 + (667 + 556 - 80) * 0.014 + 2).toFixed(3),
  );
});

test('the reader descends into forms, patterns and glyphs, and carries on after them', async () => {
  const reader = await readerOn(await firstPage(await open(sampler)));
  const outer = await find(reader, Type.form);
  await reader.formBegin();
  assert.deepEqual(corners(await (await find(reader, Type.path)).getBBox()), [10, 60, 30, 80]);
  await find(reader, Type.path);
  for (const [reset_ctm_tfm, expected] of [
    [false, matrix(2, 0, 0, 2, 10, 60)],
    [true, matrix(1, 0, 0, 1, 0, 0)],
  ]) {
    await reader.patternBegin({ fill_pattern: true, reset_ctm_tfm });
    assert.deepEqual(await (await find(reader, Type.path)).getCTM(), expected);
    await reader.end();
  }
  await reader.end();
  assert.equal(await reader.current(), outer.e);

  let run;
  do run = await find(reader, Type.text);
  while ((await run.getTextString()) !== 'aa');
  const [, second] = await collect(await run.getCharIterator(), 'CharData');
  await assert.rejects(
    reader.type3FontBegin({ char_data: { ...second, bytes: 2 }, resource_dict: '0' }),
    /exceeds/,
  );
  assert.deepEqual(
    await reader.type3FontBegin({ char_data: { ...second, char_data: bytes('abc') }, resource_dict: '0' }),
    second,
  );
  assert.deepEqual(corners(await (await find(reader, Type.path)).getBBox()), [221.6, 253, 239.6, 273]);
  assert.deepEqual([await reader.end(), await reader.end(), await reader.end()], [true, true, false]);
  await assert.rejects(reader.next(), /not been begun/);
});

test('a form that draws itself is empty there, and forms that multiply are an error', async () => {
  const drawing = (next, times) =>
    form(
      `${'/X Do '.repeat(times)} %${'.'.repeat(1 << 20)}`,
      `/Resources << /XObject << /X ${next} 0 R >> >>`,
    );
  const page = { content: '/X Do', resources: '/XObject << /X 3 0 R >>' };
  const collectAll = async (objects) =>
    call('PDFDoc.getGeometryCollectionForPage', {
      in_pdfdoc: await open(pagesPdf([page], { objects })),
      page_num: 1,
    });
  await collectAll([drawing(4, 2), drawing(3, 2)]);
  await assert.rejects(collectAll([4, 5, 6, 7].map((next) => drawing(next, 1000))), /too many forms/);
});

test('added content is shielded from unbalanced content, and its resources from clashes', async () => {
  const stamp = await firstPage(
    await open(pagesPdf([{ content: `${showText('New', 10, 10)} 0 0 5 5 re f`, size: [100, 100] }])),
  );
  const resources = '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Courier >> >>';
  const old = showText('Old', 10, 50);
  const expected = pagesPdf([
    {
      content: `${old} BT /F2 24 Tf 10 10 Td (New) Tj ET 0 0 5 5 re f`,
      size: [100, 100],
      resources: resources.replace('/F1', '/F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F1'),
    },
  ]);
  for (const [content, placement] of [
    [`${old} 3 0 0 3 0 0 cm 1 g q q 0 0 1 1 re W n BT`, Placement.over],
    [`Q ${old} Q 3 0 0 3 0 0 cm`, Placement.over],
    [old, Placement.under],
  ]) {
    const doc = await open(pagesPdf([{ content, resources, size: [100, 100] }]));
    const writer = await writerOn(await firstPage(doc), placement);
    for await (const each of elementsOf(await readerOn(stamp)))
      await writer.writeElement({ element: each.e });
    await writer.writeString({ str: '1 g 9 0 0 9 0 0 cm q' });
    await writer.end();
    assertLooksLike(await save(doc), expected);
  }
});
