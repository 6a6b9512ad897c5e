// Lists a form's fields, or fills them: node examples/fill-form.js form.pdf [filled.pdf name=value… [--flatten]]
'use strict';
const { call, shutdown } = require('../client');

const TYPES = ['push button', 'check box', 'radio buttons', 'text', 'choice', 'signature', 'no type'];
const DROP_UNUSED = 2;

/** @typedef {import('../index').Handle<'PDFDoc'>} PDFDoc */

/** @param {PDFDoc} doc */
async function list(doc) {
  const itr = await call('PDFDoc.getFieldIteratorBegin', { doc });
  for (; await call('Iterator.hasNext', { itr }); await call('Iterator.next', { itr })) {
    const field = await call('Iterator.current', { itr, type: 'Field' });
    const [name, type, value] = await Promise.all([
      call('Field.getName', { field }),
      call('Field.getType', { field }),
      call('Field.getValueAsString', { field }),
    ]);
    console.log(`${name} (${TYPES[type]}): ${value}`);
  }
  await call('Iterator.destroy', { auto_dealloc_obj: itr });
}

/**
 * @param {PDFDoc} doc
 * @param {string} assignment name=value
 */
async function fill(doc, assignment) {
  const [field_name, ...value] = assignment.split('=');
  const field = await call('PDFDoc.getField', { doc, field_name });
  if (!(await call('Field.isValid', { field }))) throw new Error(`The form has no field "${field_name}"`);
  await call('Field.setValueAsString', { field, value: value.join('=') });
}

/** @param {string[]} argv */
async function main([filepath, path, ...rest]) {
  const doc = await call('pdfDocCreateFromUFilePath', { filepath });
  if (!path) return list(doc);
  for (const assignment of rest.filter((word) => word !== '--flatten')) await fill(doc, assignment);
  if (rest.includes('--flatten')) await call('PDFDoc.flattenAnnotations', { doc, forms_only: true });
  await call('PDFDoc.save', { doc, path, flags: DROP_UNUSED });
}

main(process.argv.slice(2)).finally(shutdown);
