'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { randomBytes } = require('node:crypto');
const { test } = require('node:test');
const { call, on, open, save } = require('./support/client');
const { pagesPdf, textPdf } = require('./support/fixtures');
const { tempFile, asFile, run, checkPdf, pdfInfo, pdfJson } = require('./support/judges');

const item = async (handle) => on('Bookmark', { bm: await handle });

/** The saved outline as "title/count(children)", after checking every link of every item. */
async function outlineOf(doc) {
  const pdf = await save(doc);
  checkPdf(pdf);
  const objects = pdfJson(pdf).qpdf[1];
  const at = (reference) => objects[`obj:${reference}`].value;
  const describe = (reference) => {
    const node = at(reference);
    const children = [];
    let previous;
    for (let child = node['/First']; child; previous = child, child = at(child)['/Next']) {
      assert.deepEqual([at(child)['/Parent'], at(child)['/Prev']], [reference, previous]);
      children.push(describe(child));
    }
    assert.equal(node['/Last'], previous);
    return `${node['/Title']?.slice(2) ?? ''}${previous ? `/${node['/Count']}(${children.join(' ')})` : ''}`;
  };
  return describe(at(objects.trailer.value['/Root'])['/Outlines']);
}

test('an outline is built and rearranged with right counts and links', async () => {
  const doc = await open(textPdf('one'));
  const a = await item(call('bookmarkCreate', { in_doc: doc, in_title: 'a' }));
  await a.setOpen({ in_open: true });
  const b = await item(a.addNewChild({ in_title: 'b' }));
  await assert.rejects(a.addNewNext({ in_title: 'early' }), /needs a place/);
  await call('PDFDoc.addRootBookmark', { doc, root_bookmark: a.bm });
  const c = await item(b.addNewChild({ in_title: 'č' }));
  await c.addNewPrev({ in_title: 'd' });
  const e = await item(a.addNewNext({ in_title: 'e' }));
  assert.equal(await outlineOf(doc), '/3(a/1(b/-2(d č)) e)');
  assert.deepEqual(
    [await a.find({ in_title: 'č' }), await c.getIndent(), await a.getParent()],
    [c.bm, 3, '0'],
  );

  const steps = [
    [() => b.setOpen({ in_open: true }), '/5(a/3(b/2(d č)) e)'],
    [() => e.addChild({ in_bookmark: b.bm }), '/2(a e/-3(b/2(d č)))'],
    [() => a.addPrev({ in_bookmark: c.bm }), '/3(č a e/-2(b/1(d)))'],
    [() => c.addNext({ in_bookmark: a.bm }), '/3(č a e/-2(b/1(d)))'],
    [() => assert.rejects(b.addChild({ in_bookmark: e.bm }), /beneath itself/), '/3(č a e/-2(b/1(d)))'],
    [() => assert.rejects(b.addNext({ in_bookmark: e.bm }), /beneath itself/), '/3(č a e/-2(b/1(d)))'],
    [() => e.delete(), '/2(č a)'],
  ];
  for (const [step, expected] of steps) {
    await step();
    assert.equal(await outlineOf(doc), expected);
  }
  assert.equal(await b.isValid(), false);
});

const looping = pagesPdf(['', ''], {
  catalog:
    '/Outlines 3 0 R /Dests << /old [9 0 R /FitH 5] >> /Names << /Dests << /Names [(new) << /D [7 0 R /FitB] >>] >> >>',
  objects: [
    '<< /First 4 0 R /Count 99 >>',
    '<< /Title (a) /Next 5 0 R /Dest /old >>',
    '<< /Title (b) /Next 4 0 R /First 6 0 R /Count 7 /A << /S /GoTo /D (new) >> >>',
    '<< /Title (c) /First 5 0 R /Dest (nowhere) >>',
  ],
});

test('a looping outline ends, and the first edit mends it', async () => {
  const doc = await open(looping);
  const a = await item(call('PDFDoc.getFirstBookmark', { doc }));
  const b = await item(a.getNext());
  const c = await item(b.getLastChild());
  assert.deepEqual(
    [await b.getNext(), await c.hasChildren(), await b.getPrev(), await a.find({ in_title: 'z' })],
    ['0', false, a.bm, '0'],
  );
  await c.addNewNext({ in_title: 'd' });
  assert.equal(await outlineOf(doc), '/4(a b/2(c d))');
});

test('bare and named destinations resolve as go-to actions', async () => {
  const doc = await open(looping);
  const first = await item(call('PDFDoc.getFirstBookmark', { doc }));
  const targets = [];
  for (const in_title of 'abc') {
    const action = await (await item(first.find({ in_title }))).getAction();
    assert.equal(await call('Action.getType', { action }), 0);
    const dest = on('Destination', { dest: await call('Action.getDest', { action }) });
    targets.push(
      (await dest.isValid()) && [
        await call('Page.getIndex', { page: await dest.getPage() }),
        await dest.getFitType(),
      ],
    );
  }
  assert.deepEqual(targets, [[2, 2], [1, 5], false]);
});

test('other programs follow the destinations that are made', async () => {
  const doc = await open(textPdf('one', 'two'));
  const page = await call('PDFDoc.getPage', { doc, page_number: 2 });
  const dest = await call('destinationCreateFitR', { page, left: 10, bottom: 20, right: 30, top: 40 });
  const bookmark = await item(call('bookmarkCreate', { in_doc: doc, in_title: 'there' }));
  await bookmark.setAction({ in_action: await call('actionCreateGotoWithKey', { key: 'key', dest }) });
  await call('PDFDoc.addRootBookmark', { doc, root_bookmark: bookmark.bm });
  const pdf = await save(doc);
  assert.equal(pdfJson(pdf).outlines[0].destpageposfrom1, 2);
  assert.match(pdfInfo(pdf, '-dests'), /2 \[ FitR +10 +20 +30 +40 *\] "key"/);
  const foreign = await call('PDFDoc.getPage', { doc: await open(textPdf('x')), page_number: 1 });
  await assert.rejects(call('Destination.setPage', { dest, page: foreign }), /another document/);
});

test('an attachment comes out byte for byte, and no named file is ever opened', async () => {
  const doc = await open(textPdf('one'));
  const data = randomBytes(70000);
  const source = tempFile('.bin', data);
  const file = on('FileSpec', { fs: await call('fileSpecCreate', { doc, path: source, embed: true }) });
  await call('PDFDoc.addFileAttachment', { doc, file_key: 'ключ', embedded_file: file.fs });
  const [detached, exported] = [tempFile('.bin'), tempFile('.bin')];
  run('pdfdetach', '-savefile', path.basename(source), '-o', detached, asFile(await save(doc)));
  assert.equal(await file.export({ save_as: exported }), true);
  assert.deepEqual([fs.readFileSync(detached), fs.readFileSync(exported)], [data, data]);
  await assert.rejects(file.export({ save_as: '' }), /never used/);

  const named = on('FileSpec', { fs: await call('fileSpecCreate', { doc, path: source }) });
  assert.deepEqual(
    [await named.getFilePath(), await named.export({ save_as: exported }), await named.getFileData()],
    [source, false, '0'],
  );
});
