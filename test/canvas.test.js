'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const v8 = require('node:v8');
const vm = require('node:vm');
const zlib = require('node:zlib');
const { setTimeout: sleep } = require('node:timers/promises');
const { addon, call, messages, rect } = require('./support/client');
const { pagesPdf, pdfOf, showText, stream } = require('./support/fixtures');
const { difference, drawPage, tempFile } = require('./support/judges');
const { canvas, canvasRequest, newDoc, pictureOf, takeEvents } = require('./support/viewer');
const { PEAK_KB } = require('./support/memory');

const [WHITE, BLACK, RED, GREEN, BLUE] = [
  [255, 255, 255],
  [0, 0, 0],
  [255, 0, 0],
  [0, 255, 0],
  [0, 0, 255],
];
const small = (page, rest) => pagesPdf([{ size: [100, 100], ...page }], rest);
const openSmall = async (page, rest) => (await newDoc(small(page, rest))).docId;
const form = (content, entries = '') => stream(content, `/Subtype /Form /BBox [0 0 100 100] ${entries}`);
const cancel = ({ callbackId }) => addon.postMessage({ action: 'actionCancel', data: { callbackId } });

test('whole pages and tiles look as Poppler draws them, at every rotation', async () => {
  const content = `1 0 0 rg 20 30 60 40 re f 0 0 1 rg 150 90 60 30 re f 0 g ${showText('Turn me', 60, 80)}`;
  const turned = (turns) =>
    pagesPdf([{ content, size: [300, 200], entries: `/CropBox [10 20 210 120] /Rotate ${90 * turns}` }]);
  for (const [own, rotation] of [
    [0, 0],
    [0, 1],
    [1, 0],
    [1, 1],
    [2, 1],
    [3, 3],
  ]) {
    const { docId, pageDimensions } = await newDoc(turned(own));
    const expected = drawPage(turned(own + rotation), { dpi: 144 });
    const { width, height } = expected;
    assert.ok(
      difference(await canvas(docId, { width, height, rotation }), expected) < 0.02,
      `${own} + ${rotation}`,
    );
    const bbox = [0, 0, pageDimensions[1].width, pageDimensions[1].height];
    assert.ok(
      difference(await canvas(docId, { width, height, rotation, bbox }), expected) < 0.02,
      `tile ${own} + ${rotation}`,
    );
  }
  const { docId } = await newDoc(turned(0));
  const tile = pictureOf(await call('GetCanvasPartial', canvasRequest(docId, { bbox: [0, 40, 50, 90] })));
  assert.deepEqual(
    [tile.at(18, 50), tile.at(22, 50), tile.at(50, 18), tile.at(50, 22)],
    [WHITE, RED, WHITE, RED],
  );
});

test('a transparent canvas is not premultiplied, and blending does not see the paper', async () => {
  const docId = await openSmall({
    content: 'q /Half gs 1 0 0 rg 0 0 50 100 re f Q /Diff gs 0 0 1 rg 50 50 50 50 re f',
    resources: '/ExtGState << /Half << /ca 0.5 >> /Diff << /BM /Difference >> >>',
  });
  const { data } = await canvas(docId, { renderOptions: { pageTransparent: true } });
  assert.deepEqual([...data.subarray(0, 3), Math.round(data[3] / 16)], [...RED, 8]);
  assert.deepEqual([...data.subarray(-4)], [0, 0, 0, 0]);
  assert.deepEqual((await canvas(docId)).at(75, 25), BLUE);
});

test('a canvas starts as paper, or as nothing, whatever the memory of a dropped one held', async () => {
  v8.setFlagsFromString('--expose-gc');
  const collect = vm.runInNewContext('gc');
  const red = await openSmall({ content: '1 0 0 rg 0 0 100 100 re f' });
  const blank = await openSmall({});
  // Under 4 MiB, whose dropped memory is lent again, and over it, whose memory is fresh.
  for (const size of [
    { width: 300, height: 300 },
    { width: 1500, height: 1500 },
  ]) {
    for (let round = 0; round < 3; round++) {
      assert.deepEqual((await canvas(red, size)).at(size.width / 2, size.height / 2), RED);
      collect();
      const white = (await canvas(blank, size)).data;
      assert.ok(
        white.every((value) => value === 255),
        'paper',
      );
      assert.deepEqual((await canvas(red, size)).at(10, 10), RED);
      collect();
      const clear = (await canvas(blank, { ...size, renderOptions: { pageTransparent: true } })).data;
      assert.ok(
        clear.every((value) => value === 0),
        'nothing',
      );
    }
  }
});

test('each render option has its effect', async () => {
  const annot = (box, entries) => `<< /Rect [${box}] /AP << /N 3 0 R >> ${entries} >>`;
  const docId = await openSmall(
    {
      content: `0.5 g 0 90 10 10 re f 1 0 0 rg 10 90 10 10 re f 0 g 30.5 90 10 10 re f 0.1 w 0 80 m 100 80 l S
                q 40 0 0 10 0 60 cm BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 00ff> EI Q
                1 0 0 0 k 0 40 20 10 re f /Over gs 0 0 1 0 k 0 40 20 10 re f`,
      resources: '/ExtGState << /Over << /OP true /op true /OPM 1 >> >>',
      entries: `/Annots [${annot('0 0 10 10', '/Subtype /Stamp')} ${annot('20 0 30 10', '/Subtype /Stamp /F 36')}
                ${annot('40 0 50 10', '/Subtype /Stamp /F 2')} ${annot('60 0 70 10', '/Subtype /Widget /FT /Tx')}]`,
    },
    { objects: [form('0 1 0 rg 0 0 100 100 re f')] },
  );
  const between =
    (low, high) =>
    ([red]) =>
      red > low && red < high;
  const cases = [
    [{}, [5, 95], WHITE],
    [{ renderAnnots: true }, [5, 95], GREEN],
    [{ renderAnnots: true }, [25, 95], WHITE],
    [{ renderAnnots: true }, [45, 95], WHITE],
    [{ renderAnnots: true, isPrinting: true }, [5, 95], WHITE],
    [{ renderAnnots: true, isPrinting: true, caching: false }, [25, 95], GREEN],
    [{ renderAnnots: true, highlightFields: true }, [65, 95], ([, , blue]) => blue > 30],
    [{}, [30, 5], between(100, 155)],
    [{ antiAliasing: false }, [30, 5], ([red]) => red % 255 === 0],
    [{ pathHinting: true }, [30, 5], ([red]) => red % 255 === 0],
    [{}, [50, 20], between(100, 155)],
    [{ thinLineStrokeAdjust: false }, [50, 20], between(210, 255)],
    [{ thinLinePixelGridFit: true }, [50, 20], BLACK],
    [{ imageSmoothing: false }, [18, 35], BLACK],
    [{ imageSmoothing: true }, [18, 35], between(50, 200)],
    [{ expGamma: 2 }, [5, 5], between(55, 70)],
    [{ colorPostProcessMode: 1 }, [15, 5], [0, 255, 255]],
    [{ colorPostProcessMode: 2 }, [15, 5], [76, 76, 76]],
    [{ colorPostProcessMode: 3 }, [90, 50], BLACK],
    [{ overprintMode: 2 }, [10, 55], ([red]) => red > 200],
    [{ overprintMode: 1 }, [10, 55], ([red, green]) => red < 60 && green > 120],
  ];
  for (const [renderOptions, point, expected] of cases) {
    const color = (await canvas(docId, { renderOptions })).at(...point);
    const label = `${JSON.stringify(renderOptions)} at ${point} gives ${color}`;
    assert.ok(Array.isArray(expected) ? `${expected}` === `${color}` : expected(color), label);
  }
});

test('separations are the process colours and the spot colours', async () => {
  const docId = await openSmall({
    content: '0 1 0 0 k 0 50 100 50 re f /Spot cs 1 scn 0 0 100 50 re f',
    resources:
      '/ColorSpace << /Spot [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0 0 0] /C1 [0 0.2 1 0] >>] >>',
  });
  const { pageBuf } = await call('GetCanvas', canvasRequest(docId, { renderOptions: { overprintMode: 10 } }));
  const plates = pageBuf.map(({ name, color, data }) => [
    name,
    color,
    new Uint8Array(data)[0],
    new Uint8Array(data)[9999],
  ]);
  assert.deepEqual(plates, [
    ['Cyan', [255, 0, 0, 0], 0, 0],
    ['Magenta', [0, 255, 0, 0], 255, 0],
    ['Yellow', [0, 0, 255, 0], 0, 0],
    ['Black', [0, 0, 0, 255], 0, 0],
    ['Gold', [0, 51, 255, 0], 0, 255],
  ]);
});

/** An ICC profile whose first component is sRGB's blue, and whose last is its red. */
function swappedProfile() {
  const words = (...values) => Buffer.from(Int32Array.from(values).buffer).swap32().toString('latin1');
  const xyz = (...values) => `XYZ ${words(0, ...values.map((value) => value * 65536))}`;
  const linear = `curv${words(0, 0, 0, 0)}`;
  const white = xyz(0.9642, 1, 0.8249);
  const tags = Object.entries({
    rXYZ: xyz(0.1431, 0.0606, 0.7141),
    gXYZ: xyz(0.3851, 0.7169, 0.0971),
    bXYZ: xyz(0.4361, 0.2225, 0.0139),
    rTRC: linear,
    gTRC: linear,
    bTRC: linear,
    wtpt: white,
  });
  const header =
    `${words(356, 0, 0x02100000)}mntrRGB XYZ ${words(0, 0, 0)}acsp`.padEnd(68, '\0') + white.slice(8);
  const table = tags.map(([name], index) => name + words(216 + 20 * index, 20));
  return [header.padEnd(128, '\0'), words(tags.length), ...table, ...tags.map(([, data]) => data)].join('');
}

test('colours, images and shadings follow their profile while colour management is on', async () => {
  const docId = await openSmall(
    {
      content: '/S sh /C cs 1 0 0 scn 0 0 30 100 re f 30 0 0 100 30 0 cm /I Do',
      resources: `/ColorSpace << /C 4 0 R >> /XObject << /I 5 0 R >> /Shading << /S << /ShadingType 2 /ColorSpace 4 0 R
                  /Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [1 0 0] >> >> >>`,
    },
    {
      objects: [
        stream(swappedProfile(), '/N 3'),
        '[/ICCBased 3 0 R]',
        stream('\xff\0\0', '/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace 4 0 R'),
      ],
    },
  );
  for (const [value, expected] of [
    [false, RED],
    [true, BLUE],
  ]) {
    addon.postMessage({ action: 'SetColorManagement', data: { docId, value } });
    await call('UpdateCustomHeader', { docId, customHeader: {} }); // It waits for the setting, which has no reply.
    const picture = await canvas(docId);
    for (const x of [15, 45, 75])
      assert.deepEqual(
        picture.at(x, 50).map((part) => 255 * Math.round(part / 255)),
        expected,
        `at ${x}`,
      );
  }
});

test('what cannot be drawn is refused before drawing', async () => {
  const docId = await openSmall({});
  const cases = [
    [{ pageIndex: 1 }, { error: { type: 'InvalidPDF', message: 'Page does not exist' } }],
    [{ pageIndex: -1 }, { error: { type: 'InvalidPDF', message: 'Page does not exist' } }],
    [{ width: 0 }, /must be positive/],
    [{ width: -5, height: -5 }, /must be positive/],
    [{ width: 40000, height: 40000 }, /too large/],
    [{ bbox: [5, 0, 5, 10] }, /The box width must be greater than zero/],
    [{ bbox: 'all' }, /is_array\(\)/],
    [{ renderOptions: undefined }, /is_dictionary\(\)/],
    [{ renderOptions: { antiAliasing: 1 } }, /is_bool\(\)/],
    [{ renderOptions: { colorPostProcessMode: 9 } }, /not one of/],
  ];
  for (const [request, error] of cases) await assert.rejects(canvas(docId, request), error);
  assert.deepEqual(await call('GetCanvas', canvasRequest(docId, { filePath: null })), { isFinished: true });
  assert.deepEqual(Object.keys(await call('GetCanvas', canvasRequest(docId))), [
    'isFinished',
    'pageWidth',
    'pageHeight',
    'pageBuf',
  ]);
});

test('a page is drawn anew after a change, and documents do not share patterns', async () => {
  const tiled = (color) => [
    { content: '/Pattern cs /P scn 0 0 100 100 re f', resources: '/Pattern << /P 3 0 R >>' },
    {
      objects: [
        stream(
          `${color} rg 0 0 10 10 re f`,
          '/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources << >>',
        ),
      ],
    },
  ];
  assert.deepEqual((await canvas(await openSmall(...tiled('1 0 0')))).at(55, 55), RED);
  assert.deepEqual((await canvas(await openSmall(...tiled('0 0 1')))).at(55, 55), BLUE);

  const docId = await openSmall({ content: '0 0 50 50 re f' });
  assert.deepEqual((await canvas(docId)).at(90, 10), WHITE);
  const page = await call('PDFDoc.getPage', { doc: await call('GetPDFDoc', { docId }), page_number: 1 });
  await call('Page.setCropBox', { page, box: rect(0, 0, 50, 50) });
  assert.deepEqual((await canvas(docId)).at(90, 10), BLACK);
});

test('damage and cycles cost only the marks that they touch', async () => {
  const type3 =
    '<< /Subtype /Type3 /FontMatrix [1 0 0 1 0 0] /FontBBox [0 0 1 1] /FirstChar 97 /LastChar 97 /Widths [1] ' +
    '/Encoding << /Differences [97 /a] >> /CharProcs << /a 4 0 R >> /Resources << /Font << /T 3 0 R >> >> >>';
  const image = (entries) =>
    stream('junk', `/Subtype /Image /Width 9 /Height 9 /BitsPerComponent 8 ${entries}`);
  const objects = [
    type3,
    stream('1 0 d0 BT /T 1 Tf (aaaa) Tj ET'),
    form('/Self Do /Self Do'),
    image('/ColorSpace /DeviceRGB /Filter /JPXDecode'),
    image('/ColorSpace /Nothing'),
    image('/ColorSpace /DeviceRGB /Filter /DCTDecode'),
  ];
  const resources = `/Font << /T 3 0 R >> /XObject << /Self 5 0 R /Jpx 6 0 R /Odd 7 0 R /Jpeg 8 0 R >>
                     /Shading << /S << /ShadingType 9 >> >> /ColorSpace << /C [/Odd] >> /Pattern << /P << >> >>`;
  const damages = [
    'BT /T 9 Tf (aa) Tj ET',
    '/Self Do',
    '/Jpx Do',
    '/Odd Do',
    '/Jpeg Do',
    '/None Do',
    '/S sh',
    '/C cs',
    '/Pattern cs /P scn',
  ];
  for (const damage of damages) {
    const docId = await openSmall(
      { content: `q ${damage} Q 1 0 0 rg 50 50 50 50 re f`, resources },
      { objects },
    );
    assert.deepEqual((await canvas(docId)).at(75, 25), RED, damage);
  }
});

/** A page that shows one string of `count` glyphs, which a small stream inflates to, and then a red square. */
function glyphsPdf(count) {
  const content = zlib.deflateSync(`BT /F1 1 Tf (${'A'.repeat(count)}) Tj ET 1 0 0 rg 50 50 50 50 re f`);
  const font = '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>';
  return pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Count 1 /Kids [3 0 R] >>',
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /Font << /F1 ${font} >> >> >>`,
    stream(content, '/Filter /FlateDecode'),
  ]);
}

test('a string of millions of glyphs is drawn in part and what follows it whole, and its text is refused', async () => {
  const { docId } = await newDoc(glyphsPdf(5_000_000));
  assert.deepEqual((await canvas(docId)).at(75, 25), RED);
  await assert.rejects(call('LoadText', { docId }), /more than 1048576 glyphs/);
});

test('a glyph too large for the cache, shown millions of times in one place, is filled within the budget', async () => {
  // At 800 pixels each I is filled as a path, and its width taken back puts the next one on it: 4 million fills of
  // the whole canvas, which took minutes.
  const text = `1 0 0 rg 70 70 30 30 re f 0 g BT /F1 400 Tf -111.2 Tc -20 -100 Td (${'I'.repeat(4_000_000)}) Tj ET`;
  const pdf = inflatedPdf(text, '/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>');
  const picture = await canvas((await newDoc(pdf)).docId, { width: 200, height: 200 });
  assert.deepEqual([picture.at(170, 30), picture.at(70, 160), picture.at(150, 160)], [RED, BLACK, WHITE]);
});

test('a glyph painted over itself millions of times is drawn as it is after a few hundred', async () => {
  // Each A, too large for the glyph cache, was filled as a path, 8 million times for a page of a damaged file.
  // Here three texts of a hundred are each drawn whole.
  const font =
    '/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /LastChar 65 /Widths [0] >>';
  const shown = (...strings) =>
    `0 0 1 rg BT /F1 400 Tf -50 -20 Td ${strings.map((string) => `(${string}) Tj`).join(' 3 Tr ( ) Tj 0 Tr ')} ET`;
  const pixels = async (content) => (await canvas((await newDoc(inflatedPdf(content, font))).docId)).data;
  const few = await pixels(shown(...Array(3).fill('A'.repeat(100))));
  assert.deepEqual(await pixels(shown('A'.repeat(3_000_000))), few);
  assert.notDeepEqual(await pixels(shown('A')), few);
});

test('glyphs of a damaged font that are each outlined at great cost are drawn within the budget', async () => {
  // The font's tables lie on one another, so that FreeType clears half a megabyte to load each glyph, which has no
  // edges to pay for it: millions of them, each too large to be cached, took 35 s for a page.
  const damaged = Buffer.from(
    'dHJ1ZQAHAAAAAAAAaGVhZAAAAAAAAAB8AAAANmhoZWEAAAAAAAAA/QAAACRtYXhwAAAAAAAAAP0AAAAGaG10eAAAAAAAAAD9AAAADGxvY2EAAAAAAAAA' +
      '/QAAAApnbHlmAAAAAAAAAP0AAAAwY21hcAAAAAAAAAEiAAAALAABAAAAAQAAAAAAAF8PPP0AAAgAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/QP9AAAACAAC' +
      '/f0AAAABAAADIP04AAAD/QAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAQAAUAAAAwH9AAAB/QAAAf0AAAAAAAAACwAY/f0AAgAAAAAD/QP9AAMAAAEBAQEK' +
      'FB4o/f0AAAAAA/0D/f39AAIAAQABAAMAAQAAAAAAAAABAAMAAQAAAAwABAAgAAD9/QACAAAAAABB/f0AAABB/f39/QABAAAAAA==',
    'base64',
  );
  const font = `/F1 << /Type /Font /Subtype /TrueType /BaseFont /Fz /FontDescriptor 6 0 R >>`;
  const descriptor =
    '<< /Type /FontDescriptor /FontName /Fz /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 5 0 R >>';
  const text = `1 0 0 rg 70 70 30 30 re f 0 g BT /F1 1000000 Tf 10 10 Td (${'A'.repeat(4_000_000)}) Tj ET`;
  const pdf = inflatedPdf(text, font, [stream(damaged), descriptor]);
  assert.deepEqual((await canvas((await newDoc(pdf)).docId)).at(85, 15), RED);
});

test('a Type 3 glyph that shows millions of glyphs is drawn within the budget, on the canvas and in SVG', async () => {
  // The glyph fills its lower left quarter, and then shows a million O's out of its sight, or four million M's, each
  // on the one before. Where the glyph is too large for the cache, so is each O, which is outlined and flattened
  // into thousands of edges, none on the glyph's pixmap; each M is found in the cache and painted. Neither was
  // charged: the SVG conversion, which draws Type 3 text into a picture, took 63 s for the O's, and the canvas 29 s
  // for the M's. Now the glyph stops within the budget and is left out, and what was drawn before it stays. Four
  // million small M's, stroked, are each stroked anew into a bitmap of their own, which was charged as a cached
  // glyph and only once it was made: the SVG conversion took over a minute.
  const strings = [
    `2000 0 Td /F1 5000 Tf (${'O'.repeat(1_000_000)})`,
    `500 0 Td /F1 1000 Tf -833 Tc (${'M'.repeat(4_000_000)})`,
    `500 0 Td /F1 50 Tf 1 Tr 10 w -41.65 Tc (${'M'.repeat(4_000_000)})`,
  ];
  const font = `<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [.001 0 0 .001 0 0] /CharProcs << /a 5 0 R >>
                 /Encoding << /Differences [65 /a] >> /FirstChar 65 /LastChar 65 /Widths [1000]
                 /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>`;
  for (const string of strings) {
    const procedure = `1000 0 0 0 1000 1000 d1 0 0 500 500 re f BT ${string} Tj ET`;
    const pdf = inflatedPdf('1 0 0 rg 70 70 30 30 re f 0 g BT /T 100 Tf 0 0 Td (A) Tj ET', `/T ${font}`, [
      stream(zlib.deflateSync(procedure), '/Filter /FlateDecode'),
    ]);
    const { docId } = await newDoc(pdf);
    const picture = await canvas(docId, { width: 200, height: 200 });
    assert.deepEqual(picture.at(170, 30), RED, string.slice(0, 20));
    const svg = tempFile('.svg');
    const page = await call('PDFDoc.getPage', { doc: await call('GetPDFDoc', { docId }), page_number: 1 });
    await call('convertPageToSvg', { in_page: page, output_filename: svg });
    assert.match(fs.readFileSync(svg, 'utf8'), /<path fill="#ff0000" d="M70,30L100,30L100,0L70,0Z"\/>/);
  }
});

/** The peak resident size in kB of a process that draws the first page of `pdf` and extracts its text. */
function drawingMemory(pdf) {
  const script = `
    const { call, shutdown } = require(${JSON.stringify(path.join(__dirname, '../client'))});
    (async () => {
      const { docId } = await call('NewDoc', { value: process.argv[1] });
      await call('GetCanvas', { docId, pageIndex: 0, width: 100, height: 100, renderOptions: {} });
      await call('LoadText', { docId }).catch(() => {});
      process.stdout.write(String(${PEAK_KB}));
    })().finally(shutdown);`;
  return Number(execFileSync('node', ['-e', script, tempFile('.pdf', pdf)]));
}

const releaseOnly = { skip: (process.env.PAGEWRIGHT_BUILD ?? 'release') !== 'release' };

test('a file of 80 kB that shows 80 million glyphs takes little memory', releaseOnly, () => {
  // Each glyph kept took 16 bytes, and the whole string 1.4 GiB.
  assert.ok(drawingMemory(glyphsPdf(80_000_000)) < 768 << 10);
});

test('a Type 3 glyph in colours of its own is filled in them after it was stroked or clipped with', async () => {
  // MuPDF kept the glyph drawn as a mask, to stroke the text, and filled the text with that mask later.
  const font = `<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [.001 0 0 .001 0 0]
                 /CharProcs << /a 3 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97
                 /Widths [1000] >>`;
  for (const before of ['1 Tr 2 w 1 0 0 RG', '7 Tr', '2 Tr 0 0 1 RG']) {
    const content = `q BT /T 40 Tf ${before} 10 10 Td (a) Tj ET Q BT /T 40 Tf 0 g 10 10 Td (a) Tj ET`;
    const docId = await openSmall(
      { content, resources: `/Font << /T ${font} >>` },
      {
        objects: [stream('1000 0 d0 0 1 0 rg 100 100 800 800 re f')],
      },
    );
    const picture = await canvas(docId, { width: 200, height: 200 });
    assert.deepEqual([picture.at(60, 140), picture.at(150, 50)], [GREEN, WHITE], before);
  }
});

test('a Type 3 glyph that all codes name is loaded once', releaseOnly, () => {
  const procedure = stream(
    zlib.deflateSync(`1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f %${'A'.repeat(4 << 20)}`),
    '/Filter /FlateDecode',
  );
  const font = `<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [.001 0 0 .001 0 0] /CharProcs << /g 4 0 R >>
                 /Encoding << /Differences [0 ${'/g '.repeat(256)}] >> /FirstChar 0 /LastChar 255 /Widths [${'1000 '.repeat(256)}] /Resources << >> >>`;
  const pdf = pagesPdf(
    [{ size: [100, 100], content: 'BT /T 50 Tf 10 10 Td <00> Tj ET', resources: '/Font << /T 3 0 R >>' }],
    { objects: [font, procedure] },
  );
  // Each code had its own copy of the procedure, 1 GiB in all.
  assert.ok(drawingMemory(pdf) < 384 << 10);
});

test('a stream whose decoder declares rows wider than any page is left out when it is opened', async () => {
  // Each row and the one before it were allocated for every read: 320 MB here, and 1.4 GB, 2 s for each
  // command where the rows were also decoded.
  const fonts = '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>';
  const pdf = pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Count 1 /Kids [3 0 R] >>',
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents [4 0 R 5 0 R 6 0 R] /Resources << ${fonts} >> >>`,
    stream(Buffer.alloc(8790, 0xaa), '/Filter /CCITTFaxDecode /DecodeParms << /K 0 /Columns 1073741824 >>'),
    stream(
      zlib.deflateSync(Buffer.alloc(64)),
      '/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 1073741824 >>',
    ),
    stream(`1 0 0 rg 0 0 50 50 re f ${showText('Kept', 10, 70, 12)}`),
  ]);
  const { docId } = await newDoc(pdf);
  assert.deepEqual((await canvas(docId)).at(20, 80), RED);
  assert.match(JSON.stringify(await call('LoadText', { docId })), /Kept/);
  if (!releaseOnly.skip) assert.ok(drawingMemory(pdf) < 192 << 10);
});

/** A page whose content, which a small stream inflates to, shows text in these fonts. */
function inflatedPdf(content, fonts, objects = []) {
  return pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Count 1 /Kids [3 0 R] >>',
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /Font << ${fonts} >> >> >>`,
    stream(zlib.deflateSync(content), '/Filter /FlateDecode'),
    ...objects,
  ]);
}

test(
  'millions of texts of one glyph each, and of drawn Type 3 glyphs, take little memory',
  releaseOnly,
  () => {
    const helvetica = '/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>';
    const type3 = `/T << /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [.001 0 0 .001 0 0] /CharProcs << /a 5 0 R >>
                 /Encoding << /Differences [65 /a] >> /FirstChar 65 /LastChar 65 /Widths [1000] /Resources << >> >>`;
    // Each glyph that began a text of its own was kept as one, at some 750 bytes: 1.5 and 3 GiB.
    const cases = [
      inflatedPdf('BT /F1 1 Tf (A) Tj ET\n'.repeat(2_000_000), helvetica),
      inflatedPdf(`BT /T 0 Tf (${'A'.repeat(8 << 20)}) Tj ET`, type3, [stream('1000 0 d0 0 0 750 750 re f')]),
    ];
    for (const pdf of cases) assert.ok(drawingMemory(pdf) < 768 << 10);
  },
);

/**
 * A page whose content, inflated from a small stream, paints in red the shading /S (object 5) `times` times:
 * with `sh`, as a tiling pattern /P whose one cell paints it, or through a soft mask /G that paints it.
 */
function shadedPdf(shading, times, content = '/S sh') {
  const resources = '/Shading << /S 5 0 R >> /Pattern << /P 6 0 R >> /ExtGState << /G 7 0 R >>';
  const local = '/Resources << /Shading << /S 5 0 R >> >>';
  return pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Count 1 /Kids [3 0 R] >>',
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << ${resources} >> >>`,
    stream(zlib.deflateSync(`${content}\n`.repeat(times)), '/Filter /FlateDecode'),
    typeof shading === 'string' ? `<< /ColorSpace /DeviceRGB ${shading} >>` : shading,
    stream(
      '/S sh',
      `/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 100 100] /XStep 1000 /YStep 1000 ${local}`,
    ),
    '<< /Type /ExtGState /SMask << /S /Luminosity /G 8 0 R >> >>',
    stream(
      '/S sh',
      `/Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency /CS /DeviceRGB >> ${local}`,
    ),
  ]);
}

/** A mesh of the ShadingType `type` whose data, inflated from a small stream, is `patches` of `points` in red. */
function meshShading(type, points, patches, entries = '/BitsPerFlag 8') {
  const coordinate = (value) => {
    const bytes = Buffer.alloc(4);
    bytes.writeUInt32BE(Math.round((value / 100) * 0xffffffff));
    return bytes;
  };
  const red = Buffer.from([255, 0, 0]);
  const flag = /Flag/.test(entries) ? [Buffer.from([0])] : [];
  // A free-form or lattice mesh gives each vertex its colour; a patch gives its four corners theirs.
  const patch =
    type < 6
      ? Buffer.concat(points.map(([x, y]) => Buffer.concat([...flag, coordinate(x), coordinate(y), red])))
      : Buffer.concat([...flag, ...points.flat().map(coordinate), red, red, red, red]);
  return stream(
    zlib.deflateSync(Buffer.concat(Array(patches).fill(patch))),
    `/ShadingType ${type} /ColorSpace /DeviceRGB /BitsPerCoordinate 32 /BitsPerComponent 8 ${entries}
     /Decode [0 100 0 100 0 1 0 1 0 1] /Filter /FlateDecode`,
  );
}

/** The points of a list of coordinates. */
const pairs = (values) => values.flatMap((value, index) => (index % 2 ? [] : [[value, values[index + 1]]]));
const ONE_LONG_MESH = shadedPdf(meshShading(4, pairs([0, 0, 100, 0, 100, 100]), 1_000_000), 1);

test('each kind of shading, painted without end, paints within the budget', async () => {
  const red = '/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] /N 1 >>';
  const radial = (coords) => `/ShadingType 3 /Coords [${coords}] /Extend [true true] ${red}`;
  const edge = [
    0, 0, 0, 33, 0, 66, 0, 100, 33, 100, 66, 100, 100, 100, 100, 66, 100, 33, 100, 0, 66, 0, 33, 0,
  ];
  // Each took more than a minute, or the one at 2^31 minutes for its first triangle alone, on 200 by 200 pixels.
  const cases = [
    ['a circle 2^31 below the page', shadedPdf(radial('50 50 10 50 -2147483647 100'), 1)],
    ['two circles nearly equal', shadedPdf(radial('50 50 40 50.001 50 40.001'), 100_000)],
    [
      'an axial shading',
      shadedPdf(`/ShadingType 2 /Coords [0 0 100 100] /Extend [true true] ${red}`, 1_000_000),
    ],
    ['a function-based shading', shadedPdf(`/ShadingType 1 /Matrix [100 0 0 100 0 0] ${red}`, 100_000)],
    ['a free-form mesh', ONE_LONG_MESH],
    [
      'a lattice',
      shadedPdf(meshShading(5, pairs([0, 0, 100, 0, 0, 100, 100, 100]), 1_000_000, '/VerticesPerRow 2'), 1),
    ],
    ['Coons patches', shadedPdf(meshShading(6, pairs(edge), 300_000), 1)],
    [
      'tensor patches',
      shadedPdf(meshShading(7, pairs([...edge, 33, 33, 66, 33, 66, 66, 33, 66]), 300_000), 1),
    ],
    [
      'a pattern of one cell',
      shadedPdf(radial('50 50 0 50 50 70'), 1_000_000, '/Pattern cs /P scn 0 0 100 100 re f'),
    ],
    ['a soft mask', shadedPdf(radial('50 50 0 50 50 70'), 300_000, 'q /G gs 0 0 100 100 re f Q')],
  ];
  const drawn = await Promise.all(
    cases.map(async ([name, pdf]) => {
      const { docId } = await newDoc(pdf);
      const picture = await canvas(docId, { width: 200, height: 200 });
      await call('DeleteDocument', { docId });
      return [name, picture.at(100, 150)];
    }),
  );
  // Black is filled through the mask of a red shading's luminosity, over and over.
  const expected = cases.map(([name]) => [name, name === 'a soft mask' ? BLACK : RED]);
  assert.deepEqual(drawn, expected);
});

test('a glyph stroked with a line far wider than itself is stroked within the canvas, as Poppler strokes it', async () => {
  // The H lies far to the left, and its stroke reaches a third into the page. FreeType stroked it into a bitmap
  // of 20,000 pixels square whatever the canvas: 2.2 s and 450 MB for this one glyph, 50 s for a few at 1,000
  // pixels across.
  const content = 'BT /F1 40 Tf 1 Tr 20000 w 0 0 1 RG -9960 30 Td (H) Tj ET 1 0 0 rg 80 80 20 20 re f';
  const pdf = small({
    content,
    resources: '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>',
  });
  const picture = await canvas((await newDoc(pdf)).docId);
  assert.deepEqual([picture.at(5, 50), picture.at(90, 10), picture.at(90, 50)], [BLUE, RED, WHITE]);
  assert.ok(difference(picture, drawPage(pdf)) < 0.02);
});

test('stroked text is drawn up to a limit of glyphs, and past it left out', async () => {
  const font = '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>';
  // Each H is drawn where the one before it was: its advance is 722 thousandths of the size.
  const stroked = (count) =>
    `BT /F1 40 Tf -28.88 Tc 1 Tr 8 w 0 0 1 RG 10 10 Td (${'H'.repeat(count)}) Tj ET 1 0 0 rg 50 50 50 50 re f`;
  for (const [count, stem] of [
    [1, BLUE],
    [1 << 17, BLUE],
    [(1 << 18) + 1, WHITE],
  ]) {
    const picture = await canvas(await openSmall({ content: stroked(count), resources: font }));
    assert.deepEqual([picture.at(15, 75), picture.at(75, 25)], [stem, RED], `${count} glyphs`);
  }
});

test('a pattern too large to draw, and a group that breaks off, leave the device in order', async () => {
  const cell = stream('0 0 9 9 re f', '/PatternType 1 /PaintType 1 /BBox [0 0 100 100] /XStep 15 /YStep 15');
  const patterned = await openSmall(
    {
      content: '/Pattern CS /P SCN 9 w 0 0 m 99 99 l S 1 0 0 rg 0 0 99 99 re f',
      resources: '/Pattern << /P 3 0 R >>',
    },
    { objects: [cell] },
  );
  for (let round = 0; round < 30; round++)
    assert.deepEqual((await canvas(patterned, { bbox: [50, 50, 50.01, 50.01] })).at(9, 9), RED);

  const endless = stream(
    '0 0 9 9 re f',
    '/PatternType 1 /PaintType 1 /BBox [0 0 60 1000000000] /XStep 55 /YStep 32 /Matrix [.01 0 0 .01 0 0]',
  );
  const thin = await openSmall(
    {
      content: '/Pattern cs /P scn 0 0 99 99 re f 1 0 0 rg 0 0 99 99 re f',
      resources: '/Pattern << /P 3 0 R >>',
    },
    { objects: [endless] },
  );
  assert.deepEqual((await canvas(thin)).at(50, 50), RED);

  const broken = form('1 0 0 rg 0 0 100 100 re f BI /W -1 /H 0 ID', '/Group << /S /Transparency /I true >>');
  const docId = await openSmall(
    { content: '/X Do', resources: '/XObject << /X 3 0 R >>' },
    { objects: [broken] },
  );
  assert.deepEqual((await canvas(docId)).at(50, 50), RED);
});

/** Forms that each draw the next ten times. */
function nestedForms(depth, innermost, first = '') {
  const next = (number) => `/XObject << /X ${number} 0 R >>`;
  const objects = Array.from({ length: depth }, (_, level) =>
    form('/X Do '.repeat(10), `/Resources << ${next(4 + level)} >>`),
  );
  return small({ content: `${first} /X Do`, resources: next(3) }, { objects: [...objects, form(innermost)] });
}
const LONG_TO_READ = nestedForms(14, '');
const LONG_TO_PAINT = nestedForms(3, '0 0 m 100 100 l 100 0 l f '.repeat(200), '1 0 0 rg');
const ONE_LONG_PATH = small({
  content: `0 0 m ${Array.from({ length: 200_000 }, (_, i) => `${(i * 37) % 101} ${(i * i) % 97} l`).join(' ')} f`,
});
const ONE_LONG_PATTERN = small(
  { content: '/Pattern cs /P scn 0 0 100 100 re f', resources: '/Pattern << /P 3 0 R >>' },
  {
    objects: [
      stream('0 0 50 50 re f', '/PatternType 1 /PaintType 1 /BBox [0 0 50 50] /XStep 0.001 /YStep 0.001'),
    ],
  },
);
const LARGE = { width: 2000, height: 2000, renderOptions: { useProgress: true } };

async function startEndless(docId) {
  const request = call('GetCanvas', canvasRequest(docId, LARGE));
  while (!takeEvents(docId, 'progressiveRenderingStart').length) await sleep(5);
  return { request };
}

test('a running drawing shows its progress and can be cancelled, while another page is drawn', async () => {
  // The drawing is given the memory of a green canvas that was dropped.
  v8.setFlagsFromString('--expose-gc');
  await canvas(await openSmall({ content: '0 1 0 rg 0 0 100 100 re f' }), LARGE);
  vm.runInNewContext('gc')();
  const { docId } = await newDoc(LONG_TO_PAINT);
  const progress = ({ callbackId }) => call('GetCanvasProgressive', { callbackId });
  const { request } = await startEndless(docId);
  // What no band has reached yet shows the paper that it will be given.
  const early = pictureOf(await progress(request)).data;
  assert.ok(
    early.every((value, at) => at % 4 !== 3 || value === 255),
    'opaque',
  );
  assert.ok(
    early.every((value, at) => at % 4 !== 1 || value === 0 || early[at - 1] === 255),
    'white or red, never green',
  );
  while (`${pictureOf(await progress(request)).at(1900, 1900)}` !== `${RED}`) await sleep(20);
  assert.deepEqual((await canvas(docId, { width: 4, height: 4, bbox: [0, 0, 1, 1] })).at(0, 0), WHITE);

  const { request: second } = await startEndless(docId);
  const waiting = call('GetCanvas', canvasRequest(docId, LARGE));
  await assert.rejects(progress(waiting), { type: 'Queued' });
  let answered = false;
  for (const cancelled of [waiting, request, second]) {
    cancelled.finally(() => (answered = true));
    cancel(cancelled);
  }
  await call('UpdateCustomHeader', { docId, customHeader: {} });
  await assert.rejects(progress(request), { type: 'Unavailable' });
  assert.equal(answered, false);
});

test('deleting a document ends its drawings, running and waiting', async () => {
  for (const pdf of [LONG_TO_READ, LONG_TO_PAINT, ONE_LONG_PATH, ONE_LONG_PATTERN, ONE_LONG_MESH]) {
    const { docId } = await newDoc(pdf);
    const running = (await startEndless(docId)).request.catch((error) => error.type);
    await sleep(200); // So that it is in the middle of its work.
    const others = [1, 2, 3].map(() =>
      call('GetCanvas', canvasRequest(docId, LARGE)).catch((error) => error.type),
    );
    assert.deepEqual(await call('DeleteDocument', { docId }), {});
    assert.deepEqual(await Promise.all([running, ...others]), Array(4).fill('Cancelled'));
  }
  assert.deepEqual(
    messages.filter((message) => message.isReply),
    [],
  );
});

test('drawings in flight are each answered once, with the pixels of one drawn alone, while their bands paint', async () => {
  // Pages of text and curves, which cross the borders of the bands, in two documents.
  const page = (index) => ({
    content: `${index / 12} 0 0 rg ${circle(50, 50, 10 + 3 * index)} f 0 g ${showText(`Page ${index}`, 10, 20, 10 + 5 * index)}`,
  });
  const documents = [];
  for (const first of [0, 6]) {
    const pdf = pagesPdf(Array.from({ length: 6 }, (_, index) => page(first + index)));
    documents.push((await newDoc(pdf)).docId);
  }
  const requests = documents.flatMap((docId) =>
    Array.from({ length: 6 }, (_, pageIndex) =>
      canvasRequest(docId, { pageIndex, width: 1200, height: 1200 }),
    ),
  );
  const alone = [];
  for (const request of requests) alone.push(Buffer.from((await call('GetCanvas', request)).pageBuf));
  const together = await Promise.all(requests.map((request) => call('GetCanvas', request)));
  assert.deepEqual(
    together.map(({ pageBuf }) => Buffer.from(pageBuf)),
    alone,
  );

  // More pages than are painted at once, none of which ends by itself soon: the first are painted while the
  // rest wait, so that each kind of end meets both.
  const { docId } = await newDoc(LONG_TO_PAINT);
  const drawings = Array.from({ length: 8 }, () =>
    call('GetCanvas', canvasRequest(docId, { width: 2000, height: 2000 })),
  );
  const ends = [];
  drawings.forEach((drawing, index) =>
    drawing.then(
      () => ends.push(`drawn ${index}`),
      (error) => ends.push(`${error.type} ${index}`),
    ),
  );
  await sleep(200);
  // Its worker has turned to the next request, and it still shows its progress.
  const shown = pictureOf(await call('GetCanvasProgressive', { callbackId: drawings[0].callbackId }));
  assert.equal(shown.data.length, 4 * 2000 * 2000);
  for (const withdrawn of [drawings[1], drawings[7]]) cancel(withdrawn);
  await call('DeleteDocument', { docId });
  ends.push('deleted');
  await sleep(100);
  assert.deepEqual(ends.slice(0, -1).sort(), [
    'Cancelled 0',
    'Cancelled 2',
    'Cancelled 3',
    'Cancelled 4',
    'Cancelled 5',
    'Cancelled 6',
  ]);
  assert.equal(ends.at(-1), 'deleted');
  assert.deepEqual(
    messages.filter((message) => message.isReply),
    [],
  );
});

/** A circle of radius r around (x, y), drawn with four curves. */
const circle = (x, y, r, k = 0.5523 * r) =>
  `${x + r} ${y} m ${x + r} ${y + k} ${x + k} ${y + r} ${x} ${y + r} c ${x - k} ${y + r} ${x - r} ${y + k} ${x - r} ${y} c
   ${x - r} ${y - k} ${x - k} ${y - r} ${x} ${y - r} c ${x + k} ${y - r} ${x + r} ${y - k} ${x + r} ${y} c`;

test('a soft mask of luminosity lets through what lies under it, drawn where that lies', async () => {
  // Through white on the left, and through a white backdrop but for a black strip on the right.
  const masked = (mask, turns) =>
    small(
      {
        content: '/M gs 1 0 0 rg 60 10 30 20 re f 0 0 1 rg 5 80 10 10 re f',
        resources: `/ExtGState << /M << /SMask << /S /Luminosity /G 3 0 R ${mask.backdrop} >> >> >>`,
        entries: `/Rotate ${90 * turns}`,
      },
      { objects: [form(mask.content, '/Group << /S /Transparency /CS /DeviceRGB >>')] },
    );
  for (const mask of [
    { content: '1 g 0 0 75 100 re f', backdrop: '' },
    { content: '0 g 70 0 30 100 re f', backdrop: '/BC [1 1 1]' },
  ]) {
    for (const turns of [0, 1]) {
      const pdf = masked(mask, turns);
      const expected = drawPage(pdf, { dpi: 144 });
      const { width, height } = expected;
      const docId = (await newDoc(pdf)).docId;
      for (const threads of [1, 8]) {
        await call('corvexSetDrawThreads', { threads });
        const drawn = await canvas(docId, { width, height });
        assert.ok(difference(drawn, expected) < 0.01, `${mask.content}, ${turns} turns, ${threads} threads`);
      }
    }
  }
  await call('corvexSetDrawThreads', { threads: 0 });
});

test('a page drawn in bands on many threads has the pixels of one piece', async () => {
  // Every mark crosses the borders of the bands, and the groups reach over them.
  const group = '/Group << /S /Transparency /I true /K true >>';
  const docId = await openSmall(
    {
      content: `0 0 1 0 k /Op gs 5 5 90 90 re f 1 0 0 0 k /Op gs 20 0 40 100 re f /Spot cs 0.7 scn 60 10 30 80 re f
                /Masked gs 0 0 1 rg ${circle(50, 50, 45)} f /Multiply gs 1 0 0 rg 10 30 80 40 re f
                /Normal gs /K Do 0 g ${showText('Bands', 8, 44, 30)}`,
      resources: `/ExtGState << /Op << /OP true /op true /OPM 1 >> /Masked << /SMask << /S /Luminosity /G 4 0 R >> >>
                  /Multiply << /BM /Multiply /SMask /None >> /Normal << /BM /Normal >> >> /XObject << /K 3 0 R >>
                  /ColorSpace << /Spot [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0 0 0] /C1 [0 0.2 1 0] >>] >>`,
    },
    {
      objects: [
        form(
          `/A gs 0 1 0 rg ${circle(35, 65, 30)} f 0 0 1 rg ${circle(65, 35, 30)} f`,
          `${group} /Resources << /ExtGState << /A << /ca 0.6 >> >> >>`,
        ),
        form(
          `0.2 g 0 0 100 100 re f 1 g ${circle(50, 50, 35)} f 0.6 g 0 45 100 10 re f`,
          '/Group << /S /Transparency /CS /DeviceGray >>',
        ),
      ],
    },
  );
  // Large enough for a band on each thread.
  const size = { width: 2400, height: 2400 };
  const draw = async (threads, renderOptions) => {
    await call('corvexSetDrawThreads', { threads });
    return (await call('GetCanvas', canvasRequest(docId, { ...size, renderOptions }))).pageBuf;
  };
  const cases = [
    {},
    { antiAliasing: false },
    { overprintMode: 1 },
    { pageTransparent: true, expGamma: 2 },
    { overprintMode: 10 },
  ];
  try {
    for (const renderOptions of cases) {
      const [one, many] = [await draw(1, renderOptions), await draw(5, renderOptions)];
      const buffers = (drawn) =>
        (Array.isArray(drawn) ? drawn.map(({ data }) => data) : [drawn]).map((data) => Buffer.from(data));
      assert.deepEqual(buffers(many), buffers(one), JSON.stringify(renderOptions));
    }
  } finally {
    await call('corvexSetDrawThreads', { threads: 0 });
  }
  const picture = pictureOf(await call('GetCanvas', canvasRequest(docId, size)));
  assert.notDeepEqual(
    picture.at(1200, 120),
    picture.at(1200, 2280),
    'the bands are not copies of each other',
  );
});

test('the group of a page that blends holds every mark, however thin or far from the blends', async () => {
  // A blend over nothing, which must not see the paper, and far above it one other mark. Without blend modes
  // the page has no group, and the same pixels but for rounding.
  const cell = (mode) =>
    stream(
      '/Blend gs 1 0 0 rg 0 0 5 5 re f',
      `/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10
       /Resources << /ExtGState << /Blend << /BM /${mode} >> >> >>`,
    );
  const marks = [
    ['a line of no width', '0 w 0 g 10 95 m 90 95 l S'],
    ['text', `0 g ${showText('Far', 10, 82, 16)}`],
    ['a pattern whose cell blends', '/Pattern cs /P scn 10 80 80 15 re f'],
    ['an image', 'q 80 0 0 10 10 85 cm BI /W 2 /H 1 /BPC 8 /CS /G ID \x00\x80 EI Q'],
    ['a shading within a clip', 'q 10 85 80 10 re W n /Sh sh Q'],
  ];
  const page = (mark, mode) =>
    small(
      {
        content: `${mark} /Blend gs 0 0 1 rg 40 5 20 20 re f`,
        resources: `/ExtGState << /Blend << /BM /${mode} >> >> /Pattern << /P 3 0 R >>
                    /Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0]
                    /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0] /C1 [1] >> >> >>`,
      },
      { objects: [cell(mode)] },
    );
  for (const [name, mark] of marks) {
    for (const pageTransparent of [false, true]) {
      const request = { width: 400, height: 400, renderOptions: { pageTransparent } };
      const [blended, normal] = [
        await canvas((await newDoc(page(mark, 'Difference'))).docId, request),
        await canvas((await newDoc(page(mark, 'Normal'))).docId, request),
      ];
      const label = `${name}${pageTransparent ? ' on a transparent canvas' : ''}`;
      assert.equal(difference(blended, normal, 4), 0, label);
      assert.deepEqual(blended.at(200, 340), BLUE, label);
      // Dark on paper, or opaque on nothing.
      const ink = (y) =>
        pageTransparent ? blended.data[(y * 400 + 50) * 4 + 3] : 255 - blended.at(50, y)[1];
      assert.ok(
        Math.max(...Array.from({ length: 80 }, (_, y) => ink(y))) > 128,
        `${label}: the mark is drawn`,
      );
    }
  }
});

/** Bytes that look random, the same on every run. */
const noise = (count, seed = 7) =>
  Buffer.from(Array.from({ length: count }, (_, index) => (seed * (index + 1) * 2654435761) >>> 24));

/** Poppler's drawing of `content` on a page of `size` points as a JPEG file, a pixel to a point. */
function jpegOf(content, size, resources) {
  const stem = tempFile('');
  execFileSync('pdftoppm', [
    '-r',
    '72',
    '-singlefile',
    '-jpeg',
    tempFile('.pdf', pagesPdf([{ content, size, resources }])),
    stem,
  ]);
  return fs.readFileSync(`${stem}.jpg`);
}

test('rules, images and shadings fall on the same pixels on 1, 2, 5 and 8 threads', async () => {
  // Thin rules between the rows of pixels, a slanted line, images enlarged and reduced, an image mask and
  // shadings, all across the borders of the bands. The images in CMYK, in an indexed space and in a DeviceN
  // space with a PostScript tint transform are converted to the canvas's colours before they are painted, and
  // a JPEG in an ICC-based space with a soft mask is converted through its profile, which swaps red and blue,
  // whole: all the threads that meet it on the first draw share the work, and the next draw finds it kept. Drawn
  // smoothed, the images are decoded whole too.
  const rules = Array.from(
    { length: 26 },
    (_, index) => `0 ${(5.3 + 3.7 * index).toFixed(2)} m 100 ${(5.3 + 3.7 * index).toFixed(2)} l S`,
  ).join(' ');
  const function_ = '<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 0 1] >>';
  // From red at the top left to green at the bottom right, every row and column its own.
  const photo = jpegOf(
    '/Sh sh',
    [600, 800],
    '/Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 800 600 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 1 0] >> >> >>',
  );
  const file = small(
    {
      content: `q /Axial sh Q q 20 20 60 60 re W n /Radial sh Q 0 g 0.2 w ${rules} 0.5 w 3 2 m 97 98 l S
                q 37.3 0 0 41.7 7.1 9.9 cm /Enlarged Do Q q 9.7 0 0 9.7 45.2 3.3 cm /Reduced Do Q
                q 1 0 0 rg 30.3 0 0 50.9 60.1 30.7 cm /Mask Do Q q 30.1 0 0 60.3 2.7 20.9 cm /Cmyk Do Q
                q 40.3 0 0 30.1 50.3 60.3 cm /Indexed Do Q q 50.7 0 0 70.1 20.3 10.1 cm /Tinted Do Q
                q 30 0 0 40 66 56 cm /Photo Do Q`,
      resources: `/XObject << /Enlarged 3 0 R /Reduced 4 0 R /Mask 5 0 R /Cmyk 6 0 R /Indexed 7 0 R /Tinted 8 0 R /Photo 10 0 R >>
                  /Shading << /Axial << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 30 100] /Function ${function_} /Extend [true true] >>
                              /Radial << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 2 50 50 40] /Function ${function_} /Extend [true true] >> >>`,
    },
    {
      objects: [
        stream(
          noise(11 * 13),
          '/Subtype /Image /Width 11 /Height 13 /BitsPerComponent 8 /ColorSpace /DeviceGray',
        ),
        stream(
          noise(300 * 300, 3),
          '/Subtype /Image /Width 300 /Height 300 /BitsPerComponent 8 /ColorSpace /DeviceGray',
        ),
        stream(noise(2 * 7, 5), '/Subtype /Image /Width 9 /Height 7 /ImageMask true'),
        stream(
          noise(150 * 170 * 4, 11),
          '/Subtype /Image /Width 150 /Height 170 /BitsPerComponent 8 /ColorSpace /DeviceCMYK',
        ),
        stream(
          noise(190 * 130, 13),
          `/Subtype /Image /Width 190 /Height 130 /BitsPerComponent 8
           /ColorSpace [/Indexed /DeviceRGB 255 <${noise(768, 17).toString('hex')}>]`,
        ),
        stream(
          noise(160 * 180 * 2, 19),
          `/Subtype /Image /Width 160 /Height 180 /BitsPerComponent 8 /ColorSpace [/DeviceN [/A /B] /DeviceRGB 9 0 R]`,
        ),
        stream('{ 2 copy mul 3 1 roll exch }', '/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]'),
        stream(
          photo,
          '/Subtype /Image /Width 600 /Height 800 /BitsPerComponent 8 /ColorSpace [/ICCBased 11 0 R] /SMask 12 0 R /Filter /DCTDecode',
        ),
        stream(swappedProfile(), '/N 3'),
        // Opaque on the left, a quarter on the right.
        stream(
          Buffer.from(Array.from({ length: 64 }, (_, x) => 255 - 3 * x)),
          '/Subtype /Image /Width 64 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray',
        ),
      ],
    },
  );
  // Eight bands of more than 2^20 pixels each.
  const size = { width: 2900, height: 2900 };
  const draw = async (docId, threads, renderOptions) => {
    await call('corvexSetDrawThreads', { threads });
    return Buffer.from((await call('GetCanvas', canvasRequest(docId, { ...size, renderOptions }))).pageBuf);
  };
  // Each number of threads draws a document of its own, whose images nobody has decoded yet.
  const open = async () => (await newDoc(file)).docId;
  try {
    for (const renderOptions of [
      {},
      { antiAliasing: false },
      { imageSmoothing: true, hqImageResampling: true },
    ]) {
      const one = await draw(await open(), 1, renderOptions);
      const photoCorner = one.subarray((131 * 2900 + 1929) * 4, (131 * 2900 + 1929) * 4 + 3);
      assert.ok(
        photoCorner[2] > 200 && photoCorner[0] < 60,
        `the red of the photograph is ${[...photoCorner]}`,
      );
      for (const threads of [2, 5, 8]) {
        const docId = await open();
        for (const round of threads === 8 ? ['first', 'again'] : ['first'])
          assert.ok(
            one.equals(await draw(docId, threads, renderOptions)),
            `${threads} threads, ${round} draw, ${JSON.stringify(renderOptions)}`,
          );
      }
    }
  } finally {
    await call('corvexSetDrawThreads', { threads: 0 });
  }
});

test('a glyph is drawn alike whatever was drawn before it, on every thread, while documents close', async () => {
  // The same letters in three fonts, filled, stroked and as a clip, in the lower half of the page; above them
  // on another page first the same again, a quarter, half and three quarters of a pixel to the right, or a
  // little larger, so that a glyph taken for another would show below.
  const fonts = `/Font << /T << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>
                 /H << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>
                 /C << /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold >> >>`;
  const lines = (y, shifts, scale = 1) =>
    ['T', 'H', 'C'].flatMap((font, column) =>
      [2.5, 7, 11].flatMap((size, row) =>
        shifts.map(
          (shift, copy) =>
            `q BT /${font} ${size * scale} Tf ${(row + copy) % 3 ? 0 : 7 - 6 * (copy % 2)} Tr
             ${2 + 33 * column + shift / 3} ${y + 13 * row + 4 * copy} Td (Ragged) Tj ET Q`,
        ),
      ),
    );
  const page = (...parts) => small({ content: parts.flat().join('\n'), resources: fonts });
  const below = lines(4, [0]);
  const alone = page(below);
  const after = [page(lines(55, [0.25, 0.5, 0.75]), below), page(lines(55, [0], 1.02), below)];
  const draw = async (file, renderOptions, size = 300) => {
    const { docId } = await newDoc(file);
    const { pageBuf } = await call(
      'GetCanvas',
      canvasRequest(docId, { width: size, height: size, renderOptions }),
    );
    await call('DeleteDocument', { docId });
    return Buffer.from(pageBuf);
  };
  // Rows below 49 points.
  const lower = (pixels, size = 300) => pixels.subarray(Math.ceil((size * 51) / 100) * size * 4);
  try {
    await call('corvexSetDrawThreads', { threads: 1 });
    for (const renderOptions of [{}, { antiAliasing: false }, { pageTransparent: true }]) {
      const expected = lower(await draw(alone, renderOptions));
      for (const [index, file] of after.entries()) {
        const label = `${index} ${JSON.stringify(renderOptions)}`;
        assert.ok(lower(await draw(file, renderOptions)).equals(expected), label);
      }
    }
    const large = await draw(alone, {}, 1600);

    // Pages in flight at once on all threads, each in a document of its own that closes when drawn.
    await call('corvexSetDrawThreads', { threads: 8 });
    const files = Array.from({ length: 24 }, (_, index) => (index % 3 ? alone : after[index % 2]));
    const again = await Promise.all(files.map((file) => draw(file, {}, 1600)));
    files.forEach((file, index) => {
      const same =
        file === alone ? again[index].equals(large) : lower(again[index], 1600).equals(lower(large, 1600));
      assert.ok(same, `page ${index}`);
    });
  } finally {
    await call('corvexSetDrawThreads', { threads: 0 });
  }
});

test("a pattern's cell, kept for the bands and the draws that meet it again, has the pixels of one drawn in place", async () => {
  // A form that shows a slanted pattern, placed twice a fraction of a pixel apart: each place draws its own cell.
  const cell = stream(
    '1 0 0 RG 1 5 m 8 5 l 4 1 l h S 0 0 1 rg 10 10 4 4 re f',
    '/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 9 /YStep 11 /Matrix [1.3 0.4 -0.5 0.9 0 0] /Resources << >>',
  );
  const shape = form('/Pattern cs /P scn 0 0 40 40 re f', '/Resources << /Pattern << /P 3 0 R >> >>');
  const page = (content) =>
    small({ content, resources: '/XObject << /F 4 0 R >>' }, { objects: [cell, shape] });
  const [both, one] = await Promise.all(
    [
      'q 1 0 0 1 5.31 5.17 cm /F Do Q q 1 0 0 1 52.77 51.43 cm /F Do Q',
      'q 1 0 0 1 52.77 51.43 cm /F Do Q',
    ].map(async (content) => (await newDoc(page(content))).docId),
  );
  const size = { width: 1000, height: 1000 };
  const draw = async (docId, threads) => {
    await call('corvexSetDrawThreads', { threads });
    return pictureOf(await call('GetCanvas', canvasRequest(docId, size)));
  };
  try {
    const whole = await draw(both, 1);
    // The second place, above row 520 of the canvas, as it is without the first.
    const upper = (picture) => Buffer.from(picture.data.subarray(0, 520 * 1000 * 4));
    assert.ok(upper(whole).equals(upper(await draw(one, 1))), 'the second place draws its own cell');
    for (const threads of [2, 5, 8]) {
      assert.ok(
        Buffer.from((await draw(both, threads)).data).equals(Buffer.from(whole.data)),
        `${threads} threads`,
      );
    }
    assert.ok(Buffer.from((await draw(both, 1)).data).equals(Buffer.from(whole.data)), 'drawn again');
    const seen = new Set();
    for (let y = 0; y < 520; y += 3)
      for (let x = 0; x < 1000; x += 3) seen.add(JSON.stringify(whole.at(x, y)));
    assert.ok(seen.has(JSON.stringify(RED)) && seen.has(JSON.stringify(BLUE)), 'the cells are drawn');
  } finally {
    await call('corvexSetDrawThreads', { threads: 0 });
  }
});

test('a shading in a DeviceN space has the colours of its PostScript tint transform, on any number of threads', async () => {
  // Two components, to red and green, with blue at half.
  const tint = stream('{ 0.5 }', '/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]');
  const shading = (space, from, to) =>
    `<< /ShadingType 2 /ColorSpace ${space} /Coords [10 0 90 0] /Extend [true true]
        /Function << /FunctionType 2 /Domain [0 1] /C0 [${from}] /C1 [${to}] /N 1 >> >>`;
  const page = (sh) =>
    small(
      { content: 'q 0 10 100 80 re W n /Sh sh Q', resources: `/Shading << /Sh ${sh} >>` },
      { objects: [tint] },
    );
  const devicen = (await newDoc(page(shading('[/DeviceN [/A /B] /DeviceRGB 3 0 R]', '0 1', '1 0')))).docId;
  const rgb = (await newDoc(page(shading('/DeviceRGB', '0 1 0.5', '1 0 0.5')))).docId;
  const size = { width: 600, height: 600 };
  try {
    await call('corvexSetDrawThreads', { threads: 1 });
    const one = await canvas(devicen, size);
    assert.equal(difference(one, await canvas(rgb, size), 3), 0);
    const [red, green, blue] = one.at(30, 300);
    assert.ok(
      red < 2 && green > 253 && Math.abs(blue - 128) < 2,
      `${[red, green, blue]} is not the tint of 0 1`,
    );
    await call('corvexSetDrawThreads', { threads: 8 });
    assert.ok(Buffer.from((await canvas(devicen, size)).data).equals(Buffer.from(one.data)), '8 threads');
  } finally {
    await call('corvexSetDrawThreads', { threads: 0 });
  }
});

test('meshes and function-based shadings have their colours, on any number of threads and drawn again', async () => {
  // Two triangles over the page whose corners are given in the shading's own space, 8 bits each.
  const mesh = (space, corners) => {
    const points = [
      [0, 0],
      [255, 0],
      [0, 255],
      [255, 0],
      [0, 255],
      [255, 255],
    ];
    const order = [0, 1, 2, 1, 2, 3];
    const data = Buffer.from(points.flatMap((point, index) => [0, ...point, ...corners[order[index]]]));
    const decode = `0 100 0 100 ${'0 1 '.repeat(corners[0].length)}`;
    return stream(
      data,
      `/ShadingType 4 /ColorSpace /${space} /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 /Decode [${decode}]`,
    );
  };
  // Over the unit square, to the page's size: the first two of its colour's components are x and y.
  const function_ = (rest) =>
    stream(
      `{ ${rest.join(' ')} }`,
      `/FunctionType 4 /Domain [0 1 0 1] /Range [${'0 1 '.repeat(2 + rest.length)}]`,
    );
  const gridded = (space) =>
    `<< /ShadingType 1 /ColorSpace /${space} /Matrix [100 0 0 100 0 0] /Function 3 0 R >>`;
  const page = (shading, object, fill = '') =>
    small({ content: `/Sh sh ${fill}`, resources: `/Shading << /Sh ${shading} >>` }, { objects: [object] });
  const pages = {
    'an RGB mesh': page(
      '3 0 R',
      mesh('DeviceRGB', [
        [255, 0, 0],
        [0, 255, 0],
        [0, 0, 255],
        [255, 255, 255],
      ]),
    ),
    'a gray mesh': page('3 0 R', mesh('DeviceGray', [[0], [255], [128], [64]])),
    'an RGB function': page(gridded('DeviceRGB'), function_(['0.5'])),
  };
  const size = { width: 600, height: 600 };
  try {
    for (const [label, pdf] of Object.entries(pages)) {
      const { docId } = await newDoc(pdf);
      await call('corvexSetDrawThreads', { threads: 1 });
      const one = await canvas(docId, size);
      assert.ok(difference(one, drawPage(pdf, { dpi: 432 }), 8) < 0.01, `${label} as Poppler draws it`);
      await call('corvexSetDrawThreads', { threads: 8 });
      for (const round of ['8 threads', 'again'])
        assert.ok(
          Buffer.from((await canvas(docId, size)).data).equals(Buffer.from(one.data)),
          `${label}, ${round}`,
        );
    }
    // DeviceCMYK is converted through the press's profile, as a fill of the colour at the middle of its grid is.
    const { docId } = await newDoc(
      page(gridded('DeviceCMYK'), function_(['0', '0']), '0.5 0.5 0 0 k 0 90 10 10 re f'),
    );
    for (const threads of [1, 8]) {
      await call('corvexSetDrawThreads', { threads });
      const picture = await canvas(docId, size);
      const [middle, filled] = [picture.at(300, 300), picture.at(30, 30)];
      assert.ok(
        middle.every((value, channel) => Math.abs(value - filled[channel]) <= 3),
        `${middle} ${filled}`,
      );
      assert.notDeepEqual(filled, WHITE);
    }
  } finally {
    await call('corvexSetDrawThreads', { threads: 0 });
  }
});

test('a stroked glyph is shared only with glyphs stroked alike', async () => {
  // Above, the same letters at the same places between pixels as below, stroked with other lines and at
  // another size; below, as they are drawn alone.
  const font = '/Font << /T << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >>';
  const line = (y, stroke, size = 14) =>
    `q ${stroke} 0 0 1 RG BT /T ${size} Tf 1 Tr 3.37 ${y} Td (Stroke) Tj ET Q`;
  const below = line(10, '0.7 w 0 j');
  const above = ['1.6 w 0 j', '0.7 w 1 j', '0.7 w 2 j', '0.7 w 0 j 0 J 1 M']
    .map((stroke, index) => line(30 + 15 * index, stroke))
    .concat(line(92, '0.7 w 0 j', 14.5));
  const [alone, after] = await Promise.all(
    [[below], [...above, below]].map(
      async (lines) => (await newDoc(small({ content: lines.join(' '), resources: font }))).docId,
    ),
  );
  const size = { width: 300, height: 300 };
  // Rows below 27 points.
  const lower = async (docId) => Buffer.from((await canvas(docId, size)).data).subarray(219 * 300 * 4);
  try {
    for (const threads of [1, 8]) {
      await call('corvexSetDrawThreads', { threads });
      const expected = await lower(alone);
      assert.ok(
        expected.some((value) => value < 128),
        'the letters are drawn',
      );
      assert.ok((await lower(after)).equals(expected), `${threads} threads`);
    }
  } finally {
    await call('corvexSetDrawThreads', { threads: 0 });
  }
});

test("the number of drawing threads is the machine's cores unless it is set", async () => {
  const cores = await call('corvexGetDrawThreads');
  assert.ok(cores >= 1 && cores <= require('node:os').availableParallelism());
  await call('corvexSetDrawThreads', { threads: 3 });
  assert.equal(await call('corvexGetDrawThreads'), 3);
  for (const bad of [-1, 257])
    await assert.rejects(call('corvexSetDrawThreads', { threads: bad }), /not one of 0 to 256/);
  await call('corvexSetDrawThreads', { threads: 0 });
  assert.equal(await call('corvexGetDrawThreads'), cores);
});

test('both document workers draw bands of one document while library commands edit another', async () => {
  const page = (color) => ({
    content: `${color} rg ${circle(50, 50, 45)} f 0 g ${showText('Both', 10, 40, 30)}`,
    size: [100, 100],
  });
  const { docId } = await newDoc(pagesPdf([page('1 0 0'), page('0 0 1')]));
  const doc = await call('pdfDocCreate');
  const edits = (async () => {
    for (let count = 1; count <= 40; count++) {
      await call('PDFDoc.pagePushBack', {
        doc,
        page: await call('PDFDoc.pageCreate', { doc, media_box: rect(0, 0, 100, 100) }),
      });
      assert.equal(await call('PDFDoc.getPageCount', { doc }), count);
    }
  })();
  const size = { width: 1500, height: 1500 };
  for (let round = 0; round < 4; round++) {
    const pictures = await Promise.all([0, 1].map((pageIndex) => canvas(docId, { pageIndex, ...size })));
    assert.deepEqual(
      pictures.map((picture) => picture.at(750, 200)),
      [RED, BLUE],
    );
  }
  await edits;
});
