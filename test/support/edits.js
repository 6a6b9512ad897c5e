// A change that other programs can see, for tests of what a save carries.
'use strict';
const { call } = require('./client');
const { pdfInfo } = require('./judges');

/** Gives the document a new information dictionary with this title. */
async function retitle(doc, t) {
  const input_obj = await call('SDFDoc.createIndirectDict', { doc });
  await call('Obj.putText', { o: input_obj, key: 'Title', t });
  await call('Obj.put', { o: await call('SDFDoc.getTrailer', { doc }), key: 'Info', input_obj });
}

const titleOf = (pdf, ...options) => pdfInfo(pdf, ...options).match(/^Title: +(.*)$/m)?.[1];
const startsWith = (file, prefix) => file.subarray(0, prefix.length).equals(prefix);

module.exports = { retitle, titleOf, startsWith };
