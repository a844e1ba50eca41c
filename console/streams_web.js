// The standard streams of a program built for the web, run before the program starts (emcc
// --pre-js). emscripten's own standard streams are a line-buffered text terminal: they would decode
// the bytes as UTF-8, hold back a last line without a line end and answer yes to isatty. Here
// standard input, output and error are plain byte devices of the program's host instead:
//
// - The page's engine (web/engine/worker.js) hands over Module.consoleHost:
//     { stdin: Uint8Array,                    the input's bytes (stream mode)
//       write(fd, bytes),                     standard output (1) and error (2), a copy of the bytes
//       terminal,                             or, in terminal mode, the terminal (below): then
//                                             standard input, output and error and /dev/tty all
//                                             lead to it
//       ctrlC(exit255), closingMessage(bytes) what the engine does on Ctrl-C at the terminal }
//   terminal: { settings(): {iflag, oflag, cflag, lflag, cc}, setSettings(s),
//               take(buffer, offset, length): the count of input bytes taken, or null when none
//                 is ready (a line at most in canonical mode, 0 at its end of input),
//               wait(timeoutMs, wakeUp): calls wakeUp(timedOut) when input is ready or the
//                 time (null: none) has passed,
//               write(bytes) }
// - Run by node (the tests), the process's own descriptors 0, 1 and 2, read and written
//   synchronously.
//
// The host also says what each stream leads to (console_web_stream_kind, console/library_web.js).
// Run by node as a script of its own (the tests), the program's .wasm is read from its file rather
// than fetched: node's fetch takes no file path. There, this file is part of the module that node
// makes of the script, and fetch is none inside it; elsewhere it stays what it is.
var fetch = typeof module == 'object' && typeof require == 'function' && typeof process == 'object' ?
    undefined : globalThis.fetch;

Module['preRun'] = [].concat(Module['preRun'] || [], function consoleStreams() {
  var host = Module['consoleHost'];
  var node = !host && typeof process == 'object' && typeof process.versions == 'object' &&
             typeof process.versions.node == 'string';
  var kinds = { none: 0, data: 1, terminal: 2, other: 3 };
  var streamKinds = [kinds.none, kinds.none, kinds.none];
  var devices = [];

  function errnoOf(e) {
    var code = e && e.code && ERRNO_CODES[e.code];
    return code === undefined ? ERRNO_CODES.EIO : code;
  }

  if (node) {
    var fs = require('fs');
    // A descriptor left non-blocking is waited out, a millisecond at a time.
    var nap = new Int32Array(new SharedArrayBuffer(4));
    var retry = function(f) {
      for (;;) {
        try {
          return f();
        } catch (e) {
          if (e.code === 'EAGAIN') {
            Atomics.wait(nap, 0, 0, 1);
            continue;
          }
          if (e.code === 'EOF') return 0;
          throw new FS.ErrnoError(errnoOf(e));
        }
      }
    };
    for (var fd = 0; fd < 3; ++fd) {
      try {
        var st = fs.fstatSync(fd);
        streamKinds[fd] = st.isFile() || st.isFIFO() || st.isSocket() ? kinds.data : kinds.other;
      } catch (e) {
        streamKinds[fd] = kinds.none;
      }
    }
    devices = [
      { read: function(stream, buffer, offset, length) {
          return retry(function() { return fs.readSync(0, buffer, offset, length, null); });
        } },
      { write: function(stream, buffer, offset, length) {
          return retry(function() { return fs.writeSync(1, buffer, offset, length); });
        } },
      { write: function(stream, buffer, offset, length) {
          return retry(function() { return fs.writeSync(2, buffer, offset, length); });
        } },
    ];
  } else if (host && host.terminal) {
    var terminal = host.terminal;
    var terminalDevice = {
      open: function(stream) { stream.tty = terminal; },
      read: function(stream, buffer, offset, length) {
        var timedOut = false;
        if (Asyncify.state === Asyncify.State.Rewinding) timedOut = Asyncify.handleSleep() === 1;
        var n = terminal.take(buffer, offset, length);
        if (n !== null) return n;
        var s = terminal.settings();
        var canonical = (s.lflag & 2) !== 0;  // ICANON
        var vmin = s.cc[6], vtime = s.cc[5];
        if (!canonical && vmin === 0 && (vtime === 0 || timedOut)) return 0;
        var timeout = !canonical && vmin === 0 ? vtime * 100 : null;
        Asyncify.handleSleep(function(wakeUp) {
          terminal.wait(timeout, function(expired) { wakeUp(expired ? 1 : 2); });
        });
        return 0;  // unwinding: the read is made again when the program goes on
      },
      write: function(stream, buffer, offset, length) {
        terminal.write(buffer.slice(offset, offset + length));
        return length;
      },
    };
    devices = [terminalDevice, terminalDevice, terminalDevice];
    streamKinds = [kinds.terminal, kinds.terminal, kinds.terminal];
  } else if (host) {
    var input = host.stdin || new Uint8Array(0);
    var inputPos = 0;
    devices = [
      { read: function(stream, buffer, offset, length) {
          var n = Math.min(length, input.length - inputPos);
          buffer.set(input.subarray(inputPos, inputPos + n), offset);
          inputPos += n;
          return n;
        } },
      { write: function(stream, buffer, offset, length) {
          host.write(1, buffer.slice(offset, offset + length));
          return length;
        } },
      { write: function(stream, buffer, offset, length) {
          host.write(2, buffer.slice(offset, offset + length));
          return length;
        } },
    ];
    streamKinds = [kinds.data, kinds.data, kinds.data];
  }
  Module['consoleStreamKinds'] = streamKinds;

  // The file system with emscripten's standard streams, which are then closed and opened again as
  // the host's devices (each takes the lowest free descriptor: 0, 1, 2).
  FS.init();
  for (var i = 0; i < 3; ++i) FS.close(FS.getStream(i));
  var names = ['console-stdin', 'console-stdout', 'console-stderr'];
  for (var j = 0; j < 3; ++j) {
    var ops = devices[j] || {};
    var fail = function() { throw new FS.ErrnoError(ERRNO_CODES.EBADF); };
    var device = FS.makedev(64, j);
    FS.registerDevice(device, {
      open: ops.open || function() {},
      close: function() {},
      read: ops.read || fail,
      write: ops.write || fail,
    });
    FS.mkdev('/dev/' + names[j], j === 0 ? 292 : 146, device);  // r--r--r--, -w--w--w-
    FS.open('/dev/' + names[j], j === 0 ? 0 : 1);              // O_RDONLY, O_WRONLY
  }
  // /dev/tty is the page's terminal in terminal mode, and there is none otherwise.
  FS.unlink('/dev/tty');
  if (host && host.terminal) {
    var ttyDevice = FS.makedev(64, 3);
    FS.registerDevice(ttyDevice, devices[0]);
    FS.mkdev('/dev/tty', 438, ttyDevice);  // rw-rw-rw-
  }

  if (node) {
    // The name the program was run by, as a shell would give it: the file's, without ".js".
    if (process.argv.length > 1) thisProgram = process.argv[1].replace(/\.js$/, '');
  }

  // With Asyncify (the terminal mode), main's status is lost once the program has waited for
  // input: main seems to return when it starts to wait, and the runtime would end there with
  // whatever it seemed to return. That end is not taken while main waits; the program ends instead
  // with the status main returns when it is rewound to its end.
  if (typeof Asyncify == 'object') {
    var exitForReal = exit;
    exit = function(status, implicit) {
      if (implicit && Asyncify.currData) return;
      exitForReal(status, implicit);
    };
    var doRewind = Asyncify.doRewind;
    Asyncify.doRewind = function(ptr) {
      var status = doRewind(ptr);
      if (!Asyncify.currData) exit(status);
      return status;
    };
  }
});
