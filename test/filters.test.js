'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const zlib = require('node:zlib');
const { call, on, bytes, collect } = require('./support/client');
const { tempFile } = require('./support/judges');

const input = (data) => call('filterCreateFromMemory', { buf: bytes(data) });
const readerOf = async (filter) => on('FilterReader', { reader: await call('filterReaderCreate', { filter }) });
const writerOf = async (filter) => on('FilterWriter', { writer: await call('filterWriterCreate', { filter }) });
const contents = async (filter) => Buffer.from(await (await readerOf(filter)).readAllIntoBuffer());

test('a reader reads and seeks, even after its filter was destroyed', async () => {
  const filter = await call('filterCreateMappedFileFromUString', { filename: tempFile('.bin', 'abcdef') });
  assert.deepEqual(await collect(await call('Filter.createInputIterator', { filter }), 'Int'), [...Buffer.from('abcdef')]);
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
  const expected = '+2 18446744073709551615\ntail';

  const path = tempFile('.txt', 'head ');
  await filter.writeToFile({ path, append: true });
  assert.equal(fs.readFileSync(path, 'latin1'), `head ${expected}`);
  await filter.memoryFilterSetAsInputFilter();
  assert.equal(String(await contents(filter.filter)), expected);
  await assert.rejects(writer.writeString({ str: 'x' }), /cannot be written/);
});

test('encoders work on what is read and on what is written', async () => {
  const ascii = await call('Filter.createASCII85Encode', { no_own_input_filter: await input('Man \0\0\0\0s'), line_width: 4 });
  assert.equal(String(await contents(ascii)), '9jqo\n^zEr\n~>');

  const filter = await call('filterCreateMemoryFilter');
  const writer = await writerOf(await call('Filter.createFlateEncode', { input_filter: filter, compression_level: -1 }));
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
  await assert.rejects(call('Filter.attachFilter', { filter: tail, no_own_attach_filter: head.filter }), /cycle/);
  assert.equal(await head.releaseAttachedFilter(), tail);
  await call('Filter.destroy', { auto_dealloc_obj: head.filter });
  assert.equal(String(await contents(tail)), 'b');
});
