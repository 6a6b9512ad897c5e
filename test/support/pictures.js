// Image files and ICC profiles, written by hand.
'use strict';
const zlib = require('node:zlib');

const words = (...numbers) =>
  Buffer.concat(numbers.map((number) => Buffer.from(Uint32Array.of(number).buffer).reverse()));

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

/** The gray levels of a PNG file of one channel, read without the module: { width, height, at(x, y) }. */
function readGrayPng(file) {
  const [width, height] = [file.readUInt32BE(16), file.readUInt32BE(20)];
  const [depth, colorType, interlace] = [file[24], file[25], file[28]];
  if (colorType !== 0 || interlace !== 0 || ![1, 8].includes(depth))
    throw new Error(`a PNG of type ${colorType}, depth ${depth}`);
  const parts = [];
  for (let at = 8; at < file.length; at += 12 + file.readUInt32BE(at)) {
    if (file.toString('latin1', at + 4, at + 8) === 'IDAT')
      parts.push(file.subarray(at + 8, at + 8 + file.readUInt32BE(at)));
  }
  const data = zlib.inflateSync(Buffer.concat(parts));
  const stride = Math.ceil((width * depth) / 8);
  const rows = [];
  for (let y = 0, previous = Buffer.alloc(stride); y < height; ++y) {
    const filter = data[y * (stride + 1)];
    const row = Buffer.from(data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const [left, up, corner] = [i ? row[i - 1] : 0, previous[i], i ? previous[i - 1] : 0];
      // Paeth's predictor: the neighbour nearest to left + up - corner, ties in that order.
      const [a, b, c] = [left, up, corner].map((value) => Math.abs(left + up - corner - value));
      const nearest = a <= b && a <= c ? left : b <= c ? up : corner;
      row[i] += [0, left, up, (left + up) >> 1, nearest][filter];
    }
    rows.push((previous = row));
  }
  const at = (x, y) => (depth === 8 ? rows[y][x] : (rows[y][x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0);
  return { width, height, at };
}

/** An RGB profile of sRGB's primaries, red first unless `swapped`, and of sRGB's curves unless `linear`. */
function rgbProfile({ swapped = false, linear = false } = {}) {
  const fixed = (...numbers) => words(...numbers.map((number) => Math.round(number * 65536)));
  const typed = (type, data) => Buffer.concat([Buffer.from(`${type}\0\0\0\0`), data]);
  const white = fixed(0.9642, 1, 0.8249);
  // sRGB's: (a x + b) ^ g from d on, c x below.
  const curve = linear
    ? typed('curv', words(0))
    : typed(
        'para',
        Buffer.concat([Buffer.from([0, 3, 0, 0]), fixed(2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045)]),
      );
  const [red, blue] = [fixed(0.4361, 0.2225, 0.0139), fixed(0.1431, 0.0606, 0.7141)];
  const tags = Object.entries({
    wtpt: typed('XYZ ', white),
    rXYZ: typed('XYZ ', swapped ? blue : red),
    gXYZ: typed('XYZ ', fixed(0.3851, 0.7169, 0.0971)),
    bXYZ: typed('XYZ ', swapped ? red : blue),
    rTRC: curve,
    gTRC: curve,
    bTRC: curve,
  });
  let end = 132 + 12 * tags.length;
  const table = tags.flatMap(([name, data]) => [
    Buffer.from(name),
    words((end += data.length) - data.length, data.length),
  ]);
  const header = Buffer.alloc(128);
  words(end, 0, 0x02100000).copy(header);
  header.write('mntrRGB XYZ ', 12);
  header.write('acsp', 36);
  white.copy(header, 68);
  return Buffer.concat([header, words(tags.length), ...table, ...tags.map(([, data]) => data)]);
}

/** An RGB profile with linear curves, whose first channel is sRGB's blue and whose last is its red. */
const swappingProfile = () => rgbProfile({ swapped: true, linear: true });

module.exports = { png, readGrayPng, rgbProfile, swappingProfile };
