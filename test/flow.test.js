'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, collect, save } = require('./support/client');
const { asFile, checkPdf, drawPage, pdfText, run } = require('./support/judges');

const as = (family) => async (self) => on(family, { self: await self });
const [paragraph, table, row, cell, list, item] = [
  'Paragraph',
  'Table',
  'TableRow',
  'TableCell',
  'List',
  'ListItem',
].map(as);
const style = (impl) => on('TextStyledElement', { impl });
const numbered = (prefix, count) => Array.from({ length: count }, (_, index) => `${prefix}${index}`);
const near = (actual, expected) =>
  assert.ok(Math.abs(actual - expected) < 0.6, `${actual} is not ${expected}`);
const RED = { red: 255 };

/** Pages of 300 by 200, whose text area runs from 20 to 280 and from 20 to 180. */
async function start() {
  const flow = on('FlowDocument', { self: await call('flowDocumentCreate') });
  await flow.setDefaultPageSize({ width: 300, height: 200 });
  await flow.setDefaultMargins({ left: 20, top: 20, right: 20, bottom: 20 });
  return flow;
}

/** The file, and its words as Poppler finds them, measured from the top left. */
async function paginate(flow) {
  const pdf = await save(await flow.paginateToPDF());
  checkPdf(pdf);
  const pages = pdfText(pdf, '-bbox').split('<page ').slice(1);
  const words = pages.flatMap((source, index) =>
    [...source.matchAll(/xMin="(.*?)" yMin="(.*?)" xMax="(.*?)" yMax="(.*?)">(.*?)</g)].map(
      ([, left, top, right, bottom, text]) => {
        return { page: index + 1, left: +left, top: +top, right: +right, bottom: +bottom, text };
      },
    ),
  );
  return {
    pdf,
    words,
    pageCount: pages.length,
    at: Object.fromEntries(words.map((word) => [word.text, word])),
  };
}

/** The texts of each sequence are there once and in order, and no word leaves the text area or lies on another. */
function assertFlows(words, ...sequences) {
  const byPlace = [...words].sort((a, b) => a.page - b.page || a.top - b.top || a.left - b.left);
  for (const texts of sequences) {
    assert.deepEqual(
      byPlace.map(({ text }) => text).filter((text) => texts.includes(text)),
      texts,
    );
  }
  for (const a of words) {
    assert.ok(a.left > 19.5 && a.right < 280.5 && a.top > 19.5 && a.bottom < 180.5, JSON.stringify(a));
    const covers = (b) =>
      a !== b &&
      a.page === b.page &&
      a.left < b.right &&
      b.left < a.right &&
      a.top < b.bottom &&
      b.top < a.bottom;
    assert.equal(words.find(covers), undefined);
  }
}

/** A table with these texts; returns it as `made`, and its `cells`. */
async function grid(parent, texts) {
  const made = await table(parent.addTable());
  const cells = [];
  for (const line of texts) {
    const added = await row(made.addTableRow());
    cells.push(await Promise.all(line.map(() => cell(added.addTableCell()))));
    await Promise.all(
      line.map((text, column) => text && cells.at(-1)[column].addParagraphWithText({ text })),
    );
  }
  return { made, cells };
}

test('a justified paragraph runs over pages within its indents', async () => {
  const flow = await start();
  assert.equal((await paginate(flow)).pageCount, 1);
  const texts = numbered('w', 200);
  const long = await paragraph(flow.addParagraphWithText({ text: texts.join(' ') }));
  await Promise.all([
    long.setStartIndent({ val: 10 }),
    long.setEndIndent({ val: 30 }),
    long.setTextIndent({ val: 15 }),
  ]);
  await long.setJustificationMode({ val: 3 });
  const { words, at, pageCount } = await paginate(flow);
  assert.equal(pageCount, 3);
  assertFlows(words, texts);
  near(at.w0.left, 45);
  const line = words.filter(({ page, top }) => page === 2 && top === at.w100.top);
  near(line[0].left, 30);
  near(line.at(-1).right, 250);
});

test('no line is left alone at either side of a page break', async () => {
  for (const [before, lines, expected] of [
    [10, 4, '2222'],
    [8, 4, '1122'],
    [9, 3, '222'],
  ]) {
    const flow = await start();
    await flow.addParagraphWithText({ text: numbered('a', before).join('\n') });
    await flow.addParagraphWithText({ text: numbered('b', lines).join('\n') });
    const { at } = await paginate(flow);
    assert.equal(
      numbered('b', lines)
        .map((text) => at[text].page)
        .join(''),
      expected,
    );
  }
});

test('spacing, tab stops and direction place the words', async () => {
  const flow = await start();
  const add = (text) => paragraph(flow.addParagraphWithText({ text }));
  const tabbed = await add('a\tb\tc');
  await Promise.all([
    tabbed.addTabStop({ val: 100 }),
    tabbed.setDefaultTabStop({ val: 70 }),
    tabbed.setSpaceAfter({ val: 7 }),
  ]);
  const spaced = await add('\td');
  await Promise.all([spaced.setSpacesPerTab({ val: 3 }), spaced.setSpaceBefore({ val: 5 })]);
  const reversed = await add('first אב');
  await Promise.all([reversed.setDisplayRtl({ val: true }), reversed.setStartIndent({ val: 10 })]);
  const { at } = await paginate(flow);
  near(at.b.left, 120);
  near(at.c.left, 160);
  near(at.d.left, 30);
  near(at.d.top - at.a.top, 14.4 + 12);
  near(at.first.right, 270);
  assert.equal(await tabbed.getNextTabStop({ val: 100 }), 140);
});

test('runs take their style from around them, and may change it', async () => {
  const flow = await start();
  await style(await flow.getBody()).setFontFace({ font_name: 'Times New Roman' });
  const mixed = await paragraph(flow.addParagraphWithText({ text: 'plain ' }));
  await style(mixed.self).setFontSize({ font_size: 30 });
  await mixed.setBorder({ thickness: 4, blue: 255 });
  const loud = style(await mixed.addText({ text: 'Łódź' }));
  await Promise.all([loud.setBold({ val: true }), loud.setBackgroundColor(RED)]);
  assert.deepEqual([await loud.getFontSize(), await style(mixed.self).isBold()], [30, false]);
  const { pdf, at } = await paginate(flow);
  assert.match(run('pdffonts', asFile(pdf)).toString(), /Times-Roman[^]*Times-Bold/);
  const picture = drawPage(pdf);
  assert.deepEqual(
    [picture.at(at.Łódź.left + 9, 61), picture.at(21, 40)],
    [
      [255, 0, 0],
      [0, 0, 255],
    ],
  );
});

test('lists number, nest and continue', async () => {
  const flow = await start();
  const add = async (parent, text) => {
    const added = await item(parent.addItem());
    await added.addParagraphWithText({ text });
    return added;
  };
  const outer = await list(flow.addList());
  await Promise.all([outer.setNumberFormat({ format: 1, suffix: ')' }), outer.setStartIndex({ idx: 3 })]);
  const inner = await list((await add(outer, 'three')).addList());
  await inner.setNumberFormat({ format: 4, suffix: '.', cascade: true });
  const bullets = await list((await add(inner, 'within')).addList());
  await bullets.setNumberFormat({ format: 6, suffix: '' });
  const point = await add(bullets, 'point');
  await flow.addParagraphWithText({ text: 'aside' });
  const resumed = await list(flow.addList());
  await resumed.continueList();
  await add(resumed, 'five');
  await outer.addItem();
  const { words, at } = await paginate(flow);
  assertFlows(words, ['III)', 'three', 'III.a.', 'within', '•', 'point', 'IV)', 'aside', 'V)', 'five']);
  assert.ok(at.three.left < at.within.left && at.within.left < at.point.left);
  assert.deepEqual(
    [await point.getIndentationLevel(), await resumed.getListIdentifier()],
    [2, await outer.getListIdentifier()],
  );
});

test('cells have their widths, spans, alignments and colours', async () => {
  const flow = await start();
  const { made, cells } = await grid(flow, [['head', 'kept', 'tall'], ['a', 'b', ''], ['c']]);
  const [[head, , tall], [a, b]] = cells;
  await Promise.all([
    a.setWidth({ val: 60 }),
    made.setDefaultRowHeight({ val: 40 }),
    b.setHorizontalAlignment({ val: 2 }),
  ]);
  await Promise.all([tall.setVerticalAlignment({ val: 2 }), tall.setBackgroundColor(RED)]);
  assert.equal(await head.mergeCellsRight({ num: 1 }), head.self);
  await tall.mergeCellsDown({ num: 2 });
  assert.equal(await made.getTableCell({ column: 2, row: 2 }), tall.self);
  await assert.rejects(b.mergeCellsRight({ num: 1 }), /only a part/);
  await assert.rejects(a.mergeCellsDown({ num: -1 }), /beyond the edge/);
  const { pdf, words, at } = await paginate(flow);
  assertFlows(words, ['head', 'kept', 'a', 'b', 'c', 'tall']);
  near(at.b.right, 176);
  near(at.tall.left, 184);
  near(at.c.top - at.a.top, 40);
  assert.deepEqual(
    [drawPage(pdf).at(270, 138), drawPage(pdf).at(270, 142)],
    [
      [255, 0, 0],
      [255, 255, 255],
    ],
  );
});

test('tables run over pages, through tall rows, spans and nested tables', async () => {
  const flow = await start();
  const [spanning, tall, nested, rows] = [
    numbered('s', 70),
    numbered('t', 30),
    numbered('n', 25),
    numbered('r', 12),
  ];
  const { made, cells } = await grid(flow, [
    [spanning.join('\n'), tall.join('\n')],
    ['', ''],
    ['', 'last'],
    ...rows.map((text) => [`${text}\nx`, '']),
  ]);
  await made.setBorder({ thickness: 2, ...RED });
  await cells[0][0].mergeCellsDown({ num: 2 });
  await grid(
    cells[1][1],
    nested.map((text) => [text]),
  );
  await flow.addParagraphWithText({ text: 'after' });
  const { pdf, words, at, pageCount } = await paginate(flow);
  assertFlows(words, [...spanning, ...rows, 'after'], [...tall, ...nested, 'last']);
  assert.ok(at.r0.page - at.s69.page <= 1 && pageCount <= 11, `${pageCount} pages`);
  for (const text of rows)
    assert.ok(
      words.some((word) => word.text === 'x' && word.page === at[text].page && word.top > at[text].top),
    );
  assert.deepEqual(drawPage(pdf, { page: 3 }).at(20, 100), [255, 0, 0]);
});

test('an element has one handle, which ends with its document', async () => {
  const flow = await start();
  const children = [
    await flow.addParagraphWithText({ text: 'a' }),
    await flow.addTable(),
    await flow.addList(),
  ];
  const walk = (self) => call('ContentNode.getContentNodeIterator', { self });
  assert.deepEqual(await collect(await walk(await flow.getBody())), children);
  assert.deepEqual(await Promise.all(children.map((self) => call('ContentElement.asTable', { self }))), [
    '0',
    children[1],
    '0',
  ]);
  await assert.rejects(call('Table.addTableRow', { self: children[0] }), /another kind/);
  const itr = await walk(children[0]);
  await call('FlowDocument.destroy', { auto_dealloc_obj: flow.self });
  await assert.rejects(collect(itr), /destroyed/);
  await assert.rejects(call('Paragraph.addText', { self: children[0], text: '' }), /has ended/);
});

test('nesting is bounded, and what is too large for its page still comes to an end', async () => {
  const flow = await start();
  let parent = flow;
  await assert.rejects(async () => {
    for (;;) [[parent]] = (await grid(parent, [['deep']])).cells;
  }, /nested more than/);
  await style(await flow.addParagraphWithText({ text: 'big' })).setFontSize({ font_size: 900 });
  assert.ok((await paginate(flow)).pageCount < 50);
  await flow.setDefaultMargins({ left: 200, right: 100 });
  await assert.rejects(flow.paginateToPDF(), /no room/);
});
