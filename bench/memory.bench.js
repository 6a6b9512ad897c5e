// The process's memory over 1,000 rounds of opening, drawing and deleting.
'use strict';
const { call, shutdown } = require('../examples/client');
const { arrayBufferOf, book } = require('./support');

const value = arrayBufferOf(book(10));

async function mebibytesAfter(rounds) {
  for (let round = 0; round < rounds; round++) {
    const { docId, pageDimensions } = await call('NewDoc', { value });
    const pageIndex = round % Object.keys(pageDimensions).length;
    await call('GetCanvas', { docId, pageIndex, width: 400, height: 600, rotation: 0, renderOptions: { renderAnnots: true } });
    await call('DeleteDocument', { docId });
    // The canvases are JavaScript's, and would otherwise be counted until it chooses to collect them.
    if (round % 10 === 9) globalThis.gc();
  }
  return process.memoryUsage.rss() / 2 ** 20;
}

(async () => {
  const warm = await mebibytesAfter(400);
  const later = await mebibytesAfter(1000);
  console.log(`  ${warm.toFixed(0)} MiB when warm, ${later.toFixed(0)} MiB 1,000 rounds later (goal: flat)`);
  shutdown();
})();
