// The document, its fields and `app`. The global object is the document, so `this.getField` is `getField`.

var needsCalculation = false;

// Calls a function of the engine's (corvex/forms/scriptcalls.cpp).
function ask(name) {
  var answer = JSON.parse(exchange(JSON.stringify({ call: name, arguments: Array.prototype.slice.call(arguments, 1) })));
  if ('error' in answer) throw new Error(answer.error);
  return answer.result;
}

function defineAccessor(object, name, get, set) {
  Object.defineProperty(object, name, { get: get, set: set || function () {}, enumerable: true, configurable: true });
}

function refuse(object, names) {
  names.forEach(function (name) {
    object[name] = function () { throw new Error(name + " is not done on a document's word"); };
  });
}

// A field, or all the fields whose names begin with this one's and a period.
function Field(name) {
  this.name = name;
}

['type', 'page', 'defaultValue', 'userName', 'charLimit', 'display', 'readonly', 'required', 'multiline', 'password',
  'comb', 'editable', 'multipleSelection', 'exportValues'].forEach(function (property) {
  defineAccessor(Field.prototype, property,
    function () { return ask('get', this.name, property); },
    function (value) { ask('set', this.name, property, value); });
});

defineAccessor(Field.prototype, 'valueAsString', function () { return String(ask('get', this.name, 'value')); });
defineAccessor(Field.prototype, 'numItems', function () { return ask('get', this.name, 'items').length; });
defineAccessor(Field.prototype, 'hidden',
  function () { return this.display === global.display.hidden; },
  function (hidden) { this.display = hidden ? global.display.hidden : global.display.visible; });
defineAccessor(Field.prototype, 'value',
  function () {
    var value = ask('get', this.name, 'value');
    return typeof value === 'string' && /^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$/.test(value) ? parseFloat(value) : value;
  },
  function (value) {
    ask('set', this.name, 'value', Array.isArray(value) ? value.map(String) : value == null ? '' : String(value));
    needsCalculation = true;
  });

Field.prototype.getArray = function () {
  return ask('fieldNames', this.name).map(function (name) { return new Field(name); });
};
Field.prototype.getItemAt = function (index, exported) {
  var items = ask('get', this.name, 'items');
  return items[index < 0 ? items.length - 1 : index][exported === false ? 1 : 0];
};
Field.prototype.isBoxChecked = function (widget) {
  return this.valueAsString === this.exportValues[widget || 0];
};
Field.prototype.checkThisBox = function (widget, checked) {
  if (checked !== false) this.value = this.exportValues[widget || 0];
  else if (this.isBoxChecked(widget)) this.value = 'Off';
};
// There is no keyboard here.
Field.prototype.setFocus = function () {};

global.getField = function (name) {
  return ask('fieldNames', String(name)).length && name !== '' ? new Field(String(name)) : null;
};
global.getNthFieldName = function (index) { return ask('fieldNames', '')[index]; };
global.resetForm = function (names) {
  [].concat(names === undefined ? '' : names).forEach(function (name) { ask('reset', String(name)); });
  needsCalculation = true;
};
defineAccessor(global, 'numFields', function () { return ask('fieldNames', '').length; });
defineAccessor(global, 'numPages', function () { return ask('pageCount'); });
defineAccessor(global, 'info', function () { return ask('info'); });
global.pageNum = 0;
global.calculate = true;
refuse(global, ['submitForm', 'mailDoc', 'mailForm', 'print', 'saveAs', 'getURL', 'importAnFDF', 'importAnXFDF',
  'importDataObject', 'exportDataObject', 'exportAsFDF', 'exportAsXFDF']);

function log(message) {
  ask('log', String(message));
}

global.display = { visible: 0, hidden: 1, noPrint: 2, noView: 3 };
global.color = {
  transparent: ['T'], black: ['G', 0], white: ['G', 1], gray: ['G', 0.5], dkGray: ['G', 0.25], ltGray: ['G', 0.75],
  red: ['RGB', 1, 0, 0], green: ['RGB', 0, 1, 0], blue: ['RGB', 0, 0, 1],
  cyan: ['CMYK', 1, 0, 0, 0], magenta: ['CMYK', 0, 1, 0, 0], yellow: ['CMYK', 0, 0, 1, 0],
};
global.global = {};
global.console = { println: log, show: function () {}, hide: function () {}, clear: function () {} };
global.app = {
  platform: 'UNIX', language: 'ENU', viewerType: 'Reader', viewerVersion: 11, formsVersion: 11,
  // Nobody is there to answer, so it goes to the log and counts as confirmed.
  alert: function (message) {
    log(message && message.cMsg || message);
    return 1;
  },
  response: function () { return null; },
  beep: function () {},
};
refuse(global.app, ['launchURL', 'openDoc', 'mailMsg', 'execMenuItem']);
