// Every example through the page's controls in Debian's Firefox ESR, driven over WebDriver BiDi by
// puppeteer-core, in the served site and in the single file from file://. Firefox's downloads are
// not reachable over BiDi here, so the bytes are checked through the page itself: its comparison
// with the example's .out must say "Same", and its hex view must be the .out's hex dump.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import puppeteer from "puppeteer-core";
import { hexDump } from "../../page/bytes.js";
import { fileUrl, missing, serve, shotsDir, siteDir, singleFile } from "./support.mjs";

const firefoxPath = process.env.CONSOLE_FIREFOX || "/usr/bin/firefox-esr";
const skip = missing() || (!existsSync(firefoxPath) ? `${firefoxPath} is not installed` : false);

async function everyExample(page, where) {
  const manifest = JSON.parse(readFileSync(join(siteDir, "programs", "manifest.json"), "utf8"));
  for (const p of manifest) {
    const expected = readFileSync(join(siteDir, p.exampleOutput));
    await page.select("#program", p.name);
    await page.click("#load-example");
    await page.waitForSelector("#input-file-state:not([hidden])");
    const runs = Number(await page.$eval("body", (b) => b.dataset.runs || 0));
    await page.click("#run-button");
    await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, { timeout: 60000 }, runs);
    await page.click("#load-expected");
    await page.waitForFunction(() => /^(Same|Different)/.test(document.getElementById("comparison").textContent));
    const [state, comparison, hex] = await Promise.all(
      ["#run-state", "#comparison", "#stdout-hex"].map((s) => page.$eval(s, (e) => e.textContent)),
    );
    assert.match(state, /^Exit status 0/, `${p.name} (${where})`);
    assert.equal(comparison, `Same: all ${expected.length} bytes alike.`, `${p.name} (${where})`);
    assert.equal(hex, hexDump(expected), `${p.name} (${where}): the hex view`);
  }
}

describe("every example in Firefox", { skip }, () => {
  let browser;
  let server;
  let profile;
  const requests = [];
  before(async () => {
    server = await serve(siteDir);
    mkdirSync(shotsDir, { recursive: true });
    profile = mkdtempSync(join(tmpdir(), "console-web-firefox-"));
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: firefoxPath,
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        "network.captive-portal-service.enabled": false,
        "browser.safebrowsing.malware.enabled": false,
        "browser.safebrowsing.phishing.enabled": false,
        "app.update.enabled": false,
        "datareporting.policy.dataSubmissionEnabled": false,
      },
    });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  const foreign = (allowed) => requests.filter((u) => !(u.startsWith(allowed) || /^(blob|data):/.test(u)));

  async function open(url) {
    requests.length = 0;
    const page = await browser.newPage();
    page.on("request", (r) => requests.push(r.url()));
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 60000 });
    return page;
  }

  test("in the site served from localhost", async () => {
    const page = await open(server.url);
    await everyExample(page, "site");
    await page.screenshot({ path: join(shotsDir, "firefox-site.png") });
    assert.deepEqual(foreign(server.origin), []);
    await page.close();
  });

  test("in the single file opened from file://", { skip: !singleFile || !existsSync(singleFile) ? "CONSOLE_WEB_SINGLE names no file" : false }, async () => {
    const page = await open(fileUrl(singleFile));
    await everyExample(page, "single");
    await page.screenshot({ path: join(shotsDir, "firefox-single.png") });
    assert.deepEqual(foreign(fileUrl(singleFile)), []);
    await page.close();
  });
});
