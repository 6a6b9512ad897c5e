// A promise for each request to Pagewright. Copy this file into your project, and require 'pagewright' below.
'use strict';
const { EventEmitter } = require('node:events');
const pagewright = require('..');

const pending = new Map();
let lastId = 0;

/** Emits the viewer's events by their type, such as 'pagesUpdated', with their data and the document's id. */
const events = new EventEmitter();

pagewright.addEventListener('message', ({ data: message }) => {
  if (message.action === 'event') events.emit(message.data.type, message.data.data, message.data.docId);
  const request = message.isReply && pending.get(message.callbackId);
  if (!request) return;
  pending.delete(message.callbackId);
  const { error } = message;
  if (error) request.reject(Object.assign(new Error(error.message ?? error), error.type && error));
  else request.resolve(message.data);
});

/**
 * Sends a command and resolves to its reply. An error reply rejects, with its `type` on the error.
 * Aborting the signal cancels a viewer command.
 */
function call(action, data = {}, { signal } = {}) {
  const callbackId = ++lastId;
  const cancel = () => {
    pagewright.postMessage({ action: 'actionCancel', data: { callbackId } });
    pending.get(callbackId)?.reject(signal.reason);
    pending.delete(callbackId);
  };
  return new Promise((resolve, reject) => {
    signal?.throwIfAborted();
    pagewright.postMessage({ action, data, callbackId });
    pending.set(callbackId, { resolve, reject });
    signal?.addEventListener('abort', cancel);
  }).finally(() => signal?.removeEventListener('abort', cancel));
}

/** Lets the process end. */
const shutdown = () => pagewright.shutdown();

module.exports = { call, events, shutdown };
