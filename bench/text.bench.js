// The text of a whole book with the position of every character, against the npm package mupdf.
'use strict';
const { call, shutdown } = require('../client');
const { arrayBufferOf, book, medianTimes } = require('./support');

const IN_FLIGHT = 4;
const file = book(200);

async function pagewright() {
  const { docId, pageDimensions } = await call('NewDoc', { value: arrayBufferOf(file) });
  const waiting = Object.keys(pageDimensions).keys();
  const work = async () => {
    for (const pageIndex of waiting) await call('LoadText', { docId, pageIndex });
  };
  await Promise.all(Array.from({ length: IN_FLIGHT }, work));
  await call('DeleteDocument', { docId });
}

const peerJob = (mupdf, read) => () => {
  const document = mupdf.Document.openDocument(file, 'application/pdf');
  for (let index = 0; index < document.countPages(); index++) {
    const page = document.loadPage(index);
    const text = page.toStructuredText();
    read(text);
    text.destroy();
    page.destroy();
  }
  document.destroy();
};

(async () => {
  const mupdf = await import('mupdf').catch(() => console.log('  mupdf is not installed'));
  const byCharacter = (text, quads = []) =>
    text.walk({ onChar: (character, origin, font, size, quad) => quads.push(quad) });
  const byLine = (text) => JSON.parse(text.asJSON());
  const peers = mupdf ? [peerJob(mupdf, byCharacter), peerJob(mupdf, byLine)] : [];
  const [ours, ...theirs] = await medianTimes([pagewright, ...peers], 3);
  console.log(`  pagewright ${ours.toFixed(0)} ms`);
  theirs.forEach((time, index) => {
    console.log(
      `  mupdf by ${['character', 'line'][index]} ${time.toFixed(0)} ms: ${(time / ours).toFixed(2)} times as fast (goal: 1)`,
    );
  });
  shutdown();
})();
