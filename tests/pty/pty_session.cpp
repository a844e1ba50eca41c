// Pseudo-terminal sessions: openpty and login_tty, so that the terminal's settings can be read
// before the program starts, then poll on the terminal and the pipes under a hang guard.
#include "tests/pty/pty_session.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
// openpty and login_tty, wherever the system declares them (tests/pty/CMakeLists.txt).
#include PTY_HEADER
#include LOGIN_TTY_HEADER

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/run_binary.hpp"

namespace pty {

namespace {

using Clock = std::chrono::steady_clock;

// Only a guard against a program that hangs: long enough for a slow sanitizer build.
constexpr auto hang_guard = std::chrono::seconds(10);

int ms_left(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write");
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// In the child before exec: the program starts with the signal handling a shell would give a
// foreground job, whatever the test runner ignores or blocks.
void reset_signals() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGHUP, SIGTERM, SIGPIPE}) sigaction(sig, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void exec(char* const argv[], const char* argv0 = nullptr) {
  reset_signals();
  const char* file = argv[0];
  if (argv0 != nullptr) const_cast<char**>(argv)[0] = const_cast<char*>(argv0);
  execvp(file, argv);
  _exit(127);
}

// The shell's commands, one byte each, and its answers.
constexpr char stop_by_tstp = 'z', stop_by_stop = 's', own_settings = 'm', foreground = 'f', background = 'b',
               state = 'w';
// The answer to `state` is the number of the signal that has stopped the program, or 0 while it
// runs; the other answers are letters, above every signal's number.
constexpr char stopped = 'S', continued = 'C', settings_put = 'M', ended = 'E';

int wait_job(pid_t job, int options) {
  int st = 0;
  while (waitpid(job, &st, options) < 0) {
    if (errno != EINTR) _exit(125);
  }
  return st;
}

// A shell with job control, in the child that leads the terminal's session: it starts the program
// as a job in a process group of its own, in the terminal's foreground, then follows the commands
// that come on `commands`, answering each on `answers` once it is done. When the commands end, it
// waits for the program to end and ends as it did.
[[noreturn]] void run_job_shell(char* const argv[], int commands, int answers) {
  // A shell that sets the terminal's foreground from the background is not stopped for it, and
  // the terminal's keys that stop or interrupt a job are not for it.
  for (int sig : {SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT}) signal(sig, SIG_IGN);
  const int tty = STDERR_FILENO;  // the terminal, whatever standard input and output are
  termios own{};
  tcgetattr(tty, &own);
  const pid_t job = fork();
  if (job < 0) _exit(125);
  if (job == 0) {
    setpgid(0, 0);
    tcsetpgrp(tty, getpid());
    close(commands);
    close(answers);
    exec(argv);
  }
  setpgid(job, job);
  tcsetpgrp(tty, job);
  std::optional<int> end;
  for (;;) {
    char command = 0;
    ssize_t n;
    while ((n = ::read(commands, &command, 1)) < 0 && errno == EINTR) {}
    if (n <= 0) break;
    char answer = ended;
    if (end) {
      // The program has ended: nothing to do.
    } else if (command == stop_by_tstp || command == stop_by_stop) {
      kill(job, command == stop_by_tstp ? SIGTSTP : SIGSTOP);
      const int st = wait_job(job, WUNTRACED);
      if (WIFSTOPPED(st)) {
        tcsetpgrp(tty, getpgrp());
        answer = stopped;
      } else {
        end = st;
      }
    } else if (command == state) {
      int st = 0;
      const pid_t changed = waitpid(job, &st, WUNTRACED | WNOHANG);
      if (changed == job && WIFSTOPPED(st)) answer = static_cast<char>(WSTOPSIG(st));
      else if (changed == job) end = st;
      else answer = 0;
    } else if (command == own_settings) {
      tcsetattr(tty, TCSANOW, &own);
      answer = settings_put;
    } else if (command == foreground || command == background) {
      // A program that is not stopped (one continued in the background that has not yet read
      // the terminal) gives no word of continuing: the shell does not wait for one.
      if (command == foreground) tcsetpgrp(tty, job);
      kill(job, SIGCONT);
      answer = continued;
    }
    while (::write(answers, &answer, 1) < 0 && errno == EINTR) {}
  }
  if (!end) end = wait_job(job, 0);
  if (WIFSIGNALED(*end)) {
    signal(WTERMSIG(*end), SIG_DFL);
    raise(WTERMSIG(*end));
  }
  _exit(WIFEXITED(*end) ? WEXITSTATUS(*end) : 125);
}

// A file of a few lines, open for reading and already unlinked, so that nothing is left behind.
int open_input_file() {
  char name[] = "/tmp/pty-input-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) fail("mkstemp");
  unlink(name);
  write_all(fd, "1 1\r\n0 1\r\n5\r\n\r\n");
  lseek(fd, 0, SEEK_SET);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

// A script that a test wrote (#!) runs as it is, and starts the program itself; anything else is a
// built binary, which starts through its runner where it is built for another system.
std::vector<std::string> command_for(const std::string& program) {
  char start[2] = {};
  std::ifstream(program, std::ios::binary).read(start, sizeof start);
  if (start[0] == '#' && start[1] == '!') return {program};
  return testing_support::program_command(program);
}

Exit decode(int st) {
  if (WIFSIGNALED(st)) return Exit::by_signal(WTERMSIG(st));
  return Exit::with_status(WEXITSTATUS(st));
}

// Waits for pid to end before the deadline; kills it if it does not.
Exit reap(pid_t pid, Clock::time_point deadline) {
  int st = 0;
  for (;;) {
    pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return decode(st);
    if (r < 0 && errno != EINTR) fail("waitpid");
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
  return Exit{Exit::hang, 0};
}

void make_pipe(int fds[2]) {
  if (pipe(fds) < 0) fail("pipe");
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
}

void ignore_sigpipe() {
  // A program that ends before it has read its input must not take the test down with it.
  static const bool done = [] {
    signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)done;
}

// The sessions compare the bytes a program writes to a Unix terminal, and the terminal's settings.
// A Windows program under wine writes to a console that wine draws on the terminal in its own
// escape sequences and settings, so none of these tests holds for it; each is skipped. So is each
// for a program built for the web: its terminal is the page's (its tests are web/tests/), and node
// gives it none.
class UnixTerminalsOnly : public testing::Environment {
 public:
  void SetUp() override {
    if (testing_support::programs_for_windows())
      GTEST_SKIP() << "the programs are built for Windows: a Windows console is not a Unix terminal";
    if (testing_support::programs_for_web())
      GTEST_SKIP() << "the programs are built for the web: their terminal is the page's, not a Unix terminal";
  }
};
[[maybe_unused]] testing::Environment* const unix_terminals_only =
    testing::AddGlobalTestEnvironment(new UnixTerminalsOnly);

}  // namespace

HangUpIgnored::HangUpIgnored(const std::string& program) {
  char dir[] = "/tmp/pty-hangup-XXXXXX";
  if (mkdtemp(dir) == nullptr) fail("mkdtemp");
  dir_ = dir;
  std::ofstream(script()) << "#!/bin/sh\ntrap '' HUP\nexec " << testing_support::shell_command(program) << " 2>"
                          << errors() << "\n";
  chmod(script().c_str(), 0755);
}

HangUpIgnored::~HangUpIgnored() {
  unlink(script().c_str());
  unlink(errors().c_str());
  rmdir(dir_.c_str());
}

void PrintTo(const Exit& e, std::ostream* os) {
  switch (e.kind) {
    case Exit::status: *os << "exit status " << e.value; break;
    case Exit::signal: *os << "killed by signal " << e.value << " (" << strsignal(e.value) << ")"; break;
    case Exit::hang: *os << "still running when the hang guard ran out"; break;
  }
}

std::string describe(const termios& t) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "iflag %#o oflag %#o cflag %#o lflag %#o cc", t.c_iflag, t.c_oflag, t.c_cflag,
                t.c_lflag);
  std::string s = buf;
  for (cc_t c : t.c_cc) s += ' ' + std::to_string(c);
  return s;
}

Session::Session(const std::string& program, Stdin in, Stdout out, const std::vector<std::string>& args, Shell shell,
                 const Setup& setup) {
  ignore_sigpipe();
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) < 0) fail("openpty");
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  // The system's default settings, but with output passed through untouched, so that the tests see
  // exactly the bytes the program wrote (no line feed widened by the terminal).
  termios t;
  tcgetattr(slave, &t);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(slave, TCSANOW, &t);
  tcgetattr(master, &start_);
  tty_.fd = master;

  int in_fd = -1;
  int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1};
  if (in == Stdin::null_device && (in_fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) < 0) fail("open /dev/null");
  if (in == Stdin::pipe) {
    make_pipe(in_pipe);
    in_fd = in_pipe[0];
    stdin_pipe_ = in_pipe[1];
  }
  if (in == Stdin::file) in_fd = open_input_file();
  if (in == Stdin::other_terminal) {
    if (openpty(&other_master_, &in_fd, nullptr, nullptr, &size) < 0) fail("openpty");
    fcntl(other_master_, F_SETFD, FD_CLOEXEC);
    fcntl(in_fd, F_SETFD, FD_CLOEXEC);
    tcgetattr(other_master_, &other_start_);
  }
  int err_pipe[2] = {-1, -1};
  if (setup.err != Stderr::terminal) {
    make_pipe(err_pipe);
    if (setup.err == Stderr::reader_gone) {
      close(err_pipe[0]);
      err_pipe[0] = -1;
    } else {
      // Filled while non-blocking, then blocking again, as the program gets it.
      const int flags = fcntl(err_pipe[1], F_GETFL);
      fcntl(err_pipe[1], F_SETFL, flags | O_NONBLOCK);
      const std::string filler(4096, '.');
      while (::write(err_pipe[1], filler.data(), filler.size()) > 0 || errno == EINTR) {}
      while (::write(err_pipe[1], filler.data(), 1) > 0 || errno == EINTR) {}
      fcntl(err_pipe[1], F_SETFL, flags);
      stderr_pipe_ = err_pipe[0];
    }
  }
  if (setup.non_blocking) fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
  int commands[2] = {-1, -1}, answers[2] = {-1, -1};
  if (shell == Shell::job_control) {
    make_pipe(commands);
    make_pipe(answers);
    shell_commands_ = commands[1];
    shell_answers_ = answers[0];
  }
  if (out == Stdout::pipe) {
    make_pipe(out_pipe);
    stdout_.fd = out_pipe[0];
  }
  std::vector<std::string> command = command_for(program);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) fail("fork");
  if (pid_ == 0) {
    if (login_tty(slave) < 0) _exit(126);  // new session, the terminal as 0, 1, 2 and as controlling terminal
    if (in_fd >= 0) dup2(in_fd, STDIN_FILENO);
    if (in == Stdin::closed) close(STDIN_FILENO);
    if (out_pipe[1] >= 0) dup2(out_pipe[1], STDOUT_FILENO);
    if (err_pipe[1] >= 0) dup2(err_pipe[1], STDERR_FILENO);
    if (shell == Shell::job_control) {
      // The shell runs on without exec: the test's ends of the terminal and the pipes are closed
      // by hand, so that the shell sees the end of its commands and the terminal can hang up.
      for (int fd : {master, commands[1], answers[0], in_pipe[1], out_pipe[0]})
        if (fd >= 0) close(fd);
      run_job_shell(argv.data(), commands[0], answers[1]);
    }
    exec(argv.data(), setup.argv0.empty() ? nullptr : setup.argv0.c_str());
  }
  close(slave);
  if (err_pipe[1] >= 0) close(err_pipe[1]);
  if (in_fd >= 0) close(in_fd);
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  for (int fd : {commands[0], answers[1]})
    if (fd >= 0) close(fd);
}

Session::~Session() {
  if (pid_ > 0 && !exit_) {
    kill(pid_, SIGKILL);
    int st;
    while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {}
  }
  for (int fd : {tty_.fd, stdout_.fd, stdin_pipe_, shell_commands_, shell_answers_, stderr_pipe_, other_master_})
    if (fd >= 0) close(fd);
}

void Session::type(std::string_view keys) { write_all(tty_.fd, keys); }

void Session::feed(std::string_view data) { write_all(stdin_pipe_, data); }

void Session::close_input() {
  if (stdin_pipe_ >= 0) close(stdin_pipe_);
  stdin_pipe_ = -1;
}

void Session::hang_up() {
  if (tty_.fd >= 0) close(tty_.fd);
  tty_.fd = -1;
  tty_.ended = true;
}

bool Session::pump(int timeout_ms) {
  Channel* channels[] = {&tty_, &stdout_};
  pollfd fds[2];
  Channel* polled[2];
  nfds_t n = 0;
  for (Channel* ch : channels) {
    if (!ch->open()) continue;
    fds[n] = pollfd{ch->fd, POLLIN, 0};
    polled[n++] = ch;
  }
  int r = poll(fds, n, timeout_ms);
  if (r < 0 && errno == EINTR) return true;
  if (r < 0) fail("poll");
  if (r == 0) return false;
  for (nfds_t i = 0; i < n; ++i) {
    if (fds[i].revents == 0) continue;
    char buf[4096];
    ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
    if (got > 0) polled[i]->data.append(buf, static_cast<std::size_t>(got));
    else if (got == 0 || errno != EINTR) polled[i]->ended = true;  // EIO: the terminal's last user is gone
  }
  return true;
}

std::optional<std::string> Session::read_until(Channel& ch, std::string_view marker) {
  auto deadline = Clock::now() + hang_guard;
  for (;;) {
    std::size_t at = ch.data.find(marker, ch.seen);
    if (at != std::string::npos) {
      std::string between = ch.data.substr(ch.seen, at - ch.seen);
      ch.seen = at + marker.size();
      return between;
    }
    if (!ch.open() || ms_left(deadline) == 0) return std::nullopt;
    pump(ms_left(deadline));
  }
}

std::optional<std::string> Session::read_until(std::string_view marker) { return read_until(tty_, marker); }

std::optional<std::string> Session::read_stdout_until(std::string_view marker) { return read_until(stdout_, marker); }

bool Session::wait_for_settings(const std::function<bool(const termios&)>& ready) {
  auto deadline = Clock::now() + hang_guard;
  while (!ready(settings())) {
    if (ms_left(deadline) == 0) return false;
    pump(5);  // takes in output while it waits, so the program never blocks on a full terminal
  }
  return true;
}

termios Session::settings() const {
  termios t{};
  if (tcgetattr(tty_.fd, &t) < 0) fail("tcgetattr");
  return t;
}

pid_t Session::foreground_group() const { return tcgetpgrp(tty_.fd); }

std::size_t Session::unread_on_terminal() const {
  int n = 0;
  if (tty_.fd < 0 || ioctl(tty_.fd, FIONREAD, &n) < 0) return 0;
  return static_cast<std::size_t>(n);
}

termios Session::other_settings() const {
  termios t{};
  if (tcgetattr(other_master_, &t) < 0) fail("tcgetattr");
  return t;
}

std::string Session::drain_stderr(std::size_t n) {
  std::string taken;
  auto deadline = Clock::now() + hang_guard;
  char buf[4096];
  while (stderr_pipe_ >= 0 && (n == 0 || taken.size() < n) && ms_left(deadline) > 0) {
    pollfd p{stderr_pipe_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) {
      pump(5);  // takes in the terminal's output meanwhile
      continue;
    }
    const std::size_t want = n == 0 ? sizeof buf : std::min(sizeof buf, n - taken.size());
    const ssize_t got = ::read(stderr_pipe_, buf, want);
    if (got <= 0) break;  // the end: the program has gone
    taken.append(buf, static_cast<std::size_t>(got));
  }
  return taken;
}

char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  const std::size_t paren = std::getline(stat, line) ? line.rfind(')') : std::string::npos;
  if (paren == std::string::npos || paren + 2 >= line.size()) return 0;
  return line[paren + 2];
}

Exit Session::wait_exit() {
  if (exit_) return *exit_;
  if (shell_commands_ >= 0) close(shell_commands_);
  shell_commands_ = -1;
  auto deadline = Clock::now() + hang_guard;
  while ((tty_.open() || stdout_.open()) && ms_left(deadline) > 0) pump(ms_left(deadline));
  exit_ = reap(pid_, deadline);
  return *exit_;
}

char Session::tell_shell(char command) {
  if (shell_commands_ < 0) throw std::logic_error("no shell to tell: the session was started without one");
  write_all(shell_commands_, std::string_view(&command, 1));
  auto deadline = Clock::now() + hang_guard;
  while (ms_left(deadline) > 0) {
    pollfd p{shell_answers_, POLLIN, 0};
    if (poll(&p, 1, 0) > 0) {
      char answer = 0;
      if (::read(shell_answers_, &answer, 1) == 1) return answer;
      return ended;  // the shell is gone
    }
    pump(5);  // takes in output while it waits, so the program never blocks on a full terminal
  }
  return ended;
}

bool Session::stop_job(int sig) {
  if (sig != SIGTSTP && sig != SIGSTOP) throw std::invalid_argument("a job is stopped by SIGTSTP or SIGSTOP");
  return tell_shell(sig == SIGTSTP ? stop_by_tstp : stop_by_stop) == stopped;
}

void Session::shell_settings() {
  if (tell_shell(own_settings) != settings_put) throw std::runtime_error("the shell did not answer");
}

bool Session::continue_in_foreground() { return tell_shell(foreground) == continued; }

bool Session::continue_in_background() { return tell_shell(background) == continued; }

int Session::job_stopped_by() {
  const char answer = tell_shell(state);
  return answer == ended ? -1 : answer;
}

void expect_stop(Session& s, const Exit& expected, const std::string& report) {
  EXPECT_EQ(s.wait_exit(), expected);
  if (report.empty())
    EXPECT_EQ(s.screen().find("Runtime error"), std::string::npos) << testing_support::visible(s.screen());
  else EXPECT_TRUE(std::regex_search(s.screen(), std::regex(report))) << testing_support::visible(s.screen());
  EXPECT_EQ(describe(s.settings()), describe(s.settings_at_start()));
}

void Session::resize(unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  if (ioctl(tty_.fd, TIOCSWINSZ, &size) < 0) fail("TIOCSWINSZ");
}

}  // namespace pty
