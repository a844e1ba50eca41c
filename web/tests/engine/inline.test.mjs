// The single file's configuration: the programs handed over inline (wasm as base64 or as bytes)
// with their manifest, and nothing read from a site; and many runs at once, from a pool of warm
// workers or not, each with its own bytes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { engine, example, missing, site, text } from "./support.mjs";

test("programs handed over inline run as the site's do", { skip: missing }, async () => {
  const manifest = JSON.parse(readFileSync(join(site, "programs", "manifest.json"), "utf8"));
  const file = (name, ext) => readFileSync(join(site, "programs", `${name}.${ext}`));
  const inline = {
    manifest,
    workerSource: readFileSync(new URL("../../engine/worker.js", import.meta.url), "utf8"),
    programs: {
      "morse-word": { js: file("morse-word", "js").toString("utf8"), wasm: file("morse-word", "wasm").toString("base64") },
      "camps-color": { js: file("camps-color", "js").toString("utf8"), wasm: new Uint8Array(file("camps-color", "wasm")) },
    },
  };
  engine.configure({ inline });
  try {
    assert.deepEqual((await engine.programs).map((p) => p.name), manifest.map((p) => p.name));
    for (const name of ["morse-word", "camps-color"]) {
      const r = await engine.run(name, { stdin: example(name, "txt") });
      assert.equal(r.status, 0);
      assert.equal(text(r.stdout), text(example(name, "out")));
    }
    await assert.rejects(engine.run("morse-line", { stdin: "SOS\n" }), /no program morse-line/);
  } finally {
    engine.configure({ base: new URL(`file://${site}/`).href });
  }
});

test("many runs at once keep their own input and output, with a pool of warm workers or without", { skip: missing }, async () => {
  const names = ["morse-line", "morse-text", "fest-queries", "camps-walk", "repair-cost", "camps-sets"];
  const jobs = [];
  const pool = engine.pool(4);
  try {
    for (let i = 0; i < 48; i++) {
      const name = names[i % names.length];
      jobs.push(engine.run(name, { stdin: example(name, "txt"), pool: i % 2 ? pool : undefined }).then((r) => [name, r]));
    }
    for (const [name, r] of await Promise.all(jobs)) {
      assert.equal(r.status, 0, name);
      assert.equal(text(r.stdout), text(example(name, "out")), name);
    }
  } finally {
    pool.close();
  }
});
