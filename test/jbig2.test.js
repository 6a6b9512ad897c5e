'use strict';
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { test } = require('node:test');
const { call, open } = require('./support/client');
const { pagesPdf, stream } = require('./support/fixtures');
const { asFile, run } = require('./support/judges');
const { canvas, newDoc } = require('./support/viewer');

const [WIDTH, HEIGHT] = [64, 48];
const word = (value, bytes = 4) => Buffer.from(value.toString(16).padStart(2 * bytes, '0'), 'hex');
const bits = (text) =>
  Buffer.from(
    text
      .replaceAll(' ', '')
      .match(/.{1,8}/g)
      .map((byte) => parseInt(byte.padEnd(8, '0'), 2)),
  );
const joined = (parts) => Buffer.concat(parts.map((part) => Buffer.from(part)));
// Any bytes are valid arithmetic code, and stand for a picture that every decoder must agree on.
const noise = crypto
  .createHash('shake256', { outputLength: 600 })
  .update('noise')
  .digest()
  .map((byte) => Math.min(byte, 0xfe));

function segment(number, type, parts, referred = []) {
  const data = joined(parts);
  return joined([word(number), [type, referred.length << 5, ...referred, 1], word(data.length), data]);
}
const page = (width = WIDTH, height = HEIGHT) => segment(0, 48, [word(width), word(height), word(0, 11)]);
const REGION = joined([word(WIDTH), word(HEIGHT), word(0, 9)]);
const generic = (flags, adaptive, type = 38) => segment(1, type, [REGION, [flags, ...adaptive], noise]);

function pdfWith(segments, globals = []) {
  const image = `/Subtype /Image /Width ${WIDTH} /Height ${HEIGHT} /BitsPerComponent 1 /ColorSpace /DeviceGray
    /Filter /JBIG2Decode /DecodeParms << /JBIG2Globals 4 0 R >>`;
  const objects = [stream(joined(segments), image), stream(joined(globals))];
  return pagesPdf([{ content: '/Im Do', resources: '/XObject << /Im 3 0 R >>' }], { objects });
}

async function decoded(pdf) {
  const o = await call('SDFDoc.getObj', { doc: await open(pdf), obj_num: 3 });
  const reader = await call('filterReaderCreate', { filter: await call('Obj.getDecodedStream', { o }) });
  return Buffer.from(await call('FilterReader.read', { reader, buf_size: 1 << 20 }));
}

test('each coding gives the pixels that Poppler finds', async () => {
  const NOMINAL = [3, -1, -3, -1, 2, -2, -2, -2];
  // One symbol of 8 by 2 pixels, stored plainly, and a text of two of them.
  const symbols = segment(5, 0, [
    word(1, 2),
    word(1),
    word(1),
    bits('10 1110101 111111 00000'),
    [0xa5, 0x3c],
    bits('00000 00001'),
  ]);
  const codeLengths = bits(`0000 0001 ${'0000'.repeat(33)} 0`);
  const text = segment(
    6,
    6,
    [REGION, word(0x11, 2), word(0, 2), word(2), codeLengths, bits('0 1101 1 00 0000101 0 1000100 0 01')],
    [5],
  );
  const patterns = segment(1, 16, [[0, 4, 4], word(3), noise]);
  const cases = {
    generic: [[generic(0, NOMINAL)]],
    'moved pixels and prediction': [[generic(8, [-5, 0, 4, -3, 0, -7, 9, -1])]],
    ...Object.fromEntries(
      [1, 2, 3].map((number) => [`template ${number}`, [[generic(number << 1, [-6, -1])]]]),
    ),
    refinement: [[generic(0, NOMINAL, 36), segment(2, 42, [REGION, [0, -2, -1, 2, 1], noise], [1])]],
    'small refinement': [[generic(0, NOMINAL, 36), segment(2, 42, [REGION, [1], noise], [1])]],
    halftone: [
      [
        patterns,
        segment(2, 22, [REGION, [0], word(16), word(12), word(0, 8), word(1024, 2), word(40, 2), noise], [1]),
      ],
    ],
    'global symbols': [[text], [symbols]],
  };
  for (const [name, [segments, globals]] of Object.entries(cases)) {
    const pdf = pdfWith([page(), ...segments], globals);
    const file = asFile(pdf);
    run('pdfimages', file, file);
    const expected = run('tail', '-c', (WIDTH / 8) * HEIGHT, `${file}-000.pbm`).map((byte) => ~byte);
    assert.ok(
      expected.some((byte) => byte !== 0xff),
      name,
    );
    assert.deepEqual(await decoded(pdf), expected, name);
  }
});

test('damage keeps what came before it, and a page of absurd size is refused', async () => {
  const sound = [page(), generic(2, [3, -1])];
  const endlessText = segment(2, 6, [REGION, word(0, 2), word(0xffffffff), noise]);
  assert.deepEqual(await decoded(pdfWith([...sound, endlessText])), await decoded(pdfWith(sound)));
  assert.equal((await decoded(pdfWith([page(1 << 20, 1 << 20)]))).length, 0);
});

test('a small image whose page holds hundreds of millions of pixels is refused, and the page still draws', async () => {
  const image = `/Subtype /Image /Width ${WIDTH} /Height ${HEIGHT} /BitsPerComponent 1 /ColorSpace /DeviceGray /Filter /JBIG2Decode`;
  const content = '1 0 0 rg 0 0 306 792 re f 306 0 0 792 306 0 cm /Im Do';
  const huge = [[page(20_000, 20_000)], [page(2_600_000, 0xffffffff), segment(2, 50, [word(199)])]];
  for (const segments of huge) {
    const pdf = pagesPdf([{ content, resources: '/XObject << /Im 3 0 R >>' }], {
      objects: [stream(joined(segments), image)],
    });
    assert.equal((await decoded(pdf)).length, 0);
    const { docId } = await newDoc(pdf);
    assert.deepEqual((await canvas(docId)).at(25, 50), [255, 0, 0]);
  }
});
