// What is left on disk when a save cannot finish.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const crypto = require('node:crypto');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');
const { pagesPdf, stream } = require('./support/fixtures');
const { call } = require('./support/client');
const { checkPdf, run, tempFile } = require('./support/judges');

// The child processes load the release build.
const skip = (process.env.PAGEWRIGHT_BUILD ?? 'release') !== 'release';
const large = pagesPdf([''], {
  objects: [stream(crypto.randomBytes(2 << 20).toString('hex'))],
  catalog: '/Ballast 3 0 R',
});

/** Opens a file and saves it over itself until that fails. */
const saveForever = `
  const { call, shutdown } = require(${JSON.stringify(path.join(__dirname, '../client'))});
  (async (path) => {
    const doc = await call('pdfDocCreateFromUFilePath', { filepath: path });
    for (let flags = 0; ; flags ^= 1) {
      await call('PDFDoc.save', { doc, path, flags });
      console.log('saved');
    }
  })(process.argv[1]).catch((error) => console.log(error.message)).finally(shutdown);`;

function aloneInFolder(pdf) {
  const folder = tempFile('');
  fs.mkdirSync(folder);
  fs.writeFileSync(path.join(folder, 'only.pdf'), pdf);
  return path.join(folder, 'only.pdf');
}

test('a process that is killed while it saves leaves a whole file', { skip }, async () => {
  for (const delay of [0, 3, 7, 12, 20]) {
    const file = aloneInFolder(large);
    const child = spawn('node', ['-e', saveForever, file]);
    assert.match(String(await once(child.stdout, 'data')), /saved/);
    await sleep(delay);
    child.kill('SIGKILL');
    await once(child, 'exit');
    checkPdf(file);
  }
});

test('a save that runs out of room is an error, and leaves the old file and nothing else', { skip }, () => {
  const file = aloneInFolder(large);
  assert.match(
    run('sh', '-c', 'ulimit -f 100; exec node -e "$0" "$1"', saveForever, file).toString(),
    /Cannot write .*only.pdf/,
  );
  assert.deepEqual(fs.readdirSync(path.dirname(file)), ['only.pdf']);
  assert.ok(fs.readFileSync(file).equals(large));
});

test(
  "a draft is private until it is whole, keeps the mode of the file it replaces, and a dead writer's draft is removed",
  { skip },
  async () => {
    const file = aloneInFolder(large);
    const folder = path.dirname(file);
    const drafts = () => fs.readdirSync(folder).filter((name) => name.startsWith('.pagewright-'));
    fs.chmodSync(file, 0o640);
    let left = [];
    let child;
    for (let attempt = 0; attempt < 20 && !left.length; attempt++) {
      child = spawn('node', ['-e', saveForever, file]);
      assert.match(String(await once(child.stdout, 'data')), /saved/);
      while (!drafts().length) await sleep(0);
      child.kill('SIGKILL');
      await once(child, 'exit');
      left = drafts();
    }
    assert.equal(left.length, 1);
    // It takes the mode only once it is whole, just before it is renamed.
    const draft = path.join(folder, left[0]);
    if ((fs.statSync(draft).mode & 0o777) !== 0o600) checkPdf(draft);
    assert.equal(fs.statSync(file).mode & 0o777, 0o640);
    checkPdf(file);

    // The test runner is alive, so its draft, whatever wrote it, stays. So does one that is still written, as by a
    // process of another pid namespace.
    const living = `.pagewright-${process.ppid}-1`;
    const held = `.pagewright-${child.pid}-2`;
    for (const name of [living, held]) fs.writeFileSync(path.join(folder, name), '');
    const holder = spawn('flock', [path.join(folder, held), '-c', 'echo held; sleep 60']);
    await once(holder.stdout, 'data');
    const doc = await call('pdfDocCreateFromUFilePath', { filepath: file });
    await call('PDFDoc.save', { doc, path: path.join(folder, 'new.pdf'), flags: 0 });
    holder.kill();
    assert.deepEqual(drafts().sort(), [held, living].sort());
    const umask = process.umask();
    assert.equal(fs.statSync(path.join(folder, 'new.pdf')).mode & 0o777, 0o666 & ~umask);
    checkPdf(path.join(folder, 'new.pdf'));
  },
);

test(
  "a save to a bare file name removes the dead writers' drafts of the working folder",
  { skip },
  async () => {
    const folder = path.dirname(aloneInFolder(large));
    const child = spawn('true');
    await once(child, 'exit');
    const dead = path.join(folder, `.pagewright-${child.pid}-3`);
    fs.writeFileSync(dead, '');
    const doc = await call('pdfDocCreateFromUFilePath', { filepath: path.join(folder, 'only.pdf') });
    const start = process.cwd();
    process.chdir(folder);
    try {
      await call('PDFDoc.save', { doc, path: 'bare.pdf', flags: 0 });
    } finally {
      process.chdir(start);
    }
    assert.equal(fs.existsSync(dead), false);
    checkPdf(path.join(folder, 'bare.pdf'));
  },
);

test(
  'a script that exits or throws while commands are in flight ends with its own code, and leaves whole files and no draft',
  { skip },
  async () => {
    const file = aloneInFolder(large);
    const kinds = ['open', 'save', 'memory', 'viewer', 'draw', 'convert'];
    const runs = kinds.flatMap((kind) =>
      ['exit', 'throw'].flatMap((how) => [0, 4, 12, 30].map((delay) => [kind, how, delay])),
    );
    const script = path.join(__dirname, 'support/exiting.js');
    const ends = [];
    for (let next = 0; next < runs.length;) {
      const batch = runs.slice(next, (next += 8));
      ends.push(
        ...(await Promise.all(
          batch.map(async ([kind, how, delay]) => {
            const folder = tempFile('');
            fs.mkdirSync(folder);
            const child = spawn(process.execPath, [script, kind, how, String(delay), file, folder], {
              stdio: 'ignore',
            });
            const [code, signal] = await once(child, 'exit');
            for (const name of fs.readdirSync(folder))
              if (name.endsWith('.pdf')) checkPdf(path.join(folder, name));
            return {
              kind,
              how,
              delay,
              end: signal ?? code,
              left: fs.readdirSync(folder).filter((name) => name.startsWith('.')),
            };
          }),
        )),
      );
    }
    const wrong = ends.filter(({ how, end, left }) => end !== (how === 'exit' ? 7 : 1) || left.length);
    assert.deepEqual(wrong, []);
    assert.deepEqual(fs.readdirSync(path.dirname(file)), ['only.pdf']);
  },
);
