// Signs a file:          PASSWORD=… node examples/sign.js in.pdf key.p12 signed.pdf
// Checks its signatures: node examples/sign.js signed.pdf trusted.pem
'use strict';
const { call, shutdown } = require('../client');

const INCREMENTAL = 1;
const VERDICTS = [
  'not signed',
  'verified',
  'not fully checked',
  'signed by someone untrusted',
  'altered or forged',
];

/** @typedef {import('../index').Handle<'PDFDoc'>} PDFDoc */

/**
 * @param {PDFDoc} doc
 * @param {string} keyFile
 * @param {string} path
 */
async function sign(doc, keyFile, path) {
  const self = await call('PDFDoc.createDigitalSignatureField', { doc, in_sig_field_name: '' });
  await call('DigitalSignatureField.signOnNextSave', {
    self,
    in_pkcs12_keyfile_path: keyFile,
    in_password: process.env.PASSWORD ?? '',
  });
  await call('PDFDoc.save', { doc, path, flags: INCREMENTAL });
}

/**
 * @param {PDFDoc} doc
 * @param {string} certificate
 */
async function verify(doc, certificate) {
  const opts = await call('verificationOptionsCreate', { in_level: 0 });
  await call('VerificationOptions.addTrustedCertificateUString', {
    self: opts,
    in_filepath: certificate,
    in_trust_flags: 0,
  });
  console.log(`The file is ${VERDICTS[await call('PDFDoc.verifySignedDigitalSignatures', { doc, opts })]}`);
}

/** @param {string[]} argv */
async function main([filepath, credentials, output]) {
  const doc = await call('pdfDocCreateFromUFilePath', { filepath });
  await (output ? sign(doc, credentials, output) : verify(doc, credentials));
}

main(process.argv.slice(2)).finally(shutdown);
