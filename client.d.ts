// Types of the promise client: `require('pagewright/client')`.
import type { Action, DataOf, DocId, DocumentEventType, ErrorType, ReplyOf } from './index';

/** A rejected call: the reply's message after the command's name, the reply's type, and the caller's stack. */
export class CommandError extends Error {
  name: 'CommandError';
  action: string;
  type: ErrorType;
  /** With "NeedsPassword": the id to send "UpdatePassword" with. */
  docId?: string;
}

/**
 * Sends a command and resolves to its reply. Aborting the signal cancels a viewer command. Bytes may be given as an
 * ArrayBuffer or any Uint8Array, such as a Node Buffer.
 * "actionCancel", "SetColorManagement" and "SetCustomFontURL" answer only a failure: their promise settles only then.
 */
export function call<A extends Action>(action: A, ...rest: CallArguments<A>): Promise<ReplyOf<A>>;

type CallOptions = { signal?: AbortSignal };
/** Where the module takes an ArrayBuffer, the client also takes any Uint8Array, such as a Node Buffer. */
type WithViews<T> = T extends ArrayBuffer
  ? ArrayBuffer | Uint8Array
  : T extends string | number | boolean | null | undefined
    ? T
    : { [K in keyof T]: WithViews<T[K]> };
/** The data, which a command that takes none lets you leave out, and the options. */
type CallArguments<A extends Action> = [keyof DataOf<A>] extends [never]
  ? [data?: WithViews<DataOf<A>>, options?: CallOptions]
  : [data: WithViews<DataOf<A>>, options?: CallOptions];

type EventListener = (data: any, docId: DocId) => void;
/** The viewer's events by their type, such as 'pagesUpdated', with their data and the document's id: a Node EventEmitter. */
export const events: {
  on(type: DocumentEventType, listener: EventListener): typeof events;
  once(type: DocumentEventType, listener: EventListener): typeof events;
  off(type: DocumentEventType, listener: EventListener): typeof events;
};

/** Lets the process end. Calls still waiting reject, and later calls reject at once. */
export function shutdown(): void;
