'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { tempFile } = require('./support/judges');

const root = path.join(__dirname, '..');
// The client loads the release build, as an installed package does.
const skip = (process.env.PAGEWRIGHT_BUILD ?? 'release') !== 'release';

/** A folder where `pagewright` is installed, holding one file. */
function installedWith(name, source) {
  const folder = tempFile('');
  fs.mkdirSync(path.join(folder, 'node_modules'), { recursive: true });
  fs.symlinkSync(root, path.join(folder, 'node_modules/pagewright'));
  fs.writeFileSync(path.join(folder, name), source);
  return folder;
}

// The test runner in a terminal sets FORCE_COLOR for its children, and console.log would then print numbers
// in colour into a pipe, where a user's program prints plain text.
const plainEnv = { ...process.env };
delete plainEnv.FORCE_COLOR;

/** Runs a program where `pagewright` is installed, and answers what it printed. */
function asUser(name, source) {
  const folder = installedWith(name, source);
  return execFileSync('node', [name], { cwd: folder, stdio: 'pipe', env: plainEnv }).toString();
}

test('the client is an entry of the package, for require and import', { skip }, () => {
  const program = (load) => `${load}
    call('NewDoc', { value: ${JSON.stringify(path.join(root, 'examples/sample.pdf'))} })
      .then(({ pageDimensions }) => console.log(Object.keys(pageDimensions).length))
      .finally(shutdown);`;
  assert.equal(asUser('a.cjs', program("const { call, shutdown } = require('pagewright/client');")), '2\n');
  assert.equal(asUser('a.mjs', program("import { call, shutdown } from 'pagewright/client';")), '2\n');
});

test("a rejected call names the command, the reply's type and the caller", { skip }, () => {
  const printed = asUser(
    'caller.js',
    `const { call, shutdown, CommandError } = require('pagewright/client');
    async function openMissing() {
      await call('NewDoc', { value: '/nonexistent.pdf' });
    }
    openMissing().catch((error) => {
      console.log(JSON.stringify({ isCommandError: error instanceof CommandError, action: error.action, type: error.type, message: error.message }));
      console.log(error.stack);
      shutdown();
    });`,
  );
  const [summary, ...stack] = printed.split('\n');
  const { isCommandError, action, type, message } = JSON.parse(summary);
  assert.deepEqual(
    { isCommandError, action, type },
    { isCommandError: true, action: 'NewDoc', type: 'PagewrightError' },
  );
  assert.match(message, /^NewDoc: .*nonexistent\.pdf/);
  assert.match(stack.join('\n'), /at openMissing \(.*caller\.js:3/);
});

test('an aborted call rejects with the reason, and the client goes on', { skip }, () => {
  const printed = asUser(
    'abort.js',
    `const { call, shutdown } = require('pagewright/client');
    (async () => {
      const report = (what) => (error) => console.log(what, error.message);
      await call('pdfDocCreate', {}, { signal: AbortSignal.abort(new Error('early')) }).catch(report('before'));
      const controller = new AbortController();
      const sent = call('pdfDocCreate', {}, { signal: controller.signal });
      controller.abort(new Error('late'));
      await sent.catch(report('after'));
      const doc = await call('pdfDocCreate', {}, { signal: new AbortController().signal });
      console.log('then', typeof doc);
      shutdown();
    })();`,
  );
  assert.deepEqual(printed.trim().split('\n'), ['before early', 'after late', 'then string']);
});

test(
  'a script that does not shut the client down ends once its calls are answered and nobody listens',
  { skip },
  () => {
    // An unreferenced timer holds nothing: it runs only while something else holds the process.
    const scripts = {
      'one call': `call('pdfDocCreate', {}).then(() => console.log('answered'));`,
      'calls between timers': `(async () => {
        for (const wait of [0, 20, 50]) {
          await new Promise((resolve) => setTimeout(resolve, wait));
          await call('pdfDocCreate', {});
        }
        console.log('answered');
      })();`,
      'a call answered only on failure': `call('SetColorManagement', { value: true }).catch(() => {});
      console.log('answered');`,
      'a listener of events, removed later': `const listener = () => {};
      events.on('pagesUpdated', listener);
      setTimeout(() => {
        events.off('pagesUpdated', listener);
        console.log('answered');
      }, 300).unref();`,
      'a call that is still drawing': `call('NewDoc', { value: ${JSON.stringify(path.join(root, 'examples/sample.pdf'))} })
        .then(({ docId }) => call('GetCanvas', { docId, pageIndex: 0, width: 2000, height: 2800, renderOptions: {} }))
        .then(() => console.log('answered'));`,
    };
    for (const [kind, body] of Object.entries(scripts)) {
      const printed = execFileSync(
        'node',
        ['-e', `const { call, events } = require('pagewright/client');\n${body}`],
        {
          cwd: installedWith('unused.js', ''),
          env: plainEnv,
          timeout: 20_000,
        },
      );
      assert.equal(String(printed), 'answered\n', kind);
    }
  },
);

test('bytes are taken as a Buffer, a Uint8Array at an offset or an ArrayBuffer, alike', { skip }, () => {
  const printed = asUser(
    'bytes.js',
    `const fs = require('node:fs');
    const { call, shutdown } = require('pagewright/client');
    const file = fs.readFileSync(${JSON.stringify(path.join(root, 'examples/sample.pdf'))});
    const padded = new Uint8Array(file.length + 7);
    padded.set(file, 7);
    const forms = { buffer: file, view: padded.subarray(7), arrayBuffer: padded.slice(7).buffer, small: file.subarray(0, 100) };
    (async () => {
      for (const [form, bytes] of Object.entries(forms)) {
        const digest = Buffer.from(await call('digestAlgorithmCalculateDigest', { in_buffer: bytes })).toString('hex');
        if (form === 'small') {
          console.log(form, digest === require('node:crypto').createHash('sha256').update(file.subarray(0, 100)).digest('hex'));
          continue;
        }
        const doc = await call('pdfDocCreateFromBuffer', { buf: bytes });
        const { pageDimensions } = await call('NewDoc', { value: bytes });
        console.log(form, digest, await call('PDFDoc.getPageCount', { doc }), Object.keys(pageDimensions).length);
      }
      shutdown();
    })();`,
  );
  const digest = require('node:crypto')
    .createHash('sha256')
    .update(fs.readFileSync(path.join(root, 'examples/sample.pdf')))
    .digest('hex');
  assert.deepEqual(printed.trim().split('\n'), [
    `buffer ${digest} 2 2`,
    `view ${digest} 2 2`,
    `arrayBuffer ${digest} 2 2`,
    'small true',
  ]);
});

test('after shutdown, a call rejects at once and waiting calls are answered', { skip }, () => {
  const printed = asUser(
    'late.js',
    `const { call, shutdown } = require('pagewright/client');
    const waiting = call('pdfDocCreate', {});
    shutdown();
    const report = (what) => (error) => console.log(what, error.type, error.message);
    waiting.catch(report('waiting'));
    call('pdfDocCreate', {}).catch(report('later'));`,
  );
  assert.deepEqual(printed.trim().split('\n').sort(), [
    'later Unavailable pdfDocCreate: the client was shut down',
    'waiting Unavailable pdfDocCreate: the client was shut down before the reply',
  ]);
});

test('a message posted before any listener is an error', { skip }, () => {
  const printed = asUser(
    'early.js',
    `const pagewright = require('pagewright');
    try {
      pagewright.postMessage({ action: 'pdfDocCreate', data: {}, callbackId: 1 });
    } catch (error) {
      console.log(error.message);
    }`,
  );
  assert.match(printed, /listener/);
});

test('the types accept a correct program and catch plausible mistakes', () => {
  const tsc = path.join(root, 'node_modules/.bin/tsc');
  execFileSync(tsc, ['-p', path.join(__dirname, 'types/tsconfig.json')], { stdio: 'pipe' });
  // Each expectation must meet its error: without them, every marked line fails.
  const source = fs.readFileSync(path.join(__dirname, 'types/mistakes.ts'), 'utf8');
  const folder = installedWith('mistakes.ts', source.replaceAll('// @ts-expect-error', '//'));
  const config = { extends: path.join(__dirname, 'types/tsconfig.json'), files: ['mistakes.ts'] };
  fs.writeFileSync(path.join(folder, 'tsconfig.json'), JSON.stringify(config));
  const marked = source
    .split('\n')
    .flatMap((line, index) => (line.includes('@ts-expect-error') ? [index + 2] : []));
  let output = '';
  try {
    execFileSync(tsc, ['-p', '.', '--pretty', 'false'], { cwd: folder, stdio: 'pipe' });
  } catch (error) {
    output = error.stdout.toString();
  }
  const failing = [
    ...new Set([...output.matchAll(/^mistakes\.ts\((\d+),/gm)].map(([, line]) => Number(line))),
  ];
  assert.deepEqual(failing, marked);
});

test('the examples type-check under --strict as they are', () => {
  const tsc = path.join(root, 'node_modules/.bin/tsc');
  try {
    execFileSync(tsc, ['-p', path.join(__dirname, 'types/tsconfig.examples.json'), '--pretty', 'false'], {
      stdio: 'pipe',
    });
  } catch (error) {
    assert.fail(error.stdout.toString());
  }
});

/** The README's first program, as a user copies it. */
function firstProgram() {
  const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8');
  return readme.match(/```js\n([^]*?)```/)[1];
}

test("the README's first program type-checks under --strict as it is", () => {
  const tsc = path.join(root, 'node_modules/.bin/tsc');
  const folder = installedWith('first.js', firstProgram());
  const options = ['--strict', '--checkJs', '--module', 'nodenext', '--noEmit', '--pretty', 'false'];
  try {
    execFileSync(tsc, [...options, 'first.js'], { cwd: folder, stdio: 'pipe' });
  } catch (error) {
    assert.fail(error.stdout.toString());
  }
});

test("the README's first program draws a page into a PNG file", { skip }, () => {
  const folder = installedWith('first.js', firstProgram());
  fs.copyFileSync(path.join(root, 'examples/sample.pdf'), path.join(folder, 'book.pdf'));
  assert.match(
    execFileSync('node', ['first.js'], { cwd: folder, env: plainEnv }).toString(),
    /^Pagewright\n/,
  );
  const png = fs.readFileSync(path.join(folder, 'page-1.png'));
  assert.deepEqual(
    [png.toString('latin1', 1, 4), png.readUInt32BE(16), png.readUInt32BE(20)],
    ['PNG', 840, 1190],
  );
});
