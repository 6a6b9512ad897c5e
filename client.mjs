// The client of client.js, for `import { call, events, shutdown } from 'pagewright/client'`.
import client from './client.js';

export const { call, events, shutdown, CommandError } = client;
