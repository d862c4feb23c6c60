// The printer connection: a file appended to, a device or named pipe, or a command of the
// user's own ("|lpr") that reads the printout on its standard input. A failed write is kept
// as the reason the printout was lost; the connection is then closed and later output
// dropped, so the run goes on with the screen only.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace varno {

class Printer {
 public:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  // Connects the printer. A name starting with "|" runs the rest with /bin/sh -c, its
  // standard input a pipe from the program. Anything else is opened for appending (made
  // when missing) without waiting: a named pipe nobody reads fails at once. Returns 0 or
  // the system's error number.
  int open(const std::string& name);
  bool isOpen() const { return fd_ >= 0; }

  // Bytes for the printer, written out when the buffer is full.
  void put(std::string_view bytes);
  // A record's control bytes and its text, as the two puts one after the other.
  void put(std::string_view control, std::string_view text);
  // Writes out what is buffered.
  void flush();
  // Flushes and closes; a command's end is waited for, and its failure counts as a loss
  // when it was sent something (a print queue that refuses an empty job loses nothing).
  void close();

  // Why printer output was lost ("No space left on device"); empty while nothing was lost.
  const std::string& lost() const { return lost_; }
  // Whether anything has reached the connection yet.
  bool sent() const { return sent_; }
  // True once for each loss, so the caller can tell the user at the moment it happens.
  bool newLoss();
  // Whether there is a loss that newLoss has not given yet.
  bool lossUntold() const { return !told_; }
  // The name the printer was connected with.
  const std::string& name() const { return name_; }

 private:
  void lose(const std::string& why);
  void writeOut();

  std::string name_;
  int fd_ = -1;
  pid_t pid_ = -1;  // the command's process, or -1 for a file or device
  Bytes buf_;
  std::string lost_;
  bool told_ = true;
  bool sent_ = false;  // something was written to the connection
};

}  // namespace varno
