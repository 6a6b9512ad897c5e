'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { call, open, save } = require('./support/client');
const { pagesPdf, showText, stream, textPdf } = require('./support/fixtures');
const {
  asFile,
  checkPdf,
  difference,
  drawPage,
  pdfInfo,
  pdfSource,
  pdfText,
  run,
} = require('./support/judges');

async function optimize(pdf, settings) {
  const doc = await open(pdf);
  const none = {
    color_image_settings: {},
    grayscale_image_settings: {},
    mono_image_settings: {},
    text_settings: {},
  };
  await call('optimizerOptimize', { doc, ...none, ...settings });
  const result = await save(doc);
  checkPdf(result);
  assert.ok(difference(drawPage(pdf), drawPage(result)) < 0.002);
  assert.equal(pdfText(result), pdfText(pdf));
  return result;
}

const table = (program, ...args) =>
  run(program, ...args)
    .toString()
    .trim()
    .split('\n')
    .slice(2)
    .map((row) => row.split(/ +/).filter(Boolean));

test('images are brought down for their largest use, recompressed by class, and stored once', async () => {
  const image = (components, bits, entries) => {
    const row = (600 * components * bits) / 8;
    const samples = Buffer.from(
      Array.from({ length: row * 600 }, (_, i) =>
        bits === 1 ? 255 * (i > row * 300) : (i / row / 3 + ((i * i) % 7)) | 0,
      ),
    );
    return stream(samples, `/Subtype /Image /Width 600 /Height 600 /BitsPerComponent ${bits} ${entries}`);
  };
  const rgb = image(3, 8, '/ColorSpace /DeviceRGB');
  const objects = [
    rgb,
    rgb,
    image(1, 8, '/ColorSpace /DeviceGray /Decode [1 0]'),
    image(1, 1, '/ImageMask true'),
  ];
  const content = [
    ['A', 72],
    ['B', 144],
    ['G', 72],
    ['M', 72],
  ]
    .map(([name, side], i) => `q ${side} 0 0 ${side} ${150 * i} 0 cm /${name} Do Q`)
    .join('\n');
  const pdf = pagesPdf(
    [
      {
        content,
        resources: '/XObject << /A 3 0 R /B 4 0 R /G 5 0 R /M 6 0 R >>',
        entries: '/PieceInfo << /App 1 >>',
      },
    ],
    { objects },
  );

  const result = await optimize(pdf, {
    color_image_settings: { m_compression_mode: 2, m_max_dpi: 150, m_resample_dpi: 100 },
    grayscale_image_settings: { m_downsample_mode: 1 },
    remove_custom: true,
  });
  const images = table('pdfimages', '-list', asFile(result));
  assert.deepEqual(
    images.map((row) => `${row[3]} ${row[8]}`),
    ['200 jpeg', '200 jpeg', '150 image', '600 ccitt'],
  );
  assert.equal(images[0][10], images[1][10]);
  assert.ok(result.length < pdf.length / 50);
  assert.doesNotMatch(pdfSource(result), /PieceInfo/);
});

test('fonts are embedded, and subsets keep what only an annotation shows', async () => {
  const program = fs.readFileSync(run('fc-match', '-f', '%{file}', 'DejaVu Sans Mono').toString());
  const objects = [
    `<< /Type /Font /Subtype /TrueType /BaseFont /Mono /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 126 /Widths [${'602 '.repeat(95)}]
        /FontDescriptor << /FontName /Mono /Flags 33 /FontFile2 4 0 R >> >>`,
    stream(program),
    stream(
      showText('QWXYZ', 0, 20, 90),
      '/Subtype /Form /BBox [0 0 300 100] /Resources << /Font << /F1 3 0 R >> >>',
    ),
  ];
  const entries = '/Annots [<< /Subtype /Stamp /Rect [50 50 350 150] /AP << /N 5 0 R >> >>]';
  const pdf = pagesPdf(
    [{ content: showText('abc'), resources: '/Font << /F1 3 0 R >>', entries }, showText('plain')],
    { objects },
  );
  const result = await optimize(pdf, { text_settings: { m_subset_fonts: true, m_embed_fonts: true } });
  assert.deepEqual(
    table('pdffonts', asFile(result)).map((row) => row.find((word) => /^(yes|no)$/.test(word))),
    ['yes', 'yes'],
  );
  assert.ok(result.length < program.length / 5);
});

test('a file for viewers is linearized and has thumbnails, and the document does not', async () => {
  const doc = await open(textPdf('one', 'two'));
  const pdf = Buffer.from(await call('PDFDoc.saveViewerOptimizedBuffer', { doc, opts: '0' }));
  checkPdf(pdf);
  assert.match(pdfInfo(pdf), /Optimized: +yes/);
  assert.equal(pdfSource(pdf).match(/\/Thumb/g).length, 2);
  assert.doesNotMatch(pdfSource(await save(doc)), /Thumb/);
});
