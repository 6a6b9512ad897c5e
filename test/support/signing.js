// Signing and verifying through the module, and other programs' verdicts on the result.
'use strict';
const fs = require('node:fs');
const { spawnSync } = require('node:child_process');
const { call, on, collect, bytes, open, save } = require('./client');
const { tempFile, asFile } = require('./judges');
const { PASSWORD, openssl } = require('./pki');

const fileBytes = (path) => bytes(fs.readFileSync(path));
const fieldOf = (self) => on('DigitalSignatureField', { self });
const newField = async (doc, in_sig_field_name = '') =>
  fieldOf(await call('PDFDoc.createDigitalSignatureField', { doc, in_sig_field_name }));
const fieldsOf = async (doc) =>
  (
    await collect(
      await call('PDFDoc.getDigitalSignatureFieldIteratorBegin', { doc }),
      'DigitalSignatureField',
    )
  ).map(fieldOf);

/** Signs a new field. `prepare` may change the field first. */
async function sign(pdf, signer, { how = 'signOnNextSave', flags = 0, prepare } = {}) {
  const doc = await open(pdf);
  const field = await newField(doc);
  await prepare?.(field, doc);
  await field[how]({ in_pkcs12_keyfile_path: signer.p12, in_password: PASSWORD });
  return save(doc, flags);
}

async function trusting(certificate, { in_level = 0, in_trust_flags = 0 } = {}) {
  const options = on('VerificationOptions', { self: await call('verificationOptionsCreate', { in_level }) });
  if (certificate) await options.addTrustedCertificateUString({ in_filepath: certificate, in_trust_flags });
  return options;
}

/** The result for one signature of a file or of an open document. */
async function verify(pdf, options, index = 0) {
  const field = (await fieldsOf(typeof pdf === 'string' ? pdf : await open(pdf)))[index];
  return on('VerificationResult', { self: await field.verify({ in_opts: options.self }) });
}

/** What Poppler says of each signature's bytes. */
const pdfsig = (pdf, ...options) =>
  [
    ...spawnSync('pdfsig', ['-nocert', ...options, asFile(pdf)])
      .stdout.toString()
      .matchAll(/Signature Validation: (.*)/g),
  ].map((match) => match[1]);

/** The files of the last signature's `contents` and of the bytes that it `covers`. */
function lastSignature(pdf) {
  const [, start, end, size] = [...pdf.toString('latin1').matchAll(/ByteRange ?\[ ?0 (\d+) (\d+) (\d+)/g)]
    .at(-1)
    .map(Number);
  const contents = tempFile('.der', Buffer.from(pdf.toString('latin1', start + 1, end - 1), 'hex'));
  return {
    contents,
    covers: tempFile('.bin', Buffer.concat([pdf.subarray(0, start), pdf.subarray(end, end + size)])),
  };
}

/** Throws unless OpenSSL accepts the last signature. */
function checkCms(pdf, root, ...options) {
  const { contents, covers } = lastSignature(pdf);
  openssl(
    'cms',
    '-verify',
    '-binary',
    '-inform',
    'DER',
    '-in',
    contents,
    '-content',
    covers,
    '-CAfile',
    root,
    '-purpose',
    'any',
    ...options,
  );
}

module.exports = {
  fileBytes,
  fieldOf,
  newField,
  fieldsOf,
  sign,
  trusting,
  verify,
  pdfsig,
  lastSignature,
  checkCms,
};
