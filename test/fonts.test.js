'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { call, on, bytes, collect, matrix, open, save } = require('./support/client');
const { pagesPdf, stream } = require('./support/fixtures');
const { formPdf } = require('./support/forms');
const {
  asFile,
  checkPdf,
  difference,
  drawPage,
  flattened,
  pdfText,
  run,
  tempFile,
} = require('./support/judges');
const { canvas, newDoc } = require('./support/viewer');

const SANS = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
const MONO = '/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf';
const OPENTYPE = '/usr/share/fonts/opentype/urw-base35/C059-Roman.otf';
const TYPE1 = '/usr/share/fonts/type1/urw-base35/C059-Roman.t1';
const SEGMENTED_TYPE1 = '/usr/share/fonts/X11/Type1/C059-Roman.pfb';
const SUBSET = { embed: true, subset: true };
const SIZE = [300, 100];

const blankDocument = () => open(pagesPdf([{ size: SIZE, resources: '/Font << >>' }]));
const fontList = (pdf) => run('pdffonts', asFile(pdf)).toString();
const plainText = (pdf) =>
  pdfText(pdf)
    .replace(/[\u202a-\u202e]/g, '')
    .trim();

/** Adds a line to the first page. `text` is a string, or { shaped } with the handle of a shaped text. */
async function write(doc, font, text, y = 60) {
  const [b, w] = [await call('elementBuilderCreate'), await call('elementWriterCreate')];
  const put = async (element) => call('ElementWriter.writeElement', { w, element });
  await call('ElementWriter.beginOnPage', {
    w,
    page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
    placement: 1,
    resources: '0',
  });
  await put(await call('ElementBuilder.createTextBeginWithFont', { b, font, font_sz: 24 }));
  const e = await (text.shaped
    ? call('ElementBuilder.createShapedTextRun', { b, text_data: text.shaped })
    : call('ElementBuilder.createNewTextRun', { b, text_data: text }));
  await call('Element.setTextMatrix', { e, mtx: matrix(1, 0, 0, 1, 10, y) });
  await put(e);
  await put(await call('ElementBuilder.createTextEnd', { b }));
  await call('ElementWriter.end', { w });
}

async function pdfWith(command, data, text) {
  const doc = await blankDocument();
  const font = await call(command, { doc, ...data });
  await write(doc, font, text);
  await call('Font.destroy', { auto_dealloc_obj: font });
  return save(doc);
}

async function fontOf(...objects) {
  const font_dict = await call('SDFDoc.getObj', { doc: await open(pagesPdf([''], { objects })), obj_num: 3 });
  return on('Font', { font: await call('fontCreateFromObj', { font_dict }) });
}

test('fonts of every origin show text that can be extracted', async () => {
  const latin = 'Grüße – “€5” •';
  const cases = [
    ['fontCreate', { type: 4 }, latin, /^Helvetica +Type 1 +WinAnsi +no/m],
    ['fontCreate', { type: 12 }, 'αβ∑', /^Symbol +Type 1/m],
    ['fontCreateAndEmbed', { type: 1 }, latin, /^Times-Bold +Type 1C +WinAnsi +yes/m],
    [
      'fontCreateTrueTypeFont',
      { font_path: SANS, ...SUBSET },
      latin,
      /^[A-Z]{6}\+DejaVuSans +TrueType +WinAnsi +yes yes/m,
    ],
    ['fontCreateTrueTypeFont', { font_path: SANS }, latin, /^DejaVuSans +TrueType +WinAnsi +no/m],
    [
      'fontCreateTrueTypeFontWithBuffer',
      { font_path: bytes(fs.readFileSync(OPENTYPE)), ...SUBSET },
      latin,
      /\+C059-Roman +Type 1C +WinAnsi +yes yes/,
    ],
    ['fontCreateType1Font', { font_path: TYPE1, embed: true }, latin, /^C059-Roman +Type 1 +WinAnsi +yes/m],
    [
      'fontCreateType1Font',
      { font_path: SEGMENTED_TYPE1, embed: true },
      latin,
      /^C059-Roman +Type 1 +WinAnsi +yes/m,
    ],
    [
      'fontCreateCIDTrueTypeFont',
      { font_path: SANS, ...SUBSET },
      'Привет κόσμε 😀',
      /\+DejaVuSans +CID TrueType +Identity-H +yes yes yes/,
    ],
    [
      'fontCreateCIDTrueTypeFont',
      { font_path: OPENTYPE, ...SUBSET },
      'Příliš Привет',
      /\+C059-Roman +CID Type 0C +Identity-H +yes yes yes/,
    ],
    [
      'fontCreateFromName',
      { name: 'DejaVu Sans Bold', char_set: '' },
      'Żółć',
      /\+DejaVuSans-Bold +CID TrueType/,
    ],
    ['fontCreateFromName', { name: 'Arial,Italic', char_set: 'abc' }, 'abc', /^Helvetica-Oblique /m],
    [
      'fontCreateFromName',
      { name: 'No Such Font', char_set: '日本語' },
      '日本語',
      /\+\S+ +CID .* yes yes yes/,
    ],
  ];
  for (const [command, data, text, listed] of cases) {
    const pdf = await pdfWith(command, data, text);
    checkPdf(pdf);
    assert.match(fontList(pdf), listed);
    assert.equal(plainText(pdf), text);
    assert.ok(pdf.length < 150_000, `${listed}: ${pdf.length} bytes`);
    const ours = await canvas((await newDoc(pdf)).docId, { width: SIZE[0], height: SIZE[1] });
    assert.ok(
      ours.data.some((byte) => byte < 64),
      `${listed} draws nothing`,
    );
    assert.ok(difference(drawPage(pdf), ours, 160) < 0.01, `${listed} draws differently`);
  }
});

test('a subset looks like the whole font, and grows with text that follows a save', async () => {
  for (const command of ['fontCreateTrueTypeFont', 'fontCreateCIDTrueTypeFont']) {
    const files = [];
    for (const subset of [true, false]) {
      const doc = await blankDocument();
      const font = await call(command, { doc, font_path: SANS, embed: true, subset });
      await write(doc, font, 'First é');
      await save(doc);
      await write(doc, font, 'Now MORE', 20);
      files.push(await save(doc));
    }
    assert.match(plainText(files[0]), /^First é\s+Now MORE$/);
    assert.equal(difference(drawPage(files[0]), drawPage(files[1]), 0), 0);
    assert.ok(files[0].length * 10 < files[1].length);
  }
});

test('a page that is copied before any save takes its glyphs along', async () => {
  const [src_doc, dest_doc] = [await blankDocument(), await blankDocument()];
  await write(
    src_doc,
    await call('fontCreateCIDTrueTypeFont', { doc: src_doc, font_path: SANS, ...SUBSET }),
    'Жук',
  );
  await call('PDFDoc.insertPages', {
    dest_doc,
    insert_before_page_number: 1,
    src_doc,
    start_page: 1,
    end_page: 1,
  });
  const copy = await save(dest_doc);
  assert.equal(plainText(copy), 'Жук');
  assert.equal(difference(drawPage(copy), drawPage(await save(src_doc)), 0), 0);
});

test('a face of a collection is embedded alone', async () => {
  // A collection is a list of faces, whose tables are found from the start of the whole file.
  const header = Buffer.from('ttcf\0\x01\0\0\0\0\0\x02\0\0\0\0\0\0\0\0', 'latin1');
  const faces = [SANS, MONO].map((file) => fs.readFileSync(file));
  faces.reduce((start, face, index) => {
    header.writeUInt32BE(start, 12 + 4 * index);
    for (let table = 0, at = 20; table < face.readUInt16BE(4); table++, at += 16)
      face.writeUInt32BE(face.readUInt32BE(at) + start, at);
    return start + face.length;
  }, header.length);
  const alone = drawPage(await pdfWith('fontCreateCIDTrueTypeFont', { font_path: MONO, ...SUBSET }, 'Mill'));
  for (const subset of [true, false]) {
    const data = {
      font_path: bytes(Buffer.concat([header, ...faces])),
      embed: true,
      subset,
      ttc_font_index: 1,
    };
    assert.equal(
      difference(drawPage(await pdfWith('fontCreateCIDTrueTypeFontWithBuffer', data, 'Mill')), alone, 0),
      0,
    );
  }
});

test('text that follows an undo has its glyphs, also those that were undone', async () => {
  const doc = await blankDocument();
  const font = await call('fontCreateCIDTrueTypeFont', { doc, font_path: SANS, ...SUBSET });
  const history = on('UndoManager', { self: await call('PDFDoc.getUndoManager', { doc }) });
  await history.takeSnapshot();
  await write(doc, font, 'Жук');
  await history.takeSnapshot();
  await history.undo();
  await write(doc, font, 'Жук');
  const fresh = await pdfWith('fontCreateCIDTrueTypeFont', { font_path: SANS, ...SUBSET }, 'Жук');
  assert.equal(difference(drawPage(await save(doc)), drawPage(fresh), 0), 0);
});

test('shaped text has ligatures, kerning and joined right-to-left letters, and can still be extracted', async () => {
  const shape = async (font, text_to_shape) =>
    on('ShapedText', { self: await call('Font.getShapedText', { font, text_to_shape }) });
  for (const [text, glyphs] of [
    ['office', 4],
    ['سلام عليكم', 9],
    ['שלום', 4],
  ]) {
    const doc = await blankDocument();
    const font = await call('fontCreateCIDTrueTypeFont', { doc, font_path: SANS, ...SUBSET });
    const shaped = await shape(font, text);
    assert.deepEqual(
      [await shaped.getNumGlyphs(), await shaped.getShapingStatus(), await shaped.getText()],
      [glyphs, 0, text],
    );
    await assert.rejects(shaped.getGlyph({ index: glyphs }), /Glyph/);
    await write(doc, font, { shaped: shaped.self });
    assert.equal(plainText(await save(doc)), text);
    const te = await call('textExtractorCreate');
    await call('TextExtractor.begin', {
      te,
      page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
      clip_ptr: null,
    });
    assert.equal((await call('TextExtractor.getAsText', { te })).trim(), text);
  }
  const doc = await blankDocument();
  const font = await call('fontCreateCIDTrueTypeFont', { doc, font_path: SANS, ...SUBSET });
  const kerned = await shape(font, 'AV');
  assert.ok(
    (await kerned.getGlyphXPos({ index: 1 })) <
      (await call('Font.getWidth', { font, char_code: await kerned.getGlyph({ index: 0 }) })),
  );
  assert.equal(await (await shape(font, '日')).getFailureReason(), 2);
  assert.equal(await (await shape(await call('fontCreate', { doc }), 'fi')).getFailureReason(), 1);
});

test('syllables whose glyphs do not spell them are extracted and found as they were written', async () => {
  // The Lao vowel am becomes two glyphs, the first of which goes before the tone mark. Then its halves, on their own.
  const text = 'ນ້ຳ ຄຳ ບໍ່ ມາ';
  const built = await blankDocument();
  const font = await call('fontCreateCIDTrueTypeFont', { doc: built, font_path: SANS, ...SUBSET });
  await write(built, font, { shaped: await call('Font.getShapedText', { font, text_to_shape: text }) });
  const filled = await open(formPdf());
  await call('Field.setValueAsString', {
    field: await call('PDFDoc.getField', { doc: filled, field_name: 'person.name' }),
    value: text,
  });
  for (const pdf of [await save(built), flattened(await save(filled))]) {
    checkPdf(pdf);
    assert.equal(plainText(pdf).split('\n')[0], text);
    const search = on('TextSearch', { ts: await call('textSearchCreate') });
    await search.begin({ doc: await open(pdf), pattern: text, mode: 0, start_page: -1, end_page: -1 });
    assert.equal((await search.run()).out_str, text);
  }
});

test('a moved mark does not move what follows it', async () => {
  const endOf = async (text_to_shape) => {
    const doc = await blankDocument();
    const font = await call('fontCreateFromName', { doc, name: 'DejaVu Sans', char_set: 'Ж' });
    await write(doc, font, { shaped: await call('Font.getShapedText', { font, text_to_shape }) });
    return Number(pdfText(await save(doc), '-bbox').match(/xMax="([\d.]+)"[^>]*>end</)[1]);
  };
  assert.ok(Math.abs((await endOf('X\u0302 Q\u0304 end')) - (await endOf('X Q end'))) < 0.1);
});

test('the fonts of a document answer from their dictionaries', async () => {
  const ask = (font, ...names) => Promise.all(names.map((name) => font[name]()));
  const courier = await fontOf('<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Oblique >>');
  assert.deepEqual(
    await ask(
      courier,
      'getStandardType1FontType',
      'isFixedWidth',
      'isItalic',
      'isEmbedded',
      'getMaxWidth',
      'getFamilyName',
    ),
    [10, true, true, false, 600, 'Courier'],
  );
  await call('Obj.putName', { o: await courier.getSDFObj(), key: 'BaseFont', name: 'Helvetica' });
  assert.equal(await courier.getWidth({ char_code: 65 }), 667);

  const type3 = await fontOf(
    `<< /Type /Font /Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FirstChar 7 /LastChar 8 /Widths [50.25 60]
        /Encoding << /Differences [7 /one /two] >> /CharProcs << /one 4 0 R >> >>`,
    stream('50 0 d0'),
  );
  assert.equal(await type3.getWidth({ char_code: 7 }), 502.5);
  assert.equal(await call('Obj.getObjNum', { o: await type3.getType3GlyphStream({ char_code: 7 }) }), 4);
  assert.equal(await type3.getType3GlyphStream({ char_code: 8 }), '0');
  assert.deepEqual(await collect(await type3.getCharCodeIterator(), 'Int'), [7, 8]);
  await assert.rejects(courier.getType3FontMatrix(), /not a Type 3/);

  const vertical =
    await fontOf(`<< /Type /Font /Subtype /Type0 /BaseFont /Mincho /Encoding /90ms-RKSJ-V /DescendantFonts [
    << /Type /Font /Subtype /CIDFontType0 /DW 900 /W [231 389 500] /W2 [843 [-700 400 800]] >>] >>`);
  assert.deepEqual(await ask(vertical, 'getType', 'isSimple', 'isHorizontalMode', 'getMissingWidth'), [
    4,
    false,
    false,
    900,
  ]);
  assert.equal(await vertical.mapToCID({ char_code: 0x82a0 }), 843);
  assert.deepEqual(await vertical.getVerticalAdvance({ char_code: 0x82a0 }), {
    pos_vect_x: 400,
    pos_vect_y: 800,
    result: -700,
  });
  assert.deepEqual(await vertical.getVerticalAdvance({ char_code: 65 }), {
    pos_vect_x: 250,
    pos_vect_y: 880,
    result: -1000,
  });
  assert.equal(await call('Font.getType', { font: await vertical.getDescendant() }), 5);

  const doc = await blankDocument();
  const like = on('Font', {
    font: await call('fontCreateFromFontDescriptor', { doc, from: courier.font, char_set: 'Ж' }),
  });
  assert.deepEqual(await ask(like, 'isSimple', 'isEmbedded'), [false, true]);
});

test('what is no font, and text that a font cannot show, are errors', async () => {
  const doc = await blankDocument();
  await assert.rejects(call('fontCreate', { doc, type: 14 }), /not one of 0 to 13/);
  await assert.rejects(call('fontCreateTrueTypeFontWithBuffer', { doc, font_path: bytes('') }), /not a font/);
  await assert.rejects(
    call('fontCreateCIDTrueTypeFont', { doc, font_path: SANS, ttc_font_index: 1 }),
    /no face/,
  );
  await assert.rejects(call('fontCreateCIDTrueTypeFont', { doc, font_path: TYPE1 }), /TrueType or OpenType/);
  await assert.rejects(
    call('fontCreateFromObj', { font_dict: await call('SDFDoc.getTrailer', { doc }) }),
    /not a font/,
  );
  const font = await call('fontCreate', { doc });
  await assert.rejects(write(doc, font, 'Ж'), /U\+0416/);
  await call('Font.destroy', { auto_dealloc_obj: font });
  await assert.rejects(call('Font.getName', { font }), /Font/);
});

test('a substitution shows in drawing, also of an open document, and in embedding', async () => {
  const pageIn = (name) =>
    pagesPdf([
      {
        content: 'BT /F 60 Tf 5 30 Td (ili) Tj ET',
        size: [100, 100],
        resources: `/Font << /F << /Type /Font /Subtype /TrueType /BaseFont /${name} /Encoding /WinAnsiEncoding >> >>`,
      },
    ]);
  const { docId } = await newDoc(pageIn('HouseFace'));
  const installed = await canvas((await newDoc(pageIn('DejaVuSansMono'))).docId);
  assert.ok(difference(await canvas(docId), installed) > 0.02);
  assert.equal(
    await call('corvexAddFontSubstFromName', {
      fontname: 'House Face',
      fontpath: tempFile('.ttf', 'no font'),
    }),
    false,
  );
  assert.equal(await call('corvexAddFontSubstFromName', { fontname: 'House Face', fontpath: MONO }), true);
  assert.equal(difference(await canvas(docId), installed), 0);
  assert.match(
    fontList(await pdfWith('fontCreateFromName', { name: 'House Face', char_set: '' }, 'a')),
    /\+DejaVuSansMono /,
  );
  assert.ok((await call('corvexGetSystemFontList')).split('\n').includes('DejaVu Sans Mono'));
});

test("text beyond a simple font's codes is shown, and Greek letters come out as letters", async () => {
  const cases = [
    ['fontCreateTrueTypeFont', { font_path: SANS, ...SUBSET }, 'Привет Łódź'],
    ['fontCreate', { type: 12 }, '\u03b1\u03bc\u03a9\u0394'],
    ['fontCreateAndEmbed', { type: 12 }, '\u03b1\u03bc\u03a9\u0394'],
  ];
  for (const [creator, data, text] of cases) {
    const doc = await blankDocument();
    await write(doc, await call(creator, { doc, ...data }), text);
    assert.equal(plainText(await save(doc)), text, creator);
  }
});

/** A page of text in a Type 0 font whose encoding is this CMap program, beside a blue box. */
function cmapPdf(program, entries = '') {
  const cmap = `/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n${program}\nendcmap CMapName currentdict /CMap defineresource pop end end`;
  const descendant =
    '<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Helvetica /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>';
  const objects = [
    stream(cmap, `/Type /CMap /CMapName /Hostile ${entries}`),
    `<< /Type /Font /Subtype /Type0 /BaseFont /Helvetica /Encoding 3 0 R /DescendantFonts [${descendant}] >>`,
  ];
  const content = 'BT /F9 24 Tf 20 40 Td <00000041> Tj ET 0 0 1 rg 200 20 60 60 re f';
  return pagesPdf([{ size: SIZE, content, resources: '/Font << /F9 4 0 R >>' }], { objects });
}

test(
  'a CMap of ranges over billions of codes, or that uses itself, is read in bounded time',
  { timeout: 60_000 },
  async () => {
    const codes = '1 begincodespacerange <00000000> <ffffffff> endcodespacerange';
    const cases = [
      ['one range of four billion codes', `${codes} 1 begincidrange <00000000> <fffffffe> 1 endcidrange`],
      [
        'a code that splits such a range',
        `${codes} 1 begincidrange <00000000> <ffffffff> 1 endcidrange 1 begincidchar <00000041> 7 endcidchar`,
      ],
      [
        'the same, using itself',
        `${codes} 1 begincidrange <00000000> <ffffffff> 1 endcidrange 1 begincidchar <00000041> 7 endcidchar`,
        '/UseCMap 3 0 R',
      ],
    ];
    for (const [name, program, entries] of cases) {
      const pdf = cmapPdf(program, entries);
      const { docId } = await newDoc(pdf);
      assert.deepEqual(
        (await canvas(docId, { width: SIZE[0], height: SIZE[1] })).at(230, 50),
        [0, 0, 255],
        name,
      );
      await call('LoadText', { docId });
      const doc = await open(pdf);
      const box = await call('Page.getVisibleContentBox', {
        page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
      });
      assert.equal(box.x2, 260, name);
      checkPdf(await save(doc));
    }
  },
);
