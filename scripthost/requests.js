// Serves the engine's requests: { script, event } is answered with { result: { rc, text } } or { error }.

function runEvent(script, given) {
  var outer = global.event;
  var event = {
    name: given.name, type: given.field ? 'Field' : 'Doc', rc: true, willCommit: given.name !== 'Keystroke',
    value: given.value || '', change: given.change || '', changeEx: '', modifier: false, shift: false,
    targetName: given.field || '', target: given.field ? new Field(given.field) : global,
  };
  var length = String(event.value).length;
  event.source = event.target;
  event.selStart = given.selStart < 0 ? length : Math.min(given.selStart || 0, length);
  event.selEnd = Math.max(Math.min(given.selEnd || 0, length), event.selStart);
  global.event = event;
  try {
    evaluate(script);
  } finally {
    global.event = outer;
  }
  if (given.name === 'Calculate' && event.rc && String(event.value) !== given.value) event.target.value = event.value;
  return event;
}

var isCalculating = false;

global.calculateNow = function () {
  if (isCalculating) return;
  isCalculating = true;
  try {
    ask('calculations').forEach(function (calculation) {
      runEvent(calculation.script, { name: 'Calculate', field: calculation.field, value: new Field(calculation.field).valueAsString });
    });
  } finally {
    isCalculating = needsCalculation = false;
  }
};

delete global.exchange;
delete global.evaluate;

return function (line) {
  try {
    var request = JSON.parse(line);
    needsCalculation = false;
    var event = runEvent(request.script, request.event);
    if (needsCalculation && global.calculate) global.calculateNow();
    return JSON.stringify({ result: { rc: Boolean(event.rc), text: mergeChange(event) } });
  } catch (error) {
    return JSON.stringify({ error: String(error) });
  }
};
