// Runs a piece of a test in a child process (to drop privileges, cap its
// memory or enter a namespace without touching the test runner) and brings
// back the text it reports.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace nebbix::test {

// The text that corps returns in the child; empty when the child died first.
inline std::string DansUnEnfant(const std::function<std::string()>& corps) {
  int tube[2];
  if (::pipe(tube) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    const std::string rapport = corps();
    (void)!::write(tube[1], rapport.data(), rapport.size());
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string rapport;
  char tampon[512];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) rapport.append(tampon, static_cast<std::size_t>(n));
  ::close(tube[0]);
  ::waitpid(pid, nullptr, 0);
  return rapport;
}

}  // namespace nebbix::test
