// Joins files of any format into one PDF file: node examples/convert.js all.pdf letter.docx scan.tiff plan.dxf…
'use strict';
const { call, shutdown } = require('../client');

const INCOMPLETE = 1;
const DROP_UNUSED = 2;

/**
 * @param {import('../index').Handle<'PDFDoc'>} in_pdfdoc
 * @param {string} in_filename
 */
async function append(in_pdfdoc, in_filename) {
  const self = await call('convertStreamingPdfConversionWithPdfAndPath', {
    in_pdfdoc,
    in_filename,
    options: '0',
  });
  try {
    while ((await call('DocumentConversion.getConversionStatus', { self })) === INCOMPLETE) {
      await call('DocumentConversion.convertNextPage', { self });
      console.log(
        `${in_filename}: ${Math.round(100 * (await call('DocumentConversion.getProgress', { self })))}%`,
      );
    }
    const warnings = await call('DocumentConversion.getNumWarnings', { self });
    for (let index = 0; index < warnings; index++) {
      console.log(`${in_filename}: ${await call('DocumentConversion.getWarningString', { self, index })}`);
    }
  } finally {
    await call('DocumentConversion.destroy', { auto_dealloc_obj: self });
  }
}

/** @param {string[]} argv */
async function main([path, ...inputs]) {
  const doc = await call('pdfDocCreate');
  for (const input of inputs) await append(doc, input);
  await call('PDFDoc.save', { doc, path, flags: DROP_UNUSED });
}

main(process.argv.slice(2)).finally(shutdown);
