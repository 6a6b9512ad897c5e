'use strict';
const fs = require('node:fs');
const { pagesPdf } = require('../test/support/fixtures');

const WORDS = 'the quick printer sets every page of a long book in type before its binder folds and sews them'.split(' ');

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
  return pagesPdf(Array.from({ length: pageCount }, page), { objects: ['<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>'] });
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

module.exports = { book, arrayBufferOf, medianTimes };
