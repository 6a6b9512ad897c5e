#!/usr/bin/env node
// Runs mutated copies of a folder's PDF files through the module, and keeps those that crash or hang it.
//
//   scripts/build asan && scripts/node asan scripts/fuzz.js <folder> [--minutes 5] [--jobs 2] [--seconds 60]
'use strict';
const { fork, spawnSync } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { parseArgs } = require('node:util');

const MAX_BYTES = 400_000;
const NUMBERS = ['0', '-1', '1', '255', '65536', '2147483647', '-2147483648', '4294967295', '99999999999999999999', '.00000001'];
const pick = (items) => items[Math.floor(Math.random() * items.length)];

/** Swaps references, numbers, names and bytes. The offsets then no longer hold, so the file is also repaired. */
function mutate(text) {
  const references = text.match(/\d+ 0 R/g) ?? [];
  const names = text.match(/\/[A-Z]\w+/g) ?? [];
  const rate = pick([0.002, 0.01, 0.04]);
  const replacement = (token) => (token.endsWith(' R') ? pick(references) : token[0] === '/' ? pick(names) : pick(NUMBERS));
  const mutated = text.replace(/stream\n[^]*?endstream|\d+ 0 obj|\d+ 0 R|\/[A-Z]\w+|-?\d*\.?\d+/g, (token) => {
    if (!token.startsWith('stream')) return Math.random() < rate && !token.endsWith('obj') ? replacement(token) : token;
    if (Math.random() > 10 * rate) return token;
    const isBinary = /[\0-\x08]/.test(token);
    if (!isBinary) return token.replace(/-?\d*\.?\d+/g, (number) => (Math.random() < rate ? pick(NUMBERS) : number));
    return token.replace(/[^]/g, (byte) => (Math.random() < rate / 10 ? String.fromCharCode(Math.random() * 256) : byte));
  });
  return Buffer.from(mutated, 'latin1');
}

async function exercise(call, file) {
  // An error reply is a good answer.
  const attempt = (action, data) => {
    process.send(action);
    return call(action, data).catch(() => {});
  };
  const opened = await attempt('NewDoc', { value: file });
  if (!opened) return;
  const { docId } = opened;
  const doc = await attempt('GetPDFDoc', { docId });
  await attempt('GetCanvas', { docId, pageIndex: 0, width: 200, height: 200, renderOptions: { renderAnnots: true } });
  for (const action of ['LoadText', 'LoadBookmarks', 'GetLayers', 'GetMetadata']) await attempt(action, { docId });
  await attempt('MergeXFDF', { docId, ...(await attempt('LoadAnnotations', { docId })) });
  await attempt('ExtractPages', { docId, pageArray: [1] });
  await attempt('PDFDoc.refreshFieldAppearances', { doc });
  await attempt('PDFDoc.flattenAnnotations', { doc });
  await attempt('Page.getVisibleContentBox', { page: await attempt('PDFDoc.getPage', { doc, page_number: 1 }) });
  await attempt('SaveDoc', { docId, flags: pick([1, 2, 0x10]) });
  await attempt('DeleteDocument', { docId });
}

function serve() {
  // The client is given the build under test.
  const exports = require(`../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/addon.node`);
  require.cache[require.resolve('..')] = { exports, loaded: true };
  const { call } = require('../client');
  process.on('message', (file) => exercise(call, file).then(() => process.send('done')));
}

/** Resolves to what went wrong, or to nothing. */
function tryFile(child, file, seconds) {
  return new Promise((resolve) => {
    let action;
    const timer = setTimeout(() => child.kill('SIGKILL'), seconds * 1000);
    const finish = (fault) => (clearTimeout(timer), child.removeAllListeners(), resolve(fault));
    child.on('message', (message) => (message === 'done' ? finish() : (action = message)));
    child.on('exit', () => finish(`${child.killed ? 'hang' : 'crash'} in ${action}`));
    child.send(file);
  });
}

async function main() {
  const options = { minutes: { type: 'string' }, jobs: { type: 'string' }, seconds: { type: 'string' } };
  const { values, positionals: [folder] } = parseArgs({ options, allowPositionals: true });
  const { minutes = 5, jobs = 2, seconds = 60 } = values;
  const findings = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-fuzz-'));
  const env = { PATH: process.env.PATH };
  const seeds = fs
    .readdirSync(folder)
    .map((name) => spawnSync('qpdf', ['--qdf', '--object-streams=disable', path.join(folder, name), '-'], { env, maxBuffer: MAX_BYTES }))
    .filter(({ error, stdout }) => !error && stdout.length > 0)
    .map(({ stdout }) => stdout.toString('latin1'));

  let count = 0;
  const end = Date.now() + minutes * 60_000;
  const work = async () => {
    let child = fork(__filename);
    while (Date.now() < end) {
      const file = path.join(findings, `${++count}.pdf`);
      fs.writeFileSync(file, mutate(pick(seeds)));
      const fault = await tryFile(child, file, seconds);
      if (!fault) {
        fs.rmSync(file);
        continue;
      }
      console.log(`${file}: ${fault}`);
      process.exitCode = 1;
      child = fork(__filename);
    }
    child.kill();
    await once(child, 'exit');
  };
  await Promise.all(Array.from({ length: Number(jobs) }, work));
  console.log(`${count} files tried`);
}

process.send ? serve() : main();
