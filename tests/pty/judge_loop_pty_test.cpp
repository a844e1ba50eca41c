// The README's loop for checking answers, run from a terminal as a judge runs it: fest-scan, which
// binds to the terminal when it has one, reads each case's file under the loop's --batch, and the
// loop ends by itself instead of waiting for keys at its first case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/pty/pty_session.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::Exit;
using pty::Session;
using pty::Stdin;
using testing_support::visible;

void write_file(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
}

TEST(PtyJudgeLoop, FestScanReadsEachCaseFromItsFileAtATerminal) {
  const std::string readme = testing_support::file_contents(README_PATH).value_or("");
  const std::size_t heading = readme.find("\n## Checking answers over many inputs\n");
  ASSERT_NE(heading, std::string::npos);
  const std::size_t start = readme.find("```sh\n", heading), end = readme.find("\n```\n", start);
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos);
  char dir[] = "/tmp/judge-loop-pty-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string root = dir;
  write_file(root + "/judge.sh", readme.substr(start + 6, end + 1 - start - 6));
  mkdir((root + "/bin").c_str(), 0755);
  mkdir((root + "/cases").c_str(), 0755);
  write_file(root + "/bin/fest-scan",
             "#!/bin/sh\nexec " + testing_support::shell_command(PROGRAM_DIR "/fest-scan") + " \"$@\"\n", 0755);
  for (const char* name : {"a", "b"}) {
    write_file(root + "/cases/" + name + ".txt",
               testing_support::file_contents(testing_support::example_path("fest-scan", ".txt")).value_or(""));
    write_file(root + "/cases/" + name + ".out",
               testing_support::file_contents(testing_support::example_path("fest-scan", ".out")).value_or(""));
  }
  write_file(root + "/run", "#!/bin/sh\ncd " + root + " && exec sh judge.sh bin/fest-scan cases\n", 0755);
  {
    Session s(root + "/run", Stdin::terminal);
    const auto shown = s.read_until("0 of 2 cases differ\n");
    EXPECT_TRUE(shown) << visible(s.screen());
    EXPECT_EQ(s.wait_exit(), Exit::with_status(0));
  }
  std::system(("rm -rf '" + root + "'").c_str());
}

}  // namespace
