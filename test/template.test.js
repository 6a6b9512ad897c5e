'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const fs = require('node:fs');
const { bytes, call, color, matrix, open, rect, save } = require('./support/client');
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

test("a bad argument is answered in the caller's words, with the check that failed", async () => {
  const { docId } = await call('NewDoc', { value: bytes(textPdf('one')) });
  const box = { x1: 0, y1: 0, x2: 10, y2: 10 };
  const annot = await call('textAnnotCreate', {
    doc: await open(textPdf('one')),
    pos: { ...box, mp_rect: '0' },
  });
  const cases = [
    [
      'Matrix2D.scale',
      { matrix: {}, h: '1' },
      'h: expected a number, got the text "1" (is_number() || is_null() || is_undefined())',
    ],
    [
      'Matrix2D.scale',
      { matrix: {}, h: `x${'é'.repeat(30)}` },
      `h: expected a number, got the text "x${'é'.repeat(19)}…" (is_number() || is_null() || is_undefined())`,
    ],
    [
      'Matrix2D.scale',
      { matrix: 'm', h: 1 },
      'matrix: expected a Matrix2D record, got the text "m" (is_dictionary())',
    ],
    ['Matrix2D.scale', {}, 'matrix: expected a Matrix2D record, got nothing (is_dictionary())'],
    [
      'Matrix2D.scale',
      { matrix: { m_a: [1] } },
      'matrix.m_a: expected a number, got an array of 1 (is_number() || is_null() || is_undefined())',
    ],
    ['Matrix2D.scale', { matrix: null }, 'A record or colour is needed where null was given'],
    ['Matrix2D.scale', { matrix: {}, h: NaN }, 'A number is not finite'],
    ['Matrix2D.inverse', { matrix: {} }, 'The matrix has no inverse'],
    ['Iterator.next', { itr: 1 }, 'itr: expected an Iterator handle, got the number 1 (is_string())'],
    // A text without digits is the null handle; where that is refused, the error names the text.
    [
      'Annot.setColor',
      { annot, col: 'red', numcomp: 3 },
      'col: expected a ColorPt handle, got the text "red" (is_string() with hexadecimal digits)',
    ],
    [
      'Annot.setColor',
      { annot: '', col: await color(1, 0, 0), numcomp: 3 },
      'annot: expected an Annot handle, got the text "" (is_string() with hexadecimal digits)',
    ],
    [
      'Iterator.next',
      { itr: '' },
      'itr: expected an Iterator handle, got the text "" (is_string() with hexadecimal digits)',
    ],
    [
      'PDFDoc.pageCreate',
      { doc: '0', media_box: box },
      'media_box.mp_rect: expected an Obj handle, got nothing (is_string())',
    ],
    [
      'PDFDoc.getPageCount',
      { doc: docId },
      /^Expected a handle of kind PDFDoc.*; "doc" holds a viewer docId, and "GetPDFDoc" leads from a docId to its library handle$/,
    ],
    [
      'pdfDocCreateFromBuffer',
      { buf: Buffer.from('%PDF') },
      'buf: expected an ArrayBuffer, got a typed array such as a Node Buffer, which must be sent as its ArrayBuffer (is_array_buffer())',
    ],
    ['pdfDocCreateFromBuffer', {}, 'buf: expected an ArrayBuffer, got nothing (is_array_buffer())'],
  ];
  for (const [action, data, message] of cases) {
    const { error } = await call(action, data).then(assert.fail, (failure) => failure);
    assert.equal(error.type, 'PagewrightError');
    if (typeof message === 'string') assert.equal(error.message, message, action);
    else assert.match(error.message, message, action);
  }
});

test('a handle\'s text without digits is the null handle, as "0" is', async () => {
  const doc = await open(textPdf('one'));
  for (const none of ['0', '', ' ', 'none']) {
    const field_name = `field ${JSON.stringify(none)}`;
    const field = await call('PDFDoc.fieldCreate', {
      doc,
      field_name,
      type: 0,
      field_value: none,
      def_field_value: none,
    });
    assert.equal(await call('Field.getName', { field }), field_name);
    assert.equal(await call('Field.getValueAsString', { field }), '');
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

  for (const [family, handle] of [
    ['PDFDoc', doc],
    ['ColorPt', cp],
  ]) {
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

test('records and replies keep the order of their members', async () => {
  assert.equal(
    JSON.stringify(await call('rectInit', { y2: 4, x2: 3, y1: 2, x1: 1 })),
    '{"x1":1,"y1":2,"x2":3,"y2":4,"mp_rect":"0"}',
  );
  assert.equal(
    JSON.stringify(
      await call('dateInit', { year: 2024, month: 2, day: 29, hour: 23, minute: 59, second: 58 }),
    ),
    '{"year":2024,"month":2,"day":29,"hour":23,"minute":59,"second":58,"UT":0,"UT_hour":0,"UT_minutes":0,"mp_obj":"0"}',
  );

  const doc = await open(textPdf('one'));
  const field = await call('PDFDoc.fieldCreateFromStrings', {
    doc,
    field_name: 'f',
    type: 3,
    field_value: 'v',
    def_field_value: '',
  });
  const [element, kid] = [
    await call('sElementCreateFromPDFDoc', { doc, struct_type: 'Div' }),
    await call('sElementCreateFromPDFDoc', { doc, struct_type: 'P' }),
  ];
  const textmarkup = await call('highlightAnnotCreate', { doc, pos: rect(0, 0, 10, 10) });
  const line = await call('lineAnnotCreate', { doc, pos: rect(0, 0, 10, 10) });
  // Each nested record in brackets after its key.
  const membersOf = (value) =>
    Object.entries(value)
      .map(([key, member]) => (member?.constructor === Object ? `${key}(${membersOf(member)})` : key))
      .join(' ');
  const cases = [
    ['Rect.update', { rect: rect(1, 2, 3, 4), obj: '0' }, 'rect(x1 y1 x2 y2 mp_rect) result'],
    ['Rect.get', { rect: rect(1, 2, 3, 4) }, 'x1 y1 x2 y2'],
    ['Matrix2D.inverse', { matrix: matrix(2, 0, 0, 2, 0, 0) }, 'm_a m_b m_c m_d m_h m_v'],
    ['PDFDoc.getPageLabel', { doc, page_num: 1 }, 'mp_obj m_first_page m_last_page'],
    ['PDFDoc.createDigitalSignatureField', { doc, in_sig_field_name: 's' }, 'mp_field_dict_obj'],
    ['Field.refreshAppearance', { field }, 'leaf_node builder'],
    [
      'FDFDoc.fieldCreate',
      { doc: await call('fdfDocCreate'), field_name: 'g', type: 3, field_value: '0' },
      'mp_leaf_node mp_root_array',
    ],
    ['SElement.insert', { e: element, kid, insert_before: 0 }, 'e(obj k) kid(obj k)'],
    ['TextMarkupAnnot.getQuadPoint', { textmarkup, idx: 0 }, 'p1x p1y p2x p2y p3x p3y p4x p4y'],
    ['LineAnnot.getStartPoint', { line }, 'x y'],
    [
      'Font.getVerticalAdvance',
      { font: await call('fontCreate', { doc, type: 0 }), char_code: 65 },
      'pos_vect_x pos_vect_y result',
    ],
  ];
  for (const [action, data, members] of cases)
    assert.equal(membersOf(await call(action, data)), members, action);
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
  await call('Obj.setString', {
    o: await call('Obj.putString', { o: root, key: 'S', value: '' }),
    value: 'a\0b',
  });
  await call('Obj.setUString', {
    o: await call('Obj.putString', { o: root, key: 'T', value: '' }),
    value: 'c\0d',
  });
  const source = pdfSource(await save(doc));
  assert.match(source, /\/S <610062>/);
  assert.match(source, /\/T <feff006300000064>/);
});
