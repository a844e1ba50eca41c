// The host's side of the consoles on the web (emcc --js-library): what the standard streams lead
// to, Ctrl-C and the closing message for the engine, and the terminal's settings. The streams
// themselves are set up by console/streams_web.js.
mergeInto(LibraryManager.library, {
  // What fd leads to: 0 nothing, 1 a file or pipe, 2 a terminal, 3 anything else.
  console_web_stream_kind__deps: ['$FS', '$ERRNO_CODES'],
  console_web_stream_kind: function(fd) {
    var kinds = Module['consoleStreamKinds'];
    if (fd >= 0 && fd < 3 && kinds) return kinds[fd];
    var stream = FS.getStream(fd);
    if (!stream) return 0;
    return stream.tty ? 2 : 1;
  },

  console_web_ctrl_c: function(exit255) {
    var host = Module['consoleHost'];
    if (host && host.ctrlC) host.ctrlC(exit255 !== 0);
  },

  console_web_closing_message: function(text, size) {
    var host = Module['consoleHost'];
    if (host && host.closingMessage) host.closingMessage(HEAPU8.slice(text, text + size));
  },

  // emscripten's ioctl, with the settings of the host's terminal (termios) kept and given back:
  // tcgetattr gives what the last tcsetattr set, and the terminal's line discipline follows them.
  // struct termios: c_iflag, c_oflag, c_cflag, c_lflag (4 bytes each), c_line, c_cc[32], then the
  // two speeds.
  __syscall_ioctl__deps: ['$SYSCALLS', '$FS'],
  __syscall_ioctl: function(fd, op, varargs) {
    SYSCALLS.varargs = varargs;
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      var terminal = stream.tty;
      var ours = terminal && typeof terminal.settings == 'function';
      switch (op) {
        case {{{ cDefine('TCGETA') }}}:
        case {{{ cDefine('TCGETS') }}}: {
          if (!terminal) return -{{{ cDefine('ENOTTY') }}};
          if (!ours) return 0;
          var argp = SYSCALLS.get();
          var s = terminal.settings();
          HEAP32[argp >> 2] = s.iflag;
          HEAP32[(argp + 4) >> 2] = s.oflag;
          HEAP32[(argp + 8) >> 2] = s.cflag;
          HEAP32[(argp + 12) >> 2] = s.lflag;
          HEAPU8[argp + 16] = 0;
          HEAPU8.set(s.cc, argp + 17);
          HEAP32[(argp + 52) >> 2] = 15;  // B38400
          HEAP32[(argp + 56) >> 2] = 15;
          return 0;
        }
        case {{{ cDefine('TCSETA') }}}:
        case {{{ cDefine('TCSETAW') }}}:
        case {{{ cDefine('TCSETAF') }}}:
        case {{{ cDefine('TCSETS') }}}:
        case {{{ cDefine('TCSETSW') }}}:
        case {{{ cDefine('TCSETSF') }}}: {
          if (!terminal) return -{{{ cDefine('ENOTTY') }}};
          if (!ours) return 0;
          var argp = SYSCALLS.get();
          terminal.setSettings({
            iflag: HEAP32[argp >> 2] >>> 0,
            oflag: HEAP32[(argp + 4) >> 2] >>> 0,
            cflag: HEAP32[(argp + 8) >> 2] >>> 0,
            lflag: HEAP32[(argp + 12) >> 2] >>> 0,
            cc: HEAPU8.slice(argp + 17, argp + 17 + 32),
          });
          return 0;
        }
        case {{{ cDefine('TIOCGPGRP') }}}: {
          if (!terminal) return -{{{ cDefine('ENOTTY') }}};
          var argp = SYSCALLS.get();
          HEAP32[argp >> 2] = 0;
          return 0;
        }
        case {{{ cDefine('TIOCSPGRP') }}}: {
          if (!terminal) return -{{{ cDefine('ENOTTY') }}};
          return -{{{ cDefine('EINVAL') }}};
        }
        case {{{ cDefine('FIONREAD') }}}: {
          var argp = SYSCALLS.get();
          return FS.ioctl(stream, op, argp);
        }
        case {{{ cDefine('TIOCGWINSZ') }}}:
        case {{{ cDefine('TIOCSWINSZ') }}}: {
          if (!terminal) return -{{{ cDefine('ENOTTY') }}};
          return 0;
        }
        default:
          return -{{{ cDefine('EINVAL') }}};
      }
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
