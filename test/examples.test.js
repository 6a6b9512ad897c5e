'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { pagesPdf, showText, stream, textPdf } = require('./support/fixtures');
const { formPdf } = require('./support/forms');
const { asFile, checkPdf, flattened, pdfText, run, tempFile } = require('./support/judges');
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

test('redact leaves no copy in hidden layers, annotations or fields', { skip }, () => {
  const helvetica = '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>';
  const shows = (text) =>
    stream(
      showText(text, 2, 6, 10),
      `/Type /XObject /Subtype /Form /BBox [0 0 120 20] /Resources << /Font << /F1 ${helvetica} >> >>`,
    );
  const annot = (subtype, rect, entries) =>
    `<< /Type /Annot /Subtype /${subtype} /F 4 /Rect [${rect}] ${entries} >>`;
  const pdf = pagesPdf(
    [
      {
        content: `${showText('Call 555-0199 today', 20, 250, 12)} /OC /L BDC ${showText('or 555-0100', 20, 220, 12)} EMC`,
        resources: '/Properties << /L 3 0 R >>',
        entries: '/Annots [4 0 R 6 0 R 8 0 R 10 0 R 11 0 R 12 0 R 13 0 R]',
        size: [300, 300],
      },
    ],
    {
      objects: [
        '<< /Type /OCG /Name (Private) >>',
        annot(
          'FreeText',
          '20 150 140 170',
          '/Contents (Ring 555-0111) /DA (/Helv 10 Tf 0 g) /AP << /N 5 0 R >>',
        ),
        shows('Ring 555-0111'),
        // Only its appearance tells.
        annot('Stamp', '160 150 280 170', '/Contents (Approved) /AP << /N 7 0 R >>'),
        shows('555-0122'),
        annot(
          'Widget',
          '20 100 140 120',
          '/FT /Tx /T (phone) /V (555-0133) /DA (/Helv 10 Tf 0 g) /AP << /N 9 0 R >>',
        ),
        shows('555-0133'),
        annot('Text', '250 250 270 270', '/Contents (Keep this note)'),
        // A copy of the note's contents, on a pop-up that lies over the text of the page.
        annot('Popup', '0 180 300 300', '/Parent 12 0 R /Contents (Ring 555-0144)'),
        annot('Text', '250 20 270 40', '/Contents (Ring 555-0144) /Popup 11 0 R'),
        // A password, whose appearance does not tell.
        annot(
          'Widget',
          '160 100 280 120',
          '/FT /Tx /Ff 8192 /T (pin) /V (555-0155) /DA (/Helv 10 Tf 0 g) /AP << /N 14 0 R >>',
        ),
        shows('********'),
      ],
      catalog: `/OCProperties << /OCGs [3 0 R] /D << /OFF [3 0 R] >> >>
        /AcroForm << /Fields [8 0 R 13 0 R] /DR << /Font << /Helv ${helvetica} >> >> /DA (/Helv 10 Tf 0 g) >>`,
    },
  );
  const output = tempFile();
  example('redact', asFile(pdf), output, '\\d{3}-\\d{4}');
  checkPdf(output);
  // Also what nothing refers to, decoded, and text in literal, hexadecimal and UTF-16 strings.
  const source = run('qpdf', '--qdf', '--preserve-unreferenced', '--object-streams=disable', output, '-');
  const raw = Buffer.concat([fs.readFileSync(output), source]).toString('latin1');
  const everything = (raw + pdfText(flattened(output))).toLowerCase();
  const hex = (text) => Buffer.from(text).toString('hex');
  const spellings = (text) => [text, hex(text), hex(Buffer.from(text, 'utf16le').swap16())];
  for (const number of ['0199', '0100', '0111', '0122', '0133', '0144', '0155']) {
    for (const spelling of spellings(`555-${number}`)) assert.ok(!everything.includes(spelling), spelling);
  }
  assert.match(pdfText(flattened(output)), /Call\s+today/);
  assert.match(everything, /keep this note/);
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
