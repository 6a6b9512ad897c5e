'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { test } = require('node:test');
const { call, on, bytes, open, save } = require('./support/client');
const { textPdf, pagesPdf } = require('./support/fixtures');
const { zip, docx, paragraph, linkedPicture, xps, tiff, emf, dicom, dxf } = require('./support/inputs');
const {
  tempFile,
  run,
  checkPdf,
  pdfText,
  pdfInfo,
  pdfSource,
  asFile,
  drawPage,
} = require('./support/judges');
const { png } = require('./support/pictures');
const { PEAK_KB } = require('./support/memory');

const [RED, GREEN, BLUE, WHITE, BLACK, PINK] = [
  [255, 0, 0],
  [0, 255, 0],
  [0, 0, 255],
  [255, 255, 255],
  [0, 0, 0],
  [255, 128, 128],
];
const [SUCCESS, INCOMPLETE, FAILURE] = [0, 1, 2];
const RED_PNG = png(7, Array(7).fill(Array(7).fill([255, 0, 0, 255]).flat()));
const NOISE = Buffer.from(Array.from({ length: 600 }, (_, index) => (index * index * 31 + 7) % 251));

const filterOf = (data) => call('filterCreateFromMemory', { buf: bytes(data) });
const optionsOf = async (options) =>
  call('ObjSet.createFromJson', { set: await call('objSetCreate'), json: JSON.stringify(options) });
const pageTexts = (pdf) =>
  pdfText(pdf, '-layout')
    .split('\f')
    .slice(0, -1)
    .map((text) => text.trim());
const imagesOf = (pdf) => run('pdfimages', '-list', asFile(pdf)).toString().split('\n').slice(2, -1);
const svg = (body, size = 'width="400" height="400"') =>
  `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ${size}>${body}</svg>`;

async function checked(doc) {
  const pdf = await save(doc);
  checkPdf(pdf);
  return pdf;
}

/** The command's pages alone. */
async function convert(command, data, options = {}) {
  const [in_pdfdoc, dictionary] = [await call('pdfDocCreate'), await optionsOf(options)];
  await call(command, { in_pdfdoc, in_filename: tempFile('', data), options: dictionary, opts: dictionary });
  return checked(in_pdfdoc);
}

async function conversionOf(data, in_pdfdoc = undefined) {
  const command = `convertStreamingPdfConversionWith${in_pdfdoc ? 'PdfAnd' : ''}Filter`;
  return on('DocumentConversion', {
    self: await call(command, { in_pdfdoc, no_own_in_stream: await filterOf(data), options: '0' }),
  });
}

async function warningsOf(work) {
  return Promise.all(
    Array.from({ length: await work.getNumWarnings() }, (_, index) => work.getWarningString({ index })),
  );
}

function assertColors(picture, expected) {
  for (const [what, [x, y, color]] of Object.entries(expected)) {
    const found = picture.at(x, y);
    assert.ok(
      found.every((part, index) => Math.abs(part - color[index]) < 24),
      `${what}: ${found}`,
    );
  }
}

/** Runs `job` with the address of a server, and answers what that was asked for. */
async function requestsDuring(job) {
  const requests = [];
  const server = http.createServer((request, response) =>
    response.end(requests.push(request.url) && RED_PNG),
  );
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  await job(`http://127.0.0.1:${server.address().port}/`).finally(() => server.close());
  return requests;
}

test('text is decoded, wrapped and broken into pages', async () => {
  for (const data of [
    'Größe 5 €',
    Buffer.from('\ufeffGröße 5 €', 'utf16le'),
    Buffer.from('Gr\xf6\xdfe 5 \x80', 'latin1'),
  ]) {
    assert.deepEqual(pageTexts(await convert('convertFromText', data)), ['Größe 5 €']);
  }
  const words = Array.from({ length: 300 }, (_, index) => `word${index}`);
  const pdf = await convert('convertFromText', `<svg>\tПривет\r\n\f${words.join(' ')}\n`, {
    PageWidth: 300,
    PageHeight: 200,
    Margin: 20,
    FontSize: 12,
  });
  const [first, ...rest] = pageTexts(pdf);
  assert.match(first, /^<svg> +Привет$/);
  assert.deepEqual(rest.join(' ').split(/\s+/), words);
  assert.match(pdfInfo(pdf), /300 x 200 pts/);
  assert.deepEqual(pageTexts(await convert('convertFromText', '')), ['']);
  await assert.rejects(convert('convertFromText', 'x', { Margin: 400 }), /no room/);
});

test('pictures are appended at their own size, and stand upright', async () => {
  const in_pdfdoc = await open(textPdf('First'));
  const jpeg = run(
    'pdftoppm',
    '-jpeg',
    '-r',
    72,
    asFile(pagesPdf([{ content: '1 0 0 rg 0 0 40 40 re f', size: [80, 40] }])),
  );
  const turnRight = Buffer.from(
    'ffe1002245786966000049492a000800000001001201030001000000060000000000' + '0000',
    'hex',
  );
  await call('convertFromTiff', { in_pdfdoc, in_data: await filterOf(tiff([0, 128])) });
  await call('convertToPdfWithBuffer', {
    in_pdfdoc,
    in_filename: bytes(Buffer.concat([jpeg.subarray(0, 20), turnRight, jpeg.subarray(20)])),
  });
  await call('convertFromDICOM', {
    in_pdfdoc,
    in_filename: tempFile('', dicom()),
    opts: await optionsOf({ DPI: 18 }),
  });
  const pdf = await checked(in_pdfdoc);
  const pages = [2, 3, 4, 5, 6].map((page) => drawPage(pdf, { page }));
  assert.deepEqual(
    pages.map(({ width, height }) => `${width}x${height}`),
    ['144x72', '144x72', '40x80', '64x64', '64x64'],
  );
  assertColors(pages[1], { 'second TIFF page': [70, 30, [128, 128, 128]] });
  assertColors(pages[2], { top: [20, 10, RED], bottom: [20, 70, WHITE] });
  assertColors(pages[3], { dark: [30, 5, BLACK], light: [30, 60, WHITE] });
  assertColors(pages[4], { 'second frame': [30, 60, BLACK] });
  assert.deepEqual(
    [await call('advancedImagingModuleIsModuleAvailable'), await call('cadModuleIsModuleAvailable')],
    [true, true],
  );
});

test('SVG stays vector art with searchable text', async () => {
  const pdf = await convert(
    'convertFromSVG',
    `<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY tint "lime">]>${svg(
      `
    <style>rect { fill: red } g > .b { fill: blue } /* rect { fill: black } */</style>
    <defs>
      <linearGradient id="stops"><stop offset="50%" stop-color="red"/><stop offset="50%" stop-color="blue" stop-opacity="0"/></linearGradient>
      <linearGradient id="twice" xlink:href="#stops" x2="0.5" spreadMethod="repeat"/>
      <pattern id="stripes" width="20" height="20" patternUnits="userSpaceOnUse"><rect width="10" height="20"/></pattern>
      <clipPath id="two"><circle cx="20" cy="70" r="9"/><circle cx="40" cy="70" r="9"/></clipPath>
      <mask id="half" maskContentUnits="objectBoundingBox"><path d="M0 0H.5V1H0z" fill="#fff"/></mask>
      <symbol id="dot" viewBox="0 0 2 2"><path d="M0 1a1 1 0 112 0 1 1 0 11-2 0"/></symbol>
      <marker id="tip" markerWidth="5" markerHeight="5" orient="auto"><rect width="5" height="5"/></marker>
    </defs>
    <g transform="translate(50) scale(.5)"><rect class="a b" fill="black" width="80" height="80"/></g>
    <g opacity=".5"><rect width="40" height="40"/><rect width="40" height="40"/></g>
    <rect x="100" width="80" height="40" style="fill: url(#twice)"/>
    <rect y="50" width="60" height="40" clip-path="url(#two)"/><rect x="70" y="50" width="40" height="40" mask="url(#half)"/>
    <rect x="120" y="50" width="60" height="40" style="fill: url('#stripes')"/>
    <use xlink:href="#dot" y="100" width="40" height="40" fill="&tint;"/>
    <line x1="70" y1="100" x2="70" y2="120" stroke="#000" stroke-width="4" marker-end="url(#tip)"/>
    <text x="200" y="180" text-anchor="end" font-family="Missing, sans-serif">Grüße
      <tspan font-weight="bold">Ωmega</tspan></text>`,
      'width="300pt" viewBox="0 0 200 200"',
    )}`,
  );
  assertColors(drawPage(pdf, { dpi: 48 }), {
    'style sheet': [70, 20, BLUE],
    'group opacity': [20, 20, PINK],
    'repeated gradient': [150, 20, RED],
    'clear stop': [170, 20, WHITE],
    'within the clip': [40, 70, RED],
    'outside the clip': [30, 55, WHITE],
    'within the mask': [80, 70, RED],
    'outside the mask': [100, 70, WHITE],
    stripe: [145, 70, RED],
    'between stripes': [155, 70, WHITE],
    symbol: [20, 120, GREEN],
    'beside the arc': [2, 102, WHITE],
    marker: [60, 130, RED],
  });
  assert.deepEqual([pageTexts(pdf), imagesOf(pdf)], [['Grüße Ωmega'], []]);
  assert.match(pdfText(pdf, '-bbox'), /xMax="(299\.9|300\.0)\d*"[^>]*>Ωmega/);
});

test('an SVG file reads nothing else, and cannot run without end', async () => {
  const image = (href) => `<image width="9" height="9" href="${href}"/>`;
  const conversion = await conversionOf(
    svg(
      `${image(tempFile('.png', RED_PNG))}<g id="loop"><use href="#loop"/></g>${image(`data:image/png;base64,${RED_PNG.toString('base64')}`)}`,
    ),
  );
  await conversion.convert();
  assert.match((await warningsOf(conversion)).join(), /not within the file.*refers to itself/);
  assert.equal(
    imagesOf(await checked(await conversion.getDoc())).filter((row) => / image /.test(row)).length,
    1,
  );

  const entity = `<!DOCTYPE svg [<!ENTITY secret SYSTEM "file://${tempFile('.txt', 'secret')}">]>${svg('<text y="20">&secret;</text>')}`;
  await assert.rejects(convert('convertFromSVG', entity), /malformed/);
  const doubling = Array.from(
    { length: 40 },
    (_, level) => `<g id="g${level}">${`<use href="#g${level + 1}"/>`.repeat(2)}</g>`,
  );
  await assert.rejects(convert('convertFromSVG', svg(`${doubling.join('')}<g id="g40"/>`)), /too complex/);
});

test('XPS keeps its text, brushes and links', async () => {
  const square = (x, y, brush, more = '') =>
    `<Path Data="M${x},${y} h100 v100 h-100 Z" ${more}><Path.Fill>${brush}</Path.Fill></Path>`;
  const solid = '<SolidColorBrush Color="#FF0000"/>';
  const gradient = (
    x,
    from,
    to,
  ) => `<LinearGradientBrush MappingMode="Absolute" StartPoint="${x + 40},0" EndPoint="${x + 60},0"><LinearGradientBrush.GradientStops>
    <GradientStop Offset="0" Color="${from}"/><GradientStop Offset="1" Color="${to}"/></LinearGradientBrush.GradientStops></LinearGradientBrush>`;
  const units = 'ViewboxUnits="Absolute" ViewportUnits="Absolute"';
  const art = [
    square(0, 0, gradient(0, '#FF0000', '#0000FF'), 'FixedPage.NavigateUri="https://example.com/"'),
    `<Canvas Opacity="0.5">${square(100, 0, solid)}</Canvas>`,
    `<Canvas><Canvas.OpacityMask>${gradient(200, '#FF000000', '#00000000')}</Canvas.OpacityMask>${square(200, 0, solid)}</Canvas>`,
    square(
      0,
      100,
      `<ImageBrush ImageSource="/flag.png" Viewbox="0,0,1,20" Viewport="0,100,100,100" ${units}/>`,
    ),
    square(
      100,
      100,
      `<VisualBrush TileMode="Tile" Viewbox="0,0,200,100" Viewport="0,0,20,20" ${units}><VisualBrush.Visual>${square(0, 0, solid)}</VisualBrush.Visual></VisualBrush>`,
    ),
  ];
  const file = xps(
    [
      art.join(''),
      '<Glyphs FontUri="/font.ttf" FontRenderingEmSize="20" OriginX="20" OriginY="50" Fill="#000000" UnicodeString="Second Ωmega"/>',
    ],
    {
      'font.ttf': fs.readFileSync(run('fc-match', '--format=%{file}', 'DejaVu Sans').toString()),
      'flag.png': png(1, [...Array(10).fill(GREEN), ...Array(10).fill(BLUE)], { colorType: 2 }),
    },
  );
  const in_pdfdoc = await call('pdfDocCreate');
  await call('convertFromXpsMem', { in_pdfdoc, buf: bytes(file) });
  const pdf = await checked(in_pdfdoc);
  assertColors(drawPage(pdf, { dpi: 96 }), {
    'start of the gradient': [20, 50, RED],
    'end of the gradient': [80, 50, BLUE],
    opacity: [150, 50, PINK],
    'within the mask': [220, 50, RED],
    'outside the mask': [280, 50, WHITE],
    'top of the image': [50, 120, GREEN],
    tile: [145, 150, RED],
    'between tiles': [155, 150, WHITE],
  });
  assert.deepEqual(pageTexts(pdf), ['', 'Second Ωmega']);
  assert.match(pdfInfo(pdf, '-url'), /example\.com/);
  assert.ok(pdf.length < 50000, 'The font is cut to what is used');
});

test('XPS keeps every character of a glyph cluster', async () => {
  const line = (y, text, indices) =>
    `<Glyphs FontUri="/font.ttf" FontRenderingEmSize="20" OriginX="20" OriginY="${y}" Fill="#000000" UnicodeString="${text}" Indices="${indices}"/>`;
  const cases = [
    ['two characters in one glyph', 'difference', ';;(2:1);', 'difference'],
    ['a letter and its accent in one glyph', 'Cafe\u0301 ok', ';;;(2:1);;;', 'Café ok'],
    ['one character in two glyphs', 'étude', '(1:2)', 'étude'],
    ['a cluster of three, and clusters after it', 'affix office', '(3:1);;;;(3:1);', 'affix office'],
    ['"{}" in front of the text', '{}{ff}', ';(2:1);', '{ff}'],
  ];
  const file = xps([cases.map(([, text, indices], index) => line(30 + 40 * index, text, indices)).join('')], {
    'font.ttf': fs.readFileSync(run('fc-match', '--format=%{file}', 'DejaVu Sans').toString()),
  });
  const in_pdfdoc = await call('pdfDocCreate');
  await call('convertFromXpsMem', { in_pdfdoc, buf: bytes(file) });
  const lines = pageTexts(await checked(in_pdfdoc))[0].split(/\n+/);
  cases.forEach(([title, , , expected], index) =>
    assert.equal(lines[index].normalize('NFC'), expected, title),
  );
});

const releaseOnly = { skip: (process.env.PAGEWRIGHT_BUILD ?? 'release') !== 'release' };

/** What a process of its own makes of an XPS file: the error, or the PDF file; and its peak resident size in kB. */
function xpsInChild(xpsFile) {
  const script = `
    const { call, shutdown } = require(${JSON.stringify(path.join(__dirname, '../client'))});
    (async () => {
      const in_pdfdoc = await call('pdfDocCreate');
      const error = await call('convertFromXps', { in_pdfdoc, in_filename: process.argv[1] }).then(
        () => call('PDFDoc.save', { doc: in_pdfdoc, path: process.argv[2], flags: 0 }),
        (failure) => failure.message,
      );
      console.log(JSON.stringify({ error, kB: ${PEAK_KB} }));
    })().finally(shutdown);`;
  const pdf = tempFile();
  const { error, kB } = JSON.parse(execFileSync('node', ['-e', script, tempFile('.xps', xpsFile), pdf]));
  return { error, pdf, kB };
}

test('the markup of an XPS page is read at a cost in proportion to it', releaseOnly, () => {
  // Four million glyphs in one element held 80 bytes each in the clusters and pieces of text made of them, and
  // their conversion took 610 MB; a path of six million points was held twice over, 606 MB. Now they take 255 and
  // 503 MB. A page of more glyphs than a PDF page may show took 745 MB, and a path of 48 MB in a package of 48 kB
  // 756 MB; both are refused now.
  const font = { 'font.ttf': fs.readFileSync(run('fc-match', '--format=%{file}', 'DejaVu Sans').toString()) };
  const glyphs = (count) =>
    `<Glyphs FontUri="/font.ttf" FontRenderingEmSize="2" OriginX="0" OriginY="10" Fill="#000000" UnicodeString="${'A'.repeat(count)}" Indices="${',1;'.repeat(count)}"/>`;
  const points = (count) => Array.from({ length: count }, (_, i) => `${i % 400},${(i * 7) % 400}`).join(' ');
  const cases = [
    ['four million glyphs', xps([glyphs(4_000_000)], font), undefined, 320],
    [
      'a path of six million points',
      xps([`<Path Fill="#000000" Data="M0,0 L${points(6_000_000)} Z"/>`]),
      undefined,
      560,
    ],
    [
      'five million glyphs',
      xps([glyphs(5_000_000)], font, { deflate: true }),
      /more than 4194304 glyphs/,
      320,
    ],
    [
      'a path that unpacks to 48 MB',
      xps([`<Path Fill="#000000" Data="M0,0 L${'1,1 '.repeat(12_000_000)}Z"/>`], {}, { deflate: true }),
      /cost too much/,
      320,
    ],
  ];
  for (const [title, file, error, most] of cases) {
    const found = xpsInChild(file);
    if (error) assert.match(found.error, error, title);
    else assert.match(pdfInfo(found.pdf), /Pages: +1/, title);
    assert.ok(found.kB < most << 10, `${title}: ${found.kB} kB`);
  }
});

test('a DXF drawing is fitted to the page, with its blocks and layers', async () => {
  const drawing = dxf({
    TABLES: '0 LAYER 2 Walls 62 1 0 LAYER 2 Hidden 62 -3',
    BLOCKS: '0 BLOCK 2 Tile 10 5 20 5 0 SOLID 62 0 10 0 20 0 11 10 21 0 12 0 22 10 13 10 23 10 0 ENDBLK',
    ENTITIES: `0 LWPOLYLINE 8 Walls 370 200 70 1 10 0 20 0 10 100 20 0 10 100 20 100 42 -1 10 0 20 100
      0 INSERT 2 tile 62 5 10 20 20 20 41 2 42 2 70 2 44 40
      0 HATCH 420 65280 70 1 91 1 92 0 93 1 72 2 10 87 20 20 40 8 50 0 51 360 73 1 97 0 75 0
      0 SPLINE 370 200 71 2 40 0 40 0 40 0 40 1 40 1 40 1 10 10 20 35 10 20 20 55 10 30 20 35
      0 CIRCLE 8 Hidden 370 200 10 50 20 50 40 45
      0 TEXT 10 40 20 38 40 4 1 45%%d 0 MTEXT 10 40 20 90 40 4 1 {\\fArial;Room}\\P\\U+00C4B 0 3DSOLID`,
  });
  const pdf = await convert('convertFromCAD', drawing, { PageWidth: 200, PageHeight: 200, Margin: 0 });
  assertColors(drawPage(pdf), {
    bulge: [100, 100, RED],
    'block reference': [25, 160, BLUE],
    'its second column': [120, 160, BLUE],
    hatch: [174, 160, GREEN],
    spline: [40, 110, BLACK],
    'layer that is off': [10, 100, WHITE],
  });
  assert.deepEqual(pdfText(pdf).trim().split(/\s+/), ['Room', 'ÄB', '45°']);
  assert.match(pdfSource(pdf), /\/Name \(Walls\)/);
});

test('a metafile gives a page of its own size', async () => {
  const page = drawPage(await convert('convertFromEmf', emf()));
  assert.ok(Math.abs(page.width - 144) <= 1 && Math.abs(page.height - 72) <= 1);
  assertColors(page, { left: [5, 36, RED], middle: [66, 66, RED], right: [80, 36, WHITE] });
});

test('Office and HTML files are converted without what they link to', async () => {
  const [in_pdfdoc, local] = [await open(textPdf('First')), `file://${tempFile('.png', RED_PNG)}`];
  const requests = await requestsDuring(async (address) => {
    const file = docx(paragraph('Grüße from Word') + linkedPicture('link1') + linkedPicture('link2'), [
      local,
      address,
    ]);
    await call('convertOfficeToPdfWithFilter', {
      in_pdfdoc,
      no_own_in_stream: await filterOf(file),
      options: '0',
    });
    const html = `<html><p>Grüße from HTML</p><img alt="" src="${local}"><img alt="" src="${address}">`;
    await call('convertToPdfWithBuffer', {
      in_pdfdoc,
      in_filename: bytes(html),
      in_filename_extension: '.html',
    });
  });
  const pdf = await checked(in_pdfdoc);
  assert.deepEqual(
    pageTexts(pdf).map((text) => text.split('\n')[0]),
    ['First', 'Grüße from Word', 'Grüße from HTML'],
  );
  assert.deepEqual([requests, imagesOf(pdf).filter((row) => / 7 +7 /.test(row))], [[], []]);
});

const HAS_LANDLOCK = /landlock_restrict_self/.test(fs.readFileSync('/proc/kallsyms', 'latin1'));
test(
  'LibreOffice cannot read the local picture that an RTF file includes',
  { skip: !HAS_LANDLOCK },
  async () => {
    const field = `{\\field{\\*\\fldinst{INCLUDEPICTURE "file://${tempFile('.png', RED_PNG)}" \\\\d}}{\\fldrslt }}`;
    const pdf = await convert('convertOfficeToPdfWithPath', `{\\rtf1 Text ${field}}`);
    assert.deepEqual(
      [pageTexts(pdf)[0].slice(0, 4), imagesOf(pdf).filter((row) => / 7 +7 /.test(row))],
      ['Text', []],
    );
  },
);

test('what cannot be converted is an error that leaves the document as it was', async () => {
  const in_pdfdoc = await open(textPdf('First'));
  const cases = [
    ['convertToPdf', NOISE, '', /no format/],
    ['convertToPdf', 'Only text', '.docx', /damaged/],
    ['convertToPdf', '', '', /empty/],
    ['convertToPdf', tiff([0, 0]).subarray(0, -2000), '', /TIFF|image/i],
    ['convertToPdf', tiff([0, 0]).subarray(0, tiff([0]).length), '', /cut short/],
    ['convertToPdf', 'AC1032\0\0\0\0', '', /DWG/],
    ['convertOfficeToPdfWithPath', NOISE, '.docx', /not an Office document/],
    ['convertOfficeToPdfWithPath', zip({ 'word/document.xml': 'Only text' }), '.docx', /could not read/],
    ['convertFromText', NOISE, '.txt', /not plain text/],
    ['convertFromXps', zip({ 'all.fdseq': '' }), '', /./],
    ['convertFromXps', xps(['<Path Fill="#000000" Data="M0,0 L9,9 5"/>']), '', /damaged path/],
    ['convertFromXps', xps(['<Glyphs Indices="1,50;#"/>']), '', /damaged path or text/],
    ['convertFromEmf', emf().subarray(0, 100), '', /cut short/],
    ['convertFromSVG', '<svg><g></svg>', '', /malformed/],
    ['convertFromCAD', '0\nSECTION\n2\nENTITIES\n0\nLINE\n', '', /cut short/],
    ['convertFromDICOM', dicom().subarray(0, 200), '', /could not be read/],
  ];
  for (const [command, data, extension, error] of cases) {
    await assert.rejects(
      call(command, { in_pdfdoc, in_filename: tempFile(extension, data), options: '0', opts: '0' }),
      error,
    );
  }
  assert.equal(await call('PDFDoc.isModified', { doc: in_pdfdoc }), false);

  const { PATH } = process.env;
  process.env.PATH = '/nowhere';
  const missing = assert.rejects(convert('convertOfficeToPdfWithPath', docx('')), /package libreoffice/);
  await missing.finally(() => (process.env.PATH = PATH));
});

test('a streaming conversion goes page by page, and can be cancelled', async () => {
  const state = (c) =>
    Promise.all([c.getConversionStatus(), c.getProgress(), c.getNumConvertedPages(), c.isCancelled()]);
  const conversion = await conversionOf(tiff([0, 50, 100, 150]));
  assert.deepEqual(await state(conversion), [INCOMPLETE, 0, 0, false]);
  await conversion.convertNextPage();
  assert.deepEqual(await state(conversion), [INCOMPLETE, 0.25, 1, false]);
  assert.equal(await conversion.tryConvert(), SUCCESS);
  assert.deepEqual(await state(conversion), [SUCCESS, 1, 4, false]);
  const doc = await conversion.getDoc();
  await call('DocumentConversion.destroy', { auto_dealloc_obj: conversion.self });
  assert.match(pdfInfo(await checked(doc)), /Pages: +4/);

  const target = await open(textPdf('First'));
  const cancelled = await conversionOf(textPdf('Second', 'Third'), target);
  await cancelled.convertNextPage();
  await cancelled.cancelConversion();
  await assert.rejects(cancelled.convert(), /cancelled/);
  assert.deepEqual([await state(cancelled), await cancelled.getDoc()], [[FAILURE, 0.5, 1, true], target]);

  const failing = await conversionOf(tiff([0, 0]).subarray(0, -2000), target);
  await failing.convertNextPage();
  assert.equal(await failing.tryConvert(), FAILURE);
  assert.notEqual(await failing.getErrorString(), '');
  assert.deepEqual(pageTexts(await checked(target)), ['First', 'Second']);
});

test('a Word template is filled from JSON', async () => {
  const cells = (...texts) =>
    `<w:tr>${texts.map((text) => `<w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr>${paragraph(text)}</w:tc>`).join('')}</w:tr>`;
  const table = `<w:tbl>${cells('Item', 'Price')}${cells('{{items.name}}', '{{items.price}} {{unit}}')}</w:tbl>`;
  const file = docx(
    paragraph('Dear {', '{ custo', 'mer.name }', '}, {{note}}') + table + paragraph('End{{missing}}'),
  );
  const template = on('TemplateDocument', {
    self: await call('convertCreateOfficeTemplateWithPath', {
      in_filename: tempFile('', file),
      options: '0',
    }),
  });
  assert.deepEqual(JSON.parse(await template.getTemplateKeysJson()).keys, [
    'customer.name',
    'note',
    'items.name',
    'items.price',
    'unit',
    'missing',
  ]);

  await assert.rejects(template.fillTemplateJson({ json: '{"note":' }), /JSON/);
  assert.equal(await template.getConversionStatus(), FAILURE);
  const values = {
    customer: { name: 'Zoë <&> {{unit}}' },
    note: 'one\ntwo',
    unit: '€',
    items: [
      { name: 'Tea', price: 2.5 },
      { name: 'Cake', price: 14 },
    ],
  };
  const [text] = pageTexts(await checked(await template.fillTemplateJson({ json: JSON.stringify(values) })));
  assert.match(
    text,
    /^Dear Zoë <&> \{\{unit\}\}, one\n *two\s+Item +Price\s+Tea +2\.5 €\s+Cake +14 €\s+End$/,
  );
  assert.deepEqual([await template.getConversionStatus(), await template.getErrorString()], [SUCCESS, '']);
  assert.deepEqual(await warningsOf(template), ['The data has no text for {{missing}}']);

  await template.cancelConversion();
  await assert.rejects(template.fillTemplateJson({ json: '{}' }), /cancelled/);
  await assert.rejects(
    call('convertCreateOfficeTemplateWithFilter', { no_own_in_stream: await filterOf('text'), options: '0' }),
    /\.docx/,
  );
});
