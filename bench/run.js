// Runs every *.bench.js of this folder, or those named, each in a process of its own.
// A PDF file among the arguments is passed on as the book to work with, and a folder as the pages to draw.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const isFolder = (argument) => fs.statSync(argument, { throwIfNoEntry: false })?.isDirectory();
const folders = process.argv.slice(2).filter(isFolder);
const files = process.argv.slice(2).filter((argument) => argument.endsWith('.pdf') && !isFolder(argument));
const wanted = process.argv
  .slice(2)
  .filter((argument) => !files.includes(argument) && !folders.includes(argument));

for (const file of fs.readdirSync(__dirname).filter((name) => name.endsWith('.bench.js'))) {
  const name = path.basename(file, '.bench.js');
  if (wanted.length && !wanted.includes(name)) continue;
  console.log(`\n${name}`);
  const { status } = spawnSync(
    process.execPath,
    ['--expose-gc', path.join(__dirname, file), ...(['pages', 'inflight'].includes(name) ? folders : files)],
    { stdio: 'inherit' },
  );
  if (status !== 0) process.exitCode = 1;
}
