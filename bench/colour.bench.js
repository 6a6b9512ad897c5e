// Drawing pages of DeviceCMYK at 150 dpi, as a press prints it and by the plain formula, beside the same pages
// in DeviceRGB. Each page fills itself with an image of its own and with 500 rectangles.
'use strict';
const zlib = require('node:zlib');
const { call, shutdown } = require('../client');
const { arrayBufferOf, medianTimes } = require('./support');
const { pagesPdf, stream } = require('../test/support/fixtures');

const PAGES = 20;
const SIDE = 1500;
const SCALE = 150 / 72;

function pagesIn(space, components) {
  // Gradients, which change from pixel to pixel as photographs do.
  const samples = Buffer.alloc(SIDE * SIDE * components);
  for (let y = 0, i = 0; y < SIDE; y++) {
    for (let x = 0; x < SIDE; x++) {
      for (const value of [x, y, (x + y) / 2, (x * y) / SIDE].slice(0, components))
        samples[i++] = (value * 255) / SIDE;
    }
  }
  const image = stream(
    zlib.deflateSync(samples),
    `/Type /XObject /Subtype /Image /Width ${SIDE} /Height ${SIDE} /ColorSpace /${space} /BitsPerComponent 8 /Filter /FlateDecode`,
  );
  const operator = components === 4 ? 'k' : 'rg';
  const rectangles = Array.from({ length: 500 }, (_, i) => {
    const color = Array.from({ length: components }, (__, k) => (((i * (k + 3)) % 11) / 10).toFixed(1)).join(
      ' ',
    );
    return `${color} ${operator} ${(i % 25) * 20} ${Math.floor(i / 25) * 30} 18 28 re f`;
  }).join('\n');
  // Each its own image, so that each converts its own.
  const pages = Array.from({ length: PAGES }, (_, i) => ({
    size: [500, 600],
    resources: `/XObject << /Im ${3 + i} 0 R >>`,
    content: `q 500 0 0 600 0 0 cm /Im Do Q\n${rectangles}`,
  }));
  return pagesPdf(pages, { objects: Array(PAGES).fill(image) });
}

const drawAll = (file) => async () => {
  const { docId, pageDimensions } = await call('NewDoc', { value: arrayBufferOf(file) });
  for (const [pageIndex, page] of Object.values(pageDimensions).entries()) {
    const [width, height] = [Math.ceil(page.width * SCALE), Math.ceil(page.height * SCALE)];
    await call('GetCanvas', {
      docId,
      pageIndex,
      width,
      height,
      rotation: 0,
      renderOptions: { renderAnnots: true },
    });
  }
  await call('DeleteDocument', { docId });
};

(async () => {
  const [cmyk, rgb] = [drawAll(pagesIn('DeviceCMYK', 4)), drawAll(pagesIn('DeviceRGB', 3))];
  const managed = (on, job) => async () => {
    await call('corvexSetColorManagement', { t: on ? 0 : 2 });
    await job();
  };
  const jobs = {
    'CMYK as printed': managed(true, cmyk),
    'CMYK by formula': managed(false, cmyk),
    RGB: managed(true, rgb),
    'RGB unmanaged': managed(false, rgb),
  };
  const times = await medianTimes(Object.values(jobs), 5);
  console.log(
    `  ${Object.keys(jobs)
      .map((name, index) => `${name} ${(times[index] / PAGES).toFixed(1)} ms`)
      .join(', ')} a page`,
  );
  shutdown();
})();
