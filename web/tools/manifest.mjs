#!/usr/bin/env node
// Writes the programs' manifest for the page and the engine, from the programs themselves: each
// one's --help (run under node) gives its summary, its options and its exit statuses.
//
//   node web/tools/manifest.mjs --programs DIR --line NAME,NAME... --out DIR/manifest.json NAME...
//
// [{ name, style: "stream" | "line", summary, options: [{ name, description }], help,
//    example: "docs/examples/NAME.txt", exampleOutput: "docs/examples/NAME.out",
//    statuses: [{ status, meaning }] }]
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

const args = process.argv.slice(2);
let programsDir = null, out = null, line = [];
const names = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--programs") programsDir = args[++i];
  else if (args[i] === "--out") out = args[++i];
  else if (args[i] === "--line") line = args[++i].split(",").filter(Boolean);
  else names.push(args[i]);
}
if (!programsDir || !out || !names.length) {
  console.error("Usage: manifest.mjs --programs DIR --line NAME,NAME... --out FILE NAME...");
  process.exit(2);
}

// The help's paragraphs: a part starts at a line that is not indented, its further lines are.
function parts(help) {
  const result = [];
  for (const l of help.split("\n")) {
    if (l === "") result.push("");
    else if (/^ /.test(l) && result.length && result[result.length - 1] !== "") result[result.length - 1] += "\n" + l;
    else result.push(l);
  }
  return result;
}

const join1 = (s) => s.split("\n").map((x) => x.trim()).join(" ");

// "0; 106 for a malformed number; 100 or 101 for a failed ..." as one entry per status.
function statuses(text) {
  const list = [];
  for (const item of join1(text).replace(/^Exit status:\s*/, "").replace(/\.$/, "").split(/;\s*|,\s+(?=\d+ )/)) {
    const m = /^((?:\d+)(?:(?:, | or | and )\d+)*)\s*(.*)$/.exec(item);
    if (!m) continue;
    const meaning = m[2].replace(/^for\s+/, "") || "the program ran to its end";
    for (const s of m[1].split(/, | or | and /)) list.push({ status: Number(s), meaning });
  }
  return list;
}

const manifest = names.map((name) => {
  const help = execFileSync(process.execPath, [join(programsDir, `${name}.js`), "--help"], { encoding: "latin1" });
  const p = parts(help);
  // After the two usage lines and a blank line, the first paragraph is the summary.
  const start = p.indexOf("", 0) + 1;
  const summaryLines = [];
  for (let i = start; i < p.length && p[i] !== ""; i++) summaryLines.push(p[i]);
  const options = [];
  const optionsPart = p.find((x) => x.startsWith("Options:"));
  if (optionsPart) {
    for (const l of optionsPart.split("\n").slice(1)) {
      const m = /^\s+(--[a-z-]+)\s+(.*)$/.exec(l);
      if (m) options.push({ name: m[1], description: m[2] });
      else if (options.length) options[options.length - 1].description += " " + l.trim();
    }
  }
  const statusPart = p.find((x) => x.startsWith("Exit status:")) || "";
  return {
    name,
    style: line.includes(name) ? "line" : "stream",
    summary: join1(summaryLines.join("\n")),
    options,
    help,
    example: `docs/examples/${name}.txt`,
    exampleOutput: `docs/examples/${name}.out`,
    statuses: statuses(statusPart),
  };
});
writeFileSync(out, JSON.stringify(manifest, null, 2) + "\n");
