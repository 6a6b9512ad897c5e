'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, collect, rect, color, open, save, bytes } = require('./support/client');
const { pagesPdf, stream } = require('./support/fixtures');
const { formPdf, valuesOf } = require('./support/forms');
const { checkPdf, pdfText, pdfJson, flattened, drawPage, run, asFile } = require('./support/judges');

const TYPE = { check: 1, radio: 2, text: 3, choice: 4 };
const FLAG = { multiline: 7, password: 8, comb: 12 };
const RED = [255, 0, 0];
const WHITE = [255, 255, 255];

const fieldOf = async (doc, field_name) =>
  on('Field', { field: await call('PDFDoc.getField', { doc, field_name }) });
const pageOf = (doc, page_number = 1) => call('PDFDoc.getPage', { doc, page_number });
async function namesOf(doc) {
  const fields = await collect(await call('PDFDoc.getFieldIteratorBegin', { doc }), 'Field');
  return Promise.all(fields.map((field) => call('Field.getName', { field })));
}
/** The words that the file's own appearances show, with their boxes from the top left. */
const wordsOf = (pdf) =>
  [
    ...pdfText(flattened(pdf), '-bbox').matchAll(
      /xMin="(.*?)" yMin="(.*?)" xMax="(.*?)" yMax="(.*?)">(.*?)</g,
    ),
  ].map(([, left, top, right, bottom, text]) => ({
    text,
    left: +left,
    top: +top,
    right: +right,
    bottom: +bottom,
  }));

test('fields are read through their tree, whose cycle ends', async () => {
  const doc = await open(formPdf('/Kids [4 0 R 5 0 R 3 0 R]'));
  assert.deepEqual(await namesOf(doc), ['person.name', 'person.city', 'agree', 'size', 'tags']);
  const name = await fieldOf(doc, 'person.name');
  const tags = await fieldOf(doc, 'tags');
  assert.deepEqual(
    await Promise.all([
      name.getType(),
      name.getPartialName(),
      name.getMaxLen(),
      name.getDefaultValueAsString(),
      tags.getOptCount(),
      tags.getOpt({ index: 1 }),
    ]),
    [TYPE.text, 'name', 40, 'Nobody', 3, 'b'],
  );
  const { field, result: gs } = await name.getDefaultAppearance();
  assert.deepEqual(field, name.field);
  assert.equal(await call('GState.getFontSize', { gs }), 12);

  const missing = await fieldOf(doc, 'person.nam');
  assert.equal(await missing.isValid(), false);
  await assert.rejects(missing.getName(), /names no field/);
  await assert.rejects(tags.getOpt({ index: 3 }), /out of range/);
  await assert.rejects(name.getFlag({ flag: 19 }), /not one of/);
  await assert.rejects(name.setValueAsBool({ value: true }), /no check box/);
  await assert.rejects((await fieldOf(doc, 'size')).setValueAsString({ value: 'huge' }), /no state "huge"/);
});

test('a filled form shows its values in another reader', async () => {
  const doc = await open(formPdf());
  const values = { 'person.name': 'Zażółć Привет', 'person.city': 'Oslo', size: 'large', tags: 'Birch\nc' };
  for (const [name, value] of Object.entries(values)) {
    const { result } = await (await fieldOf(doc, name)).setValueAsString({ value });
    await call('ViewChangeCollection.destroy', { auto_dealloc_obj: result });
  }
  await (await fieldOf(doc, 'agree')).setValueAsBool({ value: true });

  const pdf = await save(doc);
  assert.deepEqual(valuesOf(pdf), { ...values, agree: '/Ja', size: '/1', tags: ['b', 'c'] });
  assert.match(pdfText(flattened(pdf)), /Zażółć Привет\s+Oslo\s+Apple\s+Birch\s+c\s+Oslo/);
  const page = drawPage(flattened(pdf));
  assert.deepEqual([page.at(60, 182), page.at(60, 222), page.at(100, 222)], [RED, WHITE, RED]);
});

test('a form is built from nothing', async () => {
  const doc = await open(pagesPdf(['']));
  const page = await pageOf(doc);
  const place = async (kind, field_name, ...box) => {
    const annot = await call(`${kind}WidgetCreate`, { doc, pos: rect(...box), field_name });
    await call('Page.annotPushBack', { page, annot });
    return annot;
  };
  await call('TextWidget.setText', { widget: await place('text', 'a.b', 50, 700, 200, 720), text: 'Twice' });
  const second = await place('text', 'a.b', 250, 700, 400, 720);
  await call('WidgetAnnot.setBackgroundColor', { widget: second, col: await color(1, 0, 0), compnum: 3 });
  await call('WidgetAnnot.setFont', { widget: second, font: await call('fontCreate', { doc, type: 8 }) });
  await call('CheckBoxWidget.setChecked', {
    button: await place('checkBox', 'box', 50, 650, 70, 670),
    checked: true,
  });
  await call('WidgetAnnot.setStaticCaptionText', {
    widget: await place('pushButton', '', 50, 600, 150, 620),
    contents: 'Send',
  });
  const combo = on('ComboBoxWidget', { combobox: await place('comboBox', 'combo', 50, 560, 150, 580) });
  await combo.addOptions({ opts_list: ['one', 'two'] });
  await combo.setSelectedOption({ value: 'two' });
  await assert.rejects(combo.setSelectedOption({ value: 'three' }), /not among the options/);
  const list = on('ListBoxWidget', { listbox: await place('listBox', 'list', 50, 480, 150, 540) });
  await list.replaceOptions({ new_opts_list: ['x', 'y', 'z'] });
  await list.setSelectedOptions({ selected_opts_list: ['x', 'z'] });
  await list.removeOption({ value: 'x' });
  const img = await call('imageCreateFromMemory2', {
    doc,
    buf: bytes(run('pdftoppm', '-png', '-r', 2, asFile(pagesPdf(['1 0 0 rg 0 0 612 792 re f'])))),
    encoder_hints: '0',
  });
  await call('SignatureWidget.createSignatureAppearance', {
    self: await place('signature', 'sign', 300, 400, 500, 450),
    img,
  });

  const group = on('RadioButtonGroup', {
    group: await call('radioButtonGroupCreate', { doc, field_name: 'radio' }),
  });
  const first = await group.add({ pos: rect(50, 400, 70, 420), onstate: null });
  const chosen = await group.add({ pos: rect(90, 400, 110, 420), onstate: 'B' });
  await group.addGroupButtonsToPage({ page });
  await call('RadioButtonWidget.enableButton', { button: first });
  await (await fieldOf(doc, 'radio')).eraseAppearance();
  await call('PDFDoc.refreshFieldAppearances', { doc });
  await call('RadioButtonWidget.enableButton', { button: chosen });
  assert.equal(await call('RadioButtonWidget.isEnabled', { button: first }), false);
  await assert.rejects(place('checkBox', 'a.b', 0, 0, 9, 9), /of type Text, not CheckBox/);
  await assert.rejects(place('text', 'a.b.c', 0, 0, 9, 9), /cannot have fields below/);

  const pdf = await save(doc);
  checkPdf(pdf);
  assert.deepEqual(valuesOf(pdf), {
    'a.b': 'Twice',
    box: '/Yes',
    PushButton3: null,
    combo: 'two',
    list: 'z',
    sign: null,
    radio: '/B',
  });
  assert.deepEqual(
    wordsOf(pdf)
      .map(({ text }) => text)
      .sort(),
    ['Send', 'Twice', 'Twice', 'two', 'y', 'z'],
  );
  assert.match(run('pdffonts', asFile(flattened(pdf))).toString(), /Courier/);
  const drawn = drawPage(flattened(pdf));
  assert.deepEqual(
    [drawn.at(390, 80), drawn.at(60, 382), drawn.at(100, 382), drawn.at(400, 367), drawn.at(320, 367)],
    [RED, WHITE, [0, 0, 0], RED, WHITE],
  );
});

test('text is laid out as the field says', async () => {
  const cases = [
    [
      'a comb',
      '1 2',
      (field) => field.setMaxLen({ max_len: 4 }).then(() => field.setFlag({ flag: FLAG.comb, value: true })),
      ([one, two]) =>
        Math.abs((one.left + one.right) / 2 - 125) < 1 && Math.abs((two.left + two.right) / 2 - 225) < 1,
    ],
    [
      'to the right',
      'end',
      (field) => field.setJustification({ j: 2 }),
      ([word]) => word.right > 295 && word.right < 300,
    ],
    [
      'a password',
      'abc',
      (field) => field.setFlag({ flag: FLAG.password, value: true }),
      ([word]) => word.text === '***',
    ],
    [
      'shrunk to fit',
      'wide '.repeat(12),
      () => {},
      (words) => words.length === 12 && words.at(-1).right < 300,
    ],
    [
      'wrapped',
      'word '.repeat(40),
      (field) => field.setFlag({ flag: FLAG.multiline, value: true }),
      (words) =>
        words.length === 40 &&
        words.at(-1).top > words[0].bottom &&
        words.every((word) => word.right < 300 && word.bottom < 132),
    ],
  ];
  for (const [title, field_value, prepare, holds] of cases) {
    const doc = await open(pagesPdf(['']));
    const field = await call('PDFDoc.fieldCreateFromStrings', {
      doc,
      field_name: 'f',
      type: TYPE.text,
      field_value,
      def_field_value: '',
    });
    const { result: annot } = await call('widgetAnnotCreate', { doc, pos: rect(100, 660, 300, 700), field });
    await call('Page.annotPushBack', { page: await pageOf(doc), annot });
    await prepare(on('Field', { field }));
    const words = wordsOf(await save(doc));
    assert.ok(holds(words), `${title}: ${JSON.stringify(words)}`);
  }
});

test('a widget made without a field is a field of its own', async () => {
  const doc = await open(pagesPdf(['']));
  const page = await pageOf(doc);
  const made = [
    await call('widgetAnnotCreate', { doc, pos: rect(100, 660, 300, 700), field: null }),
    { field: null, result: await call('annotCreate', { doc, type: 19, pos: rect(100, 560, 300, 600) }) },
  ];
  for (const [index, { field: record, result: annot }] of made.entries()) {
    assert.equal(record, null);
    await call('Page.annotPushBack', { page, annot });
    const field = on('Field', { field: await call('WidgetAnnot.getField', { widget: annot }) });
    await field.setValueAsString({ value: `Alone${index}` });
  }
  assert.deepEqual(await namesOf(doc), ['Text1', 'Text2']);
  const pdf = await save(doc);
  checkPdf(pdf);
  const fields = pdfJson(pdf).acroform.fields;
  assert.deepEqual(
    fields.map(({ fullname, fieldtype, value }) => [fullname, fieldtype, value]),
    [
      ['Text1', '/Tx', 'u:Alone0'],
      ['Text2', '/Tx', 'u:Alone1'],
    ],
  );
  assert.ok(fields.every(({ object, annotation }) => object === annotation.object));
  assert.match(pdfText(flattened(pdf)), /Alone0\s+Alone1/);
  run('pdftoppm', '-r', '20', asFile(pdf));
});

test('renaming moves a field with what it inherited', async () => {
  const doc = await open(formPdf());
  const name = await fieldOf(doc, 'person.name');
  await assert.rejects(name.rename({ field_name: 'agree' }), /exists already/);
  await assert.rejects(name.rename({ field_name: 'a..b' }), /not a field name/);
  await name.rename({ field_name: 'who.is.it' });
  await (await fieldOf(doc, 'agree')).rename({ field_name: 'consent' });
  assert.equal(await (await fieldOf(doc, 'agree')).isValid(), false);
  assert.deepEqual(await namesOf(doc), ['person.city', 'consent', 'size', 'tags', 'who.is.it']);
  const moved = pdfJson(await save(doc)).acroform.fields.find(({ fullname }) => fullname === 'who.is.it');
  assert.deepEqual([moved.fieldtype, moved.value], ['/Tx', 'u:Old']);
});

test('a field leaves the form when its last widget is flattened', async () => {
  const doc = await open(formPdf());
  const city = await fieldOf(doc, 'person.city');
  await city.setValueAsString({ value: 'Oslo' });
  await assert.rejects(
    (await fieldOf(doc, 'agree')).flatten({ page: await pageOf(doc, 2) }),
    /no widget on that page/,
  );
  await city.flatten({ page: await pageOf(doc) });
  assert.ok((await namesOf(doc)).includes('person.city'));
  await call('Page.flattenField', { page: await pageOf(doc, 2), field_to_flatten: city.field });
  assert.equal(await (await fieldOf(doc, 'person.city')).isValid(), false);

  await call('PDFDoc.flattenAnnotations', { doc, forms_only: true });
  const pdf = await save(doc);
  assert.deepEqual([await namesOf(doc), valuesOf(pdf)], [[], {}]);
  assert.match(pdfText(pdf), /Old\s+Oslo.*Oslo/s);
});

test('a signature locks the fields that it names, once it is signed', async () => {
  for (const [signature, expected] of [
    ['/V << >> /Lock << /Action /Include /Fields [(a)] >>', [true, false]],
    ['/Lock << /Action /All >>', [false, false]],
    [
      '/V << /Reference [<< /TransformMethod /FieldMDP /TransformParams << /Action /Exclude /Fields [(a)] >> >>] >>',
      [false, true],
    ],
  ]) {
    const objects = ['<< /T (a) /FT /Tx >>', '<< /T (ab) /FT /Tx >>', `<< /T (s) /FT /Sig ${signature} >>`];
    const doc = await open(
      pagesPdf([''], { objects, catalog: '/AcroForm << /Fields [3 0 R 4 0 R 5 0 R] >>' }),
    );
    const locked = ['a', 'ab'].map(async (name) => (await fieldOf(doc, name)).isLockedByDigitalSignature());
    assert.deepEqual(await Promise.all(locked), expected, signature);
  }
});

test('names are found in a long list, however it is edited', async () => {
  const doc = await open(pagesPdf(['']));
  const create = (field_name) => call('textWidgetCreate', { doc, pos: rect(0, 0, 50, 20), field_name });
  const exists = async (name) => (await fieldOf(doc, name)).isValid();
  await Promise.all(Array.from({ length: 100 }, (_, index) => create(`f${index}`)));
  await create('f1');
  await (await fieldOf(doc, 'f2')).rename({ field_name: 'f2.below' });
  await call('Obj.putText', { o: await (await fieldOf(doc, 'f3')).getSDFObj(), key: 'T', t: 'raw.name' });
  await (await fieldOf(doc, 'f4')).flatten({ page: await pageOf(doc) });
  await create('last');
  assert.deepEqual(await Promise.all(['f1', 'f2.below', 'raw.name', 'last', 'f3', 'f4'].map(exists)), [
    true,
    true,
    true,
    true,
    false,
    false,
  ]);
  assert.deepEqual((await namesOf(doc)).slice(0, 5), ['f0', 'f1', 'f2.below', 'raw.name', 'f5']);
});

test('a form that leaves its appearances to readers is flattened with its values, and keeps its artwork', async () => {
  const widget = (entries) => `<< /Subtype /Widget /F 4 /AP << /N 5 0 R >> ${entries} >>`;
  const doc = await open(
    pagesPdf([{ entries: '/Annots [3 0 R 4 0 R]' }], {
      catalog: '/AcroForm << /Fields [3 0 R 4 0 R] /NeedAppearances true /XFA [] >>',
      objects: [
        widget('/T (text) /FT /Tx /V (Filled) /Rect [50 700 200 720]'),
        widget('/T (logo) /FT /Btn /Ff 65536 /Rect [50 600 70 620]'),
        stream('1 0 0 rg 0 0 1 1 re f', '/Subtype /Form /BBox [0 0 1 1]'),
      ],
    }),
  );
  await (await fieldOf(doc, 'logo')).refreshAppearance();
  await call('PDFDoc.flattenAnnotations', { doc, forms_only: true });
  const pdf = await save(doc);
  assert.deepEqual(
    [pdfText(pdf).trim(), drawPage(pdf).at(60, 182), await call('PDFDoc.isXFA', { doc })],
    ['Filled', RED, false],
  );
});

test('text as large as fits has room for the accents of capitals', async () => {
  const doc = await open(pagesPdf([{ size: [200, 100] }]));
  const widget = await call('textWidgetCreate', { doc, pos: rect(0, 0, 200, 100), field_name: '' });
  await call('Page.annotPushBack', { page: await pageOf(doc), annot: widget });
  await call('TextWidget.setText', { widget, text: 'Ä' });
  const page = drawPage(flattened(await save(doc)));
  assert.ok(Array.from({ length: 70 }, (_, x) => page.at(x, 1)[0]).every((value) => value === 255));
});

test("a widget's rotation turns its text", async () => {
  const doc = await open(pagesPdf(['']));
  const widget = await call('textWidgetCreate', { doc, pos: rect(50, 600, 70, 700), field_name: '' });
  await call('Page.annotPushBack', { page: await pageOf(doc), annot: widget });
  await call('Annot.setRotation', { annot: widget, angle: 90 });
  await call('TextWidget.setText', { widget, text: 'Upwards' });
  const [{ top, bottom }] = wordsOf(await save(doc));
  assert.ok(bottom - top > 40);
});

test('separate fields of one name are set together', async () => {
  const widget = (y, entries) =>
    `<< /Type /Annot /Subtype /Widget /F 4 /Rect [50 ${y} 200 ${y + 20}] ${entries} >>`;
  const box = (y, on, state) =>
    widget(y, `/FT /Btn /T (box) /V /${state} /AS /${state} /AP << /N << /${on} 8 0 R >> >>`);
  const all = '[3 0 R 4 0 R 5 0 R 6 0 R 7 0 R]';
  const doc = await open(
    pagesPdf([{ entries: `/Annots ${all}` }], {
      catalog: `/AcroForm << /Fields ${all} /DA (/Helv 12 Tf 0 g) >>`,
      objects: [
        widget(700, '/FT /Tx /T (name)'),
        widget(650, '/FT /Tx /T (name) /V (Old)'),
        box(600, 'Yes', 'Off'),
        box(550, 'Yes', 'Off'),
        box(500, 'No', 'No'),
        stream('', '/Subtype /Form /BBox [0 0 9 9]'),
      ],
    }),
  );
  await (await fieldOf(doc, 'name')).setValueAsString({ value: 'Ada' });
  await (await fieldOf(doc, 'box')).setValueAsBool({ value: true });
  const pdf = await save(doc);
  assert.deepEqual(
    pdfJson(pdf).acroform.fields.map(({ value }) => value),
    ['u:Ada', 'u:Ada', '/Yes', '/Yes', '/Off'],
  );
  assert.deepEqual(
    wordsOf(pdf).map(({ text }) => text),
    ['Ada', 'Ada'],
  );
});
