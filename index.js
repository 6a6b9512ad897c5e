'use strict';
const fs = require('node:fs');
const path = require('node:path');

// A module built here, from source, comes before the one that the package carries.
const built = path.join(__dirname, 'build/release/addon.node');
const carried = path.join(__dirname, 'prebuilt/linux-x64/addon.node');
try {
  module.exports = require(fs.existsSync(built) ? built : carried);
} catch (error) {
  if (fs.existsSync(built)) throw error;
  error.message +=
    '\nThe prebuilt module does not load here; `PAGEWRIGHT_BUILD_FROM_SOURCE=1 npm rebuild pagewright` builds one from source.';
  throw error;
}
