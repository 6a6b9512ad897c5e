// Reading and writing page content through the module.
'use strict';
const { call, on, rect } = require('./client');

const Type = Object.fromEntries(
  'null path textBegin text newLine textEnd image inlineImage shading form groupBegin groupEnd markBegin markEnd markPoint glyphMetrics'
    .split(' ')
    .map((name, code) => [name, code]),
);
const Placement = { under: 0, over: 1, replace: 2 };

const element = (e) => on('Element', { e });
const stateOf = async (e) => on('GState', { gs: await call('Element.getGState', { e }) });
const firstPage = (doc) => call('PDFDoc.getPage', { doc, page_number: 1 });
const newBuilder = async () => on('ElementBuilder', { b: await call('elementBuilderCreate') });
const newWriter = async () => on('ElementWriter', { w: await call('elementWriterCreate') });

async function newPage(doc, width = 612, height = 792) {
  const page = await call('PDFDoc.pageCreate', { doc, media_box: rect(0, 0, width, height) });
  await call('PDFDoc.pagePushBack', { doc, page });
  return page;
}

async function readerOn(page, ctx = '0') {
  const reader = on('ElementReader', { r: await call('elementReaderCreate') });
  await reader.beginOnPage({ page, ctx });
  return reader;
}

async function writerOn(page, placement = Placement.over, page_coord_sys = false) {
  const writer = await newWriter();
  await writer.beginOnPage({ page, placement, page_coord_sys, compress: true, resources: '0' });
  return writer;
}

/** The remaining elements of the content that the reader has open, each with its `type`. */
async function* elementsOf(reader) {
  for (let e; (e = await reader.next()) !== '0';)
    yield on('Element', { e, type: await call('Element.getType', { e }) });
}

/** Writes a page's elements in place of the target's content; `edit` may change one, or return false to drop it. */
async function copyElements(page, target, edit = () => true) {
  const [reader, writer] = [await readerOn(page), await writerOn(target, Placement.replace)];
  for await (const each of elementsOf(reader)) {
    if ((await edit(each, reader, writer)) !== false) await writer.writeElement({ element: each.e });
  }
  await writer.end();
  await call('ElementReader.destroy', { auto_dealloc_obj: reader.r });
  await call('ElementWriter.destroy', { auto_dealloc_obj: writer.w });
}

module.exports = {
  Type,
  Placement,
  element,
  stateOf,
  firstPage,
  newBuilder,
  newWriter,
  newPage,
  readerOn,
  writerOn,
  elementsOf,
  copyElements,
};
