'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const zlib = require('node:zlib');
const { test } = require('node:test');
const { call, on, bytes, open, save } = require('./support/client');
const { pagesPdf, stream } = require('./support/fixtures');
const { asFile, checkPdf, drawPage, run, tempFile } = require('./support/judges');
const { png, readGrayPng } = require('./support/pictures');

const NO_HINTS = { encoder_hints: '0' };
const [RED, GREEN, BLUE, WHITE, BLACK] = [
  [255, 0, 0],
  [0, 255, 0],
  [0, 0, 255],
  [255, 255, 255],
  [0, 0, 0],
];

const blankDocument = () => open(pagesPdf([{ size: [100, 100] }]));
const fromFile = (doc, file, hints = NO_HINTS) =>
  call('imageCreateFromMemory2', { doc, buf: bytes(file), ...hints });
const hintsOf = async (json) => ({
  encoder_hints: await call('ObjSet.createFromJson', {
    set: await call('objSetCreate'),
    json: JSON.stringify(json),
  }),
});
const readAll = async (filter) => [
  ...new Uint8Array(
    await call('FilterReader.readAllIntoBuffer', { reader: await call('filterReaderCreate', { filter }) }),
  ),
];
const rgbaOf = async (img, premultiply) =>
  readAll(await call('filterCreateImage2RGBA', { img, premultiply }));

/** The saved document, with the image over all of its page. */
async function show(doc, img) {
  const [b, w] = [await call('elementBuilderCreate'), await call('elementWriterCreate')];
  await call('ElementWriter.beginOnPage', {
    w,
    page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
    placement: 2,
    resources: '0',
  });
  const element = await call('ElementBuilder.createImageScaled', {
    b,
    img,
    x: 0,
    y: 0,
    hscale: 100,
    vscale: 100,
  });
  await call('ElementWriter.writePlacedElement', { w, element });
  await call('ElementWriter.end', { w });
  const pdf = await save(doc);
  checkPdf(pdf);
  return pdf;
}

function assertHalves(pdf, left, right, message) {
  const page = drawPage(pdf);
  const actual = [...page.at(15, 50), ...page.at(85, 50)];
  assert.ok(
    [...left, ...right].every((value, i) => Math.abs(value - actual[i]) <= 12),
    `${message}: ${actual}`,
  );
}

/** Red on the left and blue on the right, as Poppler writes it with these options. */
function popplerFile(extension, ...options) {
  const pdf = pagesPdf([{ size: [64, 64], content: '1 0 0 rg 0 0 32 64 re f 0 0 1 rg 32 0 32 64 re f' }]);
  const stem = tempFile('');
  run('pdftoppm', '-r', 72, '-singlefile', ...options, asFile(pdf), stem);
  return fs.readFileSync(`${stem}.${extension}`);
}

test('image files of every format appear as they are', async () => {
  const halves = (left, right) => [[...Array(8).fill(left), ...Array(8).fill(right)].flat()];
  const cases = [
    ['PNG with alpha', png(16, halves([...RED, 255], [...BLUE, 128])), RED, [127, 127, 255]],
    [
      'PNG with a palette',
      png(16, [[0, 255]], { depth: 1, colorType: 3, chunks: { PLTE: [...GREEN, ...RED], tRNS: [255, 0] } }),
      GREEN,
      WHITE,
    ],
    ['16-bit PNG', png(16, halves([0, 0], [128, 128]), { depth: 16, colorType: 0 }), BLACK, [128, 128, 128]],
    ['JPEG', popplerFile('jpg', '-jpeg'), RED, BLUE],
    ['TIFF', popplerFile('tif', '-tiff', '-tiffcompression', 'lzw'), RED, BLUE],
    ['TIFF of JPEG strips', popplerFile('tif', '-tiff', '-tiffcompression', 'jpeg'), RED, BLUE],
    ['PPM', popplerFile('ppm'), RED, BLUE],
  ];
  for (const [name, file, left, right] of cases) {
    const doc = await blankDocument();
    assertHalves(await show(doc, await fromFile(doc, file)), left, right, name);
  }
});

test('a JPEG file goes in and comes out untouched', async () => {
  const [doc, jpeg, filename] = [await blankDocument(), popplerFile('jpg', '-jpeg'), tempFile('.jpg')];
  const img = await call('imageCreateFromFile', { doc, filename: tempFile('.jpg', jpeg), ...NO_HINTS });
  assert.ok((await show(doc, img)).includes(jpeg));
  assert.equal(await call('Image.export', { img, filename }), 2);
  assert.deepEqual(fs.readFileSync(filename), jpeg);
});

test('hints choose how samples are stored', async () => {
  const bilevel = png(16, Array(16).fill([0, 255]), { depth: 1, colorType: 0 });
  const cases = [
    [{ JPEG: true, Quality: 90 }, popplerFile('png', '-png'), 'jpeg', RED, BLUE],
    [{ JP2: true }, popplerFile('png', '-png'), 'jpx', RED, BLUE],
    [{ Flate: true }, popplerFile('jpg', '-jpeg'), 'image', RED, BLUE],
    [{ CCITT: true }, bilevel, 'ccitt', BLACK, WHITE],
    [{ JPEG: true }, bilevel, 'image', BLACK, WHITE],
  ];
  for (const [hints, file, stored, left, right] of cases) {
    const doc = await blankDocument();
    const img = await fromFile(doc, file, await hintsOf(hints));
    const pdf = await show(doc, img);
    assert.match(run('pdfimages', '-list', asFile(pdf)).toString(), new RegExp(`\\d +${stored} `));
    assertHalves(pdf, left, right, stored);
    assert.ok(
      (await rgbaOf(img)).slice(0, 3).every((value, i) => Math.abs(value - left[i]) <= 12),
      stored,
    );
  }
});

test('masks of each kind hide what they should, for other readers and in the RGBA filter', async () => {
  const layout = { width: 16, height: 1, ...NO_HINTS };
  const maskers = [
    async (doc, img) =>
      call('Image.setMask', {
        img,
        image_mask: await call('imageCreateImageMask', { doc, buf: bytes([0, 255]), ...layout }),
      }),
    async (doc, img) =>
      call('Image.setSoftMask', {
        img,
        soft_mask: await call('imageCreateSoftMask', { doc, buf: bytes([255, 0]), bpc: 1, ...layout }),
      }),
    async (doc, img) => {
      const mask = await call('PDFDoc.createIndirectArray', { doc });
      for (const value of [0, 0, 0, 0, 200, 255]) await call('Obj.pushBackNumber', { o: mask, value });
      await call('Image.setMaskWithObj', { img, mask });
    },
  ];
  for (const [index, mask] of maskers.entries()) {
    const doc = await blankDocument();
    const buf = bytes([...Array(8).fill(RED), ...Array(8).fill(BLUE)].flat());
    const img = await call('imageCreateFromMemory', {
      doc,
      buf,
      bpc: 8,
      color_space: await call('colorSpaceCreateDeviceRGB'),
      ...layout,
    });
    await mask(doc, img);
    assertHalves(await show(doc, img), RED, WHITE, `mask ${index}`);
    assert.deepEqual((await rgbaOf(img)).slice(28, 36), [...RED, 255, ...BLUE, 0]);
    assert.deepEqual((await rgbaOf(img, true)).slice(32, 36), [0, 0, 0, 0]);
  }
});

test('samples of any depth and colour space become RGB, and survive export', async () => {
  const cases = [
    [
      '/ColorSpace [/Indexed /DeviceRGB 2 <FF0000 00FF00 0000FF>] /BitsPerComponent 2',
      [0b10010000],
      [BLUE, GREEN],
    ],
    ['/ColorSpace /DeviceGray /BitsPerComponent 4 /Decode [1 0]', [0x0c], [WHITE, [51, 51, 51]]],
    ['/ColorSpace /DeviceRGB /BitsPerComponent 16', [255, 255, 0, 0, 0, 0, 0, 0, 51, 51], [RED, [0, 51, 0]]],
    // As a coated press prints them.
    [
      '/ColorSpace /DeviceCMYK /BitsPerComponent 8',
      [255, 0, 255, 0, 0, 0, 0, 255],
      [
        [0, 150, 66],
        [32, 32, 31],
      ],
    ],
    ['/ColorSpace /DeviceGray /BitsPerComponent 1', [0x80], [WHITE, BLACK]],
    [
      '/ColorSpace [/Lab << /WhitePoint [1 1 1] /Range [-128 127 -128 127] >>] /BitsPerComponent 8',
      [255, 128, 128, 0, 128, 128],
      [WHITE, BLACK],
    ],
  ];
  for (const [entries, samples, pixels] of cases) {
    const doc = await open(
      pagesPdf([''], {
        objects: [stream(Buffer.from(samples), `/Subtype /Image /Width 2 /Height 1 ${entries}`)],
      }),
    );
    const obj = await call('SDFDoc.getObj', { doc, obj_num: 3 });
    assert.deepEqual(
      await readAll(await call('filterCreateImage2RGBFromObj', { obj })),
      pixels.flat(),
      entries,
    );
    const image = on('Image', { img: await call('imageCreateFromObj', { image_xobject: obj }) });
    const data = await readAll(await image.getImageData());
    assert.deepEqual([data.slice(0, samples.length), data.length], [samples, await image.getImageDataSize()]);
    for (const method of ['exportAsPng', 'exportAsTiff', 'export']) {
      const filename = tempFile('.image');
      await image[method]({ filename });
      const img = await call('imageCreateFromFile', { doc, filename, ...NO_HINTS });
      assert.deepEqual(
        await readAll(await call('filterCreateImage2RGB', { img })),
        pixels.flat(),
        `${method} ${entries}`,
      );
    }
  }
});

test('alpha passes through a writer and a filter without loss', async () => {
  const [doc, pixels] = [await blankDocument(), [200, 100, 50, 3, 1, 2, 3, 255]];
  const img = await fromFile(doc, png(2, [pixels]));
  for (const command of ['Image.exportAsPngFromStream', 'Image.exportAsTiffFromStream']) {
    const filter = await call('filterCreateMemoryFilter', { buf_sz: 16 });
    await call(command, { img, writer: await call('filterWriterCreate', { filter }) });
    await call('Filter.memoryFilterSetAsInputFilter', { filter });
    assert.deepEqual(
      await rgbaOf(await call('imageCreateFromStream2', { doc, no_own_image_data: filter, ...NO_HINTS })),
      pixels,
    );
  }
});

test('data that does not make an image is refused', async () => {
  const doc = await blankDocument();
  const sound = {
    doc,
    buf: bytes(Buffer.alloc(12)),
    width: 2,
    height: 2,
    bpc: 8,
    color_space: '0',
    ...NO_HINTS,
  };
  const faults = [
    [{ height: 3 }, /needs 18 bytes/],
    [{ width: -1 }, /cannot be -1/],
    [{ bpc: 3 }, /3 bits/],
    [{ width: 2e9, height: 2e9 }, /too large/],
  ];
  for (const [change, message] of faults)
    await assert.rejects(call('imageCreateFromMemory', { ...sound, ...change }), message);
  await assert.rejects(
    call('imageCreateDirectFromMemory', {
      ...sound,
      buf: bytes(popplerFile('jpg', '-jpeg')),
      input_format: 1,
    }),
    /64 by 64/,
  );
  const cut = [
    png(2, [[0, 0]], { colorType: 0 }),
    popplerFile('jpg', '-jpeg'),
    popplerFile('tif', '-tiff'),
  ].map((file) => file.subarray(0, 45));
  for (const file of ['', 'no picture at all', png(1e6, [[0]]), ...cut])
    await assert.rejects(fromFile(doc, file), { type: 'PagewrightError' });

  const img = await call('imageCreateFromMemory', sound);
  await assert.rejects(call('Image.setMask', { img, image_mask: img }), /image mask/);
  await assert.rejects(call('Image.setSoftMask', { img, soft_mask: img }), /gray/);
  const other = await call('imageCreateFromObj', { image_xobject: await call('SDFDoc.getTrailer', { doc }) });
  for (const invalid of ['0', other]) assert.equal(await call('Image.isValid', { img: invalid }), false);
  // A stream of JPEG 2000 data that is not an image, with no colour space to say what its samples are.
  const jpx = await call('SDFDoc.createIndirectStream', {
    doc,
    data_buf: bytes('not an image'),
    no_own_filter_chain: '0',
  });
  await call('Obj.putName', { o: jpx, key: 'Filter', name: 'JPXDecode' });
  const notImage = await call('imageCreateFromObj', { image_xobject: jpx });
  for (const action of ['Image.getImageData', 'Image.getImageDataSize', 'Image.exportAsPng'])
    await assert.rejects(call(action, { img: notImage, filename: tempFile('.png') }), /not an image/);
});

test('colours that were blended with a matte are given without it', async () => {
  const image = (data, entries) =>
    stream(Buffer.from(data), `/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 ${entries}`);
  const doc = await open(
    pagesPdf([''], {
      objects: [
        image([51, 204, 0], '/ColorSpace /DeviceRGB /SMask 4 0 R'),
        image([51], '/ColorSpace /DeviceGray /Matte [0 1 0]'),
      ],
    }),
  );
  const img = await call('imageCreateFromObj', {
    image_xobject: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
  });
  assert.deepEqual(await rgbaOf(img), [...RED, 51]);
});

test('an image of any kind that is too large to decode is refused by every command before its samples are read', async () => {
  const tint = '<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>';
  const kinds = [
    '/ImageMask true',
    '/ColorSpace /DeviceGray /BitsPerComponent 1',
    '/ColorSpace /DeviceGray /BitsPerComponent 8',
    '/ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 4 0 R',
    '/ColorSpace [/Indexed /DeviceRGB 1 <FF000000FF00>] /BitsPerComponent 1',
    `/ColorSpace [/Separation /Spot /DeviceCMYK ${tint}] /BitsPerComponent 8`,
    '/ColorSpace [/Lab << /WhitePoint [0.95 1 1.09] >>] /BitsPerComponent 8',
  ];
  const data = Buffer.alloc(3000, 0x55);
  const decoders = {
    'Image.export': (img) => call('Image.export', { img, filename: tempFile('.image') }),
    'Image.exportAsPng': (img) => call('Image.exportAsPng', { img, filename: tempFile('.png') }),
    'Image.exportAsTiff': (img) => call('Image.exportAsTiff', { img, filename: tempFile('.tif') }),
    'Image.getImageData': (img) => call('Image.getImageData', { img }),
    filterCreateImage2RGB: (img) => call('filterCreateImage2RGB', { img }),
    filterCreateImage2RGBA: (img) => call('filterCreateImage2RGBA', { img, premultiply: false }),
    'Element.getImageData': (img, element) => call('Element.getImageData', { e: element }),
    filterCreateImage2RGBFromElement: (img, element) =>
      call('filterCreateImage2RGBFromElement', { elem: element }),
  };
  for (const [width, height] of [
    [7, 2147483647],
    [2147483647, 1],
    [20000, 20000],
  ]) {
    for (const kind of kinds) {
      const image = (entries) => stream(data, `/Subtype /Image /Width ${width} /Height ${height} ${entries}`);
      const doc = await open(
        pagesPdf([{ content: 'q 100 0 0 100 0 0 cm /Im Do Q', resources: '/XObject << /Im 3 0 R >>' }], {
          objects: [image(kind), image('/ColorSpace /DeviceGray /BitsPerComponent 8')],
        }),
      );
      const img = await call('imageCreateFromObj', {
        image_xobject: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
      });
      const r = await call('elementReaderCreate');
      await call('ElementReader.beginOnPage', {
        r,
        page: await call('PDFDoc.getPage', { doc, page_number: 1 }),
        ctx: '0',
      });
      let element = await call('ElementReader.next', { r });
      while ((await call('Element.getType', { e: element })) !== 6)
        element = await call('ElementReader.next', { r });
      for (const [name, decode] of Object.entries(decoders)) {
        await assert.rejects(
          decode(img, element),
          new RegExp(`An image of ${width} by ${height} pixels is too large`),
          `${name} of ${width} x ${height} ${kind}`,
        );
      }
      await call('ElementReader.destroy', { auto_dealloc_obj: r });
    }
  }

  // A filter's own rows, wider than the image: each one was allocated whole, some 600 MB for these.
  for (const [data, entries] of [
    [
      Buffer.alloc(64),
      '/BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 2147483000 >>',
    ],
    [
      zlib.deflateSync(Buffer.alloc(64)),
      '/BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 268435000 >>',
    ],
    [
      zlib.deflateSync(Buffer.alloc(64)),
      '/BitsPerComponent 8 /Filter [/FlateDecode] /DecodeParms [<< /Predictor 2 /Colors 4 /Columns 9000000 >>]',
    ],
  ]) {
    const doc = await open(
      pagesPdf([''], {
        objects: [stream(data, `/Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray ${entries}`)],
      }),
    );
    const img = await call('imageCreateFromObj', {
      image_xobject: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
    });
    for (const [name, decode] of Object.entries(decoders).slice(0, 6)) {
      await assert.rejects(decode(img), /rows of \d+ columns are too large/, `${name} of ${entries}`);
    }
  }

  // A progressive JPEG of 283 bytes whose header claims 20000 by 20000 pixels, which the decoder held whole
  // before its first row: 0.8 s and 1.2 GB for each command.
  const claiming = Buffer.from(
    '/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgy' +
      'PC4zNDL/wgALCE4gTiABAREA/8QAFAABAAAAAAAAAAAAAAAAAAAABv/aAAgBAQAAAAEP/8QAFRABAQAAAAAAAAAAAAAAAAAAAAL/2gAIAQEA' +
      'AQUCh//EABQQAQAAAAAAAAAAAAAAAAAAAAD/2gAIAQEABj8Cf//EABQQAQAAAAAAAAAAAAAAAAAAAAD/2gAIAQEAAT8hf//aAAgBAQAAABD/' +
      'AP/EABUQAQEAAAAAAAAAAAAAAAAAAABB/9oACAEBAAE/EJf/2Q==',
    'base64',
  );
  const doc = await open(
    pagesPdf([''], {
      objects: [
        stream(
          claiming,
          '/Subtype /Image /Width 100 /Height 100 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode',
        ),
      ],
    }),
  );
  const img = await call('imageCreateFromObj', {
    image_xobject: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
  });
  for (const [name, decode] of Object.entries(decoders).slice(1, 6)) {
    await assert.rejects(
      decode(img),
      /JPEG data of 20000 by 20000 pixels is far larger than its 100 by 100/,
      name,
    );
  }
  // Stored as it is, it is not decoded.
  await decoders['Image.export'](img);

  // An image file of 174 bytes that declares 100,000 by 100,000 pixels of CCITT Group 4.
  const strip = Buffer.from([...Array(64).fill(0xff), 0, 0x10, 0x01, 0, 0x10, 0x01]);
  const tags = [
    [256, 4, 1e5],
    [257, 4, 1e5],
    [258, 3, 1],
    [259, 3, 4],
    [262, 3, 0],
    [273, 4, 8 + 2 + 9 * 12 + 4],
    [277, 3, 1],
    [278, 4, 1e5],
    [279, 4, strip.length],
  ];
  const directory = Buffer.alloc(2 + tags.length * 12 + 4);
  directory.writeUInt16LE(tags.length);
  tags.forEach(([tag, type, value], index) => {
    directory.writeUInt16LE(tag, 2 + 12 * index);
    directory.writeUInt16LE(type, 4 + 12 * index);
    directory.writeUInt32LE(1, 6 + 12 * index);
    directory.writeUInt32LE(value, 10 + 12 * index);
  });
  const tiff = Buffer.concat([Buffer.from('II*\0\x08\0\0\0', 'latin1'), directory, strip]);
  assert.match(
    run('tiffinfo', tempFile('.tif', tiff)).toString(),
    /Image Width: 100000 Image Length: 100000/,
  );
  const tooLarge = /An image of 100000 by 100000 pixels is too large/;
  await assert.rejects(fromFile(await blankDocument(), tiff), tooLarge);
  await assert.rejects(
    call('convertToPdf', { in_pdfdoc: await call('pdfDocCreate'), in_filename: tempFile('.tif', tiff) }),
    tooLarge,
  );
});

test('rows are decoded as the filters give them: short data is padded, and a mask of another size is fitted', async () => {
  const gray = '/ColorSpace /DeviceGray /BitsPerComponent 8';
  const cases = [
    // One row and a half of three.
    [
      '/ColorSpace /DeviceRGB /BitsPerComponent 8',
      2,
      3,
      [...RED, ...GREEN, ...BLUE],
      [],
      [RED, GREEN, BLUE, BLACK, BLACK, BLACK],
    ],
    // Nine pixels a row, so that each row starts on a byte of its own; 1 is black under this /Decode.
    [
      '/ColorSpace /DeviceGray /BitsPerComponent 1 /Decode [1 0]',
      9,
      2,
      [0x80, 0x80, 0x00, 0x00],
      [],
      [BLACK, ...Array(7).fill(WHITE), BLACK, ...Array(9).fill(WHITE)],
    ],
    [
      '/ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 4 0 R',
      2,
      1,
      [...RED, ...BLUE],
      [1, 1, [128]],
      [
        [...RED, 128],
        [...BLUE, 128],
      ],
    ],
    [
      '/ColorSpace /DeviceGray /BitsPerComponent 8 /SMask 4 0 R',
      2,
      1,
      [0, 255],
      [4, 2, [255, 255, 0, 0, 255, 255, 0, 0]],
      [
        [0, 0, 0, 255],
        [255, 255, 255, 0],
      ],
    ],
    // A mask as wide as the image is tall: fitting it took four billion steps, ten seconds.
    [
      '/ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 4 0 R',
      1,
      65535,
      Array(65535).fill(RED).flat(),
      [65535, 16, Array(65535 * 16).fill(128)],
      Array(65535).fill([...RED, 128]),
    ],
  ];
  for (const [entries, width, height, samples, [maskWidth, maskHeight, mask] = [], expected] of cases) {
    const doc = await open(
      pagesPdf([''], {
        objects: [
          stream(Buffer.from(samples), `/Subtype /Image /Width ${width} /Height ${height} ${entries}`),
          stream(
            Buffer.from(mask ?? []),
            `/Subtype /Image /Width ${maskWidth ?? 1} /Height ${maskHeight ?? 1} ${gray}`,
          ),
        ],
      }),
    );
    const img = await call('imageCreateFromObj', {
      image_xobject: await call('SDFDoc.getObj', { doc, obj_num: 3 }),
    });
    const hasAlpha = expected[0].length === 4;
    const decoded = hasAlpha
      ? await rgbaOf(img)
      : await readAll(await call('filterCreateImage2RGB', { img }));
    assert.deepEqual(decoded, expected.flat(), entries);
    // Another reader sees the same in the exported file.
    const filename = tempFile('.png');
    await call('Image.exportAsPng', { img, filename });
    const fromPng = await fromFile(doc, fs.readFileSync(filename));
    assert.deepEqual(
      hasAlpha ? await rgbaOf(fromPng) : await readAll(await call('filterCreateImage2RGB', { img: fromPng })),
      expected.flat(),
      `PNG of ${entries}`,
    );
  }
});

test('an image at the size that the gate allows is exported and filtered by every command', async () => {
  // 11585 by 11585 pixels of colours and opacity: each whole copy of them is half a gigabyte, and the
  // commands held up to three at once, 1.6 GB, and more under the address sanitizer.
  const side = 11585;
  const flat = (size) => zlib.deflateSync(Buffer.alloc(size, 0x80));
  const entries = `/Subtype /Image /Width ${side} /Height ${side} /BitsPerComponent 8 /Filter /FlateDecode`;
  const doc = await open(
    pagesPdf([''], {
      objects: [
        stream(flat(3 * side * side), `${entries} /ColorSpace /DeviceRGB /SMask 4 0 R`),
        stream(flat(side * side), `${entries} /ColorSpace /DeviceGray`),
        stream(flat(4 * side * side), `${entries} /ColorSpace /DeviceCMYK`),
      ],
    }),
  );
  const imageOf = async (obj_num) =>
    call('imageCreateFromObj', { image_xobject: await call('SDFDoc.getObj', { doc, obj_num }) });
  const [masked, cmyk] = [await imageOf(3), await imageOf(5)];
  const header = (filename) => fs.readFileSync(filename).subarray(0, 26);
  const commands = [
    [masked, 'Image.export', '.png', (file) => assert.equal(header(file).readUInt32BE(16), side)],
    [masked, 'Image.exportAsPng', '.png', (file) => assert.equal(header(file).readUInt32BE(20), side)],
    [
      masked,
      'Image.exportAsTiff',
      '.tif',
      (file) =>
        assert.match(
          run('tiffinfo', file).toString(),
          new RegExp(`Image Width: ${side} Image Length: ${side}`),
        ),
    ],
    [
      cmyk,
      'Image.export',
      '.tif',
      (file) => assert.match(run('tiffinfo', file).toString(), /Photometric Interpretation: separated/),
    ],
    [cmyk, 'Image.exportAsPng', '.png', (file) => assert.equal(header(file)[25], 2, 'RGB')],
  ];
  for (const [img, command, extension, check] of commands) {
    const filename = tempFile(extension);
    await call(command, { img, filename });
    check(filename);
  }
  for (const [command, data] of [
    ['filterCreateImage2RGBA', { img: masked, premultiply: true }],
    ['filterCreateImage2RGB', { img: cmyk }],
  ]) {
    const reader = await call('filterReaderCreate', { filter: await call(command, data) });
    const first = new Uint8Array(await call('FilterReader.read', { reader, buf_size: 8 }));
    assert.equal(first.length, 8, command);
  }
});

test('a small image mask exports as the other readers see it', async () => {
  // An arrow of 24 x 16, one bit a pixel, painted where the bit is 0.
  const rows = Array.from({ length: 16 }, (_, y) =>
    Array.from({ length: 24 }, (_, x) => (x < 24 - Math.abs(y - 7.5) * 2 && x > 4 ? 0 : 1)),
  );
  const packed = Buffer.from(
    rows.flatMap((row) =>
      [0, 8, 16].map((start) => row.slice(start, start + 8).reduce((byte, bit) => (byte << 1) | bit, 0)),
    ),
  );
  const pdf = pagesPdf(
    [
      {
        size: [24, 16],
        content: '0 0 1 rg q 24 0 0 16 0 0 cm /Im Do Q',
        resources: '/XObject << /Im 3 0 R >>',
      },
    ],
    {
      objects: [stream(packed, '/Subtype /Image /Width 24 /Height 16 /ImageMask true')],
    },
  );
  const img = await call('imageCreateFromObj', {
    image_xobject: await call('SDFDoc.getObj', { doc: await open(pdf), obj_num: 3 }),
  });
  const filename = tempFile('.png');
  await call('Image.exportAsPng', { img, filename });
  const ours = readGrayPng(fs.readFileSync(filename));
  const stem = tempFile('');
  run('pdfimages', '-png', asFile(pdf), stem);
  const theirs = readGrayPng(fs.readFileSync(`${stem}-000.png`));
  const page = drawPage(pdf);
  assert.deepEqual([ours.width, ours.height], [24, 16]);
  for (const [y, row] of rows.entries()) {
    for (const [x, bit] of row.entries()) {
      // pdfimages gives the samples as they are stored, where 1 is black; ours is black where the mask paints.
      assert.equal(ours.at(x, y), 255 - theirs.at(x, y), `pdfimages at ${x}, ${y}`);
      assert.deepEqual(page.at(x, y), bit ? WHITE : BLUE, `pdftoppm at ${x}, ${y}`);
      assert.equal(ours.at(x, y), bit ? 255 : 0, `ours at ${x}, ${y}`);
    }
  }
});
