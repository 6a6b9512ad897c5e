// The four methods and the protocol. Each case is a host process of its own, since a process has one worker.
'use strict';
const assert = require('node:assert/strict');
const { execFile, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { describe, test } = require('node:test');
const { promisify } = require('node:util');

const ADDON = require.resolve(`../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/addon.node`);

/** Runs `script(addon, assert, ask)` in a new process, which must end by itself, and gives its output. */
async function host(script) {
  const program = `
    const ADDON = ${JSON.stringify(ADDON)};
    const addon = require(ADDON);
    const ask = (message) => new Promise((resolve) => {
      addon.addEventListener('message', ({ data }) => resolve(data));
      addon.postMessage(message);
    });
    Promise.resolve((${script})(addon, require('node:assert/strict'), ask)).then(() => addon.shutdown());`;
  const { stdout, stderr } = await promisify(execFile)(process.execPath, ['-e', program], {
    timeout: 120_000,
  });
  assert.equal(stderr, '');
  return stdout;
}

describe('the module', { concurrency: 4 }, () => {
  test('has four methods, which check their arguments', () =>
    host((addon, assert) => {
      assert.deepEqual(Object.keys(addon), [
        'addEventListener',
        'removeEventListener',
        'postMessage',
        'shutdown',
      ]);
      assert.throws(() => addon.postMessage({ action: 'test' }), { message: /listener before posting/ });
      addon.removeEventListener('message');
      const cases = [
        [() => addon.addEventListener('message'), 'Error', 'Wrong number of arguments'],
        [() => addon.addEventListener(1, () => {}), 'TypeError', 'Invalid arguments'],
        [
          () => addon.addEventListener('other', () => {}),
          'TypeError',
          'AddEventListener: Unknown event type',
        ],
        [() => addon.removeEventListener(), 'Error', 'Wrong number of arguments'],
        [() => addon.removeEventListener(1), 'TypeError', 'Invalid arguments'],
        [() => addon.postMessage(), 'Error', 'Wrong number of arguments'],
      ];
      for (const [call, name, message] of cases) assert.throws(call, { name, message });
    }));

  test('answers the handshake, the start-up and every malformed request', () =>
    host(async (addon, assert, ask) => {
      const error = (type, message, callbackId = 1) => ({
        isReply: true,
        callbackId,
        error: { type, message },
      });
      const reply = (data) => ({ isReply: true, callbackId: 1, data });
      const cases = [
        [
          { action: 'test', data: 5 },
          { action: 'test', data: { supportTypedArray: true, supportTransfers: false } },
        ],
        [{ action: 'BeginOperation' }, reply(undefined)],
        [{ action: 'LoadRes', data: { array: new ArrayBuffer(10) } }, reply({})],
        [{ action: 'LoadResFromPath', data: { path: '/nowhere', options: 1 } }, reply({})],
        [
          { action: 'LoadRes', data: { array: 'text' } },
          error('PagewrightError', 'array: expected an ArrayBuffer, got the text "text" (is_array_buffer())'),
        ],
        [
          { action: 'LoadRes', data: [] },
          error('IncorrectInput', 'HandleMessage: data is missing or with invalid type'),
        ],
        [{ action: 'loadres' }, error('MissingCommand', 'Unknown Command: loadres')],
        [{ action: 'LoadRes\0Y' }, error('IncorrectInput', 'HandleMessage: the action holds U+0000')],
        [{ action: 7 }, error('PagewrightError', 'is_string()')],
        [
          { action: 'X', callbackId: 'a' },
          error('PagewrightError', 'is_number() || is_null() || is_undefined()', 'a'),
        ],
        [
          { action: 'DocumentPreviewCacheGet' },
          error('InvalidCall', 'GetDocumentPreviewCache command is not enabled.'),
        ],
        [
          { action: 'DocumentPreviewCacheGet', data: { docId: 'ff' } },
          error('PagewrightError', 'GetDocReference: Document id could not be found'),
        ],
      ];
      for (const [request, answer] of cases) {
        const answered = await ask({ data: {}, callbackId: 1, ...request });
        assert.deepEqual(answered, answer);
        assert.equal(JSON.stringify(answered), JSON.stringify(answer), 'in the same order');
      }
    }));

  test('converts values both ways, and refuses those that it cannot hold', () =>
    host(async (addon, assert, ask) => {
      // An unusable callback id comes back as it arrived.
      const echo = async (value) => (await ask({ action: 'X', callbackId: [value] })).callbackId[0];
      const large = new Uint8Array(1 << 20).fill(7).buffer;
      const plain = { list: [1.5, 'żó𝄞', true, null, [{}]], empty: new ArrayBuffer(0), large };
      assert.deepEqual(await echo(plain), plain);
      const ordered = { z: 1, a: { y: [{ c: 1, b: 2 }], x: 3 }, m: null };
      assert.equal(JSON.stringify(await echo(ordered)), JSON.stringify(ordered));
      // A lone surrogate has no UTF-8 form: the worker gets the replacement character, never invalid UTF-8.
      assert.equal(await echo('a\ud800b\0'), 'a\ufffdb\0');
      const odd = { __proto__: { inherited: 1 }, f() {}, typed: new Uint8Array([7]), holes: [, 1n] };
      assert.deepEqual(await echo(odd), { inherited: 1, typed: { 0: 7 }, holes: [undefined, undefined] });

      const cyclic = { action: 'test' };
      cyclic.self = cyclic;
      assert.throws(() => addon.postMessage(cyclic), /cyclic/);
      assert.throws(() => addon.postMessage({ data: new Array(2 ** 32 - 1) }), /too many/);
      assert.throws(() => addon.postMessage({ data: new ArrayBuffer(2 ** 32) }), /4 GiB/);
      assert.throws(
        () =>
          addon.postMessage({
            get action() {
              throw new RangeError('mine');
            },
          }),
        RangeError,
      );
    }));

  test('a long answer, which reaches JavaScript as JSON, holds what a short one does', () =>
    host(async (addon, assert, ask) => {
      const echo = async (value) => (await ask({ action: 'X', callbackId: [value] })).callbackId[0];
      const texts = [
        '',
        '"',
        '\\',
        '\n\u0001\u001f',
        '\0',
        'żó𝄞',
        '\u2028',
        '__proto__',
        '1',
        '01',
        '4294967295',
      ];
      const numbers = [
        0,
        -0,
        1.5,
        -1,
        0.1,
        1e21,
        1e-7,
        5e-324,
        2 ** 53,
        2 ** 53 + 2,
        -(2 ** 31),
        Number.MAX_VALUE,
      ];
      const record = (i) => ({
        [texts[i % texts.length]]: numbers[i % numbers.length],
        text: texts[(i + 1) % texts.length],
        list: [true, false, null, numbers[(i + 5) % numbers.length], [], {}],
      });
      const count = 300;
      const long = Object.fromEntries(
        Array.from({ length: count }, (_, i) => [`${texts[i % texts.length]}${i}`, record(i)]),
      );
      const same = (value, expected) => {
        assert.deepStrictEqual(value, expected);
        assert.equal(JSON.stringify(value), JSON.stringify(expected), 'in the same order');
      };
      same(await echo(long), long);
      same(
        await echo(Array.from({ length: count }, (_, i) => record(i))),
        Array.from({ length: count }, (_, i) => record(i)),
      );
      same(await echo({ ...long, 2: 'two', 0: 'zero' }), { ...long, 2: 'two', 0: 'zero' });
      // What JSON cannot hold comes as it would, and a long branch below it too.
      const mixed = [
        ...Array.from({ length: count }, (_, i) => record(i)),
        long,
        NaN,
        -Infinity,
        undefined,
        new ArrayBuffer(3),
      ];
      same(await echo(mixed), mixed);
    }));

  test('delivers in order, runs microtasks between answers, and outlives a throwing listener', () =>
    host(async (addon, assert) => {
      const seen = [];
      process.on('uncaughtException', (error) => seen.push(error.message));
      await new Promise((resolve) => {
        addon.addEventListener('message', () => assert.fail('this listener was replaced'));
        for (const callbackId of [0, 1, 2]) addon.postMessage({ action: 'LoadRes', data: {}, callbackId });
        addon.addEventListener('message', ({ data: { callbackId } }) => {
          seen.push(callbackId);
          if (callbackId === 0) queueMicrotask(() => seen.push('microtask'));
          if (callbackId === 1) throw new Error('thrown');
          if (callbackId === 2) resolve();
        });
      });
      process.removeAllListeners('uncaughtException');
      assert.deepEqual(seen, [0, 'microtask', 1, 'thrown', 2]);
    }));

  test('refuses a request before the first listener, and keeps the answer of one posted while none listens', () =>
    host(async (addon, assert, ask) => {
      assert.throws(
        () => addon.postMessage({ action: 'LoadRes', data: {}, callbackId: 2 }),
        /listener before posting/,
      );
      addon.addEventListener('message', () => {});
      addon.removeEventListener('message');
      addon.postMessage({ action: 'LoadRes', data: {}, callbackId: 3 });
      assert.equal((await ask({ action: 'test' })).callbackId, 3);
    }));

  test('hands each answer to one listener while listeners are replaced and removed', () =>
    host(async (addon, assert) => {
      const seen = [];
      let done;
      const finished = new Promise((resolve) => (done = resolve));
      const listen = () =>
        addon.addEventListener('message', ({ data }) => {
          seen.push(data.callbackId);
          if (seen.length % 7 === 0) listen();
          if (seen.length % 11 === 0) (addon.removeEventListener('message'), setImmediate(listen));
          if (seen.length === 300) done();
        });
      listen();
      for (let id = 1; id <= 300; id++)
        addon.postMessage({ action: 'BeginOperation', data: {}, callbackId: id });
      await finished;
      assert.deepEqual(
        seen.sort((a, b) => a - b),
        Array.from({ length: 300 }, (_, i) => i + 1),
      );
    }));

  test('keeps answers while there is no listener', () =>
    host(async (addon, assert, ask) => {
      await ask({ action: 'test' });
      addon.shutdown();
      addon.postMessage({ action: 'LoadRes', data: {}, callbackId: 5 });
      assert.equal((await ask({ action: 'test' })).callbackId, 5);
    }));

  test('waits awake for an answer only briefly', () =>
    host(async (addon, assert, ask) => {
      await ask({ action: 'LoadRes', data: {}, callbackId: 1 });
      // It names a callback, but what answers it is no reply.
      addon.postMessage({ action: 'test', callbackId: 2 });
      const before = process.cpuUsage();
      await new Promise((resolve) => setTimeout(resolve, 300));
      const { user, system } = process.cpuUsage(before);
      assert.ok(user + system < 100_000, `${user + system} us of the processor's time in 300 ms of waiting`);
    }));

  test('can be loaded again, and refuses a worker thread', () =>
    host(async (addon, assert, ask) => {
      const { Worker } = require('node:worker_threads');
      const worker = new Worker(`require(${JSON.stringify(ADDON)}).addEventListener('message', () => {})`, {
        eval: true,
      });
      const [error] = await require('node:events').once(worker, 'error');
      assert.match(error.message, /only from the main thread/);

      delete require.cache[ADDON];
      const answer = ask({ action: 'actionCancel', data: {} });
      require(ADDON).postMessage({ action: 'test' });
      assert.equal((await answer).action, 'test');
    }));

  test('needs of Node only Node-API and libuv, so that one build serves every version', () => {
    const symbols = execFileSync('nm', ['-D', '--undefined-only', ADDON], { encoding: 'utf8' }).split('\n');
    const names = symbols.map((line) => line.trim().split(' ').pop());
    const node = names.filter((name) => /^(_ZNK?(2v8|4node)|node_|uv_|napi_)/.test(name));
    assert.deepEqual(
      node.filter((name) => !/^(napi|uv)_/.test(name)),
      [],
    );
    assert.ok(node.includes('napi_call_function') && node.includes('uv_async_send'));
  });

  test('lets the host exit while workers are busy or blocked', async () => {
    const output = await host(async (addon, assert, ask) => {
      const { data: doc } = await ask({ action: 'pdfDocCreate', data: {} });
      const { data } = await ask({ action: 'NewDoc', data: { type: 'id', value: doc } });
      await ask({ action: 'PDFDoc.lock', data: { doc } });
      addon.postMessage({ action: 'DocumentPreviewCacheGet', data: { docId: data.docId } });
      for (let i = 0; i < 2000; i++) addon.postMessage({ action: 'PDFDoc.saveMemoryBuffer', data: { doc } });
      process.on('exit', () => console.log('exited'));
    });
    assert.equal(output, 'exited\n');
  });

  test('leaves neither a program nor its files behind when the host exits', async () => {
    const folder = await host(async (addon, assert, ask) => {
      const fs = require('node:fs');
      const folder = fs.mkdtempSync(`${require('node:os').tmpdir()}/host-`);
      fs.writeFileSync(`${folder}/soffice`, `#!/bin/sh\nln -s $$ ${folder}/pid\nexec sleep 100`, {
        mode: 0o755,
      });
      fs.writeFileSync(`${folder}/letter.rtf`, '{\\rtf1 Hello}');
      Object.assign(process.env, { PATH: `${folder}:${process.env.PATH}`, TMPDIR: folder });
      const { data: in_pdfdoc } = await ask({ action: 'pdfDocCreate', data: {} });
      const { data: action } = await ask({
        action: 'actionCreateJavaScript',
        data: { sdfdoc: in_pdfdoc, script: '1' },
      });
      assert.ifError((await ask({ action: 'Action.execute', data: { action } })).error);
      addon.postMessage({ action: 'convertToPdf', data: { in_pdfdoc, in_filename: `${folder}/letter.rtf` } });
      while (!fs.readdirSync(folder).includes('pid')) await require('node:timers/promises').setTimeout(5);
      process.stdout.write(folder);
    });
    const pid = Number(fs.readlinkSync(`${folder}/pid`));
    const left = fs.readdirSync(folder).sort();
    fs.rmSync(folder, { recursive: true });
    assert.deepEqual(left, ['letter.rtf', 'pid', 'soffice']);
    assert.throws(() => process.kill(pid, 0), { code: 'ESRCH' });
  });
});
