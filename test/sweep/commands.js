// Every command with the kinds of its arguments, by family.
'use strict';
const library = require(`../../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/describe.node`).commands;

// The viewer's commands read their messages by hand, so the registry does not know their keys.
const VIEWER = {};

const viewer = Object.entries(VIEWER).map(([name, keys]) => ({
  name,
  family: 'viewer',
  arguments: Object.entries({ docId: 'docId', ...keys }).map(([key, kind]) => ({ key, kind })),
  results: [],
  result: '',
}));

/** "LineAnnot.getCapPos" and "lineAnnotCreate" both belong to "lineannot". */
const owners = [...new Set(library.map(({ name }) => name.match(/^(.*)\./)?.[1].toLowerCase()).filter(Boolean))];
function familyOf(name) {
  const [longest] = owners.filter((owner) => name.toLowerCase().startsWith(owner)).sort((a, b) => b.length - a.length);
  return longest ?? name.match(/^[a-z]+|./)[0];
}

const commands = [...library.map((command) => ({ ...command, family: familyOf(command.name) })), ...viewer];
const families = new Map();
for (const command of commands) families.set(command.family, [...(families.get(command.family) ?? []), command]);

module.exports = { commands, families };
