// The terminal in the page: keys typed into xterm.js reach the program through the engine's line
// discipline, its output shows as it is written. Typed lines, camps-sets' key wait, fest-scan's
// own line editor (Backspace, the 126-character limit, ignored keys), Ctrl-C's status, and the
// terminal's settings put back when the program ends.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { missing, servedSite, shot } from "./support.mjs";

const skip = missing() || false;

/** The terminal's screen and scrollback as text, trailing blanks and empty lines dropped. */
async function screen(page) {
  return page.evaluate(() => {
    const b = window.pageTerminal.term.buffer.active;
    const lines = [];
    for (let i = 0; i < b.length; i++) {
      const line = b.getLine(i);
      if (line.isWrapped && lines.length) lines[lines.length - 1] += line.translateToString(false);
      else lines.push(line.translateToString(false));
    }
    return lines.map((l) => l.replace(/ +$/, "")).join("\n").replace(/\n+$/, "");
  });
}

async function waitForScreen(page, pattern, timeout = 20000) {
  const deadline = Date.now() + timeout;
  let text = "";
  while (Date.now() < deadline) {
    text = await screen(page);
    if (pattern.test(text)) return text;
    await page.waitForTimeout(50);
  }
  assert.fail(`the terminal never showed ${pattern}; it shows:\n${text}`);
}

async function start(page, program) {
  // A session a failed test left running is stopped first.
  if (await page.isEnabled("#terminal-stop")) {
    await page.click("#terminal-stop");
    await page.waitForFunction(() => !document.getElementById("terminal-start").disabled);
  }
  await page.selectOption("#program", program);
  await page.click("#terminal-start");
  await page.waitForFunction(() => document.getElementById("terminal-start").disabled);
}

async function ended(page) {
  await page.waitForFunction(() => window.pageTerminal.ended !== null, null, { timeout: 20000 });
  return page.evaluate(() => ({
    ended: window.pageTerminal.ended,
    state: document.getElementById("terminal-state").textContent,
    before: window.pageTerminal.initialSettings,
    after: window.pageTerminal.session.settings(),
  }));
}

const settingsNow = (page) => page.evaluate(() => window.pageTerminal.session.settings());

/** Types lines, each ended with the Enter key. */
async function typeLines(page, lines) {
  for (const line of lines) {
    await page.keyboard.type(line);
    await page.keyboard.press("Enter");
  }
}

describe("the terminal in the page", { skip }, () => {
  let browser, server, page;
  servedSite((site) => ({ browser, server, page } = site));

  test("a typed line, echoed, erased with Backspace, and its answer", async () => {
    await start(page, "morse-line");
    await page.keyboard.type("sox");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("s");
    await page.keyboard.press("Enter");
    const text = await waitForScreen(page, /\.\.\.-\.-/);
    assert.equal(text, "sos\n... --- ... ...-.-");
    const r = await ended(page);
    assert.equal(r.ended.status, 0);
    assert.equal(r.ended.stopped, null);
    assert.match(r.state, /^morse-line ended with exit status 0/);
    assert.deepEqual(r.after, r.before, "the settings are put back");
    await shot(page, "terminal-morse-line", "#terminal");
  });

  // Ctrl-D is not echoed; Ctrl-Z is, as ^Z, with the suspend key off.
  for (const [how, keys, shown] of [
    ["Ctrl-D at the start of a line", ["Control+D"], ""],
    ["Ctrl-Z then Enter", ["Control+Z", "Enter"], "^Z\n"],
  ]) {
    test(`${how} ends the typed input, and the answers follow`, async () => {
      await start(page, "fest-queries");
      await typeLines(page, ["1 -10 2", "1 4 1", "2 30", "2 0"]);
      await page.waitForTimeout(200);
      assert.equal(await page.evaluate(() => window.pageTerminal.ended), null, "nothing is answered before the end");
      for (const k of keys) await page.keyboard.press(k);
      const r = await ended(page);
      assert.equal(r.ended.status, 0);
      assert.equal(await screen(page), `1 -10 2\n1 4 1\n2 30\n2 0\n${shown}3 3\n-10 14`);
      assert.deepEqual(r.after, r.before, "the settings are put back");
    });
  }

  test("fest-prompt's prompts show before each number is typed", async () => {
    // What is typed, and what the program writes after it up to its next wait.
    const dialogue = [
      ["", "Broi na horata v grada: "],
      ["100", "ako nqma zazselvane natisnete0"],
      ["5", "momenten broi hora v grada105ako nqma izselvane molq natisnete 0"],
      ["0", "momenten broi hora sled zaselvane105jelana suma ot kmeta"],
      ["1000", "mqsto na praznika :"],
      ["3", "prihodi ot praznika    ob6to=315razlika ejdu jelanite i polu4enite pari:  -685"],
    ];
    await start(page, "fest-prompt");
    let shown = "";
    for (const [keys, shows] of dialogue) {
      if (keys) await typeLines(page, [keys]);
      shown += (keys ? keys + "\n" : "") + shows;
      const want = shown.replace(/ +$/gm, "");
      const escaped = want.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
      await waitForScreen(page, new RegExp(`^${escaped}$`));
    }
    const r = await ended(page);
    assert.equal(r.ended.status, 0);
    assert.deepEqual(r.after, r.before, "the settings are put back");
  });

  test("camps-sets waits for one key, unechoed, after its answers", async () => {
    await start(page, "camps-sets");
    // Each LOL shows as soon as its record is typed; the codes only after the last question.
    await typeLines(page, ["6 5", "1 2 1", "2 3 0", "1 4 0"]);
    await waitForScreen(page, /^1 4 0\nLOL$/m);
    await typeLines(page, ["3 5 1", "4 6 0"]);
    await waitForScreen(page, /^4 6 0\nLOL$/m);
    await typeLines(page, ["6", "1 4", "1 3", "5 2", "6 3", "1 6"]);
    await waitForScreen(page, /^1 6$/m);
    await page.waitForTimeout(200);
    assert.match(await screen(page), /\n1 6$/, "no code before the last question");
    await typeLines(page, ["1 7"]);
    assert.match(await waitForScreen(page, /^2$/m), /\n1 7\n1\n0\n0\n0\n1\n2$/);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.pageTerminal.ended), null, "it waits for a key");
    const waiting = await settingsNow(page);
    const before_ = await page.evaluate(() => window.pageTerminal.initialSettings);
    assert.notDeepEqual(waiting, before_, "the key wait has settings of its own");
    await shot(page, "terminal-camps-sets-key-wait", "#terminal");
    const shown = await screen(page);
    await page.keyboard.type("x");
    const r = await ended(page);
    assert.equal(r.ended.status, 0);
    assert.equal(await screen(page), shown, "the key is not echoed");
    assert.deepEqual(r.after, r.before, "the settings are put back");
  });

  test("fest-scan's line editor: Backspace, 126 characters at most, ignored keys", async () => {
    await start(page, "fest-scan");
    await page.keyboard.type("1 2");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("1");
    await page.keyboard.press("Enter");
    // Arrow and function keys and Ctrl-Z are ignored: the input does not end.
    await page.keyboard.type("5");
    for (const k of ["ArrowLeft", "F1", "Control+Z", "ArrowUp", "Control+D"]) await page.keyboard.press(k);
    await page.keyboard.type(" 3");
    await page.keyboard.press("Enter");
    // The target: "7" and 125 blanks fill the line; the "99" after them is neither kept nor shown.
    await page.keyboard.type("7" + " ".repeat(125) + "99");
    await page.keyboard.press("Enter");
    let text = await waitForScreen(page, /^3 1$/m);
    assert.doesNotMatch(text, /99/);
    assert.match(text, /^1 1\n5 3\n7\n\n3 1$/m);
    assert.equal(await page.evaluate(() => window.pageTerminal.ended), null, "it waits for its closing line");
    await shot(page, "terminal-fest-scan", "#terminal");
    await page.keyboard.press("Enter");
    const r = await ended(page);
    assert.equal(r.ended.status, 0);
    assert.deepEqual(r.after, r.before, "the settings are put back");
  });

  test("Ctrl-C ends a line-style program with status 255, and the settings are put back", async () => {
    await start(page, "camps-walk");
    await typeLines(page, ["3"]);
    await page.keyboard.press("Control+C");
    const r = await ended(page);
    assert.equal(r.ended.status, 255);
    assert.match(r.state, /^camps-walk ended with exit status 255/);
    assert.deepEqual(r.after, r.before);
    await shot(page, "terminal-ctrl-c", "#terminal");
  });

  test("Ctrl-C ends fest-scan in its editor, and a stream-style program, with their statuses", async () => {
    await start(page, "fest-scan");
    await page.keyboard.type("2 2");
    await page.keyboard.press("Control+C");
    let r = await ended(page);
    assert.equal(r.ended.status, 255);
    assert.deepEqual(r.after, r.before);
    // A stream-style program ends as a signal would end it: the status the engine gives for it
    // is the shell's 130 for SIGINT.
    await start(page, "morse-word");
    await page.keyboard.type("ab");
    await page.click("#terminal-interrupt");
    r = await ended(page);
    assert.equal(r.ended.status, 130);
    assert.deepEqual(r.after, r.before);
  });
});
