// Every command with the kinds of its arguments, by family.
'use strict';
const library = require(`../../build/${process.env.PAGEWRIGHT_BUILD ?? 'release'}/describe.node`).commands;

// The viewer's commands read their messages by hand, so the registry does not know their keys.
// A kind that begins with "=" is that JSON value.
const pageArray = '=[1]';
const XFDF = `="<xfdf><annots><square page='0' rect='1,1,9,9'/></annots></xfdf>"`;
const CANVAS = {
  pageIndex: '=0',
  width: '=20',
  height: '=20',
  rotation: 'integer',
  bbox: '=[0, 0, 50, 50]',
  layers: '=[{ "visible": false, "children": [] }]',
  renderOptions: '={ "renderAnnots": true, "expGamma": 1, "overprintMode": 0, "colorPostProcessMode": 0 }',
};
const SAVE = { flags: 'integer', xfdfString: XFDF, printDocument: 'boolean', apdocs: '={}' };
const SIZE = '={ "width": 9, "height": 9 }';
const VIEWER = {
  NewDoc: { value: 'ArrayBuffer', extension: '="png"', defaultPageSize: SIZE, customHandlerId: 'integer' },
  UpdatePassword: { password: 'string' },
  UpdateCustomHeader: { customHeader: '={ "a": "b" }' },
  GetPDFDoc: {},
  IsLinearized: {},
  RequirePage: { pageNum: 'integer' },
  DownloaderHint: { hint: '={ "currentPage": 1, "visiblePages": [0] }' },
  TriggerFullDownload: {},
  GetCanvas: CANVAS,
  GetCanvasPartial: CANVAS,
  GetCanvasProgressive: { callbackId: 'integer' },
  GetLayers: {},
  ExtractCorvexLayersContext: { layers: CANVAS.layers },
  GetMetadata: {},
  LoadBookmarks: {},
  LoadText: { pageIndex: '=0', layers: CANVAS.layers, options: '={ "processingFlags": 1 }' },
  LoadAnnotations: { pages: pageArray },
  GetAnnotationAppearances: { references: '=[13]', strings: '=[]' },
  ConvertPageToAnnotAppearance: { objnum: '=13', appearanceState: '=""', annotationState: '="normal"' },
  MergeXFDF: { xfdfString: XFDF, apdocs: '={}' },
  InsertBlankPages: { pageArray, width: '=99', height: '=99' },
  InsertPages: { doc: 'docId', pageArray, destPos: 'integer', insertBookmarks: 'boolean' },
  MovePages: { pageArray, destPos: 'integer' },
  RotatePages: { pageArray, rotation: 'integer' },
  CropPages: { pageArray, topMargin: '=0', botMargin: '=0', leftMargin: '=0', rightMargin: '=0' },
  RemovePages: { pageArray: '=[3]' },
  ExtractPages: { pageArray, xfdfString: XFDF },
  SaveDoc: { ...SAVE, password: 'string', encryptionAlgorithmType: 'integer' },
  SaveDocAs: { ...SAVE, filePath: '="saved"' },
  SaveDocFromFixedElements: { ...SAVE, bytes: 'ArrayBuffer' },
  PrintDoc: {
    printOptions: '={ "outputFileName": "printed", "pagesToPrint": [1, 2], "scale": 1, "dpi": 72 }',
  },
  DeleteDocument: {},
};

const viewer = Object.entries(VIEWER).map(([name, keys]) => ({
  name,
  family: 'viewer',
  arguments: Object.entries({ docId: 'docId', ...keys }).map(([key, kind]) => ({ key, kind })),
  results: [],
  result: '',
}));

/** "LineAnnot.getCapPos" and "lineAnnotCreate" both belong to "lineannot". */
const owners = [
  ...new Set(library.map(({ name }) => name.match(/^(.*)\./)?.[1].toLowerCase()).filter(Boolean)),
];
function familyOf(name) {
  // Apart from the conversions to PDF, which leave them a document of hundreds of pages.
  if (/^convert(File|Page|Doc)?To(?!Pdf)/i.test(name)) return 'export';
  const [longest] = owners
    .filter((owner) => name.toLowerCase().startsWith(owner))
    .sort((a, b) => b.length - a.length);
  return longest ?? name.match(/^[a-z]+|./)[0];
}

const commands = [...library.map((command) => ({ ...command, family: familyOf(command.name) })), ...viewer];
const families = new Map();
for (const command of commands)
  families.set(command.family, [...(families.get(command.family) ?? []), command]);

module.exports = { commands, families };
