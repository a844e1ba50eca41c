// The end-to-end runner: fork, a new session, pipes on all three standard streams, a poll loop
// that feeds input while collecting output (so large inputs and outputs cannot deadlock), and a
// hang guard.
#include "tests/support/run_binary.hpp"

#include "tests/support/programs_under_test.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace testing_support {

namespace {

constexpr auto hang_guard = std::chrono::seconds(60);

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// A pipe whose ends the programs do not inherit (pipe2's O_CLOEXEC is not everywhere).
int pipe_cloexec(int fds[2]) {
  if (pipe(fds) < 0) return -1;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  return 0;
}

}  // namespace

std::string program_path(std::string_view name) {
  return std::string(BIN_DIR) + "/" + std::string(name) + under_test::suffix;
}

std::vector<std::string> program_command(const std::string& path) {
  std::vector<std::string> command;
  for (const char* const* word = under_test::runner; *word != nullptr; ++word) command.emplace_back(*word);
  command.push_back(path);
  return command;
}

std::string shell_command(const std::string& path) {
  std::string line;
  for (const std::string& word : program_command(path)) {
    if (!line.empty()) line += ' ';
    line += '\'';
    for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

bool programs_for_windows() { return under_test::for_windows; }

bool programs_for_web() { return under_test::for_web; }

bool programs_emulated() { return under_test::runner[0] != nullptr; }

bool argv0_settable() { return !programs_emulated() || *under_test::argv0_option != '\0'; }

namespace {

RunResult run_once(const std::string& path, std::string_view input, const RunOptions& options) {
  std::vector<std::string> command = program_command(path);
  if (options.argv0 != nullptr) {
    if (!programs_emulated()) {
      command.insert(command.begin(), {"-a", options.argv0});  // peak-memory's own option
    } else if (*under_test::argv0_option != '\0') {
      command.insert(command.end() - 1, {under_test::argv0_option, options.argv0});  // the runner's
    } else {
      ADD_FAILURE() << "the runner cannot set a program's argv[0]";
      return {};
    }
  }
  command.insert(command.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv{const_cast<char*>(PEAK_MEMORY)};
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  RunResult result;
  // A program may end before it has read all its input; the runner must survive feeding it.
  static const bool sigpipe_ignored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;
  (void)sigpipe_ignored;
  int in[2], out[2], err[2], memory[2];
  if (pipe_cloexec(in) < 0 || pipe_cloexec(out) < 0 || pipe_cloexec(err) < 0 || pipe_cloexec(memory) < 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return result;
  }
  if (options.stdout_reader_gone) {
    close(out[0]);
    out[0] = -1;
  }
  const bool stderr_piped = options.stderr_file == nullptr && !options.stderr_closed;
  if (!stderr_piped || options.stderr_reader_gone) {
    close(err[0]);
    err[0] = -1;
  }
  pid_t pid = fork();
  if (pid == 0) {
    setsid();  // no controlling terminal: the programs must not find one to bind to
    if (options.stdin_file != nullptr) {
      int fd = open(options.stdin_file, O_RDONLY);
      if (fd < 0) _exit(126);
      dup2(fd, STDIN_FILENO);
    } else {
      dup2(in[0], STDIN_FILENO);
    }
    if (options.stdout_file != nullptr) {
      int fd = open(options.stdout_file, O_WRONLY);
      if (fd < 0) _exit(126);
      dup2(fd, STDOUT_FILENO);
    } else {
      dup2(out[1], STDOUT_FILENO);
    }
    if (options.stderr_file != nullptr) {
      int fd = open(options.stderr_file, O_WRONLY);
      if (fd < 0) _exit(126);
      dup2(fd, STDERR_FILENO);
    } else if (options.stderr_closed) {
      close(STDERR_FILENO);
    } else {
      dup2(err[1], STDERR_FILENO);
    }
    dup2(memory[1], 3);  // where peak-memory reports
    signal(SIGPIPE, SIG_DFL);
    execv(PEAK_MEMORY, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  close(memory[1]);
  set_nonblocking(in[1]);
  std::size_t fed = 0;
  if (input.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + hang_guard;
  int open_outputs = (out[0] >= 0 ? 1 : 0) + (err[0] >= 0 ? 1 : 0);
  // With neither output to read to its end, the end of the run is the end of peak-memory's report
  // pipe, which it holds until the program has ended.
  const bool outputs_unread = open_outputs == 0;
  bool ended = false;
  while (open_outputs > 0 || (outputs_unread && !ended)) {
    pollfd fds[4] = {
        {out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {outputs_unread ? memory[0] : -1, POLLIN, 0}, {in[1], POLLOUT, 0}};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.hung = true;
      kill(-pid, SIGKILL);  // the program and peak-memory, its parent, in their own session
      break;
    }
    if (poll(fds, in[1] >= 0 ? 4 : 3, static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[2].revents != 0) ended = true;  // the report is there, or its writer gone
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[65536];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --open_outputs;
      }
    }
    if (in[1] >= 0 && (fds[3].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(in[1], input.data() + fed, input.size() - fed);
      if (n > 0) fed += static_cast<std::size_t>(n);
      if (fed == input.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        close(in[1]);  // all fed, or the program stopped reading
        in[1] = -1;
      }
    }
  }
  for (int fd : {in[1], out[0], err[0]})
    if (fd >= 0) close(fd);
  int wstatus = 0;
  rusage usage{};
  while (wait4(pid, &wstatus, 0, &usage) < 0 && errno == EINTR) {}
  char report[32] = {};
  ssize_t got = read(memory[0], report, sizeof report - 1);
  close(memory[0]);
  result.peak_kib = got > 0 ? std::atol(report) : 0;
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
  return result;
}

}  // namespace

RunResult run_binary(const std::string& path, std::string_view input, const RunOptions& options) {
  RunResult result = run_once(path, input, options);
  // Wine now and then fails to start a program while its services are busy: status 1 with nothing
  // on either output. No program of ours ends with status 1 without a message, so such a run is
  // wine's, and is made once more.
  if (programs_for_windows() && result.status == 1 && result.out.empty() && result.err.empty())
    result = run_once(path, input, options);
  return result;
}

std::string repeated(std::size_t n, std::string_view piece) {
  std::string out;
  out.reserve(n * piece.size());
  for (std::size_t k = 0; k < n; ++k) out += piece;
  return out;
}

std::string visible(std::string_view bytes) {
  std::string s;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    switch (c) {
      case '\r': s += "\\r"; break;
      case '\n': s += "\\n"; break;
      case '\t': s += "\\t"; break;
      case '\\': s += "\\\\"; break;
      default:
        if (c < 32 || c >= 127) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          s += hex;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  return s;
}

std::string unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes += text[i];
      continue;
    }
    switch (text[++i]) {
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 't': bytes += '\t'; break;
      default: bytes += text[i];
    }
  }
  return bytes;
}

// With CASE_SEEDS_DIR set, every row's input is also kept as a file, as seeds for the fuzzers.
void keep_as_seed(std::string_view program, std::string_view input) {
  const char* dir = std::getenv("CASE_SEEDS_DIR");
  if (dir == nullptr) return;
  std::string path = dir;
  path.append("/").append(program);
  mkdir(path.c_str(), 0755);
  path.append("/").append(std::to_string(std::hash<std::string_view>{}(input)));
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
}

// With CASE_TABLE_DUMP_DIR set, every row is also kept whole, so that other runners (the programs
// in a browser) can run the same tables: DIR/PROGRAM/HASH.case holds the row's name, its exit
// status and the sizes of input, output and standard error, one to a line, then those bytes.
void keep_row(std::string_view program, const Case& c) {
  const char* dir = std::getenv("CASE_TABLE_DUMP_DIR");
  if (dir == nullptr) return;
  std::string path = dir;
  mkdir(path.c_str(), 0755);
  path.append("/").append(program);
  mkdir(path.c_str(), 0755);
  std::string row = std::string(c.name) + "\n" + std::to_string(c.status) + "\n" + std::to_string(c.input.size()) +
                    "\n" + std::to_string(c.output.size()) + "\n" + std::to_string(c.err.size()) + "\n";
  row.append(c.input).append(c.output).append(c.err);
  path.append("/").append(std::to_string(std::hash<std::string>{}(row))).append(".case");
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(row.data(), 1, row.size(), f);
    std::fclose(f);
  }
}

void check_cases(std::string_view program, const std::vector<Case>& cases) {
  const std::string path = program_path(program);
  for (const Case& c : cases) {
    keep_as_seed(program, c.input);
    keep_row(program, c);
    SCOPED_TRACE(std::string(program) + ": " + c.name);
    RunResult r = run_binary(path, c.input);
    if (r.hung) {
      ADD_FAILURE() << "hung on input \"" << visible(c.input).substr(0, 200) << "\"";
      continue;
    }
    if (r.signal != 0) {
      ADD_FAILURE() << "killed by signal " << r.signal << " (" << strsignal(r.signal) << ")\nstderr: " << r.err;
      continue;
    }
    EXPECT_EQ(visible(r.out), visible(c.output)) << "stdout differs";
    EXPECT_EQ(r.err, c.err) << "stderr differs";
    EXPECT_EQ(r.status, c.status) << "exit status differs";
  }
}

}  // namespace testing_support
