// A file with a little of everything, so that the swept commands find something to work on.
'use strict';
const fs = require('node:fs');
const { pagesPdf, showText, stream } = require('../support/fixtures');

const objects = [
  /* 3 */ stream(
    '\xff\0\0\0\xff\0\0\0\xff\xff\xff\0',
    '/Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB',
  ),
  /* 4 */ stream('0 0 10 10 re f', '/Subtype /Form /BBox [0 0 10 10]'),
  /* 5 */ '<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>',
  /* 6 */ '<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 9 9] /Function 5 0 R /Background [1 1 1] >>',
  /* 7 */ stream(
    '0 0 2 2 re f',
    '/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 /Resources << >>',
  ),
  /* 8 */ '[/Indexed /DeviceRGB 1 <000000ffffff>]',
  /* 9 */ '[/Separation /Spot /DeviceRGB 5 0 R]',
  /* 10 */ '<< /Type /OCG /Name (A) >>',
  /* 11 */ '<< /Subtype /Widget /FT /Tx /T (A) /V (v) /Rect [9 9 90 30] /DA (/Helv 9 Tf) >>',
  /* 12 */ '<< /Subtype /Widget /FT /Sig /T (S) /Rect [9 40 90 60] >>',
  /* 13 */ '<< /Subtype /Highlight /Rect [9 70 90 90] /QuadPoints [9 90 90 90 9 70 90 70] /AP << /N 4 0 R >> >>',
  /* 14 */ '<< /First 15 0 R /Last 15 0 R /Count 1 >>',
  /* 15 */ '<< /Title (A) /Parent 14 0 R /Dest [20 0 R /Fit] >>',
  /* 16 */ '<< /Type /StructTreeRoot /K [17 0 R] /RoleMap << /A /P >> /ClassMap << /A << /O /Layout >> >> >>',
  /* 17 */ '<< /S /P /P 16 0 R /Pg 20 0 R /K [0] /A << /O /Layout >> >>',
  /* 18 */ '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  /* 19 */ '<< /Names [(A) [20 0 R /Fit]] >>',
];

const page = {
  size: [100, 100],
  content: `/P << /MCID 0 >> BDC ${showText('A word', 5, 75, 12)} EMC q 9 0 0 9 0 0 cm /I Do Q /F Do /S sh
            /OC /L BDC /Pattern cs /T scn 0 0 9 9 re f EMC /C CS 1 SCN 0 0 m 9 9 l S`,
  resources: `/Font << /F1 18 0 R >> /XObject << /I 3 0 R /F 4 0 R >> /Shading << /S 6 0 R >> /Pattern << /T 7 0 R >>
              /ColorSpace << /C 9 0 R >> /Properties << /L 10 0 R >>`,
  entries: '/Annots [11 0 R 12 0 R 13 0 R]',
};

const catalog = `/AcroForm << /Fields [11 0 R 12 0 R] >> /Outlines 14 0 R /StructTreeRoot 16 0 R /Names << /Dests 19 0 R >>
                 /OCProperties << /OCGs [10 0 R] /D << /Order [10 0 R] >> >> /PageLabels << /Nums [0 << /S /r >>] >>`;

const pdf = pagesPdf([page, { size: [100, 100] }], { objects, catalog });
const png = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
  'base64',
);
const ttf = fs.readFileSync('/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf');

module.exports = { pdf, png, ttf, objectCount: objects.length + 6 };
