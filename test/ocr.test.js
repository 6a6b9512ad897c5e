'use strict';
const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const { test } = require('node:test');
const { bytes, call, open, save } = require('./support/client');
const { pagesPdf, showText, textPdf } = require('./support/fixtures');
const {
  asFile,
  checkPdf,
  difference,
  drawPage,
  pdfInfo,
  pdfText,
  run,
  tempFile,
} = require('./support/judges');

const original = pagesPdf([
  { size: [300, 150], content: showText('Scanned words', 30, 100) + showText('second line', 30, 60) },
]);
const scan = tempFile('.png', run('pdftoppm', '-png', '-r', 200, asFile(original)));
const leftEdges = (pdf) =>
  [...pdfText(pdf, '-bbox').matchAll(/xMin="([\d.]+)" yMin="([\d.]+)"/g)].flatMap((match) => [
    +match[1],
    +match[2],
  ]);

test('a scan gets unseen text where its words are, and only once', async () => {
  const dst = await call('pdfDocCreate');
  await call('ocrModuleImageToPDF', { dst, src: scan, options: '0' });
  await call('ocrModuleProcessPDF', { dst, options: '0' });
  const pdf = await save(dst);
  checkPdf(pdf);
  assert.match(pdfText(pdf), /^Scanned words\s+second line\s+$/);
  const expected = leftEdges(original);
  leftEdges(pdf).forEach((edge, index) =>
    assert.ok(Math.abs(edge - expected[index]) < 4, `${edge} is not ${expected[index]}`),
  );
});

test('recognized text can be corrected as JSON or XML before it is applied', async () => {
  for (const [format, key] of [
    ['Json', 'json'],
    ['Xml', 'xml'],
  ]) {
    const dst = await open(textPdf('first'));
    const found = await call(`ocrModuleGetOCR${format}FromImage`, { dst, src: scan, options: '0' });
    const before = drawPage(await save(dst), { page: 2 });
    await assert.rejects(call(`ocrModuleApplyOCR${format}ToPDF`, { dst, [key]: found.slice(0, -9) }));
    await call(`ocrModuleApplyOCR${format}ToPDF`, {
      dst,
      [key]: found.replace('words</', 'słowa</').replace('"text":"words"', '"text":"słowa"'),
    });
    const pdf = await save(dst);
    assert.match(pdfText(pdf, '-f', 2), /Scanned słowa/);
    assert.equal(difference(before, drawPage(pdf, { page: 2 }), 0), 0);
  }
});

test('a scan that lies on its side or its head is read too', async () => {
  for (const [degrees, format, key] of [
    [90, 'Json', 'json'],
    [180, 'Xml', 'xml'],
    [270, 'Json', 'json'],
  ]) {
    const turned = run('qpdf', `--rotate=${degrees}`, asFile(original), '-');
    const dst = await call('pdfDocCreate');
    const src = tempFile('.png', run('pdftoppm', '-png', '-r', 200, asFile(turned)));
    await call(`ocrModuleApplyOCR${format}ToPDF`, {
      dst,
      [key]: await call(`ocrModuleGetOCR${format}FromImage`, { dst, src, options: '0' }),
    });
    const [found, expected] = [await save(dst), turned].map(leftEdges);
    assert.equal(found.length, expected.length);
    found.forEach((edge, index) =>
      assert.ok(Math.abs(edge - expected[index]) < 5, `${degrees}: ${edge} is not ${expected[index]}`),
    );
  }
});

test('a photograph stands as its Exif data says', async () => {
  const jpeg = run(
    'pdftoppm',
    '-jpeg',
    '-r',
    200,
    asFile(run('qpdf', '--rotate=270', asFile(original), '-')),
  );
  const turnRight = Buffer.from(
    'ffe100224578696600004d4d002a00000008000101120003000000010006000000000000',
    'hex',
  );
  const src = tempFile('.jpg', Buffer.concat([jpeg.subarray(0, 2), turnRight, jpeg.subarray(2)]));
  const dst = await call('pdfDocCreate');
  const { pages } = JSON.parse(await call('ocrModuleGetOCRJsonFromImage', { dst, src, options: '0' }));
  assert.deepEqual([pages[0].rotation, pages[0].words[0].text], [0, 'Scanned']);
});

test('a failed recognition leaves the document alone', async () => {
  const dst = await open(textPdf('first'));
  const options = await call('ObjSet.createFromJson', {
    set: await call('objSetCreate'),
    json: '{"Languages": "none"}',
  });
  await assert.rejects(call('ocrModuleImageToPDF', { dst, src: scan, options }), /tesseract failed/);
  assert.match(pdfInfo(await save(dst)), /Pages: +1\n/);
});

test('tables are found by their rules or their gaps, and prose is left alone', async () => {
  const table = (rows, top) =>
    rows
      .flatMap((row, r) => row.map((text, c) => showText(text, 76 + 100 * c, top - 20 * r - 14, 10)))
      .join('');
  const ruled = [
    ['Both columns', ''],
    ['Tea', '1,234.50'],
    ['=1+1', '007'],
  ];
  const rules = '72 640 200 60 re 72 680 m 272 680 l 72 660 m 272 660 l S 172 640 0.5 40 re f ';
  const unruled = [
    ['Name', 'Home town', 'Age'],
    ['Ann Lee', '', '31'],
    ['Bo', 'Oslo', '4'],
  ];
  const prose = [0, 1, 2].map((line) =>
    [72, 320].map((x) => showText('a line of text in one of two columns', x, 300 - 12 * line, 10)).join(''),
  );
  const input_pdf_file = tempFile(
    '.pdf',
    pagesPdf([rules + table(ruled, 700) + table(unruled, 500) + prose.join('')]),
  );

  const { tables } = JSON.parse(
    await call('dataExtractionModuleExtractDataAsString', { input_pdf_file, options: '' }),
  );
  assert.deepEqual(
    tables.map(({ rows }) => rows),
    [ruled, unruled],
  );
  assert.equal(tables[0].cells[0].columnSpan, 2);
  await assert.rejects(
    call('dataExtractionModuleExtractDataAsString', { input_pdf_file, options: '{"Pages": "2"}' }),
    /no pages/,
  );

  const output_xlsx_file = tempFile('.xlsx');
  await call('dataExtractionModuleExtractToXLSX', { input_pdf_file, output_xlsx_file, options: '' });
  assert.match(
    run('unzip', '-p', output_xlsx_file, 'xl/worksheets/sheet1.xml').toString(),
    /<v>1234.5<\/v>.*<mergeCell ref="A1:B1"/,
  );
  assert.match(run('unzip', '-p', output_xlsx_file, 'xl/sharedStrings.xml').toString(), /=1\+1.*007.*Oslo/);
});

test('rules between only the rows or only the columns are enough, and a cross is no table', async () => {
  const line = (y, ...cells) =>
    cells.map((text, column) => showText(text, 76 + 100 * column, y, 10)).join('');
  const rules = [700, 668, 636].map((y) => `72 ${y} m 372 ${y} l S `).join('');
  const rows =
    line(706, 'Name', 'Note', 'Sum') +
    line(686, '', 'centred') +
    line(680, 'Ann', '', '10') +
    line(674, '', 'lines');
  const more = line(654, 'Bo', 'two', '20') + line(642, '', 'cells', 'net');
  const columns = `72 440 200 80 re 72 500 m 272 500 l 172 440 m 172 520 l S `;
  const items = [
    ['Item', 'Price'],
    ['Tea', '2'],
    ['Milk', '1'],
    ['Jam', '3'],
  ];
  const bill = columns + items.map((cells, row) => line(505 - 18 * row, ...cells)).join('');
  const cross = `72 300 m 272 300 l 172 280 m 172 320 l S ${line(306, 'crop', 'mark')}`;
  const input_pdf_file = tempFile('.pdf', pagesPdf([rules + rows + more + bill + cross]));
  const { tables } = JSON.parse(
    await call('dataExtractionModuleExtractDataAsString', { input_pdf_file, options: '' }),
  );
  assert.deepEqual(
    tables.map((table) => table.rows),
    [
      [
        ['Name', 'Note', 'Sum'],
        ['Ann', 'centred lines', '10'],
        ['Bo', 'two cells', '20 net'],
      ],
      items,
    ],
  );
});

test('numbered lines, lists, scattered labels, diagrams and sideways lines are no tables', async () => {
  const lines = (rows, xs) =>
    rows
      .flatMap((cells, row) =>
        cells.map((text, column) => showText(text, xs(column, row), 700 - 16 * row, 10)),
      )
      .join('');
  const grid = (rows) => lines(rows, (column) => 72 + 60 * column);
  const numbered = (text) => Array.from({ length: 12 }, (_, row) => [`${row + 1}`, text(row)]);
  const register = numbered(() => 'Ann');
  const scores = [
    ['Name', 'Games/Year', 'Goals/Game'],
    ['Ann', '1', '2'],
    ['Bo', '3', '4'],
  ];
  const pages = [
    grid(numbered((row) => (row % 4 === 3 ? '' : 'a short verse'))),
    grid([
      ['1.', 'Wash'],
      ['2.', 'Dry'],
      ['3.', 'Fold'],
    ]),
    lines(
      [
        ['0', '50', '100'],
        ['Sold', 'Kept', 'Lost'],
      ],
      (column, row) => 72 + 90 * column + 25 * row,
    ),
    grid([
      ['Start', 'Wait'],
      ['Run', 'Stop'],
      ['Fail', 'End'],
    ]) + '100 702 m 128 688 l 100 686 m 110 686 120 680 128 672 c S',
    {
      content: [700, 670, 640].map((y) => showText('one two one', 72, y, 10)).join(''),
      entries: '/Rotate 90',
    },
    grid(register),
    lines(scores, (column, row) => (row ? [72, 200, 262] : [72, 151, 214])[column]),
    lines(scores, (column, row) => (row ? [72, 200, 400] : [120, 250, 330])[column]),
  ];
  const input_pdf_file = tempFile('.pdf', pagesPdf(pages));
  const { tables } = JSON.parse(
    await call('dataExtractionModuleExtractDataAsString', { input_pdf_file, options: '' }),
  );
  assert.deepEqual(
    tables.map((table) => table.rows),
    [register, scores, scores],
  );
});

test('a font that is not installed comes from the web server', async (t) => {
  const font = fs.readFileSync(run('fc-match', '-f', '%{file}', 'DejaVu Serif:bold').toString());
  const asked = [];
  const server = http.createServer(({ url }, response) =>
    response.end(asked.push(url) && url.endsWith('.json') ? '{"Brand": "b.ttf"}' : font),
  );
  await once(server.listen(0, '127.0.0.1'), 'listening');
  t.after(() => server.close().closeAllConnections());
  const resources =
    '/Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /Brand /FontDescriptor << /FontName /Brand /Flags 32 >> >> >>';
  const draw = async () => {
    const { docId } = await call('NewDoc', {
      value: bytes(pagesPdf([{ size: [99, 50], content: showText('W', 5, 9), resources }])),
    });
    return Buffer.from(
      (await call('GetCanvas', { docId, pageIndex: 0, width: 99, height: 50, renderOptions: {} })).pageBuf,
    );
  };

  await call('webFontDownloaderSetCustomWebFontURL', {
    url: `http://127.0.0.1:${server.address().port}/fonts`,
  });
  await call('webFontDownloaderDisableDownloads');
  const fallback = await draw();
  assert.deepEqual(asked, []);
  await call('webFontDownloaderEnableDownloads');
  assert.ok(!fallback.equals(await draw()));
  await draw();
  assert.deepEqual(asked, ['/fonts/fonts.json', '/fonts/b.ttf']);
});
