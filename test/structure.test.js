'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, bytes, open, save } = require('./support/client');
const { Type, elementsOf, firstPage, newPage, readerOn } = require('./support/content');
const { pagesPdf, showText, stream } = require('./support/fixtures');
const { checkPdf, pdfInfo } = require('./support/judges');

const NONE = { obj: '0', k: '0' };
const wrap = (e) => on('SElement', { e });
const create = async (doc, struct_type) => wrap(await call('sElementCreateFromPDFDoc', { doc, struct_type }));
const marked = (mcid, text, y) => `/P << /MCID ${mcid} >> BDC ${showText(text, 72, y)} EMC\n`;
const outline = (pdf) =>
  pdfInfo(pdf, '-struct-text')
    .replace(/ \((block|inline)\)/g, '')
    .trim()
    .split('\n');

/** For each text of the page, the type of its structure element. */
async function owners(page) {
  const found = [];
  for await (const each of elementsOf(await readerOn(page))) {
    if (each.type !== Type.text) continue;
    const owner = wrap(await each.getParentStructElement());
    found.push((await owner.isValid()) ? await owner.getType() : null);
  }
  return found;
}

test('pages that we tag are read in the order of the tree', async () => {
  const stale = marked(0, 'stale', 100);
  const doc = await open(pagesPdf([stale, '']));
  assert.equal(await call('STree.isValid', { tree: await call('PDFDoc.getStructTree', { doc }) }), false);
  const tree = on('STree', { tree: await call('sTreeCreateFromPDFDoc', { doc }) });
  const [root, heading, paragraph] = await Promise.all(
    ['Document', 'H1', 'P'].map((type) => create(doc, type)),
  );
  assert.deepEqual(await tree.insert({ kid: root.e }), root.e);
  await tree.insert({ kid: heading.e, insert_before: -1 });
  assert.deepEqual(await root.insert({ kid: paragraph.e }), { e: root.e, kid: paragraph.e });
  await root.insert({ kid: heading.e, insert_before: 0 });
  await assert.rejects(heading.insert({ kid: root.e }), /within itself/);
  await assert.rejects(
    root.insert({ kid: (await create(await call('pdfDocCreate'), 'P')).e }),
    /another document/,
  );

  const pages = await Promise.all([1, 2].map((page_number) => call('PDFDoc.getPage', { doc, page_number })));
  const tag = async (element, page) =>
    (await element.createContentItem({ doc, page: pages[page], insert_before: -1 })).result;
  const contents = [
    stale + marked(await tag(paragraph, 0), 'begins', 600) + marked(await tag(heading, 0), 'Title', 700),
    marked(await tag(paragraph, 1), 'ends', 700),
  ];
  for (const [index, page] of pages.entries()) {
    await call('Obj.setStreamData', {
      obj: await call('Page.getContents', { page }),
      data_buf: bytes(contents[index]),
    });
  }

  const pdf = await save(doc);
  checkPdf(pdf);
  assert.match(pdfInfo(pdf), /Tagged: +yes/);
  assert.deepEqual(outline(pdf), ['Document', '  H1', '    "Title"', '  P', '    "begins"', '    "ends"']);
  assert.deepEqual(await owners(await firstPage(await open(pdf))), [null, 'P', 'H1']);
});

const objects = [
  /* 3 */ `<< /Type /StructTreeRoot /K 4 0 R /RoleMap << /Chapter /Sect >> /ClassMap << /Wide << /O /Layout >> >>
              /ParentTree << /Nums [0 [5 0 R] 1 [4 0 R]] >> >>`,
  /* 4 */ `<< /S /Chapter /P 3 0 R /Pg 9 0 R /T <FEFF017C> /Alt () /ID (c1)
              /K [5 0 R << /Type /MCR /MCID 0 /Stm 6 0 R /StmOwn 7 0 R >> << /Type /OBJR /Obj 7 0 R >>] >>`,
  /* 5 */ '<< /S /P /P 4 0 R /K 0 /ActualText (said) >>',
  /* 6 */ stream(marked(0, 'in form', 500), '/Subtype /Form /BBox [0 0 612 792] /StructParents 1'),
  /* 7 */ '<< /Subtype /Link /Rect [0 0 9 9] >>',
  /* 8 */ '<< /S /P /P 8 0 R /K 8 0 R >>',
];
const tagged = pagesPdf([{ content: marked(0, 'one', 700), entries: '/StructParents 0' }], {
  objects,
  catalog: '/StructTreeRoot 3 0 R',
});

test("another program's tree is read, down to each kind of content", async () => {
  const doc = await open(tagged);
  const obj = (obj_num) => call('SDFDoc.getObj', { doc, obj_num });
  const tree = on('STree', { tree: await call('PDFDoc.getStructTree', { doc }) });
  const map = await tree.getRoleMap();
  assert.deepEqual(
    await Promise.all(['Chapter', 'P'].map((type) => call('RoleMap.getDirectMap', { map, type }))),
    ['Sect', ''],
  );
  const dict = await call('Obj.findObj', {
    o: await call('ClassMap.getSDFObj', { map: await tree.getClassMap() }),
    key: 'Wide',
  });
  assert.equal(await call('AttrObj.getOwner', { obj: await call('attrObjCreate', { dict }) }), 'Layout');

  const chapter = wrap(await tree.getKid({ index: 0 }));
  const paragraph = wrap(await chapter.getAsStructElem({ index: 0 }));
  assert.deepEqual(
    await Promise.all([
      chapter.getTitle(),
      chapter.hasAlt(),
      chapter.hasActualText(),
      paragraph.getActualText(),
      paragraph.getID(),
    ]),
    ['ż', true, false, 'said', '0'],
  );
  assert.deepEqual([await paragraph.getParent(), await chapter.getParent()], [chapter.e, NONE]);
  await assert.rejects(chapter.getAsContentItem({ index: 0 }), /not a content item/);
  await assert.rejects(chapter.getAsStructElem({ index: 3 }), /Kid/);
  await assert.rejects(wrap(NONE).getType(), /names no structure element/);

  const page = await firstPage(doc);
  for (const [parent, index, expected] of [
    [paragraph, 0, [0, 0, await obj(10), await obj(9), '0']],
    [chapter, 1, [1, 0, await obj(6), await obj(7), '0']],
    [chapter, 2, [2, -1, '0', '0', await obj(7)]],
  ]) {
    const item = on('ContentItem', { item: await parent.getAsContentItem({ index }) });
    assert.deepEqual(
      await Promise.all([
        item.getType(),
        item.getMCID(),
        item.getContainingStm(),
        item.getStmOwner(),
        item.getRefObj(),
      ]),
      expected,
    );
    assert.deepEqual(await item.getParent(), { item: item.item, result: parent.e });
    assert.equal((await item.getPage()).result, page);
  }
  assert.equal(
    await wrap(await call('sElementCreate', { dict: await obj(8) })).getStructTreeRoot(),
    tree.tree,
  );
});

test('new content takes identifiers and keys that the tree does not use', async () => {
  const doc = await open(tagged);
  const paragraph = wrap(
    await call('sElementCreate', { dict: await call('SDFDoc.getObj', { doc, obj_num: 5 }) }),
  );
  const item = await paragraph.getAsContentItem({ index: 0 });
  const [page, added] = [await firstPage(doc), await newPage(doc)];
  assert.equal((await paragraph.createContentItem({ doc, page })).result, 1);
  assert.equal((await paragraph.createContentItem({ doc, page: added })).result, 0);
  assert.equal(await call('ContentItem.getMCID', { item }), 0);
  const key = await call('Obj.findObj', {
    o: await call('Page.getSDFObj', { page: added }),
    key: 'StructParents',
  });
  assert.equal(await call('Obj.getNumber', { o: key }), 2);
  assert.deepEqual([await paragraph.getNumKids(), await owners(page)], [3, ['P']]);
});
