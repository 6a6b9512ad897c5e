'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, open, save } = require('./support/client');
const { pagesPdf, showText } = require('./support/fixtures');
const { checkPdf, pdfJson, pdfText } = require('./support/judges');

const field = (name, entries) =>
  `<< /Subtype /Widget /Rect [0 0 99 20] /F 4 /FT /Tx /T (${name}) ${entries} >>`;

/** A form whose opening action is object 7, with object 8 for it to go on to. */
const form = (action = 'null', next = 'null') =>
  pagesPdf(
    [
      {
        content: `/OC /L BDC ${showText('layer')} EMC`,
        resources: '/Properties << /L 9 0 R >>',
        entries: '/Annots [4 0 R 5 0 R 6 0 R]',
      },
    ],
    {
      catalog: `/AcroForm << /Fields [3 0 R 6 0 R] /CO [6 0 R] /DA (/Helv 9 Tf) >> /OpenAction 7 0 R /OCProperties << /OCGs [9 0 R] /D << >> >>
      /Names << /JavaScript << /Names [(a) << /JS (broken\\() >> (b) << /JS (var calls = 0; function twice(n) { calls++; return 2 * n }) >>] >> >>`,
      objects: [
        '<< /T (g) /Kids [4 0 R 5 0 R] >>',
        field('a', '/Parent 3 0 R /V (1) /DV (10)'),
        field('b', '/Parent 3 0 R /V (2) /DV (20)'),
        field('sum', '/V (3) /AA << /C << /S /JavaScript /JS (AFSimple_Calculate("SUM", ["g"])) >> >>'),
        action,
        next,
        '<< /Type /OCG /Name (layer) >>',
      ],
    },
  );

/** The saved fields' values; a hidden one is in brackets. */
async function values(doc) {
  const pdf = await save(doc);
  checkPdf(pdf);
  const shown = ({ value, annotation }) =>
    annotation.annotationflags & 2 ? `[${value?.slice(2)}]` : (value?.slice(2) ?? '');
  return pdfJson(pdf).acroform.fields.map(shown).join();
}

const script = (sdfdoc, source) => call('actionCreateJavaScript', { sdfdoc, script: source });
const execute = async (action) => call('Action.execute', { action: await action });

test("a document's actions reset, hide and compute", async () => {
  const cases = [
    ['<< /S /ResetForm >>', '10,20,'],
    ['<< /S /ResetForm /Fields [(g)] >>', '10,20,3'],
    ['<< /S /ResetForm /Fields [5 0 R] /Flags 1 >>', '10,2,'],
    ['<< /S /Hide /T [(g.a) 6 0 R] >>', '[1],2,[3]'],
    [
      '<< /S /Hide /T 3 0 R /Next [8 0 R 7 0 R] >>',
      '1,[2],3',
      '<< /S /Hide /T (g.a) /H false /Next 7 0 R >>',
    ],
    ['<< /S /JavaScript /JS (this.getField("g.b").value = twice(getField("g.a").value + 2)) >>', '1,6,7'],
    ['<< /S /JavaScript /JS (getField("g").display = display.hidden; resetForm(["g.a"])) >>', '[10],[2],12'],
  ];
  for (const [action, expected, next] of cases) {
    const doc = await open(form(action, next));
    await execute(call('PDFDoc.getOpenAction', { doc }));
    assert.equal(await values(doc), expected, action);
  }
  const doc = await open(form('<< /S /SetOCGState /State [/Toggle 9 0 R] >>'));
  await execute(call('PDFDoc.getOpenAction', { doc }));
  assert.doesNotMatch(pdfText(await save(doc)), /layer/);
});

test("nothing is opened or sent on a document's word", async () => {
  const doc = await open(form('<< /S /ResetForm /Next 8 0 R >>', '<< /S /Launch /F (/bin/true) >>'));
  const file = await call('fileSpecCreateURL', { doc, url: 'http://localhost/' });
  const actions = [
    call('PDFDoc.getOpenAction', { doc }),
    call('actionCreateURI', { sdfdoc: doc, uri: 'http://localhost/' }),
    call('actionCreateImportData', { sdfdoc: doc, path: '/etc/passwd' }),
    call('actionCreateSubmitForm', { url: file }),
    call('actionCreateGotoRemote', { file }),
    script(doc, 'app.launchURL("http://localhost/")'),
  ];
  for (const action of actions) await assert.rejects(execute(action), /on a document's word/);
  assert.equal(await values(doc), '1,2,3');
});

test('an action is written as XFDF, with pages counted from 0', async () => {
  const doc = await open(form('[10 0 R /FitH 5]'));
  const cases = [
    [call('PDFDoc.getOpenAction', { doc }), /^<Action><GoTo><Dest><FitH Page="0" Top="5"/],
    [
      call('actionCreateURIWithUString', { sdfdoc: doc, uri: 'http://a/ü?b&c' }),
      /<URI Name="http:..a.%C3%BC\?b&amp;c"/,
    ],
    [call('PDFDoc.getOpenAction', { doc: await open(form('<< /Type /StructElem /S /P >>')) }), /^<Action\/>/],
  ];
  for (const [action, expected] of cases)
    assert.match(await call('Action.getXFDF', { action: await action }), expected);
});

test('an action parameter gives the script its target, and what scripts define lasts', async () => {
  const doc = await open(form());
  await call('PDFDoc.jsContextInitialize', { doc });
  const annot = await call('Page.getAnnot', {
    page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
    index: 1,
  });
  const action = await script(doc, 'event.target.value = twice(event.value) + calls');
  const parameter = await call('Action.parameterCreateWithAnnot', { action, annot });
  await execute(parameter);
  await execute(parameter);
  assert.equal(await values(doc), '1,12,13');
});

test("a keystroke gives the script's verdict and the changed text", async () => {
  const doc = await open(form());
  const cases = [
    ['event.change = event.change.toUpperCase()', ['añb', 'é😀', 1, 2], [true, 'aÉ😀b']],
    ['AFNumber_Keystroke(2, 0)', ['1.5', '7', 3, 3], [true, '1.57']],
    ['AFNumber_Keystroke(2, 0)', ['1.5', '.', -1, 0], [false, '1.5']],
    ['AFSpecial_Keystroke(0)', ['12345', '6', 5, 99], [false, '12345']],
    ['AFNumber_Format(2, 2, 2, 0, " €", false)', ['-1234567.005'], [true, '(1.234.567,01 €)']],
    ['AFDate_FormatEx("mmm d, yyyy")', ['2/29/24'], [true, 'Feb 29, 2024']],
    ['event.willCommit = true; AFDate_KeystrokeEx("mm/dd/yyyy")', ['02/30/2024'], [false, '02/30/2024']],
    ['AFSpecial_Format(2)', ['5551234567'], [true, '(555) 123-4567']],
    [
      'event.value = util.printf("%05d %,0.1f %s", -42, 1234.56, event.target.name)',
      [''],
      [true, '-0042 1,234.6 g.a'],
    ],
  ];
  for (const [source, [current, change = '', selection_start, selection_end], expected] of cases) {
    const data = await call('keyStrokeEventDataCreate', {
      field_name: 'g.a',
      current,
      change,
      selection_start,
      selection_end,
    });
    const action_ret = await call('Action.executeKeyStrokeAction', {
      action: await script(doc, source),
      data,
    });
    const result = on('KeyStrokeActionResult', { action_ret });
    assert.deepEqual([await result.isValid(), await result.getText()], expected, source);
  }
});

test('a hostile script is an error, and the next one runs', async () => {
  const doc = await open(form());
  const cases = [
    ['for (;;) try { for (;;); } catch (e) {}', /too long/],
    [
      'for (var all = [], s = "x"; ; all.push(s + all.length)) if (s.length < 1e6) s += s',
      /too much memory|too long/,
    ],
    ['(function f() { f() })()', /failed/],
    ['JSON.parse(new Array(1e6).join("["))', /failed/],
    ['nothing.there', /ReferenceError/],
  ];
  for (const [source, message] of cases) await assert.rejects(execute(script(doc, source)), message);
  await execute(script(doc, 'getField("g.a").value = twice(4)'));
  assert.equal(await values(doc), '8,2,10');
});

test('no script runs while JavaScript is switched off', async (t) => {
  const doc = await open(
    form('<< /S /ResetForm /Next 8 0 R >>', '<< /S /JavaScript /JS (getField("g.a").value = 7) >>'),
  );
  await call('corvexEnableJavaScript', { enable: false });
  t.after(() => call('corvexEnableJavaScript', { enable: true }));
  await call('PDFDoc.jsContextInitialize', { doc });
  await assert.rejects(
    call('Action.execute', { action: await call('PDFDoc.getOpenAction', { doc }) }),
    /switched off/,
  );
  assert.equal(await values(doc), '1,2,3');
});
