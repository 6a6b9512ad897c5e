// One awaited library command, against the same message echoed by a Node worker thread.
'use strict';
const { Worker } = require('node:worker_threads');
const addon = require('..');

const ROUNDS = 7;
const CALLS = 10_000;
const matrix = { m_a: 2, m_b: 0, m_c: 0, m_d: 2, m_h: 1, m_v: 1 };
const message = { action: 'Matrix2D.inverse', data: { matrix }, callbackId: 1 };

let answered;
const ECHO =
  "const { parentPort } = require('node:worker_threads'); parentPort.on('message', (m) => parentPort.postMessage(m));";
const echo = new Worker(ECHO, { eval: true });
echo.on('message', () => answered());
addon.addEventListener('message', () => answered());

async function microsecondsPerCall(peer) {
  const start = performance.now();
  for (let i = 0; i < CALLS; i++) {
    await new Promise((resolve) => {
      answered = resolve;
      peer.postMessage(message);
    });
  }
  return ((performance.now() - start) * 1000) / CALLS;
}

(async () => {
  const times = [[], []];
  for (let round = 0; round < ROUNDS; round++) {
    times[0].push(await microsecondsPerCall(addon));
    times[1].push(await microsecondsPerCall(echo));
  }
  const [ours, theirs] = times.map((list) => list.sort((a, b) => a - b)[ROUNDS >> 1]);
  console.log(`  a command ${ours.toFixed(1)} µs, a worker's echo ${theirs.toFixed(1)} µs`);
  console.log(`  ${(theirs / ours).toFixed(2)} times as fast (goal: 1)`);
  addon.shutdown();
  await echo.terminate();
})();
