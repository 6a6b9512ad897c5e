'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { call, on, open, rect, bytes } = require('./support/client');
const { pagesPdf, showText, stream, textPdf } = require('./support/fixtures');
const { pdfText, run, tempFile } = require('./support/judges');

async function extract(pdf, { clip_ptr = null, flags = 0 } = {}) {
  const doc = await open(pdf);
  const page = await call('PDFDoc.getPage', { doc, page_number: 1 });
  const extractor = on('TextExtractor', { te: await call('textExtractorCreate'), doc, page });
  await extractor.begin({ clip_ptr, flags });
  return extractor;
}

const ofLine = async (method, line, data) =>
  (await call(`TextExtractorLine.${method}`, { line, ...data })).result;
const ofWord = async (method, tew, data) =>
  (await call(`TextExtractorWord.${method}`, { tew, ...data })).result;
const near = (actual, expected, within) =>
  assert.ok(Math.abs(actual - expected) <= within, `${actual} is not ${expected}`);

/** /F1 with some of its letters mapped to other characters. */
function mappedPdf(content, mapping) {
  const pairs = Object.entries(mapping).map(([letter, text]) => {
    return `<${Buffer.from(letter).toString('hex')}> <${Buffer.from(text, 'utf16le').swap16().toString('hex')}>`;
  });
  const cmap = `1 begincodespacerange <00> <ff> endcodespacerange ${pairs.length} beginbfchar ${pairs.join(' ')} endbfchar`;
  const resources = '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 3 0 R >> >>';
  return pagesPdf([{ content, resources }], { objects: [stream(cmap)] });
}

test('text comes in reading order, however it was drawn', async () => {
  const small = (text, x, y) => showText(text, x, y, 10);
  const prose = (name) => `${name} is a line of running text`;
  const interleaved = [0, 1].map(
    (row) => small(prose(`L${row}`), 72, 700 - 12 * row) + small(prose(`R${row}`), 320, 700 - 12 * row),
  );
  const cases = [
    [showText('second', 72, 600) + showText('first', 72, 700), 'first\nsecond'],
    [small('world', 99, 700) + small('below', 72, 600) + small('hello', 72, 700), 'hello world\nbelow'],
    [interleaved.join(''), ['L0', 'L1', 'R0', 'R1'].map(prose).join('\n')],
    [
      small('a1', 72, 700) + small('b1', 200, 700) + small('a2', 72, 688) + small('b2', 200, 688),
      'a1\nb1\na2\nb2',
    ],
    [
      'BT /F1 12 Tf 72 700 Td [(ke) 60 (rned) -280 (gap)] TJ 3 Tc 0 -50 Td (wide set) Tj ET',
      'kerned gap\nwide set',
    ],
    [
      showText('bold', 72, 700) + showText('bold', 72.4, 700) + `2 Tr ${showText('outlined', 72, 600)}`,
      'bold\noutlined',
    ],
    ['BT /F1 12 Tf 0 1 -1 0 100 100 Tm (turned) Tj 0 -14 Td (twice) Tj ET', 'turned\ntwice'],
  ];
  for (const [content, text] of cases)
    assert.equal(await (await extract(pagesPdf([content]))).getAsText(), text);

  const foreign = mappedPdf(showText('cba 12 ab') + showText('Fne', 72, 600), {
    a: 'א',
    b: 'ב',
    c: 'ג',
    F: 'ﬁ',
  });
  assert.equal(await (await extract(foreign)).getAsText(), 'בא 12 אבג\nfine');
});

test('replacement text and the names of glyphs say what is meant', async () => {
  const span = (text, shown) => `/Span << /ActualText ${text} >> BDC ${shown} EMC`;
  const named = (font) => `/Font << /F1 << /Type /Font /Subtype /Type1 ${font} >> >>`;
  const cases = [
    [`(Dru) Tj ${span('(c)', '(k-) Tj')} (ker) Tj`, 'Drucker'],
    [
      `(a ) Tj ${span('<FEFF01410020D83DDE00>', `/P BMC (x) Tj EMC ${span('(inner)', '(y) Tj')}`)} ( z) Tj`,
      'a Ł 😀 z',
    ],
    [span(`(${'long '.repeat(500)}text)`, '(x y z) Tj'), `${'long '.repeat(500)}text`],
    [`(soft) Tj ${span('()', '(-) Tj')} 0 -14 Td (ware) Tj`, 'soft\nware'],
    [`${span('<FEFF05D005D1002005D205D3>', '(xx xx) Tj')}`, 'אב גד'],
    [
      '/Span /Named BDC (x) Tj EMC /Span << /ActualText (never closed) >> BDC ( y) Tj',
      'named y',
      '/Properties << /Named << /ActualText (named) >> >>',
    ],
    [
      '(stuA and) Tj',
      'stuff and',
      named('/BaseFont /Times-Roman /Encoding << /Differences [32 /.notdef 65 /f_f] >>'),
    ],
    ['(4H) Tj', '✔★', named('/BaseFont /ZapfDingbats')],
  ];
  for (const [shown, text, resources] of cases) {
    const extractor = await extract(pagesPdf([{ content: `BT /F1 12 Tf 72 700 Td ${shown} ET`, resources }]));
    assert.equal(await extractor.getAsText(), text);
  }
});

test('the clip, the flags and dehyphenation choose what is given', async () => {
  const pdf = pagesPdf([
    showText('hyphen-', 72, 700) +
      showText('ated', 72, 672) +
      showText('off', 700, 300) +
      `3 Tr ${showText('unseen', 72, 100)}`,
  ]);
  assert.equal(await (await extract(pdf, { flags: 1 | 2 })).getAsText({ dehyphen: true }), 'hyphenated');
  assert.equal(await (await extract(pdf, { clip_ptr: rect(0, 0, 612, 690) })).getAsText(), 'ated\nunseen');
});

test('words have the boxes that Poppler finds, and their styles', async () => {
  const resources = '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-BoldItalic >> >>';
  const pdf = pagesPdf([
    { content: `1 0 0 rg ${showText('Boxes <&> words')}${showText('next', 72, 500)}`, resources },
  ]);
  const extractor = await extract(pdf);
  const expected = [
    ...pdfText(pdf, '-bbox').matchAll(/xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">/g),
  ];
  assert.equal(await extractor.getWordCount(), expected.length);

  const first = await extractor.getFirstLine();
  const words = [];
  for (let line = first; await ofLine('isValid', line); line = await ofLine('getNextLine', line)) {
    for (
      let tew = await ofLine('getFirstWord', line);
      await ofWord('isValid', tew);
      tew = await ofWord('getNextWord', tew)
    ) {
      const box = await ofWord('getBBox', tew);
      const [, left, top, right, bottom] = expected[words.length].map(Number);
      [box.x1 - left, box.x2 - right].forEach((gap) => near(gap, 0, 0.2));
      [792 - box.y2 - top, 792 - box.y1 - bottom].forEach((gap) => near(gap, 0, 7));
      words.push(await call('TextExtractorWord.getString', { tew }));
    }
  }
  assert.deepEqual(words, ['Boxes', '<&>', 'words', 'next']);

  const style = on('TextExtractorStyle', { tes: await ofLine('getStyle', first) });
  const traits = await Promise.all(
    ['getFontName', 'getFontSize', 'getWeight', 'isItalic', 'isSerif'].map((name) => style[name]()),
  );
  assert.deepEqual(
    traits.map(({ result }) => result),
    ['Times-BoldItalic', 24, 700, true, true],
  );
  assert.equal(await call('ColorPt.get', { cp: await style.getColor(), colorant_index: 0 }), 255);
  assert.notEqual((await style.getFont()).result, '0');
  const xml = tempFile('.xml', await extractor.getAsXML({ xml_output_flags: 7 }));
  assert.equal(run('xmllint', '--xpath', 'string(//Word[2])', xml).toString().trim(), '<&>');

  await assert.rejects(ofLine('getWord', first, { word_idx: 3 }), /out of range/);
  await assert.rejects(ofLine('getNumWords', { ...first, line: 'ffff' }), /out of range/);
  await extractor.begin({ clip_ptr: null });
  await assert.rejects(ofLine('getNumWords', first), /has ended/);
  await assert.rejects(style.getFontSize(), /has ended/);
});

test('the text under a highlight is what its quads cover', async () => {
  const entries =
    '/Annots [<< /Subtype /Highlight /Rect [0 0 612 792] /QuadPoints [115 722 160 722 115 695 160 695] >>]';
  const extractor = await extract(pagesPdf([{ content: showText('one two three'), entries }]));
  const annot = await call('Page.getAnnot', { page: extractor.page, index: 0 });
  assert.equal(await extractor.getTextUnderAnnot({ annot }), 'two');
});

test('search finds words, phrases and expressions over a range of pages', async () => {
  const broken =
    showText('the quick brown fox jum-') + showText('ps over the', 72, 672) + showText('lazy Fox', 72, 644);
  const doc = await open(
    pagesPdf([
      showText('foxes, 42 of them') + showText('it\\047s', 72, 600),
      broken,
      showText('fox '.padEnd(45, 'a') + '!', 72, 700, 9),
    ]),
  );
  const search = on('TextSearch', { ts: await call('textSearchCreate') });
  const findAll = async (pattern, mode, range = {}) => {
    assert.equal(await search.begin({ doc, pattern, mode, start_page: -1, end_page: -1, ...range }), true);
    const found = [];
    for (let match; (match = await search.run()).code === 1;)
      found.push(`${match.page_num}:${match.out_str}`);
    return found;
  };
  assert.deepEqual(await findAll('FOX', 0), ['1:fox', '2:fox', '2:Fox', '3:fox']);
  assert.deepEqual(await findAll('fox', 1 | 2, { end_page: 2 }), ['2:fox']);
  assert.deepEqual(await findAll('jumps over the lazy', 0), ['2:jum- ps over the lazy']);
  assert.deepEqual(await findAll('\\d+|the l\\w+', 4), ['1:42', '2:the lazy']);
  assert.deepEqual(await findAll('f.x', 0), []);
  assert.deepEqual(await findAll("it's", 0), ['1:it’s']);
  assert.equal(await search.begin({ doc, pattern: '(', mode: 4 }), false);
  await assert.rejects(findAll('(a+)+\\d?(?=a!.)', 4), /too much work/);

  await search.begin({ doc, pattern: 'brown' });
  await call('TextSearch.setAmbientWordsBefore', { self: search.ts, ambient_words_before: 1 });
  await call('TextSearch.setAmbientLettersAfter', { self: search.ts, ambient_letters_after: 3 });
  const { ambient_str, highlights: hlts } = await search.run();
  assert.equal(ambient_str, 'quick brown fo');
  await call('Highlights.begin', { hlts, doc });
  const quads = new Float64Array(await call('Highlights.getCurrentQuads', { hlts }));
  assert.equal(quads.length, 8);
  near(quads[0], 174.7, 0.5);
});

test('LoadText places characters, words and lines on the canvas', async () => {
  const { docId } = await call('NewDoc', { value: bytes(textPdf('first', 'Hi you')) });
  const { str, quads, offsets, struct } = await call('LoadText', { docId, pageIndex: 1 });
  assert.equal(str, 'Hi you');
  assert.deepEqual(offsets, [0, 1, -1, 2, 3, 4]);
  assert.equal(quads.length, 40);
  assert.ok(quads[0] === 72 && quads[1] > 92 && quads[7] < 80);
  assert.deepEqual(
    [0, 1, 7, 8, 9, 14, 15].map((index) => struct[index]),
    [0, 6, 2, 0, 2, 3, 3],
  );
  await assert.rejects(call('LoadText', { docId, pageIndex: 2 }), {
    error: { type: 'PagewrightError', message: "Can't extract text data" },
  });
  await assert.rejects(call('LoadText', { docId, options: null }), /is_dictionary/);
});
