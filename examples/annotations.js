// Makes a sheet with annotations of every type: node examples/annotations.js [sheet.pdf]
'use strict';
const fs = require('node:fs');

const RED = [0.85, 0.1, 0.1];
const GREEN = [0.1, 0.55, 0.2];
const BLUE = [0.1, 0.3, 0.8];
const CREAM = [1, 0.95, 0.7];
const DASHED = 1;
const CLOUDY = 1;
const [OPEN_ARROW, CLOSED_ARROW] = [4, 5];

/** @type {(x: number, y: number, width: number, height: number) => import('../commands').Rect} */
const rect = (x, y, width, height) => ({ x1: x, y1: y, x2: x + width, y2: y + height, mp_rect: '0' });

/** A page and short ways to put annotations on it. */
class Sheet {
  /**
   * @param {(action: any, data?: object) => Promise<any>} call the client's, called with names that the sheet makes
   * @param {string} doc
   * @param {string} page
   */
  constructor(call, doc, page) {
    this.call = call;
    this.doc = doc;
    this.page = page;
  }

  /**
   * Sends a command with the colour as a block that lives for that long.
   * @param {string} command
   * @param {object} data
   * @param {number[]} color
   */
  async withColor(command, data, [x, y, z], key = 'col') {
    const block = await this.call('colorPtInit', { x, y, z, w: 0 });
    await this.call(command, { ...data, [key]: block });
    await this.call('ColorPt.destroy', { auto_dealloc_obj: block });
  }

  /**
   * @typedef {{ color?: number[], fill?: number[], width?: number, dashes?: number[], cloud?: number, opacity?: number,
   *   contents?: string, [key: string]: unknown }} Looks
   * @param {string} creator
   * @param {import('../commands').Rect} pos
   * @param {Looks} [looks]
   */
  async add(creator, pos, { color, fill, width, dashes, cloud, opacity, contents, ...more } = {}) {
    const { call, doc, page } = this;
    const annot = await call(creator, { doc, pos, ...more });
    if (color) await this.withColor('Annot.setColorDefault', { annot }, color);
    if (fill) await this.withColor('MarkupAnnot.setInteriorColorRGB', { markup: annot }, fill);
    if (width !== undefined) {
      const bs = await call('annotBorderStyleCreateWithDashPattern', {
        s: dashes ? DASHED : 0,
        b_width: width,
        b_dash_list: dashes ?? [],
      });
      await call('Annot.setBorderStyle', { annot, bs });
      await call('AnnotBorderStyle.destroy', { auto_dealloc_obj: bs });
    }
    if (cloud) {
      await call('MarkupAnnot.setBorderEffect', { markup: annot, effect: CLOUDY });
      await call('MarkupAnnot.setBorderEffectIntensity', { markup: annot, intensity: cloud });
    }
    if (opacity) await call('MarkupAnnot.setOpacity', { markup: annot, op: opacity });
    if (contents) await call('Annot.setContents', { annot, contents });
    await call('Page.annotPushBack', { page, annot });
    return annot;
  }

  /**
   * @param {string} contents
   * @param {import('../commands').Rect} pos
   */
  label(contents, pos) {
    return this.add('freeTextAnnotCreate', pos, { contents, width: 0 });
  }
}

/** @param {Sheet} sheet @param {number} y */
async function icons(sheet, y) {
  const { call, doc } = sheet;
  let x = 6;
  const next = () => rect((x += 34), y, 26, 26);
  for (let icon = 0; icon < 7; icon++) {
    await call('TextAnnot.setIcon', {
      text: await sheet.add('textAnnotCreate', next(), { contents: 'A note' }),
      icon,
    });
  }
  const file = await call('fileSpecCreate', { doc, path: __filename, embed: true });
  for (let icon = 0; icon < 4; icon++)
    await sheet.add('fileAttachmentAnnotCreateWithFileSpec', next(), { fs: file, icon_name: icon });
  for (let type = 0; type < 2; type++)
    await call('SoundAnnot.setIcon', { sound: await sheet.add('soundAnnotCreate', next()), type });
  await sheet.add('caretAnnotCreate', next());
  await call('CaretAnnot.setSymbol', {
    caret: await sheet.add('caretAnnotCreate', rect(x + 34, y, 44, 26)),
    symbol: 'P',
  });
}

/** @param {Sheet} sheet @param {number} y */
async function marks(sheet, y) {
  for (const [index, kind] of [
    'highlight',
    'underline',
    'squiggly',
    'strikeOut',
    'link',
    'redaction',
  ].entries()) {
    const pos = rect(40 + 90 * index, y, 70, 16);
    await sheet.label(kind, pos);
    const annot = await sheet.add(`${kind}AnnotCreate`, pos, index ? { color: RED, width: 1 } : {});
    if (kind === 'redaction')
      await sheet.call('RedactionAnnot.setOverlayText', { redaction: annot, title: 'Removed' });
  }
}

/** @param {Sheet} sheet @param {number} y */
async function lines(sheet, y) {
  const { call } = sheet;
  for (let style = 0; style < 10; style++) {
    const line = await sheet.add('lineAnnotCreate', rect(45 + 54 * style, y, 30, 35), {
      color: BLUE,
      fill: CREAM,
      width: 1.5,
    });
    await call('LineAnnot.setStartStyle', { line, ss: style });
    await call('LineAnnot.setEndStyle', { line, es: style });
  }
  for (const position of [0, 1]) {
    const options = { color: RED, fill: RED, contents: '7.06 cm' };
    const line = await sheet.add(
      'lineAnnotCreate',
      rect(60 + 270 * position, y - 65, 200, 20 * position),
      options,
    );
    await call('LineAnnot.setStartStyle', { line, ss: CLOSED_ARROW });
    await call('LineAnnot.setEndStyle', { line, es: CLOSED_ARROW });
    await call('LineAnnot.setLeaderLineLength', { line, length: 18 });
    await call('LineAnnot.setLeaderLineExtensionLength', { line, length: 6 });
    await call('LineAnnot.setShowCaption', { line, showCaption: true });
    await call('LineAnnot.setCapPos', { line, it: position });
  }
}

/** @param {Sheet} sheet @param {number} y */
async function shapes(sheet, y) {
  const styles = [
    { color: BLUE, fill: CREAM, width: 4, opacity: 0.5 },
    { color: GREEN, width: 2, dashes: [6, 3] },
    { color: RED, fill: CREAM, cloud: 1 },
  ];
  for (const [index, style] of styles.entries()) {
    const x = 40 + 90 * index;
    await sheet.add('squareAnnotCreate', rect(x, y, 70, 55), style);
    await sheet.add('circleAnnotCreate', rect(x + 275, y, 70, 55), style);
    const polyline = await sheet.add(
      index === 1 ? 'polyLineAnnotCreate' : 'polygonAnnotCreate',
      rect(x, y - 90, 70, 60),
      style,
    );
    for (const [idx, [dx, dy]] of [
      [0, 0],
      [10, 55],
      [40, 35],
      [70, 60],
      [60, 5],
    ].entries()) {
      await sheet.call('PolyLineAnnot.setVertex', { polyline, idx, pt: { x: x + dx, y: y - 90 + dy } });
    }
    await sheet.call('PolyLineAnnot.setEndStyle', { polyline, style: OPEN_ARROW });
  }
}

/** @param {Sheet} sheet @param {number} x @param {number} y */
async function ink(sheet, x, y) {
  const { call } = sheet;
  const wave = await sheet.add('inkAnnotCreate', rect(x, y, 240, 60), { color: BLUE, width: 3 });
  for (let pointindex = 0; pointindex <= 80; pointindex++) {
    const pt = { x: x + 3 * pointindex, y: y + 30 + 25 * Math.sin(pointindex / 4) };
    await call('InkAnnot.setPoint', { ink: wave, pathindex: 0, pointindex, pt });
  }
  await call('InkAnnot.erase', {
    ink: wave,
    pt1: { x: x + 130, y: y + 30 },
    pt2: { x: x + 240, y: y + 30 },
    width: 12,
  });
}

/** @param {Sheet} sheet @param {number} y */
async function freeText(sheet, y) {
  const { call } = sheet;
  const contents = 'Free text wraps within its box, and is aligned as it is told.';
  for (const format of [0, 1, 2]) {
    const ft = await sheet.add('freeTextAnnotCreate', rect(40 + 135 * format, y, 125, 55), {
      contents,
      color: CREAM,
    });
    await call('FreeTextAnnot.setQuaddingFormat', { ft, format });
    await call('FreeTextAnnot.setFontName', {
      ft,
      fontName: ['Helvetica', 'Times-Italic', 'Courier'][format],
    });
    await call('FreeTextAnnot.setFontSize', { ft, font_size: 12 - format });
  }
  await call('Annot.setRotation', {
    annot: await sheet.add('freeTextAnnotCreate', rect(500, y - 75, 60, 130), { contents }),
    angle: 90,
  });

  const ft = await sheet.add('freeTextAnnotCreate', rect(150, y - 70, 260, 45), {
    contents: 'Zażółć gęślą jaźń. Привет, мир! Καλημέρα. שלום',
  });
  await sheet.withColor('FreeTextAnnot.setTextColor', { ft, col_comp: 3 }, BLUE, 'color');
  await sheet.withColor('FreeTextAnnot.setLineColor', { ft, col_comp: 3 }, RED, 'color');
  await call('FreeTextAnnot.setCalloutLinePoints', {
    ft,
    p1: { x: 50, y: y - 80 },
    p2: { x: 110, y: y - 48 },
    p3: { x: 150, y: y - 48 },
  });
  await call('FreeTextAnnot.setEndingStyleName', { ft, est: 'OpenArrow' });
}

/** @param {Sheet} sheet @param {number} y */
async function stamps(sheet, y) {
  const { call } = sheet;
  for (const [index, iconstring] of ['Approved', 'TopSecret', 'Draft'].entries()) {
    const stamp = await sheet.add('rubberStampAnnotCreate', rect(40 + 140 * index, y, 125, 40));
    await call('RubberStampAnnot.setIconName', { stamp, iconstring });
    if (index === 1) await call('rubberStampAnnotSetOpacity', { stamp, opacity: 0.5 });
    if (index === 2) await call('MarkupAnnot.rotateAppearance', { markup: stamp, angle: -15 });
  }
  const s = await sheet.add('screenAnnotCreate', rect(470, y, 90, 40));
  await sheet.withColor('ScreenAnnot.setBackgroundColor', { s, numcomp: 3 }, CREAM);
  await sheet.withColor('ScreenAnnot.setBorderColor', { s, numcomp: 3 }, GREEN);
  await call('ScreenAnnot.setStaticCaptionText', { s, contents: 'Screen' });
}

/**
 * Resolves to the bytes of the file.
 * @param {typeof import('../client').call} call
 */
async function makeSheet(call) {
  const doc = await call('pdfDocCreate');
  const page = await call('PDFDoc.pageCreate', { doc, media_box: rect(0, 0, 612, 700) });
  await call('PDFDoc.pagePushBack', { doc, page });

  const sheet = new Sheet(call, doc, page);
  await icons(sheet, 640);
  await marks(sheet, 595);
  await lines(sheet, 530);
  await shapes(sheet, 380);
  await ink(sheet, 320, 290);
  await freeText(sheet, 205);
  await stamps(sheet, 50);

  await call('PDFDoc.refreshAnnotAppearances', { doc, options: '' });
  const file = await call('PDFDoc.saveMemoryBuffer', { doc, flags: 2 });
  await call('PDFDoc.destroy', { auto_dealloc_obj: doc });
  return Buffer.from(file);
}

module.exports = { makeSheet };

if (require.main === module) {
  const { call, shutdown } = require('../client');
  makeSheet(call)
    .then((file) => fs.writeFileSync(process.argv[2] ?? 'annotations.pdf', file))
    .finally(shutdown);
}
