// block-copy: copies standard input to standard output in writes of 128 bytes, as the line console
// writes a file, and does nothing else. Its time on a program's output is the least a line-style
// program writing that output can take.
#include <unistd.h>

#include <cstddef>
#include <vector>

int main() {
  std::vector<char> data;
  char chunk[1 << 16];
  for (ssize_t n; (n = read(STDIN_FILENO, chunk, sizeof chunk)) > 0;) data.insert(data.end(), chunk, chunk + n);
  constexpr std::size_t block = 128;
  for (std::size_t at = 0; at < data.size(); at += block) {
    const std::size_t n = data.size() - at < block ? data.size() - at : block;
    if (write(STDOUT_FILENO, data.data() + at, n) != static_cast<ssize_t>(n)) return 1;
  }
  return 0;
}
