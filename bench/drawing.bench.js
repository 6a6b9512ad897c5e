// Opening a book and drawing 100 pages at 150 dpi to RGBA in JavaScript, against the npm peers; ours with
// 1, 2, 4 and 8 requests in flight, and the cores that it keeps busy; and with 8 in flight against MuPDF's own
// tool in 8 processes, each drawing every 8th page, as a server of 8 workers would.
'use strict';
const { execFile, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { call, shutdown } = require('../client');
const { arrayBufferOf, book, measured, medianTimes } = require('./support');

const PAGES = 100;
const SCALE = 150 / 72;
const IN_FLIGHT = [1, 2, 4, 8];
// The peers' times are compared with ours at this many.
const COMPARED = 4;
const PROCESSES = 8;
const file = book(PAGES);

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

/** The job of PROCESSES mutool processes, or undefined without mutool. */
function mutoolProcesses() {
  if (spawnSync('mutool', ['-v']).error) return undefined;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bench-'));
  const pdf = path.join(scratch, 'book.pdf');
  fs.writeFileSync(pdf, file);
  const count = Number(
    spawnSync('mutool', ['info', pdf], { encoding: 'utf8' }).stdout.match(/Pages: (\d+)/)?.[1],
  );
  const pages = Array.from({ length: Math.min(PAGES, count || PAGES) }, (_, index) => index + 1);
  const draw = (share) =>
    new Promise((resolve, reject) =>
      execFile(
        'mutool',
        ['draw', '-q', '-r', 150, '-c', 'rgba', '-F', 'pam', '-o', '/dev/null', pdf, share.join(',')],
        (error) => (error ? reject(error) : resolve()),
      ),
    );
  const job = () =>
    Promise.all(
      Array.from({ length: PROCESSES }, (_, process) =>
        draw(pages.filter((_, index) => index % PROCESSES === process)),
      ),
    );
  return Object.assign(job, { cleanUp: () => fs.rmSync(scratch, { recursive: true }) });
}

(async () => {
  const ours = Object.fromEntries(IN_FLIGHT.map((count) => [count, measured(pagewright(count))]));
  const jobs = Object.fromEntries(IN_FLIGHT.map((count) => [`pagewright ${count} in flight`, ours[count]]));
  for (const [name, makeJob] of Object.entries(PEERS)) {
    const peer = await import(name).catch(() => console.log(`  ${name} is not installed`));
    if (peer) jobs[name] = await makeJob(peer);
  }
  const peers = Object.keys(jobs).length - IN_FLIGHT.length;
  const processes = mutoolProcesses();
  if (processes) jobs[`mutool in ${PROCESSES} processes`] = processes;
  const times = await medianTimes(Object.values(jobs), 5);
  processes?.cleanUp();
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
  if (processes)
    console.log(
      `  ${PROCESSES} in flight against mutool in ${PROCESSES} processes: ${(times[IN_FLIGHT.indexOf(PROCESSES)] / times.at(-1)).toFixed(2)} (goal: at most 1)`,
    );
  const compared = times[IN_FLIGHT.indexOf(COMPARED)];
  if (peers)
    console.log(
      `  ${(Math.min(...theirs.slice(0, peers)) / compared).toFixed(2)} times as fast as the faster peer, ${COMPARED} in flight (goal: 3)`,
    );
  shutdown();
})();
