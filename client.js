// A promise for each request: `const { call, events, shutdown } = require('pagewright/client')`.
'use strict';
const { EventEmitter } = require('node:events');
const pagewright = require('.');

const pending = new Map();
let lastId = 0;
let closed = false;

/** Emits the viewer's events by their type, such as 'pagesUpdated', with their data and the document's id. */
const events = new EventEmitter();

/** The error of a rejected call: the reply's message, with the command, the reply's type and the caller's stack. */
class CommandError extends Error {
  constructor(action, { type, message, ...rest }, caller) {
    super(`${action}: ${message}`);
    Object.assign(this, rest, { name: 'CommandError', action, type });
    this.stack = `${this.name}: ${this.message}\n${caller.stack.slice(caller.stack.indexOf('\n') + 1)}`;
  }
}

pagewright.addEventListener('message', ({ data: message }) => {
  if (message.action === 'event') events.emit(message.data.type, message.data.data, message.data.docId);
  const request = message.isReply && pending.get(message.callbackId);
  if (!request) return;
  pending.delete(message.callbackId);
  const { error } = message;
  if (!error) return request.resolve(message.data);
  const reply = typeof error === 'string' ? { type: 'PagewrightError', message: error } : error;
  request.reject(new CommandError(request.action, reply, request.caller));
});

/** The caller's frames, without this file's. V8 writes them out only when `stack` is read, on a rejection. */
function callerStack() {
  const holder = {};
  Error.captureStackTrace(holder, call);
  return holder;
}

/**
 * Sends a command and resolves to its reply. An error reply rejects with a CommandError.
 * Aborting the signal cancels a viewer command.
 */
function call(action, data = {}, { signal } = {}) {
  if (closed) {
    return Promise.reject(
      new CommandError(action, { type: 'Unavailable', message: 'the client was shut down' }, callerStack()),
    );
  }
  const callbackId = ++lastId;
  const sent = new Promise((resolve, reject) => {
    signal?.throwIfAborted();
    pagewright.postMessage({ action, data, callbackId });
    // Taken while the command runs: on the event loop it took as long as drawing a small page.
    pending.set(callbackId, { resolve, reject, action, caller: callerStack() });
  });
  if (!signal) return sent;
  const cancel = () => {
    pagewright.postMessage({ action: 'actionCancel', data: { callbackId } });
    pending.get(callbackId)?.reject(signal.reason);
    pending.delete(callbackId);
  };
  signal.addEventListener('abort', cancel);
  return sent.finally(() => signal.removeEventListener('abort', cancel));
}

/** Lets the process end. Calls still waiting reject, and later calls reject at once. */
function shutdown() {
  closed = true;
  pagewright.shutdown();
  for (const [callbackId, { action, caller, reject }] of pending) {
    pending.delete(callbackId);
    reject(
      new CommandError(
        action,
        { type: 'Unavailable', message: 'the client was shut down before the reply' },
        caller,
      ),
    );
  }
}

module.exports = { call, events, shutdown, CommandError };
