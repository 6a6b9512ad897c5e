// Opening a flat page tree, turning every page and saving it, at two sizes.
'use strict';
const { call, shutdown } = require('../client');
const { pagesPdf } = require('../test/support/fixtures');
const { arrayBufferOf, medianTimes } = require('./support');

function turnAll(pageCount) {
  const value = arrayBufferOf(pagesPdf(Array(pageCount).fill('0 0 9 9 re f')));
  const pageArray = Array.from({ length: pageCount }, (_, index) => index + 1);
  return async () => {
    const { docId } = await call('NewDoc', { value });
    await call('RotatePages', { docId, pageArray, rotation: 1 });
    await call('SaveDoc', { docId });
    await call('DeleteDocument', { docId });
  };
}

(async () => {
  const [few, many] = await medianTimes([turnAll(2_000), turnAll(20_000)], 5);
  console.log(`  2,000 pages ${few.toFixed(0)} ms, 20,000 pages ${many.toFixed(0)} ms`);
  console.log(`  ${(many / few).toFixed(1)} times the cost (goal: at most 15)`);
  shutdown();
})();
