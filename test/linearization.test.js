'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { call, open, save } = require('./support/client');
const { retitle } = require('./support/edits');
const { stream, pdfOf, pagesPdf, showText } = require('./support/fixtures');
const { asFile, run, checkPdf, pdfText, pdfJson } = require('./support/judges');

const [INCREMENTAL, LINEARIZE] = [1, 0x10];
const font = '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>';
const linearization = (pdf, ...options) =>
  run('qpdf', '--check-linearization', ...options, asFile(pdf)).toString();

/** Judges a linearized save: sound, linearized without a fault in its hint tables, and with the same text. */
function assertLinearized(saved, original, password = '') {
  assert.match(
    checkPdf(saved, `--password=${password}`),
    /File is linearized\n(.|\n)*No syntax or stream encoding errors/,
  );
  assert.match(linearization(saved, `--password=${password}`), /no linearization errors/);
  assert.equal(pdfText(saved, password === 'owner' ? '-opw' : '-upw', password), pdfText(original));
}

// Pages that share a font and an image, a name with a number sign, outlines, and attributes inherited from the tree.
const image = stream(
  '\xff\x00\x00',
  '/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8',
);
const shared = (text) => ({
  content: `BT /F#23B 24 Tf 72 700 Td (${text}) Tj ET q 10 0 0 10 0 0 cm /Im#231 Do Q`,
  resources: '/Font << /F#23B 3 0 R >> /XObject << /Im#231 4 0 R >>',
});
const pages = [shared('One'), showText('Two'), shared('Three'), shared('Four')];
const outlines = [
  '<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>',
  '<< /Title (Top) /Parent 5 0 R /Dest [9 0 R /Fit] >>',
];
const multiPage = pagesPdf(pages, {
  objects: [font, image, ...outlines],
  catalog: '/Outlines 5 0 R /PageMode /UseOutlines /A#23B (kept)',
});
const inherited = pdfOf([
  '<< /Type /Catalog /Pages 2 0 R >>',
  '<< /Type /Pages /Count 2 /Kids [3 0 R 4 0 R] /MediaBox [0 0 300 200] /Rotate 90 /Resources 7 0 R >>',
  `<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>`,
  `<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>`,
  stream(showText('Left', 10, 100)),
  stream(showText('Right', 10, 100)),
  '<< /Font << /F1 8 0 R >> >>',
  font,
]);
// A second revision that changes a page and adds one.
function updated() {
  const base = pagesPdf([showText('Before')]).toString('latin1');
  const start = base.length;
  const page =
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 8 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>';
  const objects = [
    `2 0 obj\n<< /Type /Pages /Count 2 /Kids [3 0 R 7 0 R] >>\nendobj\n`,
    `7 0 obj\n${page}\nendobj\n`,
    `8 0 obj\n${stream(showText('After'))}\nendobj\n`,
  ];
  let body = '';
  const offsets = objects.map((object) => ((body += object), start + body.length - object.length));
  const entry = (offset) => `${String(offset).padStart(10, '0')} 00000 n \n`;
  const table = `xref\n2 1\n${entry(offsets[0])}7 2\n${entry(offsets[1])}${entry(offsets[2])}`;
  const prev = base
    .slice(base.lastIndexOf('startxref') + 10)
    .trim()
    .split('\n')[0];
  return Buffer.from(
    `${base}${body}${table}trailer\n<< /Size 9 /Root 1 0 R /Prev ${prev} >>\nstartxref\n${start + body.length}\n%%EOF\n`,
    'latin1',
  );
}

test('a linearized save is sound, keeps names, objects and text, and its hint tables are right', async () => {
  // A field on the second page, which the form and the page both use.
  const widget = '<< /Type /Annot /Subtype /Widget /FT /Tx /T (a) /V (Field) /Rect [0 0 100 20] >>';
  const form = pagesPdf(['', { content: showText('Form'), entries: '/Annots [3 0 R]' }], {
    objects: [widget],
    catalog: '/AcroForm << /Fields [3 0 R] >>',
  });
  for (const original of [multiPage, inherited, updated(), form, pagesPdf([showText('Alone')])]) {
    const doc = await open(original);
    const saved = await save(doc, LINEARIZE);
    assertLinearized(saved, original);
    assert.equal(await call('PDFDoc.isLinearized', { doc: await open(saved) }), true);
    // Saving again, whole or as an update, keeps it sound.
    await retitle(doc, 'Again');
    checkPdf(await save(doc, INCREMENTAL));
    assertLinearized(await save(doc, LINEARIZE), original);
  }
  const saved = await save(await open(multiPage), LINEARIZE);
  const catalogOf = (pdf) => {
    const number = run('qpdf', '--show-object=trailer', asFile(pdf))
      .toString()
      .match(/\/Root (\d+)/)[1];
    return pdfJson(pdf, `--json-object=${number}`).qpdf[1][`obj:${number} 0 R`].value;
  };
  assert.equal(catalogOf(saved)['/A#B'], 'u:kept');
  assert.deepEqual(Object.keys(catalogOf(saved)).sort(), Object.keys(catalogOf(multiPage)).sort());
  assert.match(pdfText(saved), /One\s+Two\s+Three\s+Four/);
  assert.match(
    run('qpdf', '--show-linearization', asFile(saved)).toString(),
    /npages: 4(.|\n)*Page 2:\n  nobjects: 2(.|\n)*nshared_objects: 2/,
  );
  // The main section's trailer holds only the size and the file's id, whatever the document's trailer has.
  const main = (
    await save(await open(pagesPdf([showText('Alone')], { trailer: '/IDTree (x)' })), LINEARIZE)
  ).toString('latin1');
  assert.match(main.slice(main.lastIndexOf('trailer')), /^trailer\n<<\/Size \d+\/ID\[<\w+><\w+>\]>>/);
  // The pages keep what they inherited, though the tree no longer holds it.
  assert.match(
    run('pdfinfo', '-f', '1', '-l', '2', asFile(await save(await open(inherited), LINEARIZE))).toString(),
    /Page +2 size: +300 x 200 pts\nPage +2 rot: +90/,
  );
});

// Files whose objects are used in ways that decide where they go: each must pass qpdf's linearization check.
const imageIn = (cs) =>
  stream('\x00', `/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace ${cs} /BitsPerComponent 8`);
// Two outline items, and two objects that nothing uses, so that the pages are objects 7 and 9.
const twoItems = [
  '<< /Title (One) /Dest [7 0 R /Fit] /Next 4 0 R >>',
  '<< /Title (Two) /Dest [9 0 R /Fit] /Prev 3 0 R >>',
  font,
  font,
];
const twoPages = [showText('One'), showText('Two')];
const drawsImage = { content: 'q 100 0 0 100 0 0 cm /I Do Q', resources: '/XObject << /I 3 0 R >>' };
const placements = [
  [
    'direct outlines shown with the first page',
    pagesPdf(twoPages, {
      objects: twoItems,
      catalog: '/Outlines << /Type /Outlines /First 3 0 R /Last 4 0 R /Count 2 >> /PageMode /UseOutlines',
    }),
  ],
  [
    'direct outlines',
    pagesPdf(twoPages, {
      objects: twoItems,
      catalog: '/Outlines << /Type /Outlines /First 3 0 R /Last 4 0 R /Count 2 >>',
    }),
  ],
  // The thumbnail of the second page uses the colour space of the page's image, which the page reaches first.
  [
    'an image page with a thumbnail',
    pagesPdf([showText('One'), { ...drawsImage, entries: '/Thumb 4 0 R' }, showText('Three')], {
      objects: [imageIn('5 0 R'), imageIn('5 0 R'), '[/Indexed /DeviceRGB 0 6 0 R]', stream('\xff\x00\x00')],
    }),
  ],
  // The first page's thumbnail names the outline dictionary, which the second page uses too.
  [
    'outlines that a thumbnail and a page use',
    pagesPdf(
      [
        { content: showText('One'), entries: '/Thumb 5 0 R' },
        { content: showText('Two'), entries: '/PieceInfo << /X << /Private 3 0 R >> >>' },
      ],
      {
        objects: [
          '<< /Type /Outlines /First 4 0 R /Last 4 0 R /Count 1 >>',
          '<< /Title (One) /Parent 3 0 R /Dest [6 0 R /Fit] >>',
          stream(
            '\x00',
            '/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Outlines 3 0 R',
          ),
        ],
        catalog: '/Outlines 3 0 R',
      },
    ),
  ],
  // Pages outside the tree: one that the catalog names, which uses the first page's content, and in an array a
  // copy of the second, which like a page of the tree is not walked into from there.
  [
    'pages outside the tree',
    pagesPdf(twoPages, {
      objects: ['<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>'],
      catalog: '/Custom 3 0 R /Copies [<< /Type /Page /Contents 7 0 R >>]',
    }),
  ],
  // Custom objects that the catalog, the trailer and the second page use, and one that nothing uses.
  [
    'a two-page file with custom objects',
    pagesPdf([showText('One'), { ...drawsImage, entries: '/PieceInfo << /X << /Private 4 0 R >> >>' }], {
      objects: [imageIn('/DeviceRGB'), '<< /Custom (x) /Image 3 0 R >>', '<< /Unused true >>'],
      catalog: '/Custom 4 0 R',
      trailer: '/Custom 4 0 R',
    }),
  ],
];

// qpdf 12 counts an object that a page and its thumbnail both use apart from the page, where qpdf 11 counted it
// with the page, as this library does: each rejects the other's own linearization of such a file.
const qpdfMajor = Number(/qpdf version (\d+)/.exec(run('qpdf', '--version'))[1]);

test('a linearized save places direct outlines, thumbnails and objects used from several places as qpdf expects', async () => {
  for (const [what, original] of placements) {
    checkPdf(original);
    const doc = await open(original);
    const saved = await save(doc, LINEARIZE);
    if (what === 'an image page with a thumbnail' && qpdfMajor >= 12) {
      const counted =
        /: object count mismatch for page 1: hint table = 5; computed = 3\nqpdf: operation succeeded with warnings\n$/;
      assert.throws(() => assertLinearized(saved, original), counted, what);
    } else {
      assert.doesNotThrow(() => assertLinearized(saved, original), what);
    }
    assert.deepEqual(
      pdfJson(saved, '--json-key=outlines').outlines.map(({ title }) => title),
      pdfJson(original, '--json-key=outlines').outlines.map(({ title }) => title),
      what,
    );
    // An update of the saved file, which the document holds in another form, is sound too.
    await retitle(doc, 'Again');
    checkPdf(await save(doc, INCREMENTAL));
  }
  // The direct outlines are written as an object of their own, which the outline hint table names.
  const saved = await save(await open(placements[0][1]), LINEARIZE);
  assert.match(
    run('qpdf', '--show-linearization', asFile(saved)).toString(),
    /Outlines Hint Table\n\nfirst_object: \d+\nfirst_object_offset: \d+\nnobjects: 3\n/,
  );
});

const rewritten = (pdf, ...options) => run('qpdf', ...options, asFile(pdf), '-');
const encrypted = [
  [
    'RC4 with an owner password only',
    '',
    ['--allow-weak-crypto', '--encrypt', '', 'owner', '128', '--use-aes=n', '--'],
    /R = 3\n/,
  ],
  ['RC4 with 40 bits', 'user', ['--allow-weak-crypto', '--encrypt', 'user', 'owner', '40', '--'], /R = 2\n/],
  ['AES-128', 'user', ['--encrypt', 'user', 'owner', '128', '--use-aes=y', '--'], /R = 4\n/],
  ['AES-256 with a user password', 'user', ['--encrypt', 'user', 'owner', '256', '--'], /R = 6\n/],
];

for (const [kind, password, options, revision] of encrypted) {
  test(`a linearized file encrypted with ${kind} stays encrypted and opens with the same passwords`, async () => {
    const original = rewritten(multiPage, ...options);
    const doc = await open(original);
    if (password) assert.equal(await call('PDFDoc.initStdSecurityHandlerUString', { doc, password }), true);
    const saved = await save(doc, LINEARIZE);
    for (const given of [password, 'owner']) {
      assertLinearized(saved, multiPage, given);
      assert.match(
        run('qpdf', '--show-encryption', `--password=${given}`, asFile(saved)).toString(),
        revision,
      );
    }
    if (password) assert.throws(() => checkPdf(saved), /invalid password/);
    const reopened = await open(saved);
    if (password)
      assert.equal(
        await call('PDFDoc.initStdSecurityHandlerUString', { doc: reopened, password: 'wrong' }),
        false,
      );
    assert.equal(await call('PDFDoc.initStdSecurityHandlerUString', { doc: reopened, password }), true);
    assert.equal(await call('PDFDoc.hasRepairedXRef', { doc: reopened }), false);
  });
}
