// Every row of the end-to-end case tables, run in Chromium through window.consolePrograms.run:
// standard output, standard error and the exit status byte for byte as the native suite has them.
// The rows come from the suite itself (CASE_TABLE_DUMP_DIR, kept in CONSOLE_CASE_TABLES).
import assert from "node:assert/strict";
import { existsSync, readdirSync } from "node:fs";
import { describe, test } from "node:test";
import { caseRows, caseTablesDir, missing, servedSite } from "./support.mjs";

const skip =
  missing() ||
  (!caseTablesDir || !existsSync(caseTablesDir) ? "CONSOLE_CASE_TABLES names no folder of case table rows (run the end-to-end suite with CASE_TABLE_DUMP_DIR)" : false);

const programs = skip ? [] : readdirSync(caseTablesDir).sort();

describe("the end-to-end case tables through consolePrograms.run", { skip }, () => {
  let browser, server, page;
  servedSite((site) => ({ browser, server, page } = site));

  for (const program of programs) {
    test(program, async () => {
      const rows = caseRows(program);
      const failures = [];
      // A few rows at a time: the inputs cross into the page as base64.
      for (let i = 0; i < rows.length; i += 8) {
        const batch = rows.slice(i, i + 8);
        const results = await page.evaluate(
          async ([program, inputs]) => {
            const from = (s) => Uint8Array.from(atob(s), (c) => c.charCodeAt(0));
            const to = (b) => {
              let s = "";
              for (let j = 0; j < b.length; j += 0x8000) s += String.fromCharCode(...b.subarray(j, j + 0x8000));
              return btoa(s);
            };
            return Promise.all(
              inputs.map(async (input) => {
                const r = await window.consolePrograms.run(program, { stdin: from(input), timeLimitMs: 120000 });
                return { stdout: to(r.stdout), stderr: to(r.stderr), status: r.status, stopped: r.stopped };
              }),
            );
          },
          [program, batch.map((r) => Buffer.from(r.input).toString("base64"))],
        );
        batch.forEach((row, j) => {
          const r = results[j];
          const out = Buffer.from(r.stdout, "base64");
          const err = Buffer.from(r.stderr, "base64");
          const problems = [];
          if (r.stopped) problems.push(`stopped (${r.stopped})`);
          if (!out.equals(Buffer.from(row.output))) problems.push(`stdout ${JSON.stringify(out.toString("latin1").slice(0, 120))} wanted ${JSON.stringify(Buffer.from(row.output).toString("latin1").slice(0, 120))}`);
          if (!err.equals(Buffer.from(row.err))) problems.push(`stderr ${JSON.stringify(err.toString("latin1").slice(0, 200))} wanted ${JSON.stringify(Buffer.from(row.err).toString("latin1").slice(0, 200))}`);
          if (r.status !== row.status) problems.push(`status ${r.status} wanted ${row.status}`);
          if (problems.length) failures.push(`${row.name}: ${problems.join("; ")}`);
        });
      }
      assert.deepEqual(failures, [], `${program}: rows that differ`);
    });
  }
});
