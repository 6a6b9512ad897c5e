#!/usr/bin/env node
// Usage: scripts/smoke.js path/to/addon.node
// Opens the sample with the given module, draws its first page and reads its text, as only a module whose
// engine, libraries and fonts all work can. Prints what failed and exits with 1 otherwise.
'use strict';
const path = require('node:path');

const TIME_LIMIT = 30_000;
const sample = path.join(__dirname, '../examples/sample.pdf');

async function main() {
  const addon = require(path.resolve(process.argv[2]));
  const pending = new Map();
  let lastId = 0;
  addon.addEventListener('message', ({ data: message }) => {
    const waiting = message.isReply && pending.get(message.callbackId);
    if (!waiting) return;
    pending.delete(message.callbackId);
    if (message.error) waiting.reject(new Error(`${message.error.type}: ${message.error.message}`));
    else waiting.resolve(message.data);
  });
  const call = (action, data) =>
    new Promise((resolve, reject) => {
      pending.set(++lastId, { resolve, reject });
      addon.postMessage({ action, data, callbackId: lastId });
    });
  try {
    const { docId } = await call('NewDoc', { value: sample });
    const { pageBuf } = await call('GetCanvas', {
      docId,
      pageIndex: 0,
      width: 120,
      height: 160,
      renderOptions: {},
    });
    const { str } = await call('LoadText', { docId, pageIndex: 0 });
    if (!new Uint8Array(pageBuf).some((value) => value < 128))
      throw new Error('The sample page was drawn blank');
    if (!/\w/.test(str)) throw new Error('The sample page has no text');
  } finally {
    addon.shutdown();
  }
}

const timer = setTimeout(() => {
  console.error(`The sample was not drawn in ${TIME_LIMIT / 1000} s`);
  process.exit(1);
}, TIME_LIMIT).unref();
main().then(
  () => clearTimeout(timer),
  (error) => {
    console.error(error.message.replace(/\s+/g, ' ').slice(0, 300));
    process.exit(1);
  },
);
