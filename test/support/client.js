// The tests' way into the real module.
'use strict';
const { after } = require('node:test');

const addon = require(`../../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/addon.node`);
const pending = new Map();
let lastId = 0;

/** Every message that answers no pending request: events, console messages, stray replies. */
const messages = [];
/** Every "userCallback" message. */
const callbacks = [];

addon.addEventListener('userCallback', ({ data }) => callbacks.push(data));
addon.addEventListener('message', ({ data: message }) => {
  const request = message.isReply && pending.get(message.callbackId);
  if (!request) return void messages.push(message);
  pending.delete(message.callbackId);
  if (!message.error) return request.resolve(message.data);
  const { failure } = request;
  failure.message += message.error.message ?? message.error;
  request.reject(Object.assign(failure, { type: message.error.type, error: message.error }));
});
after(() => addon.shutdown());

/** Resolves to the reply's data; an error reply rejects with its `type` and whole `error`. The promise has the `callbackId`. */
function call(action, data = {}) {
  const callbackId = ++lastId;
  const failure = new Error(`${action}: `);
  const reply = new Promise((resolve, reject) => pending.set(callbackId, { resolve, reject, failure }));
  addon.postMessage({ action, data, callbackId });
  return Object.assign(reply, { callbackId });
}

/** Calls on one object: `on('PDFDoc', { doc }).getPage({ page_number: 1 })`. */
function on(family, self) {
  const method = (name) => (data) => call(`${family}.${name}`, { ...self, ...data });
  return new Proxy(self, {
    get: (target, name) => (name in target || name === 'then' ? target[name] : method(name)),
  });
}

/** Reads an iterator to its end and destroys it. */
async function collect(itr, type = 'handle') {
  const items = [];
  for (; await call('Iterator.hasNext', { itr }); await call('Iterator.next', { itr })) {
    items.push(await call('Iterator.current', { itr, type }));
  }
  await call('Iterator.destroy', { auto_dealloc_obj: itr });
  return items;
}

/** A Buffer or a text as the ArrayBuffer that commands take. */
const bytes = (data) => new Uint8Array(Buffer.from(data)).buffer;
const rect = (x1, y1, x2, y2) => ({ x1, y1, x2, y2, mp_rect: '0' });
const matrix = (m_a, m_b, m_c, m_d, m_h, m_v) => ({ m_a, m_b, m_c, m_d, m_h, m_v });
const color = (x, y, z, w) => call('colorPtInit', { x, y, z, w });
const open = (pdf) => call('pdfDocCreateFromBuffer', { buf: bytes(pdf) });
const save = async (doc, flags = 0) => Buffer.from(await call('PDFDoc.saveMemoryBuffer', { doc, flags }));

module.exports = { addon, messages, callbacks, call, on, collect, bytes, rect, matrix, color, open, save };
