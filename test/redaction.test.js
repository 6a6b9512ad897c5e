'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { call, color, open, rect, save } = require('./support/client');
const { pagesPdf, pdfOf, showText, stream } = require('./support/fixtures');
const { asFile, checkPdf, drawPage, pdfSource, pdfText, run, tempFile } = require('./support/judges');

const BOX = [100, 100, 200, 200];
const HELVETICA = '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>';
const WHITE = [255, 255, 255];
const SECRET = showText('SECRET', 110, 140, 12);
const form = (content, entries = '') => stream(content, `/Subtype /Form /BBox [0 0 300 300] ${entries}`);
const pdfWith = (content, { resources, entries, ...document } = {}) =>
  pagesPdf([{ content, resources, entries, size: [300, 300] }], document);

async function apply(doc, regions, { appearance = {}, ...options } = {}) {
  const red_arr = [];
  for (const { page = 1, box = BOX, negative = false, text = '' } of regions) {
    red_arr.push({
      id: await call('Redactor.redactionCreate', { page_num: page, bbox: rect(...box), negative, text }),
    });
  }
  await call('redactorRedact', { doc, red_arr, appearance, ...options });
}

async function redact(pdf, regions = [{}], options = {}) {
  const doc = await open(pdf);
  await apply(doc, regions, options);
  const saved = await save(doc);
  checkPdf(saved);
  return saved;
}

/** With the objects that nothing refers to. */
const everything = (pdf) =>
  run('qpdf', '--qdf', '--preserve-unreferenced', '--object-streams=disable', asFile(pdf), '-').toString(
    'latin1',
  );
const wordsOf = (pdf) => pdfText(pdf, '-bbox').match(/<word.*/g) ?? [];

/** Beside the box the page looks as it did, and within it there is nothing. */
function assertOnlyBoxIsBlank(before, after, negative = false) {
  const [old, now] = [drawPage(before), drawPage(after)];
  let changed = 0;
  for (let y = 0; y < 300; y++) {
    for (let x = 0; x < 300; x++) {
      const depth = Math.min(x - 100, 199 - x, y - 100, 199 - y) * (negative ? -1 : 1);
      if (depth > 1) assert.deepEqual(now.at(x, y), WHITE, `at ${x}, ${y}`);
      if (depth < -2 && now.at(x, y).some((value, i) => Math.abs(value - old.at(x, y)[i]) > 90)) changed++;
    }
  }
  assert.ok(changed < 20, `${changed} pixels changed`);
}

test('covered glyphs go, and their neighbours and the lines around stay in place', async () => {
  const pdf =
    pdfWith(`BT /F1 12 Tf 12 TL 0.3 Tc 40 162 Td (the line above is long enough) Tj T* [(keep ) -200 (SEC) 30 (RET) -300 ( these words)] TJ
    (the line below is long enough) ' ET`);
  const [, x1, top, x2, bottom] = wordsOf(pdf)
    .find((word) => word.includes('SECRET'))
    .match(/"(.*)".*"(.*)".*"(.*)".*"(.*)"/)
    .map(Number);
  const redacted = await redact(pdf, [{ box: [x1 - 0.5, 298 - bottom, x2 + 0.5, 302 - top] }]);
  const rounded = (words) =>
    words.map((word) => word.replace(/\d+\.\d+/g, (number) => Number(number).toFixed(2))).sort();
  assert.deepEqual(
    rounded(wordsOf(redacted)),
    rounded(wordsOf(pdf).filter((word) => !word.includes('SECRET'))),
  );
  assert.doesNotMatch(everything(redacted), /SEC|RET/);
});

const TYPE3 = `<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /FirstChar 97 /LastChar 98 /Widths [0 0]
  /Encoding << /Differences [97 /a /b] >> /CharProcs << /a 4 0 R /b 5 0 R >> >>`;
const cell = (content, size) =>
  stream(
    content,
    `/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 ${size} ${size}] /XStep ${size + 1} /YStep ${size + 1} /Resources << ${HELVETICA} >>`,
  );
const KEPT = showText('kept', 20, 20);

for (const [name, content, document] of [
  ['invisible text', `3 Tr ${SECRET} 0 Tr ${KEPT}`],
  ['text whose font is missing', `BT /Nowhere 12 Tf 110 140 Td (SECRET) Tj ET ${KEPT}`],
  ['turned text', `BT /F1 12 Tf 0 1 -1 0 150 110 Tm (SECRET) Tj ET ${KEPT}`],
  [
    'the places of single glyphs',
    `BT /F1 9 Tf 110 140 Td (S) Tj 7.7777 0 Td (E) Tj ET q 1 0 0 1 137.7777 140 cm q BT (C) Tj ET Q Q ${KEPT}`,
  ],
  ['text that clips', `q 7 Tr ${SECRET} 0 0 300 300 re f Q ${KEPT}`],
  [
    'nested forms without resources',
    '/A Do',
    {
      resources: '/XObject << /A 3 0 R /B 4 0 R >>',
      objects: [form('/B Do'), form(SECRET + KEPT, '/PieceInfo << /Copy (SECRET) >>')],
    },
  ],
  [
    'a hidden layer',
    `/OC /L BDC ${SECRET} EMC`,
    {
      resources: '/Properties << /L 3 0 R >>',
      objects: ['<< /Type /OCG /Name (L) >>'],
      catalog: '/OCProperties << /OCGs [3 0 R] /D << /OFF [3 0 R] >> >>',
    },
  ],
  [
    'a pattern as large as the page',
    '/Pattern cs /P scn q 0 0 300 300 re f Q',
    { resources: '/Pattern << /P 3 0 R >>', objects: [cell(`${SECRET} 20 20 50 50 re f`, 300)] },
  ],
  [
    'a pattern that another path and a form have too',
    '/Pattern cs /P scn 90 90 120 120 re f 10 10 70 70 re f /A Do',
    {
      resources: '/Pattern << /P 3 0 R >> /XObject << /A 4 0 R >>',
      objects: [cell(`${SECRET} 20 20 50 50 re f`, 300), form('0 g 250 250 9 9 re f')],
    },
  ],
  ...Object.entries({
    'a stroke': '260 w 0 150 m 300 150 l S',
    text: 'BT /F1 80 Tf 10 20 Td (M) Tj ET',
    'a stencil': '300 0 0 300 0 0 cm BI /W 1 /H 1 /IM true ID \0 EI',
  }).map(([name, content]) => [
    `the pattern of ${name}`,
    `/Pattern cs /P scn /Pattern CS /P SCN ${content}`,
    { resources: '/Pattern << /P 3 0 R >>', objects: [cell(`${SECRET} 20 20 50 50 re f`, 300)] },
  ]),
  [
    'a small pattern in the box',
    `q /Pattern cs /P scn q 110 110 80 80 re f Q Q ${KEPT}`,
    { resources: '/Pattern << /P 3 0 R >>', objects: [cell(showText('SECRET', 0, 0, 1), 5)] },
  ],
  [
    'a soft mask',
    '/M gs q 0 0 300 300 re f Q',
    {
      resources: '/ExtGState << /M << /SMask << /S /Luminosity /G 3 0 R >> >> >>',
      objects: [form(`1 g ${SECRET} 20 20 50 50 re f`, '/Group << /S /Transparency /CS /DeviceGray >>')],
    },
  ],
  [
    'a Type 3 glyph far from its origin',
    'BT /T 1 Tf (ab) Tj ET',
    {
      resources: '/Font << /T 3 0 R >>',
      objects: [TYPE3, stream('0 0 d0 120 120 7.7777 20 re f'), stream('0 0 d0 20 20 30 30 re f')],
    },
  ],
  [
    'replacement texts',
    `/Span << /ActualText (SECRET) >> BDC /Span /P BDC /A Do EMC EMC ${KEPT}`,
    {
      resources: '/XObject << /A 3 0 R >> /Properties << /P << /Alt (SECRET) >> >>',
      objects: [form(SECRET)],
    },
  ],
  ['the words of a running head', `/Artifact << /Subtype /Header /Contents (SECRET) >> BDC ${SECRET} EMC`],
  [
    'a form that the fields list too',
    '/A Do',
    {
      resources: '/XObject << /A 3 0 R >>',
      objects: [form(SECRET + KEPT)],
      catalog: '/AcroForm << /Fields [] /DR << /XObject << /FRM 3 0 R >> >> >>',
    },
  ],
  [
    'a link whose quadrilateral is astray',
    KEPT,
    {
      entries:
        '/Annots [<< /Subtype /Link /Border [0 0 0] /Rect [110 138 160 150] /QuadPoints [0 0 1 0 1 1 0 1] /Contents (SECRET) >>]',
    },
  ],
  [
    'tags that name the content stream',
    `/P << /MCID 0 >> BDC ${SECRET} EMC`,
    {
      catalog:
        '/StructTreeRoot << /K << /S /P /Pg 3 0 R /Alt (SECRET) /K << /Type /MCR /MCID 0 /Stm 4 0 R >> >> >>',
    },
  ],
  [
    'tags that name no page',
    `/P << /MCID 0 >> BDC ${SECRET} EMC /A Do`,
    {
      entries: '/StructParents 0',
      resources: '/XObject << /A 4 0 R >>',
      objects: ['<< /S /P /Alt (SECRET) /K 0 >>', form(SECRET + KEPT)],
      catalog:
        '/StructTreeRoot << /ParentTree << /Nums [0 [3 0 R]] >> /K [3 0 R << /S /Figure /K << /Type /OBJR /Obj 4 0 R >> >>] >>',
    },
  ],
  [
    'vector art',
    '0 0 1 rg 20 20 30 30 re 120 120 7.7777 20 re f 50 150 m 147.7777 160 l 150 250 l f 3 w 250 150 m 157.7777 140 l 160 30 l S',
  ],
  ['a clipping path', 'q 50 150 m 147.7777 160 l 150 250 l W n 0 0 300 300 re f Q'],
  [
    'a thumbnail',
    KEPT,
    {
      entries: '/Thumb 3 0 R',
      objects: [stream('SECRET', '/Width 6 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray')],
    },
  ],
]) {
  test(`nothing stays of ${name}`, async () => {
    const pdf = pdfWith(content, document);
    const redacted = await redact(pdf);
    assert.doesNotMatch(everything(redacted), /SECRET|7\.777/);
    assertOnlyBoxIsBlank(pdf, redacted);
  });
}

test('a form that draws itself does not bring its original back', async () => {
  const pdf = pdfWith('/A Do', {
    resources: '/XObject << /A 3 0 R /B 4 0 R >>',
    objects: [form(`${SECRET} /B Do`), form('/A Do')],
  });
  assert.doesNotMatch(everything(await redact(pdf)), /SECRET/);
});

const ART = `0.9 g 0 0 300 300 re f 1 0 0 rg 60 150 m 60 260 240 260 240 150 c 240 40 60 40 60 150 c 120 60 60 180 re f*
  0 0 1 RG 4 w [9 5] 0 d 10 10 m 120 280 180 20 290 290 c S [] 0 d 0 1 0 rg 170 170 60 60 re B 8 w 98 20 m 98 280 l S
  q 20 120 260 20 re W n /Axial sh Q q 20 160 260 20 re W n /Mesh sh Q /Pattern cs /Dots scn 130 10 20 280 re f`;
const artPdf = pdfWith(ART, {
  resources: `/Pattern << /Dots 4 0 R >> /Shading << /Mesh 3 0 R /Axial << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 300 0]
    /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0 0] /C1 [0 1 1] >> >> >>`,
  objects: [
    stream(
      '\0\0\0A\0\xff\0B\0\x80\xffC',
      '/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 /Decode [-300 600 0 600 0 1]',
    ),
    cell('0 0 2 2 re f', 4),
  ],
});

test('curves, dashes, shadings and patterns are cut at the edge of the box', async () => {
  const redacted = await redact(artPdf);
  assertOnlyBoxIsBlank(artPdf, redacted);
  assert.doesNotMatch(everything(redacted), /ShadingType 4/);
  assertOnlyBoxIsBlank(artPdf, await redact(artPdf, [{ negative: true }]), true);
});

/** The samples of each image and mask of a page, as Poppler decodes them. */
function samplesOf(pdf, page = 1) {
  const prefix = tempFile('');
  run('pdfimages', '-f', page, '-l', page, asFile(pdf), prefix);
  const files = fs
    .readdirSync(path.dirname(prefix))
    .filter((name) => name.startsWith(`${path.basename(prefix)}-`));
  return files.map((name) => fs.readFileSync(path.join(path.dirname(prefix), name)));
}

/** Two images of 240 by 240 pixels that differ only in the box must be alike afterwards. */
for (const [name, bits, entries, placing = '240 0 0 240 30 30'] of [
  ['gray', 8, '/ColorSpace /DeviceGray'],
  [
    'turned, with a palette',
    4,
    `/ColorSpace [/Indexed /DeviceGray 15 <00102030405060708090a0b0c0d0e0f0>]`,
    '0 240 -240 0 270 30',
  ],
  ['a stencil', 1, '/ImageMask true'],
  ['with a soft mask', 8, '/ColorSpace /DeviceGray /SMask 4 0 R'],
  ['inline', 8, '/ColorSpace /DeviceGray'],
]) {
  test(`covered pixels go from an image: ${name}`, async () => {
    const pdfHiding = (secret) => {
      const row = (y) =>
        Buffer.alloc(30 * bits, 0x55).fill(y >= 72 && y < 168 ? secret : 0x55, 9 * bits, 21 * bits);
      const data = Buffer.concat(Array.from({ length: 240 }, (_, y) => row(y))).toString('latin1');
      const size = `/Width 240 /Height 240 /BitsPerComponent ${bits}`;
      const draw = name === 'inline' ? `BI ${size} ${entries} ID ${data} EI` : '/I Do';
      const objects = [
        stream(data, `/Subtype /Image ${size} ${entries}`),
        stream(data, `/Subtype /Image ${size} /ColorSpace /DeviceGray`),
      ];
      return pdfWith(`${placing} cm ${draw}`, { resources: '/XObject << /I 3 0 R >>', objects });
    };
    const [pdf, other] = [pdfHiding(0x5a), pdfHiding(0x21)];
    const redacted = await redact(pdf);
    assert.equal(samplesOf(redacted).length, samplesOf(pdf).length);
    assert.deepEqual(samplesOf(redacted), samplesOf(await redact(other)));
    assert.doesNotMatch(everything(redacted), /Z{10}/);
    assertOnlyBoxIsBlank(pdf, redacted);
  });
}

test('shared resources: a page that shows them is unharmed, and one that only lists them lets go', async () => {
  const pdf = (second) =>
    pdfOf([
      '<< /Type /Catalog /Pages 2 0 R >>',
      `<< /Type /Pages /Count 2 /Kids [3 0 R 4 0 R] /MediaBox [0 0 300 300] /Resources << ${HELVETICA} /XObject << /A 7 0 R /I 8 0 R >> >> >>`,
      '<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>',
      `<< /Type /Page /Parent 2 0 R /Contents ${second} 0 R >>`,
      stream('/A Do 300 0 0 20 0 100 cm /I Do'),
      stream(KEPT),
      form(SECRET + KEPT),
      stream('SECRET', '/Subtype /Image /Width 6 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray'),
    ]);
  const shown = await redact(pdf(5));
  assert.deepEqual(drawPage(shown, { page: 2 }).data, drawPage(pdf(5), { page: 2 }).data);
  assert.doesNotMatch(pdfText(shown, '-l', 1), /SECRET/);
  assert.doesNotMatch(everything(await redact(pdf(6))), /SECRET/);
});

test('annotations, fields and structure elements that repeat the content go with it', async () => {
  const objects = [
    '<< /Subtype /Highlight /Rect [0 0 300 300] /QuadPoints [110 150 160 150 110 138 160 138] /Contents (SECRET) /Popup 4 0 R >>',
    '<< /Subtype /Popup /Rect [0 0 50 50] /Parent 3 0 R /Contents (SECRET) >>',
    '<< /Subtype /Text /Rect [0 0 20 20] /IRT 3 0 R /Contents (about SECRET) >>',
    '<< /Subtype /Widget /Rect [110 110 190 130] /Parent 7 0 R >>',
    '<< /FT /Tx /T (name) /V (SECRET) /Kids [6 0 R] >>',
    '<< /Subtype /Link /Rect [110 138 160 150] /A << /S /URI /URI (mailto:SECRET) >> >>',
    '<< /Subtype /Text /Rect [250 250 270 270] /Contents (a note) >>',
    form(`/P << /MCID 0 >> BDC ${SECRET} EMC ${KEPT}`),
    `<< /S /Sect /Alt (all SECRET) /Pg 12 0 R /K [<< /S /P /ActualText (SECRET) /K 0 >> << /S /P /Alt (harmless) /K 1 >>
      << /S /P /E (SECRET) /K << /Type /MCR /Stm 10 0 R /MCID 0 >> >> << /S /Link /Alt (SECRET) /K << /Type /OBJR /Obj 8 0 R >> >>] >>`,
  ];
  const pdf = pdfWith(`/P << /MCID 0 >> BDC ${SECRET} EMC /P << /MCID 1 >> BDC ${KEPT} EMC /A Do`, {
    objects,
    resources: '/XObject << /A 10 0 R >>',
    entries: '/Annots [3 0 R 4 0 R 5 0 R 6 0 R 8 0 R 9 0 R]',
    catalog: '/AcroForm << /Fields [7 0 R] /CO [7 0 R] /XFA (SECRET) >> /StructTreeRoot << /K 11 0 R >>',
  });
  const source = everything(await redact(pdf));
  assert.doesNotMatch(source, /SECRET/);
  assert.match(source, /a note/);
  assert.match(source, /harmless/);
});

test('no later save and no undoing brings the content back', async () => {
  const doc = await open(pdfWith(SECRET + KEPT));
  const self = await call('PDFDoc.getUndoManager', { doc });
  await apply(doc, [{}]);
  await call('UndoManager.undo', { self });
  for (const flags of [1, 1, 0, 0x10]) {
    const saved = await save(doc, flags);
    assert.doesNotMatch(saved.toString('latin1') + everything(saved), /SECRET/);
  }
});

test('a negative region is what stays of its page, or of the whole document', async () => {
  const pdf = pagesPdf([showText('inside', 110, 140) + showText('outside'), showText('second')]);
  const words = async (ext_neg_mode) =>
    pdfText(await redact(pdf, [{ negative: true }], { ext_neg_mode })).match(/\w+/g);
  assert.deepEqual(await words(false), ['inside', 'second']);
  assert.deepEqual(await words(true), ['inside']);
});

test('the overlay follows the appearance, on a turned and cropped page', async () => {
  const pdf = pdfWith(SECRET + KEPT, { entries: '/Rotate 90 /CropBox [10 10 300 300]' });
  const appearance = {
    redaction_overlay: true,
    positive_overlay_color: await color(1, 0, 0, 0),
    redacted_content_color: await color(0, 0, 1, 0),
    use_overlay_text: true,
    vert_text_alignment: -1,
    show_redacted_content_regions: true,
  };
  const redacted = await redact(pdf, [{ box: [90, 100, 190, 200], text: 'Withheld' }], {
    appearance,
    page_coord_sys: true,
  });
  assert.deepEqual(pdfText(redacted).match(/\w+/g).sort(), ['Withheld', 'kept']);
  const page = drawPage(redacted);
  assert.deepEqual([page.at(95, 95), page.at(133, 120), page.at(85, 95)], [[255, 0, 0], [0, 0, 255], WHITE]);
});

test('wrong arguments change nothing', async () => {
  const doc = await open(pdfWith(SECRET));
  await assert.rejects(apply(doc, [{}, { page: 2 }]), /page/i);
  await assert.rejects(apply(doc, [{}], { appearance: { text_color: null } }));
  await assert.rejects(call('Redactor.redactionCreate', { page_num: 1, bbox: null, text: '' }));
  const other = await call('Redactor.redactionCreate', { page_num: 1, bbox: rect(...BOX), text: '' });
  const id = await call('Redactor.redactionCopy', { other });
  await call('Redactor.redactionDestroy', { auto_dealloc_obj: other });
  await assert.rejects(
    call('redactorRedact', { doc, red_arr: [{ id: other }], appearance: {} }),
    /Redaction/,
  );
  assert.match(pdfSource(await save(doc)), /SECRET/);
  await call('redactorRedact', { doc, red_arr: [{ id }], appearance: {} });
  assert.doesNotMatch(pdfSource(await save(doc)), /SECRET/);
});
