// Opening a book and drawing 100 pages at 150 dpi to RGBA in JavaScript, against the npm peers; ours with
// 1, 2, 4 and 8 requests in flight, and the cores that it keeps busy.
'use strict';
const { call, shutdown } = require('../client');
const { arrayBufferOf, book, medianTimes } = require('./support');

const PAGES = 100;
const SCALE = 150 / 72;
const IN_FLIGHT = [1, 2, 4, 8];
// The peers' times are compared with ours at this many.
const COMPARED = 4;
const file = book(PAGES);

/** The job, and the cores that it used over all its runs. */
function measured(job) {
  let cpu = 0,
    wall = 0;
  const run = async () => {
    const [startCpu, start] = [process.cpuUsage(), performance.now()];
    await job();
    const { user, system } = process.cpuUsage(startCpu);
    cpu += (user + system) / 1000;
    wall += performance.now() - start;
  };
  return Object.assign(run, { cores: () => cpu / wall });
}

const pagewright = (inFlight) => async () => {
  const { docId, pageDimensions } = await call('NewDoc', { value: arrayBufferOf(file) });
  const waiting = Object.values(pageDimensions).slice(0, PAGES).entries();
  const work = async () => {
    for (const [pageIndex, page] of waiting) {
      const [width, height] = [Math.ceil(page.width * SCALE), Math.ceil(page.height * SCALE)];
      await call('GetCanvas', {
        docId,
        pageIndex,
        width,
        height,
        rotation: 0,
        renderOptions: { renderAnnots: true },
      });
    }
  };
  await Promise.all(Array.from({ length: inFlight }, work));
  await call('DeleteDocument', { docId });
};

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
  const ours = Object.fromEntries(IN_FLIGHT.map((count) => [count, measured(pagewright(count))]));
  const jobs = Object.fromEntries(IN_FLIGHT.map((count) => [`pagewright ${count} in flight`, ours[count]]));
  for (const [name, makeJob] of Object.entries(PEERS)) {
    const peer = await import(name).catch(() => console.log(`  ${name} is not installed`));
    if (peer) jobs[name] = await makeJob(peer);
  }
  const times = await medianTimes(Object.values(jobs), 5);
  for (const [index, count] of IN_FLIGHT.entries()) {
    console.log(
      `  ${count} in flight: ${times[index].toFixed(0)} ms, ${ours[count].cores().toFixed(2)} cores busy`,
    );
  }
  const theirs = times.slice(IN_FLIGHT.length);
  console.log(
    `  ${Object.keys(jobs)
      .slice(IN_FLIGHT.length)
      .map((name, index) => `${name} ${theirs[index].toFixed(0)} ms`)
      .join(', ')}`,
  );
  const compared = times[IN_FLIGHT.indexOf(COMPARED)];
  if (theirs.length)
    console.log(
      `  ${(Math.min(...theirs) / compared).toFixed(2)} times as fast as the faster peer, ${COMPARED} in flight (goal: 3)`,
    );
  shutdown();
})();
