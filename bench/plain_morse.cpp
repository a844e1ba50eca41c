// plain-morse: encodes the first line of standard input in Morse code as morse-line does, and does
// nothing else: each byte's code and space from one 8-byte table entry, one unaligned 8-byte store
// and a length, and each mebibyte of input's codes in one write. Its time beside morse-line's is
// what the stream console's reading and writing add.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "morse/morse_table.hpp"

namespace plain_morse {

struct Entry {
  char bytes[8];
  std::size_t size;
};

std::array<Entry, 256> entries() {
  std::array<Entry, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    const std::string_view code = morse_table::morse_code_of(static_cast<unsigned char>(c));
    code.copy(table[c].bytes, code.size());
    table[c].bytes[code.size()] = ' ';
    table[c].size = code.size() + 1;
  }
  return table;
}

bool write_all(const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, n);
    if (written <= 0) return false;
    data += written;
    n -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace plain_morse

int main() {
  using namespace plain_morse;
  const std::array<Entry, 256> table = entries();
  constexpr std::size_t chunk = std::size_t{1} << 20;
  std::vector<unsigned char> in(chunk);
  std::vector<char> out(chunk * 8 + 8);
  for (bool line_over = false; !line_over;) {
    const ssize_t got = read(STDIN_FILENO, in.data(), chunk);
    if (got < 0) return 1;
    if (got == 0) break;
    std::size_t n = static_cast<std::size_t>(got);
    if (const void* lf = std::memchr(in.data(), '\n', n)) {
      n = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - in.data());
      line_over = true;
    }
    char* next = out.data();
    for (std::size_t i = 0; i < n; ++i) {
      if (in[i] == '\r') continue;
      std::memcpy(next, table[in[i]].bytes, 8);
      next += table[in[i]].size;
    }
    if (!write_all(out.data(), static_cast<std::size_t>(next - out.data()))) return 1;
  }
  return write_all("...-.-", 6) ? 0 : 1;
}
