'use strict';
const assert = require('node:assert/strict');
const { execFile } = require('node:child_process');
const { randomBytes } = require('node:crypto');
const fs = require('node:fs');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');
const { promisify } = require('node:util');
const { addon, call, messages } = require('./support/client');
const { serveFile } = require('./support/fileserver');
const { pagesPdf, showText, stream } = require('./support/fixtures');
const { asFile, checkPdf, pdfText, run, tempFile } = require('./support/judges');
const { canvas, canvasRequest, newDoc, takeEvents } = require('./support/viewer');

/** An image of 60 kB that does not compress. */
const noise = () =>
  stream(
    randomBytes(60000),
    '/Subtype /Image /Width 200 /Height 100 /BitsPerComponent 8 /ColorSpace /DeviceRGB',
  );

/** Pages that each show their number and an image; with `listsAll` each lists the others' images too. */
function album(count, { listsAll = false } = {}) {
  const numbers = Array.from({ length: count }, (_, index) => index + 1);
  const entry = (number) => `/Im${number} ${number + 2} 0 R`;
  const pages = numbers.map((number) => ({
    size: [100, 100],
    content: `${showText(`Page ${number}`, 5, 80, 12)} 100 0 0 50 0 0 cm /Im${number} Do`,
    resources: `/XObject << ${(listsAll ? numbers : [number]).map(entry).join(' ')} >>`,
  }));
  return pagesPdf(pages, { objects: numbers.map(noise) });
}

const rewritten = (pdf, ...options) => run('qpdf', '--compress-streams=n', ...options, asFile(pdf), '-');
const SMALL = album(12);
/** Whether a request is for the middle of a page's image in that file. */
const coversPage = ({ first, last }, page) => first <= page * 60150 - 30000 && page * 60150 - 30000 <= last;

async function openRemote(t, value, minimum = true) {
  const { docId, pageDimensions } = await call('NewDoc', { value, shouldUseMinimumDownloads: minimum });
  t.after(() => call('DeleteDocument', { docId }).catch(() => {}));
  return { docId, pageDimensions, doc: await call('GetPDFDoc', { docId }) };
}

async function until(condition) {
  while (!condition()) await sleep(5);
}

const completion = (docId) => until(() => takeEvents(docId, 'documentComplete').length);
const takeConsoleErrors = () =>
  messages
    .splice(0)
    .filter(({ action }) => action === 'console_error')
    .map(({ data }) => data);
const fetched = (server) => server.requests.reduce((sum, { body }) => sum + body.length, 0);

async function assertDrawsAsLocal(docId, pdf, pageIndex) {
  const local = await newDoc(pdf);
  assert.deepEqual(
    (await canvas(docId, { pageIndex })).data,
    (await canvas(local.docId, { pageIndex })).data,
  );
  await call('DeleteDocument', local);
}

test('a minimum download fetches little more than the page that is shown', async (t) => {
  const plain = album(100);
  const files = {
    linearized: rewritten(plain, '--linearize'),
    'object streams': rewritten(plain, '--object-streams=generate'),
    'shared resources': album(100, { listsAll: true }),
  };
  for (const [kind, pdf] of Object.entries(files)) {
    const server = await serveFile(t, pdf);
    const { docId, doc, pageDimensions } = await openRemote(t, server.value);
    assert.deepEqual(pageDimensions, (await newDoc(pdf)).pageDimensions, kind);
    assert.equal(await call('IsLinearized', { docId }), kind === 'linearized');
    await assertDrawsAsLocal(docId, pdf, 69);
    t.diagnostic(`${kind}: ${fetched(server)} of ${pdf.length} bytes in ${server.requests.length} requests`);
    assert.ok(fetched(server) < pdf.length / 10, kind);
    const count = await call('PDFDoc.getDownloadedByteCount', { doc });
    assert.ok(count > 60000 && count <= fetched(server), kind);
    assert.equal(await call('PDFDoc.getTotalRemoteByteCount', { doc }), pdf.length);

    await call('TriggerFullDownload', { docId });
    await completion(docId);
    assert.equal(await call('PDFDoc.getDownloadedByteCount', { doc }), pdf.length);
    assert.ok(fetched(server) < 1.1 * pdf.length, kind);
  }
});

test('every page is reported once, whatever the server and the file are like', async (t) => {
  const damaged = Buffer.from(SMALL.toString('latin1').replace(/startxref\n\d/, 'startxref\n1'), 'latin1');
  const breakOff = ({ head, body }, response) =>
    response.writeHead(206, head).write(body.subarray(0, 20000), () => response.destroy());
  const cases = {
    'a good server': [SMALL],
    'no ranges': [SMALL, (request, response) => response.end(SMALL)],
    'a line that keeps dropping': [SMALL, breakOff],
    'a file that needs repair': [damaged],
  };
  for (const [kind, [pdf, intercept]] of Object.entries(cases)) {
    const server = await serveFile(t, pdf, { intercept });
    const { docId, pageDimensions } = await openRemote(t, server.value, false);
    await completion(docId);
    const reported = [];
    await until(
      () =>
        reported.push(
          ...takeEvents(docId, 'pagesDownloaded').flatMap((data) => Object.entries(data.pageDimensions)),
        ) >= 12,
    );
    const expected = Object.entries(pageDimensions).map(([page, entry]) => [
      page,
      { ...entry, contentChanged: true },
    ]);
    assert.deepEqual(
      reported.sort(([a], [b]) => a - b),
      expected,
      kind,
    );
    assert.equal(takeEvents(docId, 'bookmarksUpdated').length, 1, kind);
    assert.deepEqual(await call('RequirePage', { docId, pageNum: 99 }), {});
    await assertDrawsAsLocal(docId, SMALL, 7);
    if (kind === 'no ranges') assert.equal(server.requests.length, 1);
  }
});

test('requests wait for their own page, and hints fetch pages', async (t) => {
  const server = await serveFile(t, SMALL);
  const { docId, doc } = await openRemote(t, server.value);
  const held = [];
  server.intercept = (request) => (coversPage(request, 5) ? held.push(request) : request.answer());
  const answered = [];
  const waiting = [
    call('GetCanvas', canvasRequest(docId, { pageIndex: 4 })),
    call('GetCanvas', canvasRequest(docId, { pageIndex: 4 })),
    call('PDFDoc.RequirePage', { docId: doc, pageNum: 5 }),
  ].map((request) => request.then(() => answered.push(request)));
  await until(() => held.length);
  await assertDrawsAsLocal(docId, SMALL, 8);
  assert.deepEqual(answered, []);
  held[0].answer();
  await Promise.all(waiting);

  await call('DownloaderHint', { docId, hint: { currentPage: 11, visiblePages: [1, 500] } });
  await until(() => takeEvents(docId, 'pagesDownloaded').some((data) => data.pageDimensions[2]));
  assert.ok(!server.requests.some((request) => coversPage(request, 11)));
  const message = 'Invalid page number passed to PDFDoc.RequirePage: 4294967295';
  await assert.rejects(call('RequirePage', { docId, pageNum: -1 }), {
    error: { type: 'ArgumentsError', message, docId },
  });
  await assert.rejects(canvas(docId, { pageIndex: 12 }), {
    error: { type: 'InvalidPDF', message: 'Page does not exist' },
  });
});

test('an encrypted file comes after its password; an edit made early is saved with all the rest', async (t) => {
  const pdf = rewritten(
    SMALL,
    '--linearize',
    '--object-streams=generate',
    '--encrypt',
    'secret',
    'owner',
    256,
    '--',
  );
  const { value } = await serveFile(t, pdf);
  const { type, docId } = await call('NewDoc', { value, shouldUseMinimumDownloads: true }).catch(
    ({ error }) => error,
  );
  assert.equal(type, 'NeedsPassword');
  assert.equal(await call('IsLinearized', { docId }), true);
  await assert.rejects(call('RequirePage', { docId, pageNum: 1 }), { type: 'ArgumentsError' });
  const early = canvas(docId);
  assert.deepEqual(await call('UpdatePassword', { docId, password: 'wrong' }), { success: false });
  assert.equal(
    Object.keys((await call('UpdatePassword', { docId, password: 'secret' })).pageDimensions).length,
    12,
  );
  await early;
  await assertDrawsAsLocal(docId, SMALL, 6);

  await call('RemovePages', { docId, pageArray: [1] });
  const saved = await call('PDFDoc.saveMemoryBuffer', { doc: await call('GetPDFDoc', { docId }), flags: 0 });
  checkPdf(saved, '--password=secret');
  assert.match(pdfText(saved, '-upw', 'secret'), /^Page 2\s[^]*Page 12/);
  await call('DeleteDocument', { docId });
});

test('a bad server gives errors and never wrong bytes, and the document recovers with it', async (t) => {
  const faults = {
    'status 503': (request, response) => response.writeHead(503).end('Busy'),
    'request failed': (request, response) => response.destroy(),
    'has 6 bytes': (request, response) => response.end('Log in'),
    'not as long': ({ head }, response) =>
      response.writeHead(206, { ...head, 'Content-Length': 2 }).end('No'),
    'another range': ({ head }, response) =>
      response.writeHead(206, { 'Content-Range': head['Content-Range'].replace(/\d+-\d+/, '0-1') }).end('%P'),
    'has changed': (request) => request.answer({ ETag: '"2"' }),
  };
  takeConsoleErrors();
  const tryFault = async ([words, fault]) => {
    const good = (request) => request.answer({ ETag: '"1"' });
    const server = await serveFile(t, SMALL, { intercept: good });
    const { docId } = await openRemote(t, server.value);
    server.intercept = fault;
    const failure = { type: 'PagewrightError', message: new RegExp(words) };
    await Promise.all(
      [canvas(docId, { pageIndex: 5 }), call('RequirePage', { docId, pageNum: 6 })].map((reply) =>
        assert.rejects(reply, failure),
      ),
    );
    await assert.rejects(call('LoadText', { docId, pageIndex: 5 }), failure);
    await assert.rejects(call('SaveDoc', { docId }), failure);
    server.intercept = good;
    await assertDrawsAsLocal(docId, SMALL, 5);
  };
  await Promise.all(Object.entries(faults).map(tryFault));
  const logged = takeConsoleErrors().join('\n');
  for (const words of Object.keys(faults)) assert.match(logged, new RegExp(words));
});

test('a range that does not come holds up and fails no other page', async (t) => {
  const server = await serveFile(t, SMALL);
  const { docId } = await openRemote(t, server.value);
  // The server keeps page 3's bytes for a while, and then refuses them.
  server.intercept = (request, response) => {
    if (!coversPage(request, 3)) return request.answer();
    setTimeout(() => response.writeHead(500).end(), 1500).unref();
  };
  const failure = { type: 'PagewrightError', message: /status 500/ };
  const stuck = [call('RequirePage', { docId, pageNum: 3 }), canvas(docId, { pageIndex: 2 })].map((reply) =>
    assert.rejects(reply, failure),
  );
  // Page 2's own request also asks for the first bytes of page 3's objects.
  await until(() => server.requests.some((request) => coversPage(request, 3)));
  let failed = false;
  Promise.all(stuck).then(() => (failed = true));
  await assertDrawsAsLocal(docId, SMALL, 1);
  await call('RequirePage', { docId, pageNum: 5 });
  assert.equal(failed, false);
  await Promise.all(stuck);
  server.intercept = undefined;
  await assertDrawsAsLocal(docId, SMALL, 2);
});

test('a bookmark that does not arrive is not taken for a damaged one', async (t) => {
  const objects = ['<< /First 4 0 R >>', '<< /Title 6 0 R >>', noise(), '(Far away)', noise()];
  const server = await serveFile(t, pagesPdf([''], { objects, catalog: '/Outlines 3 0 R' }));
  const { docId } = await openRemote(t, server.value);
  server.intercept = (request, response) => response.writeHead(404).end();
  await assert.rejects(call('LoadBookmarks', { docId }), /status 404/);
  assert.deepEqual(takeEvents(docId, 'bookmarksUpdated'), []);
  server.intercept = undefined;
  assert.equal((await call('LoadBookmarks', { docId })).bookmarks[0].name, 'Far away');
  await until(() => takeEvents(docId, 'bookmarksUpdated').length);
});

test('a silent server holds up neither cancelling, nor deleting, nor the end of the process', async (t) => {
  const server = await serveFile(t, SMALL);
  const { docId, doc } = await openRemote(t, server.value);
  server.intercept = () => {};
  const asked = (start) => {
    const before = server.requests.length;
    const reply = start();
    return until(() => server.requests.length > before).then(() => ({ reply }));
  };
  const { reply: opening } = await asked(() => call('NewDoc', { value: server.value }));
  addon.postMessage({ action: 'actionCancel', data: { callbackId: opening.callbackId } });
  await assert.rejects(opening, /cancelled/);
  // A request withdrawn while it waits for its page gets no answer, not even at the deletion.
  const { reply: withdrawn } = await asked(() => call('RequirePage', { docId, pageNum: 10 }));
  let answered = false;
  withdrawn.then(
    () => (answered = true),
    () => (answered = true),
  );
  addon.postMessage({ action: 'actionCancel', data: { callbackId: withdrawn.callbackId } });

  const { reply: parked } = await asked(() => canvas(docId, { pageIndex: 3 }));
  const reading = [6, 7, 8].map((pageIndex) => call('LoadText', { docId, pageIndex }));
  const saving = call('PDFDoc.saveMemoryBuffer', { doc, flags: 0 });
  const requiring = call('RequirePage', { docId, pageNum: 9 });
  const ends = Promise.allSettled([parked, requiring, saving, ...reading]);
  await sleep(50);
  await call('DeleteDocument', { docId });
  const reasons = (await ends).map(({ reason }) => reason);
  assert.equal(answered, false);
  assert.deepEqual(
    reasons.slice(0, 2).map(({ type }) => type),
    ['Cancelled', 'Cancelled'],
  );
  for (const reason of reasons) assert.doesNotMatch(reason.message, /silent/);

  server.intercept = (request) => coversPage(request, 5) || request.answer();
  const script = `const addon = require(process.argv[1]);
    addon.addEventListener('message', ({ data }) => data.isReply && (console.log(Object.keys(data.data)[0]), addon.shutdown()));
    addon.postMessage({ action: 'NewDoc', data: { value: ${JSON.stringify(server.value)} }, callbackId: 1 });`;
  const node = [`${__dirname}/../scripts/node`, process.env.PAGEWRIGHT_BUILD ?? 'release'];
  const addonPath = require.resolve(`../build/${node[1]}/addon.node`);
  assert.equal((await promisify(execFile)(node[0], [node[1], '-e', script, addonPath])).stdout, 'docId\n');
});

test('headers are sent as they are at the moment, and only to their host', async (t) => {
  const server = await serveFile(t, SMALL);
  const { docId } = await openRemote(t, {
    ...server.value,
    customHeaders: { Authorization: 'old', 'X-Kept': 'yes' },
  });
  assert.equal(server.requests[0].headers.authorization, 'old');
  await assert.rejects(call('UpdateCustomHeader', { docId, customHeader: { A: 'b\r\nC: d' } }), /line break/);
  await call('UpdateCustomHeader', { docId, customHeader: { authorization: 'new' } });
  const other = await serveFile(t, SMALL);
  server.intercept = (request, response) =>
    response.writeHead(302, { Location: encodeURI(other.value.url) }).end();
  await call('RequirePage', { docId, pageNum: 6 });
  const { authorization, 'x-kept': kept } = server.requests.at(-1).headers;
  assert.deepEqual([authorization, kept, other.requests[0].headers.authorization], ['new', 'yes', undefined]);
});

test('what must not be opened', async (t) => {
  const [key, cert] = [tempFile('.key'), tempFile('.pem')];
  run(
    'openssl',
    'req',
    '-x509',
    '-newkey',
    'rsa:2048',
    '-nodes',
    '-keyout',
    key,
    '-out',
    cert,
    '-subj',
    '/CN=127.0.0.1',
    '-addext',
    'subjectAltName=IP:127.0.0.1',
  );
  const selfSigned = await serveFile(t, SMALL, {
    tls: { key: fs.readFileSync(key), cert: fs.readFileSync(cert) },
  });
  const url = `file://${asFile(SMALL)}`;
  const toFile = await serveFile(t, SMALL, {
    intercept: (request, response) => response.writeHead(302, { Location: url }).end(),
  });
  const { value } = await serveFile(t, SMALL);
  const cases = [
    [selfSigned.value, /certificate/],
    [{ ...value, url }, /Only http and https/],
    [toFile.value, /Only http and https/],
    [(await serveFile(t, randomBytes(9000))).value, /cannot be opened as a PDF/],
    [{ ...value, size: SMALL.length - 1 }, /server's file has/],
    [{ ...value, size: 2 ** 62 }, /no room/],
    [{ ...value, size: 0.5 }, /file size of zero/],
    [{ ...value, customHeaders: { A: 1 } }, /is_string/],
  ];
  await Promise.all(
    cases.map(([value, message]) =>
      assert.rejects(call('NewDoc', { value }), { type: 'PagewrightError', message }),
    ),
  );
  assert.deepEqual(selfSigned.requests, []);
});

test('a local document never waits', async () => {
  const { docId } = await newDoc(SMALL);
  const doc = await call('GetPDFDoc', { docId });
  for (const action of ['RequirePage', 'DownloaderHint', 'TriggerFullDownload']) {
    assert.deepEqual(await call(action, { docId, pageNum: 99, hint: { visiblePages: [0] } }), {});
  }
  assert.equal(await call('PDFDoc.getTotalRemoteByteCount', { doc }), 0);
  await assert.rejects(call('PDFDoc.RequirePage', { docId: 'abc', pageNum: 1 }), { type: 'PagewrightError' });
});
