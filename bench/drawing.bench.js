// Opening a book and drawing 100 pages at 150 dpi to RGBA in JavaScript, against the npm peers.
'use strict';
const { call, shutdown } = require('../client');
const { arrayBufferOf, book, medianTimes } = require('./support');

const PAGES = 100;
const SCALE = 150 / 72;
const IN_FLIGHT = 4;
const file = book(PAGES);

async function pagewright() {
  const { docId, pageDimensions } = await call('NewDoc', { value: arrayBufferOf(file) });
  const waiting = Object.values(pageDimensions).slice(0, PAGES).entries();
  const work = async () => {
    for (const [pageIndex, page] of waiting) {
      const [width, height] = [Math.ceil(page.width * SCALE), Math.ceil(page.height * SCALE)];
      await call('GetCanvas', { docId, pageIndex, width, height, rotation: 0, renderOptions: { renderAnnots: true } });
    }
  };
  await Promise.all(Array.from({ length: IN_FLIGHT }, work));
  await call('DeleteDocument', { docId });
}

// Each makes its job from its package.
const PEERS = {
  mupdf: (mupdf) => () => {
    const document = mupdf.Document.openDocument(file, 'application/pdf');
    for (let index = 0; index < Math.min(PAGES, document.countPages()); index++) {
      const page = document.loadPage(index);
      const pixmap = page.toPixmap(mupdf.Matrix.scale(SCALE, SCALE), mupdf.ColorSpace.DeviceRGB, true);
      pixmap.getPixels().slice(); // Out of WebAssembly's memory, which the next page reuses.
      pixmap.destroy();
      page.destroy();
    }
    document.destroy();
  },
  '@hyzyla/pdfium': async ({ PDFiumLibrary }) => {
    const library = await PDFiumLibrary.init();
    return async () => {
      const document = await library.loadDocument(file);
      for (let index = 0; index < Math.min(PAGES, document.getPageCount()); index++) {
        await document.getPage(index).render({ scale: SCALE, render: 'bitmap' });
      }
      document.destroy();
    };
  },
};

(async () => {
  const jobs = { pagewright };
  for (const [name, makeJob] of Object.entries(PEERS)) {
    const peer = await import(name).catch(() => console.log(`  ${name} is not installed`));
    if (peer) jobs[name] = await makeJob(peer);
  }
  const times = await medianTimes(Object.values(jobs), 5);
  console.log(`  ${Object.keys(jobs).map((name, index) => `${name} ${times[index].toFixed(0)} ms`).join(', ')}`);
  const [ours, ...theirs] = times;
  if (theirs.length) console.log(`  ${(Math.min(...theirs) / ours).toFixed(2)} times as fast as the faster peer (goal: 1.5)`);
  shutdown();
})();
