'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const fs = require('node:fs');
const { bytes, call, color, matrix, open, save } = require('./support/client');
const { textPdf } = require('./support/fixtures');
const { asFile, pdfSource, tempFile } = require('./support/judges');
const { newDoc } = require('./support/viewer');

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

test('a bad argument is answered with the check that failed', async () => {
  const cases = [
    ['Matrix2D.scale', { matrix: {}, h: '1' }, 'is_number() || is_null() || is_undefined()'],
    ['Matrix2D.scale', { matrix: 'm', h: '1' }, 'is_dictionary()'],
    ['Matrix2D.scale', {}, 'is_dictionary(): "matrix" is missing'],
    ['Matrix2D.scale', { matrix: null }, 'A record or colour is needed where null was given'],
    ['Matrix2D.scale', { matrix: {}, h: NaN }, 'A number is not finite'],
    ['Matrix2D.inverse', { matrix: {} }, 'The matrix has no inverse'],
    ['Iterator.next', { itr: 1 }, 'is_string()'],
    ['pdfDocCreateFromBuffer', { buf: new Uint8Array(2) }, 'is_array_buffer()'],
    ['pdfDocCreateFromBuffer', {}, 'is_array_buffer(): "buf" is missing'],
  ];
  for (const [action, data, message] of cases) {
    await assert.rejects(call(action, data), { error: { type: 'PagewrightError', message } });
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

test('an action, path, password or key that holds U+0000 is refused, where other texts keep it', async () => {
  const existing = asFile(textPdf('whole'));
  const target = tempFile();
  const doc = await open(textPdf('a'));
  const root = await call('PDFDoc.getRoot', { doc });
  const sh = await call('securityHandlerCreate', { crypt_type: 4 });
  const { docId } = await newDoc(textPdf('viewed'));
  const cases = [
    ['NewDoc\0junk', { value: bytes(textPdf('x')) }],
    ['NewDoc', { value: `${existing}\0.png` }],
    ['pdfDocCreateFromUFilePath', { filepath: `${existing}\0.png` }],
    ['PDFDoc.save', { doc, path: `${target}\0.png`, flags: 0 }],
    ['SaveDoc', { docId, filePath: `${target}\0.png` }],
    ['SaveDoc', { docId, password: 'ab\0cdef' }],
    ['PrintDoc', { docId, printOptions: { printerName: 'office\0-o x' } }],
    ['SecurityHandler.changeUserPasswordUString', { sh, password: 'ab\0cdef' }],
    ['SecurityHandler.changeMasterPasswordUString', { sh, password: 'own\0erXYZ' }],
    ['Obj.findObj', { o: root, key: 'Type\0junk' }],
    ['Obj.putName', { o: root, key: 'A\0B', name: 'x' }],
    ['Obj.putName', { o: root, key: 'A', name: 'x\0y' }],
    ['Obj.putString', { o: root, key: 'A', value: 'x\0y' }],
  ];
  for (const [action, data] of cases) {
    await assert.rejects(call(action, data), /U\+0000/, `${JSON.stringify(action)} ${JSON.stringify(data)}`);
  }
  assert.equal(fs.existsSync(target), false);
  assert.doesNotMatch(pdfSource(await save(doc)), /\/A /);

  // A string object holds bytes or text, and either may hold U+0000.
  await call('Obj.setString', { o: await call('Obj.putString', { o: root, key: 'S', value: '' }), value: 'a\0b' });
  await call('Obj.setUString', { o: await call('Obj.putString', { o: root, key: 'T', value: '' }), value: 'c\0d' });
  const source = pdfSource(await save(doc));
  assert.match(source, /\/S <610062>/);
  assert.match(source, /\/T <feff006300000064>/);
});
