// The judge's view: many inputs and expected outputs, paired by name, run in parallel workers,
// each output compared with its expected one; a table, a filter to the failures, a zip of outputs.
import * as B from "./bytes.js";

/** Every file of a drop, folders walked, each named by its path within what was dropped. */
async function droppedFiles(dataTransfer) {
  const entries = [...(dataTransfer.items || [])]
    .map((item) => (item.webkitGetAsEntry ? item.webkitGetAsEntry() : null))
    .filter(Boolean);
  if (entries.length === 0) return [...dataTransfer.files].map((file) => ({ name: file.name, file }));
  const files = [];
  const walk = async (entry, prefix) => {
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      files.push({ name: prefix + entry.name, file });
      return;
    }
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (batch.length === 0) break;
      for (const e of batch) await walk(e, prefix + entry.name + "/");
    }
  };
  for (const e of entries) await walk(e, "");
  return files;
}

export function setupJudge({ engine, programs, $, dropTarget, download }) {
  let files = [];
  let results = [];
  let controller = null;
  const tbody = $("judge-table").querySelector("tbody");
  const program = $("judge-program");
  program.value = $("program").value;

  const takeFiles = (list) => {
    const byName = new Map(files.map((f) => [f.name, f]));
    for (const f of list) byName.set(f.name, f);
    files = [...byName.values()];
    const { cases, unused } = B.pairFiles(files);
    const paired = cases.filter((c) => c.expected).length;
    let words = `${files.length} files: ${cases.length} cases, ${paired} with an expected output.`;
    if (unused.length) {
      const names = unused.slice(0, 5).map((f) => f.name).join(", ");
      words += ` Not used: ${names}${unused.length > 5 ? ` and ${unused.length - 5} more` : ""}.`;
    }
    $("judge-files-state").textContent = words;
    $("judge-run").disabled = cases.length === 0;
  };
  $("judge-files").addEventListener("change", (e) => {
    takeFiles([...e.target.files].map((file) => ({ name: file.webkitRelativePath || file.name, file })));
    e.target.value = "";
  });
  dropTarget($("judge-drop"), async (dt) => takeFiles(await droppedFiles(dt)));
  $("judge-clear").addEventListener("click", () => {
    files = [];
    takeFiles([]);
  });

  $("judge-failures").addEventListener("change", () => {
    $("judge-table").classList.toggle("failures-only", $("judge-failures").checked);
  });

  const cell = (tr, text, className) => {
    const td = document.createElement("td");
    td.textContent = text;
    if (className) td.className = className;
    tr.append(td);
    return td;
  };

  $("judge-run").addEventListener("click", async () => {
    const { cases } = B.pairFiles(files);
    const name = program.value;
    const info = programs.find((p) => p.name === name);
    const args = $("judge-lf").checked ? ["--lf"] : [];
    const mode = document.querySelector('input[name="judge-compare"]:checked').value;
    const seconds = Number($("time-limit").value) || 10;
    const mb = Number($("memory-cap").value) || 512;
    const started = performance.now();
    controller = new AbortController();
    const signal = controller.signal;
    $("judge-run").disabled = true;
    $("judge-stop").disabled = false;
    $("judge-zip").disabled = true;
    tbody.textContent = "";
    results = cases.map((c) => {
      const tr = document.createElement("tr");
      tr.dataset.case = c.name;
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = c.name;
      tr.append(th);
      const row = { c, tr, status: cell(tr, "waiting"), time: cell(tr, ""), detail: cell(tr, "", "detail"), output: null };
      tbody.append(tr);
      return row;
    });
    const workers = Math.max(1, Math.min(navigator.hardwareConcurrency || 4, results.length));
    const pool = typeof engine.pool === "function" ? engine.pool(workers) : undefined;
    let next = 0;
    let done = 0;
    let failed = 0;
    // Every file is read at once, while the first cases already run.
    const bytes = (f) => f.arrayBuffer().then((b) => new Uint8Array(b));
    for (const row of results) row.files = Promise.all([bytes(row.c.input.file), row.c.expected ? bytes(row.c.expected.file) : null]);
    // What each case shows is written into the table at most five times a second, in one batch:
    // a table of a thousand rows laid out again at every finished case would cost more than the
    // cases themselves.
    const dirty = new Set();
    const show = (row, view) => {
      row.view = { ...row.view, ...view };
      dirty.add(row);
    };
    const flush = () => {
      for (const row of dirty) {
        const v = row.view;
        row.status.textContent = v.status;
        row.status.className = v.statusClass || "";
        if (v.title) row.status.title = v.title;
        row.time.textContent = v.time || "";
        row.detail.textContent = v.detail || "";
        row.detail.className = "detail " + (v.detailClass || "");
        row.tr.className = v.trClass || "";
      }
      dirty.clear();
    };
    const flusher = setInterval(flush, 200);
    const one = async (row) => {
      const [stdin, expected] = await row.files;
      let r;
      try {
        r = await engine.run(name, { stdin, args, timeLimitMs: seconds * 1000, memoryCapMB: mb, signal, pool });
      } catch (e) {
        r = { stdout: new Uint8Array(0), stderr: new Uint8Array(0), status: null, stopped: "error", timeMs: 0, error: e };
      }
      row.output = r.stdout;
      const view = { time: `${r.timeMs.toFixed(1)} ms` };
      let pass;
      if (r.stopped) {
        const why = { user: "stopped by you", time: `stopped: time limit ${seconds} s`, memory: `stopped: memory cap ${mb} MB` }[r.stopped];
        view.status = why || `failed: ${r.error && r.error.message ? r.error.message : r.stopped}`;
        view.statusClass = "stopped";
        pass = false;
      } else {
        view.status = String(r.status);
        view.title = ((info.statuses || []).find((x) => String(x.status) === String(r.status)) || {}).meaning;
      }
      if (!expected) {
        view.detail = "no expected output";
        pass = pass !== false;
      } else {
        const v = B.verdict(r.stdout, expected, mode);
        if (pass !== false) pass = v.pass;
        view.detail = v.comparison.same || v.pass ? v.word : B.describeComparison(v.comparison);
        view.detailClass = v.pass ? "good" : "bad";
      }
      view.trClass = pass ? "pass" : "fail";
      row.passed = pass;
      if (!pass) failed++;
      show(row, view);
    };
    const lane = async () => {
      while (next < results.length && !signal.aborted) {
        const row = results[next++];
        show(row, { status: "running" });
        await one(row);
        done++;
        if (done % 50 === 0 || done === results.length) {
          $("judge-state").textContent = `${done} of ${results.length} cases run, ${failed} failing.`;
        }
      }
    };
    await Promise.all(Array.from({ length: workers }, lane));
    for (const row of results) if (!row.output) show(row, { status: "not run" });
    clearInterval(flusher);
    flush();
    if (pool && typeof pool.close === "function") pool.close();
    const seconds_ = ((performance.now() - started) / 1000).toFixed(2);
    const passed = results.filter((r) => r.passed).length;
    const ran = results.filter((r) => r.output).length;
    $("judge-state").textContent =
      `${ran} of ${results.length} cases run in ${seconds_} s with ${workers} workers: ${passed} passed, ${ran - passed} failed` +
      (signal.aborted ? "; the rest were stopped." : ".");
    document.body.dataset.judgeSeconds = seconds_;
    document.body.dataset.judgeRuns = String(Number(document.body.dataset.judgeRuns || 0) + 1);
    controller = null;
    $("judge-run").disabled = false;
    $("judge-stop").disabled = true;
    $("judge-zip").disabled = ran === 0;
  });
  $("judge-stop").addEventListener("click", () => controller && controller.abort());
  $("judge-zip").addEventListener("click", () => {
    const entries = results.filter((r) => r.output).map((r) => ({ name: `${r.c.name}.out`, bytes: r.output }));
    download(B.storedZip(entries), `${program.value}-outputs.zip`, "application/zip");
  });
}
