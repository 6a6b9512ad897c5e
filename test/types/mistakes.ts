// Plausible mistakes: each line below an expectation must fail to type-check.
import { call } from 'pagewright/client';

async function mistakes(): Promise<void> {
  const { docId } = await call('NewDoc', { value: 'book.pdf' });
  const doc = await call('GetPDFDoc', { docId });

  // @ts-expect-error a misspelt command
  await call('PDFDoc.getPgae', { doc, page_number: 1 });
  // @ts-expect-error a misspelt key
  await call('PDFDoc.getPage', { doc, pagenumber: 1 });
  // @ts-expect-error an unknown key
  await call('PDFDoc.getPageCount', { doc, verbose: true });
  // @ts-expect-error a text where a number goes
  await call('PDFDoc.getPage', { doc, page_number: '1' });
  // @ts-expect-error a viewer id where a library handle goes
  await call('PDFDoc.getPageCount', { doc: docId });
  // @ts-expect-error a handle of the wrong kind
  await call('Page.getMediaBox', { page: doc });
  // @ts-expect-error a record without a member
  await call('PDFDoc.pageCreate', { doc, media_box: { x1: 0, y1: 0, x2: 612, y2: 792 } });
  // @ts-expect-error numbers where bytes go
  await call('pdfDocCreateFromBuffer', { buf: new Float64Array(4) });
  // @ts-expect-error a required key left out
  await call('GetCanvas', { docId, pageIndex: 0, width: 10, height: 10 });
  // @ts-expect-error data left out where the command takes some
  await call('PDFDoc.getPageCount');
  // @ts-expect-error a reply used as the wrong type
  const count: string = await call('PDFDoc.getPageCount', { doc });
  // @ts-expect-error a handle used as a number
  const page: number = await call('PDFDoc.getPage', { doc, page_number: 1 });
  // @ts-expect-error a reply's member that it has not
  const { text } = await call('LoadText', { docId, pageIndex: 0 });
  console.log(count, page, text);
}
mistakes();
