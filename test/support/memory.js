'use strict';
// An expression, for the scripts that tests run in a child, of the child's peak resident memory in kB. Not
// getrusage's peak: Linux carries that across exec from the parent's size at the fork, so that a child of a
// large test process would seem large.
const PEAK_KB = String.raw`Number(/VmHWM:\s+(\d+)/.exec(require('node:fs').readFileSync('/proc/self/status', 'latin1'))[1])`;

module.exports = { PEAK_KB };
