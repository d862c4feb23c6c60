// File system access for the data files and tree lists.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace varno::files {

namespace {

// The bytes of the regular file open on fd, whose size was size when it was looked at: read
// until its end, which a read that stops short exactly at that size shows at once. False on a
// read error.
bool readWhole(int fd, std::size_t size, std::string& bytes) {
  // One byte more than the size is asked for, so that a file that has grown since is seen.
  bytes.resize(size + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(2 * bytes.size());
    const std::size_t asked = bytes.size() - got;
    const ssize_t n = ::read(fd, bytes.data() + got, asked);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return false;
    }
    got += static_cast<std::size_t>(n);
    if (n == 0 || (got == size && static_cast<std::size_t>(n) < asked)) break;
  }
  bytes.resize(got);
  return true;
}

}  // namespace

bool TextFile::open(const std::string& path) {
  close();
  path_ = path;
  line_ = 0;
  notRegular_ = false;
  if (path.find('\0') != std::string::npos) {
    status_ = ENOENT;
    return false;
  }
  // A named pipe opened for reading waits for a writer, a device may wait for ever: the name
  // is opened without blocking and looked at before it is read. On a regular file the open
  // without blocking reads as any other.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    status_ = errno != 0 ? errno : ENOENT;
    return false;
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular) {
    status_ = S_ISDIR(st.st_mode) ? EISDIR : ENOENT;
    notRegular_ = true;
    ::close(fd);
    return false;
  }
  // A read that fails part way ends the file there, as a stream's would.
  readWhole(fd, static_cast<std::size_t>(st.st_size), bytes_);
  ::close(fd);
  at_ = 0;
  open_ = true;
  status_ = 0;
  return true;
}

void TextFile::close() {
  open_ = false;
  bytes_.clear();
  at_ = 0;
}

bool TextFile::next(std::string& line) {
  if (!open_ || at_ >= bytes_.size()) return false;
  const std::size_t nl = bytes_.find('\n', at_);
  // A last record without its line end counts as a record.
  const std::size_t end = nl == std::string::npos ? bytes_.size() : nl;
  std::size_t len = end - at_;
  if (len > 0 && bytes_[end - 1] == '\r') --len;
  line.assign(bytes_, at_, len);
  at_ = nl == std::string::npos ? bytes_.size() : nl + 1;
  ++line_;
  return true;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && path.find('\0') == std::string::npos && std::filesystem::exists(path, ec);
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

namespace {

// Writes all of content to fd; 0 or the error number.
int writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The file a name finally stands for: symbolic links followed one at a time (a link to a
// file not yet there gives that file's name). 0 or the error number.
int resolveLinks(const std::string& path, std::string& target) {
  namespace fs = std::filesystem;
  fs::path p(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) {
      target = p.string();
      return 0;
    }
    fs::path to = fs::read_symlink(p, ec);
    if (ec) return ec.value();
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return ELOOP;
}

// The old file rewritten where it is: the way out when its folder takes no new files, and the
// only way to write to a device or a named pipe (which a rename would replace by a plain
// file). Opened without blocking, so a pipe without a reader fails at once instead of hanging.
int rewriteInPlace(const std::string& path, const std::string& content, bool& writing) {
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  if (int fl = ::fcntl(fd, F_GETFL); fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) < 0) {
    int e = errno;
    ::close(fd);
    return e;
  }
  writing = true;
  int e = writeAll(fd, content);
  if (e == 0 && ::fsync(fd) != 0 && errno != EINVAL) e = errno;
  if (::close(fd) != 0 && e == 0) e = errno;
  return e;
}

}  // namespace

bool leftAsIs(const std::string& path, const std::string& content) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  // Opened for writing, without blocking or truncating: the open follows links to the file
  // itself and asks the system whether the user may write it, as a rewrite would. Nothing is
  // written. A name that is no regular file holds nothing here.
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  std::string bytes;
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::size_t>(st.st_size) == content.size() &&
              readWhole(fd, content.size(), bytes) && bytes == content;
  if (same) {
    // A new file of that size beside it may still fail for want of room: a file-size limit
    // below it, or a file system without a free block or a free file.
    struct rlimit lim {};
    struct statvfs fs {};
    same = ::getrlimit(RLIMIT_FSIZE, &lim) == 0 &&
           (lim.rlim_cur == RLIM_INFINITY || lim.rlim_cur >= content.size()) &&
           ::fstatvfs(fd, &fs) == 0 && fs.f_bavail != 0 && fs.f_favail != 0;
  }
  ::close(fd);
  return same;
}

int replaceFileUnlessSame(const std::string& path, const std::string& content) {
  return leftAsIs(path, content) ? 0 : replaceFile(path, content, Flush::Disk);
}

int replaceFile(const std::string& path, const std::string& content, bool& writing,
                Flush flush) {
  writing = false;
  if (path.empty() || path.find('\0') != std::string::npos) return EINVAL;
  std::string target;
  if (int e = resolveLinks(path, target); e != 0) return e;

  struct stat old {};
  const bool hadFile = ::stat(target.c_str(), &old) == 0;
  if (hadFile) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    // The rename below needs only the folder's permission; the file's own must be asked.
    if (::access(target.c_str(), W_OK) != 0) return errno;
    if (!S_ISREG(old.st_mode)) return rewriteInPlace(target, content, writing);
  } else if (errno != ENOENT) {
    return errno;
  }

  std::filesystem::path dir = std::filesystem::path(target).parent_path();
  std::string tmpl = (dir.empty() ? std::string(".") : dir.string()) + "/.varno-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    int e = errno;
    // A folder the user may not write into: the file itself may still be writable.
    if ((e == EACCES || e == EPERM) && hadFile) return rewriteInPlace(target, content, writing);
    return e;
  }
  writing = true;
  auto fail = [&](int e) {
    ::close(fd);
    ::unlink(name.data());
    return e;
  };
  if (int e = writeAll(fd, content); e != 0) return fail(e);
  if (hadFile) {
    // Owner and group kept where the system lets us (root, or a group the user is in);
    // otherwise the new file is the user's own. The owner goes first: a change of owner
    // clears the set-id bits that fchmod then restores.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
      (void)groupOnly;
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno);
  } else {
    // mkstemp makes the file private; a new data file is shared like any other.
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail(errno);
  }
  if (flush == Flush::Disk && ::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(name.data());
    return e;
  }
  if (std::rename(name.data(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(name.data());
    return e;
  }
  return 0;
}

int replaceFile(const std::string& path, const std::string& content, bool& writing) {
  return replaceFile(path, content, writing, Flush::Disk);
}

int replaceFile(const std::string& path, const std::string& content, Flush flush) {
  bool writing = false;
  return replaceFile(path, content, writing, flush);
}

std::string reason(int error) { return std::strerror(error); }

}  // namespace varno::files
