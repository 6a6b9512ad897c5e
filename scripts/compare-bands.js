#!/usr/bin/env node
// Draws the first page of every PDF file of a folder on 1, 2, 5 and 8 threads and compares the canvases byte
// for byte: a page drawn in bands must be the page drawn in one piece.
//
//   scripts/compare-bands.js <folder> [--dpi 150,300] [--threads 1,2,5,8] [--seconds 60]
//                            [--save digests.json] [--against digests.json] [--verbose]
//
// --save keeps a digest of each one-piece canvas, and --against counts the pages whose canvas has changed since.
// Each file's drawings run in a child process, so that a crash or a hang is a finding and not the end of the run.
'use strict';
const crypto = require('node:crypto');
const { fork } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { parseArgs } = require('node:util');

/** How two canvases of the same size differ: pixels, those by more than 32 levels, and their rows. */
function difference(one, other, width) {
  let pixels = 0,
    strong = 0;
  const rows = new Set();
  for (let at = 0; at < one.length; at += 4) {
    let most = 0;
    for (let channel = 0; channel < 4; channel++)
      most = Math.max(most, Math.abs(one[at + channel] - other[at + channel]));
    if (!most) continue;
    pixels++;
    if (most > 32) (strong++, rows.add(Math.floor(at / 4 / width)));
  }
  return { pixels, strong, rows: rows.size };
}

async function drawAll(files, dpis, threadCounts) {
  const { call, shutdown } = require('../client');
  for (const file of files) {
    const report = { file, drawn: [] };
    try {
      // A small file's bytes may lie in a pool shared with others.
      const bytes = fs.readFileSync(file);
      const value = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
      // Each drawing is the first of its document's, which is cut into bands by the page's size and marks: a
      // page whose painting took little work is drawn in one piece the next time.
      const open = () => call('NewDoc', { value });
      const { docId: sized, pageDimensions } = await open();
      await call('DeleteDocument', { docId: sized });
      const page = pageDimensions[1];
      for (const dpi of page ? dpis : []) {
        const [width, height] = [Math.ceil((page.width * dpi) / 72), Math.ceil((page.height * dpi) / 72)];
        let first;
        const drawn = { dpi, width, height, differences: {} };
        for (const threads of threadCounts) {
          await call('corvexSetDrawThreads', { threads });
          const { docId } = await open();
          const { pageBuf } = await call('GetCanvas', {
            docId,
            pageIndex: 0,
            width,
            height,
            rotation: 0,
            renderOptions: { renderAnnots: true },
          }).finally(() => call('DeleteDocument', { docId }));
          const pixels = new Uint8Array(pageBuf);
          if (!first) {
            first = pixels;
            drawn.digest = crypto.createHash('sha256').update(pixels).digest('hex');
          } else if (Buffer.compare(first, pixels)) {
            drawn.differences[threads] = difference(first, pixels, width);
          }
        }
        report.drawn.push(drawn);
      }
    } catch (error) {
      report.error = error.message;
    }
    await new Promise((sent) => process.send(report, sent));
  }
  shutdown();
  process.disconnect();
}

/** Runs the files in a child, and starts another past a file that crashed or hung. */
async function reportsOf(files, options, onReport) {
  let left = files;
  while (left.length) {
    const child = fork(__filename, [
      '--child',
      JSON.stringify({ files: left, dpis: options.dpis, threads: options.threads }),
    ]);
    let timer;
    const arm = () => {
      clearTimeout(timer);
      timer = setTimeout(() => child.kill('SIGKILL'), options.seconds * 1000);
    };
    arm();
    child.on('message', (report) => {
      arm();
      left = left.slice(1);
      onReport(report);
    });
    await new Promise((ended) => child.on('exit', ended));
    clearTimeout(timer);
    if (left.length && child.exitCode !== 0) {
      onReport({
        file: left[0],
        error: `no answer in ${options.seconds} s, or the process ended`,
        drawn: [],
      });
      left = left.slice(1);
    } else {
      left = [];
    }
  }
}

async function main() {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: {
      dpi: { type: 'string', default: '150,300' },
      threads: { type: 'string', default: '1,2,5,8' },
      seconds: { type: 'string', default: '60' },
      save: { type: 'string' },
      against: { type: 'string' },
      verbose: { type: 'boolean', default: false },
    },
  });
  if (positionals.length !== 1) throw new Error('Usage: compare-bands.js <folder> [options]');
  const folder = positionals[0];
  const options = {
    dpis: values.dpi.split(',').map(Number),
    threads: values.threads.split(',').map(Number),
    seconds: Number(values.seconds),
  };
  const files = fs
    .readdirSync(folder)
    .filter((name) => name.toLowerCase().endsWith('.pdf'))
    .sort()
    .map((name) => path.join(folder, name));
  const before = values.against ? JSON.parse(fs.readFileSync(values.against, 'utf8')) : null;
  const digests = {};
  const totals = Object.fromEntries(
    options.dpis.map((dpi) => [dpi, { pages: 0, differing: 0, pixels: 0, strong: 0, changed: 0 }]),
  );
  const failed = [];
  await reportsOf(files, options, (report) => {
    const name = path.basename(report.file);
    if (report.error) failed.push(`${name}: ${report.error}`);
    for (const drawn of report.drawn) {
      const key = `${name}@${drawn.dpi}`;
      const total = totals[drawn.dpi];
      digests[key] = drawn.digest;
      total.pages++;
      if (before && before[key] && before[key] !== drawn.digest) {
        total.changed++;
        if (values.verbose) console.log(`  changed since: ${key}`);
      }
      const differences = Object.entries(drawn.differences);
      if (!differences.length) continue;
      total.differing++;
      const worst = differences.map(([, d]) => d).reduce((a, b) => (b.pixels > a.pixels ? b : a));
      total.pixels += worst.pixels;
      total.strong += worst.strong;
      console.log(
        `  ${key} ${drawn.width}x${drawn.height}: ` +
          differences
            .map(([threads, d]) => `${threads} threads ${d.pixels} px (${d.strong} by >32 in ${d.rows} rows)`)
            .join(', '),
      );
    }
  });
  for (const [dpi, total] of Object.entries(totals)) {
    console.log(
      `${dpi} dpi: ${total.pages} first pages, ${total.differing} differ between threads ` +
        `(${total.pixels} px at worst, ${total.strong} by more than 32 levels)` +
        (before ? `, ${total.changed} changed against ${values.against}` : ''),
    );
  }
  for (const line of failed) console.log(`  not drawn: ${line}`);
  if (values.save) fs.writeFileSync(values.save, JSON.stringify(digests, null, 1));
  const differing = Object.values(totals).reduce((sum, total) => sum + total.differing, 0);
  if (differing) process.exitCode = 1;
}

if (process.argv[2] === '--child') {
  const { files, dpis, threads } = JSON.parse(process.argv[3]);
  drawAll(files, dpis, threads);
} else {
  main().catch((error) => {
    console.error(error.message);
    process.exitCode = 2;
  });
}
