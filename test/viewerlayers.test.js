'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call } = require('./support/client');
const { pagesPdf, stream, textPdf } = require('./support/fixtures');
const { canvas, newDoc } = require('./support/viewer');

// A stripe each for A, B, "A and not B", a form in C, an annotation in B, and content in no layer.
const stripe = (index) => `${10 * index} 0 10 100 re f`;
const LAYERED = pagesPdf(
  [
    {
      size: [100, 100],
      content: `/OC /A BDC ${stripe(0)} EMC /OC /B BDC ${stripe(1)} EMC /OC /M BDC ${stripe(2)} EMC /X Do ${stripe(5)}
              BT /F1 4 Tf 62 50 Td (one ) Tj /OC /B BDC (two ) Tj EMC (three) Tj ET`,
      resources:
        '/Properties << /A 3 0 R /B 4 0 R /M << /Type /OCMD /VE [/And 3 0 R [/Not 4 0 R]] >> >> /XObject << /X 6 0 R >>',
      entries: '/Annots [<< /Subtype /Stamp /Rect [40 0 50 100] /OC 4 0 R /AP << /N 7 0 R >> >>]',
    },
  ],
  {
    catalog:
      '/OCProperties << /OCGs [3 0 R 4 0 R 5 0 R] /D << /OFF [4 0 R] /Locked [5 0 R] /Order [3 0 R [4 0 R] [(Group) 5 0 R] [] 8 0 R] >> >>',
    objects: [
      ...['A', 'B', 'C'].map((name) => `<< /Type /OCG /Name (${name}) >>`),
      stream(stripe(3), '/Subtype /Form /BBox [0 0 100 100] /OC 5 0 R'),
      stream(stripe(0), '/Subtype /Form /BBox [0 0 10 100]'),
      '[8 0 R]',
    ],
  },
);

const stripesOf = (picture) =>
  [0, 1, 2, 3, 4, 5].map((index) => (picture.at(10 * index + 5, 50)[0] ? '.' : '#')).join('');

test('the tree follows the order, and each request has the states that it sends back', async () => {
  const { docId } = await newDoc(LAYERED);
  const layers = await call('GetLayers', { docId });
  const named = (nodes) =>
    nodes
      .filter((node) => node.name)
      .map(({ obj, children, ...rest }) => ({ ...rest, children: named(children) }));
  assert.deepEqual(named(layers), [
    { name: 'A', visible: true, children: [{ name: 'B', visible: false, children: [] }] },
    { name: 'Group', children: [{ name: 'C', visible: true, locked: true, children: [] }] },
  ]);

  const draw = async (chosen) =>
    stripesOf(await canvas(docId, { layers: chosen, renderOptions: { renderAnnots: true } }));
  layers[0].children[0].visible = true;
  layers[1].children[0].visible = false;
  layers[0].visible = 0; // No boolean, so only its children count.
  assert.deepEqual(await Promise.all([draw(), draw(layers), draw([]), draw(layers)]), [
    '#.##.#',
    '##..##',
    '#.##.#',
    '##..##',
  ]);

  assert.match((await call('LoadText', { docId, pageIndex: 0 })).str, /one\s+three/);

  const c = await call('ExtractCorvexLayersContext', { docId, layers });
  const grp = await call('ocgCreateFromObj', { ocg_dict: layers[0].children[0].obj });
  assert.equal(await call('OCGContext.getState', { c, grp }), true);
});

test('a document without layers has no tree and no context', async () => {
  const { docId } = await newDoc(textPdf('plain'));
  assert.deepEqual(await call('GetLayers', { docId }), []);
  assert.equal(await call('ExtractCorvexLayersContext', { docId }), '0');
});
