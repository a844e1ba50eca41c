// The terminal's line discipline, as a Unix terminal driver applies it between the keyboard, the
// program and the screen, following the settings (termios) that the program sets: input
// translation (ICRNL, INLCR, IGNCR), the signal keys (ISIG: VINTR, VQUIT; VSUSP, which the
// consoles turn off, is dropped, since the page has no job control), line mode (ICANON: VERASE,
// VWERASE, VKILL, VEOF, the line delivered at Enter) or single keys, echo (ECHO, ECHOE, ECHOK,
// ECHONL, ECHOCTL) and output translation (OPOST with ONLCR).
//
// The values are those of Linux (and of the programs' own termios.h).

export const flags = Object.freeze({
  // c_iflag
  IGNCR: 0o200, INLCR: 0o100, ICRNL: 0o400, IXON: 0o2000, IUTF8: 0o40000,
  // c_oflag
  OPOST: 0o1, ONLCR: 0o4,
  // c_lflag
  ISIG: 0o1, ICANON: 0o2, ECHO: 0o10, ECHOE: 0o20, ECHOK: 0o40, ECHONL: 0o100, ECHOCTL: 0o1000,
  ECHOKE: 0o4000, IEXTEN: 0o100000,
});
export const cc = Object.freeze({
  VINTR: 0, VQUIT: 1, VERASE: 2, VKILL: 3, VEOF: 4, VTIME: 5, VMIN: 6, VSTART: 8, VSTOP: 9,
  VSUSP: 10, VEOL: 11, VREPRINT: 12, VDISCARD: 13, VWERASE: 14, VLNEXT: 15, VEOL2: 16,
});
const NCCS = 32;

// A new terminal's settings, as a Linux terminal has them: line mode with echo, Enter's CR taken
// as LF, LF written as CR LF, the signal keys on.
export function defaultSettings() {
  const c = new Array(NCCS).fill(0);
  c[cc.VINTR] = 3; c[cc.VQUIT] = 28; c[cc.VERASE] = 127; c[cc.VKILL] = 21; c[cc.VEOF] = 4;
  c[cc.VTIME] = 0; c[cc.VMIN] = 1; c[cc.VSTART] = 17; c[cc.VSTOP] = 19; c[cc.VSUSP] = 26;
  c[cc.VREPRINT] = 18; c[cc.VDISCARD] = 15; c[cc.VWERASE] = 23; c[cc.VLNEXT] = 22;
  return {
    iflag: flags.ICRNL | flags.IXON | flags.IUTF8,
    oflag: flags.OPOST | flags.ONLCR,
    cflag: 0o277,  // CS8 | CREAD | B38400
    lflag: flags.ISIG | flags.ICANON | flags.ECHO | flags.ECHOE | flags.ECHOK | flags.ECHOCTL |
           flags.ECHOKE | flags.IEXTEN,
    cc: c,
  };
}

export function copySettings(s) {
  return { iflag: s.iflag, oflag: s.oflag, cflag: s.cflag, lflag: s.lflag, cc: Array.from(s.cc) };
}

// The settings by name, for a page or a test.
export function describe(s) {
  const on = (field, bit) => (s[field] & bit) !== 0;
  return {
    canonical: on("lflag", flags.ICANON),
    echo: on("lflag", flags.ECHO),
    signals: on("lflag", flags.ISIG),
    crToLf: on("iflag", flags.ICRNL),
    lfToCrLf: on("oflag", flags.OPOST) && on("oflag", flags.ONLCR),
    min: s.cc[cc.VMIN],
    time: s.cc[cc.VTIME],
    interrupt: s.cc[cc.VINTR],
    endOfFile: s.cc[cc.VEOF],
    erase: s.cc[cc.VERASE],
    suspend: s.cc[cc.VSUSP],
    raw: copySettings(s),
  };
}

const encoder = new TextEncoder();

// One terminal: keys in (key), the program's input out (deliver), the screen's bytes out
// (display), and the signal keys out (signal: "interrupt" or "quit").
export class LineDiscipline {
  constructor({ settings = defaultSettings(), deliver, display, signal }) {
    this.settings = copySettings(settings);
    this.deliver = deliver;
    this.display = display;
    this.signal = signal;
    this.line = [];  // the line being typed in line mode
  }

  setSettings(s) {
    const wasCanonical = (this.settings.lflag & flags.ICANON) !== 0;
    this.settings = copySettings(s);
    // Leaving line mode hands on what was typed of the line so far, as a terminal does.
    if (wasCanonical && (this.settings.lflag & flags.ICANON) === 0 && this.line.length) {
      this.deliver(Uint8Array.from(this.line));
      this.line = [];
    }
  }

  on(field, bit) { return (this.settings[field] & bit) !== 0; }

  isKey(byte, index) {
    const k = this.settings.cc[index];
    return k !== 0 && byte === k;  // 0 turns a key off (_POSIX_VDISABLE)
  }

  // Output from the program to the screen.
  output(bytes) {
    if (!(this.on("oflag", flags.OPOST) && this.on("oflag", flags.ONLCR)) || !bytes.includes(10)) {
      this.display(bytes);
      return;
    }
    const out = [];
    for (const b of bytes) {
      if (b === 10) out.push(13);
      out.push(b);
    }
    this.display(Uint8Array.from(out));
  }

  echo(bytes) { this.output(Uint8Array.from(bytes)); }

  // How a typed byte is echoed: control characters as ^X under ECHOCTL (but tab and line feed).
  echoByte(b) {
    if (!this.on("lflag", flags.ECHO)) return;
    if (this.on("lflag", flags.ECHOCTL) && (b < 32 || b === 127) && b !== 9 && b !== 10) {
      this.echo([94, b === 127 ? 63 : b + 64]);
    } else {
      this.echo([b]);
    }
  }

  // Erases the last character of the line (a whole UTF-8 character) and, under ECHOE, its echo.
  eraseOne() {
    if (!this.line.length) return false;
    let b = this.line.pop();
    if (this.on("iflag", flags.IUTF8)) {
      while (b >= 0x80 && b < 0xc0 && this.line.length) b = this.line.pop();
    }
    if (this.on("lflag", flags.ECHO)) {
      const width = this.on("lflag", flags.ECHOCTL) && (b < 32 || b === 127) && b !== 9 ? 2 : 1;
      if (this.on("lflag", flags.ECHOE)) {
        for (let i = 0; i < width; ++i) this.echo([8, 32, 8]);
      } else {
        this.echoByte(this.settings.cc[cc.VERASE]);
      }
    }
    return true;
  }

  // What the keyboard sends (xterm's onData): bytes, or a string taken as its UTF-8 bytes.
  key(data) {
    const bytes = typeof data === "string" ? encoder.encode(data) : data;
    let raw = [];
    const flushRaw = () => {
      if (raw.length) this.deliver(Uint8Array.from(raw));
      raw = [];
    };
    for (let b of bytes) {
      // Input translation.
      if (b === 13) {
        if (this.on("iflag", flags.IGNCR)) continue;
        if (this.on("iflag", flags.ICRNL)) b = 10;
      } else if (b === 10 && this.on("iflag", flags.INLCR)) {
        b = 13;
      }
      // The signal keys.
      if (this.on("lflag", flags.ISIG)) {
        if (this.isKey(b, cc.VINTR) || this.isKey(b, cc.VQUIT)) {
          flushRaw();
          this.echoByte(b);
          this.line = [];
          this.signal(this.isKey(b, cc.VINTR) ? "interrupt" : "quit");
          return;
        }
        if (this.isKey(b, cc.VSUSP)) continue;
      }
      if (!this.on("lflag", flags.ICANON)) {
        raw.push(b);
        this.echoByte(b);
        continue;
      }
      // Line mode.
      if (this.isKey(b, cc.VERASE)) {
        this.eraseOne();
      } else if (this.on("lflag", flags.IEXTEN) && this.isKey(b, cc.VWERASE)) {
        while (this.line.length && this.line[this.line.length - 1] === 32) this.eraseOne();
        while (this.line.length && this.line[this.line.length - 1] !== 32) this.eraseOne();
      } else if (this.isKey(b, cc.VKILL)) {
        if (this.on("lflag", flags.ECHOK) && this.on("lflag", flags.ECHOE)) {
          while (this.eraseOne()) {}
        } else {
          this.line = [];
          this.echoByte(b);
          if (this.on("lflag", flags.ECHOK)) this.echo([10]);
        }
      } else if (this.isKey(b, cc.VEOF)) {
        // The line so far without a line end; at the start of a line, the end of the input.
        this.deliver(Uint8Array.from(this.line));
        this.line = [];
      } else if (b === 10 || this.isKey(b, cc.VEOL) || this.isKey(b, cc.VEOL2)) {
        this.line.push(b);
        if (this.on("lflag", flags.ECHO) || (b === 10 && this.on("lflag", flags.ECHONL))) this.echo([b]);
        this.deliver(Uint8Array.from(this.line));
        this.line = [];
      } else {
        this.line.push(b);
        this.echoByte(b);
      }
    }
    flushRaw();
  }
}
