// Terminals on Windows: the console's modes and their restore (also from the console control
// thread), single keys and the line editor's keys from the console's input events, and the
// console's own input and screen buffer, CONIN$ and CONOUT$.
#include "console/terminal.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace console::terminal {

namespace {

// The C runtime hands a descriptor's handle out as an integer.
HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

struct Saved {
  HANDLE handle;
  DWORD mode;
};

constexpr int max_saved = 4;
Saved saved[max_saved];
std::atomic<int> saved_count{0};

// A key read one at a time, without echo, as one input event: the console's line editing and
// its escape sequences for keys off. Ctrl-C stays the console's, which hands it to the control
// handler (console/interrupt.hpp).
DWORD single_keys(DWORD mode) {
  return (mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT)) |
         ENABLE_PROCESSED_INPUT;
}

constexpr int read_failed = -2;

// The first byte of the UTF-8 form of the character whose UTF-16 unit (or high surrogate) is c.
int first_utf8_byte(wchar_t c) {
  const unsigned u = c;
  if (u < 0x80) return static_cast<int>(u);
  if (u < 0x800) return static_cast<int>(0xC0 | (u >> 6));
  if (u >= 0xD800 && u < 0xDC00) return static_cast<int>(0xF0 | ((0x10000 + ((u - 0xD800) << 10)) >> 18));
  return static_cast<int>(0xE0 | (u >> 12));
}

bool is_low_surrogate(wchar_t c) { return c >= 0xDC00 && c < 0xE000; }

// Shift, Ctrl, Alt and the lock keys are no keys of their own to wait for.
bool is_modifier(WORD key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL || key == VK_NUMLOCK ||
         key == VK_SCROLL || key == VK_LWIN || key == VK_RWIN;
}

// The next key pressed on the console input in: its code as read_key gives it.
int next_key(HANDLE in) {
  for (;;) {
    INPUT_RECORD record;
    DWORD got = 0;
    if (ReadConsoleInputW(in, &record, 1, &got) == 0) {
      errno = EIO;
      return read_failed;
    }
    if (got == 0 || record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const wchar_t c = key.uChar.UnicodeChar;
    const bool alt_only = (key.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0 &&
                          (key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) == 0;
    if (key.bKeyDown == 0) {
      // A character typed as Alt and its number on the keypad comes as Alt is let go.
      if (key.wVirtualKeyCode != VK_MENU || c == 0) continue;
    } else if (c == 0) {
      if (is_modifier(key.wVirtualKeyCode)) continue;
      if (alt_only && key.wVirtualKeyCode >= VK_NUMPAD0 && key.wVirtualKeyCode <= VK_NUMPAD9) continue;
      return (key.dwControlKeyState & ENHANCED_KEY) != 0 ? 224 : 0;
    }
    if (c >= 0xD800 && c < 0xDC00) {
      // A character beyond U+FFFF comes as two events: the second is taken too.
      INPUT_RECORD next;
      DWORD peeked = 0;
      if (PeekConsoleInputW(in, &next, 1, &peeked) != 0 && peeked == 1 && next.EventType == KEY_EVENT &&
          is_low_surrogate(next.Event.KeyEvent.uChar.UnicodeChar))
        ReadConsoleInputW(in, &next, 1, &peeked);
    }
    return first_utf8_byte(c);
  }
}

}  // namespace

void remember(int fd) {
  const HANDLE handle = handle_of(fd);
  const int count = saved_count.load(std::memory_order_relaxed);
  for (int i = 0; i < count; ++i)
    if (saved[i].handle == handle) return;
  DWORD mode = 0;
  if (count == max_saved || handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) return;
  saved[count] = Saved{handle, mode};
  // The control thread that sees the new count must also see the whole entry.
  saved_count.store(count + 1, std::memory_order_release);
}

void restore_all() {
  const int count = saved_count.load(std::memory_order_acquire);
  for (int i = count - 1; i >= 0; --i) SetConsoleMode(saved[i].handle, saved[i].mode);
}

// A console program is never stopped and continued: nothing to put back or give again.
void restore_for_stop() {}
void resume_after_stop() {}

void pass_suspend_key(int) {}

bool typed_lines_end_in_line_feed() { return false; }

int read_key(int fd) {
  const HANDLE in = handle_of(fd);
  DWORD before = 0;
  if (in == INVALID_HANDLE_VALUE || GetConsoleMode(in, &before) == 0) return -1;
  remember(fd);
  SetConsoleMode(in, single_keys(before));
  const int key = next_key(in);
  const int read_error = errno;
  SetConsoleMode(in, before);
  errno = read_error;  // for a failed read, the reason of its failure
  return key;
}

Terminal open_controlling_terminal() {
  auto open = [](const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
  };
  const HANDLE keys = open(L"CONIN$"), screen = open(L"CONOUT$");
  DWORD mode = 0;
  if (keys != INVALID_HANDLE_VALUE && screen != INVALID_HANDLE_VALUE && GetConsoleMode(keys, &mode) != 0 &&
      GetConsoleMode(screen, &mode) != 0) {
    const int keys_fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(keys), _O_RDONLY | _O_BINARY);
    if (keys_fd >= 0) {
      const int screen_fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(screen), _O_WRONLY | _O_BINARY);
      if (screen_fd >= 0) return {keys_fd, screen_fd};
      _close(keys_fd);  // closes keys too
    } else {
      CloseHandle(keys);
    }
    CloseHandle(screen);
    return {};
  }
  if (keys != INVALID_HANDLE_VALUE) CloseHandle(keys);
  if (screen != INVALID_HANDLE_VALUE) CloseHandle(screen);
  return {};
}

LineEditor::LineEditor(Terminal terminal) : terminal_(terminal) {
  const HANDLE keys = handle_of(terminal.keys), screen = handle_of(terminal.screen);
  DWORD mode = 0;
  if (GetConsoleMode(keys, &mode) != 0) {
    remember(terminal.keys);
    SetConsoleMode(keys, single_keys(mode));
  }
  // The screen takes the escape sequence that clears it, and Backspace and line ends move the
  // cursor.
  if (GetConsoleMode(screen, &mode) != 0) {
    remember(terminal.screen);
    SetConsoleMode(screen, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

long LineEditor::read_keys() {
  const HANDLE keys = handle_of(terminal_.keys);
  INPUT_RECORD records[64];
  for (;;) {
    DWORD got = 0;
    if (ReadConsoleInputW(keys, records, 64, &got) == 0) return -1;
    long n = 0;
    for (DWORD i = 0; i < got; ++i) {
      if (records[i].EventType != KEY_EVENT || records[i].Event.KeyEvent.bKeyDown == 0) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      // The editor's rules take printable characters, Enter and Backspace and ignore every other
      // control character; Esc, which would start an escape sequence there, and characters beyond
      // ASCII, which it would ignore, are left out here. A key held down may count several times.
      const wchar_t c = key.uChar.UnicodeChar;
      if (c == 0 || c == 27 || c >= 128) continue;
      for (WORD times = 0; times < key.wRepeatCount && n < static_cast<long>(sizeof keys_); ++times)
        keys_[n++] = static_cast<unsigned char>(c);
    }
    if (n > 0) return n;
  }
}

int screen_columns(const Terminal& terminal) {
  // The screen buffer's width, at which a line wraps; the window may show fewer columns of it.
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (terminal.screen < 0 || GetConsoleScreenBufferInfo(handle_of(terminal.screen), &info) == 0) return 0;
  return info.dwSize.X;
}

}  // namespace console::terminal
