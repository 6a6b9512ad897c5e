// Small PDF files, written by hand so that they owe nothing to the code under test.
'use strict';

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
    const { content = '', entries = '', resources = '', size = [612, 792] } = typeof page === 'string' ? { content: page } : page;
    const font = resources.includes('/Font') ? '' : '/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>';
    return [
      `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${size.join(' ')}] /Contents ${first + 2 * index + 1} 0 R
          /Resources << ${font} ${resources} >> ${entries} >>`,
      stream(content),
    ];
  });
  const root = [`<< /Type /Catalog /Pages 2 0 R ${catalog} >>`, `<< /Type /Pages /Count ${pages.length} /Kids [${kids}] >>`];
  return pdfOf([...root, ...objects, ...bodies], trailer);
}

/** Content that shows one line of text. */
const showText = (text, x = 72, y = 700, size = 24) => `BT /F1 ${size} Tf ${x} ${y} Td (${text}) Tj ET\n`;
/** A file with one line of text on each page. */
const textPdf = (...texts) => pagesPdf(texts.map((text) => showText(text)));

module.exports = { stream, pdfOf, pagesPdf, showText, textPdf };
