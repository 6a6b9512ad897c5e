'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { bytes, call, color, matrix, open } = require('./support/client');
const { textPdf } = require('./support/fixtures');

test('matrices compose in the documented order', async () => {
  const doubled = matrix(2, 0, 0, 2, 10, 20);
  const cases = [
    ['Matrix2D.concat', { a: 1, d: 1, h: 1, v: 1 }, matrix(2, 0, 0, 2, 12, 22)],
    ['Matrix2D.multiply', { m: matrix(0, 1, -1, 0, 1, 0) }, matrix(0, 2, -2, 0, 12, 20)],
    ['Matrix2D.preTranslate', { h: 2.5, v: -1 }, matrix(2, 0, 0, 2, 15, 18)],
    ['Matrix2D.postTranslate', { h: 2.5, v: -1 }, matrix(2, 0, 0, 2, 12.5, 19)],
    ['Matrix2D.scale', { h: 3, v: 0.5 }, matrix(6, 0, 0, 1, 30, 10)],
    ['Matrix2D.inverse', {}, matrix(0.5, 0, 0, 0.5, -5, -10)],
    ['Matrix2D.set', { a: 0.1, b: null }, matrix(0.1, 0, 0, 0, 0, 0)],
    ['Matrix2D.mult', { x: 1, y: 2 }, { x: 12, y: 24 }],
    ['Matrix2D.copy', { m: { m_a: 1, extra: 2 } }, matrix(1, 0, 0, 0, 0, 0)],
    ['Matrix2D.equals', { m1: doubled, m2: doubled }, true],
    ['matrix2DCreateRotationMatrix', { angle: Math.PI / 2 }, matrix(0, 1, -1, 0, 0, 0)],
  ];
  for (const [action, data, expected] of cases) {
    assert.deepEqual(await call(action, { matrix: doubled, ...data }), expected, action);
  }
});

test('a bad argument is answered in the caller\'s words, with the check that failed', async () => {
  const { docId } = await call('NewDoc', { value: bytes(textPdf('one')) });
  const box = { x1: 0, y1: 0, x2: 10, y2: 10 };
  const cases = [
    ['Matrix2D.scale', { matrix: {}, h: '1' }, 'h: expected a number, got the text "1" (is_number() || is_null() || is_undefined())'],
    ['Matrix2D.scale', { matrix: 'm', h: 1 }, 'matrix: expected a Matrix2D record, got the text "m" (is_dictionary())'],
    ['Matrix2D.scale', {}, 'matrix: expected a Matrix2D record, got nothing (is_dictionary())'],
    ['Matrix2D.scale', { matrix: { m_a: [1] } }, 'matrix.m_a: expected a number, got an array of 1 (is_number() || is_null() || is_undefined())'],
    ['Matrix2D.scale', { matrix: null }, 'A record or colour is needed where null was given'],
    ['Matrix2D.scale', { matrix: {}, h: NaN }, 'A number is not finite'],
    ['Matrix2D.inverse', { matrix: {} }, 'The matrix has no inverse'],
    ['Iterator.next', { itr: 1 }, 'itr: expected an Iterator handle, got the number 1 (is_string())'],
    ['PDFDoc.pageCreate', { doc: '0', media_box: box }, 'media_box.mp_rect: expected an Obj handle, got nothing (is_string())'],
    ['PDFDoc.getPageCount', { doc: docId }, /^Expected a handle of kind PDFDoc.*; "doc" holds a viewer docId, and "GetPDFDoc" leads from a docId to its library handle$/],
    ['pdfDocCreateFromBuffer', { buf: Buffer.from('%PDF') }, 'buf: expected an ArrayBuffer, got a typed array such as a Node Buffer, which must be sent as its ArrayBuffer (is_array_buffer())'],
    ['pdfDocCreateFromBuffer', {}, 'buf: expected an ArrayBuffer, got nothing (is_array_buffer())'],
  ];
  for (const [action, data, message] of cases) {
    const { error } = await call(action, data).then(assert.fail, (failure) => failure);
    assert.equal(error.type, 'PagewrightError');
    if (typeof message === 'string') assert.equal(error.message, message, action);
    else assert.match(error.message, message, action);
  }
});

test('handles are checked ids', async () => {
  const doc = await open(textPdf('one'));
  const cp = await color(1, 0.5);
  for (const itr of ['0', 'deadbeef', 'ffffffffffffffffff', doc, cp]) {
    await assert.rejects(call('Iterator.next', { itr }), /Expected a handle of kind Iterator/);
  }
  await assert.rejects(call('ColorPt.get', { cp: doc }), /Expected a handle of kind ColorPt/);
  assert.equal(await call('ColorPt.get', { cp: ` 0x0${cp.toUpperCase()}`, colorant_index: 1.9 }), 0.5);

  for (const [family, handle] of [['PDFDoc', doc], ['ColorPt', cp]]) {
    await call(`${family}.destroy`, { auto_dealloc_obj: '0' });
    await call(`${family}.destroy`, { auto_dealloc_obj: handle });
    await assert.rejects(call(`${family}.destroy`, { auto_dealloc_obj: handle }), /Expected a handle/);
  }
});

test('a colour has as many components as it is given', async () => {
  const cp = await color(0.1, 0.2, 0.3, 0.4);
  await assert.rejects(call('ColorPt.setByIndex', { cp, colorant_index: 5 }), /out of range/);
  await call('ColorPt.setColorantNum', { cp, num: 6 });
  await call('ColorPt.setByIndex', { cp, colorant_index: 5, colorant_value: 0.6 });
  assert.equal(await call('ColorPt.get', { cp, colorant_index: 5 }), 0.6);
  assert.equal(await call('ColorPt.compare', { left: cp, right: await color(0.1, 0.2, 0.3, 0.4) }), false);
  for (const num of [-1, 33, 2 ** 32 + 4]) await assert.rejects(call('ColorPt.setColorantNum', { cp, num }));
});
