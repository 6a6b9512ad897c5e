// One heavy page, warm, at 150, 300 and 600 dpi, against MuPDF's own command-line tool and the npm peers.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { call, shutdown } = require('../client');
const { arrayBufferOf, heavyPage, medianTimes, mutoolTime } = require('./support');

const RESOLUTIONS = [150, 300, 600];
const ROUNDS = 7;
const TOOL_THREADS = [4, 8];
const bytes = process.argv[2] ? fs.readFileSync(process.argv[2]) : heavyPage();
const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'bench-')), 'page.pdf');
fs.writeFileSync(file, bytes);

/** The tool's own timing of the page, with some eight bands for each thread on a letter page. */
function toolTime(threads, dpi) {
  return mutoolTime(file, { dpi, threads, band: Math.ceil((dpi * 11) / threads / 8) || 64, rounds: ROUNDS });
}

async function ourJob(dpi) {
  const { docId, pageDimensions } = await call('NewDoc', { value: arrayBufferOf(bytes) });
  const { width, height } = pageDimensions[1];
  const request = {
    docId,
    pageIndex: 0,
    width: Math.ceil((width * dpi) / 72),
    height: Math.ceil((height * dpi) / 72),
    rotation: 0,
    renderOptions: {},
  };
  await call('GetCanvas', request);
  return async () => call('GetCanvas', request);
}

// Each makes its job from its package, with the page loaded.
const PEERS = {
  mupdf: (mupdf) => (dpi) => {
    const document = mupdf.Document.openDocument(bytes, 'application/pdf');
    const page = document.loadPage(0);
    return () =>
      page.toPixmap(mupdf.Matrix.scale(dpi / 72, dpi / 72), mupdf.ColorSpace.DeviceRGB, true).destroy();
  },
  '@hyzyla/pdfium': async ({ PDFiumLibrary }) => {
    const library = await PDFiumLibrary.init();
    const document = await library.loadDocument(bytes);
    return (dpi) => async () => document.getPage(0).render({ scale: dpi / 72, render: 'bitmap' });
  },
};

(async () => {
  const peers = {};
  for (const [name, makeJob] of Object.entries(PEERS)) {
    const peer = await import(name).catch(() => console.log(`  ${name} is not installed`));
    if (peer) peers[name] = await makeJob(peer);
  }
  if (toolTime(1, 72) === undefined) console.log('  mutool is not installed (scripts/setup bench)');
  for (const dpi of RESOLUTIONS) {
    const jobs = { pagewright: await ourJob(dpi) };
    for (const [name, makeJob] of Object.entries(peers)) jobs[name] = await makeJob(dpi);
    const times = Object.fromEntries(
      (await medianTimes(Object.values(jobs), ROUNDS)).map((time, index) => [Object.keys(jobs)[index], time]),
    );
    for (const threads of TOOL_THREADS) times[`mutool -T ${threads}`] = toolTime(threads, dpi);
    const ours = times.pagewright;
    const shown = Object.entries(times).filter(([, time]) => time !== undefined);
    console.log(`  ${dpi} dpi: ${shown.map(([name, time]) => `${name} ${time.toFixed(0)} ms`).join(', ')}`);
    const ratios = shown.slice(1).map(([name, time]) => `${(ours / time).toFixed(2)} times ${name}`);
    console.log(
      `    our time is ${ratios.join(', ')} (goals: at most 1.15 times mutool -T 8, at most 0.5 times mupdf)`,
    );
  }
  fs.rmSync(path.dirname(file), { recursive: true });
  shutdown();
})();
