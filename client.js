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

function onMessage({ data: message }) {
  if (message.action === 'event') events.emit(message.data.type, message.data.data, message.data.docId);
  const request = message.isReply && pending.get(message.callbackId);
  if (!request) return;
  forget(message.callbackId);
  const { error } = message;
  if (!error) return request.resolve(message.data);
  const reply = typeof error === 'string' ? { type: 'PagewrightError', message: error } : error;
  request.reject(new CommandError(request.action, reply, request.caller));
}

// These answer only a failure, so that the process would wait for them for ever.
const answeredOnlyOnFailure = new Set(['actionCancel', 'SetColorManagement', 'SetCustomFontURL']);
// The calls that wait for a reply of any kind.
let awaited = 0;
let listening = false;
let releasing = null;

const isNeeded = () =>
  !closed &&
  (awaited > 0 || events.eventNames().some((name) => name !== 'newListener' && name !== 'removeListener'));

function forget(callbackId) {
  const request = pending.get(callbackId);
  if (!request) return;
  pending.delete(callbackId);
  if (!answeredOnlyOnFailure.has(request.action)) --awaited;
  holdWhileNeeded();
}

/**
 * The module's listener keeps the process alive, so it is there only while a call waits or `events` has
 * listeners, as Node's own handles hold the process only while they have work. It goes a turn of the event
 * loop after the last reply, so that a script that calls again at once keeps it.
 */
function holdWhileNeeded() {
  if (isNeeded()) listen();
  else if (listening) releasing ??= setImmediate(release);
}

function listen() {
  if (listening) return;
  pagewright.addEventListener('message', onMessage);
  listening = true;
}

function release() {
  releasing = null;
  if (!listening || isNeeded()) return;
  pagewright.removeEventListener('message', onMessage);
  listening = false;
}

// A listener is added after this runs, and one is removed before.
events.on('newListener', () => queueMicrotask(holdWhileNeeded));
events.on('removeListener', holdWhileNeeded);

/**
 * `value` with the bytes of each Uint8Array in it, such as a Node Buffer, as the ArrayBuffer that the module takes:
 * the view's own where it is all of it, a copy of the view's bytes otherwise. What holds none is passed as it is.
 */
function withArrayBuffers(value) {
  if (value instanceof Uint8Array) {
    const whole = value.byteOffset === 0 && value.byteLength === value.buffer.byteLength;
    // A copy: a Buffer's own slice() is a view.
    return whole && value.buffer instanceof ArrayBuffer ? value.buffer : new Uint8Array(value).buffer;
  }
  if (value === null || typeof value !== 'object' || value instanceof ArrayBuffer) return value;
  let copy = null;
  for (const [key, item] of Object.entries(value)) {
    const taken = withArrayBuffers(item);
    if (taken === item) continue;
    copy ??= Array.isArray(value) ? [...value] : { ...value };
    copy[key] = taken;
  }
  return copy ?? value;
}

/** The caller's frames, without this file's. V8 writes them out only when `stack` is read, on a rejection. */
function callerStack() {
  const holder = {};
  Error.captureStackTrace(holder, call);
  return holder;
}

/**
 * Sends a command and resolves to its reply. An error reply rejects with a CommandError. Bytes may be given as an
 * ArrayBuffer or any Uint8Array, such as a Node Buffer.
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
    const request = { resolve, reject, action };
    pending.set(callbackId, request);
    if (!answeredOnlyOnFailure.has(action)) ++awaited;
    // Nothing may be posted without a listener, even what is not answered.
    listen();
    holdWhileNeeded();
    try {
      pagewright.postMessage({ action, data: withArrayBuffers(data), callbackId });
    } catch (error) {
      forget(callbackId);
      throw error;
    }
    // Taken while the command runs: on the event loop it took as long as drawing a small page.
    request.caller = callerStack();
  });
  if (!signal) return sent;
  const cancel = () => {
    pagewright.postMessage({ action: 'actionCancel', data: { callbackId } });
    pending.get(callbackId)?.reject(signal.reason);
    forget(callbackId);
  };
  signal.addEventListener('abort', cancel);
  return sent.finally(() => signal.removeEventListener('abort', cancel));
}

/** Lets the process end. Calls still waiting reject, and later calls reject at once. */
function shutdown() {
  closed = true;
  listening = false;
  pagewright.shutdown();
  for (const [callbackId, { action, caller, reject }] of pending) {
    forget(callbackId);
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
