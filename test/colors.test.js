'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, bytes, color, open, rect, matrix } = require('./support/client');
const { pagesPdf, stream } = require('./support/fixtures');
const { picture, tempFile } = require('./support/judges');
const { swappingProfile } = require('./support/pictures');
const { canvas, newDoc } = require('./support/viewer');

/** The handle of the first of these objects, which are numbered from 3. */
async function objectOf(...objects) {
  return call('SDFDoc.getObj', { doc: await open(pagesPdf([''], { objects })), obj_num: 3 });
}
const spaceOf = async (...objects) =>
  on('ColorSpace', { cs: await call('colorSpaceCreate', { color_space: await objectOf(...objects) }) });

async function colorOf(components) {
  const cp = await color();
  await call('ColorPt.setColorantNum', { cp, num: components.length });
  for (const [colorant_index, colorant_value] of components.entries())
    await call('ColorPt.setByIndex', { cp, colorant_index, colorant_value });
  return cp;
}

async function assertColor(promise, expected, message, tolerance = 0.004) {
  const cp = await promise;
  const actual = await Promise.all(
    expected.map((_, colorant_index) => call('ColorPt.get', { cp, colorant_index })),
  );
  assert.ok(
    actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance),
    `${message}: ${actual} is not ${expected}`,
  );
}

const UNIT_RGB = '/Range [0 1 0 1 0 1]';
const ramp = (from, to) => `<< /FunctionType 2 /Domain [0 1] /C0 [${from}] /C1 [${to}] /N 1 >>`;
const calculator = (program, inputs = 1) =>
  stream(program, `/FunctionType 4 /Domain [${'0 1 '.repeat(inputs)}] ${UNIT_RGB}`);
const SPOT = '[/Separation /Spot /DeviceRGB 4 0 R]';

test('every family of colour space and every type of function gives the colour that the standard defines', async () => {
  const samples = Buffer.from([0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255]);
  const cases = [
    [['[/CalGray << /WhitePoint [0.9505 1 1.089] >>]'], 3, [0.214], [0.5, 0.5, 0.5]],
    [
      [
        '[/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [2 2 2] /Matrix [.4124 .2126 .0193 .3576 .7152 .1192 .1805 .0722 .9505] >>]',
      ],
      4,
      [1, 0.4626, 0],
      [1, 0.5, 0],
    ],
    [['[/Lab << /WhitePoint [0.9642 1 0.8249] >>]'], 5, [54.29, 80.81, 69.89], [1, 0, 0]],
    [['[/ICCBased 4 0 R]', stream(swappingProfile(), '/N 3')], 6, [1, 0.214, 0], [0, 0.5, 1]],
    [['[/ICCBased 4 0 R]', stream('damaged', '/N 3')], 6, [1, 0.2, 0], [1, 0.2, 0]],
    [['[/Indexed /DeviceRGB 1 <000000 FF3300>]'], 7, [9], [1, 0.2, 0]],
    [[SPOT, ramp('1 1 1', '0 0.5 1')], 9, [0.5], [0.5, 0.75, 1]],
    [
      [
        SPOT,
        `<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 1 0] /Functions [${ramp('0 0 0', '1 0 0')} ${ramp('0 0 0', '0 1 0')}] >>`,
      ],
      9,
      [0.6],
      [0, 0.8, 0],
    ],
    [
      [
        SPOT,
        calculator(
          '{ dup 0.5 gt not { 0 } { 90 mul sin 1 } ifelse % why\n 7 2 idiv 1 bitshift 10 div 3 -1 roll }',
        ),
      ],
      9,
      [2 / 3],
      [1, 0.6, 0.866],
    ],
    [
      [
        '[/DeviceN [/A /B] /DeviceRGB 4 0 R]',
        stream(samples, `/FunctionType 0 /Domain [0 1 0 1] ${UNIT_RGB} /Size [2 2] /BitsPerSample 8`),
      ],
      10,
      [0.5, 0.25],
      [0.5, 0.25, 0.125],
    ],
    [
      ['[/DeviceN [/A /B /C /D /E /F] /DeviceRGB 4 0 R]', calculator('{ 6 3 roll pop pop pop }', 6)],
      10,
      [0, 0, 0, 0.1, 0.2, 0.3],
      [0.1, 0.2, 0.3],
    ],
  ];
  for (const [objects, type, components, rgb] of cases) {
    const space = await spaceOf(...objects);
    assert.deepEqual([await space.getType(), await space.getComponentNum()], [type, components.length]);
    await assertColor(space.convert2RGB({ in_color: await colorOf(components) }), rgb, objects[0], 0.01);
  }
});

test('a colour space tells of its parts, and refuses questions that are not for it', async () => {
  const indexed = await spaceOf(
    '[/Indexed [/Lab << /WhitePoint [1 1 1] /Range [-50 50 0 10] >>] 1 <000000 FF00FF>]',
  );
  assert.equal(await indexed.getHighVal(), 1);
  await assertColor(indexed.getBaseColor({ color_idx: 257 }), [100, -50, 10], 'palette');
  await assert.rejects(indexed.getBaseColor({ color_idx: 2 }), /Palette/);
  const lab = on('ColorSpace', { cs: await indexed.getBaseColorSpace() });
  assert.deepEqual(await lab.initComponentRanges({ num_comps: 3 }), { decode_low: 0, decode_range: 100 });
  for (const num_comps of [0, 4])
    await assert.rejects(lab.initComponentRanges({ num_comps }), /3 components/);
  for (const question of ['getHighVal', 'getTintFunction', 'getAlternateColorSpace'])
    await assert.rejects(lab[question]());

  const all = await spaceOf(`[/Separation /All /DeviceCMYK ${ramp('0 0 0 0', '0 1 0 0.5')}]`);
  assert.deepEqual([await all.isAll(), await all.isNone()], [true, false]);
  await assertColor(all.convert2CMYK({ in_color: await all.initColor() }), [0, 1, 0, 0.5], 'inks stay inks');
  const tint = on('Function', { f: await all.getTintFunction() });
  assert.deepEqual(
    [await tint.getType(), await tint.getInputCardinality(), await tint.getOutputCardinality()],
    [2, 1, 4],
  );

  const rgb = on('ColorSpace', { cs: await call('colorSpaceCreateDeviceRGB') });
  assert.equal(await call('Obj.getName', { o: await rgb.getSDFObj() }), 'DeviceRGB');
  await assertColor(rgb.convert2Gray({ in_color: await color(1, 0, 0) }), [0.3], 'gray');
  await assertColor(rgb.convert2CMYK({ in_color: await color(0.8, 0.5, 0) }), [0, 0.3, 0.8, 0.2], 'CMYK');
  await call('ColorSpace.destroy', { auto_dealloc_obj: rgb.cs });
  await assert.rejects(rgb.getType(), /ColorSpace/);
});

test('hostile colour spaces and functions are errors', async () => {
  const cases = [
    ['[/Indexed 3 0 R 1 <00>]'],
    ['[/Indexed]'],
    [SPOT, '<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [4 0 R 4 0 R] >>'],
    [SPOT, stream('', `/FunctionType 0 /Domain [0 1] ${UNIT_RGB} /Size [2000000000] /BitsPerSample 8`)],
    [SPOT, calculator('{'.repeat(100000))],
    [SPOT, calculator('{ pop pop }')],
    [SPOT, calculator('{ 1 -5 index }')],
  ];
  for (const objects of cases) {
    await assert.rejects(async () => (await spaceOf(...objects)).convert2RGB({ in_color: await color(1) }), {
      type: 'PagewrightError',
    });
  }
});

test('patterns and shadings report their entries and colours', async () => {
  const axial = `<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [1 2 3 4] /Domain [0 0.5] /Extend [false true] /Background [0 1 0]
                    /Function [${ramp(0, 1)} ${ramp(1, 0)} ${ramp(0.2, 0.2)}] >>`;
  const pattern = on('PatternColor', {
    pc: await call('patternColorCreate', {
      pattern: await objectOf(`<< /PatternType 2 /Shading ${axial} >>`),
    }),
  });
  const shading = on('Shading', { s: await pattern.getShading() });
  assert.deepEqual(
    [
      await pattern.getType(),
      await shading.getType(),
      await shading.getParamEnd(),
      await shading.isExtendEnd(),
    ],
    [2, 1, 0.5, true],
  );
  assert.deepEqual(await shading.getCoords(), { x0: 1, y0: 2, x1: 3, y1: 4 });
  await assertColor(shading.getColor({ t: 0.25 }), [0.25, 0.75, 0.2], 'axial', 1e-9);
  await assertColor(shading.getBackground(), [0, 1, 0], 'background');
  for (const question of [shading.getCoordsRadial, shading.getDomain, shading.getBBox, pattern.getXStep])
    await assert.rejects(question());

  const shading_dict = await objectOf(
    '<< /ShadingType 1 /ColorSpace /DeviceRGB /Function 4 0 R >>',
    calculator('{ 1 }', 2),
  );
  const plane = on('Shading', { s: await call('shadingCreate', { shading_dict }) });
  assert.deepEqual(await plane.getDomain(), { xmin: 0, xmax: 1, ymin: 0, ymax: 1 });
  await assertColor(plane.getColorForFunction({ t1: 0.1, t2: 0.7 }), [0.1, 0.7, 1], 'function-based', 1e-9);
  await assert.rejects(call('PatternColor.destroy', { auto_dealloc_obj: plane.s }), /PatternColor/);
  await call('Shading.destroy', { auto_dealloc_obj: plane.s });
  await assert.rejects(plane.getType(), /Shading/);

  const cell = stream(
    '',
    '/PatternType 1 /PaintType 2 /TilingType 2 /BBox [0 0 4 5] /XStep 6 /YStep 7 /Matrix [2 0 0 2 1 1]',
  );
  const tiling = on('PatternColor', {
    pc: await call('patternColorCreate', { pattern: await objectOf(cell) }),
  });
  const answers = await Promise.all(
    ['getType', 'getTilingType', 'getBBox', 'getYStep', 'getMatrix'].map((name) => tiling[name]()),
  );
  assert.deepEqual(answers, [1, 1, rect(0, 0, 4, 5), 7, matrix(2, 0, 0, 2, 1, 1)]);
});

/** The middle pixel of a 10 by 10 page of this content, with `space` as /C and as the default spaces, and `space`; /Sh is cyan. */
async function drawnCentre(content, space) {
  const cyan = calculator('{ pop pop 1 0 0 0 }', 2).replace(UNIT_RGB, '/Range [0 1 0 1 0 1 0 1]');
  const shading =
    '/Shading << /Sh << /ShadingType 1 /ColorSpace /DeviceCMYK /Matrix [10 0 0 10 0 0] /Function 4 0 R >> >>';
  const resources = `/ColorSpace << /C 3 0 R /DefaultGray 3 0 R /DefaultRGB 3 0 R /DefaultCMYK 3 0 R >> ${shading}`;
  const doc = await open(pagesPdf([{ content, resources, size: [10, 10] }], { objects: [space, cyan] }));
  const drawer = on('PDFDraw', {
    d: await call('pdfDrawCreate', { dpi: 72 }),
    page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
  });
  const { width, height, stride, buf } = await drawer.getBitmap({ pix_fmt: 2 });
  const cs = await call('colorSpaceCreate', {
    color_space: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
  });
  return { pixel: picture(width, height, Buffer.from(buf), stride / width).at(5, 5), cs };
}

test('pages draw calibrated, default and device colours as they convert', async () => {
  const SRGB_MATRIX = '/Matrix [.4124 .2126 .0193 .3576 .7152 .1192 .1805 .0722 .9505]';
  const CAL_RGB = `[/CalRGB << /WhitePoint [0.9505 1 1.089] ${SRGB_MATRIX} >>]`;
  const CAL_GRAY = '[/CalGray << /WhitePoint [0.9505 1 1.089] >>]';
  const LAB = '[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]';
  const inline = (space, hex) =>
    `q 10 0 0 10 0 0 cm BI /W 1 /H 1 /BPC 8 /CS ${space} ID ${Buffer.from(hex, 'hex').toString('latin1')} EI Q`;
  const fill = (operator) => `${operator} 0 0 10 10 re f`;
  // Linear light of 0.25 is 137 in sRGB, and L* 53.585 is sRGB's middle gray. Device CMYK is a coated press's.
  // The last entry is the picture with colour management off.
  const cases = [
    ['CalRGB', CAL_RGB, fill('/C cs .25 .25 .25 sc'), [0.25, 0.25, 0.25], [137, 137, 137], 0, [64, 64, 64]],
    [
      'CalRGB image',
      CAL_RGB,
      inline('/C', '404040'),
      [64 / 255, 64 / 255, 64 / 255],
      [137, 137, 137],
      0,
      [64, 64, 64],
    ],
    ['CalGray', CAL_GRAY, fill('/C cs .25 sc'), [0.25], [137, 137, 137], 0, [64, 64, 64]],
    ['Lab', LAB, fill('/C cs 53.585 0 0 sc'), [53.585, 0, 0], [128, 128, 128], 0, [128, 128, 128]],
    ['Lab image', LAB, inline('/C', '898080'), [137 / 2.55, 0, 0], [128, 128, 128], 0, [128, 128, 128]],
    ['DefaultRGB', CAL_RGB, fill('.25 .25 .25 rg'), [0.25, 0.25, 0.25], [137, 137, 137], 0, [63, 63, 63]],
    [
      'DefaultRGB image',
      CAL_RGB,
      inline('/RGB', '404040'),
      [64 / 255, 64 / 255, 64 / 255],
      [137, 137, 137],
      0,
      [64, 64, 64],
    ],
    ['DefaultGray', CAL_GRAY, fill('.25 g'), [0.25], [137, 137, 137], 0, [63, 63, 63]],
    ['cyan', '/DeviceCMYK', fill('1 0 0 0 k'), [1, 0, 0, 0], [0, 165, 230], 8, [0, 255, 255]],
    ['black', '/DeviceCMYK', fill('0 0 0 1 k'), [0, 0, 0, 1], [35, 31, 32], 5, [0, 0, 0]],
    ['cyan shading', '/DeviceCMYK', '/Sh sh', [1, 0, 0, 0], [0, 165, 230], 8, [0, 255, 255]],
    ['cyan image', '/DeviceCMYK', inline('/CMYK', 'ff000000'), [1, 0, 0, 0], [0, 165, 230], 8, [0, 255, 255]],
    ['CMYK', '/DeviceCMYK', fill('.2 0 1 .1 k'), [0.2, 0, 1, 0.1], null, 0, [178.5, 229.5, 0]],
  ];
  const near = (actual, expected, tolerance) =>
    actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
  for (const [name, space, content, components, target, tolerance, plain] of cases) {
    for (const [t, expected] of [
      [0, target],
      [2, plain],
    ]) {
      await call('corvexSetColorManagement', { t });
      const { pixel, cs } = await drawnCentre(content, space);
      const rgb = await call('ColorSpace.convert2RGB', { cs, in_color: await colorOf(components) });
      const conversion = await Promise.all(
        [0, 1, 2].map(
          async (colorant_index) => 255 * (await call('ColorPt.get', { cp: rgb, colorant_index })),
        ),
      );
      assert.ok(near(pixel, conversion, 1.5), `${name}, mode ${t}: drawn ${pixel}, converted ${conversion}`);
      assert.ok(
        !expected || near(pixel, expected, t === 0 ? tolerance + 1 : 1),
        `${name}, mode ${t}: drawn ${pixel}, not ${expected}`,
      );
    }
  }
  // The same image again, after each change of the setting.
  const doc = await open(pagesPdf([{ content: cases.at(-2)[2], size: [10, 10] }]));
  const page = await call('PDFDoc.getPage', { doc, page_number: 1 });
  for (const [t, expected] of [
    [0, [0, 159, 228]],
    [2, [0, 255, 255]],
    [0, [0, 159, 228]],
  ]) {
    await call('corvexSetColorManagement', { t });
    const { width, height, stride, buf } = await on('PDFDraw', {
      d: await call('pdfDrawCreate', { dpi: 72 }),
      page,
    }).getBitmap({ pix_fmt: 2 });
    assert.ok(
      near(picture(width, height, Buffer.from(buf), stride / width).at(5, 5), expected, 2),
      `mode ${t} again`,
    );
  }
});

test('an image that cannot be loaded leaves the colour spaces of later marks as they are', async () => {
  // A mesh in Lab of sRGB's middle gray, which MuPDF converts itself, drawn after an image whose space is unknown.
  const vertex = (x, y) => [0, x, y, 137, 128, 128];
  const mesh = stream(
    Buffer.from([
      ...vertex(0, 0),
      ...vertex(255, 0),
      ...vertex(0, 255),
      ...vertex(255, 0),
      ...vertex(255, 255),
      ...vertex(0, 255),
    ]).toString('latin1'),
    '/ShadingType 4 /ColorSpace [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>] /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 10 0 10 0 100 -128 127 -128 127]',
  );
  const broken = stream(
    '\x80',
    '/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /Nonsense /BitsPerComponent 8',
  );
  const page = (content) => ({
    content,
    size: [10, 10],
    resources: '/Shading << /Sh 3 0 R >> /XObject << /Im 4 0 R >>',
  });
  const d = await call('pdfDrawCreate', { dpi: 72 });
  const pixels = [];
  // Each in a document of its own, whose spaces are loaded anew.
  for (const content of ['/Sh sh', 'q 10 0 0 10 0 0 cm /Im Do Q /Sh sh', '/Sh sh']) {
    const doc = await open(pagesPdf([page(content)], { objects: [mesh, broken] }));
    const { width, height, stride, buf } = await call('PDFDraw.getBitmap', {
      d,
      page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
      pix_fmt: 2,
    });
    pixels.push(picture(width, height, Buffer.from(buf), stride / width).at(5, 5));
  }
  const [gray] = pixels[0];
  assert.ok(gray > 100 && gray < 150, `${pixels[0]}`);
  for (const pixel of pixels)
    assert.ok(
      pixel.every((value) => Math.abs(value - gray) <= 1),
      `${pixels.join(' / ')}`,
    );
});

test('pages that share an image in CMYK draw it alike in parallel, at any size', async () => {
  const samples = Buffer.alloc(300 * 300 * 4);
  for (let i = 0; i < samples.length; i += 4) samples[i] = 255;
  const image = stream(
    samples,
    '/Type /XObject /Subtype /Image /Width 300 /Height 300 /ColorSpace /DeviceCMYK /BitsPerComponent 8',
  );
  const page = {
    size: [100, 100],
    resources: '/XObject << /Im 3 0 R >>',
    content: 'q 100 0 0 100 0 0 cm /Im Do Q',
  };
  const { docId } = await newDoc(pagesPdf(Array(8).fill(page), { objects: [image] }));
  const sizes = [100, 101, 102].flatMap((width) =>
    Array.from({ length: 8 }, (_, pageIndex) => ({ pageIndex, width, height: width })),
  );
  for (const picture of await Promise.all(sizes.map((request) => canvas(docId, request))))
    assert.deepEqual(picture.at(50, 50), [0, 159, 228]);
});

test('profiles give colours their meaning while colour management is on', async () => {
  const [doc, in_color, profile] = [await open(pagesPdf([''])), await color(1, 0, 0), swappingProfile()];
  const spaces = [
    await call('colorSpaceCreateICCFromBuffer', { doc, buf: bytes(profile) }),
    await call('colorSpaceCreateDeviceRGB'),
  ];
  await assert.rejects(call('colorSpaceCreateICCFromBuffer', { doc, buf: bytes('') }), /not an ICC profile/);
  await assert.rejects(
    call('corvexSetDefaultDeviceCMYKProfileFromFilter', {
      stream: await call('filterCreateFromMemory', { buf: bytes(profile) }),
    }),
    /not for CMYK/,
  );
  await assertColor(
    call('ColorSpace.convert2CMYK', { cs: spaces[0], in_color }),
    [1, 1, 0, 0],
    'to CMYK',
    0.01,
  );
  await call('corvexSetDefaultDeviceRGBProfile', { icc_filename: tempFile('.icc', profile) });
  for (const [t, expected] of [
    [0, [0, 0, 1]],
    [2, [1, 0, 0]],
  ]) {
    await call('corvexSetColorManagement', { t });
    for (const cs of spaces)
      await assertColor(call('ColorSpace.convert2RGB', { cs, in_color }), expected, `mode ${t}`, 0.01);
  }
});
