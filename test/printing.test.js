'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { call } = require('./support/client');
const { pagesPdf, showText, stream, textPdf } = require('./support/fixtures');
const { checkPdf, drawPage, pdfText, tempFile } = require('./support/judges');
const { newDoc } = require('./support/viewer');

// A stand-in for CUPS, which keeps its arguments and its file, and knows one printer.
const spool = tempFile('');
fs.mkdirSync(spool);
const lp = `#!/bin/bash
  [[ " $* " == *" -d office "* ]] || { echo 'lp: The printer or class does not exist.' >&2; exit 1; }
  printf '%s\\n' "\${@:1:$#-1}" > ${spool}/arguments; cp "\${!#}" ${spool}/job.pdf`;
fs.writeFileSync(`${spool}/lp`, lp, { mode: 0o755 });
process.env.PATH = `${spool}:${process.env.PATH}`;

async function print(pdf, options) {
  const { docId } = await newDoc(pdf);
  const outputFileName = tempFile();
  assert.equal(await call('PrintDoc', { docId, printOptions: { outputFileName, ...options } }), 'OK');
  assert.equal(await call('PDFDoc.isModified', { doc: await call('GetPDFDoc', { docId }) }), false);
  checkPdf(outputFileName);
  return outputFileName;
}

/** The left, top, right and bottom of the red pixels on a white sheet. */
function boundsOfRed({ width, height, data }) {
  const bounds = [Infinity, Infinity, 0, 0];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (data[3 * (y * width + x) + 1] > 0) continue;
      bounds.splice(0, 4, Math.min(bounds[0], x), Math.min(bounds[1], y), Math.max(bounds[2], x + 1), y + 1);
    }
  }
  return bounds;
}

test('pages are placed on the paper as the options say', async () => {
  const red = (size, entries) => pagesPdf([{ size, entries, content: '1 0 0 rg -50 -50 3000 3000 re f' }]);
  const wide = red([200, 100]);
  const letter = { paperSize: 1, autoRotate: false };
  const cases = [
    [wide, {}, [200, 100], [0, 0, 200, 100]],
    [wide, letter, [612, 792], [206, 346, 406, 446]],
    [wide, { paperSize: 1 }, [612, 792], [256, 296, 356, 496]],
    [wide, { ...letter, autoCenter: false, scale: 0.5 }, [612, 792], [0, 0, 100, 50]],
    [wide, { ...letter, scale: 0.5, scaleType: 1 }, [612, 792], [0, 243, 612, 549]],
    [wide, { paperSize: 9, orientation: 1, autoCenter: false }, [842, 596], [0, 0, 200, 100]],
    [red([1224, 200]), letter, [612, 792], [0, 346, 612, 446]],
    [red([1224, 200]), { ...letter, scaleType: 0 }, [612, 792], [0, 296, 612, 496]],
    [
      red([200, 100], '/CropBox [50 0 100 100] /Rotate 90 /UserUnit 2'),
      letter,
      [612, 792],
      [206, 346, 406, 446],
    ],
  ];
  for (const [pdf, options, size, bounds] of cases) {
    const sheet = drawPage(await print(pdf, options));
    const found = [sheet.width, sheet.height, ...boundsOfRed(sheet)];
    assert.ok(
      [...size, ...bounds].every((value, index) => Math.abs(value - found[index]) <= 1),
      `${JSON.stringify(options)}: ${found}`,
    );
  }
});

test('the chosen pages and contents are printed', async () => {
  const words = async (pdf, options) =>
    pdfText(await print(pdf, options))
      .match(/\w+/g)
      .sort()
      .join(' ');
  const three = textPdf('a', 'b', 'c');
  for (const [pagesToPrint, expected] of [
    [[], 'a b c'],
    [[2], 'b'],
    [[1, 3], 'a c'],
  ]) {
    assert.equal(await words(three, { pagesToPrint }), expected);
  }

  const look = (text) =>
    stream(
      showText(text, 0, 5, 12),
      '/BBox [0 0 100 20] /Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica >> >> >>',
    );
  const annot = (type, flags, number) =>
    `<< /Subtype /${type} /F ${flags} /Rect [100 ${50 * number} 200 ${50 * number + 20}] /AP << /N ${number} 0 R >> >>`;
  const page = {
    content: `${showText('page')} /OC /L BDC ${showText('draft', 72, 600)} EMC`,
    resources: '/Properties << /L 7 0 R >>',
    entries: `/Annots [${annot('Stamp', 4, 3)} ${annot('Stamp', 0, 4)} ${annot('Stamp', 6, 5)} ${annot('Widget', 4, 6)}
      << /Subtype /FreeText /F 4 /Rect [300 300 400 330] /DA (/Helv 12 Tf) /Contents (bare) >>]`,
  };
  const pdf = pagesPdf([page], {
    objects: [
      ...['printed', 'screen', 'hidden', 'field'].map(look),
      '<< /Type /OCG /Name (L) /Usage << /Print << /PrintState /OFF >> >> >>',
    ],
    catalog:
      '/OCProperties << /OCGs [7 0 R] /D << /AS [<< /Event /Print /Category [/Print] /OCGs [7 0 R] >>] >> >>',
  });
  assert.equal(await words(pdf, { contentTypes: 0 }), 'field page');
  assert.equal(await words(pdf, {}), 'bare field page printed');
  assert.equal(await words(pdf, { contentTypes: 2 }), 'bare field page printed screen');
});

test('a job goes to the printer with its options, and a failure is never "OK"', async () => {
  const { docId } = await newDoc(textPdf('a', 'b'));
  const job = {
    printerName: 'office',
    jobName: '-x; y',
    copyCount: 2.7,
    duplexMode: 2,
    collate: true,
    outputColor: 1,
    paperSize: 9,
    pagesToPrint: [2],
  };
  assert.equal(await call('PrintDoc', { docId, printOptions: job }), 'OK');
  const options = [
    'sides=two-sided-long-edge',
    'print-color-mode=monochrome',
    'collate=true',
    'media=A4',
    'print-scaling=none',
  ];
  const expected = ['-n', '2', '-d', 'office', '-t', '-x; y', ...options.flatMap((option) => ['-o', option])];
  assert.deepEqual(fs.readFileSync(`${spool}/arguments`, 'utf8').trim().split('\n'), expected);
  assert.equal(pdfText(`${spool}/job.pdf`).trim(), 'b');
  await call('PrintDoc', {
    docId,
    printOptions: { printerName: 'office', copyCount: undefined, duplexMode: null },
  });
  assert.equal(fs.readFileSync(`${spool}/arguments`, 'utf8'), '-n\n1\n-d\noffice\n');

  const failures = [
    [{}, /does not exist/],
    [{ outputFileName: '/no/such/folder.pdf' }, /folder\.pdf/],
    [{ ...job, pagesToPrint: [1, 3] }, /3/],
    [{ ...job, paperSize: 99 }, /PaperSize/],
    [{ ...job, scale: 0 }, /scale/],
    [undefined, /is_dictionary/],
  ];
  for (const [printOptions, message] of failures)
    await assert.rejects(call('PrintDoc', { docId, printOptions }), { type: 'PagewrightError', message });
});

test('there is no virtual printer', async () => {
  await assert.rejects(call('convertPrinterInstall', { in_printerName: 'P' }), /no virtual printer/);
  await call('convertPrinterSetPrinterName', { in_printerName: 'P' });
  await call('convertPrinterSetMode', { print_mode: -2.5 });
  assert.deepEqual(
    [await call('convertPrinterGetPrinterName'), await call('convertPrinterGetMode')],
    ['P', -2],
  );
  assert.equal(await call('convertPrinterIsInstalled', { in_printerName: 'P' }), false);
  assert.equal(await call('convertRequiresPrinter', { in_filename: 'a.docx' }), false);
});
