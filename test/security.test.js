'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { call, on, bytes, open, save } = require('./support/client');
const { retitle, titleOf, startsWith } = require('./support/edits');
const { stream, pagesPdf, showText } = require('./support/fixtures');
const { asFile, run, checkPdf, pdfText } = require('./support/judges');
const { sealedAttachmentPdf, unsealed } = require('./support/encryption');

const original = pagesPdf([showText('Secret')], {
  objects: [stream('<plain-metadata/>', '/Type /Metadata /Subtype /XML'), '<< /Title (Hidden) >>'],
  catalog: '/Metadata 3 0 R',
  trailer: '/Info 4 0 R',
});
const encrypted = (...options) =>
  run(
    'qpdf',
    '--allow-weak-crypto',
    '--object-streams=generate',
    '--encrypt',
    'üser',
    'owner',
    ...options,
    '--',
    asFile(original),
    '-',
  );
const handler = (sh) => on('SecurityHandler', { sh });
const handlerOf = async (doc) => handler(await call('PDFDoc.getSecurityHandler', { doc }));
const unlock = (doc, password) => call('PDFDoc.initStdSecurityHandlerUString', { doc, password });

async function protect(sh, flags = 0) {
  const doc = await open(original);
  await call('PDFDoc.setSecurityHandler', { doc, no_own_handler: sh.sh });
  return save(doc, flags);
}

test('files of every algorithm open with either password, and stay encrypted as they were', async () => {
  const cases = [
    [1, '40'],
    [2, '128', '--use-aes=n'],
    [3, '128', '--use-aes=y', '--cleartext-metadata'],
    [4, '256', '--force-R5'],
    [4, '256'],
  ];
  for (const [algorithm, ...options] of cases) {
    const file = encrypted(...options);
    for (const password of ['üser', 'owner']) {
      const doc = await open(file);
      assert.equal(await call('PDFDoc.initSecurityHandler', { doc }), false);
      assert.equal(await unlock(doc, 'wrong'), false);
      assert.equal(await unlock(doc, password), true);
      const sh = await handlerOf(doc);
      assert.equal(await sh.getEncryptionAlgorithmID(), algorithm);
      assert.equal(await sh.getPermission({ p: 8 }), password === 'owner');
      await retitle(doc, 'Changed');
      assert.ok(startsWith(await save(doc, 1), file));
      const saved = await save(doc, password === 'owner' ? 0x10 : 1);
      checkPdf(saved, '--password=üser');
      assert.equal(titleOf(saved, '-opw', 'owner'), 'Changed');
      await call('PDFDoc.removeSecurity', { doc });
      const decrypted = await save(doc, 1);
      assert.match(pdfText(decrypted), /Secret/);
      assert.match(run('pdfinfo', '-meta', asFile(decrypted)).toString(), /<plain-metadata/);
    }
  }
});

test('a locked document gives errors, not garbage, and a damaged one opens with its password', async () => {
  const doc = await open(
    Buffer.from(
      encrypted('256')
        .toString('latin1')
        .replace(/startxref\n\d+/, 'startxref\n1'),
      'latin1',
    ),
  );
  for (const command of [
    'PDFDoc.getPageCount',
    'PDFDoc.getRoot',
    'PDFDoc.saveMemoryBuffer',
    'PDFDoc.removeSecurity',
  ]) {
    await assert.rejects(call(command, { doc }), /password has not been given/);
  }
  const sh = await handlerOf(doc);
  assert.equal(await sh.isUserPasswordRequired(), true);
  await sh.initPasswordNonAscii({ password: 'owner and more', pwd_length: 5 });
  await assert.rejects(sh.initPasswordNonAscii({ password: 'owner', pwd_length: 6 }), /pwd_length/);
  assert.equal(await call('SDFDoc.initSecurityHandler', { doc }), true);
  assert.equal(await sh.getMasterPassword(), 'owner');
  assert.match(pdfText(await save(doc), '-opw', 'owner'), /Secret/);
});

test('each algorithm encrypts with the passwords and permissions that were set', async () => {
  for (const [crypt_type, revision] of [6, 2, 3, 4, 6].entries()) {
    const sh = handler(await call('securityHandlerCreate', { crypt_type }));
    await sh.changeUserPasswordUString({ password: 'üser' });
    await sh.changeMasterPasswordBuffer({ password_buf: bytes('owner') });
    await sh.setPermission({ perm: 2, value: false });
    await sh.setEncryptMetadata({ encrypt_metadata: crypt_type !== 3 });
    const saved = await protect(sh, crypt_type ? 0 : 0x10);
    const report = checkPdf(saved, '--password=üser');
    assert.match(
      report,
      new RegExp(`R = ${revision}[^]*extract for any purpose: not allowed[^]*print low resolution: allowed`),
    );
    assert.equal(titleOf(saved, '-opw', 'owner'), 'Hidden');
    assert.match(pdfText(saved, '-opw', 'owner'), /Secret/);
    assert.deepEqual(
      ['Secret', 'Hidden', 'plain-metadata'].map((text) => saved.includes(text)),
      [false, false, crypt_type === 3],
    );
    await assert.rejects(
      call('SecurityHandler.destroy', { auto_dealloc_obj: sh.sh }),
      /belongs to a document/,
    );
  }
});

test('without an owner password the empty one does not open the file, and every byte of a password counts', async () => {
  for (const [key_len, enc_code] of [
    [56, 2],
    [16, 3],
    [256, 4],
  ]) {
    const sh = handler(
      await call('securityHandlerCreateFromEncCode', { name: 'Standard', key_len, enc_code }),
    );
    await sh.changeUserPasswordUString({ password: 'ab' });
    checkPdf(await protect(sh), '--password=ab');
    await sh.changeUserPasswordBuffer({ password_buf: bytes('ab\0cd') });
    const saved = await protect(sh);
    assert.throws(() => checkPdf(saved), /invalid password/);
    const doc = await open(saved);
    assert.equal(await unlock(doc, 'ab'), false);
    assert.equal(
      await call('PDFDoc.initStdSecurityHandlerBuffer', { doc, password_buf: bytes('ab\0cd') }),
      true,
    );
  }
});

test('changing a permission keeps the password that was never given', async () => {
  for (const [password, ...options] of [
    ['owner', '256'],
    ['üser', '256'],
    ['üser', '128', '--use-aes=y'],
  ]) {
    const doc = await open(encrypted(...options));
    await unlock(doc, password);
    await (await handlerOf(doc)).setPermission({ perm: 0, value: false });
    assert.equal(await call('SDFDoc.isFullSaveRequired', { doc }), true);
    const saved = await save(doc, 1);
    assert.match(checkPdf(saved, '--password=üser'), /is user password[^]*print low resolution: not allowed/);
    assert.match(checkPdf(saved, '--password=owner'), /is owner password/);
  }
});

test('a file of the custom handler opens only once its id is registered', async () => {
  const sh = handler(await call('velmoraCustomSecurityHandlerCreate', { custom_id: 42 }));
  await sh.changeUserPasswordUString({ password: 'secret' });
  const saved = await protect(sh);
  checkPdf(saved, '--password=42:secret');
  const doc = await open(saved);
  assert.equal(await unlock(doc, 'secret'), false);
  await call('corvexAddVelmoraCustomHandler', { custom_id: 42 });
  assert.equal(await unlock(doc, 'secret'), true);
});

test('a file that encrypts only its attachments opens, draws and saves without a password', async () => {
  const attachment = async (doc) => {
    const fs = await call('fileSpecCreateFromObj', { f: await call('SDFDoc.getObj', { doc, obj_num: 3 }) });
    const reader = await call('filterReaderCreate', { filter: await call('FileSpec.getFileData', { fs }) });
    return Buffer.from(await call('FilterReader.readAllIntoBuffer', { reader })).toString();
  };
  /** The attachment as stored; qpdf does not apply the crypt filter of embedded files. */
  const stored = (pdf) => run('qpdf', '--password=üser', '--show-attachment=a.txt', asFile(pdf));
  for (const bits of [128, 256]) {
    const { pdf, key } = sealedAttachmentPdf('Open page', 'Sealed words', 'üser', bits);
    const doc = await open(pdf);
    assert.equal(await call('PDFDoc.initSecurityHandler', { doc }), true);
    const page = await call('PDFDoc.getPage', { doc, page_number: 1 });
    const d = await call('pdfDrawCreate', { dpi: 18 });
    assert.ok(Buffer.from((await call('PDFDraw.getBitmap', { d, page })).buf).some((byte) => byte < 128));
    await assert.rejects(attachment(doc), /encrypted: give the document's password/);

    await retitle(doc, 'Changed');
    // Linearizing renumbers objects, and before AES-256 each object's key depends on its number.
    const saves = [await save(doc), await save(doc, 1)];
    if (bits === 256) saves.push(await save(doc, 0x10));
    else await assert.rejects(save(doc, 0x10), /encrypted: give the document's password/);
    for (const saved of saves) {
      checkPdf(saved, '--password=üser');
      assert.match(
        run('qpdf', '--show-encryption', asFile(saved)).toString(),
        /stream encryption method: none\nstring encryption method: none\nfile encryption method: AESv\d/,
      );
      assert.match(pdfText(saved), /Open page/);
      assert.deepEqual(stored(saved), stored(pdf));
      if (bits === 256) assert.equal(unsealed(key, stored(saved)).toString(), 'Sealed words');
    }
    await assert.rejects(
      call('PDFDoc.removeSecurity', { doc }).then(() => save(doc)),
      /encrypted: give the document's password/,
    );

    const replace = async (doc) =>
      call('Obj.setStreamData', {
        obj: await call('SDFDoc.getObj', { doc, obj_num: 4 }),
        data_buf: bytes('New words'),
      });
    const fresh = await open(pdf);
    await replace(fresh);
    await assert.rejects(save(fresh), /password has not been given/);

    const later = await open(await save(await open(pdf)));
    assert.equal(await unlock(later, 'üser'), true);
    assert.equal(await attachment(later), 'Sealed words');
    await replace(later);
    const replaced = await save(later);
    assert.match(pdfText(replaced), /Open page/);
    if (bits === 256) assert.equal(unsealed(key, stored(replaced)).toString(), 'New words');
    const reopened = await open(replaced);
    await assert.rejects(attachment(reopened), /encrypted/);
    assert.equal(await unlock(reopened, 'üser'), true);
    assert.equal(await attachment(reopened), 'New words');
    await call('PDFDoc.removeSecurity', { doc: later });
    assert.equal(stored(await save(later)).toString(), 'New words');
  }
});
