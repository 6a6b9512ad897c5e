#!/usr/bin/env node
// Usage: scripts/probe-mupdf.js <include folder of another MuPDF> [build folder]
//
// Shows what moving to another MuPDF would change: compiles every file of the engine against that MuPDF's
// headers (the `include` folder of its source, say), without generating code, and lists the files that fail.
// The engine meets MuPDF in corvex/base/mu*, so only those may fail; any other file makes this exit with 1.
// The build folder (build/release by default) must have been built once.
'use strict';
const { execFile, execFileSync } = require('node:child_process');
const os = require('node:os');
const path = require('node:path');
const { promisify } = require('node:util');

const [headers, buildFolder = 'build/release'] = process.argv.slice(2);
if (!headers) {
  console.error('Usage: scripts/probe-mupdf.js <include folder of another MuPDF> [build folder]');
  process.exit(2);
}
const root = path.join(__dirname, '..');
const build = path.resolve(root, buildFolder);
const pinned = new RegExp(`-isystem \\S*/build/mupdf-[^/ ]+/include`);
const boundary = /^corvex\/base\/mu[^/]*$/;

const commands = JSON.parse(execFileSync('ninja', ['-C', build, '-t', 'compdb'], { maxBuffer: 1 << 28 }))
  .filter((entry) => / -c /.test(entry.command) && path.relative(root, entry.file).startsWith('corvex/'))
  .map((entry) => ({
    file: path.relative(root, entry.file),
    command: entry.command
      .replace(/^\S*ccache /, '')
      .replace(pinned, `-isystem ${path.resolve(headers)}`)
      .replace(/ -MD -MT \S+ -MF \S+/, '')
      .replace(/ -o \S+/, ' -fsyntax-only'),
  }));

async function probe() {
  const run = promisify(execFile);
  const failed = [];
  let next = 0;
  const worker = async () => {
    while (next < commands.length) {
      const { file, command } = commands[next++];
      try {
        await run('/bin/sh', ['-c', command], { cwd: build, maxBuffer: 1 << 26 });
      } catch (error) {
        const errors = error.stderr.split('\n').filter((line) => line.includes(': error:'));
        failed.push({ file, errors: errors.map((line) => line.slice(line.indexOf('corvex/'))) });
      }
    }
  };
  await Promise.all(Array.from({ length: Math.max(1, os.availableParallelism() >> 1) }, worker));
  failed.sort((a, b) => a.file.localeCompare(b.file));
  for (const { file, errors } of failed) {
    console.log(`${file}: ${errors.length} errors`);
    for (const line of errors.slice(0, 10)) console.log(`  ${line}`);
  }
  const outside = failed.filter(({ file }) => !boundary.test(file));
  console.log(`${failed.length} of ${commands.length} files fail, ${outside.length} outside corvex/base/mu*`);
  process.exitCode = outside.length ? 1 : 0;
}

probe();
