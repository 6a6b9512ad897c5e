'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');
const { bytes, call, messages, open, rect } = require('./support/client');
const { pdfOf, pagesPdf, showText, textPdf } = require('./support/fixtures');
const { asFile, checkPdf, pdfInfo, run, tempFile } = require('./support/judges');
const { canvas, newDoc, plainPng } = require('./support/viewer');

const NOT_FOUND = /Document id could not be found/;

test('a wrong argument of a viewer command is named by its key, with what it takes and what it got', async () => {
  const { docId } = await newDoc(textPdf('one', 'two'));
  const drawing = { docId, pageIndex: 0, width: 10, height: 10, renderOptions: {} };
  const NUMBER = 'is_number() || is_null() || is_undefined()';
  const cases = [
    ['GetCanvas', { ...drawing, width: '100' }, `width: expected a number, got the text "100" (${NUMBER})`],
    [
      'GetCanvas',
      { ...drawing, renderOptions: { renderAnnots: 1 } },
      'renderOptions.renderAnnots: expected true or false, got the number 1 (is_bool() || is_null() || is_undefined())',
    ],
    [
      'GetCanvas',
      { ...drawing, renderOptions: undefined },
      'renderOptions: expected an object, got nothing (is_dictionary())',
    ],
    [
      'GetCanvasPartial',
      { ...drawing, bbox: { x1: 0 } },
      'bbox: expected an array, got an object (is_array())',
    ],
    [
      'GetCanvasPartial',
      { ...drawing, bbox: [0, 0, '5', 5] },
      `bbox[2]: expected a number, got the text "5" (${NUMBER})`,
    ],
    ['LoadText', { docId, pageIndex: '0' }, `pageIndex: expected a number, got the text "0" (${NUMBER})`],
    [
      'GetCanvas',
      { ...drawing, pageIndex: '0' },
      `pageIndex: expected a number, got the text "0" (${NUMBER})`,
    ],
    [
      'LoadText',
      { docId, options: { processingFlags: true } },
      `options.processingFlags: expected a number, got true (${NUMBER})`,
    ],
    [
      'RotatePages',
      { docId, pageArray: [1, '2'], rotation: 1 },
      `pageArray[1]: expected a number, got the text "2" (${NUMBER})`,
    ],
    [
      'InsertBlankPages',
      { docId, pageArray: [1], width: 'wide', height: 10 },
      `width: expected a number, got the text "wide" (${NUMBER})`,
    ],
    [
      'GetAnnotationAppearances',
      { docId, references: [{ objnum: 'x' }] },
      `references[0].objnum: expected a number, got the text "x" (${NUMBER})`,
    ],
    [
      'PrintDoc',
      { docId, printOptions: { pagesToPrint: 'all' } },
      'printOptions.pagesToPrint: expected an array, got the text "all" (is_array())',
    ],
    ['UpdatePassword', { docId, password: 5 }, 'password: expected a text, got the number 5 (is_string())'],
    ['SaveDoc', { docId, filePath: 5 }, 'filePath: expected a text, got the number 5 (is_string())'],
    [
      'ExtractPages',
      { docId, pageArray: [1], watermarks: { default: 'red' } },
      'watermarks.default: expected an ArrayBuffer, got the text "red" (is_array_buffer())',
    ],
    ['actionCancel', { callbackId: 'x' }, `callbackId: expected a number, got the text "x" (${NUMBER})`],
  ];
  for (const [action, data, message] of cases) {
    await assert.rejects(call(action, data), { error: { type: 'PagewrightError', message } }, action);
  }
});

test('a document opens from a path or bytes, and exactly one deletion ends it', async () => {
  const { docId, pageDimensions } = await call('NewDoc', {
    value: asFile(textPdf('a', 'b')),
    extension: '.PDF',
  });
  assert.deepEqual(Object.keys(pageDimensions), ['1', '2']);
  assert.equal(await call('IsLinearized', { docId }), false);
  const doc = await call('GetPDFDoc', { docId: `00${docId.toUpperCase()}` });
  await assert.rejects(call('PDFDoc.destroy', { auto_dealloc_obj: doc }), /belongs to a viewer/);

  const outcomes = await Promise.allSettled([1, 2, 3].map(() => call('DeleteDocument', { docId })));
  assert.equal(outcomes.filter(({ status }) => status === 'fulfilled').length, 1);
  await assert.rejects(call('DeleteDocument', { docId }), NOT_FOUND);
  await assert.rejects(call('PDFDoc.getPageCount', { doc }));
});

/**
 * Five pages under each of three nodes: the root gives a media box and a quarter turn, its kid a crop box and a
 * turn of -270, and the kid of that a media box of its own; the pages have entries of their own, or none.
 */
function inheritingPdf() {
  const own = [
    '',
    '/Rotate 180',
    '/CropBox [5 5 105 205]',
    '/MediaBox [0 0 612 792] /Rotate 0',
    '/CropBox [50 60 250 160] /Rotate -90',
  ];
  const pages = own.flatMap((entries) =>
    [2, 3, 4].map((parent) => `<< /Type /Page /Parent ${parent} 0 R ${entries} >>`),
  );
  const kids = (parent) =>
    pages.map((page, i) => (page.includes(`/Parent ${parent} `) ? `${i + 5} 0 R` : '')).join(' ');
  return pdfOf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    `<< /Type /Pages /Kids [3 0 R ${kids(2)}] /Count ${pages.length} /MediaBox [0 0 600 800] /Rotate 90 >>`,
    `<< /Type /Pages /Parent 2 0 R /Kids [4 0 R ${kids(3)}] /Count ${(pages.length * 2) / 3} /CropBox [10 20 290 380] /Rotate -270 >>`,
    `<< /Type /Pages /Parent 3 0 R /Kids [${kids(4)}] /Count ${pages.length / 3} /MediaBox [0 0 300 400] >>`,
    ...pages,
  ]);
}

/**
 * A tree that readers mend each their own way: pages whose /Parent is not the node that lists them, a ring of
 * parents outside the tree, no parent, turns that are no quarter turns, and boxes that are empty, reversed,
 * beyond the media box, indirect or not boxes at all.
 */
const damagedTree = pdfOf([
  '<< /Type /Catalog /Pages 2 0 R >>',
  '<< /Type /Pages /Kids [3 0 R 6 0 R 7 0 R 8 0 R 9 0 R] /Count 9 /MediaBox [0 0 600 800] /Rotate 90 >>',
  '<< /Type /Pages /Parent 2 0 R /Kids [10 0 R 11 0 R 12 0 R] /Count 3 /CropBox [410 800 10 20] /Rotate -270 >>',
  '<< /Type /Pages /Parent 5 0 R /Kids [] /Rotate 180 /MediaBox 13 0 R >>',
  '<< /Type /Pages /Parent 4 0 R /Kids [] /CropBox [700 900 800 1000] >>',
  '<< /Type /Page /Parent 4 0 R >>',
  '<< /Type /Page /Rotate 45 >>',
  '<< /Type /Page /Parent 3 0 R /Rotate 14 0 R /CropBox null >>',
  '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] /Rotate 135 >>',
  '<< /Type /Page /Parent 3 0 R >>',
  '<< /Type /Page /Parent 5 0 R /MediaBox [-100 -200 100 200] >>',
  '<< /Type /Page /Parent 3 0 R /CropBox [1 2 3] >>',
  '[0 0 200 100]',
  '91.7',
]);

test('the page entries of a whole tree are what each page inherits', async () => {
  const sound = inheritingPdf();
  const { pageDimensions } = await newDoc(sound);
  const info = pdfInfo(sound, '-f', 1, '-l', 15);
  const judged = [...info.matchAll(/size: +([\d.]+) x ([\d.]+).*\n.*rot: +(\d+)/g)].map(
    ([, width, height, degrees]) =>
      degrees % 180
        ? [Number(height), Number(width), degrees / 90]
        : [Number(width), Number(height), degrees / 90],
  );
  assert.equal(judged.length, 15);
  assert.deepEqual(
    Object.values(pageDimensions).map(({ width, height, rotation }) => [width, height, rotation]),
    judged,
  );

  // Page by page the library walks up from each page, which is the measure where judges differ.
  for (const pdf of [sound, damagedTree]) {
    const { pageDimensions: entries } = await newDoc(pdf);
    const doc = await open(pdf);
    const expected = {};
    for (let page_number = 1; page_number <= (await call('PDFDoc.getPageCount', { doc })); page_number++) {
      const page = await call('PDFDoc.getPage', { doc, page_number });
      const obj = await call('Page.getSDFObj', { page });
      const { m_a, m_b, m_c, m_d, m_h, m_v } = await call('Page.getDefaultMatrix', {
        page,
        flip_y: true,
        box_type: 1,
        angle: 0,
      });
      expected[page_number] = {
        width: await call('Page.getPageWidth', { page, box_type: 1 }),
        height: await call('Page.getPageHeight', { page, box_type: 1 }),
        matrix: [m_a, m_b, m_c, m_d, m_h, m_v].map((member) => member + 0),
        rotation: await call('Page.getRotation', { page }),
        id: `${await call('Obj.getObjNum', { o: obj })}-${await call('Obj.getGenNum', { o: obj })}`,
      };
    }
    assert.deepEqual(entries, expected);
  }
});

test('a library document that is wrapped twice lives until both ids are deleted', async () => {
  const doc = await open(textPdf('a'));
  const [first, second] = await Promise.all([1, 2].map(() => call('NewDoc', { type: 'id', value: doc })));
  await call('DeleteDocument', first);
  assert.equal(await call('PDFDoc.getPageCount', { doc }), 1);
  await call('DeleteDocument', second);
  await assert.rejects(call('PDFDoc.getPageCount', { doc }));
});

test('what cannot be opened is an error', async () => {
  const cases = [
    [{}, /CreateDoc: Invalid data type/],
    [{ type: 'id', value: '0x12' }, /value cannot be found in OpenFile/],
    [{ type: 'id', value: '0' }, /handle/],
    [{ value: bytes('not a document') }, { type: 'PagewrightError' }],
    [{ value: bytes(textPdf('a')), extension: 'x.pdf' }, { type: 'PagewrightError' }],
    [{ value: { url: 'http://localhost/a.png', size: 9 }, extension: 'png' }, /Only a PDF file/],
  ];
  for (const [request, error] of cases) await assert.rejects(call('NewDoc', request), error);
});

test('an encrypted document waits under its id for the password', async () => {
  const locked = run(
    'qpdf',
    '--encrypt',
    'user',
    'owner',
    256,
    '--',
    asFile(pagesPdf(['0 0 612 792 re f'])),
    '-',
  );
  const { type, docId } = await newDoc(locked).catch(({ error }) => error);
  assert.equal(type, 'NeedsPassword');
  await assert.rejects(canvas(docId));
  assert.deepEqual(await call('UpdatePassword', { docId, password: 'guess' }), { success: false });
  const { success, pageDimensions } = await call('UpdatePassword', { docId, password: 'user' });
  assert.deepEqual([success, pageDimensions[1].width], [true, 612]);
  assert.deepEqual((await canvas(docId)).at(50, 50), [0, 0, 0]);
});

test('a picture becomes a page of the size asked for, or fitted to a sheet', async () => {
  const [tall, wide] = [await plainPng(6, 8, [0, 0, 255, 255]), await plainPng(8, 6, [0, 0, 255, 255])];
  const cases = [
    [{ value: tall }, [594, 792]],
    [{ value: tempFile('.png', wide), pageSizes: [] }, [612, 459]],
    [{ value: wide, pageSizes: [], defaultPageSize: { width: 30.9, height: 40 } }, [30, 40]],
    [
      { value: wide, pageSizes: [{ width: 50, height: 60 }], defaultPageSize: { width: 1, height: 1 } },
      [50, 60],
    ],
  ];
  for (const [request, size] of cases) {
    const { docId, pageDimensions } = await call('NewDoc', { extension: 'PNG', ...request });
    assert.deepEqual([pageDimensions[1].width, pageDimensions[1].height], size);
    assert.deepEqual((await canvas(docId)).at(98, 70), [0, 0, 255]);
  }
});

test('bookmarks give their places as the page is shown, and an outline that loops ends', async () => {
  const item = (title, entries) => `<< /Title (${title}) ${entries} >>`;
  const objects = [
    '<< /First 4 0 R >>',
    item('Point', '/Dest [8 0 R /XYZ 100 700 null] /C [1 0 0] /First 5 0 R /Next 6 0 R'),
    item('Top', '/A << /S /GoTo /D [10 0 R /FitH 500] >> /First 4 0 R'),
    item('Web', '/A << /S /URI /URI (https://example.org) >> /Next 7 0 R'),
    item('Plain', '/Next 4 0 R'),
  ];
  const pdf = pagesPdf(['', ''], {
    objects,
    catalog: '/Outlines 3 0 R',
    trailer: '/Info << /Author (Ann) /Creator (Quill) >>',
  });
  const { docId } = await newDoc(pdf);
  const tidy = (entries) =>
    entries.map(({ xfdfActions, children, ...rest }) => ({ ...rest, children: tidy(children) }));
  const plain = { color: [0, 0, 0], children: [] };
  const { bookmarks } = await call('LoadBookmarks', { docId });
  assert.match(bookmarks[1].xfdfActions, /example\.org/);
  assert.deepEqual(Object.keys(bookmarks[1]), ['children', 'name', 'objNum', 'xfdfActions', 'url', 'color']);
  assert.deepEqual(tidy(bookmarks), [
    {
      name: 'Point',
      objNum: 4,
      color: [1, 0, 0],
      pageNumber: 1,
      horizontalOffset: 100,
      verticalOffset: 92,
      children: [
        { name: 'Top', objNum: 5, pageNumber: 2, horizontalOffset: 0, verticalOffset: 292, ...plain },
      ],
    },
    { name: 'Web', objNum: 6, url: 'https://example.org', ...plain },
    { name: 'Plain', objNum: 7, ...plain },
  ]);
  const { header, ...metadata } = await call('GetMetadata', { docId });
  assert.deepEqual(metadata, {
    title: '',
    creator: 'Ann',
    subject: '',
    keywords: '',
    application: 'Quill',
    producer: '',
  });
  assert.match(header, /^%PDF-1\.7/);
});

// ThreadSanitizer is the real judge of this one.
test('viewer and library commands work on one document at once', async () => {
  const note = '/Annots [<< /Subtype /Square /Rect [9 9 99 99] /C [1 0 0] >>]';
  const { docId } = await newDoc(
    pagesPdf([1, 2, 3].map((number) => ({ content: showText(`Page ${number}`), entries: note }))),
  );
  const doc = await call('GetPDFDoc', { docId });
  const jobs = [
    (round) =>
      canvas(docId, { pageIndex: round % 3, width: 300, height: 400, renderOptions: { renderAnnots: true } }),
    (round) => canvas(docId, { pageIndex: round % 2, renderOptions: { pageTransparent: true } }),
    (round) => call('LoadText', { docId, pageIndex: round % 3 }),
    () => call('RotatePages', { docId, pageArray: [2], rotation: 1 }),
    () => call('ExtractPages', { docId, pageArray: [1] }),
    () => call('PDFDoc.saveMemoryBuffer', { doc, flags: 0 }),
    async (round) =>
      call('Page.setCropBox', {
        page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
        box: rect(0, 0, 300 + round, 750),
      }),
    async () => call('DeleteDocument', await newDoc(textPdf('another'))),
  ];
  await Promise.all(
    jobs.map(async (job) => {
      for (let round = 0; round < 40; round++) await job(round);
    }),
  );
  checkPdf((await call('SaveDoc', { docId })).fileData);
});

test('every request on a document that is being deleted is answered exactly once', async () => {
  const lines = Array.from(
    { length: 300 },
    (_, i) => `${i % 97} ${(i * 7) % 89} m ${(i * 13) % 101} ${(i * 3) % 83} l S`,
  ).join(' ');
  const pdf = pagesPdf([{ content: `${lines} ${showText('Busy')}` }, { content: showText('Second') }]);
  const unanswered = new Set();
  const post = (round, action, data) => {
    const reply = call(action, data);
    const entry = `${round}: ${action} ${reply.callbackId}`;
    unanswered.add(entry);
    reply.then(
      () => unanswered.delete(entry),
      () => unanswered.delete(entry),
    );
  };
  const requests = (round, docId) => {
    post(round, 'GetCanvas', {
      docId,
      pageIndex: round % 2,
      width: 300,
      height: 300,
      rotation: 0,
      renderOptions: {},
    });
    post(round, 'GetCanvasPartial', {
      docId,
      pageIndex: 0,
      width: 50,
      height: 50,
      rotation: 0,
      renderOptions: {},
      bbox: [0, 0, 20, 20],
    });
    post(round, 'LoadText', { docId, pageIndex: round % 2 });
    post(round, 'RotatePages', { docId, pageArray: [2], rotation: 1 });
    post(round, 'RequirePage', { docId, pageNum: 1 });
    post(round, 'GetMetadata', { docId });
  };
  for (let round = 0; round < 40; round++) {
    const { docId } = await newDoc(pdf);
    for (let count = 0; count < round % 4; count++) requests(round, docId);
    post(round, 'DeleteDocument', { docId });
    if (round % 5 === 0) post(round, 'DeleteDocument', { docId });
    requests(round, docId);
  }
  for (let waited = 0; unanswered.size && waited < 600; waited++) await sleep(50);
  assert.deepEqual([...unanswered], []);
  // A second answer for one request would arrive here, with nobody waiting for it.
  assert.deepEqual(
    messages.filter((message) => message.isReply),
    [],
  );
});
