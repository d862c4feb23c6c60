// File system access for the data files and tree lists.
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace varno::files {

bool TextFile::open(const std::string& path) {
  close();
  path_ = path;
  line_ = 0;
  errno = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    status_ = EISDIR;
    return false;
  }
  in_.open(path, std::ios::in | std::ios::binary);
  status_ = in_.is_open() ? 0 : (errno != 0 ? errno : ENOENT);
  return in_.is_open();
}

void TextFile::close() {
  if (in_.is_open()) in_.close();
  in_.clear();
}

bool TextFile::next(std::string& line) {
  if (!in_.is_open() || !std::getline(in_, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++line_;
  return true;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

bool listFolder(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return false;
  for (const auto& e : it) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return true;
}

int replaceFile(const std::string& path, const std::string& content) {
  std::filesystem::path target(path);
  std::filesystem::path dir = target.parent_path();
  std::string tmpl = (dir.empty() ? std::string(".") : dir.string()) + "/.varno-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return errno;
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(name.data());
      return e;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int e = errno;
    ::unlink(name.data());
    return e;
  }
  // mkstemp makes the file private; a data file is shared like any other.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(name.data(), 0666 & ~mask);
  if (std::rename(name.data(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(name.data());
    return e;
  }
  return 0;
}

}  // namespace varno::files
