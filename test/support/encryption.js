// Encryption written by hand (ISO 32000-2, 7.6.4), so that test files owe nothing to the code under test.
'use strict';
const crypto = require('node:crypto');
const { stream, pagesPdf, showText } = require('./fixtures');

const PADDING = Buffer.from('28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a', 'hex');
const PERMISSIONS = -4;

const hex = (bytes) => `<${bytes.toString('hex')}>`;
const digest = (name, ...parts) => crypto.createHash(name).update(Buffer.concat(parts)).digest();
const padded = (password) => Buffer.concat([Buffer.from(password), PADDING]).subarray(0, 32);
const xored = (key, value) => key.map((byte) => byte ^ value);

function cipher(mode, key, iv, data) {
  const made = crypto.createCipheriv(mode, key, iv);
  made.setAutoPadding(false);
  return Buffer.concat([made.update(data), made.final()]);
}

function rc4(key, data) {
  const state = [...Array(256).keys()];
  for (let i = 0, j = 0; i < 256; i++) {
    j = (j + state[i] + key[i % key.length]) % 256;
    [state[i], state[j]] = [state[j], state[i]];
  }
  const out = Buffer.alloc(data.length);
  for (let at = 0, i = 0, j = 0; at < data.length; at++) {
    i = (i + 1) % 256;
    j = (j + state[i]) % 256;
    [state[i], state[j]] = [state[j], state[i]];
    out[at] = data[at] ^ state[(state[i] + state[j]) % 256];
  }
  return out;
}

/** From revision 3 on: twenty passes, each with the key varied. */
const rc4Rounds = (key, data) =>
  Array.from({ length: 20 }, (_, round) => round).reduce((done, round) => rc4(xored(key, round), done), data);

/** Data of object `number` in AES, with the initialization vector in front (7.6.3). */
function sealed(key, number, data) {
  const objectKey =
    key.length === 32
      ? key
      : digest('md5', key, Buffer.from([number, 0, 0, 0, 0]), Buffer.from('sAlT')).subarray(0, 16);
  const iv = crypto.randomBytes(16);
  const padding = 16 - (data.length % 16);
  return Buffer.concat([
    iv,
    cipher(
      `aes-${objectKey.length * 8}-cbc`,
      objectKey,
      iv,
      Buffer.concat([data, Buffer.alloc(padding, padding)]),
    ),
  ]);
}

/** Algorithm 2.B. */
function hash(password, salt, extra = Buffer.alloc(0)) {
  let key = digest('sha256', password, salt, extra);
  for (let round = 0, last = 0; round < 64 || last > round - 32; round++) {
    const repeated = Buffer.concat(Array(64).fill(Buffer.concat([password, key, extra])));
    const done = cipher('aes-128-cbc', key.subarray(0, 16), key.subarray(16, 32), repeated);
    const sum = done.subarray(0, 16).reduce((total, byte) => total + byte, 0);
    key = digest(['sha256', 'sha384', 'sha512'][sum % 3], done);
    last = done.at(-1);
  }
  return key.subarray(0, 32);
}

/** Revision 6: a random key, wrapped for each password. */
function modernEntries(user, owner) {
  const key = crypto.randomBytes(32);
  const wrap = (password, extra = Buffer.alloc(0)) => {
    const [check, salt] = [crypto.randomBytes(8), crypto.randomBytes(8)];
    const entry = Buffer.concat([hash(Buffer.from(password), check, extra), check, salt]);
    return [entry, cipher('aes-256-cbc', hash(Buffer.from(password), salt, extra), Buffer.alloc(16), key)];
  };
  const [u, ue] = wrap(user);
  const [o, oe] = wrap(owner, u);
  const permissions = Buffer.alloc(16);
  permissions.writeInt32LE(PERMISSIONS);
  permissions.fill(0xff, 4, 8);
  permissions.write('Tadb', 8);
  const perms = cipher('aes-256-ecb', key, null, permissions);
  return {
    key,
    entries: `/V 5 /R 6 /Length 256 /O ${hex(o)} /U ${hex(u)} /OE ${hex(oe)} /UE ${hex(ue)} /Perms ${hex(perms)}`,
    method: 'AESV3',
  };
}

/** Revision 4: algorithms 2, 3 and 5. */
function legacyEntries(user, owner, id) {
  const fifty = (start) =>
    Array.from({ length: 50 }).reduce((done) => digest('md5', done.subarray(0, 16)), start);
  const o = rc4Rounds(fifty(digest('md5', padded(owner))).subarray(0, 16), padded(user));
  const p = Buffer.alloc(4);
  p.writeInt32LE(PERMISSIONS);
  const key = fifty(digest('md5', padded(user), o, p, id)).subarray(0, 16);
  const u = Buffer.concat([rc4Rounds(key, digest('md5', PADDING, id)), Buffer.alloc(16)]);
  return { key, entries: `/V 4 /R 4 /Length 128 /O ${hex(o)} /U ${hex(u)}`, method: 'AESV2' };
}

/**
 * A page of text and an attachment "a.txt", in a file of AES whose crypt filter covers only embedded files:
 * its strings and streams are plain. The user's password is `password`, the owner's "owner". Returns the file
 * and its key.
 */
function sealedAttachmentPdf(text, attachment, password, bits = 256) {
  const id = crypto.randomBytes(16);
  const { key, entries, method } =
    bits === 256 ? modernEntries(password, 'owner') : legacyEntries(password, 'owner', id);
  const filter = `/CF << /StdCF << /CFM /${method} /AuthEvent /EFOpen /Length ${bits / 8} >> >> /StmF /Identity /StrF /Identity /EFF /StdCF`;
  const pdf = pagesPdf([showText(text)], {
    objects: [
      '<< /Type /Filespec /F (a.txt) /UF (a.txt) /EF << /F 4 0 R >> >>',
      stream(sealed(key, 4, Buffer.from(attachment)), '/Type /EmbeddedFile'),
      `<< /Filter /Standard /P ${PERMISSIONS} ${entries} ${filter} >>`,
    ],
    catalog: '/Names << /EmbeddedFiles << /Names [(a.txt) 3 0 R] >> >>',
    trailer: `/Encrypt 5 0 R /ID [${hex(id)} ${hex(id)}]`,
  });
  return { pdf, key };
}

/** The data of an attachment in AES-256, as `sealedAttachmentPdf` encrypts it. */
function unsealed(key, data) {
  const decipher = crypto.createDecipheriv('aes-256-cbc', key, data.subarray(0, 16));
  return Buffer.concat([decipher.update(data.subarray(16)), decipher.final()]);
}

module.exports = { sealedAttachmentPdf, unsealed };
