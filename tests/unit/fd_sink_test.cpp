// The descriptor sink on a pipe left non-blocking, as a parent process may hand one over: a write
// of more than the pipe holds goes out in pieces, each short write resumed where it stopped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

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
