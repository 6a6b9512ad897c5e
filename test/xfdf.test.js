'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { makeSheet } = require('../examples/annotations');
const { call, on, collect, bytes, open, save } = require('./support/client');
const { pagesPdf, stream, textPdf } = require('./support/fixtures');
const { formPdf, valuesOf } = require('./support/forms');
const {
  checkPdf,
  difference,
  drawPage,
  flattened,
  pdfJson,
  pdfSource,
  pdfText,
  run,
  tempFile,
} = require('./support/judges');
const { newDoc, takeEvents } = require('./support/viewer');

const xfdfOf = (annots, more = '') =>
  `<xfdf xmlns="http://ns.adobe.com/xfdf/">${more}<annots>${annots}</annots></xfdf>`;
const square = (name, more = '') => `<square page="0" name="${name}" rect="10,10,50,50" ${more}/>`;
const load = async (docId, pages) => (await call('LoadAnnotations', { docId, pages })).xfdfString;
const saved = async (docId, more) => Buffer.from((await call('SaveDoc', { docId, ...more })).fileData);
const xpath = (xml, path) =>
  run('xmllint', '--xpath', path, tempFile('.xml', xml.replace(/ xmlns="[^"]*"/, '')))
    .toString()
    .trim();

/** The first page's annotations as qpdf reads them; `follow` resolves a reference. */
function annotsOf(pdf) {
  const {
    pages,
    qpdf: [, objects],
  } = pdfJson(pdf);
  const follow = (value) => objects[`obj:${value}`]?.value ?? value;
  return { annots: follow(follow(pages[0].object)['/Annots'] ?? []).map(follow), follow, pages };
}

const foreignPdf = () =>
  pagesPdf(
    [
      {
        entries:
          '/Annots [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R << /Subtype /Link /Rect [0 0 9 9] /A << /S /URI /URI (http://a.test/?b&c) >> >>]',
      },
      '',
    ],
    {
      objects: [
        '<< /Subtype /Text /Rect [10 10 30 30] /T (Ann) /Contents (one\\rtwo <&>) /RC (<body><p>one</p><p><b>two</b></p></body>) /Popup 4 0 R >>',
        '<< /Subtype /Popup /Rect [40 10 140 60] /Parent 3 0 R /Open true >>',
        '<< /Subtype /Text /Rect [10 10 30 30] /NM (reply) /IRT 3 0 R /State (Accepted) /StateModel (Review) >>',
        '<< /Subtype /Square /Rect [100 100 200 200] /NM (art) /C [0.1 0.2 0.3 0.4] /Measure << /R (1 in = 1 mi) >> /AP << /N 8 0 R >> >>',
        '<< /Subtype /Link /Rect [0 20 9 29] /Dest [11 0 R /XYZ 5 null 2] >>',
        stream('1 0 0 rg 0 0 1 1 re f', '/Subtype /Form /BBox [0 0 1 1]'),
      ],
    },
  );

test('annotations of every type travel to another document and look the same', async () => {
  const sheet = await makeSheet(call);
  const xfdf = await load((await newDoc(sheet)).docId);
  const { docId } = await newDoc(pagesPdf([{ size: [612, 700] }]));
  assert.deepEqual(await call('MergeXFDF', { docId, xfdf }), {});
  assert.equal(await load(docId), xfdf);
  const copy = await saved(docId);
  checkPdf(copy);
  assert.ok(difference(drawPage(flattened(copy)), drawPage(flattened(sheet))) < 0.002);
  assert.equal(annotsOf(copy).annots.length, annotsOf(sheet).annots.length);
});

test('replies, pop-ups, links and rich text keep their ties', async () => {
  const xfdf = await load((await newDoc(foreignPdf())).docId);
  assert.equal(xpath(xfdf, 'string(//text[@name=//text/@inreplyto]/popup/@open)'), 'yes');
  assert.equal(
    xpath(xfdf, 'concat(//contents-richtext//b, //Dest/XYZ/@Page, //URI/@Name)'),
    'two1http://a.test/?b&c',
  );

  const doc = await open(textPdf('one', 'two'));
  await call('PDFDoc.mergeXFDFString', { doc, xfdf, options: '' });
  await call('PDFDoc.mergeXFDFString', { doc, xfdf, options: '' });
  const { annots, follow, pages } = annotsOf(await save(doc));
  const [note, popup, reply, art, link] = annots;
  assert.deepEqual(
    [annots.length, follow(reply['/IRT']), follow(popup['/Parent']), note['/Contents']],
    [6, note, note, 'u:one\rtwo <&>'],
  );
  assert.deepEqual(
    [link['/Dest'], art['/Measure']],
    [[pages[1].object, '/XYZ', 5, null, 2], { '/R': 'u:1 in = 1 mi' }],
  );
  assert.ok(art['/AP'], 'a plain save draws what was merged');
});

test('merging what was loaded changes nothing, and an edit changes only itself', async () => {
  const { docId } = await newDoc(foreignPdf());
  const xfdf = await load(docId);
  await call('MergeXFDF', { docId, xfdf });
  assert.equal(
    await call('PDFDoc.isModified', {
      doc: await call('GetPDFDoc', { docId }).then((reply) => reply.doc ?? reply),
    }),
    false,
  );

  const renamed = await saved(docId, { xfdfString: xfdf.replace('name="art"', 'name="art" title="Bob"') });
  const art = annotsOf(renamed).annots[3];
  assert.deepEqual(
    [art['/T'], art['/C'], drawPage(renamed).at(150, 642)],
    ['u:Bob', [0.1, 0.2, 0.3, 0.4], [255, 0, 0]],
  );
  const filled = await saved(docId, {
    xfdfString: xfdf.replace('name="art"', 'name="art" interior-color="#0000FF"'),
  });
  assert.deepEqual(drawPage(flattened(filled)).at(150, 642), [0, 0, 255]);

  const orphaned = await saved(docId, { xfdfString: xfdf.replace(/<text .*?<\/text>/s, '') });
  assert.doesNotMatch(pdfSource(orphaned), /<&>/);

  const emptied = await saved(docId, { xfdfString: xfdfOf('') });
  assert.deepEqual(
    annotsOf(emptied).annots.map((annot) => annot['/Subtype']),
    ['/Link', '/Link'],
  );
});

test('bad data is an error and changes nothing', async () => {
  const { docId } = await newDoc(foreignPdf());
  const before = await load(docId);
  for (const [xfdf, message] of [
    ['', /XFDF string is empty for XFDFMerge\./],
    [7, /is_string/],
    [tempFile('.xfdf', xfdfOf('')), /malformed/],
    ['<html/>', /not XFDF/],
    ['<!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><xfdf>&e;</xfdf>', /entities/],
    [xfdfOf(square('a') + square('b', 'width="1e99"')), /not a number/],
    [xfdfOf(square('a') + square('b').replace('"0"', '"2"')), /has 2 pages/],
  ]) {
    await assert.rejects(call('MergeXFDF', { docId, xfdf }), message);
  }
  assert.equal(await load(docId), before);
});

test("the viewer's field values are saved, extracted and loaded by page", async () => {
  const { docId } = await newDoc(formPdf());
  const fields = `<fields><field name="person"><field name="city"><value>Kraków</value></field></field>
    <field name="agree"><value>Ja</value></field><field name="tags"><value>a</value><value>c</value></field><field name="gone"><value/></field></fields>`;
  const { fileData } = await call('ExtractPages', { docId, pageArray: [2], xfdfString: xfdfOf('', fields) });
  assert.match(pdfText(flattened(Buffer.from(fileData))), /Kraków/);
  const filePath = tempFile();
  await call('SaveDocAs', { docId, filePath, xfdfString: xfdfOf(square('new')) });
  assert.deepEqual(valuesOf(filePath), {
    'person.name': 'Old',
    'person.city': 'Kraków',
    agree: '/Ja',
    size: null,
    tags: ['a', 'c'],
  });
  assert.equal(
    xpath(await load(docId, [2, -1]), 'concat(count(//value), //value, count(//square))'),
    '1Kraków0',
  );
});

test('FDF files are read and written', async () => {
  const file =
    '%FDF-1.2\n1 0 obj\n<< /FDF << /F (form.pdf) /Fields [<< /T (person) /Kids [<< /T (name) /V (Eve) >>] >>] >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n';
  const fdf = on('FDFDoc', { doc: await call('fdfDocCreateFromMemoryBuffer', { buf: bytes(file) }) });
  await fdf.fieldCreateFromString({ field_name: 'size', type: 2, field_value: 'small' });
  const path = tempFile('.fdf');
  await fdf.save({ path });
  await fdf.destroy({ auto_dealloc_obj: fdf.doc });

  const read = on('FDFDoc', { doc: await call('fdfDocCreateFromUFilePath', { filepath: path }) });
  const fields = await collect(await read.getFieldIteratorBegin(), 'FDFField');
  assert.deepEqual(await call('FDFField.getName', { field: fields[0] }), {
    field: fields[0],
    result: 'person.name',
  });
  assert.deepEqual(
    [fields.length, await read.getPDFFileName(), await read.isModified()],
    [2, 'form.pdf', false],
  );
  assert.match(Buffer.from(await read.saveMemoryBuffer()).toString('latin1'), /^%FDF-1\.2/);
  const doc = await open(formPdf());
  await call('PDFDoc.fdfMerge', { doc, fdf_doc: read.doc });
  assert.deepEqual(valuesOf(await save(doc)), {
    'person.name': 'Eve',
    'person.city': null,
    agree: null,
    size: '/0',
    tags: null,
  });
  await assert.rejects(call('fdfDocCreateFromMemoryBuffer', { buf: bytes(formPdf()) }), /not an FDF file/);
});

test("commands change only the permitted user's annotations", async () => {
  const file_name = tempFile(
    '.xfdf',
    xfdfOf(square('a', 'title="me"') + square('b', 'title="you"') + square('c', 'title="me"')),
  );
  const fdf = on('FDFDoc', { doc: await call('fdfDocCreateFromXFDF', { file_name }) });
  const command_file = `<xfdf><add>${square('d')}</add><modify>${square('a', 'subject="new"')}${square('b', 'subject="new"')}</modify><delete><id>b</id><id>c</id></delete></xfdf>`;
  await fdf.mergeAnnots({ command_file, permitted_user: 'me' });
  assert.equal(
    xpath(await fdf.saveAsXFDFAsString(), '//@name | //@subject').replace(/\s+/g, ' '),
    'name="b" name="d" name="a" subject="new"',
  );
});

test("another document's page becomes an appearance, by reference or as text", async () => {
  const source = await newDoc(pagesPdf([{ content: '0 1 0 rg 0 0 50 100 re f', size: [100, 100] }]));
  const { appearanceString } = await call('ConvertPageToAnnotAppearance', { docId: source.docId, objnum: 3 });
  await assert.rejects(
    call('ConvertPageToAnnotAppearance', { docId: source.docId, objnum: 1 }),
    /no such appearance/,
  );
  const stamp = (name, x, content) =>
    `<stamp page="0" name="${name}" flags="print" rect="${x},0,${x + 100},100">${content}</stamp>`;
  const xfdfString = xfdfOf(
    stamp('a', 0, '<apref doc="logo" objnum="3"/>') +
      stamp('b', 200, `<appearance>${appearanceString}</appearance>`),
  );

  const { docId } = await newDoc(textPdf(''));
  await assert.rejects(
    call('MergeXFDF', { docId, xfdf: xfdfString, apdocs: { logo: 'fffff' } }),
    /could not be found/,
  );
  const page = drawPage(flattened(await saved(docId, { xfdfString, apdocs: { logo: source.docId } })));
  assert.deepEqual(
    [20, 80, 220, 280].map((x) => page.at(x, 750)[0]),
    [0, 255, 0, 255],
  );
  const [[{ newObjNum, ...change }]] = takeEvents(docId, 'apRefChanged');
  assert.deepEqual(change, { oldObjNum: 3, genNum: 0, pageNum: 1, discardAppearance: false });

  const references = [{ objnum: newObjNum, annotationState: 'Down' }, { objnum: 999 }];
  const { data } = await call('GetAnnotationAppearances', {
    docId,
    references,
    strings: [{ dataString: appearanceString, w: 30, h: 20, id: 'x' }],
  });
  const unzip = (name) => run('unzip', '-p', tempFile('.zip', data), name).toString();
  const { appearances } = JSON.parse(unzip('manifest.json'));
  assert.deepEqual(
    appearances.map(({ file, width }) => [file && /fill="#00ff00"/.test(unzip(file)), width]),
    [
      [true, 100],
      [null, 0],
      [true, 30],
    ],
  );
  await assert.rejects(call('GetAnnotationAppearances', { references: [{ annotationState: 'down' }] }), {
    error: 'down is not a valid annotation state.',
  });
});

test("other programs' XFDF is read, drawn at once where it fits, and given back well-formed", async () => {
  const rich =
    '<contents-richtext><body xmlns="http://www.w3.org/1999/xhtml" xfa:spec="2.0.2"><p>x</p></body></contents-richtext>';
  const xfdf = xfdfOf(`<square page="0" rect="10,10,50,50" color="#F00" width="">${rich}</square>
    <link page="0" rect="0,0,9,9"><BorderStyleAlt HCornerRadius="2" VCornerRadius="2" Width="0"/></link>
    <line page="0" rect="10,60,50,60" start="10,60" end="50,60" tail="OpenArrow"/>`).replace(
    '<xfdf',
    '<xfdf xmlns:xfa="urn:xfa"',
  );
  const { docId } = await newDoc(textPdf(''));
  await call('MergeXFDF', { docId, xfdf });
  const page = await call('PDFDoc.getPage', { doc: await call('GetPDFDoc', { docId }), page_number: 1 });
  assert.notEqual(
    await call('Annot.getAppearance', {
      annot: await call('Page.getAnnot', { page, index: 0 }),
      app_state: null,
    }),
    '0',
  );
  const given =
    'concat(namespace-uri(//@*[local-name()="spec"]), " ", //line/@rect, " ", //BorderStyleAlt/@HCornerRadius)';
  assert.equal(xpath(await load(docId), given), 'urn:xfa 10,60,50,60 2');
  const [box, link] = annotsOf(await saved(docId)).annots;
  assert.deepEqual(
    [box['/C'], link['/Border']],
    [
      [1, 0, 0],
      [2, 2, 0],
    ],
  );
});
