// Runs one program, once, in a worker: a browser's dedicated worker (a classic one, since the
// programs' JavaScript is a classic script) or a node worker thread. The same file serves both; it
// has no import or export of its own, so it loads as a classic script, as a CommonJS module and as
// an ES module alike.
//
// The engine (api.js) posts one message:
//   { type: "start", name, js: the program's JavaScript (text), wasm: its compiled
//     WebAssembly.Module, args, stdin: Uint8Array, memoryCapMB, terminal: null or { settings } }
// and the worker answers:
//   { type: "out", fd, bytes }           output (at once at the terminal; at the end otherwise)
//   { type: "exit", status, timeMs }     the program ended with status
//   { type: "memory", timeMs }           it asked for more memory than the cap allows
//   { type: "crash", message, timeMs }   it ended otherwise (a trap, an abort)
//   { type: "settings", settings }       the terminal's settings, as the program set them
//   { type: "ctrlC", exit255 }           how the program ends on Ctrl-C (terminal mode)
//   { type: "closing", bytes }           its closing message (terminal mode)
// At the terminal, the engine posts the typed input as the line discipline gives it:
//   { type: "input", bytes }             a line in canonical mode, keys otherwise; an empty one is
//                                        the end of input (Ctrl-D at the start of a line)
"use strict";

(function () {
  var isNode = typeof process == "object" && typeof process.versions == "object" && !!process.versions.node &&
               typeof self == "undefined";
  var port = null;  // node: the parent port
  var post, onMessage;

  function now() { return typeof performance == "object" ? performance.now() : Date.now(); }

  function start(message) {
    var finished = false;
    var started = now();
    var memoryRefused = false;
    var chunks = { 1: [], 2: [] };
    var terminalMode = !!message.terminal;

    function flushOutput() {
      [1, 2].forEach(function (fd) {
        var list = chunks[fd];
        if (!list.length) return;
        var total = 0;
        list.forEach(function (c) { total += c.length; });
        var all = new Uint8Array(total);
        var at = 0;
        list.forEach(function (c) { all.set(c, at); at += c.length; });
        chunks[fd] = [];
        post({ type: "out", fd: fd, bytes: all }, [all.buffer]);
      });
    }

    function finish(report) {
      if (finished) return;
      finished = true;
      flushOutput();
      report.timeMs = now() - started;
      post(report);
    }

    var host = {
      stdin: message.stdin || new Uint8Array(0),
      write: function (fd, bytes) {
        if (terminalMode) post({ type: "out", fd: fd, bytes: bytes }, [bytes.buffer]);
        else chunks[fd].push(bytes);
      },
      ctrlC: function (exit255) { post({ type: "ctrlC", exit255: exit255 }); },
      closingMessage: function (bytes) { post({ type: "closing", bytes: bytes }); },
      terminal: null,
    };

    if (terminalMode) {
      var settings = message.terminal.settings;
      var queue = [];  // chunks of input: a line each in canonical mode; an empty one is an end
      var waiter = null, timer = null;
      host.terminal = {
        settings: function () { return settings; },
        setSettings: function (s) {
          settings = { iflag: s.iflag, oflag: s.oflag, cflag: s.cflag, lflag: s.lflag, cc: Array.from(s.cc) };
          post({ type: "settings", settings: settings });
        },
        take: function (buffer, offset, length) {
          if (!queue.length) return null;
          var canonical = (settings.lflag & 2) !== 0;
          if (queue[0].length === 0) {
            queue.shift();
            return 0;
          }
          var n = 0;
          while (queue.length && n < length && queue[0].length) {
            var chunk = queue[0];
            var k = Math.min(chunk.length, length - n);
            buffer.set(chunk.subarray(0, k), offset + n);
            n += k;
            if (k === chunk.length) queue.shift();
            else queue[0] = chunk.subarray(k);
            if (canonical) break;
          }
          return n;
        },
        wait: function (timeoutMs, wakeUp) {
          waiter = wakeUp;
          if (timeoutMs !== null) {
            timer = setTimeout(function () { wake(true); }, timeoutMs);
          }
        },
        write: function (bytes) { host.write(1, bytes); },
      };
      var wake = function (expired) {
        if (!waiter) return;
        var w = waiter;
        waiter = null;
        if (timer !== null) clearTimeout(timer);
        timer = null;
        try {
          w(expired);
        } catch (e) {
          if (!finished) crashed(e);
        }
      };
      onMessage = function (m) {
        if (m.type === "input") {
          queue.push(new Uint8Array(m.bytes));
          wake(false);
        }
      };
    }

    function crashed(e) {
      if (memoryRefused) finish({ type: "memory" });
      else finish({ type: "crash", message: String(e && e.message || e) });
    }

    // The memory, whose maximum is the cap (in pages of 64 KiB: 16 a megabyte; at least the 16 MiB
    // the program starts with, at most the 2 GiB it can address); a growth that the cap refuses is
    // remembered, and the program's end that follows from it is told as the cap's.
    var initialPages = 256;
    var maxPages = 32768;
    if (message.memoryCapMB) maxPages = Math.min(maxPages, Math.max(initialPages, Math.floor(message.memoryCapMB * 16)));
    var memory = new WebAssembly.Memory({ initial: initialPages, maximum: maxPages });
    var grow = memory.grow.bind(memory);
    memory.grow = function (delta) {
      try {
        return grow(delta);
      } catch (e) {
        memoryRefused = true;
        throw e;
      }
    };

    var Module = {
      consoleHost: host,
      arguments: message.args || [],
      thisProgram: message.name,
      wasmMemory: memory,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(message.wasm, imports).then(function (instance) {
          receive(instance, message.wasm);
        }, function (e) { crashed(e); });
        return {};
      },
      quit: function (status, toThrow) {
        var isExit = toThrow && toThrow.name === "ExitStatus";
        if (isExit && !memoryRefused) finish({ type: "exit", status: status });
        else crashed(isExit ? "exit after a refused memory growth" : toThrow);
        throw toThrow;
      },
      onAbort: function (what) { crashed(what); },
      print: function () {},
      printErr: function () {},
    };
    globalThis.Module = Module;
    evaluate(message.js, message.name);
  }

  var evaluate;

  if (isNode) {
    (async function () {
      var threads = await import("node:worker_threads");
      var vm = await import("node:vm");
      var nodeModule = await import("node:module");
      port = threads.parentPort;
      post = function (m, transfer) { port.postMessage(m, transfer || []); };
      evaluate = function (js, name) {
        // The program's node parts need require and a folder of their own.
        globalThis.require = nodeModule.createRequire(threads.workerData.url);
        globalThis.__dirname = "/";
        globalThis.__filename = "/" + name + ".js";
        vm.runInThisContext(js, { filename: name + ".js" });
      };
      port.on("message", function (m) {
        if (m.type === "start") start(m);
        else if (onMessage) onMessage(m);
      });
      post({ type: "ready" });
    })();
  } else {
    post = function (m, transfer) { self.postMessage(m, transfer || []); };
    evaluate = function (js) {
      var url = URL.createObjectURL(new Blob([js], { type: "text/javascript" }));
      try {
        importScripts(url);
      } finally {
        URL.revokeObjectURL(url);
      }
    };
    self.onmessage = function (event) {
      var m = event.data;
      if (m.type === "start") start(m);
      else if (onMessage) onMessage(m);
    };
    post({ type: "ready" });
  }
})();
