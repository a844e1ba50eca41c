// A program run on a pseudo-terminal, as a user at a terminal would run it: keys typed, the screen
// read, the exit seen, and the terminal's settings compared before and after.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pty {

// How a program ended. A program still running when the hang guard runs out is killed and ends
// as `hang`.
struct Exit {
  enum Kind { status, signal, hang } kind;
  int value;  // the exit status, or the signal number

  static Exit with_status(int s) { return {status, s}; }
  static Exit by_signal(int s) { return {signal, s}; }
  friend bool operator==(const Exit&, const Exit&) = default;
};
void PrintTo(const Exit& e, std::ostream* os);

// A terminal's settings as one comparable line: modes in hex, then every control character.
std::string describe(const termios& t);

// Whether the settings hand each key over at once, as a program waiting for a single key sets them.
inline bool reads_single_keys(const termios& t) { return (t.c_lflag & ICANON) == 0; }

// Standard input the terminal, /dev/null, a pipe, a file (of a few lines, a whole input of
// fest-scan's), closed (so that the next file the program opens gets descriptor 0), or a second
// terminal, which is not the program's controlling terminal.
enum class Stdin { terminal, null_device, pipe, file, closed, other_terminal };
enum class Stdout { terminal, pipe };

// Whether the program runs as a job of a shell with job control: the shell, the terminal's session
// leader, starts it in a process group of its own in the terminal's foreground, and stops it,
// continues it and hands it the terminal as the test tells it to (Session::stop_job and the rest).
// Without one, the program is the session leader itself, and always in the foreground.
enum class Shell { none, job_control };

// Standard error the terminal, a pipe whose reader has gone, or a pipe that the session has filled
// to the last byte before the program starts and reads only when told (Session::drain_stderr).
enum class Stderr { terminal, reader_gone, full_pipe };

// How the start differs further from a shell's plain one.
struct Setup {
  Stderr err = Stderr::terminal;
  // The terminal's open file left non-blocking (O_NONBLOCK), as a starter may leave it; standard
  // input, output and error share it where they are the terminal.
  bool non_blocking = false;
  std::string argv0;  // the program's argv[0], if not its path (not through a runner)
};

class Session {
 public:
  // Starts program, with args, with the pseudo-terminal as its controlling terminal and standard
  // error, and as its standard input and output unless they are redirected.
  explicit Session(const std::string& program, Stdin in = Stdin::terminal, Stdout out = Stdout::terminal,
                   const std::vector<std::string>& args = {}, Shell shell = Shell::none, const Setup& setup = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Bytes typed at the terminal's keyboard.
  void type(std::string_view keys);
  // Bytes written into the pipe on standard input, and that pipe's end.
  void feed(std::string_view data);
  void close_input();
  // Closes the terminal from its far end, as a terminal window closed while the program runs: its
  // reads of the terminal fail from then on. The terminal's output and settings are gone with it.
  void hang_up();
  // Gives the terminal another size, as a terminal window resized.
  void resize(unsigned short columns, unsigned short rows = 24);

  // Waits until marker appears in the terminal's output after the previous marker, and gives what
  // came in between; nothing if the program ended or the hang guard ran out first.
  std::optional<std::string> read_until(std::string_view marker);
  // The same for the pipe on standard output.
  std::optional<std::string> read_stdout_until(std::string_view marker);

  // Everything the terminal has shown so far, and the part after the last marker.
  const std::string& screen() const { return tty_.data; }
  std::string rest() const { return tty_.data.substr(tty_.seen); }
  // Everything that came through the pipe on standard output so far.
  const std::string& piped_output() const { return stdout_.data; }

  // Waits until the terminal's settings satisfy ready, e.g. until the program reads single keys.
  bool wait_for_settings(const std::function<bool(const termios&)>& ready);
  termios settings() const;
  // The program's process id (the shell's, under Shell::job_control).
  pid_t pid() const { return pid_; }
  // Under Stderr::full_pipe: takes n bytes out of the pipe, or all it holds (n = 0), waiting for
  // them while the program runs; what it took.
  std::string drain_stderr(std::size_t n = 0);
  // Under Stdin::other_terminal: the settings of that terminal, now and before the program started.
  termios other_settings() const;
  const termios& other_settings_at_start() const { return other_start_; }
  // How many bytes the program has written to the terminal that the session has not yet taken in.
  std::size_t unread_on_terminal() const;
  // The process group in the terminal's foreground: a shell's, or the job's it runs there.
  pid_t foreground_group() const;
  const termios& settings_at_start() const { return start_; }

  // Waits for the program to end, taking in all of its output first. Under a shell, the shell is
  // told first that no more commands come.
  Exit wait_exit();

  // Under Shell::job_control. The shell stops the program by sig (kill -TSTP or kill -STOP) and,
  // once it has stopped, takes the terminal's foreground back; false if it ended instead.
  bool stop_job(int sig);
  // The shell puts the terminal in its own settings, those it had before the program started, as
  // a shell does when a job has stopped.
  void shell_settings();
  // fg: the shell hands the program the terminal's foreground and continues it; bg: it continues it
  // and keeps the foreground. False if the program had ended.
  bool continue_in_foreground();
  bool continue_in_background();
  // The signal that has stopped the program since the shell last saw it stop, 0 if none has, -1
  // if the program has ended.
  int job_stopped_by();

 private:
  struct Channel {
    int fd = -1;
    std::string data;
    std::size_t seen = 0;  // end of the last marker found
    bool ended = false;    // end of file, or the terminal closed by the program's end
    bool open() const { return fd >= 0 && !ended; }
  };
  std::optional<std::string> read_until(Channel& ch, std::string_view marker);
  bool pump(int timeout_ms);      // reads what is ready; false when nothing came in time
  char tell_shell(char command);  // the shell's answer, taking in output while it waits

  pid_t pid_ = -1;
  std::optional<Exit> exit_;
  termios start_{};
  Channel tty_;
  Channel stdout_;
  int stdin_pipe_ = -1;
  int shell_commands_ = -1, shell_answers_ = -1;
  int stderr_pipe_ = -1;
  int other_master_ = -1;
  termios other_start_{};
};

// The state of process pid as the system shows it (R running, S sleeping, T stopped, Z ended but
// not yet waited for), 0 once it is gone; from /proc, which only some systems have (0 there too).
char process_state(pid_t pid);

// A program run with hang-up ignored, as under nohup, through a script of its own, and its standard
// error kept in a file, since the terminal goes away before the program ends.
class HangUpIgnored {
 public:
  explicit HangUpIgnored(const std::string& program);
  ~HangUpIgnored();
  HangUpIgnored(const HangUpIgnored&) = delete;
  HangUpIgnored& operator=(const HangUpIgnored&) = delete;
  std::string script() const { return dir_ + "/run"; }
  std::string errors() const { return dir_ + "/stderr"; }

 private:
  std::string dir_;
};

// Checks that the program ended as expected, with a run-time report matching report (a regular
// expression) or with no report at all when report is empty, and with the terminal's settings as
// they were before it started.
void expect_stop(Session& s, const Exit& expected, const std::string& report);

}  // namespace pty
