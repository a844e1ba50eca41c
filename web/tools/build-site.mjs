#!/usr/bin/env node
// A stand-in for the page's site builder, enough for the engine's tests: copies the programs
// (NAME.js, NAME.wasm, manifest.json) to SITE/programs/, the engine to SITE/engine/, and README.md
// and examples/ to SITE/docs/. The page's own version of this file replaces it.
//   node web/tools/build-site.mjs --programs DIR --source REPO --out SITE [--single FILE.html]
import { cpSync, mkdirSync, readdirSync } from "node:fs";
import { join } from "node:path";

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
mkdirSync(join(args.out, "programs"), { recursive: true });
for (const name of readdirSync(args.programs)) {
  if (/\.(js|wasm)$/.test(name) || name === "manifest.json") cpSync(join(args.programs, name), join(args.out, "programs", name));
}
cpSync(join(args.source, "web", "engine"), join(args.out, "engine"), { recursive: true });
mkdirSync(join(args.out, "docs"), { recursive: true });
cpSync(join(args.source, "README.md"), join(args.out, "docs", "README.md"));
cpSync(join(args.source, "examples"), join(args.out, "docs", "examples"), { recursive: true });
