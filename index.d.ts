// Types of the four methods, of the messages, and of every command's data and reply. docs/viewer.md and
// docs/commands.md say what the commands do; commands.d.ts is generated from the registry.
import type { LibraryCommands } from './commands';

export type * from './commands';

declare const kind: unique symbol;
/** Lowercase hexadecimal digits that name an object of the library of kind `K`. A command that takes one also takes "0", none. */
export type Handle<K extends string = string> = string & { readonly [kind]: K };
/** A viewer document's id. It is no library handle: "GetPDFDoc" leads from one to the other. */
export type DocId = Handle<'DocId'>;

export interface Request<A extends keyof Commands | (string & {}) = string> {
  action: A;
  /** Required of every action but "test". Bytes must be an ArrayBuffer, not a view of one. */
  data?: Record<string, unknown>;
  /** Comes back in the reply. */
  callbackId?: number | null;
}

export interface Reply<Data = any> {
  isReply: true;
  callbackId: number | null | undefined;
  data: Data;
  error?: undefined;
  action?: undefined;
}

export type ErrorType =
  | 'PagewrightError'
  | 'IncorrectInput'
  | 'MissingCommand'
  | 'Cancelled'
  | 'Queued'
  | 'Unavailable'
  | 'InvalidCall'
  | 'ArgumentsError'
  | 'InvalidPDF'
  | 'NeedsPassword';

export interface ErrorReply {
  isReply: true;
  callbackId: number | null | undefined;
  /** A plain text only from "UpdateCustomHeader" and "ConvertPageToAnnotAppearance". */
  error: { type: ErrorType; message: string; docId?: DocId } | string;
  action?: undefined;
}

export type DocumentEventType =
  | 'pagesUpdated'
  | 'pagesRenamed'
  | 'pagesDownloaded'
  | 'progressiveRenderingStart'
  | 'documentComplete'
  | 'bookmarksUpdated'
  | 'apRefChanged';

export interface DocumentEvent {
  action: 'event';
  data: { type: DocumentEventType; docId: DocId; data: any };
  isReply?: undefined;
}

export interface ConsoleMessage {
  action: 'console_log' | 'console_error';
  data: string;
  isReply?: undefined;
}

export interface Handshake {
  action: 'test';
  data: { supportTypedArray: true; supportTransfers: false };
  isReply?: undefined;
}

export type Message = Reply | ErrorReply | DocumentEvent | ConsoleMessage | Handshake;

export interface UserCallback {
  /** The command that installed the callback. */
  callback_name: string;
  args: Record<string, any>;
}

/** Replaces the type's one listener. The process stays alive while any is installed. */
export function addEventListener(type: 'message', listener: (event: { data: Message }) => void): void;
export function addEventListener(
  type: 'userCallback',
  listener: (event: { data: UserCallback }) => void,
): void;
export function removeEventListener(type: 'message' | 'userCallback'): void;
/** Throws before the first listener has been added, and for a cyclic or oversize request. */
export function postMessage(request: Request): void;
/** Removes both listeners, so that the process can end. */
export function shutdown(): void;

/** A page as the viewer shows it, under its page number. */
export interface PageEntry {
  /** Of the crop box after the page's rotation, in points. */
  width: number;
  height: number;
  /** From the page's own space to the shown one, whose origin is at the upper left. */
  matrix: [number, number, number, number, number, number];
  /** The page's object number and generation, as "6-0". */
  id: string;
  rotation: 0 | 1 | 2 | 3;
}
export type PageDimensions = Record<number, PageEntry>;

/** docs/drawing.md and docs/viewer.md. */
export interface RenderOptions {
  renderAnnots?: boolean;
  highlightFields?: boolean;
  isPrinting?: boolean;
  pageTransparent?: boolean;
  antiAliasing?: boolean;
  pathHinting?: boolean;
  thinLinePixelGridFit?: boolean;
  thinLineStrokeAdjust?: boolean;
  imageSmoothing?: boolean;
  hqImageResampling?: boolean;
  expGamma?: number;
  colorPostProcessMode?: 0 | 1 | 2 | 3;
  overprintMode?: 0 | 1 | 2 | 10;
  caching?: boolean;
  useProgress?: boolean;
}

export interface Layer {
  name: string;
  obj: Handle<'Obj'>;
  visible: boolean;
  children: Layer[];
}

export interface Canvas {
  isFinished: boolean;
  pageWidth: number;
  pageHeight: number;
  /** RGBA, not premultiplied, rows from the top. */
  pageBuf: ArrayBuffer;
}

export interface CanvasSeparation {
  name: string;
  /** Cyan, magenta, yellow and black, 0 to 255. */
  color: [number, number, number, number];
  /** A byte a pixel, from 0 for no ink to 255. */
  data: ArrayBuffer;
}

interface OnDocument {
  docId: DocId;
}
interface PageChange extends OnDocument {
  /** Page numbers, from 1. */
  pageArray: number[];
}
interface Drawing extends OnDocument {
  pageIndex: number;
  width: number;
  height: number;
  renderOptions: RenderOptions;
  rotation?: 0 | 1 | 2 | 3;
  bbox?: [number, number, number, number];
  layers?: Layer[];
  /** Writes nothing: the reply is only `isFinished`. */
  filePath?: string;
}
interface Saving extends OnDocument {
  filePath?: string;
  flags?: number;
  xfdfString?: string;
  apdocs?: Record<string, ArrayBuffer>;
  watermarks?: Record<string, ArrayBuffer | null>;
  password?: string;
  encryptionAlgorithmType?: 0 | 1 | 2 | 3 | 4;
  printDocument?: boolean;
}
type Pages = { pageDimensions: PageDimensions };
type Empty = Record<string, never>;

/** The viewer's commands: docs/viewer.md. */
export interface ViewerCommands {
  NewDoc: {
    data: {
      /** A path, the bytes of a file, a file on a web server, or with `type: "id"` a library document. */
      value:
        | string
        | ArrayBuffer
        | { url: string; size?: number; customHeaders?: Record<string, string>; withCredentials?: boolean }
        | Handle<'PDFDoc'>;
      type?: 'id';
      /** Of an image file, such as "png", which becomes a page. */
      extension?: string;
      pageSizes?: Array<{ width: number; height: number }>;
      defaultPageSize?: { width: number; height: number };
      shouldUseMinimumDownloads?: boolean;
      customHandlerId?: number;
    };
    reply: { docId: DocId } & Pages;
  };
  UpdatePassword: { data: OnDocument & { password: string }; reply: { success: boolean } & Pages };
  GetPDFDoc: { data: OnDocument; reply: Handle<'PDFDoc'> };
  DeleteDocument: { data: OnDocument; reply: Empty };
  GetCanvas: { data: Drawing; reply: Canvas & { separations?: CanvasSeparation[] } };
  GetCanvasPartial: { data: Drawing; reply: Canvas & { separations?: CanvasSeparation[] } };
  GetCanvasProgressive: { data: { callbackId: number }; reply: Canvas };
  LoadText: {
    data: OnDocument & { pageIndex: number; layers?: Layer[]; options?: { processingFlags?: number } };
    reply: { str: string; quads: number[]; offsets: number[]; struct: number[] };
  };
  GetMetadata: {
    data: OnDocument;
    reply: {
      title: string;
      creator: string;
      subject: string;
      keywords: string;
      application: string;
      producer: string;
      header: string;
    };
  };
  LoadBookmarks: { data: OnDocument; reply: { bookmarks: unknown[] } };
  GetLayers: { data: OnDocument; reply: Layer[] };
  ExtractCorvexLayersContext: { data: OnDocument & { layers: Layer[] }; reply: Handle<'OCGContext'> };
  InsertBlankPages: { data: PageChange & { width: number; height: number }; reply: Pages };
  InsertPages: {
    data: PageChange & { doc: DocId; destPos: number; insertBookmarks?: boolean; skipUpdateEvent?: boolean };
    reply: Pages;
  };
  MovePages: { data: PageChange & { destPos: number }; reply: Pages };
  RotatePages: { data: PageChange & { rotation: number }; reply: Pages };
  CropPages: {
    data: PageChange & { leftMargin: number; topMargin: number; rightMargin: number; botMargin: number };
    reply: Pages;
  };
  RemovePages: { data: PageChange & { skipUpdateEvent?: boolean }; reply: Pages };
  ExtractPages: {
    data: PageChange & Pick<Saving, 'xfdfString' | 'apdocs' | 'watermarks'>;
    reply: { fileData: ArrayBuffer };
  };
  LoadAnnotations: { data: OnDocument & { pages?: number[] }; reply: { xfdfString: string } };
  MergeXFDF: { data: OnDocument & { xfdf: string; apdocs?: Record<string, ArrayBuffer> }; reply: Empty };
  GetAnnotationAppearances: {
    data: OnDocument & { references?: unknown[]; strings?: unknown[] };
    reply: { data: ArrayBuffer };
  };
  ConvertPageToAnnotAppearance: {
    data: OnDocument & { objnum: number; annotationState?: string; appearanceState?: string };
    reply: { appearanceString: string };
  };
  SaveDoc: { data: Saving; reply: { fileData: ArrayBuffer } | Empty };
  SaveDocAs: { data: Saving & { filePath: string }; reply: { status: 'OK' } };
  SaveDocFromFixedElements: {
    data: Saving & { bytes: ArrayBuffer };
    reply: { fileData: ArrayBuffer } | Empty;
  };
  PrintDoc: { data: OnDocument & { printOptions?: Record<string, unknown> }; reply: 'OK' };
  DownloaderHint: {
    data: OnDocument & { hint: { currentPage?: number; visiblePages?: number[] } };
    reply: Empty;
  };
  RequirePage: { data: OnDocument & { pageNum: number }; reply: Empty };
  TriggerFullDownload: { data: OnDocument; reply: Empty };
  IsLinearized: { data: OnDocument; reply: boolean };
  UpdateCustomHeader: { data: OnDocument & { customHeader: string }; reply: undefined };
  SetColorManagement: { data: OnDocument & { value: boolean }; reply: never };
  SetCustomFontURL: { data: OnDocument & { fontURL: string }; reply: never };
  BeginOperation: { data: OnDocument; reply: undefined };
  FinishOperation: { data: OnDocument; reply: undefined };
  DocumentPreviewCacheGet: { data: OnDocument; reply: never };
  actionCancel: { data: { callbackId: number }; reply: never };
  LoadRes: { data: { array?: ArrayBuffer }; reply: Empty };
  LoadResFromPath: { data: { path?: string }; reply: Empty };
}

/** Every command: its data and its reply. */
export interface Commands extends ViewerCommands, LibraryCommands {}
export type Action = keyof Commands;
export type DataOf<A extends Action> = Commands[A]['data'];
export type ReplyOf<A extends Action> = Commands[A]['reply'];
