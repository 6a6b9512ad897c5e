#!/usr/bin/env node
// Tries the module on every PDF file of a folder, and lets qpdf and Poppler judge what it saves and draws.
//
//   scripts/try-folder.js <folder> [--jobs 3] [--seconds 60] [--pages 8] [--only <trial>]
//
// Each file has a process of its own, so that a crash or a hang is a finding and not the end of the run.
// The trial "pages" takes each of the first pages of a file through what a user does with one page, and
// judges each output against the text that Poppler reads from the input.
'use strict';
const { execFile, fork } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { parseArgs } = require('node:util');

/** Each trial opens the file anew and answers the path of what it wrote. */
const saveWith = (flags) => async (call, filepath, output) => {
  const doc = await call('pdfDocCreateFromUFilePath', { filepath });
  await call('Obj.putName', { o: await call('PDFDoc.getRoot', { doc }), key: 'Tried', name: 'Yes' });
  await call('PDFDoc.save', { doc, path: output, flags });
  return output;
};

/** Draws and reads the first page; it writes nothing. */
async function draw(call, value) {
  const { docId, pageDimensions } = await call('NewDoc', { value });
  const { width, height } = pageDimensions[1] ?? { width: 1, height: 1 };
  const side = (length) => Math.ceil((800 * length) / Math.max(width, height));
  const page = { docId, pageIndex: 0 };
  await call('GetCanvas', {
    ...page,
    width: side(width),
    height: side(height),
    renderOptions: { renderAnnots: true },
  });
  await call('LoadText', page);
  await call('DeleteDocument', { docId });
}

/** Saves as the viewer does, with its default flags. */
async function viewer(call, value, output) {
  const { docId } = await call('NewDoc', { value });
  await call('SaveDoc', { docId, filePath: output });
  await call('DeleteDocument', { docId });
  return output;
}

const userPassword = 'user';

/**
 * The jobs done with page `page` (from 1) of `count`, and the pages of the input that each output should
 * hold: a number is that page, and `{ turned }` the page turned by a quarter, whose words stay.
 */
function pageJobs(page, count) {
  const other = page < count ? page + 1 : page > 1 ? page - 1 : 0;
  const pair = other ? [Math.min(page, other), Math.max(page, other)] : [page];
  const all = Array.from({ length: count }, (_, i) => i + 1);
  const viewer = async (call, value, act) => {
    const { docId } = await call('NewDoc', { value });
    try {
      return await act(docId);
    } finally {
      await call('DeleteDocument', { docId });
    }
  };
  const extract =
    (pageArray) =>
    async ({ call, docId, output }) => {
      fs.writeFileSync(output, Buffer.from((await call('ExtractPages', { docId, pageArray })).fileData));
    };
  const copy =
    (flags, fill) =>
    async ({ call, doc, output }) => {
      const copied = await call('pdfDocCreate', {});
      await fill(call, copied, doc);
      await call('PDFDoc.save', { doc: copied, path: output, flags });
      await call('PDFDoc.destroy', { auto_dealloc_obj: copied });
    };
  const pushBack = async (call, copied, doc) =>
    call('PDFDoc.pagePushBack', {
      doc: copied,
      page: await call('PDFDoc.getPage', { doc, page_number: page }),
    });
  const insert = async (call, dest_doc, src_doc) =>
    call('PDFDoc.insertPages', {
      dest_doc,
      insert_before_page_number: 1,
      src_doc,
      start_page: pair[0],
      end_page: pair.at(-1),
      flag: 0,
    });
  const turned = all.map((at) => (at === page ? { turned: at } : at));
  const jobs = [
    [
      'draw',
      undefined,
      async ({ call, docId }) => {
        await call('GetCanvas', {
          docId,
          pageIndex: page - 1,
          width: 300,
          height: 300,
          renderOptions: { renderAnnots: true },
        });
        await call('LoadText', { docId, pageIndex: page - 1 });
      },
    ],
    ['extract', [page], extract([page])],
    ['extract two', other && pair, other && extract(pair)],
    [
      'rotate, incremental',
      turned,
      ({ call, file, output }) =>
        viewer(call, file, async (docId) => {
          await call('RotatePages', { docId, pageArray: [page], rotation: 1 });
          await call('SaveDoc', { docId, filePath: output, flags: 1 });
        }),
    ],
    [
      'rotate, encrypted',
      turned,
      ({ call, file, output }) =>
        viewer(call, file, async (docId) => {
          await call('RotatePages', { docId, pageArray: [page], rotation: 1 });
          await call('SaveDoc', {
            docId,
            filePath: output,
            password: userPassword,
            encryptionAlgorithmType: 4,
          });
        }),
    ],
    [
      'remove',
      all.filter((at) => at !== page),
      count > 1 &&
        (({ call, file, output }) =>
          viewer(call, file, async (docId) => {
            await call('RemovePages', { docId, pageArray: [page] });
            await call('SaveDoc', { docId, filePath: output });
          })),
    ],
    ['copy, full', [page], copy(0, pushBack)],
    ['copy, linearized', [page], copy(0x10, pushBack)],
    ['insert two, full', pair, copy(0, insert)],
  ];
  return jobs.filter(([, , act]) => act).map(([name, pages, act]) => ({ name, pages, act }));
}

/** Opens the file once in the viewer and once in the library, and takes its first pages through their jobs. */
async function pageTrials(call, file, scratch, bound, send) {
  const opened = await Promise.allSettled([
    call('NewDoc', { value: file }),
    call('pdfDocCreateFromUFilePath', { filepath: file }),
  ]);
  const [viewerDoc, doc] = opened.map((settled) => settled.value);
  const refusal = opened.find((settled) => settled.status === 'rejected');
  if (refusal) return send({ name: 'page open', error: refusal.reason.message });
  const count = Object.keys(viewerDoc.pageDimensions).length;
  for (let page = 1; page <= Math.min(count, bound); ++page) {
    for (const { name, pages, act } of pageJobs(page, count)) {
      const output = pages && path.join(scratch, `${name.replace(/\W+/g, '-')}-${page}.pdf`);
      const report = await act({ call, file, doc, docId: viewerDoc.docId, output }).then(
        () => ({ output }),
        (error) => ({ error: error.message }),
      );
      await send({
        name: `page ${name}`,
        page,
        pages,
        encrypted: name.includes('encrypted'),
        linearized: name.includes('linearized'),
        ...report,
      });
    }
  }
}

const trials = {
  full: saveWith(2),
  incremental: saveWith(1),
  linearized: saveWith(0x10),
  viewer,
  draw,
  pages: pageTrials,
};

async function runTrials(file, scratch, bound, ...names) {
  const { call, shutdown } = require('../client');
  const send = (report) => new Promise((sent) => process.send(report, sent));
  for (const name of names) {
    if (name === 'pages') {
      await pageTrials(call, file, scratch, Number(bound), send).catch((error) =>
        send({ name: 'page open', error: error.message }),
      );
      continue;
    }
    const report = await trials[name](call, file, path.join(scratch, `${name}.pdf`)).then(
      (output) => ({ output }),
      (error) => ({ error: error.message }),
    );
    await send({ name, ...report });
  }
  shutdown();
  process.disconnect();
}

/** The reports of the trials that ended, and what kept the others from it: a child that reports nothing for `timeout` hangs. */
function tryInChild(file, scratch, bound, names, timeout) {
  const reports = [];
  const child = fork(__filename, [file, scratch, bound, ...names]);
  let hung = false;
  let watchdog;
  const watch = () => {
    clearTimeout(watchdog);
    watchdog = setTimeout(() => ((hung = true), child.kill('SIGKILL')), timeout);
  };
  watch();
  child.on('message', (report) => (reports.push(report), watch()));
  return new Promise((resolve) => {
    child.on('close', (code, signal) => {
      clearTimeout(watchdog);
      resolve({ reports, fault: code !== 0 && (hung ? 'hang' : `crash (${signal ?? code})`) });
    });
  });
}

const run = (timeout, program, ...args) =>
  new Promise((resolve) =>
    execFile(program, args, { timeout, maxBuffer: 1 << 30 }, (error, output, errors) =>
      resolve({ error, output, errors }),
    ),
  );

async function judge(file, timeout, password) {
  const secret = password ? [`--password=${password}`] : [];
  const sound = !(await run(timeout, 'qpdf', ...secret, '--check', file)).error;
  return {
    sound,
    text: (await run(timeout, 'pdftotext', ...(password ? ['-upw', password] : []), file, '-')).output,
  };
}

/**
 * A page's words, in the order Poppler reads them. A turned page is read in other lines, so only its characters
 * count, but for the hyphens that Poppler joins at the ends of lines.
 */
const pagesOf = (text) =>
  (text ?? '')
    .split('\f')
    .slice(0, -1)
    .map((page) => page.replace(/\s+/g, ' ').trim());
const charactersOf = (text) => [...text.replace(/[\s-]+/g, '')].sort().join('');

async function verdictOnPage({ output, error, pages, encrypted, linearized }, before, timeout) {
  if (error) return `refused: ${error}`;
  if (!before.sound) return 'done';
  if (!pages) return 'good';
  const after = await judge(output, timeout, encrypted && userPassword);
  if (!after.sound) return 'fails qpdf --check';
  if (linearized && (await run(timeout, 'qpdf', '--check-linearization', output)).error)
    return 'fails qpdf --check-linearization';
  const expected = pagesOf(before.text);
  const got = pagesOf(after.text);
  const same =
    got.length === pages.length &&
    pages.every((page, i) =>
      page.turned
        ? charactersOf(got[i]) === charactersOf(expected[page.turned - 1] ?? '')
        : got[i] === (expected[page - 1] ?? ''),
    );
  return same ? 'good' : 'other text';
}

async function verdictOnDrawing({ error }, file, timeout) {
  const poppler = await run(timeout, 'pdftoppm', '-l', '1', '-scale-to', '200', file);
  if (poppler.error) return error ? 'beyond both' : 'done';
  return error ? `refused, unlike pdftoppm: ${error}` : 'good';
}

async function verdictOn({ name, output, error }, before, timeout) {
  if (error) return `refused: ${error}`;
  if (!before.sound) return 'done';
  const after = await judge(output, timeout);
  if (!after.sound) return 'fails qpdf --check';
  if (name === 'linearized') {
    const { error, output: said, errors } = await run(timeout, 'qpdf', '--check-linearization', output);
    if (error) return `fails qpdf --check-linearization: ${`${errors}${said}`.trim().split('\n')[0]}`;
  }
  return after.text !== before.text ? 'other text' : 'good';
}

async function verdictOnReport(report, file, before, timeout) {
  if (report.name === 'draw' || report.name === 'page open') return verdictOnDrawing(report, file, timeout);
  if (report.name === 'page draw' && report.error) {
    const poppler = await run(
      timeout,
      'pdftoppm',
      '-f',
      report.page,
      '-l',
      report.page,
      '-scale-to',
      '100',
      file,
    );
    return poppler.error ? 'beyond both' : `refused, unlike pdftoppm: ${report.error}`;
  }
  return report.page ? verdictOnPage(report, before, timeout) : verdictOn(report, before, timeout);
}

async function tryFile(file, names, timeout, bound, count) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-try-'));
  const before = await judge(file, timeout);
  const group = before.sound ? 'sound' : 'damaged';
  const { reports, fault } = await tryInChild(file, scratch, bound, names, timeout);
  if (fault) {
    process.exitCode = 1;
    const last = reports.at(-1);
    console.log(
      `${file}: ${last?.page ? `after ${last.name} of page ${last.page}` : (names[reports.length] ?? 'exit')}: ${fault}`,
    );
    count(`${group}: ${fault}`);
  }
  for (const report of reports) {
    const verdict = await verdictOnReport(report, file, before, timeout);
    const where = report.page ? `${report.name} of page ${report.page}` : report.name;
    if (verdict !== 'good' && verdict !== 'done') console.log(`${file} (${group}): ${where}: ${verdict}`);
    count(`${group}: ${report.name}: ${verdict.split(':')[0]}`);
  }
  const pages = new Set(reports.map((report) => report.page).filter(Boolean)).size;
  for (let i = 0; i < pages; ++i) count(`${group} pages`);
  count(`${group} files`);
  fs.rmSync(scratch, { recursive: true });
}

async function main() {
  const options = {
    jobs: { type: 'string' },
    seconds: { type: 'string' },
    pages: { type: 'string' },
    only: { type: 'string', multiple: true },
  };
  const { values, positionals } = parseArgs({ options, allowPositionals: true });
  const { jobs = 3, seconds = 60, pages = 8, only = Object.keys(trials) } = values;
  const [folder] = positionals;
  if (!folder)
    throw new Error(
      'Usage: scripts/try-folder.js <folder> [--jobs 3] [--seconds 60] [--pages 8] [--only <trial>]',
    );

  const files = fs.readdirSync(folder).filter((name) => /\.pdf$/i.test(name));
  const counts = {};
  const count = (what) => (counts[what] = (counts[what] ?? 0) + 1);
  const work = async () => {
    while (files.length)
      await tryFile(path.resolve(folder, files.shift()), only, seconds * 1000, pages, count);
  };
  await Promise.all(Array.from({ length: Number(jobs) }, work));
  for (const what of Object.keys(counts).sort()) console.log(String(counts[what]).padStart(6), what);
}

process.send ? runTrials(...process.argv.slice(2)) : main();
