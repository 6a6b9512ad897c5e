// A loopback server that hands out one file in ranges.
'use strict';
const http = require('node:http');
const https = require('node:https');

/**
 * Resolves to { value, requests, intercept }, where `value` is what "NewDoc" takes and `requests` are { first, last,
 * headers }. `intercept(request, response)` may be set at any time: it answers itself, or calls `request.answer()`.
 */
async function serveFile(t, file, { intercept, tls } = {}) {
  const served = { requests: [], intercept };
  const server = (tls ? https : http).createServer(tls ?? {}, ({ headers }, response) => {
    const [first, last] = headers.range.match(/\d+/g).map(Number);
    const body = file.subarray(first, last + 1);
    const head = { 'Content-Range': `bytes ${first}-${last}/${file.length}`, 'Content-Length': body.length };
    const answer = (more = {}) => response.writeHead(206, { ...head, ...more }).end(body);
    const request = { first, last, headers, head, body, answer };
    served.requests.push(request);
    served.intercept ? served.intercept(request, response) : answer();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  t.after(() => server.close().closeAllConnections());
  served.value = {
    url: `${tls ? 'https' : 'http'}://127.0.0.1:${server.address().port}/a file.pdf`,
    size: file.length,
  };
  return served;
}

module.exports = { serveFile };
