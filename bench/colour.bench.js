// Drawing pages of DeviceCMYK at 150 dpi, as a press prints it and by the plain formula, beside the same pages
// in DeviceRGB. Each page fills itself with an image of its own and with 500 rectangles. And the first draw of
// a photograph in a space of its own, on all threads: the time and the cores that it takes.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { call, shutdown } = require('../client');
const { arrayBufferOf, medianTimes } = require('./support');
const { pagesPdf, stream } = require('../test/support/fixtures');
const { swappingProfile } = require('../test/support/pictures');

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

/**
 * A letter page of a photograph of 1366 x 2048 pixels: a JPEG in an ICC-based space with a soft mask, as a
 * camera's picture is placed. Undefined without Poppler's pdftoppm, which writes the JPEG.
 */
function photographPage() {
  const [width, height] = [1366, 2048];
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bench-'));
  // Shaded, with a fine grain over it that the encoder cannot smooth away.
  const grain = Buffer.from(
    Array.from({ length: 300 * 450 * 3 }, (_, index) => ((index + 1) * 2654435761) >>> 24),
  );
  const source = pagesPdf(
    [
      {
        size: [width, height],
        content: `/Sh sh q /Faint gs ${width} 0 0 ${height} 0 0 cm /Grain Do Q`,
        resources: `/Shading << /Sh << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [400 900 10 700 1200 1500] /Extend [true true]
                    /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0.8 0.2] /C1 [0.1 0.2 0.7] >> >> >>
                    /ExtGState << /Faint << /ca 0.25 >> >> /XObject << /Grain 3 0 R >>`,
      },
    ],
    {
      objects: [
        stream(
          zlib.deflateSync(grain),
          '/Subtype /Image /Width 300 /Height 450 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /FlateDecode',
        ),
      ],
    },
  );
  fs.writeFileSync(path.join(folder, 'source.pdf'), source);
  const drawn = spawnSync('pdftoppm', ['-r', '72', '-singlefile', '-jpeg', 'source.pdf', 'photograph'], {
    cwd: folder,
  });
  if (drawn.error || drawn.status !== 0) return undefined;
  const jpeg = fs.readFileSync(path.join(folder, 'photograph.jpg'));
  // Opaque in the middle, fading towards the corners.
  const mask = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const far = Math.hypot(x - width / 2, y - height / 2) / Math.hypot(width / 2, height / 2);
      mask[y * width + x] = Math.max(0, Math.min(255, Math.round(255 * (1.2 - far))));
    }
  }
  return pagesPdf([{ content: 'q 528 0 0 792 42 0 cm /Im Do Q', resources: '/XObject << /Im 3 0 R >>' }], {
    objects: [
      stream(
        jpeg,
        `/Subtype /Image /Width ${width} /Height ${height} /BitsPerComponent 8 /ColorSpace [/ICCBased 4 0 R] /SMask 5 0 R /Filter /DCTDecode`,
      ),
      stream(swappingProfile(), '/N 3'),
      stream(
        zlib.deflateSync(mask),
        `/Subtype /Image /Width ${width} /Height ${height} /BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /FlateDecode`,
      ),
    ],
  });
}

/** The medians of the first draw of the page in a new document, and of the draw after it: wall and CPU, in ms. */
async function firstDraws(file, rounds) {
  const [first, again] = [
    { wall: [], cpu: [] },
    { wall: [], cpu: [] },
  ];
  for (let round = 0; round < rounds; round++) {
    const { docId, pageDimensions } = await call('NewDoc', { value: arrayBufferOf(file) });
    const { width, height } = pageDimensions[1];
    const request = {
      docId,
      pageIndex: 0,
      width: Math.ceil(width * SCALE),
      height: Math.ceil(height * SCALE),
      rotation: 0,
      renderOptions: {},
    };
    for (const times of [first, again]) {
      const [cpu, start] = [process.cpuUsage(), performance.now()];
      await call('GetCanvas', request);
      const { user, system } = process.cpuUsage(cpu);
      times.wall.push(performance.now() - start);
      times.cpu.push((user + system) / 1000);
    }
    await call('DeleteDocument', { docId });
  }
  const median = (list) => list.sort((a, b) => a - b)[rounds >> 1].toFixed(0);
  return [first, again].map(({ wall, cpu }) => `${median(wall)} ms (CPU ${median(cpu)} ms)`);
}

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
  await call('corvexSetColorManagement', { t: 0 });
  const photograph = photographPage();
  if (photograph) {
    const [first, again] = await firstDraws(photograph, 9);
    console.log(`  A photograph in an ICC-based space: first draw ${first}, again ${again}`);
  } else {
    console.log('  A photograph in an ICC-based space: not drawn without pdftoppm');
  }
  shutdown();
})();
