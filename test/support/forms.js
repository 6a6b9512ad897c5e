// A form as another program might have written it, and qpdf's reading of one.
'use strict';
const { pagesPdf, stream } = require('./fixtures');
const { pdfJson } = require('./judges');

const widget = (box, entries) => `<< /Type /Annot /Subtype /Widget /F 4 /Rect [${box}] ${entries} >>`;
const states = (on) => `/AS /Off /AP << /N << /${on} 12 0 R /Off 13 0 R >> >>`;
const square = (content) => stream(content, '/Type /XObject /Subtype /Form /BBox [0 0 20 20]');

/** "person.name" and "person.city" (on both pages), the check box "agree", the radios "size" and the list "tags". */
const formPdf = (personEntries = '') =>
  pagesPdf(
    [{ entries: '/Annots [4 0 R 6 0 R 8 0 R 10 0 R 11 0 R 14 0 R]' }, { entries: '/Annots [7 0 R]' }],
    {
      catalog: '/AcroForm << /Fields [3 0 R 8 0 R 9 0 R 14 0 R] /DA (/Helv 12 Tf 0 0 1 rg) /Q 0 >>',
      objects: [
        `<< /T (person) /FT /Tx /MaxLen 40 /Kids [4 0 R 5 0 R] ${personEntries} >>`,
        widget('50 700 300 720', '/T (name) /Parent 3 0 R /V (Old) /DV (Nobody)'),
        '<< /T (city) /Parent 3 0 R /Kids [6 0 R 7 0 R] >>',
        widget('50 660 300 680', '/Parent 5 0 R'),
        widget('50 660 300 680', '/Parent 5 0 R'),
        widget('50 600 70 620', `/T (agree) /FT /Btn ${states('Ja')}`),
        '<< /T (size) /FT /Btn /Ff 32768 /Opt [(small) (large)] /Kids [10 0 R 11 0 R] >>',
        widget('50 560 70 580', `/Parent 9 0 R ${states('0')}`),
        widget('90 560 110 580', `/Parent 9 0 R ${states('1')}`),
        square('1 0 0 rg 0 0 20 20 re f'),
        square(''),
        widget('50 460 200 520', '/T (tags) /FT /Ch /Ff 2097152 /Opt [[(a) (Apple)] [(b) (Birch)] (c)]'),
      ],
    },
  );

/** Each field's value by its full name. */
function valuesOf(pdf) {
  const plain = (value) => (Array.isArray(value) ? value.map(plain) : (value?.replace(/^u:/, '') ?? null));
  return Object.fromEntries(
    pdfJson(pdf).acroform.fields.map(({ fullname, value }) => [fullname, plain(value)]),
  );
}

module.exports = { formPdf, valuesOf };
