// Programs run as jobs of real interactive shells (bash, zsh, dash) at a terminal: started in the
// background with &, brought to the foreground with fg, stopped from outside (kill -TSTP, kill
// -STOP) and continued with bg and fg, and killed while stopped in the background. A program
// started in the background stops by SIGTTIN before it touches the terminal, and once in the
// foreground behaves as one started there: its settings are made from those the shell gives a
// foreground job, never from the shell's line editor's. Killed in the background, it ends without
// touching the terminal. A shell that is not installed skips its cases, saying so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/pty/pty_session.hpp"
#include "tests/support/run_binary.hpp"

namespace {

using pty::describe;
using pty::Session;
using testing_support::visible;

struct ShellKind {
  const char* name;
  std::vector<std::string> paths;  // where the system's package installs it
  std::vector<std::string> args;   // interactive, with job control, without start-up files
  std::string stopped_for_input;   // what `jobs` says of a job stopped by SIGTTIN
  std::string exit_255;            // how it reports a job's end with status 255, in lower case
};

void PrintTo(const ShellKind& k, std::ostream* os) { *os << k.name; }

const ShellKind shells[] = {
    {"Bash", {"/bin/bash", "/usr/bin/bash"}, {"--norc", "-i"}, "Stopped", "exit 255"},
    {"Zsh", {"/usr/bin/zsh", "/bin/zsh"}, {"-f", "-i"}, "suspended (tty input)", "exit 255"},
    {"Dash", {"/bin/dash", "/usr/bin/dash"}, {"-i"}, "Stopped (tty input)", "done(255)"},
};

std::optional<std::string> installed(const ShellKind& k) {
  for (const std::string& path : k.paths)
    if (access(path.c_str(), X_OK) == 0) return path;
  return std::nullopt;
}

// The settings a program gives the terminal for its reads, made from those it finds.
termios suspend_key_off(termios t) {
  t.c_cc[VSUSP] = _POSIX_VDISABLE;
  return t;
}
termios bound_editor(termios t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  t.c_cc[VSUSP] = _POSIX_VDISABLE;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}
termios key_wait(termios t) {
  t = suspend_key_off(t);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

// Keys typed at the program and what the screen shows after them: the echo, then its output.
struct Step {
  std::string keys;
  std::string shows;
};

struct Program {
  const char* name;
  std::string path;
  std::string redirection;  // standard input's, where it is not the terminal
  termios (*reads_in)(termios);
  std::vector<Step> steps;        // the first typed after the first fg, the rest at the end
  termios (*last_wait)(termios);  // the settings of a wait after the steps, or none
  std::string last_key;           // the key for that wait
  bool sigint_exits_255;          // the line style's Ctrl-C
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// clang-format off
const Program programs[] = {
    // The records and questions are echoed once, by the terminal; the key is taken alone, without
    // echo, and nothing of it reaches the shell. The first step ends in a record that writes "LOL",
    // so that the program has read all of it before it is stopped from outside.
    {"CampsSetsKeyWait", PROGRAM_DIR "/camps-sets", "", suspend_key_off,
     {{"6 5\r1 2 1\r2 3 0\r1 4 0\r", "1 4 0\nLOL"},
      {"3 5 1\r4 6 0\r6\r1 4\r1 3\r5 2\r6 3\r1 6\r2 5\r", "LOL1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"}},
     key_wait, "k", false},
    // The bound console's own editor echoes each line once.
    {"FestScanBoundConsole", PROGRAM_DIR "/fest-scan", " </dev/null", bound_editor,
     {{"1 1\r", "1 1\r\n"}, {"0 1\r5\r", "0 1\r\n5\r\n\r\n-5 0\r\n"}}, bound_editor, "\r", true},
    {"MorseTextTypedLine", PROGRAM_DIR "/morse-text", "", suspend_key_off,
     {{"", ""}, {"sos\r", "sos\n... --- ... ...-.-"}}, nullptr, "", true},
    {"MorseLineStreamRead", PROGRAM_DIR "/morse-line", "", suspend_key_off,
     {{"", ""}, {"sos\r", "sos\n... --- ... ...-.-"}}, nullptr, "", false},
};
// clang-format on

// An interactive shell at a pseudo-terminal, in a clean environment, given command lines.
class ShellAtTerminal {
 public:
  explicit ShellAtTerminal(const std::string& shell, const std::vector<std::string>& args) {
    char dir[] = "/tmp/pty-shell-XXXXXX";
    if (mkdtemp(dir) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = dir;
    std::string line = "#!/bin/sh\nulimit -c 0\nexec env -i PATH=/usr/bin:/bin TERM=xterm HOME=" + dir_ +
                       " HISTFILE= PS1='$ ' " + shell;
    for (const std::string& a : args) line += ' ' + a;
    std::ofstream(script()) << line << "\n";
    chmod(script().c_str(), 0755);
    session_ = std::make_unique<Session>(script());
  }
  ~ShellAtTerminal() {
    for (pid_t job : jobs_) kill(job, SIGKILL);
    session_.reset();
    std::remove(script().c_str());
    std::remove((dir_ + "/.zsh_history").c_str());
    rmdir(dir_.c_str());
  }
  ShellAtTerminal(const ShellAtTerminal&) = delete;
  ShellAtTerminal& operator=(const ShellAtTerminal&) = delete;

  Session& session() { return *session_; }

  // Types a command line and waits until the shell has run it; what came on the screen meanwhile.
  // Each line ends with an echo of a marker that its typed form does not hold.
  std::optional<std::string> run(const std::string& line) {
    const std::string n = std::to_string(++lines_);
    session_->type(line + "; echo \"@@$((" + n + "))@@\"\r");
    return session_->read_until("@@" + n + "@@");
  }

  // Starts command as a job in the background; its process id.
  pid_t start_in_background(const std::string& command) {
    const std::optional<std::string> shown = run(command + " & echo pid=$! .");
    std::smatch m;
    if (!shown || !std::regex_search(*shown, m, std::regex("pid=([0-9]+) \\."))) return -1;
    jobs_.push_back(static_cast<pid_t>(std::stol(m[1])));
    return jobs_.back();
  }

  // Kills the job at the end of the test, should it still run.
  void adopt(pid_t job) { jobs_.push_back(job); }

  // Waits until the process is stopped, or gone (state 0).
  bool wait_for_state(pid_t pid, char state) {
    return session_->wait_for_settings([&](const termios&) { return pty::process_state(pid) == state; });
  }

  // Waits until the job has ended, whether the shell has taken in its end yet or not.
  bool wait_for_end(pid_t job) {
    return session_->wait_for_settings([&](const termios&) {
      const char state = pty::process_state(job);
      return state == 0 || state == 'Z';
    });
  }

  // fg: waits until the shell has continued the stopped job.
  bool fg(pid_t job) {
    session_->type("fg\n");
    return session_->wait_for_settings([&](const termios&) { return pty::process_state(job) != 'T'; });
  }

  // What a foreground command sees of the terminal's settings.
  std::optional<std::string> stty() {
    std::optional<std::string> shown = run("stty -g");
    std::smatch m;
    if (!shown || !std::regex_search(*shown, m, std::regex("[0-9a-f]+(:[0-9a-f]+){20,}"))) return std::nullopt;
    return m[0];
  }

 private:
  std::string script() const { return dir_ + "/shell"; }
  std::string dir_;
  std::unique_ptr<Session> session_;
  int lines_ = 0;
  std::vector<pid_t> jobs_;
};

template <typename Param>
class PtyShellJobsBase : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    const ShellKind& kind = std::get<0>(this->GetParam());
    const std::optional<std::string> path = installed(kind);
    if (!path) GTEST_SKIP() << kind.name << " is not installed";
    if (testing_support::programs_emulated())
      GTEST_SKIP() << "the shell's job is then the emulator, which passes the job's stops and signals on in its own "
                      "time; the native suite runs these";
    if (pty::process_state(getpid()) == 0)
      GTEST_SKIP() << "a job's state is read from /proc, which this system has not";
    shell_.emplace(*path, kind.args);
  }
  std::optional<ShellAtTerminal> shell_;
};

class PtyShellJobs : public PtyShellJobsBase<std::tuple<ShellKind, Program>> {};

// Waits until the terminal has the settings made by make from the ones the shell gives a job.
testing::AssertionResult waits_in(Session& s, termios (*make)(termios)) {
  const std::string wanted = describe(make(s.settings_at_start()));
  if (s.wait_for_settings([&](const termios& t) { return describe(t) == wanted; })) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the terminal has " << describe(s.settings()) << "\nnot " << wanted;
}

// Types the steps' keys, checking the screen after each.
void type_steps(Session& s, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    s.type(step.keys);
    ASSERT_TRUE(s.read_until(step.shows)) << "after " << visible(step.keys) << ": " << visible(s.screen());
  }
}

// The program's job stopped from outside by sig: the shell has the terminal back.
void stop_from_outside(ShellAtTerminal& sh, pid_t job, int sig) {
  kill(job, sig);
  ASSERT_TRUE(sh.wait_for_state(job, 'T'));
  ASSERT_TRUE(sh.session().wait_for_settings([&](const termios&) { return sh.session().foreground_group() != job; }));
}

TEST_P(PtyShellJobs, StartedInTheBackgroundRunsAsInTheForegroundOnceThere) {
  const auto& [kind, p] = GetParam();
  ShellAtTerminal& sh = *shell_;
  Session& s = sh.session();
  const std::optional<std::string> settings_before = sh.stty();
  ASSERT_TRUE(settings_before) << visible(s.screen());

  const pid_t job = sh.start_in_background(testing_support::shell_command(p.path) + p.redirection);
  ASSERT_GT(job, 0) << visible(s.screen());
  ASSERT_TRUE(sh.wait_for_state(job, 'T')) << "started in the background, it stops at once";
  // The shell learns of the stop when it next looks, which a loaded machine may put off by a
  // prompt or more (and its fg continues only a job it knows to be stopped).
  std::optional<std::string> jobs;
  for (int prompt = 0; prompt < 10 && (!jobs || jobs->find(kind.stopped_for_input) == std::string::npos); ++prompt) {
    jobs = sh.run("jobs");
    ASSERT_TRUE(jobs) << visible(s.screen());
  }
  EXPECT_NE(jobs->find(kind.stopped_for_input), std::string::npos) << "stopped as a read stops it: " << visible(*jobs);

  // fg: its settings are made from the ones the shell gives a job in the foreground.
  ASSERT_TRUE(sh.fg(job));
  ASSERT_TRUE(waits_in(s, p.reads_in)) << "after fg";
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {p.steps.front()}));

  // Stopped by kill -TSTP and continued by bg: its read of the terminal stops it again; fg, and it
  // reads in its settings again.
  ASSERT_NO_FATAL_FAILURE(stop_from_outside(sh, job, SIGTSTP));
  ASSERT_TRUE(sh.run("bg")) << visible(s.screen());
  ASSERT_TRUE(sh.wait_for_state(job, 'T')) << "continued in the background, it stops on its read";
  ASSERT_TRUE(sh.fg(job));
  ASSERT_TRUE(waits_in(s, p.reads_in)) << "after kill -TSTP, bg and fg";

  // Stopped by kill -STOP, which cannot be caught, and brought back with fg.
  ASSERT_NO_FATAL_FAILURE(stop_from_outside(sh, job, SIGSTOP));
  ASSERT_TRUE(sh.fg(job));
  ASSERT_TRUE(waits_in(s, p.reads_in)) << "after kill -STOP and fg";
  ASSERT_NO_FATAL_FAILURE(type_steps(s, {p.steps.begin() + 1, p.steps.end()}));
  if (p.last_wait != nullptr) {
    ASSERT_TRUE(waits_in(s, p.last_wait)) << "its last wait";
    s.type(p.last_key);
  }
  ASSERT_TRUE(sh.wait_for_end(job));
  const std::optional<std::string> status = sh.run("echo \"status=$?.\"");
  ASSERT_TRUE(status) << visible(s.screen());
  EXPECT_NE(status->find("status=0."), std::string::npos) << visible(*status);
  EXPECT_EQ(sh.stty(), settings_before) << "a foreground command finds the terminal as before";
  s.type("exit\n");
  EXPECT_EQ(s.wait_exit(), pty::Exit::with_status(0));
}

struct Kill {
  const char* name;
  int sig;
  std::string reported;  // how the shells report a job's end by it, in lower case
};

void PrintTo(const Kill& k, std::ostream* os) { *os << k.name; }

class PtyShellKills : public PtyShellJobsBase<std::tuple<ShellKind, Program, Kill>> {};

// Stopped in the background after it had set the terminal (kill -TSTP in the foreground, then bg,
// and its read stops it), a signal that ends a program ends it once it is continued, without
// touching the terminal, which is the shell's: in the foreground a program's end would put back
// the settings it found.
TEST_P(PtyShellKills, StoppedInTheBackgroundEndsOnTheSignal) {
  const auto& [kind, p, k] = GetParam();
  ShellAtTerminal& sh = *shell_;
  Session& s = sh.session();
  const std::optional<std::string> settings_before = sh.stty();
  ASSERT_TRUE(settings_before) << visible(s.screen());

  s.type(testing_support::shell_command(p.path) + p.redirection + "\n");
  ASSERT_TRUE(waits_in(s, p.reads_in));
  const pid_t job = s.foreground_group();
  sh.adopt(job);
  ASSERT_NO_FATAL_FAILURE(stop_from_outside(sh, job, SIGTSTP));
  ASSERT_TRUE(sh.run("bg")) << visible(s.screen());
  ASSERT_TRUE(sh.wait_for_state(job, 'T')) << "continued in the background, it stops on its read";

  // Some shells continue a stopped job that they send a signal to; the others are told to. The
  // shell reports the job's end at a prompt that follows it.
  const std::size_t before_kill = s.screen().size();
  const std::string job_id = std::to_string(job);
  ASSERT_TRUE(sh.run("kill -" + std::to_string(k.sig) + " " + job_id + "; kill -CONT " + job_id + " 2>/dev/null"));
  ASSERT_TRUE(sh.wait_for_end(job)) << "it ends";
  // A shell takes in the end when it next looks, which a loaded machine may put off by a prompt
  // or more: a few prompts are given it.
  const std::string& expected = k.sig == SIGINT && p.sigint_exits_255 ? kind.exit_255 : k.reported;
  std::string reports;
  for (int prompt = 0; prompt < 10 && reports.find(expected) == std::string::npos; ++prompt) {
    ASSERT_TRUE(sh.run("true"));
    reports = s.screen().substr(before_kill);
    for (char& c : reports) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  EXPECT_NE(reports.find(expected), std::string::npos) << visible(reports);
  EXPECT_EQ(sh.stty(), settings_before);
  s.type("exit\n");
  EXPECT_EQ(s.wait_exit(), pty::Exit::with_status(0));
}

std::string shell_and_program(const ShellKind& k, const Program& p) { return std::string(k.name) + "_" + p.name; }

INSTANTIATE_TEST_SUITE_P(Shells, PtyShellJobs, testing::Combine(testing::ValuesIn(shells), testing::ValuesIn(programs)),
                         [](const auto& info) {
                           return shell_and_program(std::get<0>(info.param), std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(
    Shells, PtyShellKills,
    testing::Combine(testing::ValuesIn(shells), testing::ValuesIn(programs),
                     testing::Values(Kill{"Term", SIGTERM, "terminated"}, Kill{"Int", SIGINT, "interrupt"},
                                     Kill{"Hup", SIGHUP, "hangup"}, Kill{"Quit", SIGQUIT, "quit"})),
    [](const auto& info) {
      return shell_and_program(std::get<0>(info.param), std::get<1>(info.param)) + "_" + std::get<2>(info.param).name;
    });

}  // namespace
