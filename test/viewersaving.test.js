'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const { addon, bytes, call } = require('./support/client');
const { pagesPdf, showText, textPdf } = require('./support/fixtures');
const { checkPdf, drawPage, pdfInfo, pdfSource, pdfText, tempFile } = require('./support/judges');
const { newDoc, plainPng, takeEvents } = require('./support/viewer');

const saved = async (docId, options = {}) => (await call('SaveDoc', { docId, ...options })).fileData;

test('a save goes to bytes or a file, encrypted or linearized', async () => {
  const { docId } = await newDoc(textPdf('Kept'));
  const [filePath, other] = [tempFile(), tempFile()];
  assert.deepEqual(await call('SaveDocAs', { docId, filePath: other }), { status: 'OK' });
  assert.match(pdfText(other), /Kept/);
  assert.deepEqual(await call('SaveDoc', { docId, filePath, flags: 0x10 }), {});
  assert.match(checkPdf(filePath), /File is linearized/);
  assert.deepEqual(takeEvents(docId, 'pagesRenamed'), [{ pageNumToId: { 1: '3-0' } }]);

  const locked = await saved(docId, { password: 'sésame' });
  assert.throws(() => pdfText(locked));
  assert.match(checkPdf(locked, '--password=sésame'), /AESv3/);
  await assert.rejects(
    call('SaveDoc', { docId, filePath: null }),
    /filePath: expected a text, got null \(is_string\(\)\)/,
  );
});

test('only the saved file prints itself, whether or not the save succeeds', async () => {
  const openAction = (pdf) =>
    pdfSource(pdf)
      .replace(/\s+/g, ' ')
      .match(/\/OpenAction (<<.*?>>)/)?.[1];
  for (const own of ['<< /N /NextPage /S /Named >>', undefined]) {
    const { docId } = await newDoc(pagesPdf([''], { catalog: own ? `/OpenAction ${own}` : '' }));
    assert.match(openAction(await saved(docId, { printDocument: true })), /this\.print/);
    await assert.rejects(saved(docId, { printDocument: true, filePath: '/no/such/folder.pdf' }));
    assert.equal(openAction(await saved(docId, { printDocument: 1 })), own);
  }
});

test('watermarks cover each page as it is shown, with its own image or none', async () => {
  const [red, blue] = [await plainPng(2, 2, [255, 0, 0, 255]), await plainPng(2, 2, [0, 0, 255, 128])];
  const page = { size: [60, 40], content: '0 1 0 rg 0 0 60 40 re f' };
  const { docId } = await newDoc(
    pagesPdf([{ ...page, entries: '/Rotate 90 /CropBox [10 10 60 40]' }, page, page]),
  );
  const pdf = await saved(docId, { watermarks: { default: red, 1: blue, 2: null } });
  assert.deepEqual(
    [1, 2, 3].map((number) => drawPage(pdf, { page: number }).at(28, 38)),
    [
      [255, 0, 0],
      [0, 127, 128],
      [0, 255, 0],
    ],
  );

  const cases = [
    [null, /Watermarks is not stored in a dictionary/],
    [{}, /doesn't have default value/],
    [{ default: 'red' }, /is_array_buffer\(\)/],
    [{ default: red, 1: 5 }, /Watermark for page1\(0 based index\)/],
  ];
  for (const [watermarks, error] of cases)
    await assert.rejects(call('ExtractPages', { docId, pageArray: [1, 2], watermarks }), error);
});

test('layout elements are saved as a document of their own', async () => {
  const layout = {
    pages: [{ width: 200, height: 100, elements: [{ type: 'text', text: 'Placed', x: 20, y: 50 }] }],
  };
  const { fileData } = await call('SaveDocFromFixedElements', {
    bytes: bytes(JSON.stringify(layout)),
    flags: 0x10,
  });
  assert.match(pdfText(fileData), /Placed/);
  assert.match(pdfInfo(fileData), /200 x 100/);
  await assert.rejects(call('SaveDocFromFixedElements', { bytes: '{}' }), /Invalid input type/);
});

test('a running save stops when its document is deleted or its request withdrawn, and leaves its target as it was', async () => {
  // Some 300,000 objects, which take a save about a second.
  const values = Array.from({ length: 300_000 }, (_, i) => `<< /Value ${i} >>`);
  const catalog = `/Values [${values.map((_, i) => `${i + 3} 0 R`).join(' ')}]`;
  const pdf = pagesPdf([showText('Kept')], { objects: values, catalog });
  const filePath = tempFile('.pdf', 'as it was');
  // The request, once its save has begun.
  const started = (action, data) =>
    new Promise((resolve) => setTimeout(resolve, 100, { request: call(action, data) }));
  const { docId } = await newDoc(pdf);
  const { request: withdrawn } = await started('SaveDoc', { docId, filePath });
  addon.postMessage({ action: 'actionCancel', data: { callbackId: withdrawn.callbackId } });
  // The next save waits for the document until the withdrawn one has stopped.
  assert.match(pdfText(Buffer.from(await saved(docId))), /Kept/);
  const unchanged = (step) => assert.ok(fs.readFileSync(filePath, 'latin1') === 'as it was', step);
  unchanged('withdrawn');
  assert.deepEqual(
    fs.readdirSync(path.dirname(filePath)).filter((name) => name.startsWith(path.basename(filePath))),
    [path.basename(filePath)],
  );

  for (const save of ['SaveDoc', 'SaveDocAs']) {
    const { docId: deleted } = await newDoc(pdf);
    const { request: saving } = await started(save, { docId: deleted, filePath });
    const cancelled = assert.rejects(saving, (error) => error.type === 'Cancelled', save);
    await call('DeleteDocument', { docId: deleted });
    await cancelled;
    unchanged(save);
  }
});
