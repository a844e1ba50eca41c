// The page checked by axe-core in the states a user meets (loaded, after a run with a difference
// shown, the judge's table, the terminal running), at a desktop width and at 360 px, where nothing
// may stick out sideways; and a run made from the keyboard alone.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";
import { missing, openPage, servedSite, shot, siteDir } from "./support.mjs";

const skip = missing() || false;
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

/** axe-core's violations of serious or critical impact, each with the elements it names. */
async function seriousViolations(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
  return result.violations
    .filter((v) => v.impact === "serious" || v.impact === "critical")
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

async function intoStates(page, width) {
  const found = {};
  found.loaded = await seriousViolations(page);
  await page.selectOption("#program", "camps-direct");
  await page.click("#load-example");
  const runs = Number((await page.getAttribute("body", "data-runs")) || 0);
  await page.click("#run-button");
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, runs);
  await page.fill("#expected-text", "01");
  await page.click("#hex-box summary");
  await page.click("#help-box summary");
  found.ran = await seriousViolations(page);
  await shot(page, `a11y-${width}-ran`);
  await page.setInputFiles("#judge-files", [
    { name: "1.in", mimeType: "text/plain", buffer: readFileSync(`${siteDir}/docs/examples/camps-direct.txt`) },
    { name: "1.out", mimeType: "text/plain", buffer: Buffer.from("x") },
  ]);
  await page.selectOption("#judge-program", "camps-direct");
  const judged = Number((await page.getAttribute("body", "data-judge-runs")) || 0);
  await page.click("#judge-run");
  await page.waitForFunction((n) => Number(document.body.dataset.judgeRuns || 0) > n, judged);
  found.judged = await seriousViolations(page);
  await page.selectOption("#program", "morse-line");
  await page.click("#terminal-start");
  await page.keyboard.type("sos");
  found.terminal = await seriousViolations(page);
  await shot(page, `a11y-${width}-terminal`);
  await page.click("#terminal-stop");
  return found;
}

describe("accessibility", { skip }, () => {
  let browser, server;
  servedSite((site) => ({ browser, server } = site), { openFirst: false });

  for (const width of [1100, 360]) {
    test(`no serious or critical violation at ${width} px, in every state`, async () => {
      const page = await openPage(browser, server.url);
      await page.setViewportSize({ width, height: 800 });
      const found = await intoStates(page, width);
      assert.deepEqual(found, { loaded: [], ran: [], judged: [], terminal: [] });
      const wide = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(wide <= width, `the page is ${wide} px wide in a ${width} px window`);
      assert.deepEqual(page.foreign(server.origin), []);
      await page.close();
    });
  }

  test("a run from the keyboard alone: Tab to the controls, Enter and Space to use them", async () => {
    const page = await openPage(browser, server.url);
    await page.focus("#program");
    await page.keyboard.press("End"); // the last program in the list
    const last = await page.$eval("#program", (s) => s.value);
    assert.equal(last, await page.$eval("#program", (s) => s.options[s.options.length - 1].value));
    // Tab from the program list reaches "Load its example" before any other button.
    let id = "";
    for (let i = 0; i < 6 && id !== "load-example"; i++) {
      await page.keyboard.press("Tab");
      id = await page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    }
    assert.equal(id, "load-example");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#input-file-state:not([hidden])");
    await page.focus("#run-button");
    const runs = Number((await page.getAttribute("body", "data-runs")) || 0);
    await page.keyboard.press("Space");
    await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, runs);
    assert.match(await page.textContent("#run-state"), /^Exit status 0/);
    await page.close();
  });
});
