// What the browser tests share: the site served from localhost by node's http (every request
// recorded), Chromium started headless from /usr/bin/chromium through playwright-core, pages that
// record every request they make, and screenshots kept in the build folder.
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

export const siteDir = process.env.CONSOLE_WEB_SITE ? resolve(process.env.CONSOLE_WEB_SITE) : null;
export const singleFile = process.env.CONSOLE_WEB_SINGLE ? resolve(process.env.CONSOLE_WEB_SINGLE) : null;
export const shotsDir = resolve(process.env.CONSOLE_WEB_SHOTS || join(siteDir || tmpdir(), "..", "screenshots"));
export const caseTablesDir = process.env.CONSOLE_CASE_TABLES ? resolve(process.env.CONSOLE_CASE_TABLES) : null;
export const chromiumPath = process.env.CONSOLE_CHROMIUM || "/usr/bin/chromium";

/** Why the browser tests cannot run here, or null when they can. */
export function missing() {
  if (!siteDir || !existsSync(join(siteDir, "index.html"))) return "CONSOLE_WEB_SITE names no built site (build the web_site target)";
  if (!existsSync(chromiumPath)) return `${chromiumPath} is not installed`;
  return null;
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".css": "text/css",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".md": "text/markdown; charset=utf-8",
  ".txt": "text/plain",
  ".out": "text/plain",
};

/** Serves dir on 127.0.0.1 at a free port. handlers: { "/path": (req, res, body) => {} }. */
export async function serve(dir, handlers = {}) {
  if (process.env.CONSOLE_WEB_DEV_HANDLERS) {
    handlers = { ...(await import(pathToFileURL(process.env.CONSOLE_WEB_DEV_HANDLERS).href)).default, ...handlers };
  }
  const requests = [];
  const server = createServer((req, res) => {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      requests.push(req.url);
      const url = new URL(req.url, "http://localhost");
      const handler = handlers[url.pathname];
      if (handler) return handler(req, res, Buffer.concat(chunks), url);
      let path = normalize(join(dir, decodeURIComponent(url.pathname)));
      if (!path.startsWith(dir + sep) && path !== dir) {
        res.writeHead(403).end();
        return;
      }
      if (existsSync(path) && statSync(path).isDirectory()) path = join(path, "index.html");
      if (!existsSync(path)) {
        res.writeHead(404).end("not found");
        return;
      }
      res.writeHead(200, { "content-type": types[extname(path)] || "application/octet-stream", "cache-control": "no-cache" });
      res.end(readFileSync(path));
    });
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    origin: `http://127.0.0.1:${port}`,
    requests,
    close: () => new Promise((ok) => server.close(ok)),
  };
}

/** Chromium, headless, with a fresh profile and nothing of its own that goes out to a network. */
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "console-web-profile-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1100, height: 900 },
    args: [
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
      "--allow-file-access-from-files",
    ],
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/**
 * A new page that records every request it makes (workers included) and every error it logs.
 * The caller checks page.foreign(origin) at the end: the requests that left the page's origin.
 */
export async function openPage(browser, url) {
  const page = await browser.context.newPage();
  const seen = [];
  const errors = [];
  browser.context.on("request", (r) => seen.push(r.url()));
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.requests = seen;
  page.errors = errors;
  page.foreign = (allowed) =>
    seen.filter((u) => !(u.startsWith(allowed) || u.startsWith("blob:") || u.startsWith("data:")));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true" || /could not/.test(document.getElementById("load-state").textContent), null, { timeout: 60000 });
  const state = await page.textContent("#load-state");
  if (!/ready/.test(state)) throw new Error(`the page did not start: ${state}; ${errors.join("; ")}`);
  return page;
}

/**
 * The browser and the site's server of a suite, started before its tests and ended after them, and
 * with openFirst a page opened on the site, whose requests must all have stayed on the site's
 * origin when the suite ends; set receives them once they have started.
 */
export function servedSite(set, { openFirst = true } = {}) {
  const site = {};
  before(async () => {
    site.browser = await launch();
    site.server = await serve(siteDir);
    if (openFirst) site.page = await openPage(site.browser, site.server.url);
    set(site);
  });
  after(async () => {
    if (openFirst) assert.deepEqual(site.page?.foreign(site.server.origin) ?? [], []);
    await site.browser?.close();
    await site.server?.close();
  });
}

export function fileUrl(path) {
  return pathToFileURL(path).href;
}

/** Keeps a screenshot of the page, or of the part of it that selector names, named by its state. */
export async function shot(page, name, selector = null) {
  mkdirSync(shotsDir, { recursive: true });
  const path = join(shotsDir, `${name}.png`);
  if (selector) await page.locator(selector).screenshot({ path });
  else await page.screenshot({ path, fullPage: true });
}

/** The program's case table rows ({input, output, status}) kept by the end-to-end suite. */
export function caseRows(program) {
  const dir = caseTablesDir && join(caseTablesDir, program);
  if (!dir || !existsSync(dir)) return null;
  return readdirSync(dir)
    .sort()
    .map((f) => parseRow(readFileSync(join(dir, f))));
}

/** One kept row: name, status and the three sizes a line each, then input, output, stderr. */
export function parseRow(buf) {
  let at = 0;
  const line = () => {
    const end = buf.indexOf(10, at);
    const s = buf.subarray(at, end).toString("utf8");
    at = end + 1;
    return s;
  };
  const name = line();
  const status = Number(line());
  const [ni, no, ne] = [line(), line(), line()].map(Number);
  const input = buf.subarray(at, at + ni);
  const output = buf.subarray(at + ni, at + ni + no);
  const err = buf.subarray(at + ni + no, at + ni + no + ne);
  return { name, status, input, output, err };
}
