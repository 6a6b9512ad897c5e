// Removes all that a regular expression finds: node examples/redact.js in.pdf out.pdf '\d{3}-\d{4}'
// It looks at the text of every layer, hidden ones too, at what annotations and fields show, and at their contents
// and values. docs/editing.md tells what it leaves.
'use strict';
const { call, shutdown } = require('../client');

const REGULAR_EXPRESSION = 4;
const FOUND = 1;
const ALL_LAYERS = 1;
const [POPUP, WIDGET] = [15, 19];

/** @typedef {import('../commands').Rect} Rect */
/** @typedef {import('../index').Handle<'PDFDoc'>} PDFDoc */
/** @typedef {{ page_num: number, bbox: Rect }} Region */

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
 * The text of the pages, in all their layers.
 * @param {PDFDoc} doc
 * @param {string} pattern
 * @returns {AsyncGenerator<Region>}
 */
async function* boxesOfMatches(doc, pattern) {
  const ts = await call('textSearchCreate');
  /** @type {import('../index').Handle<'OCGContext'> | '0'} */
  let ctx = '0';
  if (await call('PDFDoc.hasOC', { doc })) {
    ctx = await call('ocgContextCreateFromConfig', { cfg: await call('PDFDoc.getOCGConfig', { doc }) });
    await call('OCGContext.setOCDrawMode', { c: ctx, oc_draw_mode: ALL_LAYERS });
    await call('TextSearch.setOCGContext', { te: ts, ctx });
  }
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
  await call('OCGContext.destroy', { auto_dealloc_obj: ctx });
}

/**
 * The rectangles of annotations whose contents, or whose field's value, match. A redaction takes an annotation
 * that it touches as a whole, with its pop-up; a pop-up does not go without its annotation.
 * @param {PDFDoc} doc
 * @param {RegExp} expression
 * @returns {AsyncGenerator<Region>}
 */
async function* annotationsOfMatches(doc, expression) {
  const pages = await call('PDFDoc.getPageCount', { doc });
  for (let page_num = 1; page_num <= pages; page_num++) {
    const page = await call('PDFDoc.getPage', { doc, page_number: page_num });
    const count = await call('Page.getNumAnnots', { page });
    for (let index = 0; index < count; index++) {
      const annot = await call('Page.getAnnot', { page, index });
      const type = await call('Annot.getType', { annot });
      const texts = [await call('Annot.getContents', { annot })];
      if (type === WIDGET) {
        const field = await call('WidgetAnnot.getField', { widget: annot });
        texts.push(await call('Field.getValueAsString', { field }));
      }
      if (!texts.some((text) => expression.test(text))) continue;
      const parent = type === POPUP ? await call('PopupAnnot.getParent', { popup: annot }) : '0';
      yield { page_num, bbox: await call('Annot.getRect', { annot: parent === '0' ? annot : parent }) };
    }
  }
}

/** @param {string[]} argv */
async function main([filepath, path, pattern]) {
  const doc = await call('pdfDocCreateFromUFilePath', { filepath });
  // What annotations and fields show is searched in a copy in which it has become part of the page.
  const shown = await call('pdfDocCreateFromUFilePath', { filepath });
  await call('PDFDoc.flattenAnnotations', { doc: shown, forms_only: false });
  const regions = [boxesOfMatches(shown, pattern), annotationsOfMatches(doc, new RegExp(pattern, 'i'))];
  const red_arr = [];
  for (const found of regions) {
    for await (const region of found) {
      red_arr.push({ id: await call('Redactor.redactionCreate', { ...region, negative: false, text: '' }) });
    }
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
