'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { call, on, bytes, open } = require('./support/client');
const { stream, pagesPdf, showText, textPdf } = require('./support/fixtures');
const {
  asFile,
  checkPdf,
  difference,
  drawPage,
  pdfInfo,
  pdfSource,
  pdfText,
  run,
  tempFile,
} = require('./support/judges');

const Level = { none: 0, '1a': 1, '1b': 2, '2a': 3, '2b': 4, '2u': 5, '3b': 7 };

/** Resolves to the object's commands, its `errors` as { code: [object numbers] }, and the `saved` file. */
async function examine(pdf, level, { convert = false, exceptions = [], ...more } = {}) {
  const excep = Int32Array.from(exceptions).buffer;
  const pdfac = await call('pdfaComplianceCreateFromBuffer', {
    convert,
    buf: bytes(pdf),
    password: '',
    conform: Level[level],
    excep,
    ...more,
  });
  const compliance = on('PDFACompliance', { pdfac });
  const errors = {};
  for (let idx = 0; idx < (await compliance.getErrorCount()); idx++) {
    const id = await compliance.getError({ idx });
    const count = await compliance.getRefObjCount({ id });
    errors[id] = await Promise.all(
      Array.from({ length: count }, (_, err_idx) => compliance.getRefObj({ id, err_idx })),
    );
  }
  return { compliance, errors, saved: Buffer.from(await compliance.saveAsFromBuffer({ linearized: false })) };
}

const declared = async (pdf) => call('pdfaComplianceGetDeclaredConformance', { doc: await open(pdf) });

/** A conversion that must succeed, and give a sound file that passes and claims the level. */
async function converted(pdf, level, options) {
  const { errors, saved } = await examine(pdf, level, { convert: true, ...options });
  assert.deepEqual(errors, {});
  checkPdf(saved);
  assert.deepEqual((await examine(saved, 'none')).errors, {});
  assert.equal(await declared(saved), Level[level]);
  return saved;
}

const BOX = '0 0 1 rg 100 100 200 200 re f ';
const page = (fields, more) => pagesPdf([{ content: BOX, ...fields }], more);
const withState = (entries) =>
  page(
    { content: `${BOX} /G gs 1 0 0 rg 200 200 200 200 re f`, resources: '/ExtGState << /G 3 0 R >>' },
    { objects: [`<< ${entries} >>`] },
  );
const withXObject = (object) =>
  page(
    { content: '100 0 0 100 50 50 cm /X Do', resources: '/XObject << /X 3 0 R >>' },
    { objects: [object] },
  );
const withAnnot = (entries) =>
  page(
    { entries: '/Annots [3 0 R]' },
    { objects: [`<< /Type /Annot /Rect [150 150 350 200] ${entries} >>`] },
  );
const image = (data, entries) =>
  stream(data, `/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray ${entries}`);
const withXmp = (properties, trailer) => {
  const description = `<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:my="urn:my">${properties}</rdf:Description>`;
  const packet = `<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">${description}</rdf:RDF>`;
  return page({}, { objects: [stream(packet)], catalog: '/Metadata 3 0 R', trailer });
};
const ATTACHED = page(
  {},
  {
    objects: ['<< /Type /Filespec /F (a.txt) /EF << /F 4 0 R >> >>', stream('attached')],
    catalog: '/Names << /EmbeddedFiles << /Names [(a) 3 0 R] >> >>',
  },
);
const replaced = (pdf, from, to) => Buffer.from(pdf.toString('latin1').replace(from, to), 'latin1');

test('each fault is found at its object, and mended without changing the page', async (t) => {
  const layered = page(
    { content: `${BOX} /OC /L BDC 0 0 500 500 re f EMC`, resources: '/Properties << /L 3 0 R >>' },
    {
      objects: ['<< /Type /OCG /Name (Off) >>'],
      catalog: '/OCProperties << /OCGs [3 0 R] /D << /OFF [3 0 R] >> >>',
    },
  );
  const cases = [
    ['a header of PDF 2', '2b', 101, [], replaced(page(), '1.7', '2.0')],
    ['data after the end', '2b', 105, [], Buffer.concat([page(), Buffer.from('more')])],
    ['endobj on the line of its object', '2b', 109, [1], replaced(page(), '\nendobj', ' endobj')],
    ['an odd hexadecimal string', '1b', 112, [1], page({}, { catalog: '/Odd <abc>' })],
    ['LZW', '2b', 114, [3], withXObject(image('\x80\x20\x20\x20', '/BitsPerComponent 8 /Filter /LZWDecode'))],
    ['a large real', '1b', 115, [3], page({ content: '0 0 40000.5 100 re f' })],
    ['the initial colour', '2b', 205, [3], page({ content: '0 0 99 99 re f' })],
    ['CMYK', '1b', 207, [3], page({ content: '0 0.5 1 0.1 k 0 0 300 300 re f' })],
    ['an unknown operator', '2b', 302, [3], page({ content: `BX 1 odd EX ${BOX}` })],
    [
      'an interpolated inline image',
      '2b',
      304,
      [3],
      page({ content: '99 0 0 99 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /G /I true ID x EI' }),
    ],
    ['a transfer function', '2b', 310, [3], withState('/TR /Identity')],
    ['16 bits', '1b', 324, [3], withXObject(image('\x40\x00', '/BitsPerComponent 16'))],
    ['opacity', '1b', 342, [3], withState('/ca 0.5')],
    ['a font that is not embedded', '2u', 403, [3], textPdf('Archive')],
    ['a hidden annotation', '2b', 502, [3], withAnnot('/Subtype /Square /F 2 /IC [1 0 0]')],
    ['no appearance', '2b', 504, [3], withAnnot('/Subtype /Square /F 4 /IC [1 0 0]')],
    ['a transparent annotation', '1b', 345, [3], withAnnot('/Subtype /Square /F 4 /IC [1 0 0] /CA 0.5')],
    [
      'a script behind a link',
      '2b',
      511,
      [3],
      withAnnot(
        '/Subtype /Link /F 4 /Border [0 0 0] /A << /S /URI /URI (a:b) /Next [<< /S /JavaScript /JS (1) >>] >>',
      ),
    ],
    [
      'a signature over part of the file',
      '2b',
      515,
      [3],
      page(
        {},
        {
          objects: ['<< /FT /Sig /T (S) /V << /ByteRange [0 9 20 9] /Contents <00> >> >>'],
          catalog: '/AcroForm << /Fields [3 0 R] >>',
        },
      ),
    ],
    ['broken XMP', '2b', 603, [3], withXmp('<dc:format>')],
    ['an unknown property', '2b', 607, [3], withXmp('<my:shelf>7</my:shelf>')],
    ['a property of the wrong type', '2b', 608, [3], withXmp('<dc:title>Plain</dc:title>')],
    [
      'a title that XMP lacks',
      '1b',
      611,
      [1],
      withXmp('', "/Info << /Title (A & B) /ModDate (D:20200102030405+01'00') >>"),
    ],
    ['an attachment in part 2', '2b', 704, [3], ATTACHED],
    ['an attachment without association', '3b', 707, [3], ATTACHED],
    ['layers', '1b', 710, [1], layered],
  ];
  for (const [name, level, code, objects, pdf] of cases) {
    await t.test(name, async () => {
      assert.deepEqual((await examine(pdf, level)).errors[code], objects);
      assert.ok(await call('pdfaComplianceGetPDFAErrorMessage', { id: code }));
      assert.ok(difference(drawPage(pdf), drawPage(await converted(pdf, level))) < 0.004);
    });
  }
});

test('part 1 asks for a header at the start of any version, the later parts for 1.0 to 1.7', async () => {
  const cases = [
    ['2.0', '1b', false],
    ['2.0', '2b', true],
    ['1.9', '3b', true],
    ['1.70', '2b', true],
    ['a.4', '1b', true],
    ['1.40', '1b', true],
  ];
  for (const [version, level, isFault] of cases) {
    const { errors } = await examine(replaced(page(), '%PDF-1.7', `%PDF-${version}`), level);
    assert.equal('101' in errors, isFault, `${version} in ${level}`);
  }
  assert.ok('101' in (await examine(Buffer.concat([Buffer.from(' '), page()]), '1b')).errors);
});

test('a resource that no content uses is exempt', async () => {
  const { errors } = await examine(
    page({ resources: '/ExtGState << /G << /ca 0.5 /TR /Identity >> >>' }),
    '1b',
  );
  assert.deepEqual(Object.keys(errors), ['103', '206', '601']);
});

test('text keeps its place when the embedded font has other widths', async () => {
  const font = `<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /Widths [${'800 '.repeat(95)}] >>`;
  const pdf = page({
    content: `${showText('wide little words')} BT 30 TL 72 600 Td 3 1 (till the end) " ET`,
    resources: `/Font << /F1 ${font} >>`,
  });
  const saved = await converted(pdf, '2b');
  assert.match(run('pdffonts', asFile(saved)).toString(), /Helvetica .* yes +yes/);
  assert.ok(difference(drawPage(pdf), drawPage(saved)) < 0.001);
});

test('metadata and attachments that may stay do', async () => {
  const metadata = pdfInfo(
    await converted(withXmp('<my:shelf>7</my:shelf>', '/Info << /Title (Kept) >>'), '1b'),
    '-meta',
  );
  run('xmllint', '--noout', tempFile('.xml', metadata));
  assert.match(metadata, /Kept.*<my:shelf>7<.*shelf<\/pdfaProperty:name>/s);
  assert.equal(
    run('qpdf', '--show-attachment=a', asFile(await converted(ATTACHED, '3b'))).toString(),
    'attached',
  );
});

test('a file that still fails claims nothing', async () => {
  const conforming = await converted(textPdf('Untagged'), '2b');
  const { errors, saved } = await examine(conforming, '2a', { convert: true });
  assert.deepEqual(Object.keys(errors), ['730', '731']);
  assert.equal(await declared(saved), Level.none);
  assert.match(pdfText(saved), /Untagged/);

  const excepted = await examine(withState('/TR /Identity'), '2b', { convert: true, exceptions: [310] });
  assert.deepEqual(excepted.errors, {});
  assert.match(pdfSource(excepted.saved), /\/TR \/Identity/);
  assert.equal(await declared(excepted.saved), Level.none);
});

test('the report can be limited', async () => {
  const pdf = pagesPdf([BOX, BOX, BOX]);
  assert.deepEqual(
    (await examine(pdf, '2b', { exceptions: [103], first_stop: true, max_ref_objs: 2 })).errors,
    { 206: [3, 5] },
  );
  const { compliance, saved } = await examine(pdf, '2b', { excep: bytes([103, 0, 0]) });
  assert.equal(await compliance.getError({ idx: 0 }), 103);
  assert.deepEqual(saved, pdf);
  await assert.rejects(compliance.getError({ idx: 3 }), /Error/);
  await assert.rejects(compliance.getRefObj({ id: 206, err_idx: 3 }), /Object/);
  await assert.rejects(examine(pdf, '2b', { conform: 9 }), /code 9/);
  await assert.rejects(examine('no PDF', '2b'));
});

test('an encrypted file is converted by its path, and stays conforming when linearized', async () => {
  const file_path = tempFile(
    '.pdf',
    run(
      'qpdf',
      '--encrypt',
      'user',
      'owner',
      256,
      '--',
      '--object-streams=generate',
      asFile(textPdf('One', 'Two')),
      '-',
    ),
  );
  const create = (options) =>
    call('pdfaComplianceCreateFromFileWithOptions', {
      convert: true,
      file_path,
      in_options: JSON.stringify(options),
    });
  await assert.rejects(create({}), /password/);
  for (const Conformance of ['1b', '2b']) {
    const output = tempFile();
    await call('PDFACompliance.saveAsFromFileName', {
      pdfac: await create({ Conformance, Password: 'user' }),
      file_path: output,
      linearized: true,
    });
    assert.match(checkPdf(output), /not encrypted.*File is linearized/s);
    assert.deepEqual((await examine(fs.readFileSync(output), Conformance)).errors, {});
  }
});
