// Other programs' verdicts on what the module wrote. Each takes a PDF as a path or as bytes.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-test-'));
process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
// A sanitizer's runtime is for this process alone.
delete process.env.LD_PRELOAD;
let files = 0;

/** A new path that is cleaned up afterwards, holding `data` if that is given. */
function tempFile(extension = '.pdf', data = undefined) {
  const file = path.join(folder, `${++files}${extension}`);
  if (data !== undefined) fs.writeFileSync(file, Buffer.from(data));
  return file;
}

const asFile = (pdf) => (typeof pdf === 'string' ? pdf : tempFile('.pdf', pdf));
/** A program's output; it throws if the program fails. */
const run = (program, ...args) =>
  execFileSync(program, args.map(String), { maxBuffer: 1 << 30, stdio: 'pipe' });

/** Throws on any error or warning. */
const checkPdf = (pdf, ...options) => run('qpdf', '--check', ...options, asFile(pdf)).toString();
const pdfText = (pdf, ...options) => run('pdftotext', ...options, asFile(pdf), '-').toString();
const pdfInfo = (pdf, ...options) => run('pdfinfo', ...options, asFile(pdf)).toString();
const pdfJson = (pdf, ...options) => JSON.parse(run('qpdf', '--json', ...options, asFile(pdf)));
/** The whole file with its streams decoded, as Latin-1 text. */
const pdfSource = (pdf) =>
  run('qpdf', '--qdf', '--object-streams=disable', asFile(pdf), '-').toString('latin1');
/** With only the appearances that the file holds; Poppler would invent the missing ones. */
// Uncompressed: qpdf 12 writes an empty stream as Flate data of no bytes, after which Poppler 25 reads no more of
// the page's content.
const flattened = (pdf) => run('qpdf', '--compress-streams=n', '--flatten-annotations=all', asFile(pdf), '-');

/** Rows of pixels from the top, with `channels` bytes each. */
function picture(width, height, data, channels) {
  const at = (x, y) => {
    const offset = (Math.floor(y) * width + Math.floor(x)) * channels;
    return [...data.subarray(offset, offset + 3)];
  };
  return { width, height, data, channels, at };
}

/** A page as Poppler draws it: { width, height, at(x, y) → [r, g, b] }. */
function drawPage(pdf, { page = 1, dpi = 72, options = [] } = {}) {
  const ppm = run('pdftoppm', '-r', dpi, '-f', page, '-l', page, '-cropbox', ...options, asFile(pdf));
  const [header, width, height] = ppm.toString('latin1', 0, 40).match(/^P6\s(\d+)\s(\d+)\s255\s/);
  return picture(Number(width), Number(height), ppm.subarray(header.length), 3);
}

/** The share of pixels, 0 to 1, in which two pictures clearly differ. */
function difference(a, b, tolerance = 48) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let pixel = 0; pixel < a.width * a.height; pixel++) {
    const gap = (channel) =>
      Math.abs(a.data[pixel * a.channels + channel] - b.data[pixel * b.channels + channel]);
    if (Math.max(gap(0), gap(1), gap(2)) > tolerance) differing++;
  }
  return differing / (a.width * a.height);
}

module.exports = {
  tempFile,
  asFile,
  run,
  checkPdf,
  pdfText,
  pdfInfo,
  pdfJson,
  pdfSource,
  flattened,
  picture,
  drawPage,
  difference,
};
