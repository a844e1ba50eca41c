// Every program's example through run(), byte for byte, with the exit status; the manifest that
// lists them; both builds of align-cost, which must agree everywhere.
import { test } from "node:test";
import assert from "node:assert/strict";
import { engine, example, missing, text } from "./support.mjs";

const programs = missing ? [] : await engine.programs;

test("the manifest lists the fourteen programs with their style, help and statuses", { skip: missing }, () => {
  assert.equal(programs.length, 14);
  const byName = Object.fromEntries(programs.map((p) => [p.name, p]));
  assert.equal(byName["morse-line"].style, "stream");
  assert.equal(byName["fest-scan"].style, "line");
  assert.deepEqual(byName["fest-scan"].options.map((o) => o.name), ["--lf", "--batch"]);
  assert.ok(byName["camps-walk"].statuses.some((s) => s.status === 202));
  for (const p of programs) {
    assert.match(p.help, new RegExp(`^Usage: ${p.name} `));
    assert.match(p.help, new RegExp(`See docs/README.md and docs/examples/ on the page that runs ${p.name}\\n$`));
    assert.ok(p.summary.length > 20, p.name);
  }
});

test("every example gives its .out byte for byte and status 0", { skip: missing }, async (t) => {
  for (const { name } of programs) {
    await t.test(name, async () => {
      const r = await engine.run(name, { stdin: example(name, "txt"), build: "plain" });
      assert.equal(r.stopped, null);
      assert.equal(r.status, 0);
      assert.equal(text(r.stdout), text(example(name, "out")));
      assert.equal(text(r.stderr), "");
    });
  }
});

test("the command line: --help as the manifest has it, a refused option with status 2", { skip: missing }, async () => {
  for (const { name, help } of programs.slice(0, 3)) {
    const r = await engine.run(name, { args: ["--help"] });
    assert.equal(r.status, 0);
    assert.equal(text(r.stdout), help);
  }
  const r = await engine.run("morse-line", { args: ["--bogus"], stdin: "SOS\n" });
  assert.equal(r.status, 2);
  assert.equal(text(r.stdout), "");
  assert.match(text(r.stderr), /^morse-line: unknown option '--bogus'\n/);
});

test("the input's bytes reach the program unchanged: a string as its UTF-8, a lone LF warned of", { skip: missing }, async () => {
  // morse-text is line style: LF-only input is warned of on standard error, and --lf reads it.
  const lfOnly = "SOS\nSOS\n";
  const warned = await engine.run("morse-text", { stdin: lfOnly });
  assert.match(text(warned.stderr), /^morse-text: input lines end in LF only/);
  const withLf = await engine.run("morse-text", { stdin: lfOnly, args: ["--lf"] });
  assert.equal(text(withLf.stderr), "");
  const crlf = await engine.run("morse-text", { stdin: "SOS\r\nSOS\r\n" });
  assert.equal(text(withLf.stdout), text(crlf.stdout));
  // A string is taken as its UTF-8 bytes: "é" is two bytes, as a Uint8Array of them is.
  const asString = await engine.run("morse-line", { stdin: "é\n" });
  const asBytes = await engine.run("morse-line", { stdin: Uint8Array.of(0xc3, 0xa9, 10) });
  assert.equal(text(asString.stdout), text(asBytes.stdout));
});

// align-cost's input: costs for A, C, G, T, two pairs, and the two strings.
function alignInput(a, b) {
  return `4\r\nA 20\r\nC 5\r\nG 7\r\nT 9\r\n2\r\nA C 30\r\nG-T 10\r\n${a}\r\n${b}\r\n`;
}
function randomString(n, seed) {
  let x = seed;
  let s = "";
  for (let i = 0; i < n; i++) {
    x = (x * 1103515245 + 12345) >>> 0;
    s += "ACGTX"[(x >>> 16) % 5];
  }
  return s;
}

test("align-cost: the SIMD128 build and the plain one agree, and the SIMD one is taken where it runs", { skip: missing }, async () => {
  assert.equal(engine.simdSupported, true);  // node 20 runs SIMD128
  assert.equal(engine.programFile("align-cost"), "align-cost-simd");
  assert.equal(engine.programFile("align-cost", "plain"), "align-cost");
  const cases = [
    example("align-cost", "txt"),
    alignInput("A", "C"),
    alignInput("AAAA", "A"),
    alignInput(randomString(7, 1), randomString(33, 2)),
    alignInput(randomString(200, 3), randomString(199, 4)),
    alignInput(randomString(1000, 5), randomString(3000, 6)),
    alignInput(randomString(32767, 7), randomString(40, 8)),
  ];
  for (const stdin of cases) {
    const plain = await engine.run("align-cost", { stdin, build: "plain" });
    const simd = await engine.run("align-cost", { stdin, build: "simd" });
    assert.equal(plain.status, 0);
    assert.equal(simd.status, plain.status);
    assert.equal(text(simd.stdout), text(plain.stdout));
  }
  const tooLong = alignInput(randomString(32768, 9), "A");
  for (const build of ["plain", "simd"]) {
    const r = await engine.run("align-cost", { stdin: tooLong, build });
    assert.equal(r.status, 1);
    assert.notEqual(text(r.stderr), "");
  }
});
