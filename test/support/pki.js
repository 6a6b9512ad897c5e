// A certificate authority made with the openssl program, with its revocation and timestamp services on loopback.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { tempFile, run } = require('./judges');

const PASSWORD = 'key secret';
const openssl = (...args) => run('openssl', ...args);

/** A root, or an intermediate authority below `parent`. */
async function startAuthority(parent) {
  const index = tempFile('.txt', '');
  const { key, certificate } = parent?.issue('Intermediate', { profile: 'authority' }) ?? {
    key: tempFile('.key'),
    certificate: tempFile('.pem'),
  };
  const services = {};
  const server = http.createServer(async (request, response) => {
    const body = tempFile('.der', Buffer.concat(await request.toArray()));
    const service = services[request.url.split('/').at(-1)];
    authority.requests.push(request.url);
    response.statusCode = service && !authority.isDown ? 200 : 503;
    response.end(response.statusCode === 200 ? service(body, request) : '');
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  server.unref();
  const url = `http://127.0.0.1:${server.address().port}`;

  const config = tempFile(
    '.cnf',
    `
    [ca]
    default_ca = main
    [main]
    database = ${index}
    new_certs_dir = ${path.dirname(index)}
    certificate = ${certificate}
    private_key = ${key}
    rand_serial = yes
    default_md = sha256
    default_days = 30
    default_crl_days = 7
    policy = any
    [any]
    organizationName = optional
    commonName = supplied
    [plain]
    keyUsage = critical, digitalSignature
    [crl]
    crlDistributionPoints = URI:${url}/crl
    [ocsp]
    authorityInfoAccess = OCSP;URI:${url}/ocsp
    [authority]
    basicConstraints = critical, CA:true
    crlDistributionPoints = URI:${url}/crl
    [stamping]
    extendedKeyUsage = critical, timeStamping
    [tsa]
    default_tsa = stamps
    [stamps]
    serial = ${tempFile('.txt', '01')}
    signer_digest = sha256
    default_policy = 1.2.3.4
    digests = sha256, sha512`,
  );
  const EC = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes'];
  if (!parent) openssl('req', '-x509', ...EC, '-keyout', key, '-out', certificate, '-subj', '/CN=Test Root');

  /** A signer: the paths of its `key`, `certificate` and `p12`. `profile` is a section of the configuration above. */
  function issue(name, { profile = 'plain', rsa = false, ca = [], pkcs12 = [] } = {}) {
    const [own, request, issued, p12] = ['.key', '.csr', '.pem', '.p12'].map((extension) =>
      tempFile(extension),
    );
    openssl(
      'req',
      '-new',
      '-utf8',
      ...(rsa ? ['-newkey', 'rsa:2048', '-nodes'] : EC),
      '-keyout',
      own,
      '-out',
      request,
      '-subj',
      `/O=Tëst/CN=${name}`,
    );
    openssl(
      'ca',
      '-batch',
      '-notext',
      '-config',
      config,
      '-extensions',
      profile,
      '-in',
      request,
      '-out',
      issued,
      ...ca,
    );
    openssl(
      'pkcs12',
      '-export',
      '-inkey',
      own,
      '-in',
      issued,
      '-certfile',
      certificate,
      '-out',
      p12,
      '-passout',
      `pass:${PASSWORD}`,
      ...pkcs12,
    );
    return { key: own, certificate: issued, p12 };
  }

  const written = (command, option, ...args) => {
    const output = tempFile('.der');
    openssl(command, ...args, option, output);
    return fs.readFileSync(output);
  };
  const stamper = issue('Stamps', { profile: 'stamping' });
  services.crl = () => written('ca', '-out', '-config', config, '-gencrl');
  services.ocsp = (query) =>
    written(
      'ocsp',
      '-respout',
      '-index',
      index,
      '-CA',
      certificate,
      '-rsigner',
      certificate,
      '-rkey',
      key,
      '-reqin',
      query,
    );
  services.stamp = (query) =>
    written(
      'ts',
      '-out',
      '-reply',
      '-config',
      config,
      '-queryfile',
      query,
      '-signer',
      stamper.certificate,
      '-inkey',
      stamper.key,
    );

  const revoke = (signer) => openssl('ca', '-config', config, '-revoke', signer.certificate);
  const authority = { url, certificate, services, issue, revoke, requests: [], isDown: false };
  return authority;
}

module.exports = { PASSWORD, openssl, startAuthority };
