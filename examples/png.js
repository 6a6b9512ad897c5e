// Just enough of PNG to write a canvas to a file.
'use strict';
const { promisify } = require('node:util');
const deflate = promisify(require('node:zlib').deflate);

const SIGNATURE = Buffer.from('\x89PNG\r\n\x1a\n', 'latin1');
const CRC_TABLE = Int32Array.from({ length: 256 }, (_, value) => {
  for (let bit = 0; bit < 8; bit++) value = (value >>> 1) ^ (value & 1 ? 0xedb88320 : 0);
  return value;
});

/** @param {number} value */
function uint32(value) {
  const bytes = Buffer.alloc(4);
  bytes.writeUInt32BE(value >>> 0);
  return bytes;
}

/**
 * @param {string} type
 * @param {Buffer[]} data
 */
function chunk(type, ...data) {
  const body = Buffer.concat([Buffer.from(type), ...data]);
  const crc = ~body.reduce((sum, byte) => CRC_TABLE[(sum ^ byte) & 0xff] ^ (sum >>> 8), ~0);
  return Buffer.concat([uint32(body.length - 4), body, uint32(crc)]);
}

/**
 * The reply of "GetCanvas" as a PNG file.
 * @param {{ pageWidth: number, pageHeight: number, pageBuf: ArrayBuffer }} canvas
 */
async function encodePng({ pageWidth, pageHeight, pageBuf }) {
  const stride = 4 * pageWidth;
  // Each row starts with a 0, which says that it is not filtered.
  const rows = Buffer.alloc((stride + 1) * pageHeight);
  for (let y = 0; y < pageHeight; y++)
    rows.set(new Uint8Array(pageBuf, y * stride, stride), y * (stride + 1) + 1);
  const eightBitRgba = Buffer.from([8, 6, 0, 0, 0]);
  const header = chunk('IHDR', uint32(pageWidth), uint32(pageHeight), eightBitRgba);
  return Buffer.concat([SIGNATURE, header, chunk('IDAT', await deflate(rows)), chunk('IEND')]);
}

module.exports = { encodePng };
