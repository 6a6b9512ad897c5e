// A script that ends while commands are in flight, as a user's might: `node exiting.js <kind> exit|throw <delay ms>
// <file.pdf> <folder>`. It exits with 7 or dies of an uncaught exception after the delay; what it saves goes into
// the folder.
'use strict';
const fs = require('node:fs');

const addon = require(`../../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/addon.node`);
const [kind, how, delay, file, folder] = process.argv.slice(2);
let lastId = 0;
const pending = new Map();
addon.addEventListener('message', ({ data: message }) => pending.get(message.callbackId)?.(message.data));
const ask = (action, data) =>
  new Promise((resolve) => {
    pending.set(++lastId, resolve);
    addon.postMessage({ action, data, callbackId: lastId });
  });
const bytes = () => new Uint8Array(fs.readFileSync(file)).buffer;
const times = (count, each) => Array.from({ length: count }, (_, i) => each(i));

/** Each kind puts its commands in flight. */
const kinds = {
  open: () =>
    times(16, (i) => ask('pdfDocCreateFromBuffer', { buf: bytes() }).then((doc) => kinds.saveOf(doc, i))),
  save: async () => {
    const doc = await ask('pdfDocCreateFromUFilePath', { filepath: file });
    times(16, (i) => kinds.saveOf(doc, i));
  },
  saveOf: (doc, i) => ask('PDFDoc.save', { doc, path: `${folder}/${i}.pdf`, flags: i % 2 }),
  memory: async () => {
    const doc = await ask('pdfDocCreateFromUFilePath', { filepath: file });
    times(16, () => ask('PDFDoc.saveMemoryBuffer', { doc, flags: 0 }));
  },
  viewer: async () => {
    const { docId } = await ask('NewDoc', { type: 'path', value: file });
    times(16, (i) => ask('SaveDoc', { docId, path: `${folder}/${i}.pdf` }));
  },
  draw: async () => {
    const { docId } = await ask('NewDoc', { type: 'path', value: file });
    const canvas = { docId, pageIndex: 0, width: 800, height: 800, rotation: 0, renderOptions: {} };
    times(16, () => ask('GetCanvas', canvas));
    times(16, () => ask('LoadText', { docId }));
  },
  convert: async () => {
    const doc = await ask('pdfDocCreateFromUFilePath', { filepath: file });
    times(8, (i) => ask('convertDocToSvg', { in_pdfdoc: doc, in_filename: `${folder}/${i}.svg` }));
  },
};

kinds[kind]();
setTimeout(() => {
  if (how === 'exit') process.exit(7);
  throw new Error('The script failed');
}, Number(delay));
