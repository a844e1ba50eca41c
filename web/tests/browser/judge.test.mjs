// The judge's view: a few dozen cases dropped at once, paired by name, run in parallel workers,
// the table with one wrong answer key among them, the filter to the failures, the zip of all
// outputs (read back by python's zipfile) and the comparison with line ends set aside.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { before, describe, test } from "node:test";
import { caseRows, missing, servedSite, shot, siteDir } from "./support.mjs";

const skip = missing() || false;

/** Thirty cases of one program: the case tables' small rows, or else its example thirty times. */
function judgeCases() {
  const rows = caseRows("camps-direct");
  if (rows) return { program: "camps-direct", rows: rows.filter((r) => r.input.length < 4096 && r.err.length === 0).slice(0, 30) };
  const input = readFileSync(join(siteDir, "docs/examples/camps-direct.txt"));
  const output = readFileSync(join(siteDir, "docs/examples/camps-direct.out"));
  return { program: "camps-direct", rows: Array.from({ length: 30 }, () => ({ input, output, status: 0 })) };
}

async function rows(page) {
  return page.$$eval("#judge-table tbody tr", (trs) =>
    trs.map((tr) => ({
      name: tr.dataset.case,
      cls: tr.className,
      status: tr.children[1].textContent,
      detail: tr.children[3].textContent,
      shown: getComputedStyle(tr).display !== "none",
    })),
  );
}

async function runAll(page) {
  const before = Number((await page.getAttribute("body", "data-judge-runs")) || 0);
  await page.click("#judge-run");
  await page.waitForFunction((n) => Number(document.body.dataset.judgeRuns || 0) > n, before, { timeout: 120000 });
}

describe("the judge's view", { skip }, () => {
  let browser, server, page;
  servedSite((site) => ({ browser, server, page } = site));

  test("a few dozen cases, paired by name, one wrong answer key", async () => {
    const { program, rows: cases } = judgeCases();
    const files = [];
    cases.forEach((r, i) => {
      const n = String(i + 1).padStart(2, "0");
      // Three namings: NAME.in + NAME.out, NAME.txt + NAME.out, NAME.in + NAME.ans.
      const [inExt, outExt] = [[".in", ".out"], [".txt", ".out"], [".in", ".ans"]][i % 3];
      files.push({ name: `t${n}${inExt}`, mimeType: "application/octet-stream", buffer: Buffer.from(r.input) });
      files.push({ name: `t${n}${outExt}`, mimeType: "application/octet-stream", buffer: Buffer.from(r.output) });
    });
    // t01 has a .out and a wrong .ans: the .out is taken. t05's answer key is wrong.
    files.push({ name: "t01.ans", mimeType: "text/plain", buffer: Buffer.from("wrong") });
    const five = files.findIndex((f) => f.name.startsWith("t05.") && /\.(out|ans)$/.test(f.name));
    files[five] = { ...files[five], buffer: Buffer.concat([Buffer.from("X"), files[five].buffer]) };
    files.push({ name: "README.md", mimeType: "text/plain", buffer: Buffer.from("notes") });

    await page.selectOption("#judge-program", program);
    await page.setInputFiles("#judge-files", files);
    const state = await page.textContent("#judge-files-state");
    assert.match(state, new RegExp(`^${files.length} files: ${cases.length} cases, ${cases.length} with an expected output\\.`));
    assert.match(state, /Not used: .*t01\.ans/);
    assert.match(state, /README\.md/);
    await runAll(page);
    await shot(page, "judge-run", "#judge");

    const table = await rows(page);
    assert.equal(table.length, cases.length);
    const failing = table.filter((r) => r.cls === "fail").map((r) => r.name);
    assert.deepEqual(failing, ["t05"]);
    const five_ = table.find((r) => r.name === "t05");
    assert.match(five_.detail, /^Different: first difference at byte 0 \(line 1, column 1\)/);
    for (const [i, r] of table.entries()) {
      assert.equal(r.status, String(cases[i].status), `${r.name}'s status`);
      if (r.name !== "t05") assert.equal(r.detail, "same", r.name);
    }
    assert.match(await page.textContent("#judge-state"), new RegExp(`^${cases.length} of ${cases.length} cases run in [\\d.]+ s with \\d+ workers: ${cases.length - 1} passed, 1 failed\\.$`));

    await page.check("#judge-failures");
    const shown = (await rows(page)).filter((r) => r.shown).map((r) => r.name);
    assert.deepEqual(shown, ["t05"]);
    await shot(page, "judge-failures-only", "#judge");
    await page.uncheck("#judge-failures");

    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#judge-zip")]);
    assert.equal(download.suggestedFilename(), `${program}-outputs.zip`);
    const script =
      "import zipfile,sys,json,base64\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
      "print(json.dumps({i.filename: base64.b64encode(z.read(i)).decode() for i in z.infolist()}))";
    const zipped = JSON.parse(execFileSync("python3", ["-c", script, await download.path()]).toString());
    assert.deepEqual(Object.keys(zipped), table.map((r) => `${r.name}.out`));
    cases.forEach((c, i) => {
      const n = `t${String(i + 1).padStart(2, "0")}.out`;
      assert.equal(zipped[n], Buffer.from(c.output).toString("base64"), n);
    });
  });

  test("Stop ends the runs under way and leaves the rest unrun", async () => {
    // Chains of a clique of 30 agents: each case would write lines for ever.
    const lines = ["30", String((30 * 29) / 2)];
    for (let a = 0; a < 30; a++) for (let b = a + 1; b < 30; b++) lines.push(`${a} ${b} 0`);
    const clique = Buffer.from(lines.concat("1", "0 1").join("\r\n") + "\r\n");
    const count = 40;
    await page.selectOption("#judge-program", "camps-walk");
    await page.click("#judge-clear");
    await page.setInputFiles("#judge-files", Array.from({ length: count }, (_, i) => ({ name: `w${i}.in`, mimeType: "text/plain", buffer: clique })));
    await page.fill("#time-limit", "60");
    const before_ = Number((await page.getAttribute("body", "data-judge-runs")) || 0);
    await page.click("#judge-run");
    await page.waitForFunction(() => [...document.querySelectorAll("#judge-table tbody tr")].some((tr) => tr.children[1].textContent === "running"));
    await page.waitForTimeout(500);
    await page.click("#judge-stop");
    await page.waitForFunction((n) => Number(document.body.dataset.judgeRuns || 0) > n, before_, { timeout: 30000 });
    const table = await rows(page);
    const stopped = table.filter((r) => r.status === "stopped by you");
    const unrun = table.filter((r) => r.status === "not run");
    assert.ok(stopped.length >= 1, "the runs under way are stopped");
    assert.equal(stopped.length + unrun.length, count, "no case ran to its end");
    assert.ok(stopped.every((r) => r.cls === "fail"));
    assert.match(await page.textContent("#judge-state"), new RegExp(`^${stopped.length} of ${count} cases run in [\\d.]+ s with \\d+ workers: 0 passed, ${stopped.length} failed; the rest were stopped\\.$`));
    await shot(page, "judge-stopped", "#judge");
    await page.fill("#time-limit", "10");
  });

  test("line ends set aside: an answer key with LF lines and no final line end", async () => {
    const input = readFileSync(join(siteDir, "docs/examples/fest-queries.txt"));
    const output = readFileSync(join(siteDir, "docs/examples/fest-queries.out"));
    assert.ok(output.includes("\r\n"), "the example's output has CR LF lines");
    const lfKey = Buffer.from(output.toString("latin1").replace(/\r\n/g, "\n").replace(/\n$/, ""), "latin1");
    await page.selectOption("#judge-program", "fest-queries");
    await page.click("#judge-clear");
    await page.setInputFiles("#judge-files", [
      { name: "a.in", mimeType: "text/plain", buffer: input },
      { name: "a.ans", mimeType: "text/plain", buffer: lfKey },
    ]);
    await page.check('input[name="judge-compare"][value="exact"]');
    await runAll(page);
    let r = (await rows(page)).find((x) => x.name === "a");
    assert.equal(r.cls, "fail");
    assert.match(r.detail, /They agree once CR before LF and a missing final line end are set aside\./);
    await page.check('input[name="judge-compare"][value="lenient"]');
    await runAll(page);
    r = (await rows(page)).find((x) => x.name === "a");
    assert.equal(r.cls, "pass");
    assert.equal(r.detail, "same once line ends are set aside");
    await shot(page, "judge-lenient", "#judge");
    assert.deepEqual(page.foreign(server.origin), []);
  });
});
