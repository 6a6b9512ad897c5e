// The process's memory over 10,000 rounds of opening, editing, drawing, saving and closing.
'use strict';
const { call, shutdown } = require('../client');
const { arrayBufferOf, book } = require('./support');

const xfdf = `<xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>
  <freetext page="0" rect="50,50,250,90"><contents>Checked</contents></freetext></annots></xfdf>`;

/** The first ten pages of the book. */
async function excerpt() {
  const { docId } = await call('NewDoc', { value: arrayBufferOf(book(10)) });
  const { fileData } = await call('ExtractPages', { docId, pageArray: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10] });
  await call('DeleteDocument', { docId });
  return fileData;
}

async function mebibytesAfter(rounds, value) {
  for (let round = 0; round < rounds; round++) {
    const { docId } = await call('NewDoc', { value });
    const pageIndex = round % 10;
    await call('RotatePages', { docId, pageArray: [pageIndex + 1], rotation: 2 });
    await call('MergeXFDF', { docId, xfdf });
    await call('GetCanvas', {
      docId,
      pageIndex,
      width: 400,
      height: 600,
      rotation: 0,
      renderOptions: { renderAnnots: true },
    });
    await call('SaveDoc', { docId });
    await call('DeleteDocument', { docId });
    // The canvases are JavaScript's, and would otherwise be counted until it chooses to collect them.
    if (round % 10 === 9) globalThis.gc();
  }
  return process.memoryUsage.rss() / 2 ** 20;
}

(async () => {
  const value = await excerpt();
  const warm = await mebibytesAfter(1_000, value);
  const later = await mebibytesAfter(10_000, value);
  console.log(`  ${warm.toFixed(0)} MiB when warm, ${later.toFixed(0)} MiB 10,000 rounds later (goal: flat)`);
  shutdown();
})();
