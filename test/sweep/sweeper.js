// Sweeps one family of commands in a process of its own. Each argument in turn is spoilt while the others
// stay plausible, with live handles that the commands themselves hand out, so that their bodies are reached.
'use strict';
const fs = require('node:fs');
const { commands, families } = require('./commands');
const sample = require('./sample');

const addon = require(`../../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/addon.node`);

const PATIENCE_MS = 120_000;
// ThreadSanitizer keeps several bytes of its own for each one in use.
const MAX_MEMORY = (process.env.PAGEWRIGHT_BUILD === 'tsan' ? 12 : 3) * 2 ** 30;
const WARM_UP_ROUNDS = 3;
const ATTEMPTS = 25;
const NUMBERS = [-1, 0, 3, 1e5, 2 ** 31 - 1, 2 ** 31, 2 ** 32 - 1, 1e-300, 1e30, -1e300, NaN];
const TEXTS = ['', '\ud800 ż\n(<%s\\', 'x'.repeat(5000), '{"a":[{}]}'];
// They end what the other commands need, or change the whole library.
const isFinal = ({ name }) => /destroy|destructor|terminate|setLogLevel|^DeleteDocument/i.test(name);

let seed = Number(process.env.SWEEP_SEED ?? 1);
const pick = (items) => items[((seed = (seed * 48271) % 2147483647) >> 8) % items.length];
const bytes = (buffer) => new Uint8Array(buffer).buffer;
const last = fs.openSync('.last', 'w');

let answer;
addon.addEventListener('message', ({ data }) => data.isReply && answer(data));
const watchdog = setTimeout(() => process.kill(process.pid, 'SIGALRM'), PATIENCE_MS);

function send(action, data) {
  fs.writeSync(
    last,
    `${action} ${JSON.stringify(data, (_, v) => (typeof v === 'number' ? String(v) : v)).slice(0, 600)}\n`,
    0,
  );
  watchdog.refresh();
  addon.postMessage({ action, data, callbackId: 1 });
  return new Promise((resolve) => (answer = resolve));
}

/** Live handles and records, by kind. */
const pool = new Map();
const typeOf = (kind) => kind.replace(/ \{.*/, '');
const membersOf = (kind) =>
  [...kind.matchAll(/(\w+): ([^,}]+)/g)].map(([, key, member]) => ({ key, kind: member }));
const isLive = (kind) => /handle|docId/.test(kind) && !/^(Rect|Date) /.test(kind);

function keep(kind, value) {
  if (kind.startsWith('[')) return value?.forEach((item) => keep(kind.slice(1, -1), item));
  if (!isLive(kind) || !/"[\da-f]{2,}"/.test(JSON.stringify(value))) return;
  const known = (pool.get(typeOf(kind)) ?? []).filter((other) => other !== value);
  pool.set(typeOf(kind), [...known.slice(0, 40), ...known.slice(40).slice(-20), value]);
}

async function run(command, data) {
  const { error, data: reply } = await send(command.name, data);
  if (error) return false;
  const several = command.results.length > 0 && typeof reply === 'object';
  keep(command.result, several ? reply?.result : reply);
  for (const { key, kind } of command.results) keep(kind, reply?.[key]);
  return true;
}

/** Runs commands that give this kind until one does, those of the family first. */
const sought = new Set();
async function seek(type) {
  sought.add(type);
  const makers = commands.filter(({ result, results }) =>
    [result, ...results.map(({ kind }) => kind)].map(typeOf).includes(type),
  );
  for (const maker of [...makers.filter(({ family }) => family === process.argv[2]), ...makers]) {
    for (let attempt = 0; attempt < ATTEMPTS && !pool.has(type); attempt++)
      await run(maker, await plausibleData(maker));
  }
}

async function plausible(key, kind) {
  if (kind.startsWith('['))
    return [await plausible(key, kind.slice(1, -1)), await plausible(key, kind.slice(1, -1))];
  const type = typeOf(kind);
  if (isLive(kind)) {
    if (!pool.has(type) && !sought.has(type)) await seek(type);
    const known = pool.get(type) ?? [kind === type ? '0' : null];
    return pick([known[0], known.at(-1), pick(known), /opt|hint|chain/.test(key) ? '0' : pick(known)]);
  }
  if (type === 'Rect') return { x1: 5, y1: 5, x2: 60, y2: 90, mp_rect: '0' };
  if (type === 'Date') return { year: 2024, month: 2, day: 29, mp_obj: '0' };
  if (type === 'Matrix2D') return { m_a: 1, m_d: 1 };
  if (kind !== type) return plausibleData({ arguments: membersOf(kind) });
  if (kind === 'ArrayBuffer') return bytes(/font/.test(key) ? sample.ttf : pick([sample.pdf, sample.png]));
  if (kind === 'JSON string' || kind === 'optional string') return '';
  if (kind.startsWith('string'))
    return pick(
      /path|file|src/i.test(key) ? ['in.pdf', 'in.png', 'in.ttf', 'out'] : ['A', 'A', 'B', 'C', '1'],
    );
  if (kind.startsWith('=')) return JSON.parse(kind.slice(1));
  return pick(
    { boolean: [true, false], integer: [0, 1, 1, 2], number: [0, 1, 1, 20], array: [[]] }[kind] ?? [{}],
  );
}

async function plausibleData(command) {
  const data = {};
  for (const { key, kind } of command.arguments) data[key] = await plausible(key, kind);
  return data;
}

let stale;
/** Bad values to put in place of a plausible one. */
function spoilt(value, kind = '') {
  if (typeof value === 'number') return NUMBERS;
  if (typeof value === 'string' && (isLive(kind) || /^[\da-f]{6,}$|^0$/.test(value))) {
    return ['0', 'deadbeef', '-1', stale, pick(pick([...pool.values()])), pick(pool.get('Obj handle'))];
  }
  if (typeof value === 'string') return TEXTS;
  if (value instanceof ArrayBuffer)
    return [new ArrayBuffer(0), new ArrayBuffer(7), value.slice(0, value.byteLength * 0.7)];
  if (Array.isArray(value)) return [[], ...spoilt(value[0]).map((bad) => [bad, ...value])];
  return Object.keys(value ?? {}).flatMap((key) =>
    spoilt(value[key]).map((bad) => ({ ...value, [key]: bad })),
  );
}

async function openSample() {
  for (const type of ['pdf', 'png', 'ttf']) fs.writeFileSync(`in.${type}`, sample[type]);
  const ask = async (kind, action, data) => {
    const { data: value } = await send(action, data);
    keep(kind, value);
    return value;
  };
  stale = await ask('', 'pdfDocCreate', {});
  await send('PDFDoc.destroy', { auto_dealloc_obj: stale });

  const doc = await ask('PDFDoc handle', 'pdfDocCreateFromBuffer', { buf: bytes(sample.pdf) });
  keep('docId', (await ask('', 'NewDoc', { value: bytes(sample.pdf) }))?.docId);
  for (let obj_num = 1; obj_num <= sample.objectCount; obj_num++)
    await ask('Obj handle', 'SDFDoc.getObj', { doc, obj_num });
  const set = await ask('', 'objSetCreate', {});
  for (const json of ['true', '1', '"D:2024"', '[0, 0, 9, 9]', '{}'])
    await ask('Obj handle', 'ObjSet.createFromJson', { set, json });
  await ask('Filter handle', 'filterCreateFromMemory', { buf: bytes(sample.png) });
  await ask('Filter handle', 'filterCreateMemoryFilter', { buf_sz: 64 });
  const page = await ask('Page handle', 'PDFDoc.getPage', { doc, page_number: 1 });
  const r = await ask('ElementReader handle', 'elementReaderCreate', {});
  await send('ElementReader.beginOnPage', { r, page, ctx: '0' });
  const b = await ask('', 'elementBuilderCreate', {});
  await ask('Element handle', 'ElementBuilder.createRect', { b, width: 9, height: 9 });
  const te = await ask('TextExtractor handle', 'textExtractorCreate', {});
  await send('TextExtractor.begin', { te, page, clip_ptr: null });
}

async function sweep(family) {
  await openSample();
  const creatorsFirst = (a, b) => isFinal(a) - isFinal(b) || a.name.includes('.') - b.name.includes('.');
  const ordered = [...families.get(family)].sort(creatorsFirst);
  const worked = new Map();
  for (let round = 0; round < WARM_UP_ROUNDS; round++) {
    for (const command of ordered.filter((each) => !isFinal(each))) {
      for (let attempt = 0, done = false; attempt < ATTEMPTS && !done; attempt++) {
        const data = await plausibleData(command);
        if ((done = await run(command, data))) worked.set(command, data);
      }
    }
  }
  for (const command of ordered) {
    const data = worked.get(command) ?? (await plausibleData(command));
    for (const { key, kind } of command.arguments) {
      for (const bad of [undefined, null, true, ...spoilt(data[key], kind)]) {
        await run(command, { ...data, [key]: bad });
        // A bad setting may do its harm only when another command uses it.
        const other = worked.size > 0 && pick([...worked]);
        if (other) await run(...other);
      }
    }
    await run(command, data);
    if (process.resourceUsage().maxRSS * 1024 > MAX_MEMORY)
      throw new Error(`${command.name} took too much memory`);
  }
  for (const doc of pool.get('PDFDoc handle')) await send('PDFDoc.saveMemoryBuffer', { doc });
  if (process.env.SWEEP_REPORT)
    fs.appendFileSync(
      process.env.SWEEP_REPORT,
      ordered
        .filter((c) => !worked.has(c) && !isFinal(c))
        .map((c) => `${c.name}\n`)
        .join(''),
    );
}

sweep(process.argv[2]).then(() => {
  clearTimeout(watchdog);
  addon.shutdown();
});
