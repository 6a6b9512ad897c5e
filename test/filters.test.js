'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const zlib = require('node:zlib');
const { call, on, bytes, collect } = require('./support/client');
const { tempFile } = require('./support/judges');

const input = (data) => call('filterCreateFromMemory', { buf: bytes(data) });
const readerOf = async (filter) =>
  on('FilterReader', { reader: await call('filterReaderCreate', { filter }) });
const writerOf = async (filter) =>
  on('FilterWriter', { writer: await call('filterWriterCreate', { filter }) });
const contents = async (filter) => Buffer.from(await (await readerOf(filter)).readAllIntoBuffer());

test('a reader reads and seeks, even after its filter was destroyed', async () => {
  const filter = await call('filterCreateMappedFileFromUString', { filename: tempFile('.bin', 'abcdef') });
  assert.deepEqual(await collect(await call('Filter.createInputIterator', { filter }), 'Int'), [
    ...Buffer.from('abcdef'),
  ]);
  const reader = await readerOf(filter);
  await call('Filter.destroy', { auto_dealloc_obj: filter });
  assert.deepEqual([await reader.peek(), await reader.get(), await reader.tell()], [97, 97, 1]);
  await reader.seek({ offset: -2, origin: 2 });
  assert.equal(String(Buffer.from(await reader.read({ buf_size: 10 }))), 'ef');
  assert.equal(await reader.get(), -1);
  await assert.rejects(reader.seek({ offset: 1, origin: 1 }), /outside/);
  await assert.rejects(reader.read({ buf_size: -1 }), /too long/);
});

test('what a writer wrote can be appended to a file and read back', async () => {
  const filter = on('Filter', { filter: await call('filterCreateMemoryFilter', { buf_sz: 1 }) });
  const writer = await writerOf(filter.filter);
  await writer.writeInt16({ num: -2 });
  await writer.writeUChar({ ch: 32 });
  await writer.writeUInt64({ num: -1 });
  await writer.writeLine({ line: null, eol: 10 });
  await writer.writeFilter({ reader: (await readerOf(await input('tail'))).reader });
  await writer.seek({ offset: 0 });
  await writer.writeString({ str: '+' });
  const expected = Buffer.concat([Buffer.from('2bff20ffffffffffffffff0a', 'hex'), Buffer.from('tail')]);

  const path = tempFile('.txt', 'head ');
  await filter.writeToFile({ path, append: true });
  assert.deepEqual(fs.readFileSync(path), Buffer.concat([Buffer.from('head '), expected]));
  await filter.memoryFilterSetAsInputFilter();
  assert.deepEqual(await contents(filter.filter), expected);
  await assert.rejects(writer.writeString({ str: 'x' }), /cannot be written/);
});

test('a number is written at its width, the least significant byte first', async () => {
  const cases = [
    ['UChar', 300, '2c'],
    ['UChar', -1, 'ff'],
    ['Int16', -2, 'feff'],
    ['Int16', 0x12345, '4523'],
    ['Int16', 1e10, '0000'],
    ['UInt16', 65535, 'ffff'],
    ['UInt16', -1.9, 'ffff'],
    ['Int32', 0x12345678, '78563412'],
    ['Int32', -1, 'ffffffff'],
    ['Int32', 2 ** 31, '00000080'],
    ['Int32', NaN, '00000080'],
    ['UInt32', 4294967295, 'ffffffff'],
    ['UInt32', -1, 'ffffffff'],
    ['UInt32', 2 ** 32 + 5, '05000000'],
    ['Int64', -2, 'feffffffffffffff'],
    ['Int64', 2 ** 53, '0000000000002000'],
    ['Int64', 1e19, '0000000000000080'],
    ['UInt64', 2 ** 63, '0000000000000080'],
    ['UInt64', 2 ** 63 + 2 ** 11, '0008000000000080'],
    ['UInt64', -1, 'ffffffffffffffff'],
    ['UInt64', 2 ** 64, '0000000000000080'],
    ['UInt64', null, '0000000000000000'],
  ];
  for (const [width, num, hex] of cases) {
    const filter = await call('filterCreateMemoryFilter', { buf_sz: 0 });
    const writer = await writerOf(filter);
    await (width === 'UChar' ? writer.writeUChar({ ch: num }) : writer[`write${width}`]({ num }));
    await writer.flushAll();
    await call('Filter.memoryFilterSetAsInputFilter', { filter });
    assert.equal((await contents(filter)).toString('hex'), hex, `write${width} ${num}`);
  }

  const filter = await call('filterCreateMemoryFilter');
  const writer = await writerOf(filter);
  for (const [width, num] of [
    ['Int16', -300],
    ['UInt32', 3e9],
    ['Int64', -(2 ** 40)],
  ])
    await writer[`write${width}`]({ num });
  await call('Filter.memoryFilterSetAsInputFilter', { filter });
  const view = new DataView(new Uint8Array(await contents(filter)).buffer);
  assert.deepEqual(
    [view.byteLength, view.getInt16(0, true), view.getUint32(2, true), view.getBigInt64(6, true)],
    [14, -300, 3e9, -(2n ** 40n)],
  );
});

test('encoders work on what is read and on what is written', async () => {
  const ascii = await call('Filter.createASCII85Encode', {
    no_own_input_filter: await input('Man \0\0\0\0s'),
    line_width: 4,
  });
  assert.equal(String(await contents(ascii)), '9jqo\n^zEr\n~>');

  const filter = await call('filterCreateMemoryFilter');
  const writer = await writerOf(
    await call('Filter.createFlateEncode', { input_filter: filter, compression_level: -1 }),
  );
  for (const str of ['one ', 'two']) {
    await writer.writeString({ str });
    await writer.flushAll();
  }
  await call('Filter.memoryFilterSetAsInputFilter', { filter });
  assert.equal(String(zlib.inflateSync(await contents(filter))), 'one two');
});

test('an attached filter belongs to its chain until it is released', async () => {
  const [head, tail] = [on('Filter', { filter: await input('a') }), await input('b')];
  await head.attachFilter({ no_own_attach_filter: tail });
  assert.equal(await head.getSourceFilter(), tail);
  await assert.rejects(
    call('Filter.attachFilter', { filter: tail, no_own_attach_filter: head.filter }),
    /cycle/,
  );
  assert.equal(await head.releaseAttachedFilter(), tail);
  await call('Filter.destroy', { auto_dealloc_obj: head.filter });
  assert.equal(String(await contents(tail)), 'b');
});
