// Whole-document jobs against MuPDF's own tool doing the same: merging two books, encrypting one with AES-256,
// writing 50 pages as SVG and a page of a photograph as SVG, opening 20,000 pages of one flat tree to draw the
// last, and opening a page that holds 8 million numbers, or a file given on the command line in each job. Each
// side reads its input from a file and writes its output to files.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { call, shutdown } = require('../client');
const { pagesPdf, showText } = require('../test/support/fixtures');
const { illustratedBook, medianTimes, picturePage } = require('./support');

const ROUNDS = 7;
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pagewright-bulk-'));
const file = (name) => path.join(folder, name);
const run = (...args) => {
  const { status, stderr } = spawnSync('mutool', args, { encoding: 'utf8' });
  if (status !== 0) throw new Error(`mutool ${args.join(' ')}: ${stderr}`);
};
const pageCount = (pdf, ...options) => {
  const { stdout, status } = spawnSync('qpdf', ['--show-npages', ...options, pdf], { encoding: 'utf8' });
  return status === 0 || status === 3 ? Number(stdout) : NaN;
};
const sound = (pdf, ...options) => spawnSync('qpdf', ['--check', ...options, pdf]).status === 0;

const open = (filepath) => call('pdfDocCreateFromUFilePath', { filepath });
const close = (doc) => call('PDFDoc.destroy', { auto_dealloc_obj: doc });

async function merge() {
  const [dest_doc, src_doc] = [await open(file('a.pdf')), await open(file('b.pdf'))];
  const end_page = await call('PDFDoc.getPageCount', { doc: src_doc });
  const insert_before_page_number = (await call('PDFDoc.getPageCount', { doc: dest_doc })) + 1;
  await call('PDFDoc.insertPages', {
    dest_doc,
    insert_before_page_number,
    src_doc,
    start_page: 1,
    end_page,
    flag: 0,
  });
  await call('PDFDoc.save', { doc: dest_doc, path: file('merged.pdf'), flags: 0 });
  await Promise.all([close(dest_doc), close(src_doc)]);
}

async function encrypt() {
  const doc = await open(file('a.pdf'));
  const sh = await call('securityHandlerCreate', { crypt_type: 4 });
  await call('SecurityHandler.changeUserPasswordUString', { sh, password: 'user' });
  await call('SecurityHandler.changeMasterPasswordUString', { sh, password: 'owner' });
  await call('PDFDoc.setSecurityHandler', { doc, no_own_handler: sh });
  await call('PDFDoc.save', { doc, path: file('encrypted.pdf'), flags: 0 });
  await close(doc);
}

async function svg(input = 'short.pdf', output = 'ours.svg') {
  const doc = await open(file(input));
  await call('convertDocToSvg', { in_pdfdoc: doc, in_filename: file(output) });
  await close(doc);
}
// Eight arrays of the most numbers that an array may hold, inside `depth` arrays. Beyond the depth that MuPDF
// nests, the engine reads the page itself; MuPDF's own tool reads only the shallow one.
const ARRAYS = 8;
const numbersPage = (depth) => {
  const numbers = Array(ARRAYS)
    .fill(`[${'0 '.repeat(1 << 20)}]`)
    .join(' ');
  return pagesPdf([
    { content: showText('Numbers'), entries: `/Numbers ${'['.repeat(depth)}${numbers}${']'.repeat(depth)}` },
  ]);
};
async function openPage(input) {
  const doc = await open(file(input));
  await call('PDFDoc.getPage', { doc, page_number: 1 });
  await close(doc);
}
const numbersName = (nesting) =>
  `open a page holding ${((ARRAYS << 20) / 1e6).toFixed(1)} million numbers${nesting}`;

const kilobytes = (name) => `${Math.round(fs.statSync(file(name)).size / 1024)} KiB`;

// The size of the last page as drawn.
let drawn = '';

async function openAndDrawLast() {
  const { docId, pageDimensions } = await call('NewDoc', { value: file('long.pdf') });
  const last = Object.keys(pageDimensions).length;
  const [width, height] = [pageDimensions[last].width, pageDimensions[last].height].map(Math.ceil);
  const request = { docId, pageIndex: last - 1, width, height, rotation: 0, renderOptions: {} };
  const { pageWidth, pageHeight } = await call('GetCanvas', request);
  drawn = `${pageWidth} x ${pageHeight}`;
  await call('DeleteDocument', { docId });
}

const jobs = [
  {
    name: () => `merge 2 x ${pageCount(file('a.pdf'))} pages`,
    ours: merge,
    theirs: () => run('merge', '-o', file('merged-mutool.pdf'), file('a.pdf'), file('b.pdf')),
    check: () =>
      [file('merged.pdf'), file('merged-mutool.pdf')].map(
        (pdf) => `${pageCount(pdf)} pages, ${sound(pdf) ? 'sound' : 'UNSOUND'}`,
      ),
  },
  {
    name: () => `AES-256, ${pageCount(file('a.pdf'))} pages`,
    ours: encrypt,
    theirs: () =>
      run('clean', '-E', 'aes-256', '-U', 'user', '-O', 'owner', file('a.pdf'), file('encrypted-mutool.pdf')),
    check: () =>
      [file('encrypted.pdf'), file('encrypted-mutool.pdf')].map(
        (pdf) =>
          `${pageCount(pdf, '--password=user')} pages, ${sound(pdf, '--password=user') ? 'sound' : 'UNSOUND'}`,
      ),
  },
  {
    name: () => `SVG of ${pageCount(file('short.pdf'))} pages`,
    ours: svg,
    theirs: () => run('convert', '-F', 'svg', '-o', file('mutool%d.svg'), file('short.pdf')),
    check: () => {
      const count = (pattern) => fs.readdirSync(folder).filter((name) => pattern.test(name)).length;
      return [`${count(/^ours(_\d+)?\.svg$/)} files`, `${count(/^mutool\d+\.svg$/)} files`];
    },
  },
  {
    name: () => 'SVG of a page of a photograph with a soft mask',
    ours: () => svg('picture.pdf', 'picture.svg'),
    theirs: () => run('convert', '-F', 'svg', '-o', file('picture-mutool%d.svg'), file('picture.pdf')),
    check: () => [kilobytes('picture.svg'), kilobytes('picture-mutool1.svg')],
  },
  {
    name: () => `open ${pageCount(file('long.pdf'))} pages and draw the last`,
    ours: openAndDrawLast,
    theirs: () =>
      run('draw', '-q', '-r', '72', '-c', 'rgba', '-F', 'pam', '-o', file('last.pam'), file('long.pdf'), 'N'),
    check: () => {
      const header = fs.readFileSync(file('last.pam'), 'latin1').slice(0, 100);
      return [drawn, `${header.match(/WIDTH (\d+)/)[1]} x ${header.match(/HEIGHT (\d+)/)[1]}`];
    },
  },
  {
    name: () => numbersName(''),
    ours: () => openPage('numbers.pdf'),
    theirs: () => run('info', file('numbers.pdf')),
    check: () => [`${pageCount(file('numbers.pdf'))} page`, `${pageCount(file('numbers.pdf'))} page`],
  },
  {
    name: () => numbersName(', 300 arrays deep'),
    ours: () => openPage('deep-numbers.pdf'),
    theirs: () => run('info', file('numbers.pdf')),
    check: () => [
      `${pageCount(file('deep-numbers.pdf'))} page`,
      `${pageCount(file('numbers.pdf'))} page, not nested`,
    ],
  },
];

(async () => {
  // A file on the command line stands for every input.
  const given = process.argv[2] && fs.readFileSync(process.argv[2]);
  fs.writeFileSync(file('a.pdf'), given ?? illustratedBook(500, 1));
  fs.writeFileSync(file('b.pdf'), given ?? illustratedBook(500, 2));
  fs.writeFileSync(file('short.pdf'), given ?? illustratedBook(50, 3));
  fs.writeFileSync(file('picture.pdf'), given ?? picturePage());
  fs.writeFileSync(file('long.pdf'), given ?? pagesPdf(Array(20_000).fill('0 0 9 9 re f')));
  fs.writeFileSync(file('numbers.pdf'), given ?? numbersPage(1));
  fs.writeFileSync(file('deep-numbers.pdf'), given ?? numbersPage(300));
  const wanted = process.env.BULK_JOBS?.split(',');
  try {
    for (const { name: nameOf, ours, theirs, check } of jobs) {
      const name = nameOf();
      if (wanted && !wanted.some((word) => name.includes(word))) continue;
      if (spawnSync('mutool', ['-v']).error) {
        console.log('  mutool is not installed');
        break;
      }
      await ours();
      theirs();
      const [mine, its] = check();
      const [time, peer] = await medianTimes([ours, theirs], ROUNDS);
      console.log(
        `  ${name}: pagewright ${time.toFixed(0)} ms (${mine}), mutool ${peer.toFixed(0)} ms (${its}): ${(time / peer).toFixed(2)} times mutool's time (goal: at most 1.15)`,
      );
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
    shutdown();
  }
})();
