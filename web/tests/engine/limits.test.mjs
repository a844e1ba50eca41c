// A run stopped from outside: by the user, by the time limit, by the memory cap; each said as such,
// with no exit status, and the next run unharmed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { engine, example, missing, text } from "./support.mjs";

// A long run: align-cost's plain build on two strings of 32767 characters takes seconds.
function longAlignment() {
  const a = "ACGT".repeat(8192).slice(0, 32767);
  const b = "TGCA".repeat(8192).slice(0, 32767);
  return `2\r\nA 20\r\nC 5\r\n1\r\nA C 30\r\n${a}\r\n${b}\r\n`;
}

test("the user's stop ends a long run at once, told as the user's", { skip: missing }, async () => {
  const controller = new AbortController();
  const started = Date.now();
  setTimeout(() => controller.abort(), 150);
  const r = await engine.run("align-cost", { stdin: longAlignment(), build: "plain", signal: controller.signal });
  assert.equal(r.stopped, "user");
  assert.equal(r.status, null);
  assert.ok(Date.now() - started < 1500, "stopped long before the run's end");
});

test("the time limit stops a run past it, and leaves one within it alone", { skip: missing }, async () => {
  const long = await engine.run("align-cost", { stdin: longAlignment(), build: "plain", timeLimitMs: 200 });
  assert.equal(long.stopped, "time");
  assert.equal(long.status, null);
  const short = await engine.run("align-cost", { stdin: example("align-cost", "txt"), timeLimitMs: 20000 });
  assert.equal(short.stopped, null);
  assert.equal(short.status, 0);
  assert.equal(text(short.stdout), text(example("align-cost", "out")));
});

test("a program that grows past the memory cap is stopped by it; within the cap it runs", { skip: missing }, async () => {
  // fest-queries keeps every town it is given: two million of them need far more than 32 MB.
  const towns = [];
  for (let i = 0; i < 2000000; i++) towns.push(`1 ${i - 1000000} 1`);
  towns.push("2 0", "");
  const r = await engine.run("fest-queries", { stdin: towns.join("\n"), memoryCapMB: 32 });
  assert.equal(r.stopped, "memory");
  assert.equal(r.status, null);
  const ok = await engine.run("fest-queries", { stdin: example("fest-queries", "txt"), memoryCapMB: 32 });
  assert.equal(ok.stopped, null);
  assert.equal(ok.status, 0);
  assert.equal(text(ok.stdout), text(example("fest-queries", "out")));
});

test("a stop already asked for runs nothing", { skip: missing }, async () => {
  const controller = new AbortController();
  controller.abort();
  const r = await engine.run("morse-line", { stdin: "SOS\n", signal: controller.signal });
  assert.equal(r.stopped, "user");
  assert.equal(r.stdout.length, 0);
});
