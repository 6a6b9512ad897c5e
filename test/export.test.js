'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const zlib = require('node:zlib');
const { addon, bytes, call, on, open, save } = require('./support/client');
const { pagesPdf, showText, stream, textPdf } = require('./support/fixtures');
const { rgbProfile, swappingProfile } = require('./support/pictures');
const {
  asFile,
  checkPdf,
  drawPage,
  flattened,
  pdfInfo,
  pdfText,
  run,
  tempFile,
} = require('./support/judges');
const { newDoc } = require('./support/viewer');

const HOSTILE = '<b>&"]]></text>';
const prose = [
  'A paragraph that is long enough to be wrapped has a bro-',
  'ken word in it, and goes on for yet another line or so until',
  'it ends.',
];
const cells = [
  ['Item', 'Price'],
  ['Tea', '2.50'],
];
const link = (rect, uri) =>
  `<< /Subtype /Link /Border [0 0 0] /Rect [${rect}] /A << /S /URI /URI (${uri}) >> >>`;
const report = pagesPdf(
  [
    {
      size: [400, 500],
      content: `${showText('Heading', 40, 450)}${prose.map((line, index) => showText(line, 40, 420 - 13 * index, 11)).join('')}
        ${showText(HOSTILE, 40, 350, 11)} 40 280 200 40 re 40 300 m 240 300 l 140 280 m 140 320 l S
        ${cells.flatMap((row, r) => row.map((text, c) => showText(text, 44 + 100 * c, 306 - 20 * r, 11))).join('')}
        q 80 0 0 80 40 160 cm /Im Do Q  q 160 160 m 260 160 l 210 240 l W n /Sh sh Q
        0 0 1 rg 40 40 100 60 re f /Multiply gs 1 1 0 rg 100 60 100 60 re f`,
      resources: `/XObject << /Im 3 0 R >> /ExtGState << /Multiply << /BM /Multiply >> >> /Shading << /Sh << /ShadingType 2
        /ColorSpace /DeviceRGB /Coords [160 0 260 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 1 0] >> >> >>`,
      entries: `/Annots [${link('40 445 130 470', 'https://example.org/?a&b')} ${link('40 345 130 360', 'javascript:alert()')}]`,
    },
    { size: [500, 400], content: showText('Second page', 40, 200), entries: '/Rotate 90' },
  ],
  {
    objects: [
      stream(
        '\xff\0\0\0\xff\0\0\0\xff\0\0\0',
        '/Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8',
      ),
    ],
  },
);

const optionsOf = async (values) =>
  call('ObjSet.createFromJson', { set: await call('objSetCreate'), json: JSON.stringify(values) });
const firstPage = (doc) => call('PDFDoc.getPage', { doc, page_number: 1 });
const entry = (zip, name) => run('unzip', '-p', zip, name).toString();
const entries = (zip) => run('unzip', '-Z1', zip).toString().trim().split('\n');
const xpath = (xml, query) => run('xmllint', '--xpath', query, tempFile('.xml', xml)).toString().trim();
const textOf = (html) => xpath(html, 'normalize-space(//*[local-name()="body"])');

async function convert(action, key, extension, options = {}, pdf = report) {
  const file = tempFile(extension);
  await call(action, { in_pdfdoc: await open(pdf), [key]: file, options: await optionsOf(options) });
  return file;
}

const profile = tempFile('');
function throughOffice(file, format = 'pdf') {
  run(
    'soffice',
    `-env:UserInstallation=file://${profile}`,
    '--headless',
    '--convert-to',
    format,
    '--outdir',
    `${file}.out`,
    file,
  );
  return path.join(`${file}.out`, `${path.parse(file).name}.${format}`);
}

/** The image's corners, the shading within and outside its clip, and the blended boxes. `place` maps the page's points. */
function assertGraphics(picture, place = (x, y) => [x, 500 - y]) {
  const colors = [
    [50, 230, 255, 0, 0],
    [110, 170, 0, 0, 0],
    [210, 180, 128, 128, 0],
    [165, 230, 255, 255, 255],
    [60, 50, 0, 0, 255],
    [120, 80, 0, 0, 0],
    [180, 110, 255, 255, 0],
  ];
  for (const [x, y, ...rgb] of colors) {
    const found = picture.at(...place(x, y));
    assert.ok(
      found.every((part, index) => Math.abs(part - rgb[index]) < 30),
      `${found} at ${x}, ${y}`,
    );
  }
}

/** An SVG file of a page of `width` by `height` points as Chromium shows it, drawn by Poppler at 72 dpi. */
function drawSvg(svg, [width, height] = [400, 500]) {
  const page = tempFile(
    '.html',
    `<style>@page { size: ${width}pt ${height}pt; margin: 0 } * { margin: 0; display: block } style { display: none }</style><img src="${svg}">`,
  );
  const printed = tempFile();
  run(
    'chromium',
    '--headless',
    '--no-sandbox',
    `--user-data-dir=${tempFile('')}`,
    `--print-to-pdf=${printed}`,
    page,
  );
  return drawPage(printed);
}

test('SVG and fixed HTML look like the page, and their text is escaped', async () => {
  const svg = await convert('convertDocToSvg', 'in_filename', '.svg');
  assert.equal(xpath(fs.readFileSync(svg), 'string(//*[local-name()="text"][5])'), HOSTILE);
  assert.match(fs.readFileSync(svg.replace('.svg', '_2.svg'), 'utf8'), /viewBox="0 0 400 500".*Second page/s);
  assertGraphics(drawSvg(svg));

  const html = fs.readFileSync(await convert('convertToHtml', 'output_path', '.html'), 'utf8');
  assert.match(textOf(html), /^Heading.*Second page$/);
  assert.match(html, /example.org\/\?a&amp;b/);
  assert.doesNotMatch(html, /javascript/);
});

/** An SVG and an XPS file of a page of 200 by 200 points look like it, in each quarter of its middle and beside that. */
function assertLikePage(pdf, svg, xps, name) {
  const fromXps = tempFile();
  run('xpstopdf', xps, fromXps);
  // Readers differ only in how they blur the edges.
  const page = drawPage(pdf);
  for (const shown of [drawSvg(svg, [200, 200]), drawPage(fromXps)]) {
    for (const [x, y] of [
      [60, 60],
      [140, 60],
      [60, 140],
      [140, 140],
      [10, 10],
    ]) {
      const [found, meant] = [shown.at(x, y), page.at(x, y)];
      assert.ok(
        found.every((part, index) => Math.abs(part - meant[index]) < 24),
        `${name}: ${found} at ${x}, ${y}, not ${meant}`,
      );
    }
  }
}

test('SVG and XPS keep the bytes of a JPEG that readers show as it is, with its mask, and look like the page', async () => {
  const jpeg = (...options) => {
    const stem = tempFile('');
    const halves = pagesPdf([
      { size: [64, 64], content: '1 0 0 rg 0 0 32 64 re f 0 0 1 rg 32 0 32 64 re f' },
    ]);
    run('pdftocairo', '-r', 72, '-singlefile', '-jpeg', ...options, asFile(halves), stem);
    return fs.readFileSync(`${stem}.jpg`);
  };
  const [rgb, gray] = [jpeg(), jpeg('-gray')];
  // The top half shown whole; of the lower, the left hidden and the right half seen.
  const soft = Buffer.concat([
    Buffer.alloc(64 * 32, 255),
    ...Array(32).fill(Buffer.from([...Array(32).fill(0), ...Array(32).fill(128)])),
  ]);
  const softMask = (more = '') =>
    stream(
      zlib.deflateSync(soft),
      `/Width 64 /Height 64 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode ${more}`,
    );
  // Seen above, hidden at the lower left.
  const stencil = stream(
    Buffer.concat([Buffer.alloc(8 * 32), ...Array(32).fill(Buffer.from([255, 255, 255, 255, 0, 0, 0, 0]))]),
    '/Subtype /Image /Width 64 /Height 64 /ImageMask true /BitsPerComponent 1',
  );
  const srgb = stream(rgbProfile(), '/N 3');
  const cases = [
    ['an sRGB profile, with a soft mask', rgb, '[/ICCBased 5 0 R] /SMask 4 0 R', [softMask(), srgb], true],
    ['DeviceGray, with a stencil mask', gray, '/DeviceGray /Mask 4 0 R', [stencil], true],
    ['DeviceRGB, without a mask', rgb, '/DeviceRGB', [], true],
    [
      'a decode array that inverts it',
      rgb,
      '/DeviceRGB /Decode [1 0 1 0 1 0] /SMask 4 0 R',
      [softMask()],
      false,
    ],
    [
      'colours premultiplied against a matte',
      rgb,
      '/DeviceRGB /SMask 4 0 R',
      [softMask('/Matte [0 0 0]')],
      false,
    ],
    [
      'a profile of other colours',
      rgb,
      '[/ICCBased 5 0 R] /SMask 4 0 R',
      [softMask(), stream(swappingProfile(), '/N 3')],
      false,
    ],
  ];
  for (const [name, file, rest, objects, kept] of cases) {
    const pdf = pagesPdf(
      [
        {
          size: [200, 200],
          content: '0 1 0 rg 0 0 200 200 re f q 160 0 0 160 20 20 cm /Im Do Q',
          resources: '/XObject << /Im 3 0 R >>',
        },
      ],
      {
        objects: [
          stream(
            file,
            `/Subtype /Image /Width 64 /Height 64 /BitsPerComponent 8 /Filter /DCTDecode /ColorSpace ${rest}`,
          ),
          ...objects,
        ],
      },
    );
    const [svg, xps] = [
      await convert('convertDocToSvg', 'in_filename', '.svg', {}, pdf),
      await convert('convertToXps', 'output_filename', '.xps', {}, pdf),
    ];
    const written = fs.readFileSync(svg, 'utf8');
    const masked = objects.length > 0 && kept;
    assert.equal(written.includes(`data:image/jpeg;base64,${file.toString('base64')}"`), kept, name);
    assert.equal(/<mask id="(p1m0)".*<image [^>]*mask="url\(#\1\)"/s.test(written), masked, name);
    const parts = entries(xps);
    assert.equal(
      parts.some((part) => part.endsWith('.jpeg') && run('unzip', '-p', xps, part).equals(file)),
      kept,
      name,
    );
    assert.equal(entry(xps, 'Documents/1/Pages/1.fpage').includes('<Path.OpacityMask>'), masked, name);
    assertLikePage(pdf, svg, xps, name);
  }
  // A stencil painted with a shading has its mask held back for an image that does not come.
  const shaded = pagesPdf(
    [
      {
        size: [200, 200],
        content: '0 1 0 rg 0 0 200 200 re f /Pattern cs /P scn q 160 0 0 160 20 20 cm /Im Do Q',
        resources: `/XObject << /Im 3 0 R >> /Pattern << /P << /PatternType 2 /Shading << /ShadingType 2
          /ColorSpace /DeviceRGB /Coords [20 0 180 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 0 1] >> >> >> >>`,
      },
    ],
    { objects: [stencil] },
  );
  assertLikePage(
    shaded,
    await convert('convertDocToSvg', 'in_filename', '.svg', {}, shaded),
    await convert('convertToXps', 'output_filename', '.xps', {}, shaded),
    'a stencil painted with a shading',
  );
});

test('XPS keeps the look and the text', async () => {
  const pdf = tempFile();
  run('xpstopdf', await convert('convertToXps', 'output_filename', '.xps'), pdf);
  assertGraphics(drawPage(pdf));
  // The stem of the first letter, and the room beside it.
  assert.deepEqual(
    [43, 48].map((x) => drawPage(pdf, { dpi: 288 }).at(4 * x, 4 * 36)[0]),
    [0, 255],
  );
  const [written, original] = [pdf, report].map(
    (file) => pdfText(file, '-bbox').match(/xMin="([\d.]+)".*>until/)[1],
  );
  assert.ok(Math.abs(written - original) < 1);
  assert.match(pdfText(pdf), /^Heading\nA paragraph that/);
});

test('XPS and SVG keep only the glyphs of a string that can be seen', async () => {
  // A damaged page showed four million glyphs running off it: the XPS page took 39 MB, and reading it back
  // 2 GiB under the sanitizers. The glyphs that lie out of sight, on either side, are left out now.
  const pdf = pagesPdf([`BT /F1 24 Tf -1200 700 Td (${'y'.repeat(100)}Seen ${'x'.repeat(1_000_000)}) Tj ET`]);
  const xps = await convert('convertToXps', 'output_filename', '.xps', {}, pdf);
  assert.ok(entry(xps, 'Documents/1/Pages/1.fpage').length < 10_000);
  const back = tempFile();
  run('xpstopdf', xps, back);
  assert.match(pdfText(back).trim(), /^y?Seen x{40,50}$/);
  const svg = tempFile('.svg');
  await call('convertPageToSvg', { in_page: await firstPage(await open(pdf)), output_filename: svg });
  assert.ok(fs.statSync(svg).size < 20_000);
});

test('EMF keeps the look', async () => {
  const picture = drawPage(throughOffice(await convert('convertDocToEmf', 'in_filename', '.emf')));
  // LibreOffice centres it on a sheet of its own.
  assertGraphics(picture, (x, y) => [picture.width / 2 - 200 + x, picture.height / 2 + 250 - y]);
});

test('TIFF has every page, at the resolution and in the colours that were asked for', async () => {
  const pdf = tempFile();
  run('tiff2pdf', '-o', pdf, await convert('convertToTiff', 'output_path', '.tif'));
  assert.match(pdfInfo(pdf), /Pages: +2\n.*Page size: +400.\d+ x 500/s);
  assertGraphics(drawPage(pdf));
  const fax = run(
    'tiffinfo',
    await convert('convertToTiff', 'output_path', '.tif', { DPI: 144, ColorSpace: 'Mono', Pages: 2 }),
  ).toString();
  assert.match(fax, /Image Width: 800 Image Length: 1000.*CCITT Group 4/s);
  await assert.rejects(convert('convertToTiff', 'output_path', '.tif', { Pages: 3 }), /no pages/);
});

test('Word and PowerPoint files have whole paragraphs, tables and pictures, where they were', async () => {
  for (const [action, extension, part] of [
    ['convertToWord', '.docx', 'word/document.xml'],
    ['convertToPowerPoint', '.pptx', 'ppt/slides/slide1.xml'],
  ]) {
    const file = await convert(action, 'output_path', extension);
    const xml = entry(file, part);
    assert.match(
      xpath(xml, 'string(//*[local-name()="p"][contains(., "A paragraph")])'),
      /a broken word .* until it ends\.$/,
    );
    assert.equal(xpath(xml, 'string(//*[local-name()="tr"][2]/*[local-name()="tc"][2])'), '2.50');
    const pdf = throughOffice(file);
    assert.match(pdfInfo(pdf), /Pages: +2\n/);
    assert.ok(pdfText(pdf).includes(HOSTILE));
    const [, x, y] = pdfText(pdf, '-bbox').match(/xMin="([\d.]+)".*yMax="([\d.]+)">Tea/);
    assert.ok(Math.abs(x - 44) < 4 && Math.abs(y - 216) < 4, `${extension}: ${x}, ${y}`);
    assertGraphics(drawPage(pdf));
  }
});

test('the cells of a table without rules stay apart in Word and PowerPoint', async () => {
  const rows = [
    ['Tea', '2', '1,234.50', 'green'],
    ['Milk', '120', '3.00', 'whole milk'],
    ['Jam', '5', '15.00', 'plum'],
  ];
  const width = (number) => 5.56 * number.length - 2.78 * (number.match(/\D/g) ?? []).length;
  const cell = (text, column, row) =>
    showText(text, [72, 130 - width(text), 180 - width(text), 191][column], 700 - 16 * row, 10);
  const pdf = pagesPdf([
    rows.flatMap((cells, row) => cells.map((text, column) => cell(text, column, row))).join(''),
  ]);
  for (const [action, extension] of [
    ['convertToWord', '.docx'],
    ['convertToPowerPoint', '.pptx'],
  ]) {
    const shown = throughOffice(await convert(action, 'output_path', extension, {}, pdf));
    assert.match(pdfText(shown, '-layout'), /Tea +2 +1,234.50 +green\n+Milk +120 +3.00 +whole milk/);
  }
});

test('columns of prose stay columns in Word, and are no table', async () => {
  const column = (name, x) =>
    [0, 1, 2, 3, 4]
      .map((line) => showText(`${name} line ${line} of a column of running text`, x, 700 - 12 * line, 10))
      .join('');
  const file = await convert(
    'convertToWord',
    'output_path',
    '.docx',
    {},
    pagesPdf([column('left', 72) + column('right', 320)]),
  );
  assert.match(entry(file, 'word/document.xml'), /left line 4.*w:type="column".*right line 0.*w:num="2"/);
  assert.doesNotMatch(entry(file, 'word/document.xml'), /<w:tbl>/);
});

test('a workbook has the tables, or else the lines', async () => {
  const csv = async (pdf) =>
    fs.readFileSync(
      throughOffice(await convert('convertToExcel', 'output_path', '.xlsx', {}, pdf), 'csv'),
      'utf8',
    );
  assert.equal(await csv(report), 'Item,Price\nTea,2.5\n');
  assert.equal(await csv(textPdf('Only words')), 'Only words\n');
});

test('an EPUB file holds all that its package names, well-formed', async () => {
  for (const html_options of ['0', await optionsOf({ Reflow: false })]) {
    const file = tempFile('.epub');
    await call('convertFileToEpub', {
      in_filename: asFile(report),
      output_path: file,
      html_options,
      epub_options: await optionsOf({ Title: HOSTILE }),
    });
    assert.equal(fs.readFileSync(file).toString('latin1', 30, 58), 'mimetypeapplication/epub+zip');
    const contents = entry(file, 'EPUB/package.opf');
    assert.equal(xpath(contents, 'string(//*[local-name()="title"])'), HOSTILE);
    for (const [, name] of contents.matchAll(/href="(.*?)"/g))
      assert.ok(entries(file).includes(`EPUB/${name}`));
    assert.equal(textOf(entry(file, 'EPUB/nav.xhtml')), 'Page 1 Page 2');
    assert.equal(textOf(entry(file, 'EPUB/page2.xhtml')), 'Second page');
  }
});

test('the buffer forms leave the current directory alone', async (t) => {
  const before = process.cwd();
  const folder = tempFile('');
  fs.mkdirSync(folder);
  process.chdir(folder);
  t.after(() => process.chdir(before));
  const names = ['in_filename.pdf', 'in_inputFilename.pdf', 'output_filename', 'output_path'];
  for (const name of names) fs.writeFileSync(name, 'mine');
  for (const [format, key, start] of [
    ['Xps', 'in_inputFilename', 'PK'],
    ['Quire', 'in_filename', 'PK'],
    ['Tiff', 'in_filename', 'II'],
  ]) {
    const fromFile = (extension, data = report) =>
      call(`convertFileTo${format}WithBuffer`, {
        [key]: bytes(data),
        [`${key}_extension`]: extension,
        options: '0',
      });
    for (const reply of [
      await fromFile('.pdf'),
      await call(`convertTo${format}Buffer`, { in_pdfdoc: await open(report), options: '0' }),
    ]) {
      assert.equal(Buffer.from(reply).toString('latin1', 0, 2), start);
    }
    for (const extension of ['/../x.pdf', ':x.pdf']) await assert.rejects(fromFile(extension), /extension/);
    await assert.rejects(fromFile('.pdf', 'no document'));
  }
  assert.deepEqual(
    fs.readdirSync('.').map((name) => [name, fs.readFileSync(name, 'utf8')]),
    names.map((name) => [name, 'mine']),
  );
});

test('the options of Quire decide what the archive holds', async () => {
  const doc = await open(report);
  const quire = async (optionsObject) =>
    tempFile('.zip', await call('PDFDoc.convertToQuire', { doc, optionsObject }));
  const pages = ['pages/1.svg', 'text/1.json', 'pages/2.svg', 'text/2.json'];
  assert.deepEqual(entries(await quire({ noThumbs: true, annotationOutput: 2.9 })), [
    'manifest.json',
    ...pages,
  ]);

  const full = await quire({ thumbSize: 50, largeThumbSize: 100, flattenContent: 1, annotationOutput: -1 });
  const manifest = JSON.parse(entry(full, 'manifest.json'));
  assert.ok(entries(full).includes(manifest.pages[1].largeThumbnail));
  assert.match(entry(full, manifest.annotations), /<xfdf/);
  assert.equal(xpath(entry(full, manifest.pages[0].file), 'count(//*[local-name()="image"])'), '1');
  assert.equal(JSON.parse(entry(full, manifest.pages[0].text)).lines[0][0].text, 'Heading');

  assert.match(
    run('unzip', '-Zv', await quire({ encryptPassword: 'secret' })).toString(),
    /status: +encrypted/,
  );
  assert.ok(entries(await quire(7)).includes('thumbs/1.jpg'));
  await assert.rejects(quire({ encryptPassword: null }), /is_string/);
});

test('a Quire stream is its own monitor, and outlives its document', async () => {
  const doc = await open(textPdf('one', 'two', 'three', 'four'));
  const conversionMonitor = await call('PDFDoc.convertToQuireStream', { doc });
  const unwatched = await call('convertToQuireStream', { in_pdfdoc: doc, options: '0' });
  await call('PDFDoc.destroy', { auto_dealloc_obj: doc });
  const monitor = on('ConversionMonitor', { conversionMonitor });
  const steps = [];
  while (await monitor.next()) steps.push([await monitor.progress(), await monitor.ready()]);
  assert.deepEqual(steps, [
    [25, false],
    [50, false],
    [75, false],
    [100, true],
  ]);
  const filter = await monitor.filter();
  await call('ConversionMonitor.destroy', { auto_dealloc_obj: conversionMonitor });
  for (const source of [filter, unwatched]) {
    const archive = await call('FilterReader.readAllIntoBuffer', {
      reader: await call('filterReaderCreate', { filter: source }),
    });
    assert.match(entry(tempFile('.zip', archive), 'text/4.json'), /four/);
  }
  await assert.rejects(call('ConversionMonitor.next', { conversionMonitor: filter }), /ConversionMonitor/);
});

test('reflow gives headings, paragraphs, tables and pictures, of the page or of its zones', async () => {
  const page = await firstPage(await open(report));
  const html = await call('convertPageToHtml', { page });
  assert.equal(xpath(html, 'string(//*[local-name()="h1"]/*/@href)'), 'https://example.org/?a&b');
  assert.equal(xpath(html, 'string(//*[local-name()="p"][2])'), HOSTILE);
  assert.deepEqual(
    ['td', 'img'].map((name) => xpath(html, `count(//*[local-name()="${name}"])`)),
    ['4', '2'],
  );

  const zoned = async (zones) =>
    textOf(await call('convertPageToHtmlZoned', { page, json_zones: JSON.stringify(zones) }));
  assert.equal(
    await zoned({ zones: [{ rect: [0, 280, 140, 300] }, { rect: [0, 440, 400, 500] }] }),
    'Tea Heading',
  );
  assert.equal(await zoned([{ rect: [0, 0, 400, 440], type: 'ignore' }]), 'Heading');
  assert.equal(await zoned([]), textOf(html));
  await assert.rejects(zoned([{ rect: [1] }]), /zone/);
});

test('the settings of a reflow change its HTML', async () => {
  const image = 'q 200 0 0 100 50 650 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q ';
  const cases = [
    [image + showText('over'), 'setIncludeImages', { include: false }, /<img/, false],
    [image + showText('over'), 'setHideImagesUnderText', { hide_images_under_text: true }, /<img/, false],
    [
      image + showText('over'),
      'setDoNotReflowTextOverImages',
      { do_not_reflow_text_over_images: true },
      />over</,
      false,
    ],
    [`${image}3 Tr ${showText('scan')}`, 'setHideImagesUnderInvisibleText', {}, /<img/, true],
    [
      image.replace('200 0 0 100 50 650', '612 0 0 792 0 0') + showText('over'),
      'setHideBackgroundImages',
      {},
      /<img/,
      true,
    ],
    [showText('box'), 'setIncludeBBoxForRecognizedZones', { include: true }, /data-bbox="72 69/, true],
    ['', 'setMessageWhenNoReflowContent', { content: '<Leer>' }, /&lt;Leer&gt;/, true],
    ['', 'setFontOverrideName', { font_family: 'Żółw</style>' }, /"Żółw\\00003C\/style>"/, true],
    ['', 'setCustomStyles', { styles: 'p > b { color: red }</style>' }, /p > b { color: red }\\3C /, true],
  ];
  for (const [content, setter, values, pattern, appears] of cases) {
    const reflow = on('Reflow', {
      self: await call('convertCreateReflow', {
        in_page: await firstPage(await open(pagesPdf([content]))),
        json_zones: '',
      }),
    });
    assert.equal(pattern.test(await reflow.getHtml()), !appears, setter);
    await reflow[setter](values);
    assert.equal(pattern.test(await reflow.getHtml()), appears, setter);
  }
});

test('a selection in reflowed text becomes an annotation of the page', async () => {
  const doc = await open(textPdf('Hello wide world'));
  const reflow = on('Reflow', {
    self: await call('convertCreateReflow', { in_page: await firstPage(doc), json_zones: '{}' }),
  });
  const set = async (values) => JSON.parse(await reflow.setAnnot({ in_json: JSON.stringify(values) }));
  await assert.rejects(set({ ranges: [[6, 99]] }), /range/);
  const { id, text } = await set({ ranges: [[6, 10]], color: '#00FF00' });
  assert.equal(text, 'wide');
  await set({ id, contents: HOSTILE });
  assert.deepEqual(JSON.parse(await reflow.getAnnot({ in_id: id })).ranges, [[6, 10]]);
  assert.equal(xpath(await reflow.getHtml(), 'concat(//*[local-name()="mark"], //@title)'), `wide${HOSTILE}`);
  const pdf = await save(doc);
  checkPdf(pdf);
  assert.deepEqual(
    [100, 150].map((x) => drawPage(flattened(pdf)).at(x, 95)),
    [
      [255, 255, 255],
      [0, 255, 0],
    ],
  );

  await reflow.setHTMLOutputTextMarkup({ include: false });
  assert.doesNotMatch(await reflow.getHtml(), /<mark/);
  await set({ id, delete: true });
  await assert.rejects(reflow.getAnnot({ in_id: id }), /no annotation/);
});

test('the pages of an SVG export, drawn on several threads at once, pay from the one budget of their input', async () => {
  // Sixteen million pixels in two kilobytes; each drawing of the mask becomes a picture of a million.
  const mask = stream(
    zlib.deflateSync(Buffer.alloc(500 * 4000)),
    '/Type /XObject /Subtype /Image /Width 4000 /Height 4000 /ImageMask true /BitsPerComponent 1 /Filter /FlateDecode',
  );
  const page = {
    content: 'q 600 0 0 600 0 0 cm /M Do Q\n'.repeat(50),
    size: [600, 600],
    resources: '/XObject << /M 3 0 R >>',
  };
  const exported = async (pageCount) => {
    const file = tempFile('.svg');
    await call('convertDocToSvgWithOptions', {
      in_pdfdoc: await open(pagesPdf(Array(pageCount).fill(page), { objects: [mask] })),
      in_filename: file,
      options: await optionsOf({ MAX_IMAGE_PIXELS: 1e6 }),
    });
    const own = new RegExp(`^${path.basename(file, '.svg')}(_\\d+)?\\.svg$`);
    return fs.readdirSync(path.dirname(file)).filter((name) => own.test(name));
  };
  assert.equal((await exported(2)).length, 2);
  await assert.rejects(exported(40), /would cost too much for the size of its input/);
});

/** Withdraws a library conversion 300 ms into it: it is not answered, and writes nothing. */
async function withdrawnWhileConverting(action, data, output) {
  const running = call(action, data);
  let answered = false;
  running.then(
    () => (answered = true),
    () => (answered = true),
  );
  await new Promise((resolve) => setTimeout(resolve, 300));
  addon.postMessage({ action: 'actionCancel', data: { callbackId: running.callbackId } });
  // The library's commands run in turn, so this one is answered once the conversion has ended.
  await call('objSetCreate');
  assert.equal(answered, false, `a withdrawn ${action} is not answered`);
  assert.equal(fs.existsSync(output), false, action);
}

/** Deletes the viewer's document 300 ms into a conversion of it, which must stop with an error and write nothing. */
async function deletedWhileConverting(pdf, action, outputKey) {
  const { docId } = await newDoc(pdf);
  const output = tempFile('.out');
  const converting = call(action, {
    in_pdfdoc: await call('GetPDFDoc', { docId }),
    [outputKey]: output,
    options: '0',
  });
  const stopped = assert.rejects(converting, /stopped, since its document is being destroyed/);
  await new Promise((resolve) => setTimeout(resolve, 300));
  await call('DeleteDocument', { docId });
  await stopped;
  assert.equal(fs.existsSync(output), false, action);
}

test('what a conversion may cost follows its input, and a running conversion can be withdrawn', async () => {
  // A blank page at 300 dpi, which CCITT G4 keeps in a few kilobytes.
  const stem = tempFile('');
  run(
    'pdftoppm',
    '-r',
    300,
    '-singlefile',
    '-mono',
    '-tiff',
    '-tiffcompression',
    'ccittfax4',
    asFile(pagesPdf([''])),
    stem,
  );
  const tiffOf = (pages) => {
    const file = tempFile('.tif');
    run('tiffcp', ...Array(pages).fill(`${stem}.tif`), file);
    return file;
  };
  const [book, xps] = [tiffOf(342), tempFile('.xps')];
  await assert.rejects(
    call('convertFileToXps', { in_inputFilename: book, in_outputFilename: xps, options: '0' }),
    /would cost too much for the size of its input/,
  );
  assert.equal(fs.existsSync(xps), false);

  const few = tiffOf(24);
  await withdrawnWhileConverting(
    'convertFileToXps',
    { in_inputFilename: few, in_outputFilename: xps, options: '0' },
    xps,
  );

  await call('convertFileToXps', { in_inputFilename: few, in_outputFilename: xps, options: '0' });
  assert.equal(entries(xps).filter((name) => name.endsWith('.fpage')).length, 24);

  // Deleting the viewer's document stops a conversion of it, as it stops drawing.
  const picture = stream(
    zlib.deflateSync(Buffer.alloc(2550 * 3300)),
    '/Subtype /Image /Width 2550 /Height 3300 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode',
  );
  const page = { content: 'q 612 0 0 792 0 0 cm /Im Do Q', resources: '/XObject << /Im 3 0 R >>' };
  await deletedWhileConverting(
    pagesPdf(Array(24).fill(page), { objects: [picture] }),
    'convertToXps',
    'output_filename',
  );
});

test('withdrawing a conversion, or deleting its document, stops it within the drawing of a page', async () => {
  // One page whose drawing takes seconds: forms that each draw the next ten times, a thousand fills in all.
  const form = (content, entries) => stream(content, `/Subtype /Form /BBox [0 0 100 100] ${entries}`);
  const next = (number) => `/XObject << /X ${number} 0 R >>`;
  const forms = [4, 5, 6].map((number) => form('/X Do '.repeat(10), `/Resources << ${next(number)} >>`));
  const slow = pagesPdf([{ size: [100, 100], content: '1 0 0 rg /X Do', resources: next(3) }], {
    objects: [...forms, form('0 0 m 100 100 l 100 0 l f '.repeat(200), '')],
  });
  const input = tempFile('.pdf', slow);
  // Each was drawn to its end, answered and written.
  for (const action of ['convertFileToTiff', 'convertFileToXps', 'convertFileToHtml']) {
    const output = tempFile('.out');
    const data = {
      in_filename: input,
      in_inputFilename: input,
      output_path: output,
      in_outputFilename: output,
    };
    await withdrawnWhileConverting(action, { ...data, options: '0' }, output);
  }
  await deletedWhileConverting(slow, 'convertToTiff', 'output_path');
});

test('a page drawn into a picture is costed before its canvas is made', async () => {
  // A page of 14400 points at 115 dpi made a canvas of 1.6 GB, and its TIFF took 2 GB; at 72 dpi 1.4 GB.
  const huge = pagesPdf([{ size: [14400, 14400], content: '1 0 0 rg 0 0 7200 7200 re f' }]);
  // The largest picture that the image gate allows, on a page of its own.
  const side = 11585;
  const picture = stream(
    zlib.deflateSync(Buffer.alloc(3 * side * side, 0x80)),
    `/Subtype /Image /Width ${side} /Height ${side} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode`,
  );
  const pictured = pagesPdf(
    [{ content: 'q 612 0 0 792 0 0 cm /Im Do Q', resources: '/XObject << /Im 3 0 R >>' }],
    {
      objects: [picture],
    },
  );
  const tooLarge =
    /A page drawn at 14400 by 14400 pixels is too large for an image; choose a lower resolution/;
  const cases = [
    ['convertToTiff', huge, { DPI: 72 }, tooLarge],
    ['convertToTiff', huge, { DPI: 72, ColorSpace: 'Mono' }, tooLarge],
    ['convertToTiff', huge, { DPI: 50 }, /Image Width: 10000 Image Length: 10000/],
    ['convertToTiff', pictured, { DPI: 300 }, /Image Width: 2550 Image Length: 3300/],
    ['convertToXps', huge, { DPI: 600 }, /\.fpage/],
    ['convertToXps', pictured, { DPI: 300 }, /\.fpage/],
    ['convertFileToXps', huge, { DPI: 600 }, /\.fpage/],
    ['convertFileToXps', pictured, { DPI: 300 }, /\.fpage/],
  ];
  for (const [action, pdf, values, expected] of cases) {
    const [output, options] = [tempFile(action.endsWith('Tiff') ? '.tif' : '.xps'), await optionsOf(values)];
    const converting =
      action === 'convertFileToXps'
        ? call(action, { in_inputFilename: tempFile('.pdf', pdf), in_outputFilename: output, options })
        : call(action, {
            in_pdfdoc: await open(pdf),
            [action === 'convertToTiff' ? 'output_path' : 'output_filename']: output,
            options,
          });
    const name = `${action} ${JSON.stringify(values)}`;
    if (expected === tooLarge) {
      await assert.rejects(converting, expected, name);
      assert.equal(fs.existsSync(output), false, name);
      continue;
    }
    await converting;
    const described =
      action === 'convertToTiff' ? run('tiffinfo', output).toString() : entries(output).join('\n');
    assert.match(described, expected, name);
  }
});

test('a mesh of a million triangles is rasterized within the budget by each conversion', async () => {
  // A few bytes inflate to triangles that each cover half the page, in red; each conversion ran for minutes.
  const vertex = (x, y) => {
    const bytes = Buffer.from([0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0]);
    bytes.writeUInt32BE(Math.round((x / 100) * 0xffffffff), 1);
    bytes.writeUInt32BE(Math.round((y / 100) * 0xffffffff), 5);
    return bytes;
  };
  const triangle = Buffer.concat([vertex(0, 0), vertex(100, 0), vertex(100, 100)]);
  const mesh = stream(
    zlib.deflateSync(Buffer.concat(Array(1_000_000).fill(triangle))),
    `/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 32 /BitsPerComponent 8 /BitsPerFlag 8
     /Decode [0 100 0 100 0 1 0 1 0 1] /Filter /FlateDecode`,
  );
  const pdf = pagesPdf([{ size: [100, 100], content: '/S sh', resources: '/Shading << /S 3 0 R >>' }], {
    objects: [mesh],
  });
  const svg = tempFile('.svg');
  await call('convertPageToSvg', { in_page: await firstPage(await open(pdf)), output_filename: svg });
  assert.match(fs.readFileSync(svg, 'utf8'), /<image /);
  const [fromXps, fromTiff] = [tempFile(), tempFile()];
  run('xpstopdf', await convert('convertToXps', 'output_filename', '.xps', {}, pdf), fromXps);
  run('tiff2pdf', '-o', fromTiff, await convert('convertToTiff', 'output_path', '.tif', {}, pdf));
  for (const converted of [fromXps, fromTiff]) {
    const picture = drawPage(converted);
    const at = (x, y) => picture.at(Math.round(x * picture.width), Math.round(y * picture.height));
    assert.deepEqual(
      [at(0.75, 0.75), at(0.25, 0.25)],
      [
        [255, 0, 0],
        [255, 255, 255],
      ],
    );
  }
});

test('a Type 3 glyph drawn millions of times into a picture of its own paints within the budget', async () => {
  // An image mask fills the glyph, too large for the cache at 600 pixels, and its width taken back puts each on the
  // one before: 4 million glyphs, each drawn afresh, kept the conversion busy for minutes.
  const glyph = Buffer.concat([
    Buffer.from('1000 0 0 0 1000 1000 d1 1000 0 0 1000 0 0 cm BI /W 8 /H 8 /IM true /BPC 1 ID '),
    Buffer.alloc(8),
    Buffer.from(' EI'),
  ]);
  const font = `<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [.001 0 0 .001 0 0] /CharProcs << /a 4 0 R >>
                 /Encoding << /Differences [65 /a] >> /FirstChar 65 /LastChar 65 /Widths [1000] /Resources << >> >>`;
  const content = zlib.deflateSync(
    `1 0 0 rg 70 70 30 30 re f 0 g BT /T 300 Tf -300 Tc -250 -250 Td (${'A'.repeat(4_000_000)}) Tj ET`,
  );
  const pdf = pagesPdf(
    [
      {
        size: [100, 100],
        content: '/Shown Do',
        resources: '/XObject << /Shown 5 0 R >> /Font << /T 3 0 R >>',
      },
    ],
    {
      objects: [
        font,
        stream(glyph),
        stream(
          content,
          '/Subtype /Form /BBox [0 0 100 100] /Filter /FlateDecode /Resources << /Font << /T 3 0 R >> >>',
        ),
      ],
    },
  );
  const file = tempFile('.svg');
  await call('convertPageToSvg', { in_page: await firstPage(await open(pdf)), output_filename: file });
  const svg = fs.readFileSync(file, 'utf8');
  assert.match(svg, /<path fill="#ff0000" d="M70,30L100,30L100,0L70,0Z"\/>/);
  // The glyphs, where the page shows them.
  assert.match(svg, /<image x="0" y="49\.\d+" width="50\.\d+" height="50\.\d+"/);
});

test('a pattern whose cell is too large to draw is left out of a conversion, and nothing else is', async () => {
  // The cell of a million points is refused as the picture that takes the pattern begins it. The end of the cell then
  // freed that picture while it was still in use, and the heap came apart in this or a later request.
  const pdf = pagesPdf(
    [
      {
        size: [200, 200],
        content: '/Pattern cs /P scn 20 20 100 100 re f 0 0 1 rg 140 140 40 40 re f',
        resources: '/Pattern << /P 3 0 R >>',
      },
    ],
    {
      objects: [
        stream(
          '1 0 0 rg 0 0 5 5 re f',
          '/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1000000 1000000] /XStep 10 /YStep 10 /Resources << >>',
        ),
      ],
    },
  );
  const doc = await open(pdf);
  for (let round = 0; round < 10; round++) {
    const [xps, svg] = [tempFile('.xps'), tempFile('.svg')];
    await call('convertToXps', { in_pdfdoc: doc, output_filename: xps, options: '0' });
    await call('convertPageToSvg', { in_page: await firstPage(doc), output_filename: svg });
    assert.match(fs.readFileSync(svg, 'utf8'), /<path fill="#0000ff" d="M140,60L180,60L180,20L140,20Z"\/>/);
    if (round > 0) continue;
    const shown = tempFile();
    run('xpstopdf', xps, shown);
    const picture = drawPage(shown);
    assert.deepEqual(
      [picture.at(160, 40), picture.at(70, 130)],
      [
        [0, 0, 255],
        [255, 255, 255],
      ],
    );
  }
});
