// The file system as the program sees it: text files read record by record, existence
// checks, the folder listing and files replaced in one step.
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"

namespace varno::files {

// A text file read one record at a time; a trailing carriage return (DOS line ends) is
// dropped. Records are numbered from 1. The file is read whole at the open, in one read for a
// file that does not grow meanwhile.
class TextFile : public fields::LineSource {
 public:
  // Opens an existing regular file; false (with the system's error number in status()) on
  // failure. The file is opened without waiting, so a named pipe or a device of that name is
  // refused at once instead of blocking: it reads as missing (ENOENT; a folder EISDIR) with
  // notRegular() set.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return open_; }
  bool next(std::string& line) override;
  int lineNumber() const override { return line_; }
  int status() const { return status_; }
  // The last open failed because the name is a folder, a named pipe or a device.
  bool notRegular() const { return notRegular_; }
  const std::string& path() const { return path_; }

 private:
  std::string bytes_;  // the file's content
  std::size_t at_ = 0;  // where the next record starts in bytes_
  bool open_ = false;
  std::string path_;
  int line_ = 0;
  int status_ = 0;
  bool notRegular_ = false;
};

// The reason given after the missing-file message for a name that is there but no file.
inline constexpr const char* kNotRegularReason = "is not a regular file";

// True when a file (or device) of that name exists. A name with a NUL byte names nothing.
bool exists(const std::string& path);

// Names of the entries of a folder, sorted, without "." and ".."; false when it cannot be read.
bool listFolder(const std::string& dir, std::vector<std::string>& names);

// Writes content to path through a temporary file in the same folder and a rename, so an
// old file is never lost half-written. The new file keeps the old one's permissions (and its
// owner where the system allows); a symbolic link is followed and its target replaced, so the
// link stays. A file the user may not write is refused. When the folder does not let a
// temporary file be made but the file itself is writable, the file is rewritten in place.
// Returns 0, or the system's error number; writing tells whether the failure came after the
// file was opened (a write, a full disk) rather than at the open.
//
// Flush::Disk waits until the new content is on the disk before the rename, so that a power
// cut leaves the old file or the new one. Flush::System leaves the writing to the system: a
// reader still never sees a file half written, but a power cut may lose the new file's
// content; for files drawn again from data that is kept (the charts), which then cost no wait
// for the disk.
enum class Flush { Disk, System };
int replaceFile(const std::string& path, const std::string& content, bool& writing,
                Flush flush);
int replaceFile(const std::string& path, const std::string& content, bool& writing);
int replaceFile(const std::string& path, const std::string& content,
                Flush flush = Flush::Disk);

// As replaceFile with Flush::Disk, except that a file that holds content already is left as
// it is, without the wait for the disk, where its rewrite could not have failed: a regular
// file the user may write, a file-size limit that allows content, and room on its file
// system for a new file. The file's bytes are read at the call, so a file changed by someone
// else since the program read it is still rewritten.
int replaceFileUnlessSame(const std::string& path, const std::string& content);
// True when replaceFileUnlessSame would leave the file as it is: it holds content, and its
// rewrite could not have failed.
bool leftAsIs(const std::string& path, const std::string& content);

// The system's description of an error number ("No space left on device").
std::string reason(int error);

}  // namespace varno::files
