// The console dialogue: one-letter choices, number entry with retry, pauses, screen
// clearing, cursor placement and the printer top-of-page note, plus three text utilities.
// Every question of the program is asked through these.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/run_context.h"

namespace varno {

// Reads lines until the first character (upper-cased) is one of list; returns it.
char CHOICE(RunContext& ctx, std::string_view list);

// Integer entry: ival takes the number typed, or stays as it is on an empty line.
void INTIN(RunContext& ctx, int& ival);

// Real entry, the same for a real in a field of 10.
void REALIN(RunContext& ctx, float& xval);

// A number question asked until the answer is accepted. Each attempt writes the echo
// records (screen, and printer when printing) and the prompt records (the last one leaves
// the cursor after it; none when the caller asked once before), reads the number with INTIN
// or REALIN, and after an answer refused writes the refusal records and, when pause is not
// empty, pauses with it.
template <class T>
struct Question {
  std::vector<std::string> echo{};
  std::vector<std::string> prompt{};
  T lo{};  // accepted range, both ends included unless loOpen
  T hi{};
  bool loOpen = false;  // lo itself is refused
  // When set, the rule for an accepted answer in place of the range (a set of codes, a
  // lookup).
  std::function<bool(T)> accepts{};
  T empty{};  // what an empty answer stands for
  // An empty answer after a refused number stands for that number again, not for empty.
  bool emptyRepeats = false;
  std::vector<std::string> refusal{};
  std::string pause{};
};

// Asks q until an answer in its range is typed; returns that answer.
int askInt(RunContext& ctx, const Question<int>& q);
float askReal(RunContext& ctx, const Question<float>& q);

// Shows the first len characters of msg (a record) and waits for ENTER.
void PAUSE(RunContext& ctx, std::string_view msg, int len);
void PAUSE(RunContext& ctx, std::string_view msg);

// First position 1..n of ch in str, 0 if none.
int INDEXC(char ch, std::string_view str, int n);
// Position of the last non-blank character of str(1:n), 0 if all blank.
int LENTRIM(std::string_view str, int n);
inline int LENTRIM(std::string_view str) { return LENTRIM(str, static_cast<int>(str.size())); }
// x as F10.1 shifted left to its first non-blank character, blank-filled to 10.
std::string FMTF1(float x);

// Clears the screen, cursor home.
void CLRSCR(RunContext& ctx);

// Cursor to 1-based row and column of a display page; istat 0 done, 1 row or column out of
// range, 2 page not valid.
void SETCUR(RunContext& ctx, int irow, int icol, int ipage, int& istat);

// One row inside a framed title: text starting at record position col, or a plain side
// ("::" at both ends) when col is 0.
struct FrameRow {
  int col = 0;
  std::string text;
};

// A title framed in colons, as records to write: the top edge (78 colons after the control
// character first, which may be empty), each row between "::" at positions 2 and 78, and the
// closing edge " " + 78 colons.
std::vector<std::string> framedTitle(std::string_view first, const std::vector<FrameRow>& rows);
// The common frame: a side, text at position col, a side.
std::vector<std::string> framedTitle(std::string_view first, int col, const std::string& text);

// The note asking the user to set the printer to the top of a page.
void TOPNOTE(RunContext& ctx);

}  // namespace varno
