// Every program's example through the page's own controls, in the served site and in the single
// file opened from file://: choose the program, load its example, Run, download the output and
// compare it byte for byte with the example's .out; the page's own comparison must say "Same".
// No request may leave the page's origin.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import { hexDump } from "../../page/bytes.js";
import { fileUrl, missing, openPage, servedSite, shot, singleFile, siteDir } from "./support.mjs";

const skip = missing() || false;

/** Runs program's example through the controls; returns the downloaded output's bytes. */
export async function runExample(page, name) {
  await page.selectOption("#program", name);
  await page.click("#load-example");
  await page.waitForSelector("#input-file-state:not([hidden])");
  const runs = Number((await page.getAttribute("body", "data-runs")) || 0);
  await page.click("#run-button");
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, runs, { timeout: 60000 });
  await page.click("#load-expected");
  await page.waitForFunction(() => document.getElementById("comparison").textContent !== "");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-output")]);
  const path = await download.path();
  return {
    output: readFileSync(path),
    filename: download.suggestedFilename(),
    state: await page.textContent("#run-state"),
    hex: await page.textContent("#stdout-hex"),
    shown: await page.textContent("#stdout"),
    comparison: await page.textContent("#comparison"),
  };
}

function manifest() {
  return JSON.parse(readFileSync(join(siteDir, "programs", "manifest.json"), "utf8"));
}

/** The text of the output's view: CR and LF named, a line break after each LF, the end marked. */
function shownAs(bytes) {
  const text = Buffer.from(bytes).toString("latin1").replace(/\r/g, "CR").replace(/\n/g, "LF\n");
  return bytes.length && bytes[bytes.length - 1] !== 10 ? text + "no line end at the end" : text;
}

/** What the page's Content-Security-Policy does with a fetch from, and a script of, another host. */
async function otherHostRefused(page) {
  return page.evaluate(async () => {
    const violations = [];
    document.addEventListener("securitypolicyviolation", (e) => violations.push(e.effectiveDirective));
    const fetched = await fetch("http://localhost:9/x").then(
      () => "fetched",
      () => "refused",
    );
    const script = document.createElement("script");
    script.src = "http://localhost:9/x.js";
    document.head.append(script);
    await new Promise((ok) => setTimeout(ok, 200));
    return { fetched, violations: [...new Set(violations)].sort() };
  });
}

async function everyExample(page, where) {
  for (const p of manifest()) {
    const expected = readFileSync(join(siteDir, p.exampleOutput));
    const r = await runExample(page, p.name);
    assert.deepEqual(r.output, expected, `${p.name} (${where}): the downloaded output differs from its .out`);
    assert.equal(r.filename, `${p.name}.out`);
    assert.match(r.state, /^Exit status 0/, `${p.name} (${where})`);
    assert.match(r.comparison, /^Same: all \d+ bytes alike\.$/, `${p.name} (${where})`);
    assert.equal(r.hex, hexDump(expected), `${p.name} (${where}): the hex view`);
    assert.equal(r.shown, shownAs(expected), `${p.name} (${where}): the output as shown`);
    if (p.name === "morse-line" || p.name === "fest-scan") await shot(page, `${where}-example-${p.name}`, "#run");
  }
}

describe("every example through the page's controls", { skip }, () => {
  let browser, server;
  servedSite((site) => ({ browser, server } = site), { openFirst: false });

  test("in the site served from localhost", async () => {
    const page = await openPage(browser, server.url);
    await shot(page, "site-loaded");
    await everyExample(page, "site");
    assert.deepEqual(page.foreign(server.origin), [], "requests that left the page's origin");
    assert.deepEqual(page.errors, []);
    // Checked last, since the attempts it makes are seen as requests (that the policy then stops).
    assert.deepEqual(await otherHostRefused(page), { fetched: "refused", violations: ["connect-src", "script-src-elem"] });
    await page.close();
  });

  test("typed text gets the line ends chosen: CR LF, LF with --lf, or as typed", async () => {
    const page = await openPage(browser, server.url);
    await page.selectOption("#program", "morse-text");
    await page.fill("#input-text", "sos\n");
    const cases = [
      // choice, what "Runs as" says, stdout, stderr
      ["crlf", "morse-text < the text typed", "... --- ... ...-.-", ""],
      ["lf", "morse-text --lf < the text typed", "... --- ... ...-.-", ""],
      ["typed", "morse-text < the text typed", "... --- ...  ...-.-", "morse-text: input lines end in LF only; morse-text ends lines at CR LF (use --lf)LF\n"],
    ];
    for (const [choice, command, out, err] of cases) {
      await page.check(`input[name="line-ends"][value="${choice}"]`);
      assert.equal(await page.textContent("#command-line"), command, choice);
      const runs = Number((await page.getAttribute("body", "data-runs")) || 0);
      await page.click("#run-button");
      await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, runs);
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-output")]);
      assert.equal(readFileSync(await download.path(), "latin1"), out, choice);
      assert.equal(await page.textContent("#stderr"), err, choice);
      if (choice === "typed") await shot(page, "site-typed-lf-warning", "#run");
    }
    // --lf was ticked by the LF choice only, and is no longer.
    assert.equal(await page.isChecked('#options input[value="--lf"]'), false);
    await page.close();
  });

  test("in the single file opened from file://", { skip: !singleFile || !existsSync(singleFile) ? "CONSOLE_WEB_SINGLE names no file" : false }, async () => {
    const page = await openPage(browser, fileUrl(singleFile));
    await shot(page, "single-loaded");
    // The README is inside the file, and its link opens that copy.
    const [readme] = await Promise.all([page.waitForEvent("popup"), page.click("#readme-link")]);
    await readme.waitForLoadState();
    assert.equal(await readme.textContent("body"), readFileSync(join(siteDir, "docs", "README.md"), "utf8"));
    await readme.close();
    await everyExample(page, "single");
    assert.deepEqual(page.foreign(fileUrl(singleFile)), [], "requests that left the single file");
    assert.deepEqual(page.errors, []);
    // Checked last, since the attempts it makes are seen as requests (that the policy then stops).
    assert.deepEqual(await otherHostRefused(page), { fetched: "refused", violations: ["connect-src", "script-src-elem"] });
    await page.close();
  });
});
