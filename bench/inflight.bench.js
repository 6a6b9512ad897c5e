// Many pages of several documents at 150 dpi to RGBA, 8 requests in flight, against the npm pdfium package
// drawing the same pages in 8 worker threads, as a server of 8 workers would; and the cores that each keeps
// busy. Given a folder, the pages are those of the four of its documents that have the most, all of the
// smaller three and as many of the largest as make PAGES; without one, books of our own.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Worker, isMainThread, parentPort, workerData } = require('node:worker_threads');

const PAGES = 133;
const DOCUMENTS = 4;
const SCALE = 150 / 72;
const IN_FLIGHT = 8;
const ROUNDS = 5;

// A thread of the peer: opens the documents anew for each run, and draws the pages that it takes from the
// shared counter until none is left.
async function peerThread() {
  const { PDFiumLibrary } = await import('@hyzyla/pdfium');
  const library = await PDFiumLibrary.init();
  const { files, pages, counter } = workerData;
  const next = new Int32Array(counter);
  parentPort.on('message', async () => {
    const documents = await Promise.all(files.map((bytes) => library.loadDocument(new Uint8Array(bytes))));
    for (let at; (at = Atomics.add(next, 0, 1)) < pages.length;) {
      const [file, index] = pages[at];
      await documents[file].getPage(index).render({ scale: SCALE, render: 'bitmap' });
    }
    for (const document of documents) document.destroy();
    parentPort.postMessage('done');
  });
  parentPort.postMessage('ready');
}

async function main() {
  const { call, shutdown } = require('../client');
  const { arrayBufferOf, illustratedBook, madeUpBook, measured } = require('./support');
  const folder = process.argv
    .slice(2)
    .find((argument) => fs.statSync(argument, { throwIfNoEntry: false })?.isDirectory());

  const pageCount = async (bytes) => {
    const { docId, pageDimensions } = await call('NewDoc', { value: arrayBufferOf(bytes) });
    await call('DeleteDocument', { docId });
    return Object.keys(pageDimensions).length;
  };
  let files;
  if (folder) {
    const found = [];
    for (const name of fs.readdirSync(folder).sort()) {
      if (!name.toLowerCase().endsWith('.pdf')) continue;
      const bytes = fs.readFileSync(path.join(folder, name));
      const count = await pageCount(bytes).catch(() => 0);
      if (count > 1) found.push({ name, bytes, count });
    }
    files = found.sort((a, b) => b.count - a.count).slice(0, DOCUMENTS);
  } else {
    files = [
      { name: 'book', bytes: madeUpBook(60) },
      { name: 'report', bytes: illustratedBook(40, 1) },
      { name: 'second report', bytes: illustratedBook(25, 2) },
      { name: 'short book', bytes: madeUpBook(8) },
    ];
    for (const file of files) file.count = await pageCount(file.bytes);
  }
  // [file, page index] of every page drawn, each document's in order.
  const smaller = files.slice(1).reduce((sum, { count }) => sum + count, 0);
  const drawn = files.map(({ count }, file) =>
    file ? count : Math.max(0, Math.min(count, PAGES - smaller)),
  );
  const pages = drawn.flatMap((count, file) => Array.from({ length: count }, (_, index) => [file, index]));
  console.log(
    `  ${pages.length} pages: ${files.map(({ name }, file) => `${drawn[file]} of ${name}`).join(', ')}; load ${os
      .loadavg()
      .map((load) => load.toFixed(1))
      .join(' ')}`,
  );

  const ours = measured(async () => {
    const opened = await Promise.all(
      files.map(({ bytes }) => call('NewDoc', { value: arrayBufferOf(bytes) })),
    );
    const waiting = pages.values();
    const work = async () => {
      for (const [file, pageIndex] of waiting) {
        const { docId, pageDimensions } = opened[file];
        const { width, height } = pageDimensions[pageIndex + 1];
        await call('GetCanvas', {
          docId,
          pageIndex,
          width: Math.ceil(width * SCALE),
          height: Math.ceil(height * SCALE),
          rotation: 0,
          renderOptions: { renderAnnots: true },
        });
      }
    };
    await Promise.all(Array.from({ length: IN_FLIGHT }, work));
    await Promise.all(opened.map(({ docId }) => call('DeleteDocument', { docId })));
  });

  const jobs = [ours];
  let threads = [];
  const peer = await import('@hyzyla/pdfium').catch(() => console.log('  @hyzyla/pdfium is not installed'));
  let theirs;
  if (peer) {
    const counter = new SharedArrayBuffer(4);
    const shared = files.map(({ bytes }) => {
      const copy = new SharedArrayBuffer(bytes.length);
      new Uint8Array(copy).set(bytes);
      return copy;
    });
    threads = Array.from(
      { length: IN_FLIGHT },
      () => new Worker(__filename, { workerData: { files: shared, pages, counter } }),
    );
    await Promise.all(threads.map((thread) => new Promise((resolve) => thread.once('message', resolve))));
    theirs = measured(async () => {
      new Int32Array(counter)[0] = 0;
      await Promise.all(
        threads.map(
          (thread) =>
            new Promise((resolve, reject) => {
              thread.once('message', resolve);
              thread.once('error', reject);
              thread.postMessage('run');
            }),
        ),
      );
    });
    jobs.push(theirs);
  }
  // A first run of each, left out, reads the files and warms the caches.
  for (const job of jobs) (await job(), job.reset());
  // They take turns, so that a busy machine slows all alike.
  const times = jobs.map(() => []);
  for (let round = 0; round < ROUNDS; round++) {
    for (const [index, job] of jobs.entries()) {
      const start = performance.now();
      await job();
      times[index].push(performance.now() - start);
    }
  }
  const [oursTime, theirsTime] = times.map((list) => list.sort((a, b) => a - b)[list.length >> 1]);
  const described = (index) =>
    `${times[index][ROUNDS >> 1].toFixed(0)} ms (${times[index][0].toFixed(0)} to ${times[index].at(-1).toFixed(0)}), ${jobs[index].cores().toFixed(1)} cores busy`;
  console.log(`  pagewright, ${IN_FLIGHT} in flight: ${described(0)}`);
  if (theirs) {
    console.log(`  @hyzyla/pdfium in ${IN_FLIGHT} threads: ${described(1)}`);
    console.log(`  ours against pdfium: ${(oursTime / theirsTime).toFixed(2)} (goal: at most 1)`);
  }
  console.log(
    `  load ${os
      .loadavg()
      .map((load) => load.toFixed(1))
      .join(' ')}`,
  );
  await Promise.all(threads.map((thread) => thread.terminate()));
  shutdown();
}

if (isMainThread) main();
else peerThread();
