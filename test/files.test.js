'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { call, on, bytes, open, save } = require('./support/client');
const { retitle, titleOf, startsWith } = require('./support/edits');
const { stream, pdfOf, pagesPdf, showText, textPdf, scatteredPdf } = require('./support/fixtures');
const { Type, elementsOf, readerOn, stateOf } = require('./support/content');
const { newDoc, canvas } = require('./support/viewer');
const {
  tempFile,
  asFile,
  run,
  checkPdf,
  pdfText,
  pdfInfo,
  pdfJson,
  pdfSource,
  drawPage,
  difference,
} = require('./support/judges');

const [INCREMENTAL, DROP_UNUSED, LINEARIZE] = [1, 2, 0x10];
const rewritten = (pdf, ...options) => run('qpdf', ...options, asFile(pdf), '-');
const plain = textPdf('First', 'Second');
const kinds = {
  plain,
  packed: rewritten(plain, '--object-streams=generate'),
  linearized: rewritten(plain, '--linearize'),
  'packed and linearized': rewritten(plain, '--linearize', '--object-streams=generate'),
  encrypted: rewritten(plain, '--encrypt', '', 'owner', '256', '--', '--object-streams=generate'),
  'encrypted with RC4': rewritten(
    plain,
    '--allow-weak-crypto',
    '--encrypt',
    '',
    'owner',
    '128',
    '--force-V4',
    '--use-aes=n',
    '--',
  ),
};

for (const [kind, original] of Object.entries(kinds)) {
  test(`any sequence of saves of a ${kind} file is sound, and updates append to the last one`, async () => {
    const doc = await open(original);
    assert.deepEqual(await save(doc, INCREMENTAL), original);
    let last = original;
    for (const [step, flags] of [
      INCREMENTAL,
      INCREMENTAL,
      DROP_UNUSED,
      INCREMENTAL,
      LINEARIZE,
      INCREMENTAL,
      0,
    ].entries()) {
      await retitle(doc, `Step (${step}) ü`);
      assert.equal(await call('PDFDoc.isModified', { doc }), true);
      const saved = await save(doc, flags);
      const report = checkPdf(saved);
      assert.equal(/File is linearized/.test(report), flags === LINEARIZE);
      assert.equal(/not encrypted/.test(report), !kind.startsWith('encrypted'));
      assert.equal(await call('PDFDoc.isLinearized', { doc }), flags === LINEARIZE);
      assert.equal(await call('PDFDoc.isModified', { doc }), false);
      assert.equal(titleOf(saved), `Step (${step}) ü`);
      assert.match(pdfText(saved), /First\s+Second/);
      assert.equal(startsWith(saved, last), flags === INCREMENTAL);
      assert.equal(await call('PDFDoc.hasRepairedXRef', { doc: await open(saved) }), false);
      last = saved;
    }
  });
}

test('a page that is changed after linearizing keeps what it inherits', async () => {
  const page = '<< /Type /Page /Parent 2 0 R >>';
  const doc = await open(
    pdfOf([
      '<< /Type /Catalog /Pages 2 0 R >>',
      '<< /Type /Pages /Count 1 /Kids [3 0 R] /MediaBox [0 0 200 300] >>',
      page,
    ]),
  );
  await save(doc, LINEARIZE);
  await call('Obj.putNumber', {
    o: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
    key: 'Rotate',
    value: 180,
  });
  assert.match(pdfInfo(await save(doc, INCREMENTAL)), /200 x 300.*\nPage rot: +180/);
});

test('every kind of value is written as it was read', async () => {
  const values = String.raw`[4294967297 -0.25 /A#20b#2F#23 / 1 (a\(b\\\n\r) <00ff> true null << /K [] >> 99 0 R]`;
  const original = pagesPdf([''], { objects: [values], catalog: '/Values 3 0 R' });
  const valueIn = (pdf) => pdfJson(pdf, '--json-object=3').qpdf[1]['obj:3 0 R'].value.slice(0, -1);
  assert.deepEqual(valueIn(await save(await open(original))), valueIn(original));
});

test('unused objects go when asked, and come back only when they are used again', async () => {
  const filler = Array(3000).fill('(filler)');
  const doc = await open(pagesPdf([showText('Kept')], { objects: [stream('spare'), ...filler] }));
  assert.ok((await save(doc)).includes('spare'));
  const small = await save(doc, DROP_UNUSED);
  assert.ok(small.length < 1000);
  assert.ok(!(await save(doc)).includes('spare'));
  const input_obj = await call('SDFDoc.getObj', { doc, obj_num: 3 });
  await call('Obj.put', { o: await call('PDFDoc.getRoot', { doc }), key: 'Spare', input_obj });
  const updated = await save(doc, INCREMENTAL);
  checkPdf(updated);
  assert.match(pdfSource(updated), /spare/);
  assert.match(pdfText(updated), /Kept/);
});

test('a damaged file is repaired, and saved whole even if an update is asked for', async () => {
  const text = plain.toString('latin1');
  for (const damaged of [
    text.slice(0, text.indexOf('xref')),
    text.replace('4 0 obj', '% moved along\n4 0 obj'),
  ]) {
    const doc = on('SDFDoc', { doc: await open(Buffer.from(damaged, 'latin1')) });
    assert.deepEqual([await doc.hasRepairedXRef(), await doc.isFullSaveRequired()], [true, true]);
    const saved = await save(doc.doc, INCREMENTAL);
    checkPdf(saved);
    assert.match(pdfText(saved), /First\s+Second/);
    assert.equal(await doc.isFullSaveRequired(), false);
  }
  // A tree that is lost with its pages too; with them, see the files that have the pages that they hold.
  const leaves = text.replace(/\/Type \/Page\b(?!s)/g, '/Type /Leaf');
  for (const [key, error, kept] of [
    ['Root', /no catalog/, text],
    ['Pages', /page tree/, leaves],
  ]) {
    const lost = kept.replace(new RegExp(`/${key} \\d+ 0 R`), `/${key} 9999 0 R`);
    await assert.rejects(save(await open(Buffer.from(lost, 'latin1'))), error);
  }
  for (const junk of ['', 'no document']) await assert.rejects(open(junk), /empty|cannot be opened/);
});

/**
 * A page of text whose catalog refers to `count` small objects, all in one object stream. `damage` spoils
 * the file: 'index' lists other objects at the head of the stream, 'missing' lists another one in place of
 * object 20, so that the stream does not hold the object that the table places there, 'widths' makes a field of the
 * cross-reference stream 2^31 bytes wide, 'count' has the stream claim 8 million objects and the file lose
 * its cross-reference stream.
 */
function packedPdf(count, damage) {
  const first = 5;
  const stm = first + count;
  const numbers = Array.from({ length: count }, (_, i) => first + i);
  const bodies = numbers.map((number) => `<< /Value ${number} >>`);
  let index = '';
  let offset = 0;
  for (const [i, number] of numbers.entries()) {
    index += `${damage === 'index' || (damage === 'missing' && number === 20) ? 1 : number} ${offset} `;
    offset += bodies[i].length + 1;
  }
  const packed = index + bodies.join('\n');
  const content = showText('Packed');
  const objects = [
    `<< /Type /Catalog /Pages 2 0 R /Values [${numbers.map((n) => `${n} 0 R`).join(' ')}] >>`,
    `<< /Type /Pages /Count 1 /Kids [3 0 R] >>`,
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R
        /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>`,
    stream(content),
  ];
  const n = damage === 'count' ? 8_000_000 : count;
  let file = '%PDF-1.7\n%\xe2\xe3\xcf\xd3\n';
  const offsets = [];
  for (const [i, body] of objects.entries()) {
    offsets.push(file.length);
    file += `${i + 1} 0 obj\n${body}\nendobj\n`;
  }
  offsets.push(file.length);
  file += `${stm} 0 obj\n${stream(packed, `/Type /ObjStm /N ${n} /First ${index.length}`)}\nendobj\n`;
  const xref = stm + 1;
  const start = file.length;
  if (damage === 'count')
    return Buffer.from(`${file}trailer\n<< /Size ${xref} /Root 1 0 R >>\nstartxref\n0\n%%EOF\n`, 'latin1');
  // Each entry: type (1 byte), offset or stream (4), generation or index (2).
  const entry = (type, field, small) =>
    String.fromCharCode(type, ...[24, 16, 8, 0].map((s) => (field >>> s) & 255), small >> 8, small & 255);
  let entries = entry(0, 0, 65535) + objects.map((_, i) => entry(1, offsets[i], 0)).join('');
  entries += numbers.map((_, i) => entry(2, stm, i)).join('') + entry(1, offsets[4], 0) + entry(1, start, 0);
  const widths = damage === 'widths' ? '[1 2147483647 2147483647]' : '[1 4 2]';
  file += `${xref} 0 obj\n${stream(entries, `/Type /XRef /Size ${xref + 1} /W ${widths} /Root 1 0 R`)}\nendobj\n`;
  return Buffer.from(`${file}startxref\n${start}\n%%EOF\n`, 'latin1');
}

test(
  'a damaged file of many packed objects is read in one pass, however its object stream is spoilt',
  { timeout: 120_000 },
  async () => {
    // Read once per object, or a field byte by byte, these took from seconds to hours. Where the catalog's
    // objects are lost with their stream, the save says so rather than write them as null. Objects that their
    // stream does not hold are not there, and are null.
    await assert.rejects(save(await open(packedPdf(20_000, 'count'))), /object \d+ cannot be read/);
    const unlisted = await save(await open(packedPdf(20_000, 'index')));
    checkPdf(unlisted);
    assert.deepEqual(new Set(catalogOf(unlisted)['/Values']), new Set([null]));
    const saved = await save(await open(packedPdf(20_000, 'widths')));
    checkPdf(saved);
    assert.match(pdfText(saved), /Packed/);
    const source = pdfSource(saved);
    assert.equal(source.match(/\/Value \d+/g).length, 20_000);
    // The file has no information dictionary, and gains none.
    assert.doesNotMatch(source, /\/Info/);
  },
);

/** The catalog of a file, as qpdf reads it. */
function catalogOf(pdf) {
  const objects = pdfJson(pdf, '--json-key=qpdf').qpdf[1];
  return objects[`obj:${objects.trailer.value['/Root']}`].value;
}

test('an object that the table places in an object stream that does not hold it is null, and every save writes it so', async () => {
  const pdf = packedPdf(100, 'missing');
  const doc = await open(pdf);
  assert.equal(await call('Obj.isNull', { o: await call('SDFDoc.getObj', { doc, obj_num: 20 }) }), true);
  const viewer = Buffer.from(
    (await call('SaveDoc', { docId: (await newDoc(pdf)).docId, flags: 0 })).fileData,
  );
  for (const [flags, saved] of [
    [0, await save(doc)],
    [DROP_UNUSED, await save(doc, DROP_UNUSED)],
    [LINEARIZE, await save(doc, LINEARIZE)],
    ['SaveDoc', viewer],
  ]) {
    checkPdf(saved);
    assert.match(pdfText(saved), /Packed/, `flags ${flags}`);
    const values = catalogOf(saved)['/Values'];
    assert.equal(values[20 - 5], null, `flags ${flags}`);
    assert.equal(values.filter((value) => value === null).length, 1, `flags ${flags}`);
  }
  // Where the file is updated, the object stays as the file has it.
  checkPdf(await save(doc, INCREMENTAL));
});

test('a file of damaged object streams whose page tree leads nowhere has the pages it holds, found in one pass', async () => {
  // Each object was looked for in its object stream anew, so that each of the 1,500 that are not there, and
  // each of the 1,008 in the damaged stream, read a whole stream again.
  const { pdf, words } = scatteredPdf();
  const doc = await open(pdf);
  assert.equal(await call('PDFDoc.getPageCount', { doc }), words.length);
  const { docId, pageDimensions } = await newDoc(pdf);
  assert.equal(Object.keys(pageDimensions).length, words.length);
  // What is not there is null; what cannot be read is not used, and goes.
  const saved = await save(doc);
  checkPdf(saved);
  assert.deepEqual(pdfText(saved).split(/\s+/).filter(Boolean), words);
  const sound = pagesPdf(words.map((word) => ({ content: showText(word, 20, 40), size: [200, 100] })));
  for (const pageIndex of [0, 9, words.length - 1]) {
    const drawn = await canvas(docId, { pageIndex, width: 200, height: 100 });
    assert.ok(difference(drawn, drawPage(sound, { page: pageIndex + 1 })) < 0.005, `page ${pageIndex + 1}`);
  }
});

test('a document is saved over its own file, and a failed save changes nothing', async () => {
  const path = tempFile('.pdf', plain);
  const doc = on('SDFDoc', { doc: await call('sdfDocCreateFromFileUString', { filepath: path }) });
  assert.equal(await doc.getFileName(), path);
  for (const flags of [INCREMENTAL, 0, LINEARIZE, INCREMENTAL]) {
    await retitle(doc.doc, `With ${flags}`);
    await assert.rejects(doc.save({ path: `${path}/no/folder`, flags, header: '' }), /Cannot write/);
    assert.equal(await doc.isModified(), true);
    await doc.save({ path, flags, header: '' });
    checkPdf(path);
    assert.equal(titleOf(path), `With ${flags}`);
  }
  await assert.rejects(call('pdfDocCreateFromUFilePath', { filepath: '/dev/zero' }), /not a regular file/);
});

test('a large file is read as needed, so overwriting it fails a save unless it was released', async () => {
  const filepath = tempFile(
    '.pdf',
    pagesPdf([showText('Large')], { objects: [stream(' '.repeat(65 << 20))] }),
  );
  const [held, released] = [
    await call('pdfDocCreateFromUFilePath', { filepath }),
    await call('pdfDocCreateFromUFilePath', { filepath }),
  ];
  assert.match(
    pdfText(await save(await call('pdfDocCreateFromUFilePath', { filepath }), DROP_UNUSED)),
    /Large/,
  );
  await call('SDFDoc.releaseFileHandles', { doc: released });
  fs.writeFileSync(filepath, 'gone');
  await assert.rejects(save(held), /has changed/);
  assert.match(pdfText(await save(released, DROP_UNUSED)), /Large/);
});

test('filters serve as source and target, and the header is the one asked for', async () => {
  const doc = await call('pdfDocCreateFromFilter', {
    no_own_stream: await call('filterCreateFromMemory', { buf: bytes(kinds.packed) }),
  });
  const filter = await call('filterCreateMemoryFilter', { buf_sz: 0, is_input: false });
  await call('SDFDoc.saveStream', { doc, stream: filter, flags: 0, header: '%PDF-1.4' });
  await call('Filter.memoryFilterSetAsInputFilter', { filter });
  const path = tempFile();
  await call('Filter.writeToFile', { filter, path, append: false });
  assert.match(checkPdf(path), /PDF Version: 1.4/);
  assert.ok(!fs.readFileSync(path).includes('ObjStm'));
  assert.equal(await call('SDFDoc.getHeader', { doc }), '%PDF-1.4');
});

test('a copy has the unsaved changes and then goes its own way', async () => {
  const source = await open(kinds.encrypted);
  await retitle(source, 'Shared');
  const copy = await call('PDFDoc.createShallowCopy', { source });
  await retitle(source, 'Later');
  await call('PDFDoc.destroy', { auto_dealloc_obj: source });
  const saved = await save(copy, INCREMENTAL);
  assert.ok(startsWith(saved, kinds.encrypted));
  assert.equal(titleOf(saved), 'Shared');
});

test('the objects of linearization are found in an opened file and in a saved one', async () => {
  const saved = await open(plain);
  assert.equal(await call('SDFDoc.getHintStream', { doc: saved }), '0');
  await save(saved, LINEARIZE);
  for (const doc of [saved, await open(kinds.linearized)]) {
    const pages = await call('Obj.findObj', {
      o: await call('SDFDoc.getLinearizationDict', { doc }),
      key: 'N',
    });
    assert.equal(await call('Obj.getNumber', { o: pages }), 2);
    assert.equal(await call('Obj.isStream', { o: await call('SDFDoc.getHintStream', { doc }) }), true);
  }
});

test('tagged and XFA documents are recognised', async () => {
  for (const [catalog, expected] of [
    ['', false],
    ['/MarkInfo << /Marked true >> /AcroForm << /XFA [] >>', true],
  ]) {
    const doc = on('PDFDoc', { doc: await open(pagesPdf([''], { catalog })) });
    assert.deepEqual([await doc.isTagged(), await doc.isXFA()], [expected, expected]);
  }
});

const longName = (length) => `F${'n'.repeat(length - 1)}`;
const helvetica = '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>';
const pageWith = (contents) =>
  `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents ${contents} 0 R /Resources << /Font << /F1 ${helvetica} >> >> >>`;
/** Two pages whose streams declare `by` bytes more than they hold, the first through an indirect length. */
const overlong = (by) =>
  pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Count 2 /Kids [3 0 R 5 0 R] >>',
    pageWith(4),
    stream(showText('First')).replace(/\/Length \d+/, '/Length 7 0 R'),
    pageWith(6),
    stream(showText('Second')).replace(/\/Length (\d+)/, (_, length) => `/Length ${Number(length) + by}`),
    String(showText('First').length + by),
  ]);
const nested = (depth) => '['.repeat(depth) + ']'.repeat(depth);
const deep = pagesPdf([{ content: showText('First'), entries: `/Deep ${nested(300)}` }, showText('Second')]);
const MAX_ELEMENTS = 1 << 20;
const long = (count) => `/Long [${'0 '.repeat(count)}]`;

// Files that other readers take as they are, where what this one reads differently would be lost in a save.
// Those with wrong lengths are damaged, and qpdf says so, but Poppler reads them as they were meant.
const wellRead = {
  'font names longer than 127 bytes': pagesPdf(
    [141, 400].map((length) => ({
      content: `BT /${longName(length)} 24 Tf 72 700 Td (Named ${length}) Tj ET`,
      resources: `/Font << /${longName(length)} ${helvetica} >>`,
    })),
  ),
  'a long font name that holds a number sign': pagesPdf(
    ['First', 'Second'].map((word) => ({
      content: `BT /F#23${longName(200)} 24 Tf 72 700 Td (${word}) Tj ET`,
      resources: `/Font << /F#23${longName(200)} ${helvetica} >>`,
    })),
  ),
  'stream lengths 2 bytes too long': overlong(2),
  'stream lengths 9 bytes too long': overlong(9),
  'stream lengths of 21 digits': overlong(1e20),
  'an array nested 300 deep': deep,
  'an array nested 300 deep in an object stream': rewritten(deep, '--object-streams=generate'),
};
const saves = {
  full: (doc) => save(doc),
  'without unused objects': (doc) => save(doc, DROP_UNUSED),
  incremental: async (doc) => (await retitle(doc, 'Edited'), save(doc, INCREMENTAL)),
  linearized: (doc) => save(doc, LINEARIZE),
  'for viewers': async (doc) =>
    Buffer.from(await call('PDFDoc.saveViewerOptimizedBuffer', { doc, opts: '0' })),
  'by the viewer': async (_, pdf) =>
    Buffer.from((await call('SaveDoc', { docId: (await newDoc(pdf)).docId })).fileData),
};

for (const [kind, pdf] of Object.entries(wellRead)) {
  test(`a file with ${kind} is read and saved as other readers read it`, async () => {
    if (!kind.startsWith('stream lengths')) checkPdf(pdf);
    const text = pdfText(pdf);
    assert.match(text, /^.+\n\n\f.+\n\n\f$/);
    const doc = await open(pdf);
    assert.equal(await call('PDFDoc.getPageCount', { doc }), 2);
    for (const [way, saved] of Object.entries(saves)) {
      const copy = await saved(doc, pdf);
      assert.doesNotThrow(() => checkPdf(copy), way);
      assert.equal(pdfText(copy), text, way);
    }
  });
}

// Objects that MuPDF leaves to this reader, each holding far more tokens than the reader takes at a time, with values
// of every kind and references cut at any point between the runs.
test('an object read by the engine itself keeps each of thousands of values', async () => {
  const values = Array.from(
    { length: 3000 },
    (_, i) => `${i} 1 0 R /N${i} (s${i}) ${i}.5 true null << /K 1 0 R /L [${i} 2] /M ${i} >> [] 7 8`,
  ).join(' ');
  const deepOf = (pdf) =>
    Object.values(pdfJson(pdf, '--json-key=qpdf').qpdf[1]).find((object) => object.value?.['/Deep']).value[
      '/Deep'
    ];
  const expected = deepOf(pagesPdf([{ content: showText('First'), entries: `/Deep [${values}]` }]));
  const unwrapped = (value, depth) => (depth ? unwrapped(value[0], depth - 1) : value);
  for (const [entries, depth] of [
    [`/Deep ${'['.repeat(300)}${values}${']'.repeat(300)}`, 299],
    [`1 /Deep [${values}]`, 0],
  ]) {
    const doc = await open(pagesPdf([{ content: showText('First'), entries }]));
    assert.deepEqual(unwrapped(deepOf(await save(doc)), depth), expected, entries.slice(0, 12));
  }
});

// A one-page file whose table is right in every row, with outlines after the page's content.
const withOutlines = pdfOf([
  '<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R >>',
  '<< /Type /Pages /Count 1 /Kids [3 0 R] >>',
  pageWith(4),
  stream(showText('Hello page')),
  '<< /Type /Outlines /Count 0 >>',
]);
const withHeader = (number, header) =>
  Buffer.from(withOutlines.toString('latin1').replace(`${number} 0 obj`, `${header} 0 obj`), 'latin1');
/** The file packed, with the content's header giving the number of the object stream that holds the rest. */
function contentAsObjectStream() {
  const packed = rewritten(withOutlines, '--object-streams=generate').toString('latin1');
  const [stream] = /\d+(?= 0 obj\n<< \/Type \/ObjStm)/.exec(packed);
  const content = /(\d+)( 0 obj\n<< \/Length \d+ \/Filter \/FlateDecode >>)/;
  return Buffer.from(
    packed.replace(content, (_, number, rest) => stream.padStart(number.length) + rest),
    'latin1',
  );
}

test('an object whose header gives another number is the one that its row of the table names', async () => {
  // Where a row leads to the header of its own number, that object is meant, whatever else repeats the
  // number; where it leads to another number that the file holds nowhere else, the header is what is wrong.
  for (const [damage, pdf] of [
    ["the outlines' header repeats the page's number", withHeader(5, 3)],
    ["the page's header gives a number that nothing has", withHeader(3, 9)],
    ["the page's header gives the number of the outlines, which follow it", withHeader(3, 5)],
    ["the page's header gives the number of the tree, which comes before it", withHeader(3, 2)],
    [
      "the content's header gives the number of the object stream that holds the rest",
      contentAsObjectStream(),
    ],
  ]) {
    const doc = await open(pdf);
    assert.equal(await call('PDFDoc.getPageCount', { doc }), 1, damage);
    const { docId } = await newDoc(pdf);
    assert.match((await call('LoadText', { docId })).str, /Hello page/, damage);
    const viewer = Buffer.from((await call('SaveDoc', { docId })).fileData);
    for (const [way, saved] of [
      ['full', await save(doc)],
      ['incremental', await save(doc, INCREMENTAL)],
      ['linearized', await save(doc, LINEARIZE)],
      ['by the viewer', viewer],
    ]) {
      checkPdf(saved);
      assert.equal(pdfText(saved), 'Hello page\n\n\f', `${damage}, ${way}`);
      assert.equal(pdfJson(saved, '--json-key=pages').pages.length, 1, `${damage}, ${way}`);
    }
  }
});

test('a tree whose kids are lost is saved with the pages that are left, and without pages only if it was sound', async () => {
  const text = withOutlines.toString('latin1');
  const lostPage = text.replace('3 0 obj', '3 0 xbj').replace('/Type /Page ', '/Type /Leaf ');
  const nullKids = text.replace('/Count 1 /Kids [3 0 R]', '/Count 2 /Kids [null 3 0 R 7 0 R]');
  await assert.rejects(save(await open(Buffer.from(lostPage, 'latin1'))), /page tree could not be repaired/);
  for (const [pdf, pages] of [
    [nullKids, 1],
    [text.replace('/Kids [3 0 R]', '/Kids [null ]').replace('/Type /Page ', '/Type /Leaf '), 0],
  ]) {
    const doc = await open(Buffer.from(pdf, 'latin1'));
    assert.equal(await call('PDFDoc.getPageCount', { doc }), pages);
    for (const flags of [0, INCREMENTAL, LINEARIZE]) {
      const saved = await save(doc, flags);
      checkPdf(saved);
      assert.equal(String(run('qpdf', '--show-npages', asFile(saved))), `${pages}\n`, `flags ${flags}`);
    }
  }
});

test('streams whose lengths run past the end of the file are saved as what they hold', async () => {
  // Each was read, and saved, as all that follows it: a file of 14 MB with a hundred of them took 1.6 GB.
  const lengths = ['2147483647', '4294967295', '99999999999999999999'];
  const count = 120;
  const pdf = pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    `<< /Type /Pages /Count ${count} /Kids [${Array.from({ length: count }, (_, i) => `${3 + 2 * i} 0 R`).join(' ')}] >>`,
    ...Array.from({ length: count }, (_, i) => [
      pageWith(4 + 2 * i),
      `<< /Length ${lengths[i % 3]} >>\nstream\n${showText(`Page ${i + 1}`)}%${'x'.repeat(4000)}\nendstream`,
    ]).flat(),
  ]);
  // Poppler, like the code before, reads each as all that follows it, so the text is written out here.
  const text = Array.from({ length: count }, (_, i) => `Page ${i + 1}\n\n\f`).join('');
  const doc = await open(pdf);
  for (const [way, saved] of Object.entries(saves)) {
    const copy = await saved(doc, pdf);
    assert.ok(copy.length < 2 * pdf.length, `${way}: ${copy.length} bytes from ${pdf.length}`);
    assert.doesNotThrow(() => checkPdf(copy), way);
    assert.equal(pdfText(copy), text, way);
  }
});

test('the content of a page finds a resource by a name of any length', async () => {
  const doc = await open(wellRead['font names longer than 127 bytes']);
  for (const page_number of [1, 2]) {
    const reader = await readerOn(await call('PDFDoc.getPage', { doc, page_number }));
    const fonts = [];
    for await (const element of elementsOf(reader)) {
      if (element.type === Type.text)
        fonts.push(await call('Font.getName', { font: await (await stateOf(element.e)).getFont() }));
    }
    assert.deepEqual(fonts, ['Helvetica']);
  }
  const uses = pdfSource(await save(doc)).match(new RegExp(`/${longName(400)}(?!n)`, 'g'));
  assert.equal(uses.length, 2, 'the key of the font and the name in the content');
});

test('a save that cannot read an object fails, rather than write null in its place', async () => {
  const longest = await save(
    await open(pagesPdf([{ content: showText('First'), entries: long(MAX_ELEMENTS) }])),
  );
  const objects = Object.values(pdfJson(longest, '--json-key=qpdf').qpdf[1]);
  assert.equal(objects.find((object) => object.value?.['/Long'])?.value['/Long'].length, MAX_ELEMENTS);
  const packed = rewritten(plain, '--object-streams=generate');
  const data = packed.indexOf('stream', packed.indexOf('/ObjStm')) + 'stream\n'.length;
  const corrupt = Buffer.from(packed).fill('A', data + 2, packed.indexOf('endstream', data) - 2);
  const tooDeep = pagesPdf([{ content: showText('First'), entries: `/Deep ${nested(600)}` }]);
  const tooLong = pagesPdf([{ content: showText('First'), entries: long(MAX_ELEMENTS + 1) }]);
  for (const pdf of [tooDeep, tooLong, corrupt]) {
    const doc = await open(pdf);
    // Without its object stream the file may have lost its catalog too.
    for (const flags of [0, DROP_UNUSED, LINEARIZE])
      await assert.rejects(save(doc, flags), /object \d+ cannot be read|has no catalog/);
    await assert.rejects(call('SaveDoc', { docId: (await newDoc(pdf)).docId }), /cannot be read/);
  }
});

// A colour space in an object that cannot be read, used by many small marks beside a red box and a line of text.
const spoiltSpace = pagesPdf(
  [
    {
      content: `${Array.from({ length: 20 }, (_, i) => `/CS0 cs 0.5 sc ${20 + 10 * i} 600 4 4 re f`).join(' ')} 1 0 0 rg 100 100 200 100 re f 0 g ${showText('Kept')}`,
      resources:
        '/ColorSpace << /CS0 3 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>',
    },
  ],
  { objects: [`[/CalGray << /WhitePoint [1 1 1] ${long(MAX_ELEMENTS + 1)} >>]`] },
);

test('an object that cannot be read fails at each use as at the first, and only what uses it is lost', async () => {
  // In an object stream, the page follows the damaged object.
  for (const pdf of [spoiltSpace, rewritten(spoiltSpace, '--object-streams=generate')]) {
    const { docId } = await newDoc(pdf);
    for (let times = 0; times < 2; times++) {
      assert.ok(
        difference(await canvas(docId, { width: 612, height: 792 }), drawPage(pdf)) < 0.005,
        'the box and the text are drawn',
      );
    }
    const doc = await open(pdf);
    for (const flags of [0, DROP_UNUSED, LINEARIZE])
      await assert.rejects(save(doc, flags), /object \d+ cannot be read/);
    await assert.rejects(call('SaveDoc', { docId }), /object \d+ cannot be read/);
  }
  // Swapped with another, it would be read as null, and lost.
  const doc = await open(spoiltSpace);
  await assert.rejects(save(doc), /object 3 cannot be read/);
  const gray = await call('SDFDoc.createIndirectName', { doc, name: 'DeviceGray' });
  for (const [obj_num1, obj_num2] of [
    [3, await call('Obj.getObjNum', { o: gray })],
    [4, 3],
  ]) {
    await assert.rejects(
      call('SDFDoc.swap', { doc, obj_num1, obj_num2 }),
      /The objects cannot be swapped: object 3 cannot be read \(An array holds/,
    );
  }
  // Once nothing uses it, the save goes on without it.
  const spaces = await call('Obj.findObj', {
    o: await call('Obj.findObj', { o: await call('SDFDoc.getObj', { doc, obj_num: 4 }), key: 'Resources' }),
    key: 'ColorSpace',
  });
  await call('Obj.put', { o: spaces, key: 'CS0', input_obj: gray });
  const saved = await save(doc, DROP_UNUSED);
  checkPdf(saved);
  const drawn = await canvas((await newDoc(saved)).docId, { width: 612, height: 792 });
  assert.ok(difference(drawn, drawPage(saved)) < 0.005);
  assert.ok(
    drawn.at(22, 190).every((value) => Math.abs(value - 128) < 8),
    'a mark is gray',
  );
});

const MAX_KEYS = 1 << 20;
/** A dictionary of `count` keys, in an order far from theirs. */
const manyKeys = (count) => {
  const keys = Array.from({ length: count }, (_, i) => (i * 2654435761) % count);
  return `/Many << ${keys.map((key) => `/K${key} ${key}`).join(' ')} >>`;
};

test('a dictionary of 2^20 keys in any order is read whole, and one of more damages its object', async () => {
  const most = pagesPdf([{ content: showText('First'), entries: manyKeys(MAX_KEYS) }]);
  for (const pdf of [most, rewritten(most, '--object-streams=generate')]) {
    const saved = await save(await open(pdf));
    const objects = Object.values(pdfJson(saved, '--json-key=qpdf').qpdf[1]);
    const many = objects.find((object) => object.value?.['/Many'])?.value['/Many'];
    assert.equal(Object.keys(many).length, MAX_KEYS);
    assert.deepEqual([many['/K0'], many['/K54321'], many[`/K${MAX_KEYS - 1}`]], [0, 54321, MAX_KEYS - 1]);
  }
  const tooMany = pagesPdf([{ content: showText('First'), entries: manyKeys(MAX_KEYS + 1) }]);
  for (const pdf of [tooMany, tooMany.subarray(0, tooMany.lastIndexOf('xref'))]) {
    const doc = await open(pdf);
    await assert.rejects(save(doc), /object \d+ cannot be read/);
  }
});

test('numbers that follow a long string are read at the pace of their tokens', async () => {
  // Each number took along the megabyte of the string before it, which the lexer still held: 6 s for these.
  const file = [
    '%PDF-1.7',
    '1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj',
    '2 0 obj\n<< /Type /Pages /Count 1 /Kids [3 0 R] >>\nendobj',
    '3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>\nendobj',
    `4 0 obj\n<< /Type /XObject /Length 5 0 /Long [0 0 0(${'0 '.repeat(600_000)})${'0 '.repeat(100_000)}] >>\nendobj`,
    'trailer << /Root 1 0 R >>',
    '%%EOF',
  ].join('\n');
  const saved = await save(await open(Buffer.from(file, 'latin1')));
  checkPdf(saved);
});

// Damaged files whose pages other readers still find: the pages that the file holds are read in its order,
// drawn, and saved under a sound tree. Each is tried with its cross-reference table, and without it, as
// the repair reads it.
const catalog = '<< /Type /Catalog /Pages 2 0 R >>';
const twoPages = '<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>';
const pageObjects = [pageWith(4), stream(showText('First')), pageWith(6), stream(showText('Second'))];
const foundPages = {
  'a page tree whose root is lost': [
    [catalog, 'null', ...pageObjects],
    ['First', 'Second'],
  ],
  'a root without kids': [
    [catalog, '<< /Type /Pages /Count 2 >>', ...pageObjects],
    ['First', 'Second'],
  ],
  'a lone kid in place of the kids': [
    [catalog, '<< /Type /Pages /Kids 5 0 R /Count 1 >>', ...pageObjects],
    ['Second'],
  ],
  'a catalog with keys that are not names': [
    ['<< /Type /Catalog 0 /Pages 2 0 R ] >>', twoPages, ...pageObjects],
    ['First', 'Second'],
  ],
  'a catalog that is not closed': [
    ['<< /Type /Catalog /Pages 2 0 R /Extra << /A 1', twoPages, ...pageObjects],
    ['First', 'Second'],
  ],
};

for (const [kind, [objects, words]] of Object.entries(foundPages)) {
  test(`a file with ${kind} has the pages that it holds`, async () => {
    const whole = pdfOf(objects);
    for (const pdf of [whole, whole.subarray(0, whole.indexOf('xref'))]) {
      const doc = await open(pdf);
      assert.equal(await call('PDFDoc.getPageCount', { doc }), words.length);
      const { docId, pageDimensions } = await newDoc(pdf);
      assert.deepEqual([pageDimensions[1].width, pageDimensions[1].height], [612, 792]);
      const { pageBuf } = await call('GetCanvas', {
        docId,
        pageIndex: 0,
        width: 122,
        height: 158,
        renderOptions: {},
      });
      assert.ok(
        Buffer.from(pageBuf).some((value) => value < 128),
        'the text is drawn',
      );
      for (const flags of [0, INCREMENTAL, LINEARIZE]) {
        const saved = await save(doc, flags);
        checkPdf(saved);
        assert.deepEqual(pdfText(saved).split(/\s+/).filter(Boolean), words, `flags ${flags}`);
      }
      assert.equal(await call('PDFDoc.getPageCount', { doc }), words.length);
    }
  });
}

test('every save writes the counts of the pages that the tree holds, and the open document keeps its own', async () => {
  // The root counts 3 and its node 5, but they hold two pages: a reader that trusts /Count would find others.
  const miscounted = pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Count 3 /Kids [3 0 R 5 0 R] >>',
    '<< /Type /Pages /Parent 2 0 R /Count 5 /Kids [4 0 R] >>',
    '<< /Type /Page /Parent 3 0 R /MediaBox [0 0 200 200] /Contents 6 0 R /Resources << /Font << /F1 8 0 R >> >> >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 7 0 R /Resources << /Font << /F1 8 0 R >> >> >>',
    stream(showText('A', 20, 100)),
    stream(showText('B', 20, 100)),
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  ]);
  const doc = await open(miscounted);
  const countOf = async (obj_num) =>
    call('Obj.getNumber', {
      o: await call('Obj.findObj', { o: await call('SDFDoc.getObj', { doc, obj_num }), key: 'Count' }),
    });
  const saves = [];
  for (const flags of [INCREMENTAL, INCREMENTAL, 0, LINEARIZE, INCREMENTAL]) {
    const saved = await save(doc, flags);
    checkPdf(saved);
    if (flags === LINEARIZE) run('qpdf', '--check-linearization', asFile(saved));
    assert.match(pdfInfo(saved), /Pages: +2\n/);
    assert.equal(pdfText(saved), 'A\n\n\fB\n\n\f');
    assert.deepEqual(
      [await countOf(2), await countOf(3), await call('PDFDoc.getPageCount', { doc })],
      [3, 5, 2],
    );
    saves.push(saved);
  }
  // The first update appends the counts, and the next, which has nothing new, appends nothing.
  assert.equal(startsWith(saves[0], miscounted) && saves[0].length > miscounted.length, true);
  assert.deepEqual(saves[1], saves[0]);
  assert.equal(startsWith(saves[4], saves[3]), true);
});

test('a tree that lists a node or a page more than once is saved with a page for each place, by every save', async () => {
  const repeating = pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R 3 0 R] >>',
    '<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 4 0 R 4 0 R] >>',
    '<< /Type /Page /Parent 3 0 R /MediaBox [0 0 200 200] /Contents 5 0 R /Resources << /Font << /F1 6 0 R >> >> >>',
    stream(showText('A', 20, 100)),
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  ]);
  const doc = await open(repeating);
  assert.equal(await call('PDFDoc.getPageCount', { doc }), 3);
  for (const flags of [0, INCREMENTAL, DROP_UNUSED, LINEARIZE]) {
    const saved = await save(doc, flags);
    checkPdf(saved);
    if (flags === LINEARIZE) run('qpdf', '--check-linearization', asFile(saved));
    assert.match(pdfInfo(saved), /Pages: +3\n/, `flags ${flags}`);
    assert.equal(pdfText(saved), 'A\n\n\fA\n\n\fA\n\n\f', `flags ${flags}`);
  }
});
