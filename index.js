'use strict';
const fs = require('node:fs');
const path = require('node:path');

// A module built here, from source, comes before the one that the package carries.
const built = path.join(__dirname, 'build/release/addon.node');
module.exports = require(fs.existsSync(built) ? built : path.join(__dirname, 'prebuilt/linux-x64/addon.node'));
