// The AF functions, which form designers put into the keystroke, format, validate and calculate actions of fields.

var DATE_FORMATS = ['m/d', 'm/d/yy', 'mm/dd/yy', 'mm/yy', 'd-mmm', 'd-mmm-yy', 'dd-mmm-yy', 'yy-mm-dd', 'mmm-yy',
  'mmmm-yy', 'mmm d, yyyy', 'mmmm d, yyyy', 'm/d/yy h:MM tt', 'm/d/yy HH:MM'];
var TIME_FORMATS = ['HH:MM', 'h:MM tt', 'HH:MM:ss', 'h:MM:ss tt'];
// Postal code, long postal code, telephone number, social security number.
var SPECIAL_MASKS = ['99999', '99999-9999', '(999) 999-9999', '999-99-9999'];

function mergeChange(event) {
  var value = String(event.value);
  return event.willCommit ? value : value.slice(0, event.selStart) + event.change + value.slice(event.selEnd);
}

function makeNumber(value) {
  var number = typeof value === 'number' ? value : parseFloat(String(value).trim().replace(',', '.'));
  return isFinite(number) ? number : null;
}

function acceptIf(condition) {
  if (!condition) global.event.rc = false;
}

function formatValueAsNumber(format) {
  var number = makeNumber(global.event.value);
  global.event.value = number === null ? '' : format(number);
}

global.AFMergeChange = mergeChange;
global.AFMakeNumber = makeNumber;
global.AFExtractNums = function (text) { return String(text).match(/\d+/g); };
global.AFParseDateEx = function (text, format) { return scand(format, text); };

global.AFNumber_Keystroke = global.AFPercent_Keystroke = function (decimals, style) {
  acceptIf((style === 2 || style === 3 ? /^[+-]?\d*[,.]?\d*$/ : /^[+-]?\d*\.?\d*$/).test(mergeChange(global.event).trim()));
};

global.AFNumber_Format = function (decimals, style, negativeStyle, unused, currency, prepend) {
  formatValueAsNumber(function (number) {
    var digits = formatNumber(number, decimals, style);
    var text = prepend ? (currency || '') + digits : digits + (currency || '');
    return number >= 0 ? text : negativeStyle >= 2 ? '(' + text + ')' : '-' + text;
  });
};

global.AFPercent_Format = function (decimals, style) {
  formatValueAsNumber(function (number) { return (number < 0 ? '-' : '') + formatNumber(number * 100, decimals, style) + '%'; });
};

global.AFDate_KeystrokeEx = function (format) {
  acceptIf(!global.event.willCommit || !global.event.value || scand(format, global.event.value));
};

global.AFDate_FormatEx = global.AFTime_FormatEx = function (format) {
  var date = scand(format, global.event.value);
  if (date) global.event.value = printd(format, date);
};

global.AFDate_Keystroke = function (index) { global.AFDate_KeystrokeEx(DATE_FORMATS[index]); };
global.AFDate_Format = function (index) { global.AFDate_FormatEx(DATE_FORMATS[index]); };
global.AFTime_Keystroke = function (index) { global.AFDate_KeystrokeEx(TIME_FORMATS[index]); };
global.AFTime_Format = function (index) { global.AFDate_FormatEx(TIME_FORMATS[index]); };

global.AFSpecial_Keystroke = function (index) {
  var text = mergeChange(global.event), mask = SPECIAL_MASKS[index];
  var allowed = mask.length === 5 ? /^\d*$/ : /^[\d ().-]*$/;
  acceptIf(allowed.test(text) && text.replace(/\D/g, '').length <= mask.replace(/\D/g, '').length);
};

global.AFSpecial_KeystrokeEx = function (mask) {
  var kinds = { 9: /\d/, A: /[A-Za-z]/, O: /[A-Za-z\d]/, X: /[\s\S]/ };
  acceptIf(mergeChange(global.event).split('').every(function (character, at) {
    var kind = kinds[mask.charAt(at)];
    return kind ? kind.test(character) : character === mask.charAt(at);
  }));
};

global.AFSpecial_Format = function (index) {
  var isLocalNumber = index === 2 && String(global.event.value).replace(/\D/g, '').length < 10;
  global.event.value = printx(isLocalNumber ? '999-9999' : SPECIAL_MASKS[index], global.event.value);
};

global.AFRange_Validate = function (hasLeast, least, hasMost, most) {
  var number = makeNumber(global.event.value);
  acceptIf(number === null || ((!hasLeast || number >= least) && (!hasMost || number <= most)));
};

global.AFSimple = function (operation, a, b) {
  return { SUM: a + b, AVG: (a + b) / 2, PRD: a * b, MIN: Math.min(a, b), MAX: Math.max(a, b) }[operation];
};

global.AFSimple_Calculate = function (operation, names) {
  var numbers = [];
  (typeof names === 'string' ? names.split(',') : names).forEach(function (name) {
    var field = global.getField(name.trim());
    (field ? field.getArray() : []).forEach(function (terminal) { numbers.push(makeNumber(terminal.value) || 0); });
  });
  var step = operation === 'AVG' ? 'SUM' : operation;
  var total = numbers.length ? numbers.reduce(function (a, b) { return global.AFSimple(step, a, b); }) : 0;
  global.event.value = Number((operation === 'AVG' && total ? total / numbers.length : total).toPrecision(15));
};
