'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, open, save } = require('./support/client');
const { textPdf } = require('./support/fixtures');
const { checkPdf, pdfInfo, pdfJson, pdfSource } = require('./support/judges');

test('document information shows in other programs', async () => {
  const doc = await open(textPdf('a'));
  const info = on('PDFDocInfo', { info: await call('PDFDoc.getDocInfo', { doc }) });
  assert.deepEqual([await info.getTitle(), await info.getTitleObj()], ['', '0']);
  assert.doesNotMatch(pdfSource(await save(doc)), /\/Info/);
  await info.setTitle({ title: 'Über 日本 😀' });
  await call('PDFDocInfo.setAuthor', {
    info: await call('pdfDocInfoCreate', { tr: await info.getSDFObj() }),
    author: 'Ann',
  });
  await info.setCreationDate({
    creation_date: { year: 2024, month: 2, day: 29, hour: 10, UT: 43, UT_hour: 2, mp_obj: '0' },
  });
  const report = pdfInfo(await save(doc), '-isodates');
  for (const line of [/Title: +Über 日本 😀/, /Author: +Ann/, /CreationDate: +2024-02-29T10:00:00\+02/])
    assert.match(report, line);
});

test('viewer preferences are written where the standard has them', async () => {
  const doc = await open(textPdf('a', 'b'));
  const prefs = on('PDFDocViewPrefs', { p: await call('PDFDoc.getViewPrefs', { doc }) });
  assert.deepEqual(
    [await prefs.getSDFObj(), await prefs.getViewArea(), await prefs.getDirection()],
    ['0', 1, true],
  );
  await prefs.setPref({ pref: 5, value: true });
  const inner = on('PDFDocViewPrefs', {
    p: await call('pdfDocViewPrefsCreate', { tr: await prefs.getSDFObj() }),
  });
  await inner.setPageMode({ mode: 3 });
  await inner.setPrintClip({ box: 3 });
  await prefs.setLayoutMode({ mode: 2 });
  await prefs.setInitialPage({
    dest: await call('destinationCreateFit', { page: await call('PDFDoc.getPage', { doc, page_number: 2 }) }),
  });
  await assert.rejects(prefs.setNonFullScreenPageMode({ mode: 3 }), /cannot follow/);
  assert.match(
    pdfSource(await save(doc)).replace(/\s+/g, ' '),
    /\/OpenAction .* \/PageLayout \/TwoColumnLeft \/PageMode \/FullScreen .* \/ViewerPreferences << \/DisplayDocTitle true \/PrintClip \/TrimBox >>/,
  );
});

test('page labels number their ranges', async () => {
  const doc = await open(textPdf(...'abcdef'));
  const pages = on('PDFDoc', { doc });
  const place = async (page_num, data) =>
    pages.setPageLabel({ page_num, label: await call('pageLabelCreate', { doc, prefix: '', ...data }) });
  async function title(page_num) {
    return (await call('PageLabel.getLabelTitle', { l: await pages.getPageLabel({ page_num }), page_num }))
      .result;
  }
  await place(2, { style: 2, start_at: 48 });
  await place(4, { style: 3, start_at: 26, prefix: '§' });
  await place(6, { style: 5, prefix: 'End' });
  assert.deepEqual(await Promise.all([1, 2, 3, 4, 5, 6].map(title)), [
    '1',
    'xlviii',
    'xlix',
    '§Z',
    '§AA',
    'End',
  ]);
  await assert.rejects(place(7, {}), /page/i);

  const pdf = await save(doc);
  checkPdf(pdf);
  assert.deepEqual(pdfJson(pdf).pages[4].label, { '/P': 'u:§', '/S': '/A', '/St': 27 });
  await pages.removePageLabel({ page_num: 4 });
  const { m_first_page, m_last_page } = await pages.getPageLabel({ page_num: 4 });
  assert.deepEqual([m_first_page, m_last_page], [2, 5]);
  for (const page_num of [2, 6]) await pages.removePageLabel({ page_num });
  assert.equal(await call('PageLabel.isValid', { l: await pages.getPageLabel({ page_num: 1 }) }), false);
});

test('locks are counted, and what could never succeed is refused', async () => {
  const doc = on('PDFDoc', { doc: await open(textPdf('a')) });
  await assert.rejects(doc.unlock(), /not held/);
  await doc.lockRead();
  await assert.rejects(doc.lock(), /read lock is held/);
  assert.equal(await doc.tryLock(), false);
  await doc.unlockRead();
  assert.deepEqual([await doc.timedLock({ milliseconds: -5 }), await doc.tryLockRead()], [true, true]);
  await doc.unlockRead();
  await doc.unlock();
  await assert.rejects(doc.unlockRead(), /not held/);
});

test("the version is the package's, and commands fail cleanly after termination", async () => {
  assert.equal(await call('corvexGetVersionString'), require('../package.json').version);
  const doc = await open(textPdf('a'));
  await call('corvexTerminate');
  await assert.rejects(call('PDFDoc.getDocInfo', { doc }), /terminated/);
});
