'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, open, save } = require('./support/client');
const { pagesPdf, showText, textPdf } = require('./support/fixtures');
const { checkPdf, pdfText } = require('./support/judges');

/** Groups a (3, on) and b (4, off), each with a line of text, and `more` objects from 5 on. */
const layered = (more = [], config = '') =>
  pagesPdf(
    [
      {
        content: `/OC /A BDC ${showText('a')} EMC /OC /B BDC ${showText('b', 72, 600)} EMC`,
        resources: '/Properties << /A 3 0 R /B 4 0 R >>',
      },
    ],
    {
      catalog: `/OCProperties << /OCGs [3 0 R 4 0 R] /D << /OFF [4 0 R] ${config} >> >>`,
      objects: [
        '<< /Type /OCG /Name (a) /Usage << /View << /ViewState /OFF >> >> >>',
        '<< /Type /OCG /Name (b) >>',
        ...more,
      ],
    },
  );

const object = (doc, obj_num) => call('SDFDoc.getObj', { doc, obj_num });
const group = async (doc, number) => call('ocgCreateFromObj', { ocg_dict: await object(doc, number) });
const contextOf = async (doc) =>
  call('ocgContextCreateFromConfig', { cfg: await call('PDFDoc.getOCGConfig', { doc }) });

test('membership follows policies and expressions, in each context by itself', async () => {
  // Visible with a alone, and with both on.
  const cases = [
    ['/OCGs [3 0 R 4 0 R]', [true, true]],
    ['/OCGs [3 0 R null 4 0 R] /P /AllOn', [false, true]],
    ['/OCGs [3 0 R 4 0 R] /P /AnyOff', [true, false]],
    ['/OCGs 4 0 R /P /AllOff', [true, false]],
    ['/OCGs [] /P /AllOff', [true, true]],
    ['/OCGs 4 0 R /VE [/And 3 0 R [/Not 4 0 R]]', [true, false]],
    ['/VE 6 0 R', [false, true]],
  ];
  for (const [entries, expected] of cases) {
    const doc = await open(layered([`<< /Type /OCMD ${entries} >>`, '[/Or 4 0 R 6 0 R 6 0 R]']));
    const first = await contextOf(doc);
    const second = await call('OCGContext.copy', { c: first });
    await call('OCG.setCurrentState', { c: await group(doc, 4), ctx: second, state: true });
    const ocmd = await call('ocmdCreateFromObj', { ocmd_dict: await object(doc, 5) });
    assert.deepEqual(
      await Promise.all([first, second].map((ctx) => call('OCMD.isCurrentlyVisible', { ocmd, ctx }))),
      expected,
      entries,
    );
    assert.equal(pdfText(await save(doc)).trim(), 'a');
  }
});

test('a context starts from the base state, the lists and the automatic states', async () => {
  const cases = [
    ['', [true, false]],
    ['/BaseState /OFF', [false, false]],
    ['/AS [<< /Event /View /Category [/View] /OCGs [3 0 R] >>]', [false, false]],
    ['/AS [<< /Event /Print /Category [/View] /OCGs [3 0 R] >>]', [true, false]],
  ];
  for (const [config, expected] of cases) {
    const doc = await open(layered([], config));
    const context = on('OCGContext', { c: await contextOf(doc) });
    assert.deepEqual(
      [
        await context.getState({ grp: await group(doc, 3) }),
        await context.getState({ grp: await group(doc, 4) }),
      ],
      expected,
    );
  }
});

test('initial states are what other programs show', async () => {
  const doc = await open(layered());
  const cfg = await call('PDFDoc.getOCGConfig', { doc });
  await call('OCG.setInitialState', { c: await group(doc, 3), cfg, state: false });
  await call('OCG.setInitialState', { c: await group(doc, 4), cfg, state: true });
  assert.equal(pdfText(await save(doc)).trim(), 'b');

  const plain = await open(textPdf('one'));
  assert.deepEqual(
    [await call('PDFDoc.hasOC', { doc: plain }), await call('PDFDoc.getOCGConfig', { doc: plain })],
    [false, '0'],
  );
  const foreign = await call('ocgCreate', { pdfdoc: plain, name: 'Ebene ü' });
  assert.equal(await call('PDFDoc.hasOC', { doc: plain }), true);
  checkPdf(await save(plain));
  await assert.rejects(call('OCG.setLocked', { c: foreign, cfg, state: true }), /another document/);
  await assert.rejects(call('OCGConfig.setInitBaseState', { c: cfg, value: 'off' }), /must be ON/);
});
