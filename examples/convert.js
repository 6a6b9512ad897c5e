// Joins files of any format into one PDF file: node examples/convert.js all.pdf letter.docx scan.tiff plan.dxf…
'use strict';
const { call, shutdown } = require('../client');

const INCOMPLETE = 1;
const DROP_UNUSED = 2;

async function append(in_pdfdoc, in_filename) {
  const self = await call('convertStreamingPdfConversionWithPdfAndPath', { in_pdfdoc, in_filename, options: '0' });
  const ask = (method, more) => call(`DocumentConversion.${method}`, { self, ...more });
  try {
    while ((await ask('getConversionStatus')) === INCOMPLETE) {
      await ask('convertNextPage');
      console.log(`${in_filename}: ${Math.round(100 * (await ask('getProgress')))}%`);
    }
    const warnings = await ask('getNumWarnings');
    for (let index = 0; index < warnings; index++) console.log(`${in_filename}: ${await ask('getWarningString', { index })}`);
  } finally {
    await call('DocumentConversion.destroy', { auto_dealloc_obj: self });
  }
}

async function main([path, ...inputs]) {
  const doc = await call('pdfDocCreate');
  for (const input of inputs) await append(doc, input);
  await call('PDFDoc.save', { doc, path, flags: DROP_UNUSED });
}

main(process.argv.slice(2)).finally(shutdown);
