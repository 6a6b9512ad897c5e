'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { pagesPdf, pdfOf, stream } = require('../test/support/fixtures');
const { rgbProfile } = require('../test/support/pictures');

const WORDS =
  'the quick printer sets every page of a long book in type before its binder folds and sews them'.split(' ');

/** Full pages of text. */
function madeUpBook(pageCount) {
  let seed = 1;
  const word = () => WORDS[(seed = (seed * 16807) % 2147483647) % WORDS.length];
  const line = () => `(${Array.from({ length: 16 }, word).join(' ')}) '`;
  const page = () => ({
    size: [490, 734],
    resources: '/Font << /F 3 0 R >>',
    content: `BT /F 11 Tf 14 TL 60 690 Td ${Array.from({ length: 44 }, line).join('\n')} ET`,
  });
  return pagesPdf(Array.from({ length: pageCount }, page), {
    objects: ['<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>'],
  });
}

/** Pages like a report's: a compressed column of text and a compressed picture of its own on each, `seed` varying both. */
function illustratedBook(pageCount, seed) {
  const word = () => WORDS[(seed = (seed * 16807) % 2147483647) % WORDS.length];
  const line = () => `(${Array.from({ length: 12 }, word).join(' ')}) '`;
  const [width, height] = [160, 120];
  const picture = (page) => {
    const pixels = Buffer.alloc(width * height * 3);
    for (let index = 0; index < pixels.length; index++) {
      const [x, y] = [((index / 3) % width) | 0, (index / 3 / width) | 0];
      pixels[index] = (x * ((index % 3) + 1) + y * page + (word().length << 4)) & 255;
    }
    return zlib.deflateSync(pixels);
  };
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '',
    '<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>',
  ];
  const kids = [];
  for (let page = 0; page < pageCount; page++) {
    const number = objects.length + 1;
    kids.push(`${number} 0 R`);
    const content = `q 200 0 0 150 200 40 cm /Im Do Q BT /F 11 Tf 14 TL 60 720 Td ${Array.from({ length: 32 }, line).join('\n')} ET`;
    objects.push(
      `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents ${number + 1} 0 R
          /Resources << /Font << /F 3 0 R >> /XObject << /Im ${number + 2} 0 R >> >> >>`,
      stream(zlib.deflateSync(content), '/Filter /FlateDecode'),
      stream(
        picture(page),
        `/Type /XObject /Subtype /Image /Width ${width} /Height ${height} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode`,
      ),
    );
  }
  objects[1] = `<< /Type /Pages /Count ${pageCount} /Kids [${kids.join(' ')}] >>`;
  return pdfOf(objects);
}

/** A page like a map: thousands of overlapping shapes, half of them translucent, roads, a soft-edged haze and labels. */
function heavyPage() {
  let seed = 7;
  const random = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
  const at = (size) => (random() * size).toFixed(1);
  const shapes = Array.from({ length: 2000 }, (_, index) => {
    const [x, y, r] = [at(612), at(792), 4 + random() * 30];
    const color = `${random().toFixed(2)} ${random().toFixed(2)} ${random().toFixed(2)} rg`;
    const curve = `${x} ${y} m ${x - r} ${(+y + r).toFixed(1)} ${(+x + r).toFixed(1)} ${(+y + 2 * r).toFixed(1)} ${(+x + r).toFixed(1)} ${y} c h`;
    return `${index % 2 ? '/Half gs' : '/Full gs'} ${color} ${curve} f`;
  });
  const road = () => {
    let [x, y] = [random() * 612, random() * 792];
    const start = `${x.toFixed(1)} ${y.toFixed(1)} m`;
    const bends = Array.from(
      { length: 8 },
      () => `${(x += random() * 40 - 20).toFixed(1)} ${(y += random() * 40 - 20).toFixed(1)} l`,
    );
    return `${start} ${bends.join(' ')} S`;
  };
  const roads = Array.from({ length: 800 }, road);
  const labels = Array.from(
    { length: 400 },
    () => `BT /F ${(5 + random() * 9).toFixed(1)} Tf ${at(612)} ${at(792)} Td (Mill Lane) Tj ET`,
  );
  const content = [
    ...shapes,
    '/Full gs 0.3 g 1 J 1 j 0.8 w',
    ...roads,
    '/Haze gs 0 0 612 792 re f /Full gs 0 g',
    ...labels,
  ].join('\n');
  const haze = `0 g 0 0 612 792 re f 1 g ${Array.from({ length: 40 }, () => `${at(612)} ${at(792)} 90 60 re`).join(' ')} f`;
  return pagesPdf(
    [
      {
        content,
        resources: `/Font << /F 3 0 R >> /ExtGState << /Half << /ca 0.5 >> /Full << /ca 1 /SMask /None >>
      /Haze << /ca 0.3 /SMask << /S /Luminosity /G 4 0 R >> >> >>`,
      },
    ],
    {
      objects: [
        '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
        `<< /Subtype /Form /BBox [0 0 612 792] /Group << /S /Transparency /CS /DeviceGray >> /Length ${haze.length} >>\nstream\n${haze}\nendstream`,
      ],
    },
  );
}

/**
 * A page of one photograph-like picture of 1366 by 2048: a JPEG in an sRGB-like ICC space with a soft mask of its
 * size, an ellipse with a feathered edge, over a tinted page with a caption.
 */
function picturePage() {
  const [width, height] = [1366, 2048];
  const stem = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-picture-')), 'photo');
  fs.writeFileSync(`${stem}.pdf`, heavyPage());
  const drawn = spawnSync('pdftoppm', [
    '-jpeg',
    '-scale-to-x',
    width,
    '-scale-to-y',
    height,
    '-singlefile',
    `${stem}.pdf`,
    stem,
  ]);
  if (drawn.status !== 0) throw new Error(`pdftoppm: ${drawn.stderr}`);
  const jpeg = fs.readFileSync(`${stem}.jpg`);
  fs.rmSync(path.dirname(stem), { recursive: true, force: true });
  const mask = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const reach = Math.hypot((x - width / 2) / (width / 2), (y - height / 2) / (height / 2));
      mask[y * width + x] = Math.round(255 * Math.min(1, Math.max(0, (1 - reach) * 12)));
    }
  }
  return pagesPdf(
    [
      {
        content:
          '0.9 0.95 1 rg 0 0 612 792 re f q 440 0 0 660 86 100 cm /Im Do Q 0 g BT /F1 14 Tf 86 60 Td (A photograph) Tj ET',
        resources: '/XObject << /Im 3 0 R >>',
      },
    ],
    {
      objects: [
        stream(
          jpeg,
          `/Type /XObject /Subtype /Image /Width ${width} /Height ${height} /ColorSpace [/ICCBased 4 0 R] /BitsPerComponent 8 /Filter /DCTDecode /SMask 5 0 R`,
        ),
        stream(rgbProfile(), '/N 3'),
        stream(
          zlib.deflateSync(mask),
          `/Type /XObject /Subtype /Image /Width ${width} /Height ${height} /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode`,
        ),
      ],
    },
  );
}

/**
 * A page as a browser prints a web page: 65,000 small objects, each placed and clipped on its own, boxes,
 * rules and round icons of many colours, and words shown one by one in two fonts of a few sizes.
 */
function browserPrintPage() {
  let seed = 11;
  const random = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
  const at = (size) => (random() * size).toFixed(2);
  const color = () => `${at(1)} ${at(1)} ${at(1)}`;
  const objects = Array.from({ length: 65_000 }, (_, index) => {
    const [x, y] = [random() * 580, random() * 770];
    const place = `1 0 0 1 ${x.toFixed(2)} ${y.toFixed(2)} cm`;
    switch (index % 5) {
      case 0:
        return `q ${place} ${color()} rg 0 0 ${at(30)} ${at(10)} re f Q`;
      case 1:
        return `q ${place} 0 0 40 12 re W n ${color()} RG 0.5 w 0 6 m 40 6 l S Q`;
      case 2: {
        const r = (2 + random() * 5).toFixed(2);
        return `q ${place} ${color()} rg 0 ${r} m ${r} ${r} ${r} 0 0 0 c -${r} 0 -${r} ${r} 0 ${r} c h f Q`;
      }
      default:
        return `q ${color()} rg BT /F${1 + (index % 2)} ${[8, 9, 10, 12, 16][index % 5]} Tf ${place.slice(0, -3)} Tm (${WORDS[index % WORDS.length]}) Tj ET Q`;
    }
  });
  return pagesPdf([{ content: objects.join('\n'), resources: '/Font << /F1 3 0 R /F2 4 0 R >>' }], {
    objects: [
      '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
      '<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>',
    ],
  });
}

/** A page of five photographs of 1200 by 900, each 8-bit RGB compressed with Flate and with a soft mask of its size. */
function maskedPicturesPage() {
  const [width, height] = [1200, 900];
  const images = Array.from({ length: 5 }, (_, image) => {
    const pixels = Buffer.alloc(width * height * 3);
    const mask = Buffer.alloc(width * height);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const at = (y * width + x) * 3;
        pixels[at] = (x * (image + 1) + ((y * x) >> 9)) & 255;
        pixels[at + 1] = (y * 3 + image * 40 + (x >> 3)) & 255;
        pixels[at + 2] = ((x ^ y) + image * 17) & 255;
        const reach = Math.hypot((x - width / 2) / (width / 2), (y - height / 2) / (height / 2));
        mask[y * width + x] = Math.round(255 * Math.min(1, Math.max(0, (1 - reach) * 6)));
      }
    }
    const first = 3 + 2 * image;
    return [
      stream(
        zlib.deflateSync(pixels),
        `/Type /XObject /Subtype /Image /Width ${width} /Height ${height} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /SMask ${first + 1} 0 R`,
      ),
      stream(
        zlib.deflateSync(mask),
        `/Type /XObject /Subtype /Image /Width ${width} /Height ${height} /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode`,
      ),
    ];
  });
  const places = ['40 520 260 195', '312 520 260 195', '40 300 260 195', '312 300 260 195', '126 40 360 240'];
  const content = places
    .map((place, image) => {
      const [x, y, w, h] = place.split(' ');
      return `q ${w} 0 0 ${h} ${x} ${y} cm /Im${image} Do Q`;
    })
    .join(' ');
  const names = places.map((_, image) => `/Im${image} ${3 + 2 * image} 0 R`).join(' ');
  return pagesPdf(
    [{ content: `0.95 0.93 0.9 rg 0 0 612 792 re f ${content}`, resources: `/XObject << ${names} >>` }],
    {
      objects: images.flat(),
    },
  );
}

/**
 * A poster of 36 by 24 inches, full of small text in twelve columns, each phrase a text object of its own in one
 * of two colours, as many programs write them, under a title.
 */
function posterPage() {
  let seed = 5;
  const word = () => WORDS[(seed = (seed * 16807) % 2147483647) % WORDS.length];
  const phrases = [];
  for (let column = 0; column < 12; column++) {
    for (let line = 0; line < 138; line++) {
      for (let phrase = 0; phrase < 3; phrase++) {
        const [x, y] = [40 + column * 212 + phrase * 64, 1560 - line * 11];
        const color = line % 2 ? '0 g' : '0.2 0 0 rg';
        phrases.push(`BT ${color} /F${1 + (column % 2)} 9 Tf ${x} ${y} Td (${word()} ${word()}) Tj ET`);
      }
    }
  }
  return pagesPdf(
    [
      {
        size: [2592, 1728],
        content: `BT /F1 72 Tf 40 1620 Td (A poster of words set in columns) Tj ET\n${phrases.join('\n')}`,
        resources: '/Font << /F1 3 0 R /F2 4 0 R >>',
      },
    ],
    {
      objects: [
        '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
        '<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>',
      ],
    },
  );
}

/** The file on the command line, or else a book of our own. */
const book = (pageCount) => (process.argv[2] ? fs.readFileSync(process.argv[2]) : madeUpBook(pageCount));
const arrayBufferOf = (bytes) => new Uint8Array(bytes).buffer;

/** The median time of each job, in milliseconds. They take turns, so that a busy machine slows all alike. */
async function medianTimes(jobs, rounds) {
  const times = jobs.map(() => []);
  for (let round = 0; round < rounds; round++) {
    for (const [index, job] of jobs.entries()) {
      const start = performance.now();
      await job();
      times[index].push(performance.now() - start);
    }
  }
  return times.map((list) => list.sort((a, b) => a - b)[rounds >> 1]);
}

const FEW_MS = 3;
const QUICK_ROUNDS = 41;

/**
 * The median time of each job, in milliseconds, each done again and again in a run of its own after a first
 * that is left out, as MuPDF's tool times its own draws: a draw right after another library's would meet the
 * caches that that one left, and threads that went to sleep while it ran. A job of a few milliseconds is done
 * more often, since a shared machine moves its times by as much as they take.
 */
async function runTimes(jobs, rounds) {
  const times = [];
  for (const job of jobs) {
    await job();
    const run = [];
    do {
      const start = performance.now();
      await job();
      run.push(performance.now() - start);
    } while (run.length < (run[0] < FEW_MS ? QUICK_ROUNDS : rounds));
    times.push(run.sort((a, b) => a - b)[run.length >> 1]);
  }
  return times;
}

/** MuPDF's own timings of page 1 of `file` in whole ms, `rounds` draws in one run after a first that is left out. */
function mutoolTimes(file, { dpi, threads, band, rounds }) {
  const pages = Array(rounds + 1)
    .fill(1)
    .join(',');
  const options = [
    '-q',
    '-s',
    't',
    '-T',
    threads,
    '-B',
    band,
    '-r',
    dpi,
    '-c',
    'rgba',
    '-F',
    'pam',
    '-o',
    '/dev/null',
  ];
  // A page that MuPDF's tool draws without end (a bomb of a file) is given no time.
  const { stderr, stdout, error } = spawnSync('mutool', ['draw', ...options, file, pages], {
    encoding: 'utf8',
    timeout: 60_000,
  });
  if (error) return [];
  return (
    `${stdout}${stderr}`
      .match(/^page .* (\d+)ms$/gm)
      ?.slice(1)
      .map((line) => Number(line.match(/(\d+)ms$/)[1])) ?? []
  );
}

// Up to this time a page's readings are averaged, over as many draws as take about READINGS_MS.
const AVERAGED_MS = 30;
const READINGS_MS = 400;
const MANY_ROUNDS = 401;

/**
 * MuPDF's own time of page 1 of `file` in ms; undefined without mutool. It prints whole milliseconds, the
 * difference of two clock readings that it rounds down, so that the median of a page of 1.4 ms reads 1, that
 * of 0.6 ms also 1, and that of 5.5 ms 5 or 6. The mean of such readings is true: a page of up to AVERAGED_MS
 * is drawn more often and its readings averaged, leaving out pauses of over 2 ms above the median (the mean
 * of 41 readings of a page of 0.2 ms strays by a third of it, that of 401 by a tenth). A slower page has the
 * median of `rounds` draws.
 */
function mutoolTime(file, options) {
  const median = (times) => [...times].sort((a, b) => a - b)[times.length >> 1];
  const times = mutoolTimes(file, options);
  if (!times.length) return undefined;
  if (median(times) > AVERAGED_MS) return median(times);
  const rounds = Math.min(MANY_ROUNDS, Math.ceil(READINGS_MS / Math.max(1, median(times))));
  const many = mutoolTimes(file, { ...options, rounds: Math.max(options.rounds, rounds) });
  const usual = many.filter((time) => time <= median(many) + 2);
  return usual.length ? usual.reduce((sum, time) => sum + time, 0) / usual.length : median(times);
}

/** The job, and the cores that the process used over all its runs, which `reset` forgets. */
function measured(job) {
  let cpu = 0,
    wall = 0;
  const run = async () => {
    const [startCpu, start] = [process.cpuUsage(), performance.now()];
    await job();
    const { user, system } = process.cpuUsage(startCpu);
    cpu += (user + system) / 1000;
    wall += performance.now() - start;
  };
  return Object.assign(run, { cores: () => cpu / wall, reset: () => (cpu = wall = 0) });
}

module.exports = {
  measured,
  book,
  browserPrintPage,
  maskedPicturesPage,
  posterPage,
  heavyPage,
  picturePage,
  illustratedBook,
  madeUpBook,
  arrayBufferOf,
  medianTimes,
  mutoolTime,
  runTimes,
};
