'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, bytes, open, rect, save } = require('./support/client');
const { firstPage } = require('./support/content');
const { showText, textPdf } = require('./support/fixtures');
const { checkPdf, pdfInfo, pdfText } = require('./support/judges');

async function start(...texts) {
  const doc = await open(textPdf(...texts));
  const history = on('UndoManager', { self: await call('PDFDoc.getUndoManager', { doc }) });
  const content = await call('SDFDoc.getObj', { doc, obj_num: 4 });
  return {
    doc,
    history,
    write: (text) => call('Obj.setStreamData', { obj: content, data_buf: bytes(showText(text)) }),
  };
}

async function shown(doc, flags) {
  const pdf = await save(doc, flags);
  checkPdf(pdf);
  return [...pdfText(pdf).trim().split(/\s+/), ...(pdfInfo(pdf).match(/(?<=Title: +)\S+/) ?? [])].join(' ');
}

for (const [kind, flags] of Object.entries({ full: 0, incremental: 1, cleaned: 2 })) {
  test(`${kind} saves follow undoing and redoing`, async () => {
    const { doc, history, write } = await start('a', 'b');
    const edits = [
      ['x b', () => write('x')],
      [
        'x b T',
        async () =>
          call('PDFDocInfo.setTitle', { info: await call('PDFDoc.getDocInfo', { doc }), title: 'T' }),
      ],
      [
        'x T',
        async () =>
          call('PDFDoc.pageRemove', {
            doc,
            page_itr: await call('PDFDoc.getPageIterator', { doc, page_number: 2 }),
          }),
      ],
    ];
    for (const [expected, edit] of edits) {
      await edit();
      await history.takeSnapshot();
      assert.equal(await shown(doc, flags), expected);
    }
    for (const expected of ['x b T', 'x b', 'a b']) {
      await history.undo();
      assert.equal(await shown(doc, flags), expected);
    }
    assert.equal(await call('PDFDoc.getPageCount', { doc }), 2);
    assert.equal(await call('ResultSnapshot.isOk', { self: await history.undo() }), false);
    for (const [expected] of edits) {
      await history.redo();
      assert.equal(await shown(doc, flags), expected);
    }
  });
}

test('what is undone is neither drawn nor saved, and can still be redone', async () => {
  const { doc, history } = await start('a');
  const [page, d] = [await firstPage(doc), await call('pdfDrawCreate', { dpi: 18 })];
  const drawn = async () => Buffer.from((await call('PDFDraw.getBitmap', { d, page })).buf);
  const before = await drawn();
  const annot = await call('annotCreate', { doc, type: 0, pos: rect(100, 100, 200, 200) });
  await call('Annot.setContents', { annot, contents: 'second thoughts' });
  await call('Page.annotPushBack', { page, annot });
  const after = await drawn();
  assert.ok(!after.equals(before));
  for (const [step, look, isSaved] of [
    ['undo', before, false],
    ['redo', after, true],
  ]) {
    await history[step]();
    assert.ok((await drawn()).equals(look));
    assert.equal((await save(doc)).includes('second thoughts'), isSaved);
  }
});

test('snapshots name states, and an edit ends what could be redone', async () => {
  const { doc, history, write } = await start('a');
  const first = on('ResultSnapshot', { self: await history.takeSnapshot() });
  assert.deepEqual([await first.isNullTransition(), await history.canUndo()], [true, false]);
  await write('b');
  const back = on('ResultSnapshot', { self: await history.undo() });
  assert.equal(
    await call('DocSnapshot.equals', {
      self: await back.currentState(),
      snapshot: await first.currentState(),
    }),
    true,
  );
  assert.equal(
    await call('DocSnapshot.equals', {
      self: await back.previousState(),
      snapshot: await history.getNextRedoSnapshot(),
    }),
    true,
  );
  await write('c');
  assert.equal(await history.canRedo(), false);
  await history.discardAllSnapshots();
  assert.deepEqual([await history.canUndo(), await shown(doc)], [false, 'c']);
  await call('PDFDoc.destroy', { auto_dealloc_obj: doc });
  await assert.rejects(history.undo(), /closed/);
});
