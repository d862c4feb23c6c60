// The printer connection: a file appended to, a device or named pipe, or a command of the
// user's own ("|lpr") that reads the printout on its standard input. A failed write is kept
// as the reason the printout was lost; the connection is then closed and later output
// dropped, so the run goes on with the screen only.
#pragma once

#include <sys/types.h>

#include <cstring>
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
  // A record's control bytes (the first n of the eight at control, n at most eight) and its
  // text, as the two puts one after the other. A record that leaves the buffer short of full
  // is only copied into it: that is most records, and the one way here that writes nothing out
  // and so cannot lose the printer. True when the record was only kept.
  bool put(const char* control, std::size_t n, std::string_view text) {
    if (fd_ >= 0 && buf_.size() + n + text.size() < kBuffer) {
      // The buffer has room for the eight bytes and the text: eight bytes are stored at once
      // and the text written over what is past the control bytes.
      char* p = buf_.tail();
      buf_.commit(n + text.size());
      std::memcpy(p, control, kControlRoom);
      if (!text.empty()) std::memcpy(p + n, text.data(), text.size());
      return true;
    }
    putPieces(std::string_view(control, n), text);
    return false;
  }
  // The bytes written out after this many are kept.
  static constexpr std::size_t kBuffer = 65536;
  // The room a record's control bytes take in the buffer.
  static constexpr std::size_t kControlRoom = 8;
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
  // The record's two pieces, each written out when it fills the buffer.
  [[gnu::noinline]] void putPieces(std::string_view control, std::string_view text);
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
