// Image files and ICC profiles, written by hand.
'use strict';
const zlib = require('node:zlib');

const words = (...numbers) => Buffer.concat(numbers.map((number) => Buffer.from(Uint32Array.of(number).buffer).reverse()));

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type), Buffer.from(data)]);
  // A gzip file ends with the same checksum.
  return Buffer.concat([words(data.length), body, zlib.gzipSync(body).subarray(-8, -4).reverse()]);
}

/** A PNG file of these rows of bytes; `chunks` are further ones, by their type. */
function png(width, rows, { depth = 8, colorType = 6, chunks = {} } = {}) {
  return Buffer.concat([
    Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'),
    chunk('IHDR', [...words(width, rows.length), depth, colorType, 0, 0, 0]),
    ...Object.entries(chunks).map(([type, data]) => chunk(type, data)),
    chunk('IDAT', zlib.deflateSync(Buffer.from(rows.flatMap((row) => [0, ...row])))),
    chunk('IEND', []),
  ]);
}

/** An RGB profile with linear curves, whose first channel is sRGB's blue and whose last is its red. */
function swappingProfile() {
  const fixed = (...numbers) => words(...numbers.map((number) => Math.round(number * 65536)));
  const typed = (type, data) => Buffer.concat([Buffer.from(`${type}\0\0\0\0`), data]);
  const white = fixed(0.9642, 1, 0.8249);
  const linear = typed('curv', words(0));
  const tags = Object.entries({
    wtpt: typed('XYZ ', white),
    rXYZ: typed('XYZ ', fixed(0.1431, 0.0606, 0.7141)),
    gXYZ: typed('XYZ ', fixed(0.3851, 0.7169, 0.0971)),
    bXYZ: typed('XYZ ', fixed(0.4361, 0.2225, 0.0139)),
    rTRC: linear,
    gTRC: linear,
    bTRC: linear,
  });
  let end = 132 + 12 * tags.length;
  const table = tags.flatMap(([name, data]) => [Buffer.from(name), words((end += data.length) - data.length, data.length)]);
  const header = Buffer.alloc(128);
  words(end, 0, 0x02100000).copy(header);
  header.write('mntrRGB XYZ ', 12);
  header.write('acsp', 36);
  white.copy(header, 68);
  return Buffer.concat([header, words(tags.length), ...table, ...tags.map(([, data]) => data)]);
}

module.exports = { png, swappingProfile };
