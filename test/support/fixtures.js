// Small PDF files, written by hand so that they owe nothing to the code under test.
'use strict';
const zlib = require('node:zlib');

/** The body of a stream object. */
function stream(data, entries = '') {
  const text = Buffer.isBuffer(data) ? data.toString('latin1') : data;
  return `<< ${entries} /Length ${text.length} >>\nstream\n${text}\nendstream`;
}

/** A file of these objects, numbered from 1; the first is the catalog. */
function pdfOf(objects, trailer = '') {
  let file = '%PDF-1.7\n%\xe2\xe3\xcf\xd3\n';
  let table = `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  objects.forEach((body, index) => {
    table += `${String(file.length).padStart(10, '0')} 00000 n \n`;
    file += `${index + 1} 0 obj\n${body}\nendobj\n`;
  });
  const end = `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R ${trailer} >>\nstartxref\n${file.length}\n%%EOF\n`;
  return Buffer.from(file + table + end, 'latin1');
}

/**
 * A file with these pages, each its content or { content, entries, resources, size }; /F1 is Helvetica.
 * `objects` are numbered from 3, and each page and its content follow them.
 */
function pagesPdf(pages, { objects = [], catalog = '', trailer = '' } = {}) {
  const first = 3 + objects.length;
  const kids = pages.map((_, index) => `${first + 2 * index} 0 R`).join(' ');
  const bodies = pages.flatMap((page, index) => {
    const {
      content = '',
      entries = '',
      resources = '',
      size = [612, 792],
    } = typeof page === 'string' ? { content: page } : page;
    const font = resources.includes('/Font')
      ? ''
      : '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>';
    return [
      `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${size.join(' ')}] /Contents ${first + 2 * index + 1} 0 R
          /Resources << ${font} ${resources} >> ${entries} >>`,
      stream(content),
    ];
  });
  const root = [
    `<< /Type /Catalog /Pages 2 0 R ${catalog} >>`,
    `<< /Type /Pages /Count ${pages.length} /Kids [${kids}] >>`,
  ];
  return pdfOf([...root, ...objects, ...bodies], trailer);
}

/** Content that shows one line of text. */
const showText = (text, x = 72, y = 700, size = 24) => `BT /F1 ${size} Tf ${x} ${y} Td (${text}) Tj ET\n`;
/** A file with one line of text on each page. */
const textPdf = (...texts) => pagesPdf(texts.map((text) => showText(text)));

/**
 * A file of thousands of objects in four compressed object streams (7.5.7), eight pages in each, whose page
 * tree leads nowhere: the table places its root in the first stream, which does not hold it, nor 500 other
 * objects that it places there. The index of the third stream goes wrong at its end, so that none of its
 * objects can be read. The pages that can be found are those of the other three streams, in order.
 */
function scatteredPdf() {
  const [STREAMS, PAGES, FILLERS, MISSING] = [4, 8, 1000, 500];
  const page = (contents) =>
    `<< /Type /Page /MediaBox [0 0 200 100] /Contents ${contents} 0 R /Resources << /Font << /F1 3 0 R >> >> >>`;
  let file = '%PDF-1.7\n%\xe2\xe3\xcf\xd3\n';
  const rows = [[0, 0, 65535]];
  const put = (number, body) => {
    rows[number] = [1, file.length, 0];
    file += `${number} 0 obj\n${body}\nendobj\n`;
  };
  put(1, '<< /Type /Catalog /Pages 2 0 R >>');
  put(3, '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>');
  let next = 4;
  const missing = Array.from({ length: MISSING }, () => next++);
  const words = [];
  const packed = [];
  for (let s = 0; s < STREAMS; s++) {
    const held = [];
    for (let p = 0; p < PAGES; p++) {
      const word = `Page${s * PAGES + p + 1}`;
      if (s !== 2) words.push(word);
      const contents = next++;
      put(contents, stream(showText(word, 20, 40)));
      held.push([next++, page(contents)]);
    }
    for (let f = 0; f < FILLERS; f++) held.push([next++, `<< /Filler ${f} /Of [${s} ${f}] >>`]);
    packed.push(held);
  }
  for (const [s, held] of packed.entries()) {
    const number = next++;
    let index = '';
    let body = '';
    for (const [i, [heldNumber, text]] of held.entries()) {
      index +=
        i === held.length - 1 && s === 2 ? `${heldNumber} x${body.length} ` : `${heldNumber} ${body.length} `;
      body += `${text}\n`;
      rows[heldNumber] = [2, number, i];
    }
    if (s === 0) for (const lost of [2, ...missing]) rows[lost] = [2, number, 0];
    const data = zlib.deflateSync(Buffer.from(index + body, 'latin1')).toString('latin1');
    put(
      number,
      `<< /Type /ObjStm /N ${held.length} /First ${index.length} /Filter /FlateDecode /Length ${data.length} >>\nstream\n${data}\nendstream`,
    );
  }
  const xref = next++;
  const start = file.length;
  rows[xref] = [1, start, 0];
  // Each entry: type (1 byte), offset or stream (4), generation or index (2).
  const entry = ([type, field, small] = [0, 0, 0]) =>
    String.fromCharCode(
      type,
      ...[24, 16, 8, 0].map((shift) => (field >>> shift) & 255),
      small >> 8,
      small & 255,
    );
  const entries = Array.from({ length: next }, (_, number) => entry(rows[number])).join('');
  file += `${xref} 0 obj\n${stream(entries, `/Type /XRef /Size ${next} /W [1 4 2] /Root 1 0 R`)}\nendobj\n`;
  return { pdf: Buffer.from(`${file}startxref\n${start}\n%%EOF\n`, 'latin1'), words };
}

module.exports = { stream, pdfOf, pagesPdf, showText, textPdf, scatteredPdf };
