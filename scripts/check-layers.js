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
    for (const file of fs
      .readdirSync(folder, { recursive: true })
      .filter((name) => /\.(h|cpp)$/.test(name))) {
      for (const [, included] of fs
        .readFileSync(path.join(folder, file), 'utf8')
        .matchAll(/^#include "([^/"]+)\//gm)) {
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
      console.error(
        `${root}/${file}:${index + 1} uses MuPDF's insides outside corvex/base/mu*: ${line.trim()}`,
      );
      process.exitCode = 1;
    });
  }
}

// MuPDF's structures change from one version to the next too, so only the boundary reads their fields: a `->`
// on a name whose nearest declaration gives it a MuPDF type (a pointer to fz_* or pdf_*, or a MuPtr of one).
const OWNERS = ['MuPtr<\\s*(?:fz|pdf)_\\w+[^;>]*>'];
const KEYWORDS = new Set(
  'return delete new else case throw goto using typename struct class const sizeof'.split(' '),
);
const engineFiles = fs
  .readdirSync(path.join(__dirname, '../corvex'), { recursive: true })
  .filter((name) => /\.(h|cpp)$/.test(name));
for (const file of engineFiles) {
  for (const [, owner] of fs
    .readFileSync(path.join(__dirname, '../corvex', file), 'utf8')
    .matchAll(/\busing (\w+) = MuPtr<\s*(?:fz|pdf)_/g))
    OWNERS.push(owner);
}
// Geometry (rectangles, points, matrices, quads, the vertices of a mesh) is MuPDF's vocabulary, not its insides.
const GEOMETRY = '(?!(?:fz_rect|fz_irect|fz_point|fz_matrix|fz_quad|fz_vertex)\\b)';
const MU_DECLARED = new RegExp(
  `(?:\\b${GEOMETRY}(?:fz|pdf)_\\w+\\s*(?:const\\s*)?\\*+\\s*(?:const\\s+)?|\\b(?:${OWNERS.join('|')})\\s*[&*]?\\s*)([A-Za-z_]\\w*)\\b`,
  'g',
);
const DECLARED =
  /\b([A-Za-z_][\w:]*(?:<[^;()]*?>)?)(\s*(?:const\s*)?[*&]+\s*|\s+)(?:const\s+)?([A-Za-z_]\w*)\s*(?=[=;,)({[:])/g;
for (const file of engineFiles) {
  const name = `corvex/${file}`;
  if (path.dirname(file) === 'base' && BOUNDARY.test(path.basename(file))) continue;
  const lines = fs.readFileSync(path.join(__dirname, '../corvex', file), 'utf8').split('\n');
  // For each line, what the names declared before it are: true for a MuPDF type.
  const declarations = lines.map((line) => {
    const found = new Map();
    for (const match of line.matchAll(DECLARED)) if (!KEYWORDS.has(match[1])) found.set(match[3], false);
    for (const [, declared] of line.matchAll(MU_DECLARED)) found.set(declared, true);
    return found;
  });
  const first = new Map();
  for (const found of declarations)
    for (const [declared, isMu] of found) if (!first.has(declared)) first.set(declared, isMu);
  const current = new Map();
  lines.forEach((line, index) => {
    for (const [declared, isMu] of declarations[index]) current.set(declared, isMu);
    if (/^\s*\/\//.test(line)) return;
    const used = [...line.matchAll(/(?<![\w.>:])([A-Za-z_]\w*)(?:\.get\(\))?->/g)].map((match) => match[1]);
    if (used.some((used) => (current.has(used) ? current.get(used) : first.get(used)))) {
      console.error(`${name}:${index + 1} reads a field of MuPDF outside corvex/base/mu*: ${line.trim()}`);
      process.exitCode = 1;
    }
  });
}

// Each hook of base/muhooks.h names the file that installs its handler, and that file names it at its top.
const hooksTable = fs.readFileSync(path.join(__dirname, '../corvex/base/muhooks.h'), 'utf8');
const listed = new Map(
  [...hooksTable.matchAll(/\s(\w+);\s*\/\/ ([\w/]+\.cpp)$/gm)].map((match) => [match[1], match[2]]),
);
for (const file of engineFiles) {
  const text = fs.readFileSync(path.join(__dirname, '../corvex', file), 'utf8');
  const heading = text.slice(0, text.indexOf('#include'));
  for (const [, hook] of text.matchAll(/\bMuInstall\s+\w+\s*\(\s*mu::(\w+)/g)) {
    if (listed.get(hook) !== file) console.error(`base/muhooks.h must name ${file} beside the hook ${hook}`);
    if (!new RegExp(`\\b${hook}\\b`).test(heading))
      console.error(`corvex/${file} must name the hook ${hook} at its top`);
    if (listed.get(hook) !== file || !new RegExp(`\\b${hook}\\b`).test(heading)) process.exitCode = 1;
  }
}

// The worker speaks Node-API alone: the interfaces of V8 and of node.h change with each Node, and one use of
// them would tie a build to the Node that it was built with.
const NODE_INSIDES = /#include <(node|v8[^>]*)\.h>|\b(v8|node)::/;
for (const file of fs
  .readdirSync(path.join(__dirname, '../src'), { recursive: true })
  .filter((name) => /\.(h|cpp)$/.test(name))) {
  fs.readFileSync(path.join(__dirname, '../src', file), 'utf8')
    .split('\n')
    .forEach((line, index) => {
      if (!NODE_INSIDES.test(line)) return;
      console.error(`src/${file}:${index + 1} uses V8 or node.h, not Node-API: ${line.trim()}`);
      process.exitCode = 1;
    });
}
