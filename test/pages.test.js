'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const zlib = require('node:zlib');
const { call, on, collect, rect, matrix, open, save } = require('./support/client');
const { pdfOf, pagesPdf, stream, showText, textPdf } = require('./support/fixtures');
const { PEAK_KB } = require('./support/memory');
const {
  tempFile,
  checkPdf,
  pdfText,
  pdfInfo,
  pdfJson,
  pdfSource,
  drawPage,
  difference,
  flattened,
} = require('./support/judges');

const pageOf = async (doc, page_number) =>
  on('Page', { page: await call('PDFDoc.getPage', { doc, page_number }) });
const iteratorAt = (doc, page_number) => call('PDFDoc.getPageIterator', { doc, page_number });
const remove = async (doc, number) =>
  call('PDFDoc.pageRemove', { doc, page_itr: await iteratorAt(doc, number) });
const insert = (dest_doc, before, src_doc, start_page, end_page, flag) =>
  call('PDFDoc.insertPages', {
    dest_doc,
    insert_before_page_number: before,
    src_doc,
    start_page,
    end_page,
    flag,
  });
const move = (dest_doc, before, src_doc, start_page, end_page) =>
  call('PDFDoc.movePages', { dest_doc, move_before_page_number: before, src_doc, start_page, end_page });
const count = (text, pattern) => text.split(pattern).length - 1;
const titles = (items) =>
  items.map(({ title, destpageposfrom1, kids }) => [title, destpageposfrom1, ...titles(kids)]);

async function checked(doc) {
  const pdf = await save(doc);
  checkPdf(pdf);
  return pdf;
}

/** The text of each page, with bars between. */
const texts = async (doc) =>
  pdfText(await checked(doc))
    .split('\f')
    .slice(0, -1)
    .map((text) => text.trim())
    .join('|');

/** Pages A and B inherit from a node, C from the root; the root's count is wrong and it is its own kid. */
const nested = pdfOf([
  '<< /Type /Catalog /Pages 2 0 R >>',
  `<< /Type /Pages /Count 7 /Kids [3 0 R 2 0 R null 6 0 R] /MediaBox [0 0 600 800]
      /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>`,
  '<< /Type /Pages /Parent 2 0 R /Count 2 /Kids [4 0 R 5 0 R] /Rotate -270 /CropBox [410 800 10 20] >>',
  '<< /Type /Page /Parent 3 0 R /Contents 7 0 R /TrimBox [50 50 100 900] >>',
  '<< /Type /Page /Parent 3 0 R /Contents 8 0 R >>',
  '<< /Type /Page /Parent 2 0 R /Contents 9 0 R >>',
  ...['A', 'B', 'C'].map((text) => stream(showText(text))),
]);

/** Three pages (17, 19, 21) that share a font and a list of forms, and all that can point to a page. */
const linked = pagesPdf(
  [
    { content: showText('one'), entries: '/Annots [3 0 R 4 0 R 6 0 R]' },
    {
      content: `/P << /MCID 0 >> BDC ${showText('SECRET')} EMC /Form Do`,
      entries: '/Annots [7 0 R] /StructParents 0',
    },
    {
      content: `${showText('three')} /OC /Off BDC ${showText('hidden', 72, 500)} EMC`,
      entries: '/Annots [<< /Subtype /Text /Rect [0 0 9 9] /Contents (note) >>]',
    },
  ].map((page) => ({
    ...page,
    resources: '/Font << /F1 12 0 R >> /XObject << /Form 13 0 R >> /Properties << /Off 14 0 R >>',
  })),
  {
    catalog: `/AcroForm << /Fields [5 0 R] /DA (/F1 9 Tf 0 g) /DR << /Font << /F1 12 0 R >> >> >> /Outlines 8 0 R
      /Names << /Dests << /Names [(second) [19 0 R /Fit] (third) [21 0 R /Fit]] >> >> /OpenAction [19 0 R /Fit]
      /OCProperties << /OCGs [14 0 R] /D << /OFF [14 0 R] >> >> /StructTreeRoot 15 0 R`,
    objects: [
      '<< /Subtype /Link /Rect [0 0 9 9] /A << /S /GoTo /D [19 0 R /Fit] >> >>',
      '<< /Subtype /Link /Rect [0 0 9 9] /Dest (third) >>',
      '<< /T (group) /Kids [6 0 R 7 0 R] >>',
      '<< /Subtype /Widget /Rect [0 0 9 9] /F 2 /FT /Tx /T (a) /V (first) /Parent 5 0 R /P 17 0 R >>',
      '<< /Subtype /Widget /Rect [0 0 9 9] /F 2 /FT /Tx /T (b) /V (SECRET) /Parent 5 0 R /P 19 0 R >>',
      '<< /First 9 0 R /Last 11 0 R /Count 3 >>',
      '<< /Title (Two) /Parent 8 0 R /Next 11 0 R /First 10 0 R /Last 10 0 R /Count 1 /Dest (second) >>',
      '<< /Title (Three) /Parent 9 0 R /A << /S /GoTo /D (third) >> >>',
      '<< /Title (Two again) /Parent 8 0 R /Prev 9 0 R /Dest [19 0 R /Fit] >>',
      '<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>',
      stream('% SECRET', '/Subtype /Form /BBox [0 0 9 9]'),
      '<< /Type /OCG /Name (off) >>',
      '<< /Type /StructTreeRoot /K [16 0 R] /ParentTree << /Nums [0 [16 0 R]] >> >>',
      '<< /S /P /P 15 0 R /Pg 19 0 R /K 0 /ActualText (SECRET) >>',
    ],
  },
);

test('boxes and rotation are inherited', async () => {
  const page = await pageOf(await open(nested), 1);
  const crop = rect(10, 20, 410, 800);
  const boxes = await Promise.all([0, 1, 2, 3].map((type) => page.getBox({ type })));
  assert.deepEqual(boxes, [rect(0, 0, 600, 800), crop, crop, rect(50, 50, 100, 800)]);
  assert.deepEqual([await page.getRotation(), await page.getPageWidth({ box_type: 1 })], [1, 780]);
  const unsigned = (record) => JSON.parse(JSON.stringify(record));
  assert.deepEqual(unsigned(await page.getDefaultMatrix({ box_type: 1 })), matrix(0, -1, 1, 0, -20, 410));
  assert.deepEqual(
    unsigned(await page.getDefaultMatrix({ box_type: 1, flip_y: true, angle: -1 })),
    matrix(1, 0, 0, -1, -10, 800),
  );
  await assert.rejects(page.setMediaBox({ box: rect(1, 1, 1, 5) }), /cannot be empty/);
  await assert.rejects(page.getBox({ type: 5 }), /not one of/);
});

test('editing a damaged tree mends it, and each page keeps what it inherited', async () => {
  const doc = await open(nested);
  assert.equal(await call('PDFDoc.getPageCount', { doc }), 3);
  assert.equal(await call('Page.isValid', await pageOf(doc, 4)), false);
  const blank = await call('PDFDoc.pageCreate', { doc, media_box: rect(0, 0, 100, 200) });
  assert.equal(await call('Page.getIndex', { page: blank }), 0);
  await call('PDFDoc.pageInsert', { doc, where: await iteratorAt(doc, 2), page: blank });
  assert.equal(await texts(doc), 'A||B|C');
  const info = pdfInfo(await save(doc), '-l', 4);
  assert.deepEqual(
    [...info.matchAll(/size: +(\d+ x \d+).*\n.*rot: +(\d+)/g)].map((match) => `${match[1]} ${match[2]}`),
    ['400 x 780 90', '100 x 200 0', '400 x 780 90', '600 x 800 0'],
  );
});

test('pages move, repeat and go within one document', async () => {
  const cases = [
    [(doc) => move(doc, 0, doc, 3, 4), 'c|d|a|b'],
    [(doc) => move(doc, 4, doc, 1, 2), 'c|a|b|d'],
    [(doc) => move(doc, 3, doc, 2, 3), 'a|b|c|d'],
    [(doc) => move(doc, 99, doc, 1, 1), 'b|c|d|a'],
    [(doc) => insert(doc, 2, doc, 1, 2), 'a|a|b|b|c|d'],
    [async (doc) => call('PDFDoc.pagePushFront', { doc, page: (await pageOf(doc, 4)).page }), 'd|a|b|c|d'],
    [
      async (doc) => {
        const itr = await iteratorAt(doc, 2);
        for (; await call('Iterator.hasNext', { itr }); await call('Iterator.next', { itr }))
          await call('PDFDoc.pageRemove', { doc, page_itr: itr });
      },
      'a',
    ],
  ];
  for (const [edit, expected] of cases) {
    const doc = await open(textPdf('a', 'b', 'c', 'd'));
    await edit(doc);
    assert.equal(await texts(doc), expected);
    const indices = await Promise.all(
      (await collect(await iteratorAt(doc, 1))).map((page) => call('Page.getIndex', { page })),
    );
    assert.deepEqual(
      indices,
      expected.split('|').map((_, index) => index + 1),
    );
  }
  const doc = await open(textPdf('a'));
  await assert.rejects(insert(doc, 1, doc, 1, 2), /page/);
  await assert.rejects(
    call('PDFDoc.pageRemove', { doc, page_itr: await iteratorAt(await open(nested), 1) }),
    /another document/,
  );
});

test('imported pages bring their links, fields, layers and bookmarks, and nothing of the other pages', async () => {
  const [doc, source] = [await open(textPdf('own')), await open(linked)];
  const page_arr = [(await pageOf(source, 3)).page, (await pageOf(source, 1)).page];
  for (const page of await call('PDFDoc.importPages', { doc, page_arr, import_bookmarks: true }))
    await call('PDFDoc.pagePushBack', { doc, page });
  await call('PDFDoc.destroy', { auto_dealloc_obj: source });

  assert.equal(await texts(doc), 'own|three|one');
  const pdf = await save(doc);
  const { pages, outlines, acroform } = pdfJson(pdf);
  assert.deepEqual(titles(outlines), [['Two', null, ['Three', 2]]]);
  assert.deepEqual(
    acroform.fields.map((field) => [field.fullname, field.value, field.pageposfrom1]),
    [['group.a', 'u:first', 3]],
  );
  assert.match(JSON.stringify(pdfJson(pdf).qpdf), new RegExp(`\\["${pages[1].object}","/Fit"\\]`));
  const text = pdfSource(pdf);
  assert.deepEqual(
    ['/Courier', '/Link', '(note)', '/GoTo', 'SECRET'].map((word) => count(text, word)),
    [1, 2, 1, 1, 0],
  );
});

/** A value of qpdf's JSON with its references followed; one met again on the way down is a cycle. */
const followed = (objects, value, path = []) => {
  if (typeof value === 'string' && /^\d+ \d+ R$/.test(value)) {
    if (path.includes(value)) return 'cycle';
    const object = objects[`obj:${value}`];
    return object ? followed(objects, object.stream?.dict ?? object.value, [...path, value]) : null;
  }
  if (Array.isArray(value)) return value.map((item) => followed(objects, item, path));
  if (!value || typeof value !== 'object') return value;
  return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, followed(objects, item, path)]));
};

test('a copied page holds what its original holds, and a value nested too deeply is refused', async () => {
  // Directly in the page, and in an object of its own that leads to a dictionary that MuPDF keeps sorted.
  const values = `/Int 42 /Negative -7 /Large 9007199254740991 /Real 0.25 /Yes true /Nothing null /Odd /A#20B#23C
    /Text (a\\) b) /Bytes <00FF7F> /Nested [1 [2 [3 /Four]] null 99 0 R 4 0 R] /Lost 99 0 R /Shared 4 0 R`;
  const many = Array.from({ length: 150 }, (_, i) => `/K${i} [${i} 4 0 R]`).join(' ');
  const original = pagesPdf(
    [{ content: showText('values'), entries: `/Direct << ${values} >> /PieceInfo 3 0 R` }],
    {
      objects: [
        `<< ${values} /Self 3 0 R /Sorted 5 0 R >>`,
        '<< /Kind /Shared >>',
        `<< /Many << ${many} >> >>`,
      ],
    },
  );
  const doc = await open(textPdf('own'));
  await insert(doc, 2, await open(original), 1, 1);
  const [source, copy] = [original, await checked(doc)].map((pdf) => {
    const { qpdf, pages } = pdfJson(pdf);
    return { objects: qpdf[1], page: qpdf[1][`obj:${pages.at(-1).object}`].value };
  });
  // What refers to nothing is left out of a dictionary, and is null in an array.
  for (const key of ['/Direct', '/PieceInfo']) {
    const expected = followed(source.objects, source.page[key]);
    delete expected['/Lost'];
    assert.deepEqual(followed(copy.objects, copy.page[key]), expected);
  }
  const piece = copy.objects[`obj:${copy.page['/PieceInfo']}`].value;
  assert.equal(piece['/Self'], copy.page['/PieceInfo']);
  const sorted = copy.objects[`obj:${piece['/Sorted']}`].value['/Many'];
  assert.deepEqual(
    new Set([copy.page['/Direct']['/Shared'], piece['/Shared'], sorted['/K0'][1], sorted['/K149'][1]]),
    new Set([piece['/Nested'][4]]),
  );

  // As deep as a value can be put below an indirect object, and a level more.
  const deep = (levels) => `${'['.repeat(levels)}${']'.repeat(levels)}`;
  for (const levels of [200, 201]) {
    for (const [entries, objects] of [
      [`/Deep ${deep(levels)}`, []],
      ['/PieceInfo 3 0 R', [`<< /Deep ${deep(levels)} >>`]],
    ]) {
      const copying = insert(
        await call('pdfDocCreate'),
        1,
        await open(pagesPdf([{ entries }], { objects })),
        1,
        1,
      );
      await (levels > 200 ? assert.rejects(copying, /nested too deeply/) : copying);
    }
  }
});

test('fields of one name stay apart when their pages meet', async () => {
  const doc = await open(linked);
  await insert(doc, 9, await open(linked), 1, 1);
  await insert(doc, 9, doc, 1, 1);
  const { fields } = pdfJson(await checked(doc)).acroform;
  assert.deepEqual(
    fields.map((field) => `${field.fullname} ${field.pageposfrom1}`),
    ['group.a 1', 'group.b 2', 'group.a_2 4', 'group.a_3 5'],
  );
});

test('a page that has left is not in the next full save, whatever pointed to it', async () => {
  const [doc, other] = [await open(linked), await call('pdfDocCreate')];
  await move(other, 1, doc, 2, 2);
  const pdf = await checked(doc);
  const everything = JSON.stringify(pdfJson(pdf, '--json-stream-data=inline').qpdf) + pdfSource(pdf);
  assert.doesNotMatch(everything, /SECRET|\/Form\b/);
  assert.equal(count(everything, '"/Type":"/Page"'), 2);
  assert.deepEqual(titles(pdfJson(pdf).outlines), [
    ['Two', null, ['Three', 2]],
    ['Two again', null],
  ]);
  assert.equal(await texts(other), 'SECRET');
});

test('a page that is removed and put back has lost nothing', async () => {
  const doc = await open(linked);
  const { page } = await pageOf(doc, 2);
  await remove(doc, 2);
  await call('PDFDoc.pagePushBack', { doc, page });
  const { outlines, acroform } = pdfJson(await checked(doc));
  assert.deepEqual(titles(outlines), [
    ['Two', 3, ['Three', 2]],
    ['Two again', 3],
  ]);
  assert.deepEqual(
    acroform.fields.map((field) => field.fullname),
    ['group.a', 'group.b'],
  );
});

test('a scaled page looks the same at the matching resolution, with its patterns and annotations', async () => {
  const original = pagesPdf(
    [
      {
        size: [200, 200],
        content: '/Pattern cs /P scn 0 0 100 200 re f Q',
        resources: '/Pattern << /P 3 0 R >>',
        entries:
          '/CropBox [20 20 180 180] /Annots [<< /Subtype /Square /F 4 /Rect [120 100 160 160] /AP << /N 4 0 R >> >>]',
      },
    ],
    {
      objects: [
        stream(
          '0 0 1 rg 0 0 20 20 re f',
          '/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 40 40] /XStep 40 /YStep 40 /Resources << >>',
        ),
        stream('1 0 0 rg 0 0 1 1 re f', '/Subtype /Form /BBox [0 0 1 1]'),
      ],
    },
  );
  const doc = await open(original);
  const page = await pageOf(doc, 1);
  await page.scale({ scale: 0.5 });
  assert.ok(difference(drawPage(await checked(doc), { dpi: 144 }), drawPage(original)) < 0.02);
  await assert.rejects(page.scale({ scale: 0 }), /scale must lie/);
});

test('the visible content box allows for clipping, forms and what does not show', async () => {
  const cases = [
    ['', [0, 0, 0, 0]],
    ['10 20 30 40 re f -50 100 70 10 re f', [0, 20, 40, 110]],
    ['q 15 0 10 999 re W n 10 20 30 40 re f Q 50 50 1 1 re f 0 0 500 500 re n', [15, 20, 51, 60]],
    ['2 0 0 2 0 0 cm /Form Do', [10, 10, 40, 14]],
    [`3 Tr ${showText('unseen')} /OC /Off BDC 0 0 9 9 re f EMC`, [0, 0, 0, 0]],
  ];
  const resources = '/XObject << /Form 3 0 R >> /Properties << /Off 4 0 R >>';
  const doc = await open(
    pagesPdf(
      cases.map(([content]) => ({ content, resources })),
      {
        catalog: '/OCProperties << /OCGs [4 0 R] /D << /BaseState /OFF >> >>',
        objects: [
          stream('5 5 99 2 re f', '/Subtype /Form /BBox [0 0 20 20]'),
          '<< /Type /OCG /Name (off) >>',
        ],
      },
    ),
  );
  for (const [index, [content, box]] of cases.entries()) {
    assert.deepEqual(await (await pageOf(doc, index + 1)).getVisibleContentBox(), rect(...box), content);
  }
});

test(
  'the visible content box of a string of 8 million glyphs takes little memory',
  { skip: (process.env.PAGEWRIGHT_BUILD ?? 'release') !== 'release' },
  () => {
    const content = zlib.deflateSync(`BT /F1 1 Tf 10 20 Td (${'A'.repeat(8_000_000)}) Tj ET`);
    const file = tempFile(
      '.pdf',
      pdfOf([
        '<< /Type /Catalog /Pages 2 0 R >>',
        '<< /Type /Pages /Count 1 /Kids [3 0 R] >>',
        '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>',
        stream(content, '/Filter /FlateDecode'),
      ]),
    );
    const script = `
    const { call, shutdown } = require(${JSON.stringify(path.join(__dirname, '../client'))});
    (async () => {
      const doc = await call('GetPDFDoc', await call('NewDoc', { value: process.argv[1] }));
      const { x1, x2 } = await call('Page.getVisibleContentBox', { page: await call('PDFDoc.getPage', { doc, page_number: 1 }) });
      console.log(JSON.stringify([x1, x2, ${PEAK_KB}]));
    })().finally(shutdown);`;
    const [x1, x2, maxRSS] = JSON.parse(execFileSync('node', ['-e', script, file]));
    assert.deepEqual([x1, x2], [10, 100]);
    // Each glyph's box and code, kept until all were measured, took 120 bytes.
    assert.ok(maxRSS < 384 << 10, `${maxRSS} kB`);
  },
);

test('thumbnails show the pages as they are turned', async () => {
  const doc = await open(
    pagesPdf([{ size: [100, 200], content: '1 0 0 rg 0 0 100 100 re f', entries: '/Rotate 90' }]),
  );
  await call('PDFDoc.generateThumbnails', { doc, size: 4 });
  const objects = Object.values(pdfJson(await checked(doc), '--json-stream-data=inline').qpdf[1]);
  const thumbnail = objects.find((object) => object.stream?.dict['/Width']).stream;
  assert.equal(Buffer.from(thumbnail.data, 'base64').toString('hex'), 'ff0000ff0000ffffffffffff'.repeat(2));
});

test('highlights are ordered, walked, written, read and made into annotations', async () => {
  const quad = '<quad x1="70" y1="690" x2="170" y2="690" x3="170" y3="720.5" x4="70" y4="720.5"/>';
  const text = `<highlights><highlight page="2" index="4" length="3">${quad}</highlight><highlight page="1" length="2">${quad}${quad}</highlight></highlights>`;
  const set = on('Highlights', { hlts: await call('highlightsCreate') });
  await set.load({ file_name: tempFile('.xml', text) });
  await set.add({ hlts2: set.hlts });
  const doc = await open(textPdf('one', 'two'));
  const walked = [];
  for (await set.begin({ doc }); await set.hasNext(); await set.next()) {
    walked.push([
      await set.getCurrentPageNumber(),
      ...new Float64Array(await set.getCurrentQuads()).slice(5, 9),
    ]);
  }
  assert.deepEqual(walked, [
    [1, 720.5, 70, 720.5, 70],
    [2, 720.5, 70, 720.5],
  ]);
  await assert.rejects(set.getCurrentQuads(), /no current highlight/);

  await call('PDFDoc.addHighlights', { doc, hilite: await set.saveToString() });
  assert.deepEqual(drawPage(flattened(await checked(doc)), { page: 2 }).at(150, 85), [255, 255, 0]);
  await assert.rejects(
    call('PDFDoc.addHighlights', { doc, hilite: text.replace('"2"', '"3"') }),
    /no page 3/,
  );
});

test('scaling a page moves the destinations that lead to it', async () => {
  const doc = await open(
    pagesPdf([{ entries: '/Annots [<< /Subtype /Link /Rect [0 0 9 9] /Dest /far >>]' }, ''], {
      catalog: '/Dests << /near [3 0 R /XYZ 100 null 2] /far [5 0 R /FitR 20 40 60 80] >>',
    }),
  );
  const [first, second] = [await pageOf(doc, 1), await pageOf(doc, 2)];
  await first.scale({ scale: 2 });
  const dest = await call('destinationCreateFitH', { page: second.page, top: 300 });
  await call('actionCreateGotoWithKey', { key: 'new', dest });
  await second.scale({ scale: 0.5 });
  const listed = pdfInfo(await checked(doc), '-dests').replace(/ +/g, ' ');
  for (const line of ['XYZ 200 null 2.00 ] "near"', 'FitR 10 20 30 40] "far"', 'FitH 150 ] "new"'])
    assert.ok(listed.includes(line), listed);
});

test('pages that are copied one by one share their images and layers until either side changes', async () => {
  const page = {
    content: '/OC /L BDC 612 0 0 792 0 0 cm /I Do EMC',
    resources: '/XObject << /I 3 0 R >> /Properties << /L 4 0 R >>',
  };
  const source = await open(
    pagesPdf([page, page, page], {
      catalog: '/OCProperties << /OCGs [4 0 R] /D << >> >>',
      objects: [
        stream('\x00', '/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray'),
        '<< /Type /OCG /Name (l) >>',
      ],
    }),
  );
  const doc = await call('pdfDocCreate');
  for (const number of [1, 2]) await insert(doc, number, source, number, number);
  assert.deepEqual(
    pdfSource(await checked(doc))
      .match(/\/Image\b|\/OCG\b/g)
      .sort(),
    ['/Image', '/OCG'],
  );
  await call('Obj.setStreamData', {
    obj: await call('SDFDoc.getObj', { doc: source, obj_num: 3 }),
    data_buf: Uint8Array.of(128).buffer,
  });
  await insert(doc, 3, source, 3, 3);
  const pdf = await checked(doc);
  assert.deepEqual(
    [2, 3].map((page) => drawPage(pdf, { page, dpi: 4 }).at(9, 9)[0]),
    [0, 128],
  );
});

test('a highlight that has only a range is found in the text', async () => {
  const doc = await open(textPdf('Hello world'));
  const range = (index) => `<highlights><highlight page="1" index="${index}" length="5"/></highlights>`;
  await assert.rejects(call('PDFDoc.addHighlights', { doc, hilite: range(99) }), /covers nothing/);
  await call('PDFDoc.addHighlights', { doc, hilite: range(6) });
  const drawn = drawPage(flattened(await checked(doc)));
  assert.deepEqual(
    [drawn.at(100, 95), drawn.at(160, 95)],
    [
      [255, 255, 255],
      [255, 255, 0],
    ],
  );
});
