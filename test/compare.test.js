'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, open, save } = require('./support/client');
const { pagesPdf, showText, textPdf } = require('./support/fixtures');
const { checkPdf, drawPage, flattened, pdfText } = require('./support/judges');

const tint = ([red, green]) => (red > green + 30 ? 'red' : green > red + 30 ? 'green' : 'plain');

test('changed words are marked, also when the rest moves to another page', async () => {
  const [doc1, doc2] = [
    await open(textPdf('aaa bbb ccc', 'ddd')),
    await open(textPdf('aaa xxx', 'ccc ddd', 'eee')),
  ];
  const doc = await call('pdfDocCreate');
  assert.equal(await call('PDFDoc.appendTextDiffDoc', { doc, doc1, doc2, options: '' }), 2);
  const pdf = await save(doc);
  checkPdf(pdf);
  assert.deepEqual(
    pdfText(pdf)
      .split('\f', 6)
      .map((text) => text.trim()),
    ['aaa bbb ccc', 'aaa xxx', 'ddd', 'ccc ddd', '', 'eee'],
  );
  const tints = (file, page) =>
    [90, 135, 180].map((x) => tint(drawPage(flattened(file), { page }).at(x, 95)));
  assert.deepEqual(tints(pdf, 1), ['plain', 'red', 'plain']);
  assert.deepEqual(tints(pdf, 2), ['plain', 'green', 'plain']);

  assert.equal(await call('pdfDocHighlightTextDiff', { doc1, doc2, options: '{"ColorB": [1, 0, 0]}' }), 2);
  assert.deepEqual(tints(await save(doc2), 3), ['red', 'plain', 'plain']);
});

test('long texts are compared as exactly as short ones', async () => {
  const book = (changed) => {
    const word = (index) => (changed.includes(index) ? 'new' : `w${(index * index) % 9973}`);
    const line = (row) =>
      showText(
        Array.from({ length: 20 }, (_, column) => word(row * 20 + column)).join(' '),
        9,
        780 - 2.5 * row,
        2,
      );
    return open(pagesPdf([Array.from({ length: 300 }, (_, row) => line(row)).join('')]));
  };
  assert.equal(
    await call('pdfDocHighlightTextDiff', {
      doc1: await book([]),
      doc2: await book([3, 3000, 3001, 5990]),
      options: '',
    }),
    3,
  );
});

test('a visual comparison shows what was taken away and what was added', async () => {
  const doc = await open(pagesPdf(['0 0 50 50 re 100 0 50 50 re f', '0 0 50 50 re 200 0 50 50 re f']));
  const [p1, p2] = await Promise.all(
    [1, 2].map((page_number) => call('PDFDoc.getPage', { doc, page_number })),
  );
  await call('PDFDoc.appendVisualDiff', { doc, p1, p2, opts: '' });
  const picture = drawPage(await save(doc), { page: 3 });
  assert.deepEqual(
    [25, 125, 225, 325].map((x) =>
      picture
        .at(x, 770)
        .map((part) => +(part > 127))
        .join(''),
    ),
    ['000', '100', '010', '111'],
  );
});
