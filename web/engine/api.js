// The engine's interface: the programs, a run on given input, a run at a terminal. The same module
// serves a page (window.consolePrograms) and node:
//
//   import { configure, programs, run, startTerminal } from "<site>/engine/api.js";
//   configure({ base: "file:///.../site/" });          // node; a page's default is the site itself
//   const { stdout, stderr, status } = await run("morse-line", { stdin: "SOS\r\n" });
//
// Each run has a worker of its own (worker.js), which loads the program, runs it once and ends.
import { LineDiscipline, copySettings, defaultSettings, describe } from "./terminal.js";

const isNode = typeof process === "object" && typeof process.versions === "object" && !!process.versions.node &&
               typeof window === "undefined";

// The single file sets globalThis.consoleProgramsInline (what configure's inline takes) before it
// imports this module, whose own URL is then a blob: URL with no site around it.
let config = globalThis.consoleProgramsInline
  ? { base: null, inline: globalThis.consoleProgramsInline }
  : { base: new URL("../", import.meta.url), inline: null };
let parts = new Map();  // file name -> Promise of { js, wasm: WebAssembly.Module }

// The programs as the manifest lists them: { name, style, summary, options, help, example,
// exampleOutput, statuses }. A promise (a thenable) that loads the manifest when it is first
// awaited, from what configure last said; configure renews it.
function lazyPrograms() {
  let loading = null;
  return {
    then(resolve, reject) {
      loading ??= loadManifest();
      return loading.then(resolve, reject);
    },
  };
}
export let programs = lazyPrograms();
export function listPrograms() { return Promise.resolve(programs); }

// Where the programs come from: { base } (the site's URL, a file: URL under node), or { inline:
// { programs: { NAME: { js, wasm } }, manifest, workerSource } } for a single file, whose worker is
// made from its source text and whose programs are handed over (wasm as bytes or base64).
export function configure(options = {}) {
  config = {
    base: options.base ? new URL(options.base, isNode ? "file:///" : globalThis.location?.href) : config.base,
    inline: options.inline || null,
  };
  if (config.base && !String(config.base).endsWith("/")) config.base = new URL(String(config.base) + "/");
  parts = new Map();
  programs = lazyPrograms();
  return programs;
}

// Whether the browser (or node) runs WebAssembly's SIMD128: a module whose one function gives a
// v128 constant validates only there.
export const simdSupported = (() => {
  try {
    const body = [0x00, 0xfd, 0x0c, ...new Array(16).fill(0), 0x0b];
    return WebAssembly.validate(new Uint8Array([
      0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // magic, version
      0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b,        // a type: () -> v128
      0x03, 0x02, 0x01, 0x00,                          // a function of it
      0x0a, body.length + 2, 0x01, body.length, ...body,
    ]));
  } catch {
    return false;
  }
})();

// The file a program runs from: align-cost has a SIMD128 build beside the plain one, taken where
// SIMD runs unless the caller asks for a build ("simd" or "plain").
export function programFile(name, build) {
  if (name !== "align-cost") return name;
  const simd = build === "simd" || (build !== "plain" && simdSupported);
  return simd ? "align-cost-simd" : "align-cost";
}

const utf8 = new TextEncoder();
function bytesOf(input) {
  if (input === undefined || input === null) return new Uint8Array(0);
  if (typeof input === "string") return utf8.encode(input);
  if (input instanceof Uint8Array) return input;
  if (input instanceof ArrayBuffer) return new Uint8Array(input);
  if (ArrayBuffer.isView(input)) return new Uint8Array(input.buffer, input.byteOffset, input.byteLength);
  throw new TypeError("stdin must be a Uint8Array or a string");
}

function fromBase64(text) {
  if (typeof atob === "function") return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  return new Uint8Array(Buffer.from(text, "base64"));
}

async function readUrl(url, as) {
  if (isNode && url.protocol === "file:") {
    const fs = await import("node:fs/promises");
    return as === "text" ? fs.readFile(url, "utf8") : new Uint8Array(await fs.readFile(url));
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`cannot load ${url}: ${response.status}`);
  return as === "text" ? response.text() : new Uint8Array(await response.arrayBuffer());
}

async function loadManifest() {
  if (config.inline) return config.inline.manifest || [];
  return JSON.parse(await readUrl(new URL("programs/manifest.json", config.base), "text"));
}

// The program's JavaScript and its compiled module, loaded once for every run.
function programParts(file) {
  if (!parts.has(file)) {
    const loading = (async () => {
      let js, wasm;
      if (config.inline) {
        const p = config.inline.programs[file];
        if (!p) throw new Error(`no program ${file}`);
        js = p.js;
        wasm = typeof p.wasm === "string" ? fromBase64(p.wasm) : p.wasm;
      } else {
        [js, wasm] = await Promise.all([
          readUrl(new URL(`programs/${file}.js`, config.base), "text"),
          readUrl(new URL(`programs/${file}.wasm`, config.base), "bytes"),
        ]);
      }
      return { js, wasm: await WebAssembly.compile(wasm) };
    })();
    loading.catch(() => parts.delete(file));
    parts.set(file, loading);
  }
  return parts.get(file);
}

// A worker, the same to the caller in a browser and in node.
async function newWorker() {
  if (isNode) {
    const { Worker } = await import("node:worker_threads");
    const w = new Worker(new URL("./worker.js", import.meta.url), { workerData: { url: import.meta.url } });
    return {
      post: (m, transfer) => w.postMessage(m, transfer),
      listen: (f) => w.on("message", f),
      failed: (f) => w.on("error", f),
      terminate: () => w.terminate(),
    };
  }
  let w;
  if (config.inline && config.inline.workerSource) {
    const url = URL.createObjectURL(new Blob([config.inline.workerSource], { type: "text/javascript" }));
    w = new Worker(url);
    URL.revokeObjectURL(url);
  } else {
    w = new Worker(new URL("worker.js", import.meta.url));
  }
  return {
    post: (m, transfer) => w.postMessage(m, transfer),
    listen: (f) => w.addEventListener("message", (e) => f(e.data)),
    failed: (f) => w.addEventListener("error", (e) => f(e.error || new Error(e.message))),
    terminate: () => w.terminate(),
  };
}

// A pool of workers started ahead of the runs that take them (the judge's view): run(name,
// { pool }) takes one and the pool starts another in its place.
export function pool(size) {
  const idle = [];
  const fill = () => {
    while (idle.length < size) idle.push(newWorker());
  };
  fill();
  return {
    take() {
      const w = idle.shift() || newWorker();
      fill();
      return w;
    },
    close() {
      for (const w of idle.splice(0)) w.then((x) => x.terminate());
      size = 0;
    },
  };
}

function now() { return typeof performance === "object" ? performance.now() : Date.now(); }

function joined(chunks) {
  let total = 0;
  for (const c of chunks) total += c.length;
  const all = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) {
    all.set(c, at);
    at += c.length;
  }
  return all;
}

// Runs the program once on stdin. Resolves to { stdout, stderr, status, stopped, timeMs }: status
// is the exit status, or null when the run was stopped: by the user (signal), by the time limit
// (timeLimitMs) or by the memory cap (memoryCapMB), as stopped says. Rejects when the program
// cannot be loaded or ends by a fault.
export async function run(name, { stdin, args = [], timeLimitMs, memoryCapMB, signal, build, pool: from } = {}) {
  const started = now();
  const input = bytesOf(stdin);
  const { js, wasm } = await programParts(programFile(name, build));
  if (signal && signal.aborted) {
    return { stdout: new Uint8Array(0), stderr: new Uint8Array(0), status: null, stopped: "user", timeMs: 0 };
  }
  const worker = await (from ? from.take() : newWorker());
  return new Promise((resolve, reject) => {
    const out = { 1: [], 2: [] };
    let ended = false, timer = null;
    const end = (status, stopped, timeMs) => {
      if (ended) return;
      ended = true;
      if (timer !== null) clearTimeout(timer);
      if (signal) signal.removeEventListener("abort", onAbort);
      worker.terminate();
      resolve({ stdout: joined(out[1]), stderr: joined(out[2]), status, stopped, timeMs });
    };
    const stop = (why) => end(null, why, now() - started);
    const onAbort = () => stop("user");
    if (signal) signal.addEventListener("abort", onAbort);
    if (timeLimitMs !== undefined && timeLimitMs !== null) timer = setTimeout(() => stop("time"), timeLimitMs);
    worker.failed((e) => {
      if (ended) return;
      ended = true;
      worker.terminate();
      reject(e);
    });
    worker.listen((m) => {
      if (m.type === "out") out[m.fd].push(new Uint8Array(m.bytes));
      else if (m.type === "exit") end(m.status, null, m.timeMs);
      else if (m.type === "memory") end(null, "memory", m.timeMs);
      else if (m.type === "crash" && !ended) {
        ended = true;
        worker.terminate();
        reject(new Error(`${name} failed: ${m.message}`));
      }
    });
    worker.post({ type: "start", name, js, wasm, args, stdin: input, memoryCapMB, terminal: null });
  });
}

// Runs the program at a terminal of the page: keys go in through the terminal's line discipline
// (terminal.js), which follows the settings the program sets; what the program writes comes out,
// translated as the settings say, to onOutput(bytes). Ctrl-C (the interrupt key, while the
// program has it on) ends the run with the status the consoles give at a terminal: 255 for a
// line-style program, 130 (SIGINT, as a shell shows it) for a stream-style one; the quit key
// (Ctrl-\) with 131. The terminal's settings are put back when the run ends, however it ends.
export function startTerminal(name, { args = [], columns = 80, rows = 24, onOutput = () => {}, onExit = () => {},
                                      settings, build, timeLimitMs, memoryCapMB } = {}) {
  const found = copySettings(settings || defaultSettings());
  let worker = null, ended = false, exit255 = false, closing = null, size = { columns, rows };
  const pendingInput = [];
  const post = (m) => {
    if (worker) worker.post(m);
    else pendingInput.push(m);
  };
  let resolveDone;
  const done = new Promise((r) => { resolveDone = r; });
  const discipline = new LineDiscipline({
    settings: found,
    deliver: (bytes) => post({ type: "input", bytes }),
    display: (bytes) => { if (!ended || closingNow) onOutput(bytes); },
    signal: (kind) => endBySignal(kind),
  });
  let closingNow = false;
  let timer = null;
  const end = (status, stopped) => {
    if (ended) return;
    ended = true;
    if (timer !== null) clearTimeout(timer);
    if (worker) worker.terminate();
    discipline.setSettings(found);
    discipline.line = [];
    const result = { status, stopped };
    onExit(result);
    resolveDone(result);
  };
  // The program ends from outside as at a Unix terminal: the terminal put back, then its closing
  // message on standard error. A signal key typed before the program has started (before it said
  // how it ends on Ctrl-C) waits for it, as the other keys typed by then do.
  let started = false, pendingSignal = null;
  const endBySignal = (kind) => {
    if (ended) return;
    if (!started) {
      pendingSignal ??= kind;
      return;
    }
    discipline.setSettings(found);
    if (closing && closing.length) {
      closingNow = true;
      discipline.output(closing);
      closingNow = false;
    }
    end(kind === "interrupt" ? (exit255 ? 255 : 130) : 131, null);
  };
  (async () => {
    try {
      const { js, wasm } = await programParts(programFile(name, build));
      if (ended) return;
      worker = await newWorker();
      if (ended) {
        worker.terminate();
        return;
      }
      worker.failed(() => end(null, "crash"));
      worker.listen((m) => {
        if (ended) return;
        if (m.type === "out") discipline.output(new Uint8Array(m.bytes));
        else if (m.type === "settings") discipline.setSettings(m.settings);
        else if (m.type === "ctrlC") {
          exit255 = m.exit255;
          started = true;
          if (pendingSignal) endBySignal(pendingSignal);
        }
        else if (m.type === "closing") closing = new Uint8Array(m.bytes);
        else if (m.type === "exit") end(m.status, null);
        else if (m.type === "memory") end(null, "memory");
        else if (m.type === "crash") end(null, "crash");
      });
      worker.post({ type: "start", name, js, wasm, args, stdin: null, memoryCapMB,
                    terminal: { settings: copySettings(discipline.settings) } });
      for (const m of pendingInput.splice(0)) worker.post(m);
      if (timeLimitMs !== undefined && timeLimitMs !== null) timer = setTimeout(() => end(null, "time"), timeLimitMs);
    } catch (e) {
      end(null, "crash");
    }
  })();
  return {
    key: (data) => { if (!ended) discipline.key(data); },
    interrupt: () => { if (!ended) discipline.key(Uint8Array.of(3)); },
    resize: (c, r) => { size = { columns: c, rows: r }; },
    size: () => ({ ...size }),
    stop: () => end(null, "user"),
    settings: () => describe(discipline.settings),
    done,
  };
}
