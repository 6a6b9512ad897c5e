'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { textPdf } = require('./support/fixtures');
const { formPdf } = require('./support/forms');
const { asFile, checkPdf, pdfText, run, tempFile } = require('./support/judges');
const { PASSWORD, startAuthority } = require('./support/pki');

// The examples load the release build.
const skip = (process.env.PAGEWRIGHT_BUILD ?? 'release') !== 'release';
const sample = path.join(__dirname, '../examples/sample.pdf');
const example = (name, ...args) =>
  run('node', path.join(__dirname, `../examples/${name}.js`), ...args).toString();

test('start draws every page and prints the first', { skip }, () => {
  const folder = tempFile('');
  assert.match(example('start', sample, folder), /2 of 2 pages[^]*off the event loop/);
  assert.deepEqual(fs.readdirSync(folder), ['sample-1.png', 'sample-2.png']);
});

test('fill-form lists, fills and flattens', { skip }, () => {
  const [form, filled] = [asFile(formPdf()), tempFile()];
  const [, name] = example('fill-form', form).match(/^(.*) \(text\)/m);
  example('fill-form', form, filled, `${name}=Zoë`, '--flatten');
  checkPdf(filled);
  assert.match(pdfText(filled), /Zoë/);
});

test('sign signs and verifies', { skip }, async () => {
  const authority = await startAuthority();
  const signed = tempFile();
  process.env.PASSWORD = PASSWORD;
  example('sign', sample, authority.issue('Signer').p12, signed);
  assert.match(run('pdfsig', '-nocert', signed).toString(), /Signature is Valid/);
  assert.match(example('sign', signed, authority.certificate), /is verified/);
  assert.match(example('sign', sample, authority.certificate), /is not signed/);
});

test('redact removes what a pattern finds', { skip }, () => {
  const output = tempFile();
  example('redact', asFile(textPdf('Call 555-0199 today', 'or 555-0100')), output, '\\d{3}-\\d{4}');
  assert.deepEqual(pdfText(output).match(/\w+/g), ['Call', 'today', 'or']);
});

test('convert joins files of several formats', { skip }, () => {
  const output = tempFile();
  const drawing =
    '<svg xmlns="http://www.w3.org/2000/svg" width="90" height="40"><foreignObject/><text y="20">three</text></svg>';
  const printed = example('convert', output, tempFile('.txt', 'one\ftwo'), tempFile('.svg', drawing));
  assert.match(printed, /57%[^]*100%[^]*Foreign objects were left out/);
  assert.deepEqual(
    pdfText(output)
      .split('\f')
      .map((page) => page.trim()),
    ['one', 'two', 'three', ''],
  );
});
