// Removes all that a regular expression finds: node examples/redact.js in.pdf out.pdf '\d{3}-\d{4}'
'use strict';
const { call, shutdown } = require('../client');

const REGULAR_EXPRESSION = 4;
const FOUND = 1;

/** @typedef {import('../commands').Rect} Rect */

/**
 * A quadrilateral is the x and the y of four corners.
 * @param {Float64Array} quads
 * @returns {Generator<Rect>}
 */
function* boxesAround(quads) {
  for (let i = 0; i < quads.length; i += 8) {
    const [xs, ys] = [0, 1].map((axis) => [0, 2, 4, 6].map((corner) => quads[i + corner + axis]));
    yield {
      x1: Math.min(...xs),
      y1: Math.min(...ys),
      x2: Math.max(...xs),
      y2: Math.max(...ys),
      mp_rect: '0',
    };
  }
}

/**
 * @param {import('../index').Handle<'PDFDoc'>} doc
 * @param {string} pattern
 * @returns {AsyncGenerator<{ page_num: number, bbox: Rect }>}
 */
async function* boxesOfMatches(doc, pattern) {
  const ts = await call('textSearchCreate');
  const begun = await call('TextSearch.begin', {
    ts,
    doc,
    pattern,
    mode: REGULAR_EXPRESSION,
    start_page: 0,
    end_page: 0,
  });
  if (!begun) throw new Error('The pattern is no regular expression');
  for (let match; (match = await call('TextSearch.run', { ts })).code === FOUND;) {
    const hlts = match.highlights;
    for (
      await call('Highlights.begin', { hlts, doc });
      await call('Highlights.hasNext', { hlts });
      await call('Highlights.next', { hlts })
    ) {
      const quads = new Float64Array(await call('Highlights.getCurrentQuads', { hlts }));
      for (const bbox of boxesAround(quads)) yield { page_num: match.page_num, bbox };
    }
    await call('Highlights.destroy', { auto_dealloc_obj: hlts });
  }
  await call('TextSearch.destroy', { auto_dealloc_obj: ts });
}

/** @param {string[]} argv */
async function main([filepath, path, pattern]) {
  const doc = await call('pdfDocCreateFromUFilePath', { filepath });
  const red_arr = [];
  for await (const region of boxesOfMatches(doc, pattern)) {
    red_arr.push({ id: await call('Redactor.redactionCreate', { ...region, negative: false, text: '' }) });
  }
  const black = await call('colorPtInit', { x: 0, y: 0, z: 0 });
  await call('redactorRedact', {
    doc,
    red_arr,
    appearance: { redaction_overlay: true, positive_overlay_color: black },
  });
  await call('PDFDoc.save', { doc, path, flags: 0 });
  console.log(`${red_arr.length} regions redacted`);
}

main(process.argv.slice(2)).finally(shutdown);
