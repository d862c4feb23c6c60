// The printer connection on the system's file descriptors and processes.
#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

extern char** environ;

namespace varno {

namespace {

// Runs command with /bin/sh -c, its standard input the read end of a new pipe; the write
// end comes back in fd. 0 or the error number.
int spawnCommand(const std::string& command, int& fd, pid_t& pid) {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return errno;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, p[0], STDIN_FILENO);
  // The command gets the default SIGPIPE and SIGXFSZ back, like any program started from a
  // shell.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t def;
  sigemptyset(&def);
  sigaddset(&def, SIGPIPE);
  sigaddset(&def, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attr, &def);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  std::string sh = "sh", dashC = "-c", cmd = command;
  std::vector<char*> argv = {sh.data(), dashC.data(), cmd.data(), nullptr};
  int e = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(p[0]);
  if (e != 0) {
    ::close(p[1]);
    return e;
  }
  fd = p[1];
  return 0;
}

// Waits for the end of a child process.
void waitFor(pid_t pid, int& status) {
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// The loss of a command that ended while output was still due, with its exit status when
// that says something.
std::string endedEarly(int status) {
  std::string how;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    how = " with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) how = " by signal " + std::to_string(WTERMSIG(status));
  return "the printer command ended" + how + " before it had read all the output";
}

}  // namespace

Printer::~Printer() { close(); }

int Printer::open(const std::string& name) {
  close();
  name_ = name;
  sent_ = false;
  // Room for a buffer's worth of records and a record's eight control bytes past them, so that
  // keeping them never moves them.
  buf_.reserve(kBuffer + kControlRoom);
  // A reader that goes away must give a write error to report, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  if (!name.empty() && name[0] == '|') return spawnCommand(name.substr(1), fd_, pid_);
  if (name.find('\0') != std::string::npos) return EINVAL;
  int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return errno;
  // Open without waiting, write with waiting: a slow printer must not lose output. Of the
  // flags opened with, only appending is one that can be set again.
  if (::fcntl(fd, F_SETFL, O_APPEND) < 0) {
    int e = errno;
    ::close(fd);
    return e;
  }
  fd_ = fd;
  return 0;
}

void Printer::put(std::string_view bytes) {
  if (fd_ < 0) return;
  buf_.append(bytes);
  if (buf_.size() >= kBuffer) writeOut();
}

void Printer::putPieces(std::string_view control, std::string_view text) {
  put(control);
  put(text);
}

void Printer::flush() {
  if (fd_ >= 0 && !buf_.empty()) writeOut();
}

void Printer::writeOut() {
  std::size_t done = 0;
  while (done < buf_.size()) {
    ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      buf_.clear();
      if (e == EPIPE && pid_ > 0) {
        // The command has gone: its exit status says why (127: the shell found no command).
        ::close(fd_);
        fd_ = -1;
        int status = 0;
        waitFor(pid_, status);
        pid_ = -1;
        lose(endedEarly(status));
      } else {
        lose(std::strerror(e));
      }
      return;
    }
    done += static_cast<std::size_t>(n);
    sent_ = true;
  }
  buf_.clear();
}

void Printer::close() {
  if (fd_ < 0) return;
  flush();
  if (fd_ < 0) return;  // the last write failed: the connection is gone already
  const int fd = fd_;
  const pid_t pid = pid_;
  fd_ = -1;
  pid_ = -1;
  if (pid < 0) {
    if (::close(fd) != 0 && errno != EINTR) lose(std::strerror(errno));
    return;
  }
  // A read end of the pipe of our own, opened through the write end's /proc entry: the pipe
  // keeps its bytes while it is open, so what the command left unread when it ended can be
  // counted afterwards, whether it ended before this close or after it (a command that exits
  // without reading, even with status 0). It is no writer, so the command still gets its end
  // of input.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int probe = ::open(self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  int status = 0;
  int unread = 0;
  ::close(fd);
  waitFor(pid, status);
  const bool unreadOutput = probe >= 0 && ::ioctl(probe, FIONREAD, &unread) == 0 && unread > 0;
  if (probe >= 0) ::close(probe);
  if (unreadOutput) {
    lose(endedEarly(status));
  } else if (!sent_) {
    return;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    lose("the printer command ended with status " + std::to_string(WEXITSTATUS(status)));
  } else if (WIFSIGNALED(status)) {
    lose("the printer command was ended by signal " + std::to_string(WTERMSIG(status)));
  }
}

void Printer::lose(const std::string& why) {
  if (lost_.empty()) {
    lost_ = why;
    told_ = false;
  }
  if (fd_ >= 0) {
    // Nothing more goes to a printer that has failed; a command still gets its end of input.
    int fd = fd_;
    fd_ = -1;
    buf_.clear();
    ::close(fd);
    if (pid_ > 0) {
      int status = 0;
      waitFor(pid_, status);
      pid_ = -1;
    }
  }
}

bool Printer::newLoss() {
  if (told_) return false;
  told_ = true;
  return true;
}

}  // namespace varno
