'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, save } = require('./support/client');
const { pagesPdf, showText } = require('./support/fixtures');
const { checkPdf, difference, pdfText } = require('./support/judges');
const { canvas, newDoc } = require('./support/viewer');

// Enough paths that building a page's display list keeps its document busy for a while.
const lines = Array.from(
  { length: 400 },
  (_, i) => `${i % 97} ${(i * 7) % 89} m ${(i * 13) % 101} ${(i * 3) % 83} l S`,
).join(' ');
const busyPdf = (name) =>
  pagesPdf([1, 2, 3].map((number) => ({ content: `${lines}\n${showText(`${name} ${number}`)}` })));
const texts = async (doc) => {
  const pdf = await save(doc);
  checkPdf(pdf);
  return pdfText(pdf)
    .split('\f')
    .slice(0, -1)
    .map((text) => text.trim());
};

test('pages copied between two viewer documents while both are drawn arrive whole, and drawings stay right', async () => {
  const names = ['Alpha', 'Beta'];
  const docIds = [];
  for (const name of names) docIds.push((await newDoc(busyPdf(name))).docId);
  const docs = await Promise.all(docIds.map((docId) => call('GetPDFDoc', { docId })));
  const request = (pageIndex) => ({ pageIndex, width: 160, height: 200 });
  const drawAll = (docId) => Promise.all([0, 1, 2].map((index) => canvas(docId, request(index))));
  const drawn = await Promise.all(docIds.map(drawAll));
  const inked = ({ data }) => data.filter((value, at) => at % 4 < 3 && value < 128).length;
  for (const picture of drawn.flat()) assert.ok(inked(picture) > 300);
  const expected = names.map((name) => [1, 2, 3].map((number) => `${name} ${number}`));

  // Each round copies one page, in both directions and by both commands, while every original page of both
  // documents is being drawn.
  for (let round = 0; round < 24; round++) {
    const [to, from] = round % 2 ? [1, 0] : [0, 1];
    const number = 1 + (round % expected[from].length);
    const copy = async () => {
      if (round % 4 < 2) {
        const [dest_doc, src_doc, insert_before_page_number] = [
          docs[to],
          docs[from],
          expected[to].length + 1,
        ];
        const range = { start_page: number, end_page: number, flag: 0 };
        await call('PDFDoc.insertPages', { dest_doc, insert_before_page_number, src_doc, ...range });
      } else {
        const page = await call('PDFDoc.getPage', { doc: docs[from], page_number: number });
        await call('PDFDoc.pagePushBack', { doc: docs[to], page });
      }
    };
    const drawings = docIds.flatMap((docId, which) =>
      [0, 1, 2].map(async (index) => {
        const picture = await canvas(docId, request(index));
        assert.ok(
          difference(picture, drawn[which][index]) < 0.001,
          `${names[which]} ${index + 1} in round ${round}`,
        );
      }),
    );
    await Promise.all([copy(), ...drawings]);
    expected[to].push(expected[from][number - 1]);
  }

  for (const [which, doc] of docs.entries()) assert.deepEqual(await texts(doc), expected[which]);
  for (const docId of docIds) await call('DeleteDocument', { docId });
});
