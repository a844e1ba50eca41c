#!/usr/bin/env node
// Assembles the site and the single self-contained HTML file.
//
//   node web/tools/build-site.mjs --programs DIR --source REPO --out SITE [--single FILE.html]
//                                 [--engine DIR]
//
// SITE gets the page (web/page/*) at its root, the engine (web/engine/*, or --engine) in engine/,
// the programs (DIR's NAME.js, NAME.wasm and manifest.json) in programs/, README.md and examples/
// in docs/, and the vendored npm files (xterm.js) in vendor/. FILE.html is the same page with
// everything inlined: the programs, the examples, the modules (each loaded from a blob: URL, since
// a page opened from file:// may not load modules from files) and the worker made from a Blob.
import { createHash } from "node:crypto";
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, posix, relative, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, "..");

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i++) {
    const m = /^--(programs|source|out|single|engine)$/.exec(argv[i]);
    if (!m || i + 1 >= argv.length) {
      console.error(`build-site: unexpected argument '${argv[i]}'`);
      console.error("Usage: build-site.mjs --programs DIR --source REPO --out SITE [--single FILE.html] [--engine DIR]");
      process.exit(2);
    }
    args[m[1]] = resolve(argv[++i]);
  }
  for (const need of ["programs", "source", "out"]) {
    if (!args[need]) {
      console.error(`build-site: --${need} is needed`);
      process.exit(2);
    }
  }
  args.engine ??= join(args.source, "web", "engine");
  return args;
}

function copyFolder(from, to, keep = () => true) {
  mkdirSync(to, { recursive: true });
  for (const name of readdirSync(from)) {
    const path = join(from, name);
    if (statSync(path).isDirectory()) copyFolder(path, join(to, name), keep);
    else if (keep(name)) cpSync(path, join(to, name));
  }
}

function filesUnder(dir, base = dir) {
  const out = [];
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...filesUnder(path, base));
    else out.push(relative(base, path).split("\\").join("/"));
  }
  return out.sort();
}

const escapeHtml = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

function assembleSite({ programs, source, out, engine }) {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  copyFolder(join(webDir, "page"), out);
  copyFolder(engine, join(out, "engine"), (n) => /\.(m?js|json)$/.test(n));
  mkdirSync(join(out, "programs"), { recursive: true });
  for (const n of readdirSync(programs)) {
    if (/\.(js|wasm)$/.test(n) || n === "manifest.json") cpSync(join(programs, n), join(out, "programs", n));
  }
  mkdirSync(join(out, "docs", "examples"), { recursive: true });
  cpSync(join(source, "README.md"), join(out, "docs", "README.md"));
  cpSync(join(source, "LICENSE"), join(out, "docs", "LICENSE"));
  const examples = readdirSync(join(source, "examples")).filter((n) => /\.(txt|out)$/.test(n)).sort();
  for (const n of examples) cpSync(join(source, "examples", n), join(out, "docs", "examples", n));
  const list = examples.map((n) => `<li><a href="${n}">${escapeHtml(n)}</a></li>`).join("\n");
  writeFileSync(
    join(out, "docs", "examples", "index.html"),
    `<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">\n` +
      `<meta http-equiv="Content-Security-Policy" content="default-src 'self'">\n<title>The examples</title></head>\n` +
      `<body><h1>The examples</h1><p>Each program's example input (NAME.txt) and its expected output (NAME.out), byte for byte.</p>\n<ul>\n${list}\n</ul>\n` +
      `<p><a href="../../index.html">Back to the page</a></p></body></html>\n`,
  );
  const vendor = join(out, "vendor");
  mkdirSync(vendor, { recursive: true });
  const xterm = join(webDir, "node_modules", "@xterm", "xterm");
  if (!existsSync(xterm)) {
    console.error(`build-site: ${xterm} is missing: run 'npm ci' in ${webDir}`);
    process.exit(1);
  }
  cpSync(join(xterm, "lib", "xterm.mjs"), join(vendor, "xterm.mjs"));
  cpSync(join(xterm, "css", "xterm.css"), join(vendor, "xterm.css"));
  cpSync(join(xterm, "LICENSE"), join(vendor, "xterm-LICENSE.txt"));
}

// The module graph of the site's JavaScript, from main.js, by the static relative imports.
const importPattern = /(\bfrom\s*|\bimport\s*\(\s*|\bimport\s+)(["'])(\.{1,2}\/[^"']+)\2/g;

function moduleGraph(site, entry) {
  const modules = new Map();
  const visit = (path) => {
    if (modules.has(path)) return;
    const source = readFileSync(join(site, path), "utf8");
    const deps = [];
    modules.set(path, { source, deps });
    for (const m of source.matchAll(importPattern)) {
      const dep = posix.normalize(posix.join(posix.dirname(path), m[3]));
      deps.push(dep);
      visit(dep);
    }
  };
  visit(entry);
  const order = [];
  const placed = new Set();
  const place = (path, trail) => {
    if (placed.has(path)) return;
    if (trail.includes(path)) throw new Error(`build-site: modules import each other: ${[...trail, path].join(" -> ")}`);
    for (const d of modules.get(path).deps) place(d, [...trail, path]);
    placed.add(path);
    order.push(path);
  };
  place(entry, []);
  const out = {};
  for (const path of order) {
    const { source } = modules.get(path);
    out[path] = source.replace(importPattern, (all, head, quote, specifier) => {
      const dep = posix.normalize(posix.join(posix.dirname(path), specifier));
      return `${head}${quote}@@module:${dep}@@${quote}`;
    });
  }
  return { order, modules: out };
}

async function inlineEngine(site) {
  const hook = join(site, "engine", "inline.mjs");
  if (existsSync(hook)) {
    const { inlineConfig } = await import(pathToFileURL(hook).href);
    return inlineConfig(site);
  }
  const manifest = JSON.parse(readFileSync(join(site, "programs", "manifest.json"), "utf8"));
  const programs = {};
  for (const n of readdirSync(join(site, "programs"))) {
    const m = /^(.*)\.js$/.exec(n);
    if (!m || !existsSync(join(site, "programs", m[1] + ".wasm"))) continue;
    programs[m[1]] = {
      js: readFileSync(join(site, "programs", n), "utf8"),
      wasm: readFileSync(join(site, "programs", m[1] + ".wasm")).toString("base64"),
    };
  }
  const worker = join(site, "engine", "worker.js");
  return { programs, manifest, workerSource: existsSync(worker) ? readFileSync(worker, "utf8") : "" };
}

// Runs in the single file before anything else: takes the inlined data, makes each module a
// blob: URL (its imports pointed at the blob: URLs of the modules it imports) and starts main.js.
const bootstrap = `(() => {
  const data = JSON.parse(document.getElementById("console-programs-data").textContent);
  globalThis.consoleProgramsInline = data.inline;
  globalThis.consoleProgramsFiles = data.files;
  const urls = {};
  for (const path of data.order) {
    const source = data.modules[path].replace(/@@module:([^@]+)@@/g, (all, dep) => urls[dep]);
    urls[path] = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  }
  import(urls["main.js"]).catch((e) => {
    const p = document.getElementById("load-state");
    if (p) p.textContent = "The page could not start: " + e.message;
  });
})();`;

const sha256 = (text) => createHash("sha256").update(text, "utf8").digest("base64");

async function writeSingle(site, file) {
  let html = readFileSync(join(site, "index.html"), "utf8");
  const { order, modules } = moduleGraph(site, "main.js");
  const files = {};
  for (const path of filesUnder(join(site, "docs"))) {
    if (path.endsWith(".html")) continue;
    files[`docs/${path}`] = readFileSync(join(site, "docs", path)).toString("base64");
  }
  const data = { order, modules, files, inline: await inlineEngine(site) };
  // JSON in a script element: "</" written as "<\/" so that no "</script" can end it early.
  const json = JSON.stringify(data).replace(/<\//g, "<\\/").replace(/<!--/g, "<\\u0021--");
  const css = ["vendor/xterm.css", "page.css"].map((p) => readFileSync(join(site, p), "utf8")).join("\n");
  const csp =
    `default-src 'none'; script-src 'sha256-${sha256(bootstrap)}' blob: 'wasm-unsafe-eval'; ` +
    `worker-src blob:; connect-src blob: data:; img-src blob: data:; style-src 'unsafe-inline'; ` +
    `object-src 'none'; base-uri 'none'; form-action 'none'`;
  html = html
    .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, `<meta http-equiv="Content-Security-Policy" content="${csp}">`)
    .replace(/<link rel="stylesheet"[^>]*>\n?/g, "")
    .replace(/<script type="module" src="main.js"><\/script>\n?/, `<style>\n${css}\n</style>\n`)
    .replace(
      "</body>",
      `<script type="application/json" id="console-programs-data">${json}</script>\n<script>${bootstrap}</script>\n</body>`,
    );
  writeFileSync(file, html);
}

const args = parseArgs(process.argv.slice(2));
assembleSite(args);
if (args.single) await writeSingle(args.out, args.single);
console.log(`build-site: ${args.out}${args.single ? ` and ${args.single}` : ""}`);
