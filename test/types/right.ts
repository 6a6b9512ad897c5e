// A program that uses the client as the README shows: it must type-check cleanly.
import { call, shutdown, CommandError } from 'pagewright/client';
import type { Handle, Rect } from 'pagewright';

async function main(): Promise<void> {
  const { docId, pageDimensions } = await call('NewDoc', { value: 'book.pdf' });
  const { width, height } = pageDimensions[1];
  const canvas = await call('GetCanvas', {
    docId,
    pageIndex: 0,
    width,
    height,
    renderOptions: { renderAnnots: true },
  });
  const pixels: Uint8ClampedArray = new Uint8ClampedArray(canvas.pageBuf);
  const { str } = await call('LoadText', { docId, pageIndex: 0 });

  const doc = await call('GetPDFDoc', { docId });
  const page: Handle<'Page'> = await call('PDFDoc.getPage', { doc, page_number: 1 });
  const box: Rect = await call('Page.getMediaBox', { page });
  const count: number = await call('PDFDoc.getPageCount', { doc });
  const made = await call('PDFDoc.pageCreate', {
    doc,
    media_box: { x1: 0, y1: 0, x2: 612, y2: 792, mp_rect: '0' },
  });
  await call('PDFDoc.pagePushBack', { doc, page: made });
  const saved: ArrayBuffer = await call('PDFDoc.saveMemoryBuffer', { doc, flags: 0 });
  // A command that takes no data is called without any, as the examples call it.
  const search: Handle<'TextSearch'> = await call('textSearchCreate');
  await call('TextSearch.destroy', { auto_dealloc_obj: search }, { signal: AbortSignal.timeout(1000) });
  await call('pdfDocCreate', {});
  // Bytes as a Uint8Array, such as a Node Buffer, a view at an offset, or an ArrayBuffer.
  const file = new Uint8Array(saved);
  for (const buf of [file, new Uint8Array(file.buffer, 8), saved])
    await call('PDFDoc.destroy', { auto_dealloc_obj: await call('pdfDocCreateFromBuffer', { buf }) });
  await call('NewDoc', { value: file });
  console.log(pixels.length, str.length, box.x2 - box.x1, count, saved.byteLength);
  try {
    await call('DeleteDocument', { docId });
  } catch (error) {
    if (error instanceof CommandError) console.log(error.action, error.type, error.message);
  }
  shutdown();
}
main();
