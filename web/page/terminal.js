// The terminal in the page: xterm.js shows what the program writes; its keys go to the engine's
// terminal session, whose line discipline (echo, erase, Enter, Ctrl-D, Ctrl-C) does the rest.
import { Terminal } from "./vendor/xterm.mjs";

function describeSettings(s) {
  if (!s) return "";
  return Object.entries(s)
    .filter(([, v]) => typeof v === "boolean")
    .map(([k, v]) => `${k} ${v ? "on" : "off"}`)
    .join(", ");
}

export function setupTerminal({ engine, current, $ }) {
  const term = new Terminal({
    cols: 80,
    rows: 24,
    convertEol: false,
    cursorBlink: false,
    scrollback: 2000,
    screenReaderMode: true,
    theme: { background: "#000000", foreground: "#e8e8e8" },
  });
  term.open($("xterm"));
  let session = null;
  const view = { term, session: null, initialSettings: null, ended: null };
  window.pageTerminal = view;

  term.onData((data) => {
    if (session) session.key(data);
  });
  term.onBinary((data) => {
    if (!session) return;
    const bytes = new Uint8Array(data.length);
    for (let i = 0; i < data.length; i++) bytes[i] = data.charCodeAt(i) & 0xff;
    session.key(bytes);
  });

  const setRunning = (running) => {
    $("terminal-start").disabled = running;
    $("terminal-interrupt").disabled = !running;
    $("terminal-stop").disabled = !running;
  };

  $("terminal-start").addEventListener("click", () => {
    const p = current();
    term.reset();
    const options = [...document.querySelectorAll("#options input[type=checkbox]:checked")].map((c) => c.value);
    $("terminal-state").textContent = `${p.name} is running at the terminal: type in the terminal above.`;
    setRunning(true);
    let s;
    try {
      s = engine.startTerminal(p.name, {
        args: options,
        columns: term.cols,
        rows: term.rows,
        onOutput: (bytes) => term.write(bytes),
      });
    } catch (e) {
      $("terminal-state").textContent = `The terminal could not start: ${e && e.message ? e.message : e}`;
      setRunning(false);
      return;
    }
    session = s;
    view.session = s;
    view.ended = null;
    view.initialSettings = s.settings ? s.settings() : null;
    term.focus();
    s.done.then(
      (r) => {
        if (session === s) session = null;
        view.ended = r;
        const statuses = p.statuses || [];
        const meaning = (statuses.find((x) => String(x.status) === String(r.status)) || {}).meaning;
        let words;
        if (r.stopped === "user") words = `${p.name} was stopped by you; it has no exit status.`;
        else if (r.stopped) words = `${p.name} was stopped (${r.stopped}); it has no exit status.`;
        else words = `${p.name} ended with exit status ${r.status}${meaning ? ": " + meaning : ""}.`;
        const after = s.settings ? describeSettings(s.settings()) : "";
        $("terminal-state").textContent = words + (after ? ` The terminal's settings are back to: ${after}.` : "");
        document.body.dataset.terminalEnds = String(Number(document.body.dataset.terminalEnds || 0) + 1);
        setRunning(false);
      },
      (e) => {
        if (session === s) session = null;
        $("terminal-state").textContent = `The terminal session failed: ${e && e.message ? e.message : e}`;
        setRunning(false);
      },
    );
  });
  $("terminal-interrupt").addEventListener("click", () => {
    if (session) session.interrupt();
    term.focus();
  });
  $("terminal-stop").addEventListener("click", () => {
    if (session) session.stop();
  });
}
