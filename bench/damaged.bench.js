// Requests on damaged files, each of which once took from seconds to minutes: a page that uses 20 times a colour
// space whose object cannot be read, a dictionary of 2^20 keys in no order, and a page tree that leads nowhere
// over object streams that are damaged or lack objects that the table places in them.
'use strict';
const { call, shutdown } = require('../client');
const { arrayBufferOf, medianTimes } = require('./support');
const { pagesPdf, scatteredPdf } = require('../test/support/fixtures');

const MARKS = 20;
const KEYS = 1 << 20;

const marks = Array.from({ length: MARKS }, (_, i) => `/CS0 cs 0.5 sc ${20 + 10 * i} 600 4 4 re f`).join(' ');
const spoiltSpace = pagesPdf([{ content: marks, resources: '/ColorSpace << /CS0 3 0 R >>' }], {
  objects: [`[/CalGray << /WhitePoint [1 1 1] /Long [${'0 '.repeat(KEYS + 1)}] >>]`],
});
const keys = Array.from({ length: KEYS }, (_, i) => (i * 2654435761) % KEYS);
const manyKeys = pagesPdf([
  { content: '0 0 10 10 re f', entries: `/Many << ${keys.map((key) => `/K${key} ${key}`).join(' ')} >>` },
]);

const draw = (file) => async () => {
  const { docId } = await call('NewDoc', { value: arrayBufferOf(file) });
  await call('GetCanvas', { docId, pageIndex: 0, width: 612, height: 792, rotation: 0, renderOptions: {} });
  await call('DeleteDocument', { docId });
};

(async () => {
  const cases = {
    [`a colour space that cannot be read, used ${MARKS} times`]: spoiltSpace,
    [`a dictionary of ${KEYS} keys`]: manyKeys,
    'lost pages among damaged object streams': scatteredPdf().pdf,
  };
  const times = await medianTimes(Object.values(cases).map(draw), 3);
  for (const [index, name] of Object.keys(cases).entries())
    console.log(`  ${name}: ${times[index].toFixed(0)} ms to open and draw`);
  shutdown();
})();
