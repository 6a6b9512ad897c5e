#!/usr/bin/env node
// Runs mutated copies of folders' PDF files through the module, and keeps those that crash it, that keep one
// request busy too long, that make the process too large, or that make a sanitizer complain.
//
//   scripts/build asan && scripts/node asan scripts/fuzz.js <folder>... [--minutes 5] [--jobs 2] [--seconds 30] [--gib 2]
//     [--damage tokens,packing,nesting,lengths,splice,filters,fonts,icc,images,annots,flips,headers,cuts] [--large 6]
'use strict';
const { fork, spawnSync } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { parseArgs } = require('node:util');
const zlib = require('node:zlib');

const USAGE = `Usage: fuzz.js <folder>... [--minutes 5] [--jobs 2] [--seconds 30] [--gib 2] [--damage kind,...] [--large 6]

Mutates the folders' PDF files, each read plain and packed into object streams, and runs each copy through the
module in a child process. A copy is kept, and its path printed, when it crashes the child, keeps one request busy
for more than --seconds, makes the child larger than --gib GiB, or makes a sanitizer complain. The build under test
is $PAGEWRIGHT_BUILD, release by default; a sanitizer build runs with scripts/node asan. A child whose size at
rest, between files, is over half of --gib is replaced, since a sanitizer's quarantine grows with the files served.

Seeds are the files themselves, and --large files of thousands of objects made by joining the pages of many.
A sound seed is often written again as real files are: its objects packed into a few compressed object streams
with a cross-reference stream. Besides opening, drawing, text, annotations and saving, each copy has its images
exported and read, and is converted to one other format.

Damages, all by default; each copy takes one or two:
  tokens   swaps references, numbers, names and bytes
  packing  spoils object streams and cross-reference streams: counts, offsets, their index, field widths
  nesting  nests arrays, dictionaries, content or the page tree thousands deep, or makes the page tree a cycle
  lengths  makes lengths wrong, and names, strings, numbers, arrays and shown text far longer than usual
  splice   swaps objects, puts objects of another file in their place, or grafts in another file's page
  filters  changes filter names and /DecodeParms (huge predictors and columns), also over data encoded again
  fonts    shows text in broken TrueType and CID fonts, and in Type 3 fonts whose glyphs use themselves
  icc      paints with malformed ICC profiles
  images   draws images whose JPX, JBIG2, CCITT or JPEG headers lie, of sizes and masks that lie too
  annots   gives annotations and the form entries of the wrong types, and cycles
  flips    flips bytes of the file as written, most often packed and compressed
  headers  gives objects' headers the numbers of others, or of none, where the table still places them
  cuts     cuts the file short, cuts pieces out of it or of a stream, or repeats a piece`;
const MAX_BYTES = 32 << 20;
const NUMBERS = [
  '0',
  '-1',
  '1',
  '255',
  '65536',
  '2147483647',
  '-2147483648',
  '4294967295',
  '99999999999999999999',
  '.00000001',
];
const WIDTHS = ['0', '1', '2', '3', '4', '8', '9', '255', '2147483647', '-1'];
const DEPTHS = [100, 1000, 10_000, 100_000];
const LENGTHS = [127, 128, 255, 256, 65_536, 1 << 20, 1 << 23];
const pick = (items) => items[Math.floor(Math.random() * items.length)];
const chance = (rate) => Math.random() < rate;
const randomByte = () => String.fromCharCode(Math.random() * 256);
const streams = /stream\n[^]*?endstream/g;
const isBinary = (data) => /[\0-\x08]/.test(data);

/** Puts `piece` at a random place of the first match of `pattern` that the dice choose, or at the end. */
function insertInto(text, pattern, piece) {
  const places = [...text.matchAll(pattern)];
  if (!places.length) return text + piece;
  const { index, 0: found } = pick(places);
  const at = index + Math.floor(Math.random() * found.length);
  return text.slice(0, at) + piece + text.slice(at);
}

/** Changes one stream of text that the dice choose, so that the file grows by one piece alone. */
function intoOneStream(text, change) {
  const texts = [...text.matchAll(streams)].filter(({ 0: data }) => !isBinary(data));
  if (!texts.length) return text;
  const { index, 0: data } = pick(texts);
  return text.slice(0, index) + change(data) + text.slice(index + data.length);
}

/** Each takes the text of a file and damages it. The offsets then no longer hold, so the file is also repaired. */
const DAMAGES = {
  /** Swaps references, numbers, names and bytes. */
  tokens(text) {
    const references = text.match(/\d{1,10} 0 R/g) ?? [];
    const names = text.match(/\/[A-Z]\w{0,64}/g) ?? [];
    const rate = pick([0.002, 0.01, 0.04]);
    const replacement = (token) =>
      token.endsWith(' R') ? pick(references) : token[0] === '/' ? pick(names) : pick(NUMBERS);
    // Bounded repeats, since a run of a million digits would otherwise be scanned from each of them.
    return text.replace(
      /stream\n[^]*?endstream|\d{1,10} 0 obj|\d{1,10} 0 R|\/[A-Z]\w{0,64}|-?\d{0,32}\.?\d{1,32}/g,
      (token) => {
        if (!token.startsWith('stream'))
          return chance(rate) && !token.endsWith('obj') ? replacement(token) : token;
        if (!chance(10 * rate)) return token;
        if (!isBinary(token))
          return token.replace(/-?\d{0,32}\.?\d{1,32}/g, (number) => (chance(rate) ? pick(NUMBERS) : number));
        return token.replace(/[^]/g, (byte) => (chance(rate / 10) ? randomByte() : byte));
      },
    );
  },

  /** Spoils object streams and cross-reference streams: counts, offsets, the index at their head, field widths. */
  packing(text) {
    const rate = pick([0.05, 0.3, 1]);
    return text
      .replace(/\/(N|First|Size) (\d+)/g, (entry, key) => (chance(rate) ? `/${key} ${pick(NUMBERS)}` : entry))
      .replace(/\/W \[ ?(\d+) (\d+) (\d+) ?\]/g, (entry) =>
        chance(rate) ? `/W [${[0, 1, 2].map(() => pick(WIDTHS)).join(' ')}]` : entry,
      )
      .replace(/\/Index \[[^\]]*\]/g, (entry) =>
        chance(rate) ? `/Index [${pick(NUMBERS)} ${pick(NUMBERS)}]` : entry,
      )
      .replace(/(\/Type \/ObjStm[^]*?stream\n)([^]*?)(endstream)/g, (_, head, data, end) => {
        const spoilt = data.replace(/^[\d\s]+/, (index) =>
          index.replace(/\d+/g, (n) => (chance(rate / 4) ? pick(NUMBERS) : n)),
        );
        return head + spoilt + end;
      })
      .replace(/(\/Type \/XRef[^]*?stream\n)([^]*?)(endstream)/g, (_, head, data, end) => {
        return head + data.replace(/[^]/g, (byte) => (chance(rate / 20) ? randomByte() : byte)) + end;
      });
  },

  /** Nests arrays, dictionaries, content or the page tree thousands deep, or makes the page tree a cycle. */
  nesting(text) {
    const depth = pick(DEPTHS);
    const kind = pick(['array', 'dictionary', 'content', 'pages']);
    if (kind === 'array')
      return insertInto(text, /<<[^<>]*>>/g, ` /Deep ${'['.repeat(depth)}${']'.repeat(depth)} `);
    if (kind === 'dictionary')
      return insertInto(text, /<<[^<>]*>>/g, ` /Deep ${'<< /A '.repeat(depth)}${'>>'.repeat(depth)} `);
    if (kind === 'content') {
      const nested = pick([
        `${'q '.repeat(depth)}`,
        `BT ${'[ '.repeat(depth)}`,
        `${'/P << >> BDC '.repeat(depth)}`,
      ]);
      return intoOneStream(text, (data) => data.replace('stream\n', `stream\n${nested}\n`));
    }
    // A chain of page tree nodes above the old root, whose last node may lead back to the first.
    const root = /\/Pages (\d+) 0 R/.exec(text);
    const last = [...text.matchAll(/(\d{1,10}) 0 obj/g)].reduce(
      (most, match) => Math.max(most, Number(match[1])),
      0,
    );
    if (!root) return text;
    const first = last + 1;
    const cycle = chance(0.3);
    let chain = '';
    for (let number = first; number < first + depth; ++number) {
      const kid = number + 1 < first + depth ? number + 1 : cycle ? first : root[1];
      chain += `${number} 0 obj\n<< /Type /Pages /Kids [${kid} 0 R] /Count 1 >>\nendobj\n`;
    }
    return insertInto(text.replace(root[0], `/Pages ${first} 0 R`), /endobj\n/g, chain);
  },

  /** Makes lengths wrong, and names, strings, numbers and arrays far longer than usual. */
  lengths(text) {
    const length = pick(LENGTHS);
    const kind = pick(['length', 'name', 'string', 'number', 'array']);
    if (kind === 'length')
      return text.replace(/\/Length \d+/g, (entry) => (chance(0.3) ? `/Length ${pick(NUMBERS)}` : entry));
    if (kind === 'name') return text.replace(/\/[A-Z]\w+/, `/${'N'.repeat(length)}`);
    if (kind === 'number') return insertInto(text, /<<[^<>]*>>/g, ` /Long ${'9'.repeat(length)} `);
    if (kind === 'array') return insertInto(text, /<<[^<>]*>>/g, ` /Long [${'0 '.repeat(length)}] `);
    const shown = pick([
      `(${'A'.repeat(length)}) Tj`,
      `<${'41'.repeat(length)}> Tj`,
      `[(${'A '.repeat(length / 2)})] TJ`,
    ]);
    return intoOneStream(text, (data) => data.replace(/\nendstream$/, `\nBT ${shown} ET\nendstream`));
  },
};

/** A file as its numbered objects, so that damages can reach pages, resources and the catalog by their roles. */
class Doc {
  constructor(seed) {
    this.objects = new Map(objectsOf(seed));
    const tail = seed.text.slice(seed.text.lastIndexOf('endobj'));
    const last = (pattern) => [...tail.matchAll(pattern)].pop();
    this.root = Number(last(/\/Root\s+(\d+)\s+0\s+R/g)?.[1] ?? this.find(/\/Type\s*\/Catalog/)[0] ?? 0);
    this.info = last(/\/Info\s+(\d+)\s+0\s+R/g)?.[1];
    this.id = last(/\/ID\s*(\[[^\]]*\])/g)?.[1];
  }

  find(pattern) {
    return [...this.objects].filter(([, body]) => pattern.test(body)).map(([number]) => number);
  }

  add(body) {
    const number = highest(this.objects) + 1;
    this.objects.set(number, body);
    return number;
  }

  addStream(entries, data) {
    return this.add(`<< ${entries} /Length ${data.length} >>\nstream\n${data}\nendstream`);
  }

  /** A page that the dice choose, or none. */
  page() {
    return pick(this.find(/\/Type\s*\/Page\b(?!s)/)) ?? null;
  }

  /** Inserts `entries` right after the first `<<` of an object. */
  extend(number, entries) {
    this.objects.set(number, this.objects.get(number).replace('<<', `<<\n  ${entries}`));
  }

  /** Names `ref` as `/name` in the page's resources under `category`, as QDF indents them. */
  addResource(page, category, name, ref) {
    const body = this.objects.get(page);
    const shared = /^ {2}\/Resources (\d+) 0 R$/m.exec(body);
    const [holder, indent] =
      shared && this.objects.has(Number(shared[1])) ? [Number(shared[1]), '  '] : [page, '    '];
    let text = this.objects.get(holder);
    if (holder === page && !/^ {2}\/Resources <<$/m.test(text))
      text = text.replace('<<', '<<\n  /Resources <<\n  >>');
    const opening = holder === page ? /^ {2}\/Resources <<$/m.exec(text) : /<</.exec(text);
    // An earlier damage may have left no dictionary there.
    if (!opening) return;
    const at = opening.index + opening[0].length;
    const found = new RegExp(`^${indent}/${category} (<<|(\\d+) 0 R)$`, 'm').exec(text.slice(at));
    if (found?.[2] && this.objects.has(Number(found[2])))
      return this.extend(Number(found[2]), `/${name} ${ref}`);
    const entry = found
      ? `\n${indent}  /${name} ${ref}`
      : `\n${indent}/${category} <<\n${indent}  /${name} ${ref}\n${indent}>>`;
    const place = found ? at + found.index + found[0].length : at;
    this.objects.set(holder, text.slice(0, place) + entry + text.slice(place));
  }

  /** Puts a content stream before the page's own, so that its marks lie beneath them. */
  addContent(page, content) {
    const number = this.addStream('', content);
    const body = this.objects.get(page);
    if (/\/Contents\s+\d+\s+0\s+R/.test(body))
      this.objects.set(page, body.replace(/\/Contents\s+(\d+)\s+0\s+R/, `/Contents [${number} 0 R $1 0 R]`));
    else if (/\/Contents\s*\[/.test(body))
      this.objects.set(page, body.replace(/\/Contents\s*\[/, `/Contents [${number} 0 R `));
    else this.extend(page, `/Contents ${number} 0 R`);
  }

  /** Adds an object to the page's resources and draws it there with `content(name)`. */
  show(category, ref, content) {
    const page = this.page();
    if (!page) return;
    const name = `Fz${this.objects.size}`;
    this.addResource(page, category, name, ref);
    this.addContent(page, content(name));
  }

  trailer(size) {
    return `/Size ${size} /Root ${this.root} 0 R${this.info ? ` /Info ${this.info} 0 R` : ''}${this.id ? ` /ID ${this.id}` : ''}`;
  }

  /** The file with a cross-reference table that holds, so that nothing needs repair. */
  write() {
    let out = '%PDF-1.7\n%\xe2\xe3\xcf\xd3\n';
    const offsets = new Map();
    for (const [number, body] of [...this.objects].sort(([a], [b]) => a - b)) {
      offsets.set(number, out.length);
      out += `${number} 0 obj\n${withLength(body)}\nendobj\n`;
    }
    const size = highest(this.objects) + 1;
    const start = out.length;
    out += `xref\n0 ${size}\n`;
    for (let number = 0; number < size; ++number) {
      out += offsets.has(number)
        ? `${String(offsets.get(number)).padStart(10, '0')} 00000 n \n`
        : '0000000000 65535 f \n';
    }
    return `${out}trailer\n<< ${this.trailer(size)} >>\nstartxref\n${start}\n%%EOF\n`;
  }

  /** The file as real ones are written: objects packed into a few compressed object streams, and an xref stream. */
  pack() {
    const entries = new Map();
    const compress = chance(0.7);
    const loose = [...this.objects]
      .filter(([, body]) => /\nstream\n/.test(body))
      .map(([number, body]) => [number, compress ? compressed(body) : body]);
    const packed = [...this.objects].filter(([, body]) => !/\nstream\n/.test(body));
    const per = Math.ceil(packed.length / pick([1, 2, 3, 4, 8]));
    let next = highest(this.objects) + 1;
    for (let first = 0; first < packed.length; first += per) {
      const group = packed.slice(first, first + per);
      let index = '';
      let data = '';
      group.forEach(([number, body], at) => {
        entries.set(number, [2, next, at]);
        index += `${number} ${data.length} `;
        data += `${body}\n`;
      });
      const deflated = zlib.deflateSync(Buffer.from(index + data, 'latin1')).toString('latin1');
      loose.push([
        next++,
        `<< /Type /ObjStm /N ${group.length} /First ${index.length} /Filter /FlateDecode /Length ${deflated.length} >>\nstream\n${deflated}\nendstream`,
      ]);
    }
    let out = '%PDF-1.7\n%\xe2\xe3\xcf\xd3\n';
    for (const [number, body] of loose) {
      entries.set(number, [1, out.length, 0]);
      out += `${number} 0 obj\n${withLength(body)}\nendobj\n`;
    }
    const xref = next;
    entries.set(xref, [1, out.length, 0]);
    const size = xref + 1;
    const table = Buffer.alloc(size * 9);
    for (const [number, [type, field, second]] of entries) {
      table.writeUInt8(type, number * 9);
      table.writeUInt32BE(field, number * 9 + 1);
      table.writeUInt32BE(second, number * 9 + 5);
    }
    table.writeUInt32BE(0xffff, 5);
    const data = zlib.deflateSync(table).toString('latin1');
    out += `${xref} 0 obj\n<< /Type /XRef ${this.trailer(size)} /W [1 4 4] /Filter /FlateDecode /Length ${data.length} >>\nstream\n${data}\nendstream\nendobj\n`;
    return `${out}startxref\n${entries.get(xref)[1]}\n%%EOF\n`;
  }
}

/** The highest object number, counted without spreading, since a file may hold a million objects. */
function highest(objects) {
  let most = 0;
  for (const number of objects.keys()) most = Math.max(most, number);
  return most;
}

/** The numbered objects of a file's text, read once per seed. */
function objectsOf(seed) {
  seed.objects ??= [...seed.text.matchAll(/^(\d+) 0 obj\n([^]*?)\nendobj$/gm)].map(
    ({ 1: number, 2: body }) => [Number(number), body],
  );
  return seed.objects;
}

/** A stream without a filter compressed, as writers do; other streams are kept as they are. */
function compressed(body) {
  const dictionary = dictionaryOf(body);
  if (/\/Filter/.test(dictionary) || !body.includes('\nstream\n')) return body;
  const data = zlib.deflateSync(Buffer.from(dataOf(body), 'latin1')).toString('latin1');
  return `${dictionary.replace(/\/Length\s+\d+(\s+0\s+R)?/, '').replace('<<', `<< /Filter /FlateDecode /Length ${data.length}`)}\nstream\n${data}\nendstream`;
}

/** A stream's /Length made to hold where it was a reference, as QDF writes them; a wrong direct length is kept. */
function withLength(body) {
  const at = body.indexOf('\nstream\n');
  if (at < 0) return body;
  const end = body.lastIndexOf('\nendstream');
  const length = (end > at ? end : body.length) - at - 8;
  return body.slice(0, at).replace(/\/Length\s+\d+\s+0\s+R/, `/Length ${length}`) + body.slice(at);
}

const u8 = (...values) => Buffer.from(values.map((value) => value & 255));
const u16 = (...values) => Buffer.concat(values.map((value) => u8(value >> 8, value)));
const u32 = (...values) =>
  Buffer.concat(values.map((value) => u8(value >>> 24, value >> 16, value >> 8, value)));
const latin1 = (...parts) =>
  Buffer.concat(
    parts.map((part) => (typeof part === 'string' ? Buffer.from(part, 'latin1') : part)),
  ).toString('latin1');
const randomBytes = (count) => Buffer.from(Array.from({ length: count }, () => Math.random() * 256));
const SIZES = [0, 1, 2, 7, 100, 255, 256, 65535, 65536, 2147483647, 4294967295];
const SMALL = [0, 1, 2, 3, 4, 8, 16, 255, 256, 65535];

/** Flips some bytes of generated data, which is otherwise well-formed apart from the values the dice chose. */
const spoil = (data) =>
  chance(0.5)
    ? data
    : Buffer.from(
        latin1(data).replace(/[^]/g, (byte) => (chance(0.02) ? randomByte() : byte)),
        'latin1',
      );

/** A TrueType font whose tables lie: counts, offsets and lengths, glyph outlines and composite glyphs that name themselves. */
function trueType() {
  const glyphs = pick([1, 3, 65535]);
  const simple = Buffer.concat([
    u16(pick([1, 2, 32767, -1])),
    u16(0, 0, 1000, 1000),
    u16(pick([3, 65535])),
    u16(0),
    u8(1, 1, 1, 1),
    u8(10, 20, 30, 40),
  ]);
  // Flags 0x20 (more components) with glyph index 2 itself: a cycle.
  const composite = Buffer.concat([
    u16(-1),
    u16(0, 0, 1000, 1000),
    u16(pick([0x23, 0x03, 0xffff]), 2),
    u16(1, 1),
    u16(0x03, 1),
    u16(0, 0),
  ]);
  const glyf = Buffer.concat([simple, composite]);
  const loca = u16(0, 0, simple.length / 2, glyf.length / 2, pick([glyf.length / 2, 65535]));
  const cmap = Buffer.concat([
    u16(0, 1, 3, 1),
    u32(12),
    u16(4, pick([32, 65535]), 0, pick([4, 0, 65535]), 2, 0, 0),
    u16(0x41, 0xffff),
    u16(0),
    u16(0x41, 0xffff),
    u16(-0x40, 1),
    u16(0, 0),
  ]);
  const tables = {
    head: Buffer.concat([
      u32(0x10000, 0x10000, 0, 0x5f0f3cf5),
      u16(0, pick([0, 1, 1000, 2048, 65535])),
      Buffer.alloc(16),
      u16(0, 0, 1000, 1000, 0, 8, 2, pick([0, 1, 2, -1]), 0),
    ]),
    hhea: Buffer.concat([
      u32(0x10000),
      u16(800, -200, 0, 1000),
      Buffer.alloc(22),
      u16(pick([0, 1, 3, 65535])),
    ]),
    maxp: Buffer.concat([u32(0x5000), u16(glyphs)]),
    hmtx: u16(500, 0, 500, 0, 500, 0),
    loca,
    glyf,
    cmap,
  };
  const names = Object.keys(tables);
  const count = pick([names.length, names.length, 0, 65535]);
  let offset = 12 + 16 * names.length;
  const records = names.map((tag) => {
    const record = Buffer.concat([
      Buffer.from(tag.padEnd(4)),
      u32(0),
      u32(chance(0.1) ? pick(SIZES) : offset),
      u32(chance(0.1) ? pick(SIZES) : tables[tag].length),
    ]);
    offset += tables[tag].length;
    return record;
  });
  return spoil(
    Buffer.concat([
      u32(pick([0x10000, 0x74727565, 0x4f54544f])),
      u16(count, 0, 0, 0),
      ...records,
      ...Object.values(tables),
    ]),
  );
}

/** A CMap of ranges far wider than their codes, which may use itself. */
function cmap(self) {
  const width = pick([1, 2, 4]);
  const code = (value) =>
    `<${(value >>> 0)
      .toString(16)
      .padStart(2 * width, '0')
      .slice(-2 * width)}>`;
  const high = pick([0xff, 0xffff, 0xffffffff]);
  return [
    '/CIDInit /ProcSet findresource begin 12 dict begin begincmap',
    chance(0.3) ? `/Fz${self} usecmap` : '',
    `1 begincodespacerange ${code(0)} ${code(high)} endcodespacerange`,
    `2 begincidrange ${code(0)} ${code(high)} ${pick(SIZES)} ${code(high)} ${code(0)} 0 endcidrange`,
    `2 beginbfrange ${code(0)} ${code(high)} <0041> ${code(1)} ${code(high)} [<0041> <D800> <>] endbfrange`,
    `1 beginbfchar ${code(65)} <${'0041'.repeat(pick([1, 64, 512]))}> endbfchar`,
    'endcmap CMapName currentdict /CMap defineresource pop end end',
  ].join('\n');
}

/** Text to show with a font, of one-byte and two-byte codes. */
const shown = (name) =>
  `BT /${name} ${pick([12, 0, -1, 1000000])} Tf 10 10 Td (AB\\000\\377) Tj <0041FFFF0000> Tj [(A) -1000000000 (B)] TJ ET`;

const FONTS = {
  truetype(doc) {
    const file = doc.addStream(chance(0.5) ? `/Length1 ${pick(SIZES)}` : '', trueType());
    const descriptor = doc.add(
      `<< /Type /FontDescriptor /FontName /Fz /Flags ${pick([4, 32, 0])} /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 ${file} 0 R >>`,
    );
    const encoding = pick([
      '/WinAnsiEncoding',
      '/MacRomanEncoding',
      '<< /Differences [65 /A /B 255 /.notdef /uni0041] >>',
      '5',
    ]);
    return doc.add(
      `<< /Type /Font /Subtype /TrueType /BaseFont /Fz /FirstChar ${pick([0, 65, 255])} /LastChar ${pick([0, 66, 255, 65535])} /Widths [500 500 (x)] /Encoding ${encoding} /FontDescriptor ${descriptor} 0 R >>`,
    );
  },
  cid(doc) {
    const program = pick([
      () => doc.addStream('', trueType()),
      () => doc.addStream('/Subtype /CIDFontType0C', latin1(u8(1, 0, 4, 2), randomBytes(pick([16, 256])))),
    ])();
    const key = pick(['/FontFile2', '/FontFile3', '/FontFile']);
    const descriptor = doc.add(
      `<< /Type /FontDescriptor /FontName /Fz /Flags 4 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 ${key} ${program} 0 R >>`,
    );
    const map = pick(['/Identity', `${doc.addStream('', latin1(randomBytes(pick([1, 3, 255]))))} 0 R`, '5']);
    const widths = pick([
      '[0 [500 500] 1 65535 1000]',
      `[0 ${pick(SIZES)} 500]`,
      '[(a) 5 [1]]',
      `[${'0 [500] '.repeat(1000)}]`,
    ]);
    const cid = doc.add(
      `<< /Type /Font /Subtype ${pick(['/CIDFontType2', '/CIDFontType0'])} /BaseFont /Fz /CIDSystemInfo << /Registry (Adobe) /Ordering ${pick(['(Identity)', '(Japan1)', '5'])} /Supplement 0 >> /FontDescriptor ${descriptor} 0 R /DW ${pick(SIZES)} /W ${widths} /W2 [0 [1000 500 880]] /CIDToGIDMap ${map} >>`,
    );
    const self = highest(doc.objects) + 1;
    const encoding = pick([
      '/Identity-H',
      '/Identity-V',
      '/UniJIS-UCS2-H',
      '/Bogus',
      `${doc.addStream(`/Type /CMap /CMapName /Fz${self} /UseCMap ${self} 0 R`, cmap(self))} 0 R`,
    ]);
    const toUnicode = doc.addStream('', cmap(self));
    return doc.add(
      `<< /Type /Font /Subtype /Type0 /BaseFont /Fz /Encoding ${encoding} /DescendantFonts ${pick([`[${cid} 0 R]`, `${cid} 0 R`, '[]', '[5]'])} /ToUnicode ${toUnicode} 0 R >>`,
    );
  },
  type3(doc) {
    // The font's glyph shows text in the font itself, or in a second Type 3 font that shows the first.
    const font = highest(doc.objects) + 1;
    const other = font + 1;
    doc.objects.set(font, 'null');
    doc.objects.set(other, 'null');
    const procedure = (name) =>
      doc.addStream(
        '',
        `${pick(['1000 0 d0', '1000 0 0 0 750 750 d1'])} BT /${name} ${pick([1, 0.5, 1000])} Tf (A) Tj ET 0 0 750 750 re f`,
      );
    const build = (number, name, target) => {
      const glyph = procedure(name);
      doc.objects.set(
        number,
        `<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [${pick(['0.001 0 0 0.001 0 0', '0 0 0 0 0 0', '1000000000000000000000000000000 0 0 1000000000000000000000000000000 0 0'])}] /CharProcs << /a ${glyph} 0 R >> /Encoding << /Differences [65 /a] >> /FirstChar 65 /LastChar 65 /Widths [1000] /Resources << /Font << /${name} ${target} 0 R >> >> >>`,
      );
    };
    build(font, 'T3', chance(0.5) ? font : other);
    build(other, 'T3', font);
    return font;
  },
};

/** An ICC profile that lies about its size, its spaces, its tag table or its curves and tables. */
function iccProfile() {
  const space = pick(['RGB ', 'GRAY', 'CMYK', 'Lab ', 'XYZ ', 'FCLR', '\0\0\0\0']);
  const tag = (signature, data) => ({ signature, data });
  const curve = pick([
    u32(0x63757276, 0, pick([0, 1, 256, 0x7fffffff])),
    Buffer.concat([u32(0x70617261, 0), u16(pick([0, 4, 7, 65535]), 0), u32(0x10000, 0x10000)]),
  ]);
  const xyz = u32(0x58595a20, 0, 0xf6d6, 0x10000, 0xd32d);
  const lut = Buffer.concat([
    u32(0x6d414220, 0),
    u8(3, 3, 0, 0),
    u32(32, 0, 0, 0, pick([0, 32, 0xffffff])),
    u8(...Array(16).fill(pick([0, 2, 255]))),
    u8(1, 0, 0, 0),
  ]);
  const tags = [
    tag('wtpt', xyz),
    tag('rXYZ', xyz),
    tag('gXYZ', xyz),
    tag('bXYZ', xyz),
    tag('rTRC', curve),
    tag('gTRC', curve),
    tag('bTRC', curve),
    tag('kTRC', curve),
    tag('A2B0', lut),
    tag('B2A0', lut),
  ].filter(() => chance(0.8));
  let offset = 132 + 12 * tags.length;
  const table = tags.map(({ signature, data }) => {
    const entry = Buffer.concat([
      Buffer.from(signature),
      u32(chance(0.1) ? pick(SIZES) : offset),
      u32(chance(0.1) ? pick(SIZES) : data.length),
    ]);
    offset += data.length;
    return entry;
  });
  const body = Buffer.concat([
    u32(chance(0.2) ? pick(SIZES) : tags.length),
    ...table,
    ...tags.map(({ data }) => data),
  ]);
  const header = Buffer.concat([
    u32(chance(0.3) ? pick(SIZES) : 128 + body.length),
    Buffer.from('lcms'),
    u32(pick([0x2100000, 0x4300000, 0xff000000])),
    Buffer.from(pick(['mntr', 'scnr', 'prtr', 'link', 'abst', 'spac', 'nmcl', 'xxxx'])),
    Buffer.from(space),
    Buffer.from(pick(['XYZ ', 'Lab ', 'RGB '])),
    Buffer.alloc(12),
    Buffer.from(chance(0.9) ? 'acsp' : 'xxxx'),
    Buffer.alloc(24),
    u32(0xf6d6, 0x10000, 0xd32d),
    Buffer.alloc(48),
  ]);
  return spoil(Buffer.concat([header, body]));
}

/** Image data whose codec's own header lies about sizes, components and tables. */
const CODECS = {
  jpx: () => {
    const siz = Buffer.concat([
      u16(0xff51, 41, 0),
      u32(pick(SIZES), pick(SIZES), 0, 0, pick([1, 64, 0]), pick([1, 64, 0]), 0, 0),
      u16(pick([1, 3, 0, 16384])),
      u8(pick([7, 15, 37, 255]), pick([1, 0, 255]), pick([1, 0, 255])),
    ]);
    const cod = Buffer.concat([
      u16(0xff52, 12),
      u8(0, 0),
      u16(1),
      u8(0, pick([5, 0, 33, 255]), 4, 4, 0, pick([0, 1])),
    ]);
    const stream = Buffer.concat([
      u16(0xff4f),
      siz,
      cod,
      u16(0xff90, 10),
      u16(0),
      u32(pick([0, 14, 0xffffffff])),
      u8(0, 1),
      u16(0xff93),
      randomBytes(pick([0, 64, 4096])),
      u16(0xffd9),
    ]);
    if (chance(0.5)) return latin1(stream);
    const box = (type, data, length = 8 + data.length) =>
      Buffer.concat([u32(length), Buffer.from(type), data]);
    const header = box(
      'ihdr',
      Buffer.concat([u32(pick(SIZES), pick(SIZES)), u16(pick([1, 3, 0, 65535])), u8(7, 7, 0, 0)]),
    );
    const colour = box(
      'colr',
      Buffer.concat([
        u8(pick([1, 2, 3])),
        u8(0, 0),
        chance(0.5) ? u32(pick([16, 17, 18, 12])) : iccProfile(),
      ]),
    );
    return latin1(
      box('jP  ', u32(0x0d0a870a)),
      box('ftyp', Buffer.from('jp2 \0\0\0\0jp2 ')),
      box('jp2h', Buffer.concat([header, colour]), chance(0.2) ? pick(SIZES) : undefined),
      box('jp2c', stream, chance(0.2) ? pick(SIZES) : undefined),
    );
  },
  jbig2: () => {
    const segment = (number, type, data) =>
      Buffer.concat([u32(number), u8(type, 0, 1), u32(chance(0.1) ? pick(SIZES) : data.length), data]);
    const region = Buffer.concat([u32(pick(SIZES), pick(SIZES), pick(SIZES), pick(SIZES)), u8(0)]);
    const page = segment(
      0,
      48,
      Buffer.concat([
        u32(pick(SIZES), pick([...SIZES, 0xffffffff]), 0, 0),
        u8(pick([0, 4, 0xff])),
        u16(pick([0, 0x8000 | 64, 0xffff])),
      ]),
    );
    const generic = segment(
      1,
      pick([38, 39, 36, 22, 6, 0]),
      Buffer.concat([
        region,
        u8(pick([0, 1, 8])),
        u8(3, 0xff, 0xfd, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe),
        randomBytes(pick([16, 512])),
      ]),
    );
    return latin1(page, generic, segment(2, 49, Buffer.alloc(0)));
  },
  ccitt: () => latin1(randomBytes(pick([1, 64, 4096]))),
  jpeg: () => {
    const marker = (code, data) => Buffer.concat([u16(code, data.length + 2), data]);
    const components = pick([1, 3, 4, 255, 0]);
    const frame = marker(
      pick([0xffc0, 0xffc1, 0xffc2, 0xffc3, 0xffcf]),
      Buffer.concat([
        u8(pick([8, 12, 16, 0])),
        u16(pick(SIZES), pick(SIZES)),
        u8(components),
        ...Array.from({ length: Math.min(components, 4) }, (_, i) =>
          u8(i + 1, pick([0x11, 0x22, 0x44, 0x00, 0xff]), pick([0, 3])),
        ),
      ]),
    );
    const table = marker(0xffdb, Buffer.concat([u8(0), Buffer.alloc(64, pick([1, 0, 255]))]));
    const huffman = marker(
      0xffc4,
      Buffer.concat([u8(pick([0, 0x10, 0x1f])), Buffer.alloc(16, pick([0, 1, 255])), randomBytes(16)]),
    );
    const adobe = marker(
      0xffee,
      Buffer.concat([Buffer.from('Adobe'), u16(100, 0, 0), u8(pick([0, 1, 2, 7]))]),
    );
    const scan = marker(
      0xffda,
      Buffer.concat([
        u8(Math.min(components, 4)),
        ...Array.from({ length: Math.min(components, 4) }, (_, i) => u8(i + 1, pick([0, 0x11, 0xff]))),
        u8(0, 63, 0),
      ]),
    );
    return latin1(
      u16(0xffd8),
      ...[adobe, table, huffman, frame].filter(() => chance(0.85)),
      scan,
      randomBytes(pick([0, 64, 4096])),
      chance(0.5) ? u16(0xffd9) : '',
    );
  },
};

/** Where a stream's dictionary ends, and its data begins. */
const dictionaryOf = (body) =>
  body.includes('\nstream\n') ? body.slice(0, body.indexOf('\nstream\n')) : body;
const dataOf = (body) => body.slice(body.indexOf('\nstream\n') + 8, body.lastIndexOf('\nendstream'));
const withoutEntry = (dictionary, key) =>
  dictionary.replace(
    new RegExp(`/${key}\\s*(/\\w+|\\[(?:[^\\[\\]]|\\[[^\\[\\]]*\\])*\\]|<<[^<>]*>>|\\d+ 0 R|null)`),
    '',
  );

const FILTERS = [
  '/FlateDecode',
  '/LZWDecode',
  '/ASCII85Decode',
  '/ASCIIHexDecode',
  '/RunLengthDecode',
  '/CCITTFaxDecode',
  '/JBIG2Decode',
  '/DCTDecode',
  '/JPXDecode',
  '/Crypt',
  '/Fl',
  '/AHx',
  '/Bogus',
];
function decodeParms(doc) {
  const entries = {
    Predictor: [1, 2, 10, 12, 14, 15, 16, -1, 2147483647],
    Columns: [0, 1, 8, 65536, 1 << 30, 2147483647, -1],
    Colors: [0, 1, 3, 4, 32, 255, 2147483647],
    BitsPerComponent: [0, 1, 2, 4, 8, 16, 32, 255],
    EarlyChange: [0, 1, 2],
    K: [-1, 0, 1, 2147483647],
    Rows: [0, 1, 2147483647],
    BlackIs1: ['true', 'false'],
    EncodedByteAlign: ['true'],
    EndOfBlock: ['false', 'true'],
    ColorTransform: [0, 1, 2],
    DamagedRowsBeforeError: [0, 2147483647],
    JBIG2Globals: [`${doc.addStream('', CODECS.jbig2())} 0 R`, '5'],
  };
  return `<< ${Object.entries(entries)
    .filter(() => chance(0.3))
    .map(([key, values]) => `/${key} ${pick(values)}`)
    .join(' ')} >>`;
}

/** Encodings whose parameters then apply to real data, so that predictors and their sizes are reached. */
const ENCODERS = {
  '/FlateDecode': (data) => zlib.deflateSync(Buffer.from(data, 'latin1')).toString('latin1'),
  '/ASCIIHexDecode': (data) => `${Buffer.from(data, 'latin1').toString('hex')}>`,
  '/RunLengthDecode': (data) =>
    data.replace(/[^]{1,128}/g, (run) => String.fromCharCode(run.length - 1) + run) + '\x80',
};

/** An annotation dictionary of entries of the wrong types, or of values no reader expects. */
function annotation(doc, page, self) {
  const values = {
    Subtype: [
      '/Widget',
      '/Text',
      '/FreeText',
      '/Link',
      '/Ink',
      '/Line',
      '/Polygon',
      '/PolyLine',
      '/Square',
      '/Stamp',
      '/FileAttachment',
      '/Popup',
      '/Redact',
      '/Highlight',
      '/Caret',
      '/Sound',
      '/Screen',
      '/Bogus',
      '(Text)',
      '5',
    ],
    Rect: [
      '[0 0 100 100]',
      '(rect)',
      '5',
      '[0 0]',
      '[1000000000000000000000000000000 -1000000000000000000000000000000 1000000000000000000000000000000 1000000000000000000000000000000]',
      '[100 100 0 0]',
      'null',
      '[(a) /b [1] <<>>]',
    ],
    AP: [
      '<< /N 5 >>',
      '[1 2]',
      '<< /N << /On 5 /Off (x) >> >>',
      '(ap)',
      `<< /N ${self} 0 R >>`,
      `<< /N ${page} 0 R /D << /Off [] >> >>`,
    ],
    AS: ['/On', '5', '(On)', '/Missing'],
    QuadPoints: ['[0 0 1]', '[(a) 1 2 3 4 5 6 7]', '5', `[${'0 '.repeat(8 * 1000)}]`],
    InkList: [
      '[[0 0 10 10] 5 (x)]',
      '[[]]',
      '5',
      '[[1000000000000000000000000000000 1000000000000000000000000000000 -1000000000000000000000000000000 -1000000000000000000000000000000]]',
    ],
    Vertices: ['[0]', '[(a)]', '5'],
    L: ['[0 0]', '(l)', '[1000000000000000000000000000000 0 -1000000000000000000000000000000 0]'],
    BS: ['<< /W -5 /S /D /D [0] >>', '5', '<< /W 1000000000000000000000000000000 /D [(a)] >>'],
    Border: ['[0 0 -1 [(x)]]', '5', '[0 0 1000000000000000000000000000000]'],
    C: ['[(a)]', '5', '[]', '[1 2 3 4 5]'],
    IC: ['5', '[1000000000000000000000000000000 -1 0]'],
    DA: [
      '5',
      '(/Helv 1000000000000000000000000000000 Tf 0 g)',
      '(/Missing 12 Tf 1 2 3 4 5 k)',
      '(Tf Tf Tf)',
      '<</Helv>>',
    ],
    DS: ['5', '(font: 1000000000000000000000000000000pt)'],
    RC: [
      '5',
      '(<body><p>a</p></body>)',
      '(<!DOCTYPE a [<!ENTITY x SYSTEM "file:///etc/passwd">]><a>&x;</a>)',
    ],
    Contents: ['5', '<FEFF0041D800>', '[]'],
    Popup: [`${self} 0 R`, '5', `${page} 0 R`],
    IRT: [`${self} 0 R`, '(x)'],
    Parent: [`${self} 0 R`, '5', `${page} 0 R`],
    Kids: [`[${self} 0 R]`, '5', `[${page} 0 R 5 (x)]`],
    LE: ['[/Bogus 5]', '/OpenArrow', '5'],
    RD: ['[1000000000000000000000000000000 0 0 0]', '(x)'],
    MK: ['<< /BG (x) /CA 5 /R 45 >>', '[1]', '<< /IF 5 /I 5 >>'],
    F: ['(x)', '4294967295', '-1'],
    FT: ['/Tx', '/Btn', '/Ch', '/Sig', '5', '/Bogus'],
    Ff: ['4294967295', '-1', '(x)', String(1 << 25), String(1 << 15)],
    V: ['[1 2]', '5', '<< /A 1 >>', '/On', '(value)', `${self} 0 R`],
    DV: ['[1 2]', '5'],
    Opt: ['[5 [1] (x) [(a) (b) (c)]]', '5', '(x)'],
    I: ['[-1 1000000000]', '5'],
    T: ['5', '(a.b.c)', '(.)'],
    MaxLen: ['-1', '2147483647', '(x)'],
    Q: ['99', '-1', '(x)'],
    FS: ['5', '(file)', '<< /F (../x) /EF 5 >>'],
    A: [
      '5',
      '<< /S /URI /URI 5 >>',
      '<< /S /JavaScript /JS 5 >>',
      `<< /S /GoTo /D [${page} 0 R /XYZ] /Next ${self} 0 R >>`,
    ],
    Dest: ['5', '[5 /Fit]', '(nowhere)'],
    IT: ['/FreeTextCallout', '5'],
    CL: ['[0]', '[(a) 1 2 3 4 5]'],
  };
  const entries = Object.entries(values).filter(
    ([key]) => key === 'Subtype' || key === 'Rect' || chance(0.25),
  );
  return `<< /Type /Annot /P ${page} 0 R ${entries.map(([key, options]) => `/${key} ${pick(options)}`).join(' ')} >>`;
}

/** Each takes a file as its objects and damages its structure, leaving the rest of the file sound. */
const STRUCTURES = {
  /** Swaps objects, or puts in their place objects of another file, or a page of another file with all it uses. */
  splice(doc, other) {
    const numbers = [...doc.objects.keys()];
    const kind = pick(['swap', 'foreign', 'graft']);
    if (kind === 'swap') {
      for (let count = pick([1, 4, 16]); count-- > 0;) {
        const [a, b] = [pick(numbers), pick(numbers)];
        const body = doc.objects.get(a);
        doc.objects.set(a, doc.objects.get(b));
        doc.objects.set(b, body);
      }
      return;
    }
    const foreign = new Map(objectsOf(other));
    if (!foreign.size) return;
    if (kind === 'foreign') {
      const theirs = [...foreign.values()];
      for (let count = pick([1, 4, 16]); count-- > 0;) doc.objects.set(pick(numbers), pick(theirs));
      return;
    }
    // Their page with what it reaches, renumbered after ours, put first among our page's siblings.
    const page = doc.page();
    const start = pick([...foreign].filter(([, body]) => /\/Type\s*\/Page\b(?!s)/.test(body)))?.[0];
    const parent = page && /\/Parent\s+(\d+)\s+0\s+R/.exec(doc.objects.get(page))?.[1];
    if (!start || !doc.objects.has(Number(parent))) return;
    const renumbered = new Map();
    const queue = [start];
    const base = highest(doc.objects) + 1;
    while (queue.length && renumbered.size < 5000) {
      const number = queue.shift();
      if (renumbered.has(number) || !foreign.has(number)) continue;
      renumbered.set(number, base + renumbered.size);
      const body = foreign.get(number).replace(/\/Parent\s+\d+\s+0\s+R/, '');
      for (const { 1: reference } of dictionaryOf(body).matchAll(/(\d+) 0 R/g)) queue.push(Number(reference));
    }
    for (const [old, number] of renumbered) {
      const body = foreign.get(old).replace(/\/Parent\s+\d+\s+0\s+R/, `/Parent ${parent} 0 R`);
      const at = body.indexOf('\nstream\n');
      const head = (at < 0 ? body : body.slice(0, at)).replace(/(\d+) 0 R/g, (reference, n) =>
        renumbered.has(Number(n)) ? `${renumbered.get(Number(n))} 0 R` : reference,
      );
      doc.objects.set(number, at < 0 ? head : head + body.slice(at));
    }
    const kids = doc.objects
      .get(Number(parent))
      .replace(/\/Kids\s*\[/, `/Kids [${renumbered.get(start)} 0 R `);
    doc.objects.set(
      Number(parent),
      chance(0.5) ? kids.replace(/\/Count\s+(\d+)/, (_, count) => `/Count ${Number(count) + 1}`) : kids,
    );
  },

  /** Changes filter names and their parameters, or encodes streams again so that huge predictors and columns apply. */
  filters(doc) {
    const streams = doc.find(/\nstream\n/);
    for (let count = pick([1, 3, 10]); count-- > 0 && streams.length;) {
      const number = pick(streams);
      const body = doc.objects.get(number);
      let dictionary = dictionaryOf(body);
      let data = dataOf(body);
      const kind = pick(['filter', 'parms', 'both', 'encode']);
      if (kind === 'encode' && !/\/Filter/.test(dictionary)) {
        const name = pick(Object.keys(ENCODERS));
        data = ENCODERS[name](data);
        dictionary = dictionary.replace('<<', `<< /Filter ${name} /DecodeParms ${decodeParms(doc)}`);
      } else {
        if (kind !== 'parms') {
          const names = Array.from({ length: pick([1, 1, 2, 4]) }, () => pick(FILTERS));
          dictionary = withoutEntry(dictionary, 'Filter').replace(
            '<<',
            `<< /Filter ${names.length === 1 ? names[0] : `[${names.join(' ')}]`}`,
          );
        }
        if (kind !== 'filter') {
          const parms = chance(0.7) ? decodeParms(doc) : `[${decodeParms(doc)} null 5]`;
          dictionary = withoutEntry(dictionary, 'DecodeParms').replace('<<', `<< /DecodeParms ${parms}`);
        }
      }
      doc.objects.set(
        number,
        `${dictionary.replace(/\/Length\s+\d+(\s+0\s+R)?/, '')}\nstream\n${data}\nendstream`.replace(
          '<<',
          `<< /Length ${data.length}`,
        ),
      );
    }
  },

  /** Adds a broken TrueType, CID or recursive Type 3 font to a page, and shows text with it. */
  fonts(doc) {
    const font = FONTS[pick(Object.keys(FONTS))](doc);
    doc.show('Font', `${font} 0 R`, shown);
  },

  /** Paints with a malformed ICC profile, as a fill, as an image's space, and beneath an Indexed space. */
  icc(doc) {
    const profile = doc.addStream(
      `/N ${pick([1, 3, 4, 0, 2, 7, -1, 2147483647])}${chance(0.5) ? ` /Alternate ${pick(['/DeviceRGB', '/DeviceGray', '/Pattern', '5'])}` : ''}${chance(0.2) ? ' /Range [0 1 0 -1]' : ''}`,
      latin1(iccProfile()),
    );
    const space = pick([
      `[/ICCBased ${profile} 0 R]`,
      `[/Indexed [/ICCBased ${profile} 0 R] 1 <000000FFFFFF>]`,
      `[/ICCBased ${profile} 0 R 5]`,
    ]);
    const number = doc.add(space);
    if (chance(0.5))
      return doc.show(
        'ColorSpace',
        `${number} 0 R`,
        (name) => `/${name} cs 0.5 0.5 0.5 sc 0 0 100 100 re f /${name} CS 1 SC 10 w 0 0 m 100 100 l S`,
      );
    const image = doc.addStream(
      `/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace ${number} 0 R`,
      latin1(randomBytes(48)),
    );
    doc.show('XObject', `${image} 0 R`, (name) => `q 100 0 0 100 0 0 cm /${name} Do Q`);
  },

  /** Draws images whose JPX, JBIG2, CCITT or JPEG data lies in its header, of sizes and masks that lie too. */
  images(doc) {
    const codec = pick(Object.keys(CODECS));
    const filter = { jpx: '/JPXDecode', jbig2: '/JBIG2Decode', ccitt: '/CCITTFaxDecode', jpeg: '/DCTDecode' }[
      codec
    ];
    const mask = chance(0.2);
    const size = () => (chance(0.7) ? pick([1, 7, 16, 100]) : pick(SIZES));
    const space = mask
      ? '/ImageMask true'
      : `/ColorSpace ${pick(['/DeviceGray', '/DeviceRGB', '/DeviceCMYK', '[/Indexed /DeviceRGB 255 <00>]', '/Bogus'])} /BitsPerComponent ${pick([1, 8, 8, 16, 0, 3])}`;
    const parms =
      codec === 'ccitt'
        ? `<< /K ${pick([-1, 0, 1, 2147483647])} /Columns ${pick([1, 1728, 1 << 20, 2147483647, 0])} /Rows ${pick([0, 1, 2147483647])}${chance(0.5) ? ' /BlackIs1 true /EncodedByteAlign true' : ''} >>`
        : codec === 'jbig2' && chance(0.5)
          ? `<< /JBIG2Globals ${doc.addStream('', CODECS.jbig2())} 0 R >>`
          : '<< >>';
    const extra = [
      chance(0.2)
        ? `/Decode [${Array.from({ length: pick([1, 2, 6, 9]) }, () => pick(['0', '1', '-1000000000000000000000000000000'])).join(' ')}]`
        : '',
      chance(0.2) ? '/Interpolate true' : '',
      chance(0.2)
        ? `/SMask ${doc.addStream(`/Type /XObject /Subtype /Image /Width ${size()} /Height ${size()} /ColorSpace /DeviceGray /BitsPerComponent 8`, latin1(randomBytes(64)))} 0 R`
        : '',
    ].join(' ');
    const image = doc.addStream(
      `/Type /XObject /Subtype /Image /Width ${size()} /Height ${size()} ${space} /Filter ${filter} /DecodeParms ${parms} ${extra}`,
      CODECS[codec](),
    );
    doc.show(
      'XObject',
      `${image} 0 R`,
      (name) =>
        `q 100 0 0 100 0 0 cm /${name} Do Q q 1 0 0 1 0 0 cm BI /W 4 /H 4 /IM true /F /CCF /DP << /K -1 /Columns 4 >> ID \xff\xff EI Q`,
    );
  },

  /** Gives a page annotations, and the document a form, of the wrong types, that cycle or name the page itself. */
  annots(doc) {
    const page = doc.page();
    if (!page) return;
    const numbers = Array.from({ length: pick([1, 3, 10]) }, () => {
      const self = highest(doc.objects) + 1;
      return doc.add(annotation(doc, page, self));
    });
    const refs = numbers.map((number) => `${number} 0 R`).join(' ');
    const annots = pick([
      `[${refs}]`,
      `[${refs}]`,
      `[${refs} 5 (x) null [1] ${page} 0 R]`,
      '5',
      '(annots)',
      `<< /Subtype /Text /Rect [0 0 1 1] >>`,
      '/Annots',
    ]);
    const body = withoutEntry(doc.objects.get(page), 'Annots');
    doc.objects.set(page, body.replace('<<', `<< /Annots ${annots}`));
    const root = doc.objects.get(doc.root);
    if (!root || chance(0.3)) return;
    const form = pick([
      `<< /Fields [${refs}] /DA (/Helv 0 Tf 0 g) /NeedAppearances true >>`,
      `<< /Fields [${refs} (x) 5 [${numbers[0]} 0 R]] /DA 5 /DR 5 >>`,
      '5',
      '(form)',
      `<< /Fields ${numbers[0]} 0 R /XFA 5 /CO [5 (x)] /SigFlags 3 >>`,
      `<< /Fields [${refs}] /DR << /Font << /Helv 5 >> >> /XFA [(a) 5] >>`,
    ]);
    doc.objects.set(doc.root, withoutEntry(root, 'AcroForm').replace('<<', `<< /AcroForm ${form}`));
  },
};

/** Each takes the bytes of a file, often packed and compressed, and flips or cuts some of them. */
const BYTES = {
  /** Flips bytes: a few anywhere, a few in one stream, or many in one window. */
  flips(data) {
    const kind = pick(['scatter', 'stream', 'window']);
    const flip = (byte) =>
      String.fromCharCode(
        byte.charCodeAt(0) ^
          (chance(0.5) ? 1 << Math.floor(Math.random() * 8) : 1 + Math.floor(Math.random() * 255)),
      );
    if (kind === 'scatter') {
      const bytes = [...data];
      for (let count = pick([1, 4, 16, 64]); count-- > 0;) {
        const at = Math.floor(Math.random() * bytes.length);
        bytes[at] = flip(bytes[at]);
      }
      return bytes.join('');
    }
    const places = [...data.matchAll(/stream\r?\n/g)].map(({ index, 0: found }) => index + found.length);
    const at = kind === 'stream' && places.length ? pick(places) : Math.floor(Math.random() * data.length);
    const length = kind === 'stream' ? pick([1, 16, 256]) : pick([256, 4096, 65536]);
    const rate = kind === 'stream' ? 0.3 : 0.01;
    const window = data.slice(at, at + length).replace(/[^]/g, (byte) => (chance(rate) ? flip(byte) : byte));
    return data.slice(0, at) + window + data.slice(at + length);
  },

  /** Gives one to three objects' headers the number of another object, or of none, and keeps every offset. */
  headers(data) {
    const headers = [...data.matchAll(/(\d{1,10}) \d+ obj\b/g)];
    if (!headers.length) return data;
    for (let count = pick([1, 2, 3]); count-- > 0;) {
      const { index, 1: number } = pick(headers);
      const other = chance(0.7) ? pick(headers)[1] : String(Math.floor(Math.random() * 10 ** number.length));
      if (other.length > number.length) continue;
      const renumbered = other.padStart(number.length, chance(0.5) ? '0' : ' ');
      data = data.slice(0, index) + renumbered + data.slice(index + number.length);
    }
    return data;
  },

  /** Cuts the file short, cuts a piece out of it or out of one stream, or repeats a piece of it elsewhere. */
  cuts(data) {
    const at = Math.floor(Math.random() * data.length);
    const length = pick([1, 16, 512, 65536]);
    const kind = pick(['end', 'piece', 'stream', 'repeat']);
    if (kind === 'end') return data.slice(0, Math.max(at, 16));
    if (kind === 'piece') return data.slice(0, at) + data.slice(at + length);
    if (kind === 'repeat') {
      const to = Math.floor(Math.random() * data.length);
      return data.slice(0, to) + data.slice(at, at + length) + data.slice(to);
    }
    const places = [...data.matchAll(/stream\r?\n/g)].map(({ index, 0: found }) => index + found.length);
    if (!places.length) return data;
    const start = pick(places) + Math.floor(Math.random() * 64);
    return data.slice(0, start) + data.slice(start + length);
  },
};

/** A copy of a seed with one or two damages, and the numbers of some of the images it holds. */
function mutate(seeds, damages) {
  const chosen = Array.from({ length: 1 + Math.floor(Math.random() * 2) }, () => pick(damages));
  const structural = chosen.filter((name) => STRUCTURES[name]);
  const plain = seeds.filter((seed) => seed.plain);
  const seed = structural.length && plain.length ? pick(plain) : pick(seeds);
  let text = seed.text;
  if (structural.length && seed.plain) {
    const doc = new Doc(seed);
    for (const name of structural) STRUCTURES[name](doc, pick(plain));
    text = doc.write();
  }
  for (const name of chosen) if (DAMAGES[name]) text = DAMAGES[name](text);
  const bytewise = chosen.filter((name) => BYTES[name]);
  if (seed.plain && chance(bytewise.length ? 0.8 : 0.3)) {
    const doc = new Doc({ text });
    // A damage may have numbered an object past what a table of cross-references can list; that copy stays loose.
    if (highest(doc.objects) < 1 << 24) text = doc.pack();
  }
  for (const name of bytewise) text = BYTES[name](text);
  const images = [];
  for (const { index, 1: number } of text.matchAll(/(\d{1,10}) 0 obj\b/g)) {
    const head = text.slice(index, index + 4096);
    const end = head.search(/stream|endobj/);
    if (/\/Subtype\s*\/Image/.test(end < 0 ? head : head.slice(0, end))) images.push(Number(number));
  }
  const some = [images.at(-1), pick(images), pick(images)].filter(
    (number, at, all) => number !== undefined && all.indexOf(number) === at,
  );
  return {
    data: Buffer.from(text, 'latin1'),
    images: some,
    conversion: pick(Object.keys(CONVERSIONS)),
    damages: chosen,
    seed: seed.name,
  };
}

/** One conversion of each copy, to a file in the child's own folder; "again" converts the XPS it wrote back to PDF. */
const CONVERSIONS = {
  xps: ({ doc, options, out }) => [
    ['convertToXps', { in_pdfdoc: doc, output_filename: out('.xps'), options }],
  ],
  svg: ({ page, out }) => [['convertPageToSvg', { in_page: page, output_filename: out('.svg') }]],
  html: ({ doc, options, out }) => [
    ['convertToHtml', { in_pdfdoc: doc, output_path: out('.html'), options }],
  ],
  tiff: ({ doc, options, out }) => [['convertToTiff', { in_pdfdoc: doc, output_path: out('.tif'), options }]],
  word: ({ doc, options, out }) => [
    ['convertToWord', { in_pdfdoc: doc, output_path: out('.docx'), options }],
  ],
  file: ({ file, options, out }) => [
    ['convertFileToXps', { in_inputFilename: file, in_outputFilename: out('.xps'), options }],
  ],
  again: ({ doc, options, out, fresh }) => [
    ['convertToXps', { in_pdfdoc: doc, output_filename: out('.xps'), options }],
    ['convertFromXps', { in_pdfdoc: fresh, in_filename: out('.xps') }],
  ],
};

async function exercise(call, { file, images, conversion, folder }) {
  // An error reply is a good answer.
  const attempt = (action, data) => {
    process.send(action);
    return call(action, data).catch(() => {});
  };
  const out = (extension) => path.join(folder, `out${extension}`);
  const readSome = async (filter) => {
    if (!filter) return;
    const reader = await attempt('filterReaderCreate', { filter });
    if (reader) await attempt('FilterReader.read', { reader, buf_size: 1 << 20 });
    if (reader) await attempt('FilterReader.destroy', { auto_dealloc_obj: reader });
    await attempt('Filter.destroy', { auto_dealloc_obj: filter });
  };
  const opened = await attempt('NewDoc', { value: file });
  if (!opened) return;
  const { docId } = opened;
  const doc = await attempt('GetPDFDoc', { docId });
  await attempt('GetCanvas', {
    docId,
    pageIndex: 0,
    width: 200,
    height: 200,
    renderOptions: { renderAnnots: true },
  });
  for (const action of ['LoadText', 'LoadBookmarks', 'GetLayers', 'GetMetadata'])
    await attempt(action, { docId });
  await attempt('MergeXFDF', { docId, ...(await attempt('LoadAnnotations', { docId })) });
  await attempt('ExtractPages', { docId, pageArray: [1] });
  await attempt('PDFDoc.refreshFieldAppearances', { doc });
  await attempt('PDFDoc.flattenAnnotations', { doc });
  const page = await attempt('PDFDoc.getPage', { doc, page_number: 1 });
  await attempt('Page.getVisibleContentBox', { page });
  for (const obj_num of images) {
    const image_xobject = await attempt('SDFDoc.getObj', { doc, obj_num });
    const img = image_xobject && (await attempt('imageCreateFromObj', { image_xobject }));
    if (!img) continue;
    await readSome(await attempt('Image.getImageData', { img }));
    await readSome(
      await (chance(0.5)
        ? attempt('filterCreateImage2RGB', { img })
        : attempt('filterCreateImage2RGBA', { img, premultiply: true })),
    );
    for (const [action, extension] of [
      ['Image.export', ''],
      ['Image.exportAsPng', '.png'],
      ['Image.exportAsTiff', '.tif'],
    ]) {
      await attempt(action, { img, filename: out(extension) });
    }
  }
  const set = await attempt('objSetCreate');
  const options =
    (set &&
      (await attempt('ObjSet.createFromJson', { set, json: JSON.stringify({ Pages: '1-2', DPI: 72 }) }))) ??
    '0';
  const fresh = conversion === 'again' ? await attempt('pdfDocCreate') : '0';
  for (const [action, data] of CONVERSIONS[conversion]({ doc, page, file, options, out, fresh }))
    await attempt(action, data);
  if (fresh !== '0' && fresh) await attempt('PDFDoc.destroy', { auto_dealloc_obj: fresh });
  if (set) await attempt('ObjSet.destroy', { auto_dealloc_obj: set });
  await attempt('SaveDoc', { docId, flags: pick([1, 2, 0x10]) });
  await attempt('DeleteDocument', { docId });
  for (const name of fs.readdirSync(folder))
    fs.rmSync(path.join(folder, name), { recursive: true, force: true });
}

function serve() {
  // The client is given the build under test.
  const exports = require(`../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/addon.node`);
  require.cache[require.resolve('..')] = { exports, loaded: true };
  const { call } = require('../client');
  process.on('message', (job) => exercise(call, job).then(() => process.send('done')));
  // A child outlives no fuzzer, however that ends.
  process.on('disconnect', () => process.exit());
}

// The sanitizers' reports, and the addon's own word of a fault.
const COMPLAINT = /runtime error:|AddressSanitizer|LeakSanitizer|terminate called/;

/** The resident size of a process in bytes, or 0 once it has gone. */
function residentBytes(pid) {
  try {
    return Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'latin1'))[1]) * 1024;
  } catch {
    return 0;
  }
}

/** A child to serve files, with what it writes to stderr kept. */
function newChild() {
  const child = fork(__filename, { silent: true });
  child.complaints = '';
  child.stderr.on(
    'data',
    (data) =>
      (child.complaints += data).length > 1 << 16 && (child.complaints = child.complaints.slice(-1 << 15)),
  );
  child.stdout.resume();
  return child;
}

/** Resolves to what went wrong, or to nothing. Each request has `seconds`, and the process `bytes`. */
function tryFile(child, job, { seconds, bytes }, stats) {
  return new Promise((resolve) => {
    let action;
    let started = Date.now();
    let timer;
    let fault;
    const stop = (why) => ((fault = why), child.kill('SIGKILL'));
    const arm = () => (clearTimeout(timer), (timer = setTimeout(() => stop('hang'), seconds * 1000)));
    const watch = setInterval(() => {
      const size = residentBytes(child.pid);
      if (size > stats.largest.size) stats.largest = { size, action, file: job.file };
      if (size > bytes) stop(`${(size / 2 ** 30).toFixed(2)} GiB`);
    }, 100);
    const took = () => {
      const time = Date.now() - started;
      if (time > stats.slowest.time) stats.slowest = { time, action, file: job.file };
    };
    const finish = (result) => {
      clearTimeout(timer);
      clearInterval(watch);
      child.removeAllListeners('message');
      child.removeAllListeners('exit');
      const complaint = COMPLAINT.exec(child.complaints);
      child.complaints = '';
      resolve(result ?? (complaint && `${complaint[0]} in ${action}`));
    };
    child.on('message', (message) => {
      took();
      if (message === 'done') return finish();
      [action, started] = [message, Date.now()];
      arm();
    });
    child.on('exit', () => finish(`${fault ?? 'crash'} in ${action}`));
    arm();
    child.send(job);
  });
}

/** A file's text as QDF writes it, plain or packed into object streams; plain ones are what structural damages take. */
function qdf(args, packing) {
  const { error, stdout } = spawnSync('qpdf', ['--qdf', `--object-streams=${packing}`, ...args, '-'], {
    env: { PATH: process.env.PATH },
    maxBuffer: MAX_BYTES,
  });
  if (error || !stdout.length) return null;
  const text = stdout.toString('latin1');
  return {
    text,
    name: path.basename(args.at(-1) === '--' ? 'large' : args[0]),
    plain: packing === 'disable' && !/\/Encrypt\s/.test(text.slice(text.lastIndexOf('trailer'))),
  };
}

/** Files of the size of real ones, of thousands of objects, made by joining the pages of many sound files. */
function largeSeeds(files, count) {
  const seeds = [];
  for (let attempt = 0; seeds.length < count && attempt < 3 * count; ++attempt) {
    const chosen = [...files].sort(() => Math.random() - 0.5).slice(0, pick([60, 100, 150]));
    const seed = qdf(['--empty', '--pages', ...chosen, '--'], 'disable');
    if (seed?.plain && objectsOf(seed).length >= 2000) seeds.push(seed);
  }
  return seeds;
}

async function main() {
  const options = { minutes: {}, jobs: {}, seconds: {}, gib: {}, damage: {}, large: {} };
  for (const option of Object.values(options)) option.type = 'string';
  options.help = { type: 'boolean' };
  const { values, positionals: folders } = parseArgs({ options, allowPositionals: true });
  if (values.help || !folders.length) return console.log(USAGE);
  const kinds = [...Object.keys(DAMAGES), ...Object.keys(STRUCTURES), ...Object.keys(BYTES)];
  const { minutes = 5, jobs = 2, seconds = 30, gib = 2, damage = kinds.join(','), large = 6 } = values;
  const damages = damage.split(',');
  for (const name of damages) if (!kinds.includes(name)) throw new Error(`No damage is called ${name}`);
  const findings = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-fuzz-'));
  // Each file plain, and packed into object streams, with its streams decoded.
  const files = folders.flatMap((folder) => fs.readdirSync(folder).map((name) => path.join(folder, name)));
  const seeds = files.flatMap((file) =>
    ['disable', 'generate'].map((packing) => qdf([file], packing)).filter(Boolean),
  );
  const sound = files.filter((file) => spawnSync('qpdf', ['--check', file]).status === 0);
  seeds.push(...largeSeeds(sound, Number(large)));

  let count = 0;
  const stats = { largest: { size: 0 }, slowest: { time: 0 }, replaced: 0 };
  const began = Date.now();
  const end = began + minutes * 60_000;
  const limits = { seconds: Number(seconds), bytes: Number(gib) * 2 ** 30 };
  const work = async () => {
    let child = newChild();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-fuzz-out-'));
    while (Date.now() < end) {
      const file = path.join(findings, `${++count}.pdf`);
      let mutated;
      try {
        mutated = mutate(seeds, damages);
      } catch (error) {
        // A damage that fails on a file another damage has spoilt is the fuzzer's own fault; it goes on.
        console.error(`fuzz.js: ${error.stack}`);
        continue;
      }
      const { data, ...job } = mutated;
      fs.writeFileSync(file, data);
      const fault = await tryFile(child, { file, folder, ...job }, limits, stats);
      for (const name of fs.readdirSync(folder))
        fs.rmSync(path.join(folder, name), { recursive: true, force: true });
      if (!fault) {
        // The slowest and the largest so far are kept to be tried again.
        const record = ['slowest', 'largest'].find((name) => stats[name].file === file);
        if (record) fs.writeFileSync(path.join(findings, `${record}.json`), JSON.stringify(job));
        record ? fs.renameSync(file, path.join(findings, `${record}.pdf`)) : fs.rmSync(file);
        // What a child holds at rest is not any one request's: a sanitizer's quarantine and free lists grow with the
        // files it has served. So that each request is measured against the limit, such a child is replaced.
        if (residentBytes(child.pid) > limits.bytes / 2) {
          ++stats.replaced;
          child.kill();
          child = newChild();
        }
        continue;
      }
      // How it was made and what was asked of it, to try it again by hand.
      fs.writeFileSync(`${file}.json`, JSON.stringify({ fault, ...job }));
      console.log(`${file}: ${fault}`);
      process.exitCode = 1;
      child.kill('SIGKILL');
      child = newChild();
    }
    child.kill();
    await once(child, 'exit');
    fs.rmSync(folder, { recursive: true, force: true });
  };
  await Promise.all(Array.from({ length: Number(jobs) }, work));
  const { slowest, largest, replaced } = stats;
  console.log(
    `${count} files of ${seeds.length} seeds tried in ${((Date.now() - began) / 60_000).toFixed(1)} minutes`,
  );
  console.log(
    `slowest request ${slowest.time} ms (${slowest.action}), largest process ${(largest.size / 2 ** 20).toFixed(0)} MiB (${largest.action})`,
  );
  console.log(`${replaced} children replaced for their size at rest, over ${limits.bytes / 2 ** 31} GiB`);
}

process.send ? serve() : main();
