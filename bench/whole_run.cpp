// Whole runs of program binaries on files, for the benchmarks.
#include "bench/whole_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace whole_run {

std::string program(std::string_view name) { return std::string(BIN_DIR "/") + std::string(name); }
std::string reference(std::string_view name) { return std::string(REFERENCE_DIR "/") + std::string(name); }

// The temporary stream is flushed and closed at the end of its statement, so the whole content is
// on disk before a run can open the returned path. The mkdir makes one level only, and on later
// calls it simply finds the folder there.
std::string input_file(std::string_view name, const std::string& content) {
  std::string dir = INPUT_DIR;
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "/" + std::string(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

int run(const std::string& binary, const std::string& input_path, const std::string& output_path) {
  // posix_spawn rather than fork: the time of a run must not depend on the size of the
  // benchmark process, whose pages a fork would copy.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, input_path.c_str(), O_RDONLY, 0);
  // O_TRUNC empties a file left by an earlier run, so a shorter output keeps no tail of the old
  // one.
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // no controlling terminal
  char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, binary.c_str(), &files, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  int status = 0;
  // The pid is valid only after a successful spawn, so that test must come first; -1 lies outside
  // the exit statuses 0 to 255.
  if (spawned != 0 || waitpid(pid, &status, 0) < 0) return -1;
  // A child killed by signal 11 gives 139, the same value as a plain exit with status 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string output_of(const std::string& binary, const std::string& input_path) {
  std::string path = input_path + ".out";
  run(binary, input_path, path);
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void time_runs(benchmark::State& state, const std::string& binary, const std::string& input_path) {
  for (auto _ : state) {
    int status = run(binary, input_path);
    if (status != 0) {
      // SkipWithError does not leave the loop by itself, hence the break.
      state.SkipWithError(("exit status " + std::to_string(status)).c_str());
      break;
    }
  }
}

bool same_as_reference(benchmark::State& state, std::string_view name, const std::string& input_path) {
  // Both runs write the same scratch path, which works because each output is read into its own
  // string before the other run starts.
  if (output_of(program(name), input_path) == output_of(reference(name), input_path)) return true;
  state.SkipWithError("the program and its reference write different output");
  return false;
}

}  // namespace whole_run
