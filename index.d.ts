// Types of the four methods and of the messages. docs/viewer.md and docs/commands.md give each command's data.

/** Lowercase hexadecimal digits that name an object of the library; "0" names none. */
export type Handle = string;

export interface Request {
  action: string;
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
  error: { type: ErrorType; message: string; docId?: Handle } | string;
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
  data: { type: DocumentEventType; docId: Handle; data: any };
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
export function addEventListener(type: 'userCallback', listener: (event: { data: UserCallback }) => void): void;
export function removeEventListener(type: 'message' | 'userCallback'): void;
/** The answer waits for a listener, if none has been added yet. Throws for a cyclic or oversize request. */
export function postMessage(request: Request): void;
/** Removes both listeners, so that the process can end. */
export function shutdown(): void;
