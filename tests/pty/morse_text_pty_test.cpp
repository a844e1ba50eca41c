// morse-text at a terminal: after the 255 characters it encodes, it reads on to the end of the line,
// and a terminal that goes away meanwhile ends it with the report of that read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::Exit;
using pty::Session;
using testing_support::visible;

// morse-text with hang-up ignored, as under nohup, so that it sees the terminal's end as a failed
// read rather than dying of the signal.
class HangUpIgnored {
 public:
  HangUpIgnored() {
    char name[] = "/tmp/morse-text-hangup-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp");
    close(fd);
    path_ = name;
    std::ofstream(path_) << "#!/bin/sh\ntrap '' HUP\nexec " PROGRAM_DIR "/morse-text\n";
    chmod(path_.c_str(), 0755);
  }
  ~HangUpIgnored() { unlink(path_.c_str()); }
  HangUpIgnored(const HangUpIgnored&) = delete;
  HangUpIgnored& operator=(const HangUpIgnored&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(PtyMorseText, TerminalGoneWhileTheLineIsSkippedReportsTheSkip) {
  HangUpIgnored script;
  Session s(script.path(), pty::Stdin::terminal, pty::Stdout::pipe);
  // Ctrl-D hands the 300 typed characters over without a line end: the text takes 255 of them, and
  // the skip of the rest of the line waits for more.
  const std::string typed(300, 'E');
  s.type(typed + "\x04");
  ASSERT_TRUE(s.read_until(typed)) << visible(s.screen());
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  s.wait_for_settings([&](const termios&) { return std::chrono::steady_clock::now() >= until; });
  s.hang_up();
  EXPECT_EQ(s.wait_exit(), Exit::with_status(100));
  EXPECT_EQ(visible(s.piped_output()), visible("Runtime error 100 at 0001:0002.\r\n"));
}

}  // namespace
