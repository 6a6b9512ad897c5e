'use strict';
const { test, before } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const { call, on, bytes, rect, open, save } = require('./support/client');
const { retitle, titleOf, startsWith } = require('./support/edits');
const { textPdf } = require('./support/fixtures');
const { tempFile, asFile, run, checkPdf } = require('./support/judges');
const { PASSWORD, openssl, startAuthority } = require('./support/pki');
const {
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
} = require('./support/signing');

const VALID = 'Signature is Valid.';
const [SHA256, SHA512] = [0, 3];
const CADES = 3;
const plain = textPdf('Contract');
let authority, alice, bob, options;

before(async () => {
  authority = await startAuthority();
  alice = authority.issue('Älice', { rsa: true });
  bob = authority.issue('Bob', { pkcs12: ['-legacy'] });
  options = await trusting(authority.certificate);
});

const verdictOn = async (pdf) =>
  call('PDFDoc.verifySignedDigitalSignatures', { doc: await open(pdf), opts: options.self });

test('two sign in turn, with RSA and ECDSA, whatever the file and the flags', async () => {
  const rewritten = (...args) => run('qpdf', ...args, asFile(plain), '-');
  const cases = [
    [plain, 0],
    [plain, 0x10],
    [rewritten('--object-streams=generate'), 1],
    [rewritten('--encrypt', '', 'owner', '256', '--'), 0x10],
  ];
  for (const [original, flags] of cases) {
    const once = await sign(original, alice, { how: 'certifyOnNextSave', flags });
    checkCms(once, authority.certificate);
    const prepare = async (field) => {
      await field.useSubFilter({ in_subfilter_type: CADES, in_make_mandatory: true });
      await field.setPreferredDigestAlgorithm({ in_digest_algorithm_type: SHA512 });
    };
    const twice = await sign(once, bob, { flags, prepare });
    assert.ok(startsWith(twice, once));
    checkPdf(twice);
    checkCms(twice, authority.certificate, '-cades');
    assert.deepEqual(pdfsig(twice), [VALID, VALID]);
    assert.equal(await verdictOn(twice), 1);
    assert.equal(await (await verify(twice, options, 1)).getDigestAlgorithm(), SHA512);
  }
});

test('a visible signature says what was set, and its document goes on to be verified, saved and signed', async () => {
  const doc = await open(plain);
  const field = await newField(doc, 'Approval');
  const annot = await call('signatureWidgetCreateWithDigitalSignatureField', {
    doc,
    pos: rect(72, 72, 272, 122),
    field: field.self,
  });
  await call('Page.annotPushBack', { page: await call('PDFDoc.getPage', { doc, page_number: 1 }), annot });
  await field.setReason({ in_reason: 'Agreed ✓' });
  await field.signOnNextSaveFromBuffer({ in_pkcs12_buffer: fileBytes(alice.p12), in_password: PASSWORD });
  await field.setLocation({ in_location: 'Zürich' });
  assert.equal(await call('PDFDoc.hasSignatures', { doc }), false);
  const path = tempFile();
  await call('PDFDoc.save', { doc, path, flags: 0 });
  assert.deepEqual(await save(doc), fs.readFileSync(path));
  assert.equal(await (await verify(doc, options)).getVerificationStatus(), true);
  assert.deepEqual(await call('SignatureWidget.getDigitalSignatureField', { self: annot }), field.self);
  await assert.rejects(field.setReason({ in_reason: 'Too late' }), /signed already/);

  const [read] = await fieldsOf(await open(fs.readFileSync(path)));
  assert.deepEqual(
    [await read.getSignatureName(), await read.getReason(), await read.getLocation()],
    ['Älice', 'Agreed ✓', 'Zürich'],
  );
  assert.deepEqual(
    [await read.hasVisibleAppearance(), await read.isCertification(), await read.getCertCount()],
    [true, false, 2],
  );
  assert.deepEqual(
    Buffer.from(await read.getCert({ in_index: 0 })),
    new crypto.X509Certificate(fs.readFileSync(alice.certificate)).raw,
  );
  assert.deepEqual(
    (await read.getCertPathsFromCMS()).map((certificates) => certificates.length),
    [2],
  );
  assert.equal(
    await call('ByteRange.getEndOffset', { self: (await read.getByteRanges())[1] }),
    fs.statSync(path).size,
  );

  const second = await newField(doc);
  await assert.rejects(
    second.certifyOnNextSave({ in_pkcs12_keyfile_path: bob.p12, in_password: PASSWORD }),
    /first signature/,
  );
  await second.signOnNextSave({ in_pkcs12_keyfile_path: bob.p12, in_password: PASSWORD });
  assert.deepEqual(pdfsig(await save(doc, 1)), [VALID, VALID]);
  await second.clearSignature();
  assert.equal(await second.hasCryptographicSignature(), false);
});

test('a handler of one document signs another, and a wrong password is named in no error', async () => {
  const lender = on('PDFDoc', { doc: await open(plain) });
  const wrong = lender.addStdSignatureHandlerFromFile({ pkcs12_file: alice.p12, pkcs12_pass: 'guess' });
  await assert.rejects(wrong, ({ message }) => /password/.test(message) && !/guess/.test(message));
  const lent = await lender.addStdSignatureHandlerFromBuffer({
    pkcs12_buffer: fileBytes(alice.p12),
    pkcs12_pass: PASSWORD,
  });
  const doc = await open(plain);
  const signature_handler = await lender.getSignatureHandler({ signature_handler_id: lent });
  const signature_handler_id = await call('PDFDoc.addSignatureHandler', { doc, signature_handler });
  await call('PDFDoc.destroy', { auto_dealloc_obj: lender.doc });
  const { self } = await newField(doc);
  const { result } = await call('Field.useSignatureHandler', {
    field: { leaf_node: self.mp_field_dict_obj, builder: '0' },
    signature_handler_id,
  });
  await call('Obj.putText', { o: result, key: 'Reason', t: 'By hand' });
  await assert.rejects(
    (await newField(doc)).signOnNextSaveWithCustomHandler({ in_signature_handler_id: signature_handler_id }),
    /Another signature/,
  );
  checkCms(await save(doc), authority.certificate);
  assert.equal(await fieldOf(self).getReason(), 'By hand');
});

async function prepareCustom(in_contents_size_to_reserve) {
  const doc = await open(plain);
  const field = await newField(doc);
  await field.createSigDictForCustomSigning({
    in_filter_name: 'Adobe.PPKLite',
    in_subfilter_type: CADES,
    in_contents_size_to_reserve,
  });
  const finish = async (in_signature_buf) =>
    Buffer.from(
      await call('PDFDoc.saveCustomSignatureBuffer', { doc, in_signature_buf, in_field: field.self }),
    );
  return { doc, field, finish };
}

test('signing in steps works with a key that the module never sees', async () => {
  const pss = { padding: crypto.constants.RSA_PKCS1_PSS_PADDING, saltLength: 32 };
  const cases = [
    [alice, [1, 2, 840, 113549, 1, 1, 1]],
    [alice, [1, 2, 840, 113549, 1, 1, 10], pss],
    [bob, [1, 2, 840, 10045, 4, 3, 2]],
  ];
  for (const [signer, in_list, padding] of cases) {
    const { doc, field, finish } = await prepareCustom(4000);
    const { result: in_digest_buf } = await field.calculateDigest({ in_digest_algorithm_type: SHA256 });
    await retitle(doc, 'After the digest');
    const in_signer_cert = await call('x509CertificateCreateFromFile', { in_filepath: signer.certificate });
    const in_custom_signedattributes_buf = await call(
      'digitalSignatureFieldGenerateESSSigningCertPAdESAttribute',
      { in_signer_cert },
    );
    const in_signedattributes_buf = await call('digitalSignatureFieldGenerateCMSSignedAttributes', {
      in_digest_buf,
      in_custom_signedattributes_buf,
    });
    const value = crypto.sign('sha256', Buffer.from(in_signedattributes_buf), {
      key: fs.readFileSync(signer.key),
      ...padding,
    });
    const signed = await finish(
      await call('digitalSignatureFieldGenerateCMSSignature', {
        in_signer_cert,
        in_chain_certs_list: [],
        in_digest_algorithm_oid: await call('objectIdentifierCreateFromDigestAlgorithm', {
          in_algorithm: SHA256,
        }),
        in_signature_algorithm_oid: await call('objectIdentifierCreateFromIntArray', { in_list }),
        in_signature_value_buf: bytes(value),
        in_signedattributes_buf,
      }),
    );
    checkCms(signed, authority.certificate, '-cades');
    assert.equal(titleOf(signed), undefined);
    const updated = await save(doc, 1);
    assert.ok(startsWith(updated, signed));
    assert.equal(titleOf(updated), 'After the digest');
    assert.equal(await verdictOn(updated), 1);
  }
});

test('a saved room can be filled later from another document, but not overfilled or out of date', async () => {
  await assert.rejects(prepareCustom(-1), /out of range/);
  await assert.rejects(prepareCustom(2 ** 31), /room for a signature/);
  const prepared = await prepareCustom(4000);
  const doc = await open(await save(prepared.doc, 1));
  const [field] = await fieldsOf(doc);
  const { result: in_digest_buf } = await field.calculateDigest({ in_digest_algorithm_type: SHA256 });
  const in_signature_buf = await call('digitalSignatureFieldSignDigestPath', {
    in_digest_buf,
    in_pkcs12_keyfile_path: alice.p12,
    in_keyfile_password: PASSWORD,
    in_pades_mode: true,
  });
  const in_path = tempFile();
  await call('PDFDoc.saveCustomSignature', { doc, in_signature_buf, in_field: field.self, in_path });
  assert.deepEqual(pdfsig(in_path), [VALID]);

  await assert.rejects(prepared.finish(new ArrayBuffer(4001)), /room for only 4000/);
  await retitle(prepared.doc, 'Changed');
  await save(prepared.doc, 1);
  await assert.rejects(prepared.finish(in_signature_buf), /since the digest/);
});

test('signatures that OpenSSL made are verified, in the old formats too', async () => {
  const cms = (file, ...args) =>
    openssl(
      'cms',
      '-sign',
      '-binary',
      '-outform',
      'DER',
      '-signer',
      alice.certificate,
      '-inkey',
      alice.key,
      '-in',
      file,
      ...args,
    );
  const makers = [
    [0, (file) => cms(file, '-noattr')],
    [
      1,
      (file) =>
        Buffer.concat([Buffer.from([4, 0x82, 1, 0]), openssl('dgst', '-sha1', '-sign', alice.key, file)]),
    ],
    [2, (file) => cms(tempFile('.bin', openssl('dgst', '-sha1', '-binary', file)), '-nodetach')],
  ];
  const strict = await trusting(authority.certificate, { in_level: 1 });
  for (const [in_subfilter_type, make] of makers) {
    const doc = await open(plain);
    const field = await newField(doc);
    await field.createSigDictForCustomSigning({
      in_filter_name: '',
      in_subfilter_type,
      in_contents_size_to_reserve: 3000,
    });
    const o = await call('Obj.findObj', { o: await field.getSDFObj(), key: 'V' });
    await call('Obj.put', {
      o,
      key: 'Cert',
      input_obj: await call('SDFDoc.createIndirectString', { doc, buf_value: fileBytes(alice.certificate) }),
    });
    const in_signature_buf = bytes(make(lastSignature(await save(doc)).covers));
    const signed = Buffer.from(
      await call('PDFDoc.saveCustomSignatureBuffer', { doc, in_signature_buf, in_field: field.self }),
    );
    assert.equal(await verdictOn(signed), 1);
    assert.match(
      await (await verify(signed, strict)).getDigestStatusAsString(),
      in_subfilter_type ? /weak/ : /verified/,
    );
  }
});

test('a certificate is read as Node reads it', async () => {
  const expected = new crypto.X509Certificate(fs.readFileSync(alice.certificate));
  const certificate = on('X509Certificate', {
    self: await call('x509CertificateCreateFromBuffer', { in_cert_buf: bytes(expected.raw) }),
  });
  assert.equal(await certificate.getFingerprint({ in_digest_algorithm: SHA256 }), expected.fingerprint256);
  assert.equal(
    Buffer.from(await certificate.getSerialNumber()).toString('hex'),
    expected.serialNumber.toLowerCase(),
  );
  assert.equal(await certificate.getNotAfterEpochTime(), Date.parse(expected.validTo) / 1000);
  const in_oid = await call('objectIdentifierCreateFromIntArray', { in_list: [2, 5, 4, 10] });
  assert.deepEqual(
    await call('X501DistinguishedName.getStringValuesForAttribute', {
      self: await certificate.getSubjectField(),
      in_oid,
    }),
    ['Tëst'],
  );
  assert.equal(
    await call('X501DistinguishedName.hasAttribute', { self: await certificate.getIssuerField(), in_oid }),
    false,
  );
  const [self] = await certificate.getExtensions();
  assert.deepEqual(
    await call('ObjectIdentifier.getRawValue', {
      self: await call('X509Extension.getObjectIdentifier', { self }),
    }),
    [2, 5, 29, 15],
  );
  assert.equal(await call('X509Extension.isCritical', { self }), true);
  assert.match(await call('X509Extension.toString', { self }), /Key Usage: Digital Signature/);
  await assert.rejects(
    call('x509CertificateCreateFromBuffer', { in_cert_buf: bytes('junk') }),
    /no certificate/,
  );
  await assert.rejects(
    call('objectIdentifierCreateFromIntArray', { in_list: [7, 1] }),
    /no object identifier/,
  );
});
