// What the engine's tests share: the site built by the web build (CONSOLE_WEB_SITE), the engine
// from the sources, the examples.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import * as engine from "../../engine/api.js";

export const site = process.env.CONSOLE_WEB_SITE;
export const examplesDir = process.env.CONSOLE_EXAMPLES || join(import.meta.dirname ?? new URL(".", import.meta.url).pathname, "../../../examples");
// Why the tests cannot run, or null.
export const missing = site ? false : "CONSOLE_WEB_SITE (the site the web build assembles) is not set";
if (site) engine.configure({ base: pathToFileURL(site + "/").href });
export { engine };

export const example = (name, ext) => new Uint8Array(readFileSync(join(examplesDir, `${name}.${ext}`)));
export const text = (bytes) => Buffer.from(bytes).toString("latin1");
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until check() holds, a few milliseconds at a time; fails after timeoutMs.
export async function until(check, what, timeoutMs = 5000) {
  const start = Date.now();
  while (!check()) {
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await sleep(5);
  }
}

// A program at the page's terminal, with its screen as text.
export function terminal(name, options = {}) {
  const screen = [];
  const t = engine.startTerminal(name, { ...options, onOutput: (b) => screen.push(...b) });
  return {
    t,
    screen: () => text(Uint8Array.from(screen)),
    clear: () => { screen.length = 0; },
  };
}
