'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { bytes, call, color, on, open, save } = require('./support/client');
const { firstPage } = require('./support/content');
const { pagesPdf, showText, textPdf } = require('./support/fixtures');
const {
  checkPdf,
  difference,
  drawPage,
  flattened,
  pdfSource,
  pdfText,
  run,
  asFile,
} = require('./support/judges');
const { png } = require('./support/pictures');

const [RELATIVE, ABSOLUTE, FONT_SIZE] = [0, 1, 2];
const newStamper = async (size_type, a, b) =>
  on('Stamper', { stamp: await call('stamperCreate', { size_type, a, b }) });
const pages = (range_start, range_end = range_start) =>
  call('pageSetCreateRange', { range_start, range_end });
/** A page twice as wide as high: red, with a blue left edge. */
const artwork = async () =>
  firstPage(
    await open(pagesPdf([{ content: '1 0 0 rg 0 0 40 20 re f 0 0 1 rg 0 0 10 20 re f', size: [40, 20] }])),
  );

/** Around the pixels that are not white, from the upper left corner. */
function inkOf(pdf) {
  const page = drawPage(pdf);
  const box = [Infinity, Infinity, 0, 0];
  for (let y = 0; y < page.height; y++) {
    for (let x = 0; x < page.width; x++) {
      if (page.at(x, y)[1] < 200)
        box.splice(0, 4, Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x + 1), y + 1);
    }
  }
  return box;
}

for (const [name, size, settings, expected, entries] of [
  ['half the page, in its middle', [RELATIVE, 0.5, 0.5], {}, [100, 50, 300, 150]],
  ['its own size', [RELATIVE, 0, 0], {}, [180, 90, 220, 110]],
  [
    'from the top right',
    [ABSOLUTE, 80, -1],
    {
      setAlignment: { horizontal_alignment: 1, vertical_alignment: 1 },
      setPosition: { horizontal_distance: 20, vertical_distance: 10 },
    },
    [300, 10, 380, 50],
  ],
  [
    'a share from the bottom left',
    [ABSOLUTE, 80, 80],
    {
      setAlignment: { horizontal_alignment: -1, vertical_alignment: -1 },
      setPosition: { horizontal_distance: 0.1, vertical_distance: 0.1, use_percentage: true },
    },
    [40, 140, 120, 180],
  ],
  ['turned', [ABSOLUTE, 80, 80], { setRotation: { rotation: 90 } }, [180, 60, 220, 140]],
  [
    'upright on a turned and cropped page',
    [RELATIVE, 1, 1],
    { setAlignment: { vertical_alignment: 1 } },
    [0, 0, 100, 50],
    '/Rotate 90 /CropBox [50 50 350 150]',
  ],
]) {
  test(`placing a stamp: ${name}`, async () => {
    for (const annotation of [false, true]) {
      const [dest_doc, stamper] = [
        await open(pagesPdf([{ content: '2 0 0 2 0 0 cm', size: [400, 200], entries }])),
        await newStamper(...size),
      ];
      for (const [setter, data] of Object.entries({ ...settings, setAsAnnotation: { annotation } }))
        await stamper[setter](data);
      await stamper.stampPage({ dest_doc, page: await artwork(), dest_pages: await pages(1) });
      const pdf = flattened(await save(dest_doc));
      const ink = inkOf(pdf);
      assert.ok(
        ink.every((value, i) => Math.abs(value - expected[i]) <= 1),
        `${ink}`,
      );
      assert.deepEqual(drawPage(pdf).at(ink[0] + 3, ink[1] + 3), [0, 0, 255]);
    }
  });
}

test('an image lies over the content with its opacity, or under it', async () => {
  for (const [background, expected] of [
    [false, 128],
    [true, 0],
  ]) {
    const [doc, stamper] = [
      await open(pagesPdf([{ content: '0 0 50 100 re f', size: [100, 100] }])),
      await newStamper(RELATIVE, 1, 1),
    ];
    const img = await call('imageCreateFromMemory2', {
      doc,
      buf: bytes(png(1, [[255, 0, 0, 255]])),
      encoder_hints: '0',
    });
    await stamper.setOpacity({ opacity: 0.5 });
    await stamper.setAsBackground({ background });
    await stamper.stampImage({ dest_doc: doc, img, dest_pages: await pages(1) });
    const page = drawPage(await save(doc));
    assert.ok(Math.abs(page.at(25, 50)[0] - expected) <= 2 && Math.abs(page.at(75, 50)[1] - 128) <= 2);
  }
});

test('text stamps are found and deleted after reopening', async () => {
  const original = textPdf('one', 'two', 'three');
  const [dest_doc, stamper] = [await open(original), await newStamper(FONT_SIZE, 40)];
  await stamper.setFont({ font: await call('fontCreate', { doc: await open(original), type: 8 }) });
  await stamper.setFontColor({ font_color: await color(1, 0, 0, 0) });
  await stamper.setTextAlignment({ text_alignment: 1 });
  await stamper.stampText({ dest_doc, txt: 'Draft Привет\nonly', dest_pages: await pages(1, 2) });
  await stamper.setAsAnnotation({ annotation: true });
  await stamper.stampText({ dest_doc, txt: 'Note', dest_pages: await pages(2) });
  const stamped = await save(dest_doc);
  checkPdf(stamped);
  assert.match(pdfText(stamped, '-l', 1), /Draft Привет\s+only/);
  assert.match(pdfText(stamped, '-bbox'), /xMin="(3\d\d)[^"]*"[^>]*>only/);

  const doc = await open(stamped);
  const stampedPages = () =>
    Promise.all(
      [1, 2, 3].map(async (number) => call('stamperHasStamps', { doc, page_set: await pages(number) })),
    );
  assert.deepEqual(await stampedPages(), [true, true, false]);
  await call('stamperDeleteStamps', { doc, page_set: await pages(2, 9) });
  assert.deepEqual(await stampedPages(), [true, false, false]);
  const cleaned = await save(doc);
  assert.equal(difference(drawPage(cleaned, { page: 2 }), drawPage(original, { page: 2 }), 0), 0);
  assert.doesNotMatch(pdfSource(cleaned), /\(Note\)/);
});

test('a stamp for paper only is not shown on screen', async () => {
  for (const annotation of [false, true]) {
    const [dest_doc, stamper] = [await open(pagesPdf([showText('')])), await newStamper(RELATIVE, 0.5, 0.5)];
    await stamper.setAsAnnotation({ annotation });
    await stamper.showsOnScreen({ on_screen: false });
    await stamper.stampText({ dest_doc, txt: 'Copy', dest_pages: await pages(1) });
    const pdf = await save(dest_doc);
    assert.equal(inkOf(pdf)[2], 0);
    assert.match(
      annotation ? run('pdftops', asFile(pdf), '-').toString() : pdfSource(pdf),
      annotation ? /\(Copy\)|\(C/ : /\/PrintState \/ON/,
    );
  }
});
