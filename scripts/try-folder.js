#!/usr/bin/env node
// Tries the module on every PDF file of a folder, and lets qpdf and Poppler judge what it saves and draws.
//
//   scripts/try-folder.js <folder> [--jobs 3] [--seconds 60] [--only <trial>]
//
// Each file has a process of its own, so that a crash or a hang is a finding and not the end of the run.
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
  await call('GetCanvas', { ...page, width: side(width), height: side(height), renderOptions: { renderAnnots: true } });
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

const trials = { full: saveWith(2), incremental: saveWith(1), linearized: saveWith(0x10), viewer, draw };

async function runTrials(file, scratch, ...names) {
  const { call, shutdown } = require('../client');
  for (const name of names) {
    const report = await trials[name](call, file, path.join(scratch, `${name}.pdf`)).then(
      (output) => ({ output }),
      (error) => ({ error: error.message }),
    );
    await new Promise((sent) => process.send({ name, ...report }, sent));
  }
  shutdown();
  process.disconnect();
}

/** The reports of the trials that ended, and what kept the others from it. */
function tryInChild(file, scratch, names, timeout) {
  const reports = [];
  const child = fork(__filename, [file, scratch, ...names], { timeout, killSignal: 'SIGKILL' });
  child.on('message', (report) => reports.push(report));
  return new Promise((resolve) => {
    child.on('close', (code, signal) => resolve({ reports, fault: code !== 0 && (child.killed ? 'hang' : `crash (${signal ?? code})`) }));
  });
}

const run = (timeout, program, ...args) =>
  new Promise((resolve) => execFile(program, args, { timeout, maxBuffer: 1 << 30 }, (error, output, errors) => resolve({ error, output, errors })));

async function judge(file, timeout) {
  return { sound: !(await run(timeout, 'qpdf', '--check', file)).error, text: (await run(timeout, 'pdftotext', file, '-')).output };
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

async function tryFile(file, names, timeout, count) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-try-'));
  const before = await judge(file, timeout);
  const group = before.sound ? 'sound' : 'damaged';
  const { reports, fault } = await tryInChild(file, scratch, names, timeout);
  if (fault) {
    process.exitCode = 1;
    console.log(`${file}: ${names[reports.length] ?? 'exit'}: ${fault}`);
    count(`${group}: ${fault}`);
  }
  for (const report of reports) {
    const verdict = await (report.name === 'draw' ? verdictOnDrawing(report, file, timeout) : verdictOn(report, before, timeout));
    if (verdict !== 'good' && verdict !== 'done') console.log(`${file} (${group}): ${report.name}: ${verdict}`);
    count(`${group}: ${report.name}: ${verdict.split(':')[0]}`);
  }
  count(`${group} files`);
  fs.rmSync(scratch, { recursive: true });
}

async function main() {
  const options = { jobs: { type: 'string' }, seconds: { type: 'string' }, only: { type: 'string', multiple: true } };
  const { values, positionals } = parseArgs({ options, allowPositionals: true });
  const { jobs = 3, seconds = 60, only = Object.keys(trials) } = values;
  const [folder] = positionals;
  if (!folder) throw new Error('Usage: scripts/try-folder.js <folder> [--jobs 3] [--seconds 60] [--only <trial>]');

  const files = fs.readdirSync(folder).filter((name) => /\.pdf$/i.test(name));
  const counts = {};
  const count = (what) => (counts[what] = (counts[what] ?? 0) + 1);
  const work = async () => {
    while (files.length) await tryFile(path.resolve(folder, files.shift()), only, seconds * 1000, count);
  };
  await Promise.all(Array.from({ length: Number(jobs) }, work));
  for (const what of Object.keys(counts).sort()) console.log(String(counts[what]).padStart(6), what);
}

process.send ? runTrials(...process.argv.slice(2)) : main();
