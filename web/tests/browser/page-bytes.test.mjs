// The page's byte helpers under node: line ends of typed text, the comparison and its words, the
// judge's pairing by name, and the zip of outputs (checked by python's zipfile, not by our reader).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import * as B from "../../page/bytes.js";

const bytes = (s) => Uint8Array.from(Buffer.from(s, "latin1"));

describe("typed text as input", () => {
  test("line ends by the choice made", () => {
    const cases = [
      ["crlf", "3\n1 2\n", "3\r\n1 2\r\n"],
      ["crlf", "a\r\nb", "a\r\nb"], // a CR LF already there is not doubled
      ["lf", "3\n1 2\n", "3\n1 2\n"],
      ["typed", "a\rb\n", "a\rb\n"],
    ];
    for (const [mode, text, want] of cases) assert.deepEqual(B.typedInput(text, mode), bytes(want), `${mode} ${JSON.stringify(text)}`);
  });
  test("text is taken as its UTF-8 bytes, a lone surrogate as U+FFFD", () => {
    assert.deepEqual(B.typedInput("é€\n", "typed"), Uint8Array.from([0xc3, 0xa9, 0xe2, 0x82, 0xac, 10]));
    assert.deepEqual(B.typedInput("\ud800", "typed"), Uint8Array.from([0xef, 0xbf, 0xbd]));
  });
  test("LF line ends add --lf once, before the options ticked", () => {
    assert.deepEqual(B.runArguments(["--batch"], "lf"), ["--lf", "--batch"]);
    assert.deepEqual(B.runArguments(["--lf"], "lf"), ["--lf"]);
    assert.deepEqual(B.runArguments([], "crlf"), []);
  });
});

describe("bytes made visible", () => {
  test("CR, LF, control and high bytes are marks; lines break after LF", () => {
    assert.equal(B.visibleText(bytes("a\r\nb\t\x1a\x00\xff")), "a⟨CR⟩⟨LF⟩b⟨TAB⟩⟨SUB⟩⟨NUL⟩⟨xFF⟩");
    const pieces = B.visiblePieces(bytes("x\ny"));
    assert.deepEqual(pieces, [{ text: "x" }, { mark: "LF", byte: 10 }, { lineBreak: true }, { text: "y" }]);
    assert.equal(B.lacksFinalLineEnd(bytes("x\n")), false);
    assert.equal(B.lacksFinalLineEnd(bytes("x")), true);
    assert.equal(B.lacksFinalLineEnd(bytes("")), false);
  });
  test("the hex view", () => {
    assert.equal(
      B.hexDump(bytes("0123456789abcdef\r\n")),
      "00000000  30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  |0123456789abcdef|\n" +
        "00000010  0d 0a                                             |..|",
    );
  });
});

describe("comparison with an expected output", () => {
  const table = [
    // output, expected, same, offset, agrees once line ends are set aside
    ["1 2\r\n", "1 2\r\n", true],
    ["1 2\r\n", "1 2\n", false, 3, true],
    ["1 2", "1 2\r\n", false, 3, true],
    ["1 2\r\n3", "1 2\n3\n", false, 3, true],
    ["1 2\r\n", "1 3\r\n", false, 2, false],
    ["1 2\r\n\r\n", "1 2", false, 3, false], // two line ends are not one missing
    ["1 2\r\r\n", "1 2\n", false, 3, false], // only a CR right before LF is set aside
    ["", "", true],
    ["", "\n", false, 0, true],
  ];
  for (const [out, exp, same, offset, lenient] of table) {
    test(`${JSON.stringify(out)} against ${JSON.stringify(exp)}`, () => {
      const c = B.compareBytes(bytes(out), bytes(exp));
      assert.equal(c.same, same);
      const words = B.describeComparison(c);
      if (same) {
        assert.match(words, /^Same/);
        assert.equal(B.verdict(bytes(out), bytes(exp), "exact").pass, true);
        return;
      }
      assert.equal(c.offset, offset);
      assert.equal(c.lenientSame, lenient);
      assert.doesNotMatch(words, /\bsame\b/i, "a difference is never called same");
      assert.match(words, new RegExp(`^Different: first difference at byte ${offset} `));
      assert.match(words, lenient ? /agree once CR before LF and a missing final line end are set aside/ : /differ even with/);
      assert.equal(B.verdict(bytes(out), bytes(exp), "exact").pass, false);
      assert.equal(B.verdict(bytes(out), bytes(exp), "lenient").pass, lenient);
    });
  }
  test("the bytes around the first difference, and its line and column", () => {
    const c = B.compareBytes(bytes("line one\r\nline twx\r\n"), bytes("line one\r\nline two\r\n"), 4);
    assert.equal(c.offset, 17);
    assert.deepEqual([c.line, c.column], [2, 8]);
    assert.equal(B.visibleText(c.actualAround), "e twx⟨CR⟩⟨LF⟩");
    assert.equal(B.visibleText(c.expectedAround), "e two⟨CR⟩⟨LF⟩");
    assert.equal(c.start, 13);
    assert.match(B.describeComparison(c), /the output has 'x' \(0x78\), the expected output 'o' \(0x6f\)\./);
    const short = B.compareBytes(bytes("1\r\n"), bytes("1\r\n2"));
    assert.match(B.describeComparison(short), /the output has its end, the expected output '2' \(0x32\)\./);
    assert.match(B.describeComparison(B.compareBytes(bytes("\r"), bytes("\n"))), /the output has CR \(0x0d\), the expected output LF \(0x0a\)\./);
  });
});

describe("the judge's pairing by name", () => {
  const f = (name) => ({ name });
  test("NAME.in with NAME.out before NAME.ans; NAME.txt with NAME.out only", () => {
    const { cases, unused } = B.pairFiles(
      ["10.in", "10.ans", "2.in", "2.out", "2.ans", "b.txt", "b.out", "c.txt", "c.ans", "d.in", "notes.md", "dir/x.in", "dir/x.out"].map(f),
    );
    const pairs = cases.map((c) => [c.name, c.input.name, c.expected && c.expected.name]);
    assert.deepEqual(pairs, [
      ["2", "2.in", "2.out"],
      ["10", "10.in", "10.ans"],
      ["b", "b.txt", "b.out"],
      ["c", "c.txt", null],
      ["d", "d.in", null],
      ["dir/x", "dir/x.in", "dir/x.out"],
    ]);
    assert.deepEqual(unused.map((u) => u.name).sort(), ["2.ans", "c.ans", "notes.md"]);
  });
});

describe("the zip of outputs", () => {
  test("a store-only zip that python's zipfile reads back byte for byte", () => {
    const dir = mkdtempSync(join(tmpdir(), "zip-test-"));
    try {
      const files = [
        { name: "1.out", bytes: bytes("1 2\r\n") },
        { name: "dir/é.out", bytes: Uint8Array.from({ length: 70000 }, (_, i) => (i * 7) & 255) },
        { name: "empty.out", bytes: new Uint8Array(0) },
      ];
      writeFileSync(join(dir, "a.zip"), B.storedZip(files));
      const script =
        "import zipfile,sys,json,base64\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
        "print(json.dumps([[i.filename,i.compress_type,base64.b64encode(z.read(i)).decode()] for i in z.infolist()]))";
      const got = JSON.parse(execFileSync("python3", ["-c", script, join(dir, "a.zip")]).toString());
      assert.deepEqual(
        got,
        files.map((x) => [x.name, 0, Buffer.from(x.bytes).toString("base64")]),
      );
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
