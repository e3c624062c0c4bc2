// The page's side of the conversion core: starts the worker and sends it one request at a time.
//
// Served from a folder (http, https), the worker starts from its own file and fetches and
// compiles the WebAssembly while it streams in. Opened from disk (file://), a page may neither
// start a worker from a file nor fetch one: the worker's script and the WebAssembly (as base64,
// tarvelin-wasm.js) are then loaded as scripts, the worker starts from a blob of its source and
// gets the WebAssembly's bytes in its first message. Either way `ready` resolves once the core
// can work, and a request sent before waits for it.
'use strict';

function TarvelinCoreClient() {
  // A long text (the cue lines) goes between page and worker in parts of this many characters,
  // one message each, so that copying it into or out of a message never holds the page long.
  const PART_LENGTH = 1 << 20;
  const outOfMemory = `${TarvelinTexts.kOutOfMemoryMessage}.`;
  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

  let worker = null;
  let ready = null;
  let nextId = 1;
  const pending = new Map();
  let parts = [];  // parts of the cue lines of the reply that comes next

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} fehlt`));
      document.head.appendChild(script);
    });
  }

  function base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes.buffer;
  }

  async function startFromDisk() {
    await Promise.all([loadScript('tarvelin-worker.js'), loadScript('tarvelin-wasm.js')]);
    const source = `(${tarvelinWorkerMain.toString()})();`;
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    const started = new Worker(url);
    URL.revokeObjectURL(url);
    const bytes = base64Bytes(tarvelinWasmBase64);
    started.postMessage({ op: 'wasm', bytes }, [bytes]);
    return started;
  }

  function listen(started, resolve, reject) {
    // A reply is handled in a task after the one that receives it: receiving a long list's text
    // and showing it are two shorter pauses of the page instead of one longer one.
    started.onmessage = (event) => {
      const reply = event.data;
      if ('ready' in reply) {
        resolve(started);
        return;
      }
      if ('fatal' in reply) {
        reject(new Error(reply.fatal));
        return;
      }
      if ('part' in reply) {
        parts.push(reply.part);
        return;
      }
      if (reply.cueLines === null) reply.cueLines = parts.join('');
      parts = [];
      const waiting = pending.get(reply.id);
      pending.delete(reply.id);
      if (waiting) setTimeout(() => waiting(reply), 0);
    };
    // A worker that dies (out of memory) fails what it was doing; the next request gets a new
    // one, without the loaded list.
    started.onerror = (event) => {
      event.preventDefault();
      for (const waiting of pending.values()) waiting({ status: 'failed', message: outOfMemory });
      pending.clear();
      parts = [];
      started.terminate();
      reject(new Error(outOfMemory));
      if (worker === started) {
        worker = null;
        ready = null;
      }
    };
  }

  function start() {
    ready = new Promise((resolve, reject) => {
      const fromDisk = location.protocol === 'file:';
      const starting = fromDisk ? startFromDisk()
                                : Promise.resolve(new Worker('tarvelin-worker.js'));
      starting.then((started) => {
        worker = started;
        listen(started, resolve, reject);
      }, reject);
    });
    return ready;
  }

  // Sends a request; a cue-line text goes ahead of it in parts, with a pause after each.
  async function request(op, fields = {}, cueText = null) {
    let target;
    try {
      target = await (ready || start());
    } catch (error) {
      return { status: 'failed', message: String(error.message || error) };
    }
    for (let at = 0; cueText !== null && at < cueText.length; at += PART_LENGTH) {
      target.postMessage({ op: 'part', text: cueText.slice(at, at + PART_LENGTH) });
      await nextTask();
    }
    if (worker !== target) return { status: 'failed', message: outOfMemory };
    const id = nextId++;
    return new Promise((resolve) => {
      pending.set(id, resolve);
      target.postMessage({ id, op, ...fields });
    });
  }

  return { start, request, ready: () => ready || start() };
}
