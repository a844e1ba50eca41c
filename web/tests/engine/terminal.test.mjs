// The programs at the page's terminal, driven by keys: the line discipline follows the settings the
// program sets, and puts back the terminal's own when the run ends, however it ends.
import { test } from "node:test";
import assert from "node:assert/strict";
import { engine, missing, terminal, text, until } from "./support.mjs";

const cooked = (s) => s.canonical && s.echo && s.signals && s.crToLf && s.lfToCrLf;
async function ended(t) {
  return Promise.race([t.done, new Promise((_, reject) => setTimeout(() => reject(new Error("the run did not end")), 5000))]);
}

test("a typed line is echoed once, erased as typed, and reaches the program with its line feed", { skip: missing }, async () => {
  const { t, screen } = terminal("morse-line");
  await until(() => t.settings().suspend === 0, "the suspend key turned off");
  t.key("SOX");
  t.key("\x7f");  // Backspace: the X erased on the screen too
  t.key("S\r");
  await until(() => screen().includes("... --- ..."), "the answer");
  assert.equal(screen().split("SO").length - 1, 1, "the line echoed once");
  assert.ok(screen().startsWith("SOX\b \bS\r\n... --- ..."), JSON.stringify(screen()));
  t.key("\x04");  // Ctrl-D at the start of a line: the end of the input
  assert.deepEqual(await ended(t), { status: 0, stopped: null });
  assert.ok(cooked(t.settings()));
  assert.equal(t.settings().suspend, 26, "the suspend key put back");
});

test("the stream console's Ctrl-Z then Enter ends the input; Ctrl-Z is echoed as ^Z", { skip: missing }, async () => {
  const { t, screen } = terminal("morse-word");
  await until(() => t.settings().suspend === 0, "the suspend key turned off");
  t.key("SOS\x1a\r");
  assert.deepEqual(await ended(t), { status: 0, stopped: null });
  assert.ok(screen().startsWith("SOS^Z\r\n"), JSON.stringify(screen()));
});

test("camps-sets' key wait takes one key, without echo and without Enter, then puts the settings back", { skip: missing }, async (t) => {
  for (const [key, what] of [["x", "a letter"], ["\x1b[A", "an arrow's escape sequence"], ["é", "a UTF-8 character"]]) {
    await t.test(what, async () => {
      const { t: term, screen } = terminal("camps-sets");
      term.key("2 2\r1 2 0\r1 3 0\r1\r1 2\r");
      await until(() => !term.settings().canonical, "the key wait");
      assert.equal(term.settings().echo, false);
      assert.equal(term.settings().min, 1);
      const shown = screen();
      assert.ok(shown.endsWith("1\r\r\n"), JSON.stringify(shown));
      term.key(key);
      assert.deepEqual(await ended(term), { status: 0, stopped: null });
      assert.equal(screen(), shown, "the key is not echoed");
      assert.ok(cooked(term.settings()));
    });
  }
});

test("Ctrl-C ends the run with the consoles' status at a terminal and puts the settings back", { skip: missing }, async (t) => {
  const cases = [
    ["morse-line", 130, "a stream-style program, as SIGINT ends it"],
    ["morse-text", 255, "a line-style program"],
    ["fest-scan", 255, "the screen-bound console"],
  ];
  for (const [name, status, what] of cases) {
    await t.test(what, async () => {
      const { t: term, screen } = terminal(name);
      await until(() => term.settings().suspend === 0, "the program's settings");
      term.key("\x03");
      assert.deepEqual(await ended(term), { status, stopped: null });
      assert.ok(cooked(term.settings()));
      assert.equal(term.settings().suspend, 26);
      if (name !== "fest-scan") assert.ok(screen().endsWith("^C"), JSON.stringify(screen()));
    });
  }
  await t.test("during camps-sets' key wait", async () => {
    const { t: term } = terminal("camps-sets");
    term.key("1 1\r1 2 0\r1\r1 2\r");
    await until(() => !term.settings().canonical, "the key wait");
    term.interrupt();
    assert.deepEqual(await ended(term), { status: 130, stopped: null });
    assert.ok(cooked(term.settings()));
  });
});

test("fest-scan at the terminal: a cleared screen, its own line editor, the settings put back", { skip: missing }, async () => {
  const { t, screen } = terminal("fest-scan");
  await until(() => !t.settings().canonical, "the editor's single keys");
  assert.equal(t.settings().echo, false);
  // The screen cleared first; Backspace erases on the screen too; arrows and other control keys are
  // ignored. The editor ends the line with CR LF, whose LF the terminal writes as CR LF.
  t.key("3 5\x7f4\x1b[D\x01\r");
  await until(() => screen().includes("\n"), "the first line");
  assert.equal(screen(), "\x1b[H\x1b[2J3 5\b \b4\r\r\n");
  for (const line of ["-2 10", "0 5", "7 -3", "0", "100", "1000", "-500"]) t.key(line + "\r");
  await until(() => screen().includes("-2 483"), "the answers");
  assert.ok(screen().endsWith("-500\r\r\n\r\r\n0 1\r\r\n-12 3\r\r\n80 1\r\r\n-2 483\r\r\n"), JSON.stringify(screen()));
  t.key("\r");  // the closing line
  assert.deepEqual(await ended(t), { status: 0, stopped: null });
  assert.ok(cooked(t.settings()));
});

test("stop() ends a run at the terminal as the user's stop and puts the settings back", { skip: missing }, async () => {
  const { t } = terminal("fest-scan");
  await until(() => !t.settings().canonical, "the editor's single keys");
  t.stop();
  assert.deepEqual(await ended(t), { status: null, stopped: "user" });
  assert.ok(cooked(t.settings()));
});

test("Ctrl-C typed before the program has started waits for it, and ends it with its status", { skip: missing }, async () => {
  for (const [name, status] of [["camps-walk", 255], ["camps-stub", 130]]) {
    const { t } = terminal(name);
    t.key("3\r\x03");
    assert.deepEqual(await ended(t), { status, stopped: null }, name);
    assert.ok(cooked(t.settings()));
  }
});

test("line mode's editing keys: the program gets the line as edited", { skip: missing }, async (t) => {
  const cases = [
    ["SOX\x7fS\r", "SOS", "Backspace erases a character"],
    ["SOS E\x17SOS\r", "SOS SOS", "Ctrl-W erases a word"],
    ["XYZ\x15SOS\r", "SOS", "Ctrl-U erases the line"],
    ["\xe9\x7fSOS\r", "SOS", "Backspace erases a whole UTF-8 character"],
    ["SOS\x04\x04", "SOS", "Ctrl-D hands on a line without its line end, a second one ends the input"],
  ];
  for (const [keys, line, what] of cases) {
    await t.test(what, async () => {
      const want = text((await engine.run("morse-line", { stdin: line + (keys.endsWith("\r") ? "\n" : "") })).stdout);
      const { t: term, screen } = terminal("morse-line");
      await until(() => term.settings().suspend === 0, "the program's settings");
      term.key(keys);  // a string: its UTF-8 bytes, é two of them
      await until(() => screen().includes(want), `the answer ${JSON.stringify(want)}`);
      if (!keys.endsWith("\x04")) term.key("\x04");
      assert.deepEqual(await ended(term), { status: 0, stopped: null });
    });
  }
});

test("the quit key ends the program as SIGQUIT would, with 131", { skip: missing }, async () => {
  const { t } = terminal("morse-text");
  await until(() => t.settings().suspend === 0, "the program's settings");
  t.key("\x1c");
  assert.deepEqual(await ended(t), { status: 131, stopped: null });
  assert.ok(cooked(t.settings()));
});
