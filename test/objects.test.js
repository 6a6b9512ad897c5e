'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, bytes, rect, matrix, open, save } = require('./support/client');
const { pagesPdf, showText, stream, textPdf } = require('./support/fixtures');
const { asFile, checkPdf, pdfJson, pdfText, run } = require('./support/judges');

const obj = (o) => on('Obj', { o });
const object = (doc, obj_num) => call('SDFDoc.getObj', { doc, obj_num });
const catalog = async (doc) =>
  obj(await obj(await call('SDFDoc.getTrailer', { doc })).findObj({ key: 'Root' }));
const contents = async (filter) =>
  Buffer.from(
    await call('FilterReader.readAllIntoBuffer', { reader: await call('filterReaderCreate', { filter }) }),
  );

/** What qpdf finds in the saved document: `root`, and `at(reference)`. */
async function judged(doc) {
  const pdf = await save(doc);
  checkPdf(pdf);
  const objects = pdfJson(pdf).qpdf[1];
  const at = (reference) => objects[`obj:${reference}`].value ?? objects[`obj:${reference}`].stream?.dict;
  return { pdf, at, root: at(objects.trailer.value['/Root']) };
}

async function keysOf(itr, read = 'getAsPDFText') {
  const keys = [];
  for (const walk = on('DictIterator', { itr }); await walk.hasNext(); await walk.next())
    keys.push(await obj(await walk.key())[read]());
  return keys;
}

test('every kind of value can be put, inserted and appended', async () => {
  const doc = await open(textPdf('a'));
  const set = await call('objSetCreate');
  const input_obj = await call('ObjSet.createFromJson', { set, json: '{"a": [1.5, null, true, "ä"]}' });
  const kinds = [
    ['Name', { name: 'A B' }, '/A B'],
    ['Array', {}, []],
    ['Bool', { value: true }, true],
    ['Dict', {}, {}],
    ['Number', { value: 0.1 }, 0.1],
    ['String', { value: 'a(b' }, 'u:a(b'],
    ['Text', { t: '日本' }, 'u:日本'],
    ['', { input_obj }, { '/a': [1.5, null, true, 'u:ä'] }],
    ['Rect', { x1: 1, y1: 2, x2: 3, y2: 4 }, [1, 2, 3, 4]],
    ['Matrix', { mtx: matrix(1, 2, 3, 4, 5, 6) }, [1, 2, 3, 4, 5, 6]],
  ];
  const root = await catalog(doc);
  const [dict, front, back] = [
    await root.putDict({ key: 'D' }),
    await root.putArray({ key: 'F' }),
    await root.putArray({ key: 'B' }),
  ].map(obj);
  for (const [kind, data] of kinds) {
    await dict[`put${kind}`]({ key: `K${kind}`, ...data });
    await front[`insert${kind}`]({ pos: 0, ...data });
    await back[`pushBack${kind}`](data);
  }
  assert.equal(await obj(await back.pushBackNull()).isNull(), true);
  await call('ObjSet.destroy', { auto_dealloc_obj: set });
  await assert.rejects(obj(input_obj).size(), /has ended/);

  const saved = (await judged(doc)).root;
  const values = kinds.map(([, , value]) => value);
  assert.deepEqual(saved['/D'], Object.fromEntries(kinds.map(([kind, , value]) => [`/K${kind}`, value])));
  assert.deepEqual(saved['/B'], [...values, null]);
  assert.deepEqual(saved['/F'], values.reverse());
});

test('handles stay with their objects through edits and saves', async () => {
  const doc = await open(
    pagesPdf(['', ''], { catalog: '/A [1 2 /N (s) true] /Old << /X 1 >> /I 3 0 R', objects: ['7'] }),
  );
  const root = await catalog(doc);
  const array = obj(await root.findObj({ key: 'A' }));
  const [two, name, string, truth] = await Promise.all(
    [1, 2, 3, 4].map(async (index) => obj(await array.getAt({ index }))),
  );
  const inner = obj(await root.findObj({ key: 'Old' }));
  await array.eraseAt({ pos: 0 });
  await save(doc);
  await two.setNumber({ n: 22 });
  await name.setName({ name: 'M' });
  await string.setUString({ value: 'é' });
  await truth.setBool({ b: false });
  await obj(await object(doc, 3)).setNumber({ n: 8 });
  assert.equal(await root.rename({ old_key: 'Old', new_key: 'A' }), false);
  assert.equal(await root.rename({ old_key: 'Old', new_key: 'New' }), true);
  await inner.putNumber({ key: 'Y', value: 2 });

  const saved = await judged(doc);
  assert.deepEqual(saved.root['/A'], [22, '/M', 'u:é', false]);
  assert.deepEqual(saved.root['/New'], { '/X': 1, '/Y': 2 });
  assert.equal(saved.at(saved.root['/I']), 8);
});

test('a dictionary can be changed while it is walked', async () => {
  const set = await call('objSetCreate');
  const dict = obj(await call('ObjSet.createFromJson', { set, json: '{"A": 1, "B": 2, "C": null}' }));
  const pos = await dict.find({ key: 'B' });
  const walk = on('DictIterator', { itr: pos });
  assert.equal(await obj(await walk.value()).getNumber(), 2);
  await dict.erase({ pos });
  assert.equal(await walk.value(), '0');
  await walk.next();
  assert.equal(await obj(await walk.value()).isNull(), true);
  assert.deepEqual(await keysOf(await dict.getDictIterator()), ['A', 'C']);
  assert.deepEqual(await keysOf(await dict.find({ key: 'B' })), []);
  assert.equal(await dict.findObj({ key: 'B' }), '0');
});

test('what is wrong is refused', async () => {
  const [doc, other] = [await open(textPdf('a')), await open(textPdf('b'))];
  const root = await catalog(doc);
  const array = obj(await root.putArray({ key: 'A' }));
  const set = await call('objSetCreate');
  for (const [attempt, message] of [
    [() => array.pushBack({ input_obj: array.o }), /into itself/],
    [async () => array.pushBack({ input_obj: await object(other, 1) }), /another document/],
    [() => array.getAt({ index: 0 }), /Array/],
    [() => array.insertNull({ pos: 1 }), /Array/],
    [() => array.putNull({ key: 'K' }), /not a dictionary/],
    [() => array.getNumber(), /an array, not a number/],
    [() => root.get({ key: 'Missing' }), /no key Missing/],
    [async () => root.erase({ pos: await (await catalog(other)).getDictIterator() }), /another object/],
    [() => call('Obj.setStreamData', { obj: root.o, data_buf: bytes('') }), /not a stream/],
    [() => object(doc, 999), /Object/],
    [() => call('ObjSet.createFromJson', { set, json: '{' }), /not valid JSON/],
    [() => call('ObjSet.createFromJson', { set, json: '['.repeat(1e5) }), /too deeply/],
  ]) {
    await assert.rejects(attempt, message);
  }
});

test('objects tell their place in the file, and keep marks', async () => {
  const pdf = pagesPdf([''], { objects: ['[true true]'] });
  const doc = await open(pdf);
  const array = obj(await object(doc, 3));
  assert.equal(await array.getOffset(), pdf.indexOf('3 0 obj'));
  assert.equal(await array.getDoc(), doc);
  assert.equal(await obj(await call('PDFDoc.createIndirectNull', { doc })).isFree(), false);

  const [first, second] = [obj(await array.getAt({ index: 0 })), obj(await array.getAt({ index: 1 }))];
  await first.setMark({ mark: true });
  assert.deepEqual([await first.isMarked(), await second.isMarked()], [true, false]);
  await call('SDFDoc.clearMarks', { doc });
  assert.equal(await first.isMarked(), false);

  const answer = await call('SDFDoc.applyCustomQuery', { doc, query: '{"path": ["Root", "Pages"]}' });
  assert.deepEqual(JSON.parse(answer), { Type: '/Pages', Count: 1, Kids: [{ ref: 4 }] });
});

test('stream data passes through a chain of encoders', async () => {
  const doc = await open(textPdf('old'));
  const flate = await call('Filter.createFlateEncode', { input_filter: '0', compression_level: 9 });
  const no_own_filter_chain = await call('Filter.createASCII85Encode', {
    no_own_input_filter: flate,
    line_width: 20,
  });
  const content = obj(await object(doc, 4));
  await call('Obj.setStreamDataWithFilter', {
    obj: content.o,
    data_buf: bytes(showText('new')),
    no_own_filter_chain,
  });
  assert.equal(String(await contents(await content.getDecodedStream())), showText('new'));
  assert.match(
    String(await contents(await content.getRawStream({ decrypt: true }))),
    /^([!-z]{1,20}\n?)+~>$/,
  );
  assert.equal(pdfText((await judged(doc)).pdf).trim(), 'new');
});

test('the raw data of an encrypted stream comes as stored or decrypted', async () => {
  const pdf = run(
    'qpdf',
    '--stream-data=uncompress',
    '--encrypt',
    '',
    'o',
    256,
    '--',
    asFile(textPdf('secret')),
    '-',
  );
  const doc = await open(pdf);
  const content = obj(
    await call('Page.getContents', { page: await call('PDFDoc.getPage', { doc, page_number: 1 }) }),
  );
  assert.equal(String(await contents(await content.getRawStream({ decrypt: true }))), showText('secret'));
  const stored = await contents(await content.getRawStream({ decrypt: false }));
  assert.equal(stored.length, await content.getRawStreamLength());
  assert.ok(pdf.includes(Buffer.concat([Buffer.from('stream\n'), stored])));
});

test('swapping exchanges contents and stream data', async () => {
  const doc = await open(textPdf('one', 'two'));
  await call('SDFDoc.swap', { doc, obj_num1: 4, obj_num2: 6 });
  assert.deepEqual(pdfText((await judged(doc)).pdf).split(/\s+/), ['two', 'one', '']);
  await call('SDFDoc.swap', { doc, obj_num1: 4, obj_num2: 3 });
  assert.deepEqual(
    [await obj(await object(doc, 3)).isStream(), await obj(await object(doc, 4)).isStream()],
    [true, false],
  );
});

test('an object keeps its generation while it is null', async () => {
  const file = textPdf('one')
    .toString('latin1')
    .replace(/4 0 (R|obj)/g, '4 2 $1')
    .replace(/00000 n \ntrailer/, '00002 n \ntrailer');
  const doc = await open(Buffer.from(file, 'latin1'));
  const obj_num2 = await obj(await call('PDFDoc.createIndirectNull', { doc })).getObjNum();
  for (const obj_num1 of [4, 4]) await call('SDFDoc.swap', { doc, obj_num1, obj_num2 });
  assert.equal(pdfText((await judged(doc)).pdf).trim(), 'one');
});

test('imports keep cycles and sharing, leave out what is excluded, and outlive their source', async () => {
  const chain = Array.from({ length: 20000 }, (_, index) => `<< /Next ${index + 8} 0 R >>`);
  const objects = [
    '<< /Other 4 0 R /Data 5 0 R /Secret 6 0 R >>',
    '[3 0 R 5 0 R 7 0 R]',
    stream('data'),
    '(secret)',
    ...chain,
    '0',
  ];
  const [source, doc] = [await open(pagesPdf([''], { objects })), await open(textPdf('a'))];
  const [a, b, secret] = await Promise.all([3, 4, 6].map((number) => object(source, number)));
  const root = await catalog(doc);
  await root.put({
    key: 'Both',
    input_obj: await call('SDFDoc.importObjsWithExcludeList', {
      doc,
      obj_list: [a, b],
      exclude_list: [secret],
    }),
  });
  await root.put({
    key: 'Shallow',
    input_obj: await call('SDFDoc.importObj', { doc, obj: b, deep_copy: false }),
  });
  await call('PDFDoc.destroy', { auto_dealloc_obj: source });

  const pdf = await save(doc);
  const show = (reference, ...options) =>
    String(run('qpdf', `--show-object=${parseInt(reference)}`, ...options, asFile(pdf))).trim();
  const query = async (...path) =>
    JSON.parse(
      await call('SDFDoc.applyCustomQuery', { doc, query: JSON.stringify({ path: ['Root', ...path] }) }),
    );
  const [first, second] = await query('Both');
  const [back, Data] = await query('Both', 1);
  assert.deepEqual([await query('Both', 0), back], [{ Other: second, Data }, first]);
  assert.deepEqual(await query('Shallow'), [null, null, null]);
  assert.equal(show(Data.ref, '--filtered-stream-data'), 'data');
});

test('a large name tree stays sorted, with right limits', async () => {
  const doc = await open(textPdf('a'));
  assert.equal(
    await call('NameTree.isValid', { tree: await call('nameTreeFind', { doc, name: 'Mine' }) }),
    false,
  );
  const tree = on('NameTree', { tree: await call('nameTreeCreate', { doc, name: 'Mine' }) });
  const value = await call('PDFDoc.createIndirectNumber', { doc, value: 1 });
  const keys = Array.from({ length: 5000 }, (_, index) => `k${(index * 7919) % 5000}`);
  await Promise.all(keys.map((key) => tree.put({ key, value })));
  await Promise.all(keys.filter((key) => key.startsWith('k2')).map((key) => tree.eraseKey({ key })));
  await tree.erase({ pos: await tree.getIterator({ key: 'k0' }) });
  assert.deepEqual([await tree.getValue({ key: 'k999' }), await tree.getValue({ key: 'k2' })], [value, '0']);

  const { root, at } = await judged(doc);
  let levels = 0;
  function keysBelow(node, level) {
    levels = Math.max(levels, level);
    const found =
      node['/Kids']?.flatMap((kid) => keysBelow(at(kid), level + 1)) ??
      node['/Names'].filter((_, index) => index % 2 === 0);
    assert.deepEqual(node['/Limits'], level === 1 ? undefined : [found[0], found.at(-1)]);
    return found;
  }
  const expected = keys.filter((key) => !/^k[02]/.test(key)).map((key) => `u:${key}`);
  assert.deepEqual(keysBelow(at(root['/Names']['/Mine']), 1), expected.sort());
  assert.equal(levels, 3);
});

test('a number tree with a cycle and unsorted keys can be read', async () => {
  const doc = await open(
    pagesPdf([''], { objects: ['<< /Kids [3 0 R 4 0 R] >>', '<< /Nums [5 (b) -1 (a) 2 (c)] >>'] }),
  );
  const tree = on('NumberTree', {
    tree: await call('numberTreeCreate', { number_tree: await object(doc, 3) }),
  });
  assert.deepEqual(await keysOf(await tree.getIteratorBegin(), 'getNumber'), [-1, 2, 5]);
  assert.equal(await obj(await tree.getValue({ key: 5 })).getAsPDFText(), 'b');
  await assert.rejects(tree.put({ key: 1, value: await object(doc, 4) }), /damaged/);
});

test('rectangles and dates read and write the objects that they are attached to', async () => {
  const doc = await open(
    pagesPdf([''], { objects: ['[9 8 1 2]', "(D:20240229103000-05'30')"], catalog: '/R 3 0 R /D 4 0 R' }),
  );
  const attached = await call('Rect.attach', { rect: rect(0, 0, 0, 0), obj: await object(doc, 3) });
  assert.equal(
    (
      await call('Rect.update', {
        rect: await call('Rect.inflate2', { rect: attached, x: 1, y: 2 }),
        obj: '0',
      })
    ).result,
    true,
  );
  const date = await call('Date.attach', { date: await call('dateInit'), d: await object(doc, 4) });
  await assert.rejects(call('Date.update', { date: { ...date, year: 2023 }, d: '0' }), /not valid/);
  await call('Date.update', { date: { ...date, year: 2028 }, d: '0' });

  const { root, at } = await judged(doc);
  assert.deepEqual([at(root['/R']), at(root['/D'])], [[0, 0, 10, 10], "u:D:20280229103000-05'30'"]);
  const meet = (rect2) =>
    call('Rect.intersectRect', { rect: rect(0, 0, 0, 0), rect1: rect(4, 4, 0, 0), rect2 });
  assert.deepEqual(await meet(rect(2, 3, 9, 9)), { rect: rect(2, 3, 4, 4), result: true });
  assert.equal((await meet(rect(5, 5, 9, 9))).result, false);
});

test('a name tree finds a key that the file holds as a text string, and large integers are written whole', async () => {
  const doc = await open(
    pagesPdf([''], { catalog: '/Names << /Sizes << /Names [<FEFF2192> 5000000000000] >> >>' }),
  );
  const tree = on('NameTree', { tree: await call('nameTreeFind', { doc, name: 'Sizes' }) });
  const filter = await call('filterCreateMemoryFilter');
  await obj(await tree.getValue({ key: '→' })).write({ stream: filter });
  await call('Filter.memoryFilterSetAsInputFilter', { filter });
  assert.equal(String(await contents(filter)), '5000000000000');
  await tree.eraseKey({ key: '→' });
  assert.equal(await call('DictIterator.hasNext', { itr: await tree.getIteratorBegin() }), false);
});
