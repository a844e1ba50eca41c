#!/usr/bin/env node
// Measures the page (a measuring script, not a test: it prints figures and checks nothing):
//   - from a click on Run to the output shown, for every example, on a warm page from localhost
//     (each example run once to warm up, then RUNS times; the page's own figure, taken from the
//     click's handler to the output written into the page);
//   - 1,000 small cases in the judge's view, from the click on "Run all" to the last row filled;
//   - the site's transfer size, every file gzipped (level 9), and the single file's.
//
//   CONSOLE_WEB_SITE=build-web/site [CONSOLE_WEB_SINGLE=...] node web/bench/measure-page.mjs [RUNS]
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch, missing, openPage, serve, siteDir, singleFile } from "../tests/browser/support.mjs";

const why = missing();
if (why) {
  console.error(`measure-page: ${why}`);
  process.exit(2);
}
const runs = Number(process.argv[2] || 10);

function filesUnder(dir) {
  return readdirSync(dir).flatMap((n) => {
    const p = join(dir, n);
    return statSync(p).isDirectory() ? filesUnder(p) : [p];
  });
}

function transferSizes() {
  let raw = 0;
  let gz = 0;
  const byPart = {};
  for (const f of filesUnder(siteDir)) {
    const bytes = readFileSync(f);
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += z;
    const part = f.slice(siteDir.length + 1).split("/")[0];
    byPart[part.includes(".") ? "page" : part] = (byPart[part.includes(".") ? "page" : part] || 0) + z;
  }
  return { raw, gz, byPart };
}

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return { median: s[Math.floor(s.length / 2)], max: s[s.length - 1] };
};

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const browser = await launch();
const server = await serve(siteDir);
try {
  const page = await openPage(browser, server.url);
  const manifest = JSON.parse(readFileSync(join(siteDir, "programs/manifest.json"), "utf8"));
  console.log(`Click on Run to the output shown, warm page from localhost (${runs} runs each, ms):`);
  let worst = 0;
  for (const p of manifest) {
    await page.selectOption("#program", p.name);
    await page.click("#load-example");
    const times = [];
    for (let i = 0; i <= runs; i++) {
      const n = Number((await page.getAttribute("body", "data-runs")) || 0);
      await page.click("#run-button");
      await page.waitForFunction((k) => Number(document.body.dataset.runs || 0) > k, n);
      const t = Number(await page.getAttribute("#run-time", "data-click-to-shown"));
      if (i > 0) times.push(t);
    }
    const s = stats(times);
    worst = Math.max(worst, s.max);
    console.log(`  ${p.name.padEnd(14)} median ${s.median.toFixed(1).padStart(6)}  max ${s.max.toFixed(1).padStart(6)}`);
  }
  console.log(`  worst of all: ${worst.toFixed(1)} ms (the bound: 100 ms)`);

  const example = readFileSync(join(siteDir, "docs/examples/camps-direct.txt"));
  const answer = readFileSync(join(siteDir, "docs/examples/camps-direct.out"));
  const files = [];
  for (let i = 0; i < 1000; i++) {
    files.push({ name: `c${i}.in`, mimeType: "text/plain", buffer: example });
    files.push({ name: `c${i}.out`, mimeType: "text/plain", buffer: answer });
  }
  await page.selectOption("#judge-program", "camps-direct");
  await page.setInputFiles("#judge-files", files);
  for (let round = 1; round <= 3; round++) {
    const n = Number((await page.getAttribute("body", "data-judge-runs")) || 0);
    await page.click("#judge-run");
    await page.waitForFunction((k) => Number(document.body.dataset.judgeRuns || 0) > k, n, { timeout: 300000 });
    console.log(`1,000 cases in the judge's view, round ${round}: ${await page.textContent("#judge-state")} (the bound: 5 s)`);
  }
  const cores = await page.evaluate(() => navigator.hardwareConcurrency);
  console.log(`  (navigator.hardwareConcurrency = ${cores})`);
} finally {
  await browser.close();
  await server.close();
}

const t = transferSizes();
console.log(`The site: ${kb(t.raw)} in all, ${kb(t.gz)} gzipped (the bound: 1.5 MB = 1536 KB)`);
for (const [part, z] of Object.entries(t.byPart)) console.log(`  ${part.padEnd(10)} ${kb(z)} gzipped`);
if (singleFile) {
  const s = readFileSync(singleFile);
  console.log(`The single file: ${kb(s.length)}, ${kb(gzipSync(s, { level: 9 }).length)} gzipped`);
}
