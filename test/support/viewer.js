// The viewer's side of the module.
'use strict';
const { encodePng } = require('../../examples/png');
const { call, bytes, messages } = require('./client');
const { picture } = require('./judges');

/** Resolves to { docId, pageDimensions }. */
const newDoc = (pdf, options = {}) => call('NewDoc', { value: bytes(pdf), ...options });

/** The arguments of "GetCanvas" for the first page on 100 by 100 pixels, unless `request` says otherwise. */
const canvasRequest = (docId, request = {}) => ({
  docId,
  pageIndex: 0,
  width: 100,
  height: 100,
  rotation: 0,
  renderOptions: {},
  ...request,
});

const pictureOf = ({ pageWidth, pageHeight, pageBuf }) =>
  picture(pageWidth, pageHeight, new Uint8Array(pageBuf), 4);
const canvas = async (docId, request) => pictureOf(await call('GetCanvas', canvasRequest(docId, request)));

/** Takes the data of a document's events of one type out of the messages. */
function takeEvents(docId, type) {
  const taken = messages.filter(
    ({ action, data }) => action === 'event' && data.docId === docId && data.type === type,
  );
  for (const message of taken) messages.splice(messages.indexOf(message), 1);
  return taken.map((message) => message.data.data);
}

/** The ArrayBuffer of a PNG file in one colour. */
async function plainPng(width, height, rgba) {
  const pageBuf = bytes(Buffer.alloc(4 * width * height, Buffer.from(rgba)));
  return bytes(await encodePng({ pageWidth: width, pageHeight: height, pageBuf }));
}

module.exports = { plainPng, newDoc, canvasRequest, pictureOf, canvas, takeEvents };
