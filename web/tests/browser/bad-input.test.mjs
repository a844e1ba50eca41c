// Hostile input through the page: a 100 MB file dropped, a binary file, invalid UTF-8 pasted, a
// run that does not end (Stop, and the time limit), a run that wants more memory than the cap.
// After each the page must still run the example.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { missing, servedSite, shot, siteDir } from "./support.mjs";

const skip = missing() || false;

/** Drops a file made in the page (so that 100 MB need not cross the wire) on a drop target:
 *  size bytes of fill, the bytes of head at its start. */
async function dropMade(page, target, name, { size, fill = 0, head = [] }) {
  await page.evaluate(
    ([target, name, size, fill, head]) => {
      const bytes = new Uint8Array(size).fill(fill);
      bytes.set(head);
      const dt = new DataTransfer();
      dt.items.add(new File([bytes], name));
      document.querySelector(target).dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true, cancelable: true }));
    },
    [target, name, size, fill, head],
  );
}

async function runAndWait(page, timeout = 120000) {
  const runs = Number((await page.getAttribute("body", "data-runs")) || 0);
  await page.click("#run-button");
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, runs, { timeout });
  return page.textContent("#run-state");
}

async function downloaded(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-output")]);
  return readFileSync(await download.path());
}

/** A clique of n agents, all friends, and one question: the walk writes a line per chain, for ever. */
function clique(n) {
  const lines = [String(n), String((n * (n - 1)) / 2)];
  for (let a = 0; a < n; a++) for (let b = a + 1; b < n; b++) lines.push(`${a} ${b} 0`);
  lines.push("1", "0 1");
  return lines.join("\r\n") + "\r\n";
}

async function pageStillWorks(page) {
  await page.selectOption("#program", "morse-line");
  await page.click("#load-example");
  assert.match(await runAndWait(page), /^Exit status 0/);
  assert.deepEqual(await downloaded(page), readFileSync(join(siteDir, "docs/examples/morse-line.out")));
}

describe("bad input through the page", { skip }, () => {
  let browser, server, page;
  servedSite((site) => ({ browser, server, page } = site));

  test("a 100 MB dropped file: only its start is shown, all of it is read", async () => {
    await page.selectOption("#program", "morse-line");
    // One line, then 100 MB the program never reads: its answer is the first line's code.
    await dropMade(page, "#input-drop", "big.txt", { size: 100 * 1024 * 1024, fill: 65, head: [83, 79, 83, 10] });
    await page.waitForSelector("#input-file-state:not([hidden])");
    assert.equal(await page.textContent("#input-file-name"), "Input: big.txt, 104857600 bytes, taken byte for byte.");
    assert.ok((await page.textContent("#input-preview")).length < 6000, "the preview shows the start only");
    assert.equal(await page.isVisible("#input-text"), false, "the text box gives way to the file");
    assert.match(await runAndWait(page), /^Exit status 0/);
    assert.equal((await downloaded(page)).toString("latin1"), "... --- ... ...-.-");
    await shot(page, "bad-100mb", "#run");
  });

  test("a binary file is taken byte for byte and its bytes shown as marks", async () => {
    await page.selectOption("#program", "morse-line");
    // High bytes are never letters: two spaces, then the end-of-work code; the rest is not read.
    const head = [0xe1, 0xc1, 10, 0, 26, 255, 13, 128, 7];
    await dropMade(page, "#input-drop", "binary.bin", { size: head.length, head });
    await page.waitForSelector("#input-file-state:not([hidden])");
    assert.equal(await page.textContent("#input-preview"), "xE1xC1LF\nNULSUBxFFCRx80BELno line end at the end");
    assert.match(await runAndWait(page), /^Exit status 0/);
    assert.equal((await downloaded(page)).toString("latin1"), "  ...-.-");
    assert.equal(await page.textContent("#stdout"), "  ...-.-no line end at the end");
    await shot(page, "bad-binary", "#run");
  });

  test("invalid UTF-8 pasted: the text's own bytes, a lone surrogate as EF BF BD", async () => {
    await page.selectOption("#program", "morse-word");
    await page.click("#clear-input");
    // Bytes that are not UTF-8 reach a text box as U+FFFD; a lone surrogate can be typed too.
    await page.evaluate(() => {
      const t = document.getElementById("input-text");
      t.value = "A\ufffd\ud800B";
      t.dispatchEvent(new Event("input", { bubbles: true }));
    });
    assert.match(await runAndWait(page), /^Exit status 0/);
    // morse-word writes a space for each byte without a code: EF BF BD twice, six spaces.
    assert.equal((await downloaded(page)).toString("latin1"), ".-       -... ...-.- ");
  });

  test("a run that does not end: Stop ends it and says so", async () => {
    await page.selectOption("#program", "camps-walk");
    await page.click("#clear-input");
    await page.fill("#input-text", clique(30).replace(/\r\n/g, "\n"));
    await page.fill("#time-limit", "60");
    const runs = Number((await page.getAttribute("body", "data-runs")) || 0);
    await page.click("#run-button");
    await page.waitForTimeout(700);
    assert.equal(await page.isDisabled("#run-button"), true);
    await shot(page, "bad-long-running", "#run");
    await page.click("#stop-button");
    await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, runs, { timeout: 20000 });
    assert.equal(await page.textContent("#run-state"), "Stopped by you: the run did not end by itself, so it has no exit status.");
    await shot(page, "bad-stopped-by-user", "#run");
  });

  test("a run past the time limit is stopped and said so", async () => {
    await page.selectOption("#program", "camps-walk");
    await page.fill("#input-text", clique(30).replace(/\r\n/g, "\n"));
    await page.fill("#time-limit", "0.5");
    const state = await runAndWait(page, 30000);
    assert.equal(state, "Stopped by the time limit of 0.5 s: the run did not end by itself, so it has no exit status.");
    await shot(page, "bad-time-limit", "#run");
    await page.fill("#time-limit", "10");
    await pageStillWorks(page);
  });

  test("a run that wants more memory than the cap: stopped with a clear message", async () => {
    // Two million towns at distinct positions: fest-queries keeps each, some 64 MB natively.
    const adds = Array.from({ length: 2000000 }, (_, i) => `1 ${i * 3 + 1} 1\n`).join("") + "2 5\n";
    await page.selectOption("#program", "fest-queries");
    await page.setInputFiles("#input-file", { name: "towns.txt", mimeType: "text/plain", buffer: Buffer.from(adds) });
    await page.waitForSelector("#input-file-state:not([hidden])");
    await page.fill("#time-limit", "60");
    await page.fill("#memory-cap", "32");
    const state = await runAndWait(page, 90000);
    assert.equal(state, "Stopped by the memory cap of 32 MB: the program asked for more memory; the run has no exit status.");
    await shot(page, "bad-memory-cap", "#run");
    await page.fill("#memory-cap", "512");
    await pageStillWorks(page);
  });
});
