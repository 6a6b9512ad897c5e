'use strict';

module.exports = require('./build/release/addon.node');
