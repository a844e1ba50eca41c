// The README's loop for checking a program's answers over a folder of inputs, run as the README
// shows it (taken from the README's own text, so the two cannot drift): on every program's example,
// and on a folder of LF files with answer keys that differ, a report and a missing key.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/programs.hpp"
#include "tests/support/run_binary.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::visible;

// The sh block under the README's heading "Checking answers over many inputs".
std::string judge_script() {
  const std::string readme = testing_support::file_contents(README_PATH).value_or("");
  const std::size_t heading = readme.find("\n## Checking answers over many inputs\n");
  if (heading == std::string::npos) return "";
  const std::size_t start = readme.find("```sh\n", heading);
  const std::size_t end = readme.find("\n```\n", start);
  if (start == std::string::npos || end == std::string::npos) return "";
  return readme.substr(start + 6, end + 1 - start - 6);
}

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string quoted(const std::string& word) {
  std::string line = "'";
  for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return line + "'";
}

// A scratch folder with judge.sh and, in bin/, each program under its own name as a judge has it
// on PATH (a command that starts it through its runner, for a program built for another system).
class JudgeLoop : public testing::Test {
 protected:
  void SetUp() override {
    const std::string script = judge_script();
    ASSERT_NE(script, "") << "README.md shows no sh block under \"## Checking answers over many inputs\"";
    char name[] = "/tmp/judge-loop-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
    write_file(root_ / "judge.sh", script);
    fs::create_directory(root_ / "bin");
    for (const std::string& program : testing_support::all_programs()) {
      const fs::path wrapper = root_ / "bin" / program;
      write_file(wrapper, "#!/bin/sh\nexec " + testing_support::shell_command(testing_support::program_path(program)) +
                              " \"$@\"\n");
      fs::permissions(wrapper, fs::perms::owner_all);
    }
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }

  fs::path folder(const std::string& name) {
    fs::create_directories(root_ / name);
    return root_ / name;
  }

  struct Run {
    std::string out;
    int status = -1;
  };
  // sh judge.sh PROGRAM FOLDER [exact], with no terminal on standard input: what it writes and its
  // status.
  Run judge(const std::string& program, const fs::path& cases, bool exact = false) {
    const fs::path out = root_ / "judge.stdout";
    const std::string line = "sh " + quoted((root_ / "judge.sh").string()) + " " +
                             quoted((root_ / "bin" / program).string()) + " " + quoted(cases.string()) +
                             (exact ? " exact" : "") + " < /dev/null > " + quoted(out.string()) + " 2>&1";
    const int status = std::system(line.c_str());
    return {testing_support::file_contents(out.string()).value_or(""), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

  fs::path root_;
};

// Every example, with its key as the program's own bytes: the same as text and byte for byte, and
// each output written beside its input.
TEST_F(JudgeLoop, EveryExampleMatchesItsKeyAsTextAndByteForByte) {
  for (const std::string& program : testing_support::all_programs()) {
    SCOPED_TRACE(program);
    const fs::path cases = folder(program);
    const std::string input =
        testing_support::file_contents(testing_support::example_path(program, ".txt")).value_or("");
    const std::string key = testing_support::file_contents(testing_support::example_path(program, ".out")).value_or("");
    write_file(cases / "example.txt", input);
    write_file(cases / "example.out", key);
    for (const bool exact : {false, true}) {
      const Run run = judge(program, cases, exact);
      EXPECT_EQ(run.out, "0 of 1 cases differ\n") << (exact ? "exact" : "as text");
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(visible(testing_support::file_contents((cases / "example.got").string()).value_or("")), visible(key));
      EXPECT_EQ(testing_support::file_contents((cases / "example.err").string()).value_or("?"), "");
    }
  }
}

// LF files and LF keys: the loop's --lf reads them as their lines, and its text comparison takes
// each CR LF as LF; a wrong key, a run-time report as the answer, a missing key and a case that
// fails with a message are listed, and the status says that some differ. Byte for byte, an LF key
// differs from the CR LF the program writes.
TEST_F(JudgeLoop, LfFilesAndKeysAndTheCasesThatDiffer) {
  const fs::path cases = folder("camps-color");
  const std::string lf_example = "5\n3\n3 4 1\n0 1 1\n1 2 0\n4\n0 2\n1 2\n3 4\n0 0\n";
  write_file(cases / "1-lf.txt", lf_example);
  write_file(cases / "1-lf.out", "1\n0\n2\n0\n");
  write_file(cases / "2-wrong-key.txt", lf_example);
  write_file(cases / "2-wrong-key.out", "1\n1\n2\n0\n");
  write_file(cases / "3-crlf.txt", "2\n1\n0 1 0\n1\n0 1\n");  // LF input, CR LF key
  write_file(cases / "3-crlf.out", "0\r\n");
  write_file(cases / "4-report.txt", "5\n1\n0 x 1\n");  // the run-time report is the answer
  write_file(cases / "4-report.out", "Runtime error 106 at 0003:0002.\n");
  write_file(cases / "5-no-key.txt", lf_example);
  const std::string dir = cases.string();
  const Run as_text = judge("camps-color", cases);
  EXPECT_EQ(as_text.out, "differs: " + dir + "/2-wrong-key.txt (status 0)\n" + "differs: " + dir +
                             "/5-no-key.txt (status 0)\n" + "2 of 5 cases differ\n");
  EXPECT_EQ(as_text.status, 1);
  EXPECT_EQ(visible(testing_support::file_contents((cases / "1-lf.got").string()).value_or("")),
            visible("1\r\n0\r\n2\r\n0\r\n"));

  const Run exact = judge("camps-color", cases, true);
  EXPECT_EQ(exact.out, "differs: " + dir + "/1-lf.txt (status 0)\n" + "differs: " + dir +
                           "/2-wrong-key.txt (status 0)\n" + "differs: " + dir + "/4-report.txt (status 106)\n" +
                           "differs: " + dir + "/5-no-key.txt (status 0)\n" + "4 of 5 cases differ\n");
  EXPECT_EQ(exact.status, 1);

  // An output without a final line end against a key with one; a program that ends with a message.
  const fs::path repair = folder("repair-cost");
  write_file(repair / "example.txt", "1\n# 5\n2\nAB 7\nCX 6\nABCA\nB#BX\n");
  write_file(repair / "example.out", "13\n");
  const Run repair_run = judge("repair-cost", repair);
  EXPECT_EQ(repair_run.out, "0 of 1 cases differ\n");
  EXPECT_EQ(repair_run.status, 0);
  const fs::path align = folder("align-cost");
  write_file(align / "too-long.txt", "0\n0\n" + std::string(32768, 'A') + "\nA\n");
  write_file(align / "too-long.out", "");
  const Run align_run = judge("align-cost", align);
  EXPECT_EQ(align_run.out, align.string() +
                               "/too-long.txt: align-cost: the first string is longer than 32767 characters\n" +
                               "0 of 1 cases differ\n");
  EXPECT_EQ(align_run.status, 0);
}

}  // namespace
