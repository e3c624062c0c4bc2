// The page's worker: runs the conversion core away from the page, one request at a time.
//
// Requests are {id, op, ...}; every reply carries the id and either the result or
// {status: 'failed' | 'loadFailed', message}; a file written with a warning comes as 'warned'.
// The cue lines travel in parts ahead of the request or reply they belong to. The module
// (TarvelinCore, compiled from web/TarvelinWeb.cpp) keeps the session between requests: the
// raw-text buffer, the track choice, the work catalogue and the last rows.
//
// The WebAssembly comes as its own file, compiled while it streams in. A worker started from the
// page's own folder fetches it itself; a worker started from a blob (a page opened from disk,
// where a worker may not be started from a file and nothing may be fetched) gets its bytes from
// the page in its first message, {op: 'wasm', bytes}. When the module is ready the worker says
// {ready: true}, or {fatal: message} when it cannot start.
//
// TarvelinTexts (the core's texts) and TarvelinCore (the module) stand before this script in
// the same function; see web/CMakeLists.txt.

const WASM_FILE = 'tarvelin-core.wasm';
const OUTCOME = ['done', 'failed', 'loadFailed', 'warned'];
const utf16 = new TextDecoder('utf-16le');
const outOfMemory = `${TarvelinTexts.kOutOfMemoryMessage}.`;

// German reasons for a file the browser cannot read.
const READ_FAILURES = {
  NotFoundError: 'Die Datei wurde nicht gefunden',
  NotReadableError: 'Die Datei kann nicht gelesen werden',
  SecurityError: 'Zugriff verweigert',
};

let receiveWasmBytes;
const wasmBytes = new Promise((resolve) => { receiveWasmBytes = resolve; });

// Compiles and instantiates the WebAssembly as it arrives; a server that does not call it
// application/wasm gets it compiled from its bytes instead.
async function instantiate(imports) {
  if (self.location.protocol === 'blob:') {
    return WebAssembly.instantiate(await wasmBytes, imports);
  }
  const response = fetch(new URL(WASM_FILE, self.location.href));
  try {
    return await WebAssembly.instantiateStreaming(response, imports);
  } catch (error) {
    const fetched = await response;
    if (!fetched.ok) throw error;
    return WebAssembly.instantiate(await fetched.clone().arrayBuffer(), imports);
  }
}

const core = TarvelinCore({
  print() {},
  printErr() {},
  instantiateWasm(imports, receive) {
    instantiate(imports).then((result) => receive(result.instance, result.module),
                              (error) => self.postMessage({ fatal: String(error) }));
    return {};
  },
});
core.then(() => self.postMessage({ ready: true }));

function slot(module, pointer, length) {
  if (length === 0) return '';
  const start = pointer >>> 1;
  return utf16.decode(module.HEAPU16.subarray(start, start + length));
}

const text = (module) => slot(module, module._tv_text(), module._tv_text_length());
const message = (module) => slot(module, module._tv_message(), module._tv_message_length());
const description = (module) =>
  slot(module, module._tv_description(), module._tv_description_length());

// Copies a string into the module's memory as UTF-16; the caller frees it.
function copyIn(module, string) {
  const pointer = module._malloc(2 * string.length + 2);
  if (pointer === 0) throw new Error(outOfMemory);
  const heap = module.HEAPU16;
  const start = pointer >>> 1;
  for (let i = 0; i < string.length; ++i) heap[start + i] = string.charCodeAt(i);
  return pointer;
}

// Copies bytes into the module's memory; the caller frees them.
function copyBytesIn(module, bytes) {
  const pointer = module._malloc(Math.max(bytes.length, 1));
  if (pointer === 0) throw new Error(outOfMemory);
  module.HEAPU8.set(bytes, pointer);
  return pointer;
}

// Runs call(pointers...) with the strings copied into the module's memory, then frees them.
function withStrings(module, strings, call) {
  const pointers = [];
  try {
    for (const string of strings) pointers.push(copyIn(module, string));
    return call(...pointers);
  } finally {
    for (const pointer of pointers) module._free(pointer);
  }
}

// The cells of the text slot as UTF-16 code units (cells end in U+0000), with where each cell
// starts and one entry past the last: both are handed over without a copy, and the page decodes
// only the cells it shows.
function cells(module) {
  const start = module._tv_text() >>> 1;
  const units = module.HEAPU16.slice(start, start + module._tv_text_length());
  let count = 0;
  for (let at = 0; at < units.length; ++at) if (units[at] === 0) ++count;
  const starts = new Uint32Array(count + 1);
  let cell = 0;
  for (let at = 0; at < units.length; ++at) if (units[at] === 0) starts[++cell] = at + 1;
  return { cells: units.buffer, starts: starts.buffer };
}

function cueLinesReply(module, outcome) {
  const status = OUTCOME[outcome];
  if (status === 'loadFailed') return { status, message: message(module) };
  return {
    status,
    cueLines: text(module),
    count: module._tv_count(),
    message: status === 'failed' ? message(module) : '',
  };
}

// A file's bytes, or the reply that says why the browser could not read it.
async function readFile(module, file) {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    const reason = READ_FAILURES[error.name] || READ_FAILURES.NotReadableError;
    return withStrings(module, [file.name, reason], (name, why) => cueLinesReply(
      module, module._tv_open_failed(name, file.name.length, why, reason.length)));
  }
}

async function open(module, file) {
  const refused = module._tv_check_size(file.size);
  if (refused !== 0) return cueLinesReply(module, refused);
  const bytes = await readFile(module, file);
  if (!(bytes instanceof Uint8Array)) return bytes;
  const pointer = copyBytesIn(module, bytes);
  try {
    return withStrings(module, [file.name], (name) => cueLinesReply(
      module, module._tv_open_edl(pointer, bytes.length, name, file.name.length)));
  } finally {
    module._free(pointer);
  }
}

// The track choice; with a list loaded its cue lines are extracted again.
function setTracks(module, tracks) {
  const outcome = withStrings(module, [tracks], (pointer) =>
    module._tv_set_tracks(pointer, tracks.length));
  if (OUTCOME[outcome] !== 'done') return { status: 'failed', message: message(module) };
  const choice = text(module);
  if (!module._tv_has_list()) return { status: 'done', tracks: choice, cueLines: undefined };
  return { ...cueLinesReply(module, module._tv_reopen_edl()), tracks: choice };
}

async function setCatalogue(module, file) {
  if (file === null) {
    module._tv_clear_catalogue();
    return { status: 'done' };
  }
  const bytes = await readFile(module, file);
  if (!(bytes instanceof Uint8Array)) return { status: 'failed', message: bytes.message };
  const pointer = copyBytesIn(module, bytes);
  try {
    const outcome = withStrings(module, [file.name], (name) =>
      module._tv_set_catalogue(pointer, bytes.length, name, file.name.length));
    if (OUTCOME[outcome] !== 'done') return { status: 'failed', message: message(module) };
    return { status: 'done', name: text(module), count: module._tv_count() };
  } finally {
    module._free(pointer);
  }
}

function setGap(module, gap) {
  const outcome = withStrings(module, [gap], (pointer) => module._tv_set_gap(pointer, gap.length));
  return OUTCOME[outcome] === 'done' ? { status: 'done' }
                                     : { status: 'failed', message: message(module) };
}

// The rows of the cue lines, and the music report of those the computation completed.
function compute(module, { cueText, rateText, minutesAndSeconds }) {
  const outcome = withStrings(module, [cueText, rateText], (cue, rate) =>
    module._tv_compute(cue, cueText.length, rate, rateText.length, minutesAndSeconds ? 1 : 0));
  const status = OUTCOME[outcome];
  const reply = {
    status,
    rows: cells(module),
    count: module._tv_count(),
    message: status === 'failed' ? message(module) : '',
  };
  if (status !== 'failed' && OUTCOME[module._tv_report()] === 'done') {
    reply.report = { description: JSON.parse(description(module)), ...cells(module) };
  }
  return reply;
}

// Writes the last rows to a file in the module's memory and hands its bytes over.
function write(module, kind) {
  const path = kind === 'xlsx' ? '/tmp/Musikliste.xlsx' : '/tmp/Musikliste.txt';
  const name = new TextEncoder().encode(path + '\0');
  const pointer = copyBytesIn(module, name);
  try {
    const outcome = kind === 'xlsx' ? module._tv_export_xlsx(pointer)
                                    : module._tv_save_text(pointer);
    const status = OUTCOME[outcome];
    if (status === 'failed') return { status, message: message(module) };
    const bytes = module.FS.readFile(path);
    module.FS.unlink(path);
    return { status, bytes: bytes.buffer, message: status === 'warned' ? message(module) : '' };
  } finally {
    module._free(pointer);
  }
}

async function handle(request) {
  const module = await core;
  switch (request.op) {
    case 'open': return open(module, request.file);
    case 'tracks': return setTracks(module, request.tracks);
    case 'catalogue': return setCatalogue(module, request.file);
    case 'gap': return setGap(module, request.gap);
    case 'compute': return compute(module, request);
    case 'write': return write(module, request.kind);
    default: throw new Error(`Unbekannte Anfrage: ${request.op}`);
  }
}

// A long text goes between page and worker in parts of this many characters, one message each
// ({op: 'part', text} to the worker, {part} to the page, ahead of the request or reply it
// belongs to), so that copying it never holds up the page for long.
const PART_LENGTH = 1 << 20;
let parts = [];  // the cue lines of the next request

// Sends the cue lines of a reply ahead of it in parts; the reply says so with cueLines null.
function sendCueLinesInParts(reply) {
  if (typeof reply.cueLines !== 'string') return;
  for (let at = 0; at < reply.cueLines.length; at += PART_LENGTH) {
    self.postMessage({ part: reply.cueLines.slice(at, at + PART_LENGTH) });
  }
  reply.cueLines = null;
}

function transferables(reply) {
  const buffers = [reply.bytes];
  for (const table of [reply.rows, reply.report]) {
    if (table) buffers.push(table.cells, table.starts);
  }
  return buffers.filter(Boolean);
}

// Requests run strictly one after the other, in the order they came.
let queue = Promise.resolve();
self.onmessage = (event) => {
  const request = event.data;
  if (request.op === 'wasm') {
    receiveWasmBytes(request.bytes);
    return;
  }
  if (request.op === 'part') {
    parts.push(request.text);
    return;
  }
  if (request.op === 'compute') {
    request.cueText = parts.join('');
    parts = [];
  }
  queue = queue.then(async () => {
    let reply;
    try {
      reply = await handle(request);
    } catch (error) {
      reply = { status: 'failed', message: String((error && error.message) || error) };
    }
    reply.id = request.id;
    sendCueLinesInParts(reply);
    self.postMessage(reply, transferables(reply));
  });
};
