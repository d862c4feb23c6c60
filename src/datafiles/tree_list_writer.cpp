// Writing the stand as it stands at the end of a projection to a tree list file that the
// reader takes back, so a projected stand can start a later run.
#include "datafiles/tree_list_writer.h"

#include <string>

#include "datafiles/tree_list_reader.h"
#include "frame/dialogue.h"
#include "platform/files.h"
#include "platform/format.h"

namespace varno {

namespace {

// The text of the tree list, or the first value that does not fit its field: a tree list
// with asterisks in it could not be read back.
struct TreeListText {
  std::string text;
  std::string unfit;  // "tree #  3: DIABH = 12345.6 does not fit F6.1", empty when all fit
};

class TextBuilder {
 public:
  explicit TextBuilder(TreeListText& t) : t_(t) {}

  // Appends an already formatted field; a field of asterisks is remembered once.
  void put(const std::string& field, const std::string& where, const char* name,
           const std::string& value, const char* layout) {
    if (t_.unfit.empty() && field.find('*') != std::string::npos)
      t_.unfit = where + ": " + name + " = " + value + " does not fit " + layout;
    t_.text += field;
  }
  void integer(long long v, int w, const std::string& where, const char* name) {
    put(fmt::I(v, w), where, name, std::to_string(v), w == 8 ? "I8" : "I4");
  }
  // A header integer that fits its field but not the range the reader takes back.
  void integerIn(long long v, int lo, int hi, const std::string& where, const char* name) {
    if (t_.unfit.empty() && (v < lo || v > hi))
      t_.unfit = where + ": " + name + " = " + std::to_string(v) + " is outside " +
                 std::to_string(lo) + " to " + std::to_string(hi);
    integer(v, 8, where, name);
  }
  void real(float v, int w, const std::string& where, const char* name) {
    put(fmt::F(v, w, 1), where, name, fmt::number(v, 1), w == 6 ? "F6.1" : "F8.1");
  }
  // A diameter or trees per acre: as written, never below zero, which the reader refuses.
  void positive(float v, int w, const std::string& where, const char* name) {
    // "-0.0" reads back as zero; any other minus sign is refused.
    const std::string field = fmt::F(v, w, 1);
    const bool negative = field.find('-') != std::string::npos &&
                          field.find_first_of("123456789") != std::string::npos;
    if (t_.unfit.empty() && negative)
      t_.unfit = where + ": " + name + " = " + fmt::number(v, 1) + " is below 0.0";
    real(v, w, where, name);
  }
  void text(const std::string& s) { t_.text += s; }

 private:
  TreeListText& t_;
};

// The whole file: the header (A16, A8, 5I8) with the current year and age, the completed site
// indices as whole numbers in two 16I4 records, and every record (3I4, 2F6.1, F8.1, 2I4)
// whatever its status. Plain lines: a data file has no line-control characters.
TreeListText treeListText(StandState& s) {
  TreeListText t;
  TextBuilder b(t);
  b.text(fmt::A(s.PROPTY, 16) + fmt::A(s.STAND, 8));
  const std::string head = "header";
  b.integerIn(s.IYEAR, 0, kMaxTreeListYear, head, "year (IYEAR)");
  b.integerIn(s.IAGE, 0, kMaxTreeListAge, head, "age (IAGE)");
  b.integer(s.ISITE, 8, head, "site index group (ISITE)");
  b.integer(s.IPLANT, 8, head, "plantation (IPLANT)");
  b.integer(s.NUMTRS, 8, head, "tree count (NUMTRS)");
  b.text("\n");
  for (int k = 1; k <= NGRP; ++k) {
    b.put(fmt::Iround(s.SI(k), 4), "site indices", ("SI(" + std::to_string(k) + ")").c_str(),
          fmt::number(s.SI(k), 1), "I4");
    if (k == 16 || k == NGRP) b.text("\n");
  }
  for (int I = 1; I <= s.NUMTRS && I <= MAXTRS; ++I) {
    GETREC(s, I);
    const TreeRecord& r = s.REC;
    const std::string where = "tree #" + fmt::I(I, 3);
    b.integer(r.ISEQ, 4, where, "ISEQ");
    b.integer(r.ISG, 4, where, "ISG");
    b.integer(r.ISPP, 4, where, "ISPP");
    b.positive(r.DIABH, 6, where, "DIABH");
    b.real(r.CR, 6, where, "CR");
    b.positive(r.TREEFAC, 8, where, "TREEFAC");
    b.integer(r.ISTAT, 4, where, "ISTAT");
    b.integer(r.ITREECL, 4, where, "ITREECL");
    b.text("\n");
  }
  return t;
}

}  // namespace

void WRTREE(RunContext& ctx) {
  Output& out = ctx.out;
  // A stand that cannot be written whole is not written at all: the user hears which value
  // is out of its field before typing a name.
  // The reader refuses a tree list without records, so none is written: the file could
  // never be read back.
  if (ctx.stand.NUMTRS < 1) {
    out.screen(" TREE LIST NOT WRITTEN: the stand has no tree records left.");
    PAUSE(ctx, " Press <ENTER> to continue:");
    return;
  }
  const TreeListText t = treeListText(ctx.stand);
  if (!t.unfit.empty()) {
    out.screen(" TREE LIST NOT WRITTEN: " + t.unfit + ".");
    PAUSE(ctx, " Press <ENTER> to continue:");
    return;
  }

  // Asked until the file is written; an empty answer goes back to the end menu, so a
  // mistyped name never costs the projected stand.
  for (;;) {
    out.screen("0Type a file name for the tree list & press <ENTER>:  ");
    std::string name = padded(ctx.kbd.readLine(), 32);
    std::string typed = name.substr(0, static_cast<std::size_t>(LENTRIM(name)));
    if (typed.empty()) {
      out.screen(" Tree list not written.");
      return;
    }
    const std::string shown = fmt::visible(typed);
    if (files::exists(ctx.path(typed))) {
      out.screen(" WARNING!! \"" + shown + "\" ALREADY EXISTS.");
      out.screen(" Do you want to remove it anyway? (Y/N) ");
      if (CHOICE(ctx, "YN") != 'Y') continue;
    }

    // Written whole to a temporary file and renamed over the old one: a failure leaves the
    // old tree list as it was.
    bool writing = false;
    int status = files::replaceFile(ctx.path(typed), t.text, writing);
    if (status != 0) {
      out.screen(std::string(writing ? " ERROR WRITING \"" : " ERROR OPENING \"") + shown +
                 "\".  IOSTAT=" + fmt::I(status, 5) + ".  " + files::reason(status) + ".");
      continue;
    }
    out.screen(" Tree list has been written to \"" + shown + "\".");
    PAUSE(ctx, " Press <ENTER> to continue:");
    return;
  }
}

}  // namespace varno
