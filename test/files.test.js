'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { open, save } = require('./support/client');
const { textPdf } = require('./support/fixtures');
const { checkPdf, pdfText } = require('./support/judges');

test('a saved file is sound', async () => {
  const saved = await save(await open(textPdf('Hello')));
  checkPdf(saved);
  assert.match(pdfText(saved), /Hello/);
});
