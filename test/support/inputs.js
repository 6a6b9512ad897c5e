// Files in the formats that are converted to PDF, written by hand.
'use strict';
const zlib = require('node:zlib');

const shorts = (...numbers) => Buffer.from(Uint16Array.from(numbers).buffer);
const longs = (...numbers) => Buffer.from(Uint32Array.from(numbers).buffer);

/** An archive of these files, by their names; stored, or deflated. */
function zip(files, { deflate = false } = {}) {
  const [bodies, directory] = [[], []];
  for (const [name, content] of Object.entries(files)) {
    const raw = Buffer.from(content);
    const data = deflate ? zlib.deflateRawSync(raw) : raw;
    // A gzip file ends with the same checksum.
    const common = [
      shorts(20, 0, deflate ? 8 : 0, 0, 33),
      zlib.gzipSync(raw).subarray(-8, -4),
      longs(data.length, raw.length),
      shorts(name.length, 0),
    ];
    directory.push(
      longs(0x02014b50),
      shorts(20),
      ...common,
      shorts(0, 0, 0),
      longs(0, Buffer.concat(bodies).length),
      Buffer.from(name),
    );
    bodies.push(longs(0x04034b50), ...common, Buffer.from(name), data);
  }
  const [body, list, count] = [Buffer.concat(bodies), Buffer.concat(directory), Object.keys(files).length];
  return Buffer.concat([
    body,
    list,
    longs(0x06054b50),
    shorts(0, 0, count, count),
    longs(list.length, body.length),
    shorts(0),
  ]);
}

const OPEN_XML = 'http://schemas.openxmlformats.org';
const relationships = (items) =>
  `<Relationships xmlns="${OPEN_XML}/package/2006/relationships">${items}</Relationships>`;

/** A Word file with this body, in which the picture "link1" is at the first of `links`, and so on. */
function docx(body, links = []) {
  const related = `${OPEN_XML}/officeDocument/2006/relationships`;
  return zip({
    '[Content_Types].xml': `<Types xmlns="${OPEN_XML}/package/2006/content-types">
      <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
      <Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>`,
    '_rels/.rels': relationships(
      `<Relationship Id="main" Type="${related}/officeDocument" Target="word/document.xml"/>`,
    ),
    'word/_rels/document.xml.rels': relationships(
      links
        .map(
          (link, index) =>
            `<Relationship Id="link${index + 1}" Type="${related}/image" Target="${link}" TargetMode="External"/>`,
        )
        .join(''),
    ),
    'word/document.xml': `<w:document xmlns:w="${OPEN_XML}/wordprocessingml/2006/main" xmlns:r="${related}"
      xmlns:wp="${OPEN_XML}/drawingml/2006/wordprocessingDrawing" xmlns:a="${OPEN_XML}/drawingml/2006/main"
      xmlns:pic="${OPEN_XML}/drawingml/2006/picture"><w:body>${body}</w:body></w:document>`,
  });
}

const paragraph = (...runs) =>
  `<w:p>${runs.map((text) => `<w:r><w:t xml:space="preserve">${text}</w:t></w:r>`).join('')}</w:p>`;
const linkedPicture = (
  id,
) => `<w:p><w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="914400"/><wp:docPr id="1" name="${id}"/>
  <a:graphic><a:graphicData uri="${OPEN_XML}/drawingml/2006/picture"><pic:pic><pic:blipFill><a:blip r:link="${id}"/></pic:blipFill>
  <pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>`;

/** An XPS document whose pages, 400 units square, have this markup. */
function xps(pages, resources = {}, options = {}) {
  const space = 'http://schemas.microsoft.com/xps/2005/06';
  return zip(
    {
      '_rels/.rels': relationships(
        `<Relationship Id="main" Type="${space}/fixedrepresentation" Target="/all.fdseq"/>`,
      ),
      'all.fdseq': `<FixedDocumentSequence xmlns="${space}"><DocumentReference Source="/one.fdoc"/></FixedDocumentSequence>`,
      'one.fdoc': `<FixedDocument xmlns="${space}">${pages.map((_, index) => `<PageContent Source="/${index}.fpage"/>`).join('')}</FixedDocument>`,
      ...Object.fromEntries(
        pages.map((page, index) => [
          `${index}.fpage`,
          `<FixedPage xmlns="${space}" Width="400" Height="400">${page}</FixedPage>`,
        ]),
      ),
      ...resources,
    },
    options,
  );
}

/** A gray TIFF file of 72 by 36 pixels at 36 to the inch, with a page for each level. */
function tiff(levels) {
  const [tags, pixels] = [10, 72 * 36];
  const pageSize = 2 + 12 * tags + 4 + 8 + pixels;
  const pages = levels.flatMap((level, index) => {
    const end = 8 + (index + 1) * pageSize;
    const fields = {
      256: 72,
      257: 36,
      258: 8,
      259: 1,
      262: 1,
      273: end - pixels,
      278: 36,
      279: pixels,
      282: end - pixels - 8,
      283: end - pixels - 8,
    };
    const entries = Object.entries(fields).flatMap(([tag, value]) => [
      shorts(tag, tag > 280 ? 5 : 4),
      longs(1, value),
    ]);
    return [
      shorts(tags),
      ...entries,
      longs(index + 1 < levels.length ? end : 0, 36, 1),
      Buffer.alloc(pixels, level),
    ];
  });
  return Buffer.concat([shorts(0x4949, 42), longs(8), ...pages]);
}

/** A metafile of two inches by one whose left half is red. */
function emf() {
  const record = (type, ...fields) => longs(type, 8 + 4 * fields.length, ...fields);
  const body = Buffer.concat([
    record(39, 1, 0, 0x0000ff, 0),
    record(37, 1),
    record(43, 0, 0, 100, 100),
    record(14, 0, 16, 20),
  ]);
  return Buffer.concat([
    record(
      1,
      0,
      0,
      199,
      99,
      0,
      0,
      5080,
      2540,
      0x464d4520,
      0x10000,
      88 + body.length,
      5,
      2,
      0,
      0,
      0,
      1000,
      1000,
      254,
      254,
    ),
    body,
  ]);
}

/** A DICOM file of two frames of 16 by 16, in 16 bits: dark above and light below, then the other way round. */
function dicom() {
  const element = (group, number, type, value) => [
    shorts(group, number),
    Buffer.from(type),
    shorts(value.length),
    Buffer.from(value),
  ];
  const meta = Buffer.concat(element(2, 0x10, 'UI', '1.2.840.10008.1.2.1\0'));
  const pixels = shorts(...[100, 900, 900, 100].flatMap((level) => Array(128).fill(level)));
  const layout = Object.entries({ 0x10: 16, 0x11: 16, 0x100: 16, 0x101: 12, 0x102: 11, 0x103: 0 });
  return Buffer.concat([
    ...[Buffer.alloc(128), Buffer.from('DICM'), ...element(2, 0, 'UL', longs(meta.length)), meta],
    ...[
      ...element(0x28, 2, 'US', shorts(1)),
      ...element(0x28, 4, 'CS', 'MONOCHROME2 '),
      ...element(0x28, 8, 'IS', '2 '),
    ],
    ...layout.flatMap(([number, value]) => element(0x28, number, 'US', shorts(value))),
    ...[...element(0x7fe0, 0x10, 'OW', ''), longs(pixels.length), pixels],
  ]);
}

/** A DXF file of these sections, in which spaces stand for line ends. */
const dxf = (sections) =>
  `${Object.entries(sections)
    .map(([name, groups]) => `0 SECTION 2 ${name} ${groups} 0 ENDSEC `)
    .join('')}0 EOF `.replace(/\s+/g, '\r\n');

module.exports = { zip, docx, paragraph, linkedPicture, xps, tiff, emf, dicom, dxf };
