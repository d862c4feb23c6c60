// The delivered data files. An installed program finds them beside its bin folder, so a tree
// moved as a whole (another prefix, a DESTDIR) still finds its own; a program run from its
// build uses the source tree's data folder, which the build names.
#include "platform/delivered_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#ifndef VARNO_SOURCE_DATA
#define VARNO_SOURCE_DATA ""
#endif
#ifndef VARNO_DATA_FROM_BIN
#define VARNO_DATA_FROM_BIN "../share/varno"
#endif

namespace varno::delivered {

namespace fs = std::filesystem;

std::string ownExecutable() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string dataFolder(const std::string& exePath, const std::string& sourceData) {
  std::error_code ec;
  if (!exePath.empty()) {
    fs::path installed = (fs::path(exePath).parent_path() / VARNO_DATA_FROM_BIN).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  if (!sourceData.empty() && fs::is_directory(sourceData, ec)) return sourceData;
  return {};
}

std::string dataFolder() { return dataFolder(ownExecutable(), VARNO_SOURCE_DATA); }

std::vector<std::string> fileNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  for (const auto& e : it) {
    std::string n = e.path().filename().string();
    if (!n.empty() && n[0] != '.' && e.is_regular_file(ec)) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Writes all of n bytes, retrying short writes; false on an error (errno set).
bool writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

int copyNew(const std::string& from, const std::string& to, const std::string& name) {
  std::string src = from + "/" + name;
  std::string dst = to + "/" + name;
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  // O_EXCL: a file that is already there (or appears meanwhile) is never replaced.
  int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    int e = errno;
    ::close(in);
    return e;
  }
  char buf[65536];
  int err = 0;
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) err = errno;
    if (r <= 0) break;
    if (!writeAll(out, buf, static_cast<std::size_t>(r))) {
      err = errno;
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0 && err == 0) err = errno;
  if (err != 0) ::unlink(dst.c_str());
  return err;
}

}  // namespace varno::delivered
