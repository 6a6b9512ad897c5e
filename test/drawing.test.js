'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { setImmediate: nextTurn } = require('node:timers/promises');
const { call, callbacks, matrix, on, open, rect } = require('./support/client');
const { pagesPdf, showText, stream } = require('./support/fixtures');
const { difference, drawPage, picture, run, tempFile } = require('./support/judges');

const square = (rgb) => stream(`${rgb} rg 0 0 1 1 re f`, '/Subtype /Form /BBox [0 0 1 1]');
const pdf = pagesPdf(
  [
    {
      size: [200, 100],
      content: `1 0 0 rg 0 50 50 50 re f /Gold cs 1 scn 100 0 50 50 re f 0 g ${showText('Text', 60, 60)}`,
      resources:
        '/ColorSpace << /Gold [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0 0 0] /C1 [0 0 1 0] >>] >>',
      entries: '/Annots [<< /Subtype /Stamp /Rect [180 0 200 10] /AP << /N 3 0 R /D 4 0 R >> >>]',
    },
    '/Missing Do 1 2 nonsense',
  ],
  { objects: [square('0 0 1'), square('0 1 0')] },
);
const pageOf = async (page_number) => call('PDFDoc.getPage', { doc: await open(pdf), page_number });
const newDrawer = async (dpi) =>
  on('PDFDraw', { d: await call('pdfDrawCreate', { dpi }), page: await pageOf(1) });
const pictureOf = ({ width, height, stride, buf }) =>
  picture(width, height, Buffer.from(buf), stride / width);

test('a page is drawn at the chosen size, turn, clip and background', async () => {
  assert.ok(
    difference(pictureOf(await (await newDrawer(144)).getBitmap()), drawPage(pdf, { dpi: 144 })) < 0.01,
  );
  const RED = [255, 0, 0];
  const cases = [
    [{ setImageSize: { width: 100, height: 100, preserve_aspect_ratio: true } }, [100, 50], [5, 5], RED],
    [{ setImageSize: { width: 100, height: 100 } }, [100, 100], [20, 45], RED],
    [{ setRotate: { r: 1 } }, [100, 200], [90, 10], RED],
    [{ setFlipYAxis: { flip_y: true } }, [200, 100], [10, 90], RED],
    [{ setClipRect: { rect: rect(40, 40, 60, 55) } }, [20, 15], [2, 2], RED],
    [{ setDefaultPageColor: { r: 1, g: 2, b: -1 } }, [200, 100], [10, 90], [1, 2, 255]],
    [{ setDrawAnnotations: { render_annots: false } }, [200, 100], [190, 95], [255, 255, 255]],
  ];
  for (const [setters, size, place, color] of cases) {
    const drawer = await newDrawer(72);
    for (const [name, data] of Object.entries(setters)) await drawer[name](data);
    const drawn = pictureOf(await drawer.getBitmap({ pix_fmt: 2 }));
    assert.deepEqual(
      [drawn.width, drawn.height, drawn.at(...place)],
      [...size, color],
      Object.keys(setters)[0],
    );
  }
  const cmyk = await (await newDrawer(72)).getBitmap({ pix_fmt: 7 });
  assert.deepEqual(
    [cmyk.stride, Buffer.from(cmyk.buf).toString('hex', 10 * 1000 + 10 * 5, 10 * 1000 + 11 * 5)],
    [1000, '00ffff00ff'],
  );
  await assert.rejects((await newDrawer(90_000)).getBitmap());
});

test('image files follow their format or their extension', async () => {
  const drawer = await newDrawer(100);
  const signatures = { '.png': '89504e47', '.JPG': 'ffd8ffe0', '.tif': '49492a00' };
  for (const [extension, signature] of Object.entries(signatures)) {
    const filename = tempFile(extension);
    await drawer.export({ filename, format: null, encoder_params: '0' });
    assert.equal(fs.readFileSync(filename).toString('hex', 0, 4), signature);
    assert.match(run('tesseract', filename, 'stdout', '--psm', 11).toString(), /Text/);
  }
  await drawer.setPageTransparent({ is_transparent: true });
  assert.equal(
    Buffer.from(await drawer.exportBuffer({ format: 'PNG', encoder_params: '0' }))[25],
    6,
    'the colour type is RGBA',
  );
  await assert.rejects(drawer.exportBuffer({ format: 'GIF', encoder_params: '0' }), /not PNG, JPEG or TIFF/);
});

test('a spot colour has a plate of its own', async () => {
  const plates = await (await newDrawer(72)).getSeparationBitmaps();
  const inkAt = ({ separation_name, data }) => [separation_name, new Uint8Array(data)[75 * 200 + 125]];
  assert.deepEqual(plates.map(inkAt), [
    ['Cyan', 0],
    ['Magenta', 0],
    ['Yellow', 0],
    ['Black', 0],
    ['Gold', 255],
  ]);
  assert.deepEqual([plates[4].y, plates[4].data_size], [255, 20000]);
});

test('a clipped rasterize lays paper and draws only inside the clip, and leaves the other bytes zero', async () => {
  const page = await pageOf(1);
  const r = await call('pdfRasterizerCreate');
  // The scale, the clip in the page's space, and the pixels that it covers.
  const cases = [
    [1, rect(0, 0, 100, 100), [0, 0, 100, 100]],
    [2, rect(50, 25, 150, 75), [100, 50, 300, 150]],
  ];
  for (const [scale, clip, [left, top, right, bottom]] of cases) {
    const [width, height] = [200 * scale, 100 * scale];
    for (const num_comps of [3, 1]) {
      const device_mtx = matrix(scale, 0, 0, -scale, 0, height);
      const data = {
        r,
        page,
        width,
        height,
        stride: width * num_comps,
        num_comps,
        demult: false,
        device_mtx,
        clip,
        scrl_clp_regions: null,
      };
      const drawn = Buffer.from(await call('PDFRasterizer.rasterize', data));
      const inside = (x, y) => x >= left && x < right && y >= top && y < bottom;
      const pixel = (x, y) => drawn.subarray((y * width + x) * num_comps, (y * width + x + 1) * num_comps);
      let outside = 0;
      for (let y = 0; y < height; y++)
        for (let x = 0; x < width; x++) if (!inside(x, y) && pixel(x, y).some((value) => value)) outside++;
      assert.equal(outside, 0, `${num_comps} components at ${scale}x: nothing outside the clip`);
      if (num_comps === 1) {
        assert.equal(pixel(left + 2, bottom - 2)[0], 255, 'paper inside the clip');
        continue;
      }
      // Inside, the pixels are those that Poppler draws of the same part of the page.
      const rgb = Buffer.alloc((right - left) * (bottom - top) * 3);
      for (let y = top; y < bottom; y++)
        for (let x = left; x < right; x++)
          rgb.set([...pixel(x, y)].reverse(), ((y - top) * (right - left) + x - left) * 3);
      const poppler = drawPage(pdf, {
        dpi: 72 * scale,
        options: ['-x', left, '-y', top, '-W', right - left, '-H', bottom - top],
      });
      assert.ok(
        difference(picture(right - left, bottom - top, rgb, 3), poppler) < 0.01,
        `the clip at ${scale}x`,
      );
    }
  }
});

test('the rasterizer fills buffers and filters, and checks their geometry', async () => {
  const view = {
    page: await pageOf(1),
    device_mtx: matrix(1, 0, 0, -1, 0, 100),
    clip: null,
    scrl_clp_regions: null,
    width: 200,
    height: 100,
  };
  const rasterizer = on('PDFRasterizer', { r: await call('pdfRasterizerCreate'), ...view });
  const read = async (filter) =>
    Buffer.from(
      await call('FilterReader.readAllIntoBuffer', { reader: await call('filterReaderCreate', { filter }) }),
    );

  const pixels = Buffer.from(await rasterizer.rasterize({ stride: 804, num_comps: 4 }));
  assert.deepEqual(
    [pixels.toString('hex', 804, 808), pixels.toString('hex', 804 * 99, 804 * 99 + 4)],
    ['0000ffff', '00000000'],
  );
  // A red pixel and the paper in each format. The bytes beyond a row's pixels stay zero.
  const formats = [
    [1, '4c', 'ff'],
    [2, '4cff', '0000'],
    [3, '0000ff', 'ffffff'],
    [4, '0000ffff', '00000000'],
    [5, '00ffff00ff', '0000000000'],
  ];
  for (const [num_comps, red, paper] of formats) {
    const [row, stride] = [200 * num_comps, 200 * num_comps + 3];
    const drawn = Buffer.from(await rasterizer.rasterize({ stride, num_comps }));
    const at = (x, y) => drawn.toString('hex', y * stride + x * num_comps, y * stride + (x + 1) * num_comps);
    const padding = Array.from({ length: 100 }, (_, y) =>
      drawn.toString('hex', y * stride + row, (y + 1) * stride),
    );
    assert.deepEqual(
      [drawn.length, at(10, 10), at(10, 90), new Set(padding)],
      [100 * stride, red, paper, new Set(['000000'])],
      `${num_comps} components`,
    );
  }
  for (const bad of [
    { stride: 799 },
    { height: -1 },
    { stride: 2 ** 30 },
    { num_comps: 0 },
    { num_comps: 6 },
    { num_comps: 9 },
    { device_mtx: null },
  ]) {
    await assert.rejects(rasterizer.rasterize({ stride: 800, num_comps: 4, ...bad }));
  }
  await assert.rejects(rasterizer.rasterize({ stride: -4, num_comps: 4 }), /vector<T> too long/);

  const file_path = tempFile('.raw');
  const chunk = await read(await rasterizer.getChunkRendererPath({ file_path }));
  assert.ok(
    chunk.equals(fs.readFileSync(file_path)) && chunk.subarray(0, 800).equals(pixels.subarray(0, 800)),
  );
  assert.ok(chunk.equals(await read(await rasterizer.getChunkRendererPath({ file_path, device_mtx: null }))));
  assert.deepEqual(
    await rasterizer.rasterizeSeparations({ mtx: null }),
    await rasterizer.rasterizeSeparations({ mtx: view.device_mtx }),
  );

  const annot = await call('Page.getAnnot', { page: view.page, index: 0 });
  assert.equal(
    (await read(await rasterizer.rasterizeAnnot({ annot }))).toString('hex'),
    'ff0000ff'.repeat(200),
  );
  await rasterizer.setAnnotationState({ annot, new_view_state: 2 });
  assert.equal((await read(await rasterizer.rasterizeAnnot({ annot }))).toString('hex', 0, 4), '00ff00ff');

  await rasterizer.setErrorReportProc();
  await rasterizer.rasterize({ stride: 800, num_comps: 4 });
  assert.deepEqual(callbacks, []);
  await rasterizer.rasterize({ page: await pageOf(2), stride: 800, num_comps: 4 });
  while (callbacks.length === 0) await nextTurn();
  assert.equal(callbacks[0].callback_name, 'PDFRasterizer.setErrorReportProc');
  assert.match(callbacks[0].args.message, /Missing/);
});
