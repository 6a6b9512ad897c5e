// Writes the pages of a PDF file as PNG files, and prints the text of the first.
// Usage: npm start -- [file.pdf] [output folder]
'use strict';
const fs = require('node:fs/promises');
const path = require('node:path');
const { call, shutdown } = require('../client');
const { encodePng } = require('./png');

const DPI = 150;
const MAX_SIDE = 8000;
// Two pages are drawn at a time, while two more wait or are being written.
const IN_FLIGHT = 4;

/**
 * @param {import('../index').DocId} docId
 * @param {number} pageIndex
 * @param {{ width: number, height: number }} page
 * @param {string} file
 */
async function writePage(docId, pageIndex, { width, height }, file) {
  const scale = Math.min(DPI / 72, MAX_SIDE / Math.max(width, height));
  const canvas = await call('GetCanvas', {
    docId,
    pageIndex,
    width: Math.ceil(width * scale),
    height: Math.ceil(height * scale),
    rotation: 0,
    renderOptions: { renderAnnots: true },
  });
  await fs.writeFile(file, await encodePng(canvas));
}

/**
 * @param {number} done
 * @param {number} total
 */
function showProgress(done, total) {
  const line = `${done} of ${total} pages drawn`;
  if (process.stdout.isTTY) process.stdout.write(`\r${line}${done === total ? '\n' : ''}`);
  else console.log(line);
}

/**
 * @param {string} file
 * @param {string} folder
 */
async function main(file, folder) {
  const { docId, pageDimensions } = await call('NewDoc', { value: file });
  const pages = Object.values(pageDimensions);
  await fs.mkdir(folder, { recursive: true });

  const waiting = pages.entries();
  let done = 0;
  const work = async () => {
    for (const [index, page] of waiting) {
      await writePage(docId, index, page, path.join(folder, `${path.parse(file).name}-${index + 1}.png`));
      showProgress(++done, pages.length);
    }
  };
  await Promise.all(Array.from({ length: IN_FLIGHT }, work));
  console.log(`The pictures are in ${folder}`);

  if (pages.length) {
    const { str } = await call('LoadText', { docId, pageIndex: 0 });
    console.log(`\nThe first page says:\n\n${str}`);
  }
  await call('DeleteDocument', { docId });
}

// npm runs scripts in the package's folder, and says in INIT_CWD where the user was.
const fromUser = (/** @type {string} */ name) => path.resolve(process.env.INIT_CWD ?? '.', name);
const [file = path.join(__dirname, 'sample.pdf'), folder = 'output'] = process.argv.slice(2);

main(fromUser(file), fromUser(folder))
  .catch((error) => {
    console.error(`${file}: ${error.message}`);
    process.exitCode = 1;
  })
  .finally(shutdown);
