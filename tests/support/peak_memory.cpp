// peak-memory: runs a program and reports the most memory it used, for the end-to-end runner.
// usage: peak-memory [-a NAME] PROGRAM [ARG...]; the peak resident size in KiB is written to
// descriptor 3. With -a, the program's argv[0] is NAME instead of PROGRAM. PROGRAM is looked up in
// PATH when it names no folder (a runner such as wine). It ends as the program did: with its exit
// status, or by its signal.
//
// The runner cannot measure this itself: a child forked from the large test process starts with
// the test's pages counted as its own. Forked from this small program, the child's count is its
// own.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  int program = 1;
  const char* argv0 = nullptr;
  if (argc > 3 && std::strcmp(argv[1], "-a") == 0) {
    argv0 = argv[2];
    program = 3;
  }
  if (argc <= program) return 125;
  const char* path = argv[program];
  if (argv0 != nullptr) argv[program] = const_cast<char*>(argv0);
  pid_t pid = fork();
  if (pid == 0) {
    close(3);
    execvp(path, argv + program);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 125;
  }
  char report[32];
  // ru_maxrss counts kilobytes, or bytes on macOS (MAXRSS_UNITS_PER_KIB, from the build).
  int n = std::snprintf(report, sizeof report, "%ld\n", static_cast<long>(usage.ru_maxrss / MAXRSS_UNITS_PER_KIB));
  if (write(3, report, static_cast<std::size_t>(n)) < 0) return 125;
  close(3);
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
