#!/usr/bin/env node
// Measures align-cost on two strings of 32767 characters in headless Chromium, through the
// engine's run() with the input already in memory (from the call to its resolved promise), against
// a native build's whole run (start, read, compute, write, exit) on the same input, and gives the
// ratio; and the programs' transfer size, gzipped. A measure, not a test: it prints figures.
//
//   node bench/web_align_cost.mjs --site build-web/site --native PATH/align-cost [--runs 5]
//                                 [--chromium /usr/bin/chromium]
//
// playwright-core comes from web/node_modules (npm ci in web/). The site is served from a server
// of the script's own on localhost, since a page opened from a file may not start workers.
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const args = { runs: "5", chromium: "/usr/bin/chromium" };
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
if (!args.site || !args.native) {
  console.error("Usage: web_align_cost.mjs --site SITE --native ALIGN_COST [--runs N] [--chromium PATH]");
  process.exit(2);
}
const site = resolve(args.site);
const runs = Number(args.runs);

// The input: a few costs and pairs, and two strings of 32767 characters (the longest taken).
function input() {
  let x = 12345;
  const string = () => {
    let s = "";
    for (let i = 0; i < 32767; i++) {
      x = (x * 1103515245 + 12345) >>> 0;
      s += "ACGT"[(x >>> 16) & 3];
    }
    return s;
  };
  return `4\r\nA 20\r\nC 5\r\nG 7\r\nT 9\r\n2\r\nA C 30\r\nG-T 10\r\n${string()}\r\n${string()}\r\n`;
}
const stdin = input();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// ---- Native: the whole run, as a shell would start it.
const inputFile = join(site, "..", "align-cost-32767.txt");
writeFileSync(inputFile, stdin);
const native = [];
let nativeOut = "";
for (let i = 0; i < runs; i++) {
  const started = process.hrtime.bigint();
  const r = spawnSync("sh", ["-c", `exec "$0" < "$1"`, resolve(args.native), inputFile], { encoding: "latin1" });
  native.push(Number(process.hrtime.bigint() - started) / 1e6);
  if (r.status !== 0) throw new Error(`the native align-cost failed: ${r.stderr}`);
  nativeOut = r.stdout;
}

// ---- Chromium: run() on the site's engine.
const types = { ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript", ".wasm": "application/wasm",
                ".json": "application/json", ".css": "text/css" };
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  if (path === "/measure.html") {
    response.writeHead(200, { "content-type": "text/html" });
    response.end('<!doctype html><script type="module">import * as e from "./engine/api.js"; window.engine = e;</script>');
    return;
  }
  const file = join(site, path);
  if (!file.startsWith(site)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const body = readFileSync(file);
    response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const url = `http://127.0.0.1:${server.address().port}/measure.html`;

const require = createRequire(join(import.meta.dirname ?? new URL(".", import.meta.url).pathname, "../web/package.json"));
const { chromium } = require("playwright-core");
const browser = await chromium.launch({ executablePath: args.chromium, headless: true });
let web, builds;
try {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.engine);
  ({ web, builds } = await page.evaluate(async ({ stdin, runs }) => {
    const e = window.engine;
    const bytes = new TextEncoder().encode(stdin);
    const builds = { simd: e.simdSupported, file: e.programFile("align-cost") };
    const times = [];
    let out = "";
    await e.run("align-cost", { stdin: "1\r\nA 1\r\n0\r\nA\r\nA\r\n" });  // loaded and compiled once
    for (let i = 0; i < runs; i++) {
      const started = performance.now();
      const r = await e.run("align-cost", { stdin: bytes });
      times.push(performance.now() - started);
      out = new TextDecoder("latin1").decode(r.stdout);
    }
    const plainStarted = performance.now();
    const plain = await e.run("align-cost", { stdin: bytes, build: "plain" });
    builds.plainMs = performance.now() - plainStarted;
    builds.plainSame = new TextDecoder("latin1").decode(plain.stdout) === out;
    return { web: { times, out }, builds };
  }, { stdin, runs }));
} finally {
  await browser.close();
  server.close();
}

if (web.out !== nativeOut) throw new Error(`the outputs differ: web ${JSON.stringify(web.out)}, native ${JSON.stringify(nativeOut)}`);
const webMs = median(web.times), nativeMs = median(native);
console.log(`align-cost 32767 x 32767, median of ${runs} runs (output ${JSON.stringify(nativeOut)})`);
console.log(`  Chromium, run() of ${builds.file} (SIMD128 validated: ${builds.simd}): ${webMs.toFixed(0)} ms` +
            ` [${web.times.map((t) => t.toFixed(0)).join(", ")}]`);
console.log(`  native, the whole run: ${nativeMs.toFixed(0)} ms [${native.map((t) => t.toFixed(0)).join(", ")}]`);
console.log(`  ratio: ${(webMs / nativeMs).toFixed(2)} (at most 1.5 wanted)`);
console.log(`  the plain build in Chromium, once: ${builds.plainMs.toFixed(0)} ms, same output: ${builds.plainSame}`);

// ---- Transfer sizes, gzipped (level 9), of the programs and of the whole site.
const programs = join(site, "programs");
let js = 0, wasm = 0, jsRaw = 0, wasmRaw = 0;
for (const name of readdirSync(programs)) {
  const body = readFileSync(join(programs, name));
  if (name.endsWith(".js")) { js += gzipSync(body, { level: 9 }).length; jsRaw += body.length; }
  if (name.endsWith(".wasm")) { wasm += gzipSync(body, { level: 9 }).length; wasmRaw += body.length; }
}
function siteSize(dir) {
  let total = 0;
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) total += siteSize(path);
    else if (!path.includes(`${join(site, "docs")}`)) total += gzipSync(readFileSync(path), { level: 9 }).length;
  }
  return total;
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log(`programs (${readdirSync(programs).filter((n) => n.endsWith(".wasm")).length} builds): ` +
            `JS ${kb(jsRaw)} (${kb(js)} gzipped), wasm ${kb(wasmRaw)} (${kb(wasm)} gzipped)`);
console.log(`the site without docs/, gzipped file by file: ${kb(siteSize(site))}`);
