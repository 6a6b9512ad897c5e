// Sends every command what no client should: the process must live and answer each request.
// SWEEP_SEED varies the choices, and SWEEP_ONLY (a regular expression) picks families.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const { availableParallelism } = require('node:os');
const path = require('node:path');
const { describe, test } = require('node:test');
const { families } = require('./sweep/commands');

const { env } = process;
const preload = env.LD_PRELOAD;
const { tempFile } = require('./support/judges');

describe('bad arguments', { concurrency: Math.ceil(availableParallelism() / 2) }, () => {
  for (const family of [...families.keys()].filter((name) => new RegExp(env.SWEEP_ONLY).test(name))) {
    test(family, async () => {
      const cwd = tempFile('');
      fs.mkdirSync(cwd);
      // With no PATH the sweep starts no other program.
      const options = {
        cwd,
        env: { ...env, LD_PRELOAD: preload, PATH: '', TMPDIR: cwd },
        stdio: ['ignore', 'ignore', 'pipe'],
      };
      const child = spawn(process.execPath, [require.resolve('./sweep/sweeper'), family], options);
      let complaints = '';
      child.stderr.on('data', (text) => (complaints = (complaints + text).slice(0, 5000)));
      const [status, signal] = await once(child, 'close');
      const [last] = fs.readFileSync(path.join(cwd, '.last'), 'utf8').split('\n');
      fs.rmSync(cwd, { recursive: true });
      assert.equal(signal ?? status, 0, `${signal ?? status} at ${last}\n${complaints}`);
    });
  }
});
