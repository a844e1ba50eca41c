// Byte helpers of the page: line ends of typed text, bytes made visible, the hex view, the
// comparison with an expected output, the judge's pairing of files by name, and a store-only zip.
// Plain functions on Uint8Array, with no DOM, so that they run under node too.

const encoder = new TextEncoder();

/** The UTF-8 bytes of a string, each code point as it is (a lone surrogate becomes EF BF BD). */
export function utf8(text) {
  return encoder.encode(text);
}

/**
 * Typed or pasted text as the program's input. The browser hands text over with LF line ends
 * (a text area keeps no CR), so "crlf" makes every line end CR LF, while "lf" and "typed" leave
 * the LF alone (with "lf" the program runs with --lf) and a CR that is there stays as it is.
 */
export function typedInput(text, lineEnds) {
  if (lineEnds === "crlf") text = text.replace(/\r?\n/g, "\r\n");
  return utf8(text);
}

/** The arguments of a run: the options ticked, with --lf added once when LF line ends are chosen. */
export function runArguments(options, lineEnds) {
  const args = [...options];
  if (lineEnds === "lf" && !args.includes("--lf")) args.unshift("--lf");
  return args;
}

const controlNames = {
  0: "NUL", 7: "BEL", 8: "BS", 9: "TAB", 11: "VT", 12: "FF", 26: "SUB", 27: "ESC", 127: "DEL",
};

/**
 * Bytes cut into pieces for display: {text} for printable ASCII runs, {mark, byte} for every
 * other byte (CR, LF, control bytes, bytes above 127), and {lineBreak: true} after each LF, so
 * that the view breaks its lines where the bytes do. limit caps the bytes looked at.
 */
export function visiblePieces(bytes, limit = bytes.length) {
  const pieces = [];
  const end = Math.min(limit, bytes.length);
  let run = "";
  const flush = () => {
    if (run) pieces.push({ text: run });
    run = "";
  };
  for (let i = 0; i < end; i++) {
    const b = bytes[i];
    if (b >= 32 && b < 127) {
      run += String.fromCharCode(b);
      continue;
    }
    flush();
    pieces.push({ mark: byteMark(b), byte: b });
    if (b === 10) pieces.push({ lineBreak: true });
  }
  flush();
  return pieces;
}

/** How one byte that is not printable ASCII is shown. */
export function byteMark(b) {
  if (b === 13) return "CR";
  if (b === 10) return "LF";
  if (controlNames[b]) return controlNames[b];
  return "x" + b.toString(16).toUpperCase().padStart(2, "0");
}

/** Bytes as one line of text with the marks in angle brackets, for short excerpts. */
export function visibleText(bytes) {
  return visiblePieces(bytes)
    .filter((p) => !p.lineBreak)
    .map((p) => (p.text !== undefined ? p.text : `⟨${p.mark}⟩`))
    .join("");
}

/** A hex dump: offset, sixteen bytes in hex, the printable ones as characters. */
export function hexDump(bytes, limit = bytes.length) {
  const end = Math.min(limit, bytes.length);
  const lines = [];
  for (let row = 0; row < end; row += 16) {
    let hex = "";
    let text = "";
    for (let i = row; i < row + 16; i++) {
      if (i < end) {
        hex += bytes[i].toString(16).padStart(2, "0") + " ";
        text += bytes[i] >= 32 && bytes[i] < 127 ? String.fromCharCode(bytes[i]) : ".";
      } else {
        hex += "   ";
      }
      if (i === row + 7) hex += " ";
    }
    lines.push(`${row.toString(16).padStart(8, "0")}  ${hex} |${text}|`);
  }
  return lines.join("\n");
}

/** Whether the bytes end without a line end (LF): an empty output has none to miss. */
export function lacksFinalLineEnd(bytes) {
  return bytes.length > 0 && bytes[bytes.length - 1] !== 10;
}

/** The bytes with every CR before an LF dropped and one final LF (or CR LF) dropped. */
export function lenientForm(bytes) {
  const out = new Uint8Array(bytes.length);
  let n = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 13 && bytes[i + 1] === 10) continue;
    out[n++] = bytes[i];
  }
  if (n > 0 && out[n - 1] === 10) n--;
  return out.subarray(0, n);
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

/** Line and column (both from 1) of a byte offset, lines counted at each LF. */
export function lineAndColumn(bytes, offset) {
  let line = 1;
  let start = 0;
  for (let i = 0; i < offset && i < bytes.length; i++) {
    if (bytes[i] === 10) {
      line++;
      start = i + 1;
    }
  }
  return { line, column: offset - start + 1 };
}

/**
 * Compares an output with the expected bytes. Returns
 *   { same: true, size }                            byte for byte alike, or
 *   { same: false, offset, line, column, actualByte, expectedByte (undefined past an end),
 *     actualAround, expectedAround (bytes around the offset, from start), start,
 *     lenientSame }                                  whether they agree once CR before LF and
 *                                                    a missing final line end are set aside.
 */
export function compareBytes(actual, expected, context = 16) {
  const offset = firstDifference(actual, expected);
  if (offset < 0) return { same: true, size: actual.length };
  const start = Math.max(0, offset - context);
  const { line, column } = lineAndColumn(expected, offset);
  return {
    same: false,
    offset,
    line,
    column,
    actualByte: actual[offset],
    expectedByte: expected[offset],
    start,
    actualAround: actual.subarray(start, offset + context),
    expectedAround: expected.subarray(start, offset + context),
    lenientSame: firstDifference(lenientForm(actual), lenientForm(expected)) < 0,
  };
}

/** A comparison said in words, as the page and the judge's table say it. */
export function describeComparison(c) {
  if (c.same) return `Same: all ${c.size} bytes alike.`;
  const at = `at byte ${c.offset} (line ${c.line}, column ${c.column})`;
  const side = (b) => {
    if (b === undefined) return "its end";
    const shown = b >= 32 && b < 127 ? `'${String.fromCharCode(b)}'` : byteMark(b);
    return `${shown} (0x${b.toString(16).padStart(2, "0")})`;
  };
  let words = `Different: first difference ${at}: the output has ${side(c.actualByte)}, the expected output ${side(c.expectedByte)}.`;
  words += c.lenientSame
    ? " They agree once CR before LF and a missing final line end are set aside."
    : " They differ even with CR before LF and a missing final line end set aside.";
  return words;
}

/** The judge's verdict on one case for the comparison chosen: "exact" or "lenient". */
export function verdict(actual, expected, mode) {
  const c = compareBytes(actual, expected);
  if (c.same) return { pass: true, word: "same", comparison: c };
  if (mode === "lenient" && c.lenientSame) {
    return { pass: true, word: "same once line ends are set aside", comparison: c };
  }
  return { pass: false, word: "different", comparison: c };
}

/**
 * Pairs the judge's files by name: NAME.in with NAME.out, or NAME.ans where there is no NAME.out;
 * NAME.txt with NAME.out. files: [{name, ...}] with names that may hold folders ("a/1.in").
 * Returns { cases: [{name, input, expected|null}], unused: [files neither input nor paired] }.
 */
export function pairFiles(files) {
  const byName = new Map(files.map((f) => [f.name, f]));
  const cases = [];
  const used = new Set();
  for (const f of files) {
    const m = /^(.*)\.(in|txt)$/.exec(f.name);
    if (!m) continue;
    const stem = m[1];
    const candidates = m[2] === "in" ? [".out", ".ans"] : [".out"];
    let expected = null;
    for (const ext of candidates) {
      if (byName.has(stem + ext)) {
        expected = byName.get(stem + ext);
        break;
      }
    }
    used.add(f.name);
    if (expected) used.add(expected.name);
    cases.push({ name: stem, input: f, expected });
  }
  cases.sort((a, b) => naturalOrder(a.name, b.name));
  const unused = files.filter((f) => !used.has(f.name));
  return { cases, unused };
}

/** Names in the order a person expects: "2" before "10". */
export function naturalOrder(a, b) {
  return a.localeCompare(b, "en", { numeric: true });
}

const crcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

export function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/**
 * A zip archive of files stored without compression: [{name, bytes}] -> Uint8Array. Names are
 * UTF-8 (flag bit 11); sizes stay under 4 GiB, so no ZIP64 is needed.
 */
export function storedZip(files) {
  const parts = [];
  const central = [];
  let offset = 0;
  for (const f of files) {
    const name = utf8(f.name);
    const crc = crc32(f.bytes);
    const local = new Uint8Array(30 + name.length);
    const v = new DataView(local.buffer);
    v.setUint32(0, 0x04034b50, true);
    v.setUint16(4, 20, true);
    v.setUint16(6, 0x0800, true);
    v.setUint16(8, 0, true);
    v.setUint16(10, 0, true);
    v.setUint16(12, 0x21, true); // 1980-01-01
    v.setUint32(14, crc, true);
    v.setUint32(18, f.bytes.length, true);
    v.setUint32(22, f.bytes.length, true);
    v.setUint16(26, name.length, true);
    v.setUint16(28, 0, true);
    local.set(name, 30);
    const entry = new Uint8Array(46 + name.length);
    const w = new DataView(entry.buffer);
    w.setUint32(0, 0x02014b50, true);
    w.setUint16(4, 20, true);
    w.setUint16(6, 20, true);
    w.setUint16(8, 0x0800, true);
    w.setUint16(10, 0, true);
    w.setUint16(12, 0, true);
    w.setUint16(14, 0x21, true);
    w.setUint32(16, crc, true);
    w.setUint32(20, f.bytes.length, true);
    w.setUint32(24, f.bytes.length, true);
    w.setUint16(28, name.length, true);
    w.setUint32(42, offset, true);
    entry.set(name, 46);
    parts.push(local, f.bytes);
    central.push(entry);
    offset += local.length + f.bytes.length;
  }
  const centralSize = central.reduce((s, e) => s + e.length, 0);
  const end = new Uint8Array(22);
  const e = new DataView(end.buffer);
  e.setUint32(0, 0x06054b50, true);
  e.setUint16(8, files.length, true);
  e.setUint16(10, files.length, true);
  e.setUint32(12, centralSize, true);
  e.setUint32(16, offset, true);
  const all = new Uint8Array(offset + centralSize + 22);
  let at = 0;
  for (const p of [...parts, ...central, end]) {
    all.set(p, at);
    at += p.length;
  }
  return all;
}
