'use strict';
const { test, before } = require('node:test');
const assert = require('node:assert/strict');
const { call, on, bytes, rect, open, save } = require('./support/client');
const { retitle } = require('./support/edits');
const { pagesPdf, showText } = require('./support/fixtures');
const { asFile, run, checkPdf } = require('./support/judges');
const { PASSWORD, openssl, startAuthority } = require('./support/pki');
const {
  newField,
  fieldsOf,
  sign,
  trusting,
  verify,
  pdfsig,
  lastSignature,
  checkCms,
} = require('./support/signing');

const textField = (name) => `<< /Type /Annot /Subtype /Widget /FT /Tx /T (${name}) /Rect [72 72 200 90] >>`;
const form = pagesPdf([{ content: showText('Pay 100'), entries: '/Annots [3 0 R 4 0 R]' }], {
  objects: [textField('Free'), textField('Fixed')],
  catalog: '/AcroForm << /Fields [3 0 R 4 0 R] >>',
});
let authority, alice, options;

before(async () => {
  authority = await startAuthority();
  alice = authority.issue('Alice');
  options = await trusting(authority.certificate);
});

const statusesOf = async (result) => [
  await result.getDocumentStatus(),
  await result.getDigestStatus(),
  await result.getTrustStatus(),
  await result.getPermissionsStatus(),
];
const trustOf = async (result) =>
  on('TrustVerificationResult', { self: await result.getTrustVerificationResult() });
const replaced = (pdf, from, to) => Buffer.from(pdf.toString('latin1').replace(from, to), 'latin1');

test('each way of being wrong has its own status', async () => {
  const signed = await sign(form, alice);
  const expired = authority.issue('Expired', {
    ca: ['-startdate', '20200101000000Z', '-enddate', '20210101000000Z'],
  });
  const unchecking = await trusting(authority.certificate);
  await unchecking.enableDigestVerification({ in_on_or_off: false });
  const cases = {
    sound: [signed, options, [0, 0, 0, 0]],
    'altered byte': [replaced(signed, 'Pay 100', 'Pay 900'), options, [0, 1, 0, 0]],
    'forged value': [
      replaced(
        signed,
        /([0-9A-F])([0-9A-F]{7}0{999,}>)/,
        (_, digit, rest) => (digit === '1' ? '2' : '1') + rest,
      ),
      options,
      [0, 2, 0, 0],
    ],
    stranger: [signed, await trusting(), [0, 0, 1, 0]],
    'trusted for something else': [
      signed,
      await trusting(authority.certificate, { in_trust_flags: 4 }),
      [0, 0, 1, 0],
    ],
    expired: [await sign(form, expired), options, [0, 0, 3, 0]],
    'digest not checked': [signed, unchecking, [0, 5, 0, 0]],
    'wider gap': [replaced(signed, /(ByteRange\[0 \d+)\d /, '$1  '), options, [2, 6, 6, 4]],
    'junk for contents': [replaced(signed, '/Contents<3082', '/Contents<FFFF'), options, [3, 6, 6, 0]],
    'junk appended': [Buffer.concat([signed, Buffer.from('6 0 obj\nnull\nendobj\n')]), options, [0, 0, 0, 2]],
  };
  for (const [name, [pdf, using, expected]] of Object.entries(cases)) {
    const result = await verify(pdf, using);
    assert.deepEqual(
      [name, await statusesOf(result), await result.getVerificationStatus()],
      [name, expected, name === 'sound'],
    );
  }
});

test('later changes are judged by the permissions and the locks', async () => {
  const fill = (field_name) => async (doc) =>
    call('Field.setValueAsString', { field: await call('PDFDoc.getField', { doc, field_name }), value: 'x' });
  const object = (doc, obj_num) => call('SDFDoc.getObj', { doc, obj_num });
  const pageOf = (doc) => call('PDFDoc.getPage', { doc, page_number: 1 });
  const rewrite = async (doc) => {
    const input_obj = await call('SDFDoc.createIndirectStream', {
      doc,
      data_buf: bytes(showText('Pay 900')),
      no_own_filter_chain: '0',
    });
    await call('Obj.put', { o: await object(doc, 5), key: 'Contents', input_obj });
  };
  const signOver = (F) => async (doc) => {
    const field = await newField(doc);
    await field.signOnNextSave({ in_pkcs12_keyfile_path: alice.p12, in_password: PASSWORD });
    const o = await field.getSDFObj();
    await call('Obj.putName', { o, key: 'Subtype', name: 'Widget' });
    await call('Obj.pushBack', {
      o: await call('Page.getAnnots', { page: await pageOf(doc) }),
      input_obj: o,
    });
    await call('Obj.putRect', { o, key: 'Rect', x1: 0, y1: 0, x2: 600, y2: 800 });
    await call('Obj.putNumber', { o, key: 'F', value: F });
  };
  const [SHOWN, HIDDEN, ONLY_PRINTED] = [0, 2, 36];
  // The types of change that are reported without certification, and with the permissions 1, 2 and 3.
  const [FILLED, SIGNED, ANNOTATION, LOCKED, STRUCTURE, PAGE, PAGES, OTHER] = Array(8).keys();
  const _ = undefined;
  const edits = [
    [fill('Free'), [_, FILLED, _, _]],
    [fill('Fixed'), [LOCKED, FILLED, LOCKED, LOCKED]],
    [
      async (doc) =>
        (await newField(doc)).signOnNextSave({ in_pkcs12_keyfile_path: alice.p12, in_password: PASSWORD }),
      [_, SIGNED, _, _],
    ],
    [signOver(SHOWN), [_, SIGNED, SIGNED, SIGNED]],
    [signOver(ONLY_PRINTED), [_, SIGNED, SIGNED, SIGNED]],
    [signOver(HIDDEN), [_, SIGNED, _, _]],
    [
      async (doc) =>
        call('Page.annotPushBack', {
          page: await pageOf(doc),
          annot: await call('annotCreate', { doc, type: 0, pos: rect(0, 0, 9, 9) }),
        }),
      [_, ANNOTATION, ANNOTATION, _],
    ],
    [
      async (doc) =>
        call('Obj.putRect', { o: await object(doc, 3), key: 'Rect', x1: 0, y1: 0, x2: 600, y2: 800 }),
      Array(4).fill(STRUCTURE),
    ],
    [rewrite, Array(4).fill(PAGE)],
    [
      async (doc) => call('Obj.putNumber', { o: await object(doc, 2), key: 'Rotate', value: 90 }),
      Array(4).fill(PAGE),
    ],
    [
      async (doc) =>
        call('PDFDoc.pagePushBack', {
          doc,
          page: await call('PDFDoc.pageCreate', { doc, media_box: rect(0, 0, 9, 9) }),
        }),
      Array(4).fill(PAGES),
    ],
    [(doc) => retitle(doc, 'Other'), [_, OTHER, OTHER, OTHER]],
  ];
  for (const in_perms of [0, 1, 2, 3]) {
    const prepare = async (field) => {
      await field.setDocumentPermissions({ in_perms });
      await field.setFieldPermissions({ in_action: 1, in_field_names_list: ['Fixed'] });
    };
    const signed = await sign(form, alice, {
      how: in_perms ? 'certifyOnNextSave' : 'signOnNextSave',
      prepare,
    });
    assert.equal(await call('PDFDoc.getDigitalSignaturePermissions', { doc: await open(signed) }), in_perms);
    for (const [index, [edit, expected]] of edits.entries()) {
      const doc = await open(signed);
      await edit(doc);
      const result = await verify(await save(doc, 1), options);
      const types = await Promise.all(
        (await result.getDisallowedChanges()).map((self) => call('DisallowedChange.getType', { self })),
      );
      const type = expected[in_perms];
      assert.deepEqual(
        [in_perms, index, types, await statusesOf(result)],
        [in_perms, index, type === _ ? [] : [type], [0, 0, 0, type === _ ? 1 : 2]],
      );
    }
    const unsaved = await open(signed);
    await rewrite(unsaved);
    assert.equal(await (await verify(unsaved, options)).getPermissionsStatus(), 2);
  }
});

test('fields that a certified form offers can be signed in turn, unless a signature locks them', async () => {
  const signatureField = (name) =>
    `<< /Type /Annot /Subtype /Widget /FT /Sig /T (${name}) /Rect [72 72 200 90] >>`;
  const offered = pagesPdf([{ entries: '/Annots [3 0 R 4 0 R]' }], {
    objects: [
      signatureField('Author'),
      signatureField('Shown'),
      '<< /FT /Sig /T (Bare) >>',
      '<< /FT /Sig /T (Late) >>',
    ],
    catalog: '/AcroForm << /Fields [3 0 R 4 0 R 5 0 R 6 0 R] >>',
  });
  const doc = await open(offered);
  const [author, shown, bare, late] = await fieldsOf(doc);
  await bare.setFieldPermissions({ in_action: 2, in_field_names_list: ['Author', 'Shown'] });
  assert.deepEqual(await bare.getLockedFields(), ['Late']);
  const verdicts = [];
  for (const field of [author, shown, bare, late]) {
    await field[field === author ? 'certifyOnNextSave' : 'signOnNextSave']({
      in_pkcs12_keyfile_path: alice.p12,
      in_password: PASSWORD,
    });
    verdicts.push(
      await call('PDFDoc.verifySignedDigitalSignatures', {
        doc: await open(await save(doc, 1)),
        opts: options.self,
      }),
    );
  }
  assert.deepEqual(verdicts, [1, 1, 1, 4]);
});

for (const profile of ['crl', 'ocsp']) {
  test(`revocation is found by ${profile}, and its evidence serves offline`, async () => {
    const signer = authority.issue(`Asks ${profile}`, { profile });
    const signed = await sign(form, signer, {
      how: 'certifyOnNextSave',
      prepare: (field) => field.setDocumentPermissions({ in_perms: 1 }),
    });
    authority.requests.length = 0;
    await verify(signed, await trusting());
    assert.deepEqual(authority.requests, [], "a stranger's addresses are not visited");

    const doc = await open(signed);
    const [field] = await fieldsOf(doc);
    assert.equal(
      await field.enableLTVOfflineVerification({ in_verification_result: (await verify(doc, options)).self }),
      true,
    );
    const lasting = await save(doc, 1);
    checkPdf(lasting);
    authority.isDown = true;
    assert.deepEqual(await statusesOf(await verify(signed, options)), [0, 0, 4, 0]);
    assert.deepEqual(await statusesOf(await verify(lasting, options)), [0, 0, 0, 1]);
    authority.isDown = false;

    authority.revoke(signer);
    for (const pdf of [signed, lasting]) assert.equal(await (await verify(pdf, options)).getTrustStatus(), 2);
    const offline = await trusting(authority.certificate);
    await offline.enableOnlineRevocationChecking({ in_on_or_off: false });
    assert.match(
      await (await trustOf(await verify(signed, offline))).getResultString(),
      /revocation .* was not checked/,
    );
  });
}

test('a path leads through an intermediate authority, until that is revoked', async () => {
  const intermediate = await startAuthority(authority);
  const signed = await sign(form, intermediate.issue('Below', { profile: 'crl' }));
  checkCms(signed, authority.certificate);
  const result = await verify(signed, options);
  assert.deepEqual(
    [await result.getVerificationStatus(), (await (await trustOf(result)).getCertPath()).length],
    [true, 3],
  );

  authority.revoke(intermediate);
  const revoked = await verify(signed, options);
  assert.deepEqual(await statusesOf(revoked), [0, 0, 2, 0]);
  assert.match(await (await trustOf(revoked)).getResultString(), /Intermediate/);
});

async function stamping(service = 'stamp') {
  const in_timestamping_config = await call('timestampingConfigurationCreateFromURL', {
    in_url: `${authority.url}/${service}`,
  });
  return { in_timestamping_config, in_timestamp_response_verification_options: options.self };
}

test('a document timestamp is accepted by OpenSSL, breaks no certification, and dates the signature', async () => {
  const certified = await sign(form, alice, {
    how: 'certifyOnNextSave',
    prepare: (field) => field.setDocumentPermissions({ in_perms: 1 }),
  });
  for (const original of [
    certified,
    await sign(run('qpdf', '--encrypt', '', 'o', '256', '--', asFile(form), '-'), alice),
  ]) {
    const doc = await open(original);
    await (await newField(doc)).timestampOnNextSave(await stamping());
    authority.isDown = true;
    await assert.rejects(save(doc, 1), /503/);
    authority.isDown = false;
    const stamped = await save(doc, 1);
    const { contents, covers } = lastSignature(stamped);
    openssl('ts', '-verify', '-token_in', '-in', contents, '-data', covers, '-CAfile', authority.certificate);
    assert.equal(
      await call('PDFDoc.verifySignedDigitalSignatures', { doc: await open(stamped), opts: options.self }),
      1,
    );
    assert.equal(await (await trustOf(await verify(stamped, options))).getTimeOfTrustVerificationEnum(), 1);
    assert.equal(
      await (await verify(replaced(stamped, '%PDF-1.7', '%PDF-1.6'), options, 1)).getDigestStatus(),
      1,
    );
  }
});

test('an embedded timestamp keeps a signature good whose certificate is revoked later', async () => {
  const signer = authority.issue('Leaves', { profile: 'crl' });
  const doc = await open(await sign(form, signer));
  const [field] = await fieldsOf(doc);
  const in_signature_buf = await call('TimestampingResult.getData', {
    self: await field.generateContentsWithEmbeddedTimestamp(await stamping()),
  });
  const stamped = Buffer.from(
    await call('PDFDoc.saveCustomSignatureBuffer', { doc, in_signature_buf, in_field: field.self }),
  );
  checkCms(stamped, authority.certificate);
  assert.deepEqual(pdfsig(stamped), ['Signature is Valid.']);

  // These times are in whole seconds.
  await new Promise((resolve) => setTimeout(resolve, 1100));
  authority.revoke(signer);
  const trust = await trustOf(await verify(stamped, options));
  assert.deepEqual([await trust.wasSuccessful(), await trust.getTimeOfTrustVerificationEnum()], [true, 1]);
  assert.equal(
    await call('EmbeddedTimestampVerificationResult.getVerificationStatus', {
      self: await trust.getEmbeddedTimestampVerificationResult(),
    }),
    true,
  );
});

test('testing an authority reports a replay, a stranger and a failure, and logs in', async () => {
  let first, login;
  authority.services.replay = (query, request) => (
    (login = request.headers.authorization),
    (first ??= authority.services.stamp(query))
  );
  const outcome = async (self, using = options) => {
    const result = on('TimestampingResult', {
      self: await call('TimestampingConfiguration.testConfiguration', { self, in_opts: using.self }),
    });
    return `${await result.getStatus()}: ${await result.getString()}`;
  };
  const self = (await stamping('replay')).in_timestamping_config;
  await call('TimestampingConfiguration.setTimestampAuthorityServerUsername', { self, in_username: 'me' });
  await call('TimestampingConfiguration.setTimestampAuthorityServerPassword', { self, in_password: 'pw' });
  assert.match(await outcome(self), /^true/);
  assert.equal(login, `Basic ${btoa('me:pw')}`);
  assert.match(await outcome(self), /^false.*another request/);
  assert.match(
    await outcome((await stamping()).in_timestamping_config, await trusting()),
    /^false.*not trusted/,
  );
  assert.match(await outcome((await stamping('nothing')).in_timestamping_config), /^false.*503/);
});

test('trust comes from a bundle or a trust list too', async () => {
  const signed = await sign(form, alice);
  const [bundled, listed] = [await trusting(), await trusting()];
  const bundle = openssl('crl2pkcs7', '-nocrl', '-certfile', authority.certificate, '-outform', 'DER');
  await bundled.addTrustedCertificates({ in_P7C_binary_DER_certificates_file_data_buf: bytes(bundle) });
  const der = openssl('x509', '-in', authority.certificate, '-outform', 'DER').toString('hex');
  const fdf = `%FDF-1.2\n1 0 obj\n<< /FDF << /PPK << /Import [<< /Certs [<${der}>] >>] >> >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n`;
  await listed.loadTrustList({
    in_fdf_cert_exchange_data: await call('fdfDocCreateFromMemoryBuffer', { buf: bytes(fdf) }),
  });
  for (const using of [bundled, listed])
    assert.equal(await (await verify(signed, using)).getVerificationStatus(), true);
});
