#!/usr/bin/env node
// Fails when a folder includes from one below it, or the worker from the engine's insides.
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
