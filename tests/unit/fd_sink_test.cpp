// Writes to descriptors on POSIX systems. The descriptor sink on a pipe left non-blocking, as a
// parent process may hand one over: a write of more than the pipe holds goes out in pieces, each
// short write resumed where it stopped. A message's write into a pipe whose reader has gone: it
// fails, and the pipe signal neither ends the test nor stays pending, while one that was pending
// before stays so, and the signal mask is as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

#include "console/descriptors.hpp"
#include "console/io.hpp"

TEST(FdSink, ShortWritesToANonBlockingPipeKeepEveryByteInOrder) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
  // 1 MiB, sixteen times what the pipe holds, in bytes that change from place to place, so that a
  // piece written twice, skipped or taken from outside the data shows.
  std::string data(1 << 20, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 251);
  std::string received;
  std::thread reader([&] {
    char buf[1000];  // a little at a time: the writer finds the pipe full again and again
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) received.append(buf, static_cast<std::size_t>(n));
  });
  console::FdSink sink(fds[1], console::WriteOut::buffered);
  EXPECT_TRUE(sink.write(reinterpret_cast<const unsigned char*>(data.data()), data.size()));
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(received.size(), data.size());
  EXPECT_TRUE(received == data) << "the bytes differ from the first at "
                                << std::mismatch(data.begin(), data.end(), received.begin(), received.end()).first -
                                       data.begin();
}

namespace {

bool pipe_signal_pending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

bool pipe_signal_blocked() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

// The write end of a pipe whose read end is closed.
int pipe_without_reader() {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  close(fds[0]);
  return fds[1];
}

// Whether a write of a message into a pipe without reader fails with EPIPE.
bool message_write_fails_with_epipe(int fd) {
  const unsigned char message[] = "a message\n";
  errno = 0;
  const bool written = console::descriptors::write_all_without_pipe_signal(fd, message, sizeof message - 1);
  return !written && errno == EPIPE;
}

}  // namespace

// The pipe signal at its default action would end the test here.
TEST(MessageWrite, IntoAPipeWithoutReaderFailsWithoutThePipeSignal) {
  struct sigaction old {
  }, dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGPIPE, &dfl, &old);
  const int fd = pipe_without_reader();
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(message_write_fails_with_epipe(fd));
  EXPECT_FALSE(pipe_signal_pending());
  EXPECT_FALSE(pipe_signal_blocked()) << "the mask is put back";
  close(fd);
  sigaction(SIGPIPE, &old, nullptr);
}

TEST(MessageWrite, APipeSignalPendingBeforeStaysPendingAndBlocked) {
  sigset_t pipe_signal, before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  const int fd = pipe_without_reader();
  ASSERT_GE(fd, 0);
  {
    SCOPED_TRACE("none pending before");
    EXPECT_TRUE(message_write_fails_with_epipe(fd));
    EXPECT_FALSE(pipe_signal_pending()) << "the signal this write raised is taken back";
    EXPECT_TRUE(pipe_signal_blocked());
  }
  {
    SCOPED_TRACE("one pending before");
    raise(SIGPIPE);
    ASSERT_TRUE(pipe_signal_pending());
    EXPECT_TRUE(message_write_fails_with_epipe(fd));
    EXPECT_TRUE(pipe_signal_pending()) << "a signal the write did not raise is not its to take";
    EXPECT_TRUE(pipe_signal_blocked());
    int taken = 0;
    sigwait(&pipe_signal, &taken);
  }
  close(fd);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TEST(MessageWrite, ElsewhereWritesAsAnyWriteDoes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const unsigned char message[] = "a message\n";
  EXPECT_TRUE(console::descriptors::write_all_without_pipe_signal(fds[1], message, sizeof message - 1));
  close(fds[1]);
  char got[32] = {};
  EXPECT_EQ(read(fds[0], got, sizeof got), static_cast<ssize_t>(sizeof message - 1));
  EXPECT_STREQ(got, "a message\n");
  close(fds[0]);
}
