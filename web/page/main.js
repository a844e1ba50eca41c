// The page: one program run from its controls, the terminal, the judge's view. The engine
// (engine/api.js) runs the programs; this module only gathers input and shows what came out.
import * as engine from "./engine/api.js";
import * as B from "./bytes.js";
import { siteFile } from "./site-files.js";
import { setupTerminal } from "./terminal.js";
import { setupJudge } from "./judge.js";

const $ = (id) => document.getElementById(id);

// Views show at most this many bytes; the download and the comparison take them all.
const VIEW_LIMIT = 256 * 1024;
const HEX_LIMIT = 64 * 1024;
const PREVIEW_LIMIT = 4096;

if (globalThis.consoleProgramsInline) engine.configure({ inline: globalThis.consoleProgramsInline });
window.consolePrograms = engine;

const state = {
  programs: [],
  current: null,
  input: null, // { name, bytes } when a file or the example is the input; null for the text box
  expected: null, // { name, bytes } likewise for the expected output
  output: null, // the last run's stdout
  controller: null,
};

/** Fills a pre with bytes made visible: marks for CR, LF and the other bytes; lines break at LF. */
export function showBytes(pre, bytes, { limit = VIEW_LIMIT, markEnd = true } = {}) {
  pre.textContent = "";
  const frag = document.createDocumentFragment();
  for (const p of B.visiblePieces(bytes, limit)) {
    if (p.text !== undefined) frag.append(p.text);
    else if (p.lineBreak) frag.append("\n");
    else {
      const s = document.createElement("span");
      s.className = "mark";
      s.textContent = p.mark;
      s.title = `byte 0x${p.byte.toString(16).padStart(2, "0")}`;
      frag.append(s);
    }
  }
  if (bytes.length > limit) {
    const s = document.createElement("span");
    s.className = "mark eof";
    s.textContent = `… ${bytes.length - limit} more bytes not shown`;
    frag.append(s);
  } else if (markEnd && B.lacksFinalLineEnd(bytes)) {
    const s = document.createElement("span");
    s.className = "mark eof";
    s.textContent = "no line end at the end";
    frag.append(s);
  }
  pre.append(frag);
}

function selectedLineEnds() {
  return document.querySelector('input[name="line-ends"]:checked').value;
}

function tickedOptions() {
  return [...document.querySelectorAll("#options input[type=checkbox]:checked")].map((c) => c.value);
}

function currentArgs() {
  // With a file as input, the line ends choice does not apply: --lf only when ticked.
  return state.input ? tickedOptions() : B.runArguments(tickedOptions(), selectedLineEnds());
}

function currentStdin() {
  return state.input ? state.input.bytes : B.typedInput($("input-text").value, selectedLineEnds());
}

function updateCommandLine() {
  if (!state.current) return;
  const lf = $("options").querySelector('input[value="--lf"]');
  const lfChosen = !state.input && selectedLineEnds() === "lf";
  if (lf) {
    // Ticked while LF line ends are chosen, and unticked again when they no longer are.
    if (lfChosen && !lf.checked) {
      lf.checked = true;
      lf.dataset.byLineEnds = "true";
    } else if (!lfChosen && lf.dataset.byLineEnds) {
      lf.checked = false;
      delete lf.dataset.byLineEnds;
    }
    lf.disabled = lfChosen;
  }
  const source = state.input ? state.input.name : "the text typed";
  $("command-line").textContent = [state.current.name, ...currentArgs()].join(" ") + ` < ${source}`;
}

function chooseProgram(name) {
  const p = state.programs.find((q) => q.name === name) || state.programs[0];
  state.current = p;
  $("program").value = p.name;
  $("program-summary").textContent = /\bstyle\b/.test(p.summary) ? p.summary : `${p.summary} (${p.style} style)`;
  $("program-help").textContent = p.help || "";
  for (const el of document.querySelectorAll(".terminal-program")) el.textContent = p.name;
  const box = $("options");
  box.textContent = "";
  for (const o of p.options || []) {
    const label = document.createElement("label");
    const c = document.createElement("input");
    c.type = "checkbox";
    c.value = o.name;
    c.addEventListener("change", updateCommandLine);
    label.append(c, " ", Object.assign(document.createElement("code"), { textContent: o.name }), ` ${o.description || ""}`);
    const div = document.createElement("div");
    div.append(label);
    box.append(div);
  }
  // Line-style programs read CR LF lines; stream-style ones drop every CR, so typed text stays as is.
  const want = p.style === "line" ? "crlf" : "typed";
  document.querySelector(`input[name="line-ends"][value="${want}"]`).checked = true;
  setInputBytes(null);
  setExpected(null);
  $("expected-text").value = "";
  clearResult();
  updateCommandLine();
}

function setInputBytes(input) {
  state.input = input;
  $("input-file-state").hidden = !input;
  $("input-text").hidden = !!input;
  $("line-ends").disabled = !!input;
  if (input) {
    $("input-file-name").textContent = `Input: ${input.name}, ${input.bytes.length} bytes, taken byte for byte.`;
    showBytes($("input-preview"), input.bytes, { limit: PREVIEW_LIMIT });
  }
  updateCommandLine();
}

function setExpected(expected) {
  state.expected = expected;
  $("expected-text").hidden = !!expected;
  $("expected-file-name").hidden = !expected;
  if (expected) {
    $("expected-file-name").textContent = `Expected: ${expected.name}, ${expected.bytes.length} bytes. `;
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = "Paste instead";
    b.addEventListener("click", () => {
      setExpected(null);
      compare();
    });
    $("expected-file-name").append(b);
  }
  compare();
}

async function fileBytes(file) {
  return new Uint8Array(await file.arrayBuffer());
}

function clearResult() {
  state.output = null;
  $("run-state").textContent = "Not run yet.";
  $("run-state").className = "";
  $("run-time").textContent = "";
  $("stdout").textContent = "";
  $("stdout-end").textContent = "";
  $("stdout-size").textContent = "";
  $("stdout-hex").textContent = "";
  $("stderr").textContent = "";
  $("download-output").disabled = true;
  compare();
}

function statusMeaning(status) {
  const s = (state.current.statuses || []).find((x) => x.status === status || String(x.status) === String(status));
  return s ? s.meaning : "";
}

function describeEnd(r, limits) {
  if (r.stopped === "user") return "Stopped by you: the run did not end by itself, so it has no exit status.";
  if (r.stopped === "time") return `Stopped by the time limit of ${limits.seconds} s: the run did not end by itself, so it has no exit status.`;
  if (r.stopped === "memory") return `Stopped by the memory cap of ${limits.mb} MB: the program asked for more memory; the run has no exit status.`;
  const meaning = statusMeaning(r.status);
  return `Exit status ${r.status}${meaning ? ": " + meaning : ""}.`;
}

async function run() {
  const p = state.current;
  const clicked = performance.now();
  const controller = new AbortController();
  state.controller = controller;
  $("run-button").disabled = true;
  $("stop-button").disabled = false;
  $("run-state").className = "";
  $("run-state").textContent = `Running ${p.name}…`;
  const seconds = Number($("time-limit").value) || 10;
  const mb = Number($("memory-cap").value) || 512;
  let r;
  try {
    r = await engine.run(p.name, {
      stdin: currentStdin(),
      args: currentArgs(),
      timeLimitMs: seconds * 1000,
      memoryCapMB: mb,
      signal: controller.signal,
    });
  } catch (e) {
    $("run-state").textContent = `The run failed: ${e && e.message ? e.message : e}`;
    $("run-state").className = "stopped";
    finishRun();
    return;
  }
  state.output = r.stdout;
  $("run-state").textContent = describeEnd(r, { seconds, mb });
  $("run-state").className = r.stopped ? "stopped" : "";
  showBytes($("stdout"), r.stdout);
  $("stdout-size").textContent = `(${r.stdout.length} bytes)`;
  $("stdout-end").textContent = r.stdout.length === 0 ? "No output." : B.lacksFinalLineEnd(r.stdout) ? "The output does not end with a line end." : "";
  $("stdout-hex").textContent = B.hexDump(r.stdout, HEX_LIMIT) + (r.stdout.length > HEX_LIMIT ? `\n… ${r.stdout.length - HEX_LIMIT} more bytes (download for all)` : "");
  showBytes($("stderr"), r.stderr, { markEnd: false });
  $("download-output").disabled = false;
  compare();
  finishRun();
  const shown = performance.now();
  $("run-time").textContent = `The program ran for ${r.timeMs.toFixed(1)} ms; ${(shown - clicked).toFixed(1)} ms from the click to the output shown.`;
  $("run-time").dataset.clickToShown = String(shown - clicked);
}

function finishRun() {
  document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  state.controller = null;
  $("run-button").disabled = false;
  $("stop-button").disabled = true;
}

function expectedBytes() {
  if (state.expected) return state.expected.bytes;
  const t = $("expected-text").value;
  return t === "" ? null : B.utf8(t);
}

function compare() {
  const out = $("comparison");
  const detail = $("comparison-detail");
  const expected = expectedBytes();
  detail.hidden = true;
  out.className = "";
  if (!expected) {
    out.textContent = "";
    return;
  }
  if (!state.output) {
    out.textContent = "Run the program to compare its output.";
    return;
  }
  const c = B.compareBytes(state.output, expected);
  out.textContent = B.describeComparison(c);
  out.className = c.same ? "good" : "bad";
  if (!c.same) {
    detail.hidden = false;
    $("diff-start").textContent = String(c.start);
    showBytes($("diff-actual"), c.actualAround, { markEnd: false });
    showBytes($("diff-expected"), c.expectedAround, { markEnd: false });
  }
}

function download(bytes, name, type = "application/octet-stream") {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

/** Makes an element take dropped files: onFiles(FileList-like array). */
export function dropTarget(el, onFiles) {
  el.addEventListener("dragover", (e) => {
    e.preventDefault();
    el.classList.add("over");
  });
  el.addEventListener("dragleave", () => el.classList.remove("over"));
  el.addEventListener("drop", (e) => {
    e.preventDefault();
    el.classList.remove("over");
    onFiles(e.dataTransfer);
  });
}

// In the single file the README and the examples are inside the page: links to them open those.
async function linkInlineDocs() {
  if (!globalThis.consoleProgramsFiles) return;
  for (const a of document.querySelectorAll('a[href^="docs/"]')) {
    const path = a.getAttribute("href");
    if (path.endsWith("/")) {
      const names = Object.keys(globalThis.consoleProgramsFiles).filter((p) => p.startsWith(path));
      const list = names.map((p) => p.slice(path.length)).join("\n");
      a.href = URL.createObjectURL(new Blob([list + "\n"], { type: "text/plain" }));
      continue;
    }
    a.href = URL.createObjectURL(new Blob([await siteFile(path)], { type: "text/plain; charset=utf-8" }));
  }
}

/** A summary's first clause, for the list of programs: up to its first colon or full stop. */
function shortSummary(summary) {
  const m = /^(.*?)(?:: |\. |\.$)/.exec(summary);
  return m ? m[1] : summary;
}

async function start() {
  linkInlineDocs();
  let programs;
  try {
    programs = await engine.programs;
  } catch (e) {
    $("load-state").textContent = `The programs could not be loaded: ${e && e.message ? e.message : e}`;
    return;
  }
  state.programs = programs;
  for (const sel of [$("program"), $("judge-program")]) {
    for (const p of programs) {
      const o = document.createElement("option");
      o.value = p.name;
      o.textContent = `${p.name}: ${shortSummary(p.summary)}`;
      sel.append(o);
    }
  }
  $("program").addEventListener("change", () => {
    chooseProgram($("program").value);
    $("judge-program").value = $("program").value;
  });
  const wanted = new URLSearchParams(location.search).get("program") || location.hash.replace(/^#program=/, "");
  chooseProgram(programs.some((p) => p.name === wanted) ? wanted : programs[0].name);

  $("load-example").addEventListener("click", async () => {
    const p = state.current;
    setInputBytes({ name: `the example ${p.example.split("/").pop()}`, bytes: await siteFile(p.example) });
  });
  $("load-expected").addEventListener("click", async () => {
    const p = state.current;
    setExpected({ name: `the example's ${p.exampleOutput.split("/").pop()}`, bytes: await siteFile(p.exampleOutput) });
  });
  $("input-file").addEventListener("change", async (e) => {
    const f = e.target.files[0];
    if (f) setInputBytes({ name: f.name, bytes: await fileBytes(f) });
    e.target.value = "";
  });
  $("expected-file").addEventListener("change", async (e) => {
    const f = e.target.files[0];
    if (f) setExpected({ name: f.name, bytes: await fileBytes(f) });
    e.target.value = "";
  });
  dropTarget($("input-drop"), async (dt) => {
    const f = dt.files[0];
    if (f) setInputBytes({ name: f.name, bytes: await fileBytes(f) });
  });
  dropTarget($("expected-drop"), async (dt) => {
    const f = dt.files[0];
    if (f) setExpected({ name: f.name, bytes: await fileBytes(f) });
  });
  // A file pasted (copied in a file manager) is taken byte for byte, as a dropped one.
  $("input-text").addEventListener("paste", async (e) => {
    const f = e.clipboardData && e.clipboardData.files[0];
    if (!f) return;
    e.preventDefault();
    setInputBytes({ name: f.name, bytes: await fileBytes(f) });
  });
  $("edit-as-text").addEventListener("click", () => {
    const text = new TextDecoder().decode(state.input.bytes.subarray(0, 1 << 20));
    const hadCr = state.input.bytes.includes(13);
    setInputBytes(null);
    $("input-text").value = text;
    if (hadCr) document.querySelector('input[name="line-ends"][value="crlf"]').checked = true;
    updateCommandLine();
    $("input-text").focus();
  });
  $("clear-input").addEventListener("click", () => {
    setInputBytes(null);
    $("input-text").value = "";
  });
  for (const r of document.querySelectorAll('input[name="line-ends"]')) r.addEventListener("change", updateCommandLine);
  $("expected-text").addEventListener("input", compare);
  $("run-button").addEventListener("click", run);
  $("stop-button").addEventListener("click", () => state.controller && state.controller.abort());
  $("download-output").addEventListener("click", () => download(state.output, `${state.current.name}.out`));

  setupTerminal({ engine, current: () => state.current, $ });
  setupJudge({ engine, programs, $, dropTarget, download });
  $("load-state").textContent = `${programs.length} programs ready.`;
  document.body.dataset.ready = "true";
}

start();
