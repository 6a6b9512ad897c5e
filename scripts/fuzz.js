#!/usr/bin/env node
// Runs mutated copies of a folder's PDF files through the module, and keeps those that crash it, that keep one
// request busy too long, that make the process too large, or that make a sanitizer complain.
//
//   scripts/build asan && scripts/node asan scripts/fuzz.js <folder> [--minutes 5] [--jobs 2] [--seconds 30] [--gib 2]
//     [--damage tokens,packing,nesting,lengths]
'use strict';
const { fork, spawnSync } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { parseArgs } = require('node:util');

const USAGE = `Usage: fuzz.js <folder> [--minutes 5] [--jobs 2] [--seconds 30] [--gib 2] [--damage tokens,packing,nesting,lengths]

Mutates the folder's PDF files, each read plain and packed into object streams, and runs each copy through the
module in a child process. A copy is kept, and its path printed, when it crashes the child, keeps one request busy
for more than --seconds, makes the child larger than --gib GiB, or makes a sanitizer complain. The build under test
is $PAGEWRIGHT_BUILD, release by default; a sanitizer build runs with scripts/node asan.

Damages, all by default:
  tokens   swaps references, numbers, names and bytes
  packing  spoils object streams and cross-reference streams: counts, offsets, their index, field widths
  nesting  nests arrays, dictionaries, content or the page tree thousands deep, or makes the page tree a cycle
  lengths  makes lengths wrong, and names, strings, numbers, arrays and shown text far longer than usual`;
const MAX_BYTES = 32 << 20;
const NUMBERS = ['0', '-1', '1', '255', '65536', '2147483647', '-2147483648', '4294967295', '99999999999999999999', '.00000001'];
const WIDTHS = ['0', '1', '2', '3', '4', '8', '9', '255', '2147483647', '-1'];
const DEPTHS = [100, 1000, 10_000, 100_000];
const LENGTHS = [127, 128, 255, 256, 65_536, 1 << 20, 1 << 23];
const pick = (items) => items[Math.floor(Math.random() * items.length)];
const chance = (rate) => Math.random() < rate;
const randomByte = () => String.fromCharCode(Math.random() * 256);
const streams = /stream\n[^]*?endstream/g;
const isBinary = (data) => /[\0-\x08]/.test(data);

/** Puts `piece` at a random place of the first match of `pattern` that the dice choose, or at the end. */
function insertInto(text, pattern, piece) {
  const places = [...text.matchAll(pattern)];
  if (!places.length) return text + piece;
  const { index, 0: found } = pick(places);
  const at = index + Math.floor(Math.random() * found.length);
  return text.slice(0, at) + piece + text.slice(at);
}

/** Changes one stream of text that the dice choose, so that the file grows by one piece alone. */
function intoOneStream(text, change) {
  const texts = [...text.matchAll(streams)].filter(({ 0: data }) => !isBinary(data));
  if (!texts.length) return text;
  const { index, 0: data } = pick(texts);
  return text.slice(0, index) + change(data) + text.slice(index + data.length);
}

/** Each takes the text of a file and damages it. The offsets then no longer hold, so the file is also repaired. */
const DAMAGES = {
  /** Swaps references, numbers, names and bytes. */
  tokens(text) {
    const references = text.match(/\d{1,10} 0 R/g) ?? [];
    const names = text.match(/\/[A-Z]\w{0,64}/g) ?? [];
    const rate = pick([0.002, 0.01, 0.04]);
    const replacement = (token) => (token.endsWith(' R') ? pick(references) : token[0] === '/' ? pick(names) : pick(NUMBERS));
    // Bounded repeats, since a run of a million digits would otherwise be scanned from each of them.
    return text.replace(/stream\n[^]*?endstream|\d{1,10} 0 obj|\d{1,10} 0 R|\/[A-Z]\w{0,64}|-?\d{0,32}\.?\d{1,32}/g, (token) => {
      if (!token.startsWith('stream')) return chance(rate) && !token.endsWith('obj') ? replacement(token) : token;
      if (!chance(10 * rate)) return token;
      if (!isBinary(token)) return token.replace(/-?\d{0,32}\.?\d{1,32}/g, (number) => (chance(rate) ? pick(NUMBERS) : number));
      return token.replace(/[^]/g, (byte) => (chance(rate / 10) ? randomByte() : byte));
    });
  },

  /** Spoils object streams and cross-reference streams: counts, offsets, the index at their head, field widths. */
  packing(text) {
    const rate = pick([0.05, 0.3, 1]);
    return text
      .replace(/\/(N|First|Size) (\d+)/g, (entry, key) => (chance(rate) ? `/${key} ${pick(NUMBERS)}` : entry))
      .replace(/\/W \[ ?(\d+) (\d+) (\d+) ?\]/g, (entry) => (chance(rate) ? `/W [${[0, 1, 2].map(() => pick(WIDTHS)).join(' ')}]` : entry))
      .replace(/\/Index \[[^\]]*\]/g, (entry) => (chance(rate) ? `/Index [${pick(NUMBERS)} ${pick(NUMBERS)}]` : entry))
      .replace(/(\/Type \/ObjStm[^]*?stream\n)([^]*?)(endstream)/g, (_, head, data, end) => {
        const spoilt = data.replace(/^[\d\s]+/, (index) => index.replace(/\d+/g, (n) => (chance(rate / 4) ? pick(NUMBERS) : n)));
        return head + spoilt + end;
      })
      .replace(/(\/Type \/XRef[^]*?stream\n)([^]*?)(endstream)/g, (_, head, data, end) => {
        return head + data.replace(/[^]/g, (byte) => (chance(rate / 20) ? randomByte() : byte)) + end;
      });
  },

  /** Nests arrays, dictionaries, content or the page tree thousands deep, or makes the page tree a cycle. */
  nesting(text) {
    const depth = pick(DEPTHS);
    const kind = pick(['array', 'dictionary', 'content', 'pages']);
    if (kind === 'array') return insertInto(text, /<<[^<>]*>>/g, ` /Deep ${'['.repeat(depth)}${']'.repeat(depth)} `);
    if (kind === 'dictionary') return insertInto(text, /<<[^<>]*>>/g, ` /Deep ${'<< /A '.repeat(depth)}${'>>'.repeat(depth)} `);
    if (kind === 'content') {
      const nested = pick([`${'q '.repeat(depth)}`, `BT ${'[ '.repeat(depth)}`, `${'/P << >> BDC '.repeat(depth)}`]);
      return intoOneStream(text, (data) => data.replace('stream\n', `stream\n${nested}\n`));
    }
    // A chain of page tree nodes above the old root, whose last node may lead back to the first.
    const root = /\/Pages (\d+) 0 R/.exec(text);
    const last = [...text.matchAll(/(\d{1,10}) 0 obj/g)].reduce((most, match) => Math.max(most, Number(match[1])), 0);
    if (!root) return text;
    const first = last + 1;
    const cycle = chance(0.3);
    let chain = '';
    for (let number = first; number < first + depth; ++number) {
      const kid = number + 1 < first + depth ? number + 1 : cycle ? first : root[1];
      chain += `${number} 0 obj\n<< /Type /Pages /Kids [${kid} 0 R] /Count 1 >>\nendobj\n`;
    }
    return insertInto(text.replace(root[0], `/Pages ${first} 0 R`), /endobj\n/g, chain);
  },

  /** Makes lengths wrong, and names, strings, numbers and arrays far longer than usual. */
  lengths(text) {
    const length = pick(LENGTHS);
    const kind = pick(['length', 'name', 'string', 'number', 'array']);
    if (kind === 'length') return text.replace(/\/Length \d+/g, (entry) => (chance(0.3) ? `/Length ${pick(NUMBERS)}` : entry));
    if (kind === 'name') return text.replace(/\/[A-Z]\w+/, `/${'N'.repeat(length)}`);
    if (kind === 'number') return insertInto(text, /<<[^<>]*>>/g, ` /Long ${'9'.repeat(length)} `);
    if (kind === 'array') return insertInto(text, /<<[^<>]*>>/g, ` /Long [${'0 '.repeat(length)}] `);
    const shown = pick([`(${'A'.repeat(length)}) Tj`, `<${'41'.repeat(length)}> Tj`, `[(${'A '.repeat(length / 2)})] TJ`]);
    return intoOneStream(text, (data) => data.replace(/\nendstream$/, `\nBT ${shown} ET\nendstream`));
  },
};

function mutate(text, damages) {
  let mutated = text;
  for (let count = 1 + Math.floor(Math.random() * 2); count-- > 0; ) mutated = DAMAGES[pick(damages)](mutated);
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

// The sanitizers' reports, and the addon's own word of a fault.
const COMPLAINT = /runtime error:|AddressSanitizer|LeakSanitizer|terminate called/;

/** The resident size of a process in bytes, or 0 once it has gone. */
function residentBytes(pid) {
  try {
    return Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'latin1'))[1]) * 1024;
  } catch {
    return 0;
  }
}

/** A child to serve files, with what it writes to stderr kept. */
function newChild() {
  const child = fork(__filename, { silent: true });
  child.complaints = '';
  child.stderr.on('data', (data) => (child.complaints += data).length > 1 << 16 && (child.complaints = child.complaints.slice(-1 << 15)));
  child.stdout.resume();
  return child;
}

/** Resolves to what went wrong, or to nothing. Each request has `seconds`, and the process `bytes`. */
function tryFile(child, file, { seconds, bytes }, stats) {
  return new Promise((resolve) => {
    let action;
    let started = Date.now();
    let timer;
    let fault;
    const stop = (why) => ((fault = why), child.kill('SIGKILL'));
    const arm = () => (clearTimeout(timer), (timer = setTimeout(() => stop('hang'), seconds * 1000)));
    const watch = setInterval(() => {
      const size = residentBytes(child.pid);
      stats.largest = Math.max(stats.largest, size);
      if (size > bytes) stop(`${(size / 2 ** 30).toFixed(2)} GiB`);
    }, 100);
    const took = () => {
      const time = Date.now() - started;
      if (time > stats.slowest.time) stats.slowest = { time, action, file };
    };
    const finish = (result) => {
      clearTimeout(timer);
      clearInterval(watch);
      child.removeAllListeners('message');
      child.removeAllListeners('exit');
      const complaint = COMPLAINT.exec(child.complaints);
      child.complaints = '';
      resolve(result ?? (complaint && `${complaint[0]} in ${action}`));
    };
    child.on('message', (message) => {
      took();
      if (message === 'done') return finish();
      [action, started] = [message, Date.now()];
      arm();
    });
    child.on('exit', () => finish(`${fault ?? 'crash'} in ${action}`));
    arm();
    child.send(file);
  });
}

async function main() {
  const options = { minutes: {}, jobs: {}, seconds: {}, gib: {}, damage: {} };
  for (const option of Object.values(options)) option.type = 'string';
  options.help = { type: 'boolean' };
  const { values, positionals: [folder] } = parseArgs({ options, allowPositionals: true });
  if (values.help || !folder) return console.log(USAGE);
  const { minutes = 5, jobs = 2, seconds = 30, gib = 2, damage = Object.keys(DAMAGES).join(',') } = values;
  const damages = damage.split(',');
  for (const name of damages) if (!DAMAGES[name]) throw new Error(`No damage is called ${name}`);
  const findings = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-fuzz-'));
  const env = { PATH: process.env.PATH };
  // Each file plain, and packed into object streams, with its streams decoded.
  const seeds = fs.readdirSync(folder).flatMap((name) =>
    ['disable', 'generate']
      .map((packing) => spawnSync('qpdf', ['--qdf', `--object-streams=${packing}`, path.join(folder, name), '-'], { env, maxBuffer: MAX_BYTES }))
      .filter(({ error, stdout }) => !error && stdout.length > 0)
      .map(({ stdout }) => stdout.toString('latin1')),
  );

  let count = 0;
  const stats = { largest: 0, slowest: { time: 0 } };
  const began = Date.now();
  const end = began + minutes * 60_000;
  const limits = { seconds: Number(seconds), bytes: Number(gib) * 2 ** 30 };
  const work = async () => {
    let child = newChild();
    while (Date.now() < end) {
      const file = path.join(findings, `${++count}.pdf`);
      fs.writeFileSync(file, mutate(pick(seeds), damages));
      const fault = await tryFile(child, file, limits, stats);
      if (!fault) {
        fs.rmSync(file);
        continue;
      }
      console.log(`${file}: ${fault}`);
      process.exitCode = 1;
      child.kill('SIGKILL');
      child = newChild();
    }
    child.kill();
    await once(child, 'exit');
  };
  await Promise.all(Array.from({ length: Number(jobs) }, work));
  const { slowest, largest } = stats;
  console.log(`${count} files of ${seeds.length} seeds tried in ${((Date.now() - began) / 60_000).toFixed(1)} minutes`);
  console.log(`slowest request ${slowest.time} ms (${slowest.action}), largest process ${(largest / 2 ** 20).toFixed(0)} MiB`);
}

process.send ? serve() : main();
