#!/usr/bin/env node
// Measures the PDF/A checker, or the converter, on the files of a folder.
//
//   scripts/measure-pdfa.js <folder>                    names tell the level and the verdict: "x-2b-y-pass.pdf"
//   scripts/measure-pdfa.js <folder> --convert 2b [--output <folder>]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { parseArgs } = require('node:util');
const { call, shutdown } = require('../client');

/** Resolves to the errors, each as its code and message. */
async function examine(file_path, Conformance, convert, output) {
  const pdfac = await call('pdfaComplianceCreateFromFileWithOptions', {
    convert,
    file_path,
    in_options: JSON.stringify({ Conformance }),
  });
  const errors = [];
  for (let idx = 0; idx < (await call('PDFACompliance.getErrorCount', { pdfac })); idx++) {
    const id = await call('PDFACompliance.getError', { pdfac, idx });
    errors.push(`${id} ${await call('pdfaComplianceGetPDFAErrorMessage', { id })}`);
  }
  if (output)
    await call('PDFACompliance.saveAsFromFileName', {
      pdfac,
      file_path: path.join(output, path.basename(file_path)),
    });
  await call('PDFACompliance.destroy', { auto_dealloc_obj: pdfac });
  return errors;
}

async function main() {
  const { values, positionals } = parseArgs({
    options: { convert: { type: 'string' }, output: { type: 'string' } },
    allowPositionals: true,
  });
  const [folder] = positionals;
  if (!folder)
    throw new Error('Usage: scripts/measure-pdfa.js <folder> [--convert <level> [--output <folder>]]');

  const tallies = {};
  for (const name of fs.readdirSync(folder, { recursive: true }).filter((each) => /\.pdf$/i.test(each))) {
    const level = values.convert ?? name.match(/(?<![a-z\d])(1[ab]|[23][abu])(?![a-z\d])/i)?.[1];
    const verdict = path.basename(name).match(/pass|fail/)?.[0];
    if (!values.convert && !verdict) continue;
    const errors = await examine(
      path.resolve(folder, name),
      level,
      Boolean(values.convert),
      values.output,
    ).catch((error) => [error.message]);
    const mustFail = !values.convert && verdict === 'fail';
    const isRight = mustFail === errors.length > 0;
    if (!isRight) console.log(`${name}: ${errors.join('; ') || 'no error found'}`);
    const tally = (tallies[
      values.convert ? 'files converted' : mustFail ? 'faulty files caught' : 'conforming files accepted'
    ] ??= { right: 0, all: 0 });
    tally.right += isRight;
    tally.all++;
  }
  for (const [what, { right, all }] of Object.entries(tallies))
    console.log(`${right} of ${all} ${what} (${((100 * right) / all).toFixed(1)}%)`);
}

main().finally(shutdown);
