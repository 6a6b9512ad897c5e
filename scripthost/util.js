// The `util` object: numbers, dates and masks as text. MuJS speaks ECMAScript 5.
var global = this;

var MONTHS = 'January February March April May June July August September October November December'.split(' ');
var DAYS = 'Sunday Monday Tuesday Wednesday Thursday Friday Saturday'.split(' ');
// For each style of separators: between thousands, and before the decimals.
var SEPARATORS = [[',', '.'], ['', '.'], ['.', ','], ['', ','], ["'", '.']];
var DATE_TOKENS = /\\.|m{1,4}|d{1,4}|yyyy|yy|HH?|hh?|MM?|ss?|tt?/g;

function pad(text, width, filler) {
  for (text = String(text); text.length < width; ) text = filler + text;
  return text;
}

// Without its sign.
function formatNumber(number, decimals, style) {
  var separators = SEPARATORS[style] || SEPARATORS[0];
  var scale = Math.pow(10, decimals);
  var parts = (Math.round(Math.abs(number) * scale + 1e-7) / scale).toFixed(decimals).split('.');
  var whole = parts[0];
  for (var at = whole.length - 3; at > 0; at -= 3) whole = whole.slice(0, at) + separators[0] + whole.slice(at);
  return decimals > 0 ? whole + separators[1] + parts[1] : whole;
}

function printf(format) {
  var values = Array.prototype.slice.call(arguments, 1);
  // MuJS passes no groups after one that did not take part, so each may be empty instead.
  return String(format).replace(/%(,\d|)([+ 0#]*)(\d*)(\.\d+|)([dfsx%])/g, function (all, style, flags, width, precision, kind) {
    if (kind === '%') return '%';
    var value = values.shift();
    if (kind === 's') return pad(value, width, ' ');
    var filler = flags.indexOf('0') < 0 ? ' ' : '0';
    if (kind === 'x') return pad((value >>> 0).toString(16).toUpperCase(), width, filler);
    var sign = value < 0 ? '-' : flags.indexOf('+') < 0 ? '' : '+';
    var digits = kind === 'd' ? formatNumber(Math.floor(Math.abs(value)), 0, style.slice(1) || 1)
      : formatNumber(value, precision ? Number(precision.slice(1)) : 6, style.slice(1) || 1);
    return filler === '0' ? sign + pad(digits, width - sign.length, '0') : pad(sign + digits, width, ' ');
  });
}

function printd(format, date) {
  format = ['D:yyyymmddHHMMss', 'yyyy.mm.dd HH:MM:ss', 'm/d/yy h:MM:ss tt'][format] || String(format);
  var numbers = {
    m: date.getMonth() + 1, d: date.getDate(), H: date.getHours(), h: date.getHours() % 12 || 12,
    M: date.getMinutes(), s: date.getSeconds(),
  };
  return format.replace(DATE_TOKENS, function (token) {
    var letter = token.charAt(0);
    if (letter === '\\') return token.charAt(1);
    if (letter === 'y') return pad(date.getFullYear(), 4, '0').slice(-token.length);
    if (letter === 't') return (date.getHours() < 12 ? 'am' : 'pm').slice(0, token.length);
    if (token.length <= 2) return pad(numbers[letter], token.length, '0');
    var name = letter === 'm' ? MONTHS[date.getMonth()] : DAYS[date.getDay()];
    return token.length === 3 ? name.slice(0, 3) : name;
  });
}

function monthNamed(word) {
  return MONTHS.map(function (month) { return month.slice(0, 3).toLowerCase(); }).indexOf(word.slice(0, 3).toLowerCase()) + 1;
}

// The format gives the order of the parts; what stands between them is free. Null if there is no such date.
function scand(format, text) {
  var tokens = (String(format).match(DATE_TOKENS) || []).filter(function (token) { return !/^(\\|t|ddd)/.test(token); });
  var words = (String(text).match(/\d+|[A-Za-z]+/g) || []).filter(function (word) { return /\d/.test(word) || monthNamed(word); });
  var parts = { y: new Date().getFullYear(), m: 1, d: 1, H: 0, M: 0, s: 0 };
  if (!words.length) return null;
  for (var i = 0; i < tokens.length; i++) {
    var letter = tokens[i].charAt(0).replace('h', 'H');
    var word = words.shift();
    if (word === undefined) {
      if (letter === 'm' || letter === 'd') return null;
      continue;
    }
    var width = tokens[i] === 'yyyy' || (letter === 'y' && word.length === 4) ? 4 : 2;
    if (/\d/.test(word) && word.length > width) {
      words.unshift(word.slice(width));
      word = word.slice(0, width);
    }
    parts[letter] = letter === 'm' && monthNamed(word) || parseInt(word, 10);
    if (letter === 'y' && word.length <= 2) parts.y += parts.y < 50 ? 2000 : 1900;
  }
  if (/\d\s*pm?\b/i.test(text) && parts.H < 12) parts.H += 12;
  if (/\d\s*am?\b/i.test(text) && parts.H === 12) parts.H = 0;
  var date = new Date(parts.y, parts.m - 1, parts.d, parts.H, parts.M, parts.s);
  var exists = date.getMonth() === parts.m - 1 && date.getDate() === parts.d && parts.H < 24 && parts.M < 60 && parts.s < 60;
  return exists && !words.length ? date : null;
}

// In the mask, 9 takes the next digit, A the next letter, X either, ? any character and * the rest.
function printx(mask, source) {
  var kinds = { 9: /\d/, A: /[A-Za-z]/, X: /[A-Za-z\d]/, '?': /[\s\S]/ };
  var cases = { '>': 'toUpperCase', '<': 'toLowerCase', '=': 'toString' };
  var rest = String(source), result = '', casing = 'toString';
  for (var i = 0; i < mask.length && rest; i++) {
    var symbol = mask.charAt(i);
    if (symbol === '*') return result + rest[casing]();
    if (cases[symbol]) {
      casing = cases[symbol];
    } else if (kinds[symbol]) {
      var at = rest.search(kinds[symbol]);
      if (at < 0) break;
      result += rest.charAt(at)[casing]();
      rest = rest.slice(at + 1);
    } else {
      result += symbol === '\\' ? mask.charAt(++i) : symbol;
    }
  }
  return result;
}

global.util = { printf: printf, printd: printd, scand: scand, printx: printx };
