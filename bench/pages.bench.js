// The first page of each PDF file of a folder, warm, at 150 and 300 dpi, drawn again and again, against MuPDF's
// own tool drawing it so on 8 threads in one process, and the npm mupdf package drawing it from its display list.
// Without a folder, pages of our own: a map, a book page, rules, images and shadings, a page as a browser prints
// one, of 65,000 objects, five pictures with soft masks, and a poster of text.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { call, shutdown } = require('../client');
const { pagesPdf } = require('../test/support/fixtures');
const {
  arrayBufferOf,
  browserPrintPage,
  heavyPage,
  madeUpBook,
  maskedPicturesPage,
  mutoolTime,
  posterPage,
  runTimes,
} = require('./support');

const RESOLUTIONS = [150, 300];
const ROUNDS = 7;
const LIMIT = 1.15;
const folder = process.argv
  .slice(2)
  .find((argument) => fs.statSync(argument, { throwIfNoEntry: false })?.isDirectory());

function drawnPage() {
  const rules = Array.from(
    { length: 60 },
    (_, index) => `40 ${(60.3 + 11.7 * index).toFixed(1)} m 570 ${(60.3 + 11.7 * index).toFixed(1)} l S`,
  ).join(' ');
  const samples = Buffer.from(Array.from({ length: 64 * 48 * 3 }, (_, index) => (index * 2654435761) >>> 24));
  const fn = '<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0.8 0] /C1 [0 0.2 0.6] >>';
  return pagesPdf(
    [
      {
        content: `q /Axial sh Q q 300 400 200 200 re W n /Radial sh Q 0 g 0.3 w ${rules} q 260 0 0 190 50 500 cm /Im Do Q`,
        resources: `/XObject << /Im 3 0 R >> /Shading << /Axial << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 612 792] /Function ${fn} >>
                /Radial << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [400 500 5 400 500 140] /Function ${fn} /Extend [true true] >> >>`,
      },
    ],
    {
      objects: [
        `<< /Subtype /Image /Width 64 /Height 48 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Length ${samples.length} >>\nstream\n${samples.toString('latin1')}\nendstream`,
      ],
    },
  );
}

const pages = folder
  ? fs
      .readdirSync(folder)
      .filter((name) => name.toLowerCase().endsWith('.pdf'))
      .sort()
      .map((name) => [name, fs.readFileSync(path.join(folder, name))])
  : [
      ['map', heavyPage()],
      ['book', madeUpBook(1)],
      ['rules, images and shadings', drawnPage()],
      ['browser print', browserPrintPage()],
      ['masked pictures', maskedPicturesPage()],
      ['poster', posterPage()],
    ];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bench-'));

function toolTime(file, dpi) {
  return mutoolTime(file, { dpi, threads: 8, band: 256, rounds: ROUNDS });
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The mupdf package draws on this thread, where a page that it reads without end (forms that call each other)
// would hold the run: a page is first drawn by it in a child, and left to us alone if that does not end.
const PEER_SECONDS = 20;
function peerEnds(file) {
  const draw = `const mupdf = await import('mupdf');
    const page = mupdf.Document.openDocument(fs.readFileSync(process.argv[1]), 'application/pdf').loadPage(0);
    page.toDisplayList().toPixmap(mupdf.Matrix.scale(300 / 72, 300 / 72), mupdf.ColorSpace.DeviceRGB, true);`;
  const { status } = spawnSync(
    process.execPath,
    ['--input-type=module', '-e', `import fs from 'node:fs'; ${draw}`, file],
    {
      cwd: __dirname,
      stdio: 'ignore',
      timeout: PEER_SECONDS * 1000,
    },
  );
  return status === 0;
}

(async () => {
  const mupdf = await import('mupdf').catch(() => console.log('  mupdf is not installed'));
  if (spawnSync('mutool', ['-v']).error) console.log('  mutool is not installed (scripts/setup bench)');
  console.log(
    `  load ${os
      .loadavg()
      .map((load) => load.toFixed(1))
      .join(' ')}`,
  );
  const ratios = Object.fromEntries(RESOLUTIONS.map((dpi) => [dpi, { mutool: [], mupdf: [] }]));
  for (const [name, bytes] of pages) {
    const file = path.join(scratch, 'page.pdf');
    fs.writeFileSync(file, bytes);
    let docId, list;
    try {
      const opened = await call('NewDoc', { value: arrayBufferOf(bytes) });
      docId = opened.docId;
      if (!opened.pageDimensions[1]) throw new Error('no page');
      if (mupdf && peerEnds(file))
        list = mupdf.Document.openDocument(bytes, 'application/pdf').loadPage(0).toDisplayList();
      const line = [];
      for (const dpi of RESOLUTIONS) {
        const { width, height } = opened.pageDimensions[1];
        const request = {
          docId,
          pageIndex: 0,
          width: Math.ceil((width * dpi) / 72),
          height: Math.ceil((height * dpi) / 72),
          rotation: 0,
          renderOptions: { renderAnnots: true },
        };
        const jobs = [() => call('GetCanvas', request)];
        if (list)
          jobs.push(() =>
            list.toPixmap(mupdf.Matrix.scale(dpi / 72, dpi / 72), mupdf.ColorSpace.DeviceRGB, true).destroy(),
          );
        const [ours, theirs] = await runTimes(jobs, ROUNDS);
        const tool = toolTime(file, dpi);
        // A page that MuPDF's tool draws in under a millisecond every time has no time to compare.
        if (tool) ratios[dpi].mutool.push(ours / tool);
        if (theirs) ratios[dpi].mupdf.push(ours / theirs);
        const against = tool ? ` (${(ours / tool).toFixed(2)}x)` : '';
        line.push(
          `${dpi} dpi ${ours.toFixed(1)} ms, mutool ${tool?.toFixed(1) ?? '-'}${against}, mupdf ${theirs?.toFixed(1) ?? '-'}`,
        );
      }
      console.log(`  ${name}: ${line.join('; ')}`);
    } catch (error) {
      console.log(`  ${name}: not drawn (${error.message})`);
    } finally {
      if (docId) await call('DeleteDocument', { docId });
    }
  }
  for (const dpi of RESOLUTIONS) {
    const { mutool, mupdf: fromList } = ratios[dpi];
    const above = mutool.filter((ratio) => ratio > LIMIT).length;
    console.log(
      `  ${dpi} dpi, our time against mutool -T 8: median ${median(mutool)?.toFixed(2)}, ${above} of ${mutool.length} pages above ${LIMIT}` +
        (fromList.length
          ? `; against mupdf from its display list: median ${median(fromList).toFixed(2)} (goals: no page above ${LIMIT}, median at most 0.5)`
          : ''),
    );
  }
  console.log(
    `  load ${os
      .loadavg()
      .map((load) => load.toFixed(1))
      .join(' ')}`,
  );
  fs.rmSync(scratch, { recursive: true });
  shutdown();
})();
