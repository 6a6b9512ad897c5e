#!/usr/bin/env node
// Fails when a folder includes from one below it, or the worker from the engine's insides, or when code outside
// the engine's boundary to MuPDF (corvex/base/mu*) uses what changes from one MuPDF to the next.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const LAYERS = {
  src: 'corvex workervar common node.js pagewright viewer sharedcommands customcommands',
  corvex: 'corvex base sdf pdf graphics content annots forms render text edit sign structure layout convert',
};

for (const [root, names] of Object.entries(LAYERS)) {
  const layers = names.split(' ');
  layers.forEach((layer, level) => {
    const folder = path.join(__dirname, '..', root, layer);
    if (!fs.existsSync(folder)) return;
    for (const file of fs.readdirSync(folder, { recursive: true }).filter((name) => /\.(h|cpp)$/.test(name))) {
      for (const [, included] of fs.readFileSync(path.join(folder, file), 'utf8').matchAll(/^#include "([^/"]+)\//gm)) {
        if (layers.slice(0, level + 1).includes(included)) continue;
        console.error(`${root}/${layer}/${file} must not include from ${included}/`);
        process.exitCode = 1;
      }
    }
  });
}

// MuPDF's headers, its error codes and version, the linker's hooks, the layout of its devices and of its
// cross-reference table: an upgrade of MuPDF changes these, so only the boundary may name them.
const BOUNDARY = /^mu[^/]*\.(h|cpp)$/;
const VERSIONED = /#include <mupdf\/|\b__(wrap|real)_|\bFZ_(ERROR|VERSION)_|\bfz_device::|\bpdf_xref_entry\b/;
for (const root of ['corvex', 'src', 'scripthost', 'test']) {
  const folder = path.join(__dirname, '..', root);
  if (!fs.existsSync(folder)) continue;
  for (const file of fs.readdirSync(folder, { recursive: true }).filter((name) => /\.(h|cpp)$/.test(name))) {
    if (root === 'corvex' && path.dirname(file) === 'base' && BOUNDARY.test(path.basename(file))) continue;
    const lines = fs.readFileSync(path.join(folder, file), 'utf8').split('\n');
    lines.forEach((line, index) => {
      if (!VERSIONED.test(line)) return;
      console.error(`${root}/${file}:${index + 1} uses MuPDF's insides outside corvex/base/mu*: ${line.trim()}`);
      process.exitCode = 1;
    });
  }
}

// The worker speaks Node-API alone: the interfaces of V8 and of node.h change with each Node, and one use of
// them would tie a build to the Node that it was built with.
const NODE_INSIDES = /#include <(node|v8[^>]*)\.h>|\b(v8|node)::/;
for (const file of fs.readdirSync(path.join(__dirname, '../src'), { recursive: true }).filter((name) => /\.(h|cpp)$/.test(name))) {
  fs.readFileSync(path.join(__dirname, '../src', file), 'utf8').split('\n').forEach((line, index) => {
    if (!NODE_INSIDES.test(line)) return;
    console.error(`src/${file}:${index + 1} uses V8 or node.h, not Node-API: ${line.trim()}`);
    process.exitCode = 1;
  });
}
