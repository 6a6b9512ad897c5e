'use strict';
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { once } = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const { after, test } = require('node:test');
const { call, on, save } = require('./support/client');
const { asFile, checkPdf, pdfInfo, pdfJson, pdfText, run, tempFile } = require('./support/judges');
const { png } = require('./support/pictures');

const newConverter = async () => on('HTML2PDF', { html2pdf: await call('htmL2PDFCreate') });

async function newSettings(setters) {
  const settings = await call('HTML2PDF.webPageSettingsCreate');
  for (const [name, data] of Object.entries(setters))
    await call(`HTML2PDF.WebPageSettings.${name}`, { settings, ...data });
  return settings;
}

async function convert(converter) {
  const doc = await call('pdfDocCreate');
  assert.equal(await converter.convert({ doc }), true, await converter.getLog());
  const pdf = await save(doc);
  checkPdf(pdf);
  return pdf;
}

async function serve(handle) {
  const server = http.createServer(handle).listen(0, '127.0.0.1');
  await once(server, 'listening');
  after(() => server.close().closeAllConnections());
  return server.address().port;
}

test('prints scripted HTML on the chosen paper, with a footer, links, an outline and contents', async () => {
  const converter = await newConverter();
  await converter.setPaperSize2({ width: '10cm', height: '6in' });
  await converter.setMargins({ top: '10mm', bottom: '48px', left: '20', right: '20pt' });
  await assert.rejects(
    converter.setMargins({ top: '1 mile', bottom: '0', left: '0', right: '0' }),
    /not a usable length/,
  );
  await converter.setFooter({ footer: 'sheet <span class="pageNumber"></span>' });
  await converter.setOutline({ enable: true, depth: 2 });
  await converter.insertTOC();
  await converter.insertFromHtmlString({
    html: `<h1>Żółw</h1><a href="https://example.org/">out</a> <a href="#b">in</a><script>document.write(6 * 7)</script>
           <h2 id="b" style="break-before: page">Second</h2><h3>Deep</h3>`,
  });
  const pdf = await convert(converter);

  assert.match(pdfInfo(pdf), /Pages: +3\n[^]*Page size: +28[34][.\d]* x 432/);
  assert.match(pdfText(pdf, '-layout'), /Table of Contents\s+Żółw +2\s+Second +3\s+Deep +3[^]*42[^]*sheet 2/);
  assert.match(pdfInfo(pdf, '-url'), /2 +Annotation +https:\/\/example.org/);
  const { outlines, qpdf } = pdfJson(pdf);
  const summary = ({ title, destpageposfrom1, kids }) => [title, destpageposfrom1, ...kids.map(summary)];
  assert.deepEqual(outlines.map(summary), [['Żółw', 2, ['Second', 3]]]);
  assert.doesNotMatch(JSON.stringify(qpdf), /pagewright:/);
});

test('cookies, headers and the login go to the page and to no other origin', async () => {
  let leaked;
  const other = await serve((request, response) => response.end((leaked = request.headers) && ''));
  const port = await serve(({ url, headers }, response) => {
    if (url !== '/') return response.writeHead(404).end('gone');
    if (headers.authorization !== `Basic ${btoa('ann:s3cret')}`)
      return response.writeHead(401, { 'WWW-Authenticate': 'Basic' }).end();
    response
      .setHeader('Content-Type', 'text/html')
      .end(`${headers.cookie} ${headers['x-token']} <img src="http://localhost:${other}/">`);
  });
  const converter = await newConverter();
  await call('HTML2PDF.addCookie', { self: converter.html2pdf, name: 'k', value: 'v' });
  await converter.setCustomHeader({ name: 'X-Token', value: 'token' });
  const settings = await newSettings({
    setUsername: { username: 'ann' },
    setPassword: { password: 's3cret' },
  });
  await converter.insertFromUrl2({ url: `http://127.0.0.1:${port}/`, settings });
  assert.match(pdfText(await convert(converter)), /k=v token/);
  assert.deepEqual(
    [leaked.cookie, leaked['x-token'], leaked.authorization],
    [undefined, undefined, undefined],
  );

  const doc = await call('pdfDocCreate');
  await converter.insertFromUrl({ url: `http://127.0.0.1:${port}/missing?s3cret` });
  assert.equal(await converter.convert({ doc }), false);
  assert.equal(await converter.getHttpErrorCode(), 404);
  assert.doesNotMatch(await converter.getLog(), /s3cret/);
  assert.equal(await call('PDFDoc.getPageCount', { doc }), 0);
});

test("the browser's own error page is no result", async () => {
  const converter = await newConverter();
  await converter.insertFromHtmlString({
    html: `<script>location = 'file://${tempFile('.html', 'private')}'</script>`,
  });
  assert.equal(await converter.convert({ doc: await call('pdfDocCreate') }), false);
});

test('each source has its own settings', async () => {
  const port = await serve(({ url }, response) =>
    response.setHeader('Content-Type', 'text/html').end(`proxied ${url}`),
  );
  const proxy = await call('HTML2PDF.proxyCreate');
  await call('HTML2PDF.Proxy.setHost', { proxy, host: '127.0.0.1' });
  await call('HTML2PDF.Proxy.setPort', { proxy, port });
  const frame = `<iframe src="file://${tempFile('.txt', 'private')}"></iframe>`;
  const cases = [
    [`blocked${frame}`, {}, /^blocked(?![^]*private)/],
    [frame, { setBlockLocalFileAccess: { block: false } }, /private/],
    [
      '<p>still</p><script>document.write("ran")</script>',
      {
        setAllowJavaScript: { enable: false },
        setUserStyleSheet: { url: tempFile('.css', 'p::after { content: "-styled" }') },
      },
      /^still-styled\s*$/,
    ],
    [
      '<p>so far</p><script>for (;;);</script>',
      { setTimeout: { msec: 5000 }, setStopSlowScripts: { stop: true } },
      /so far/,
    ],
    [
      '<iframe src="http://far.invalid/x"></iframe>',
      { setProxy: { proxy } },
      /proxied http:\/\/far.invalid\/x/,
    ],
    [
      '<input name="city" value="Łódź"><input type="checkbox" name="ok" checked>',
      { setProduceForms: { forms: true } },
      /Łódź/,
    ],
  ];
  const converter = await newConverter();
  for (const [html, setters] of cases)
    await converter.insertFromHtmlString2({ html, settings: await newSettings(setters) });
  const pdf = await convert(converter);
  pdfText(pdf)
    .split('\f', cases.length)
    .forEach((text, index) => assert.match(text, cases[index][2]));
  assert.deepEqual(
    pdfJson(pdf).acroform.fields.map(({ fullname, value }) => [fullname, value]),
    [
      ['city', 'u:Łódź'],
      ['ok', '/Yes'],
    ],
  );
});

test('a page that breaks off fails at once, and not by the time limit', async () => {
  const port = await serve((request, response) => {
    response
      .writeHead(200, { 'Content-Type': 'text/html', 'Content-Length': 100000 })
      .write('<p>a tenth</p>');
    setTimeout(() => response.destroy(), 100);
  });
  const converter = await newConverter();
  await converter.insertFromUrl({ url: `http://127.0.0.1:${port}/` });
  assert.equal(await converter.convert({ doc: await call('pdfDocCreate') }), false);
  const log = await converter.getLog();
  assert.match(log, /CONTENT_LENGTH_MISMATCH/);
  assert.doesNotMatch(log, /too long/);
});

test('a user style sheet that does not come fails its page, and the log names it', async () => {
  const port = await serve(({ url }, response) => {
    const status = Number(url.slice(1, 4));
    if (status)
      response.writeHead(status, { 'Content-Type': 'text/css' }).end('p::after { content: "-styled" }');
  });
  const sheet = (name) => `http://127.0.0.1:${port}/${name}.css`;
  const cases = [
    ['404', 404, /HTTP status 404 for the user style sheet http:\/\/127.0.0.1:\d+\/404.css/],
    ['500', 500, /HTTP status 500/],
    ['416', 416, /HTTP status 416/],
    ['silent', 0, /user style sheet http:\/\/127.0.0.1:\d+\/silent.css could not be read: .*Timeout/],
  ];
  for (const [name, status, logged] of cases) {
    const converter = await newConverter();
    const settings = await newSettings({
      setUserStyleSheet: { url: sheet(name) },
      setTimeout: { msec: 2000 },
    });
    await converter.insertFromHtmlString2({ html: '<p>plain</p>', settings });
    assert.equal(await converter.convert({ doc: await call('pdfDocCreate') }), false, name);
    assert.equal(await converter.getHttpErrorCode(), status, name);
    assert.match(await converter.getLog(), logged, name);
  }
  // One that prints what there is prints without it; a good one is used.
  const converter = await newConverter();
  const settings = (name, more = {}) => newSettings({ setUserStyleSheet: { url: sheet(name) }, ...more });
  await converter.insertFromHtmlString2({
    html: '<p>plain</p>',
    settings: await settings('404', { setLoadErrorHandling: { val: 2 } }),
  });
  await converter.insertFromHtmlString2({ html: '<p>plain</p>', settings: await settings('200') });
  assert.deepEqual(
    pdfText(await convert(converter))
      .split('\f', 2)
      .map((text) => text.trim()),
    ['plain', 'plain-styled'],
  );
});

test('a style sheet shapes the contents, and the outline can be dumped', async () => {
  const converter = await newConverter();
  const xml_file = tempFile('.xml');
  await converter.dumpOutline({ xml_file });
  const settings = await call('HTML2PDF.tocSettingsCreate');
  const style_sheet = `<p xsl:version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">First: <xsl:value-of select="//@title"/></p>`;
  await call('HTML2PDF.TOCSettings.setXsl', { settings, style_sheet });
  await converter.insertFromUrl({ url: tempFile('.html', '<h1>Only</h1>') });
  await converter.insertTOC2({ settings });
  assert.match(pdfText(await convert(converter)), /First: Only/);
  assert.match(fs.readFileSync(xml_file, 'utf8'), /<item title="Only" page="1"/);
});

test('images are brought down to a resolution and a quality', async () => {
  const noise = png(
    400,
    Array.from({ length: 400 }, () => crypto.randomBytes(1200)),
    { colorType: 2 },
  );
  const converter = await newConverter();
  await converter.setImageDPI({ dpi: 100 });
  await converter.setImageQuality({ quality: 50 });
  await converter.insertFromHtmlString({
    html: `<img style="width: 1in" src="data:image/png;base64,${noise.toString('base64')}">`,
  });
  assert.match(
    run('pdfimages', '-list', asFile(await convert(converter))).toString(),
    /image +100 +100 .* jpeg/,
  );
});

test('without the browser, converting names the package', async () => {
  await call('htmL2PDFSetModulePath', { path: '/nowhere' });
  assert.equal(await call('htmL2PDFIsModuleAvailable'), false);
  await assert.rejects(
    call('htmL2PDFStaticConvert', { doc: await call('pdfDocCreate'), url: 'a.html' }),
    /package chromium/,
  );
});
