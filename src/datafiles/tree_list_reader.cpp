// Reading a stand from a tree list file: the file name dialogue with its folder listing, the
// header, site indices and tree records, and everything derived from them when a stand is read.
#include "datafiles/tree_list_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame/dialogue.h"
#include "growth/crown.h"
#include "platform/fields.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stop.h"

namespace varno {

namespace {

// Status codes of a failed read, in the manner of the old compilers' IOSTAT: a field that is
// not a number, and the end of the file.
constexpr int kBadField = 5010;
constexpr int kEndOfFile = -1;

// The name as typed without its trailing blanks: what the file system is asked for.
std::string trimmed(const std::string& name) {
  return name.substr(0, static_cast<std::size_t>(LENTRIM(name)));
}

// The folder listing: five entries to a line, each "   " + name + "." + extension, the name
// padded to 8 and the extension to 3. Longer names and extensions are shown whole so that
// whatever is listed can be typed back.
void listDirectory(RunContext& ctx) {
  Output& out = ctx.out;
  CLRSCR(ctx);
  out.screen(" ");
  out.screen(" ");
  out.screen(" Enter drive specifier (A,B,C,...):  ");
  std::string typed = ctx.kbd.readLine();
  char letter = typed.empty() ? ' ' : typed[0];
  out.screen(" ");
  out.screen(std::string(" Directory listing for drive ") + letter + ":");
  out.screen(" ");
  out.screen(" ");

  // There is one working folder whatever the letter: the one the run's files are in.
  std::vector<std::string> names;
  if (!files::listFolder(ctx.settings.folder, names)) {
    out.screen(" Error in directory listing.");
    return;
  }
  std::string line;
  int onLine = 0;
  for (const std::string& n : names) {
    if (n.empty() || n[0] == '.') continue;
    std::size_t dot = n.rfind('.');
    std::string base = dot == std::string::npos ? n : n.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : n.substr(dot + 1);
    line += "   " + (base.size() < 8 ? fmt::A(base, 8) : base);
    line += ext.empty() ? fmt::X(4) : "." + (ext.size() < 3 ? fmt::A(ext, 3) : ext);
    if (++onLine == 5) {
      out.screen(" " + line);
      line.clear();
      onLine = 0;
    }
  }
  if (onLine > 0) out.screen(" " + line);
}

// Asks for the tree list file until one is found; returns the name as typed (32 characters).
std::string askFileName(RunContext& ctx) {
  Output& out = ctx.out;
  CLRSCR(ctx);
  for (;;) {
    out.screen(" ");
    out.screen(" ");
    out.screen(" Type tree list file name or \"D\" for directory and press <ENTER>:  ");
    std::string name = padded(ctx.kbd.readLine(), 32);
    std::string typed = trimmed(name);
    if (typed.empty()) continue;
    if (typed == "D" || typed == "d") {
      listDirectory(ctx);
      continue;
    }
    // A folder (or a named pipe or device, whose opening could wait for ever) is no tree
    // list: it is answered like a name that is not there.
    std::error_code ec;
    if (!files::exists(ctx.path(typed)) || !std::filesystem::is_regular_file(ctx.path(typed), ec)) {
      out.screen(" \"" + fmt::visible(name) + "\" not found.");
      PAUSE(ctx, " Press <ENTER> and try again:");
      continue;
    }
    return name;
  }
}

[[noreturn]] void fail(RunContext& ctx, const std::string& message) {
  ctx.out.screen(message);
  stopProgram(1);
}

// The header record: A16, A8, 5I8. Returns 0 or the status of the failed read.
struct Header {
  std::string PROPTY, STAND;
  int INVYR = 0, INVAGE = 0, ISITE = 0, IPLANT = 0, NUMTRS = 0;
};

int readHeader(files::TextFile& f, Header& h) {
  std::string rec;
  if (!f.next(rec)) return kEndOfFile;
  h.PROPTY = fields::cols(rec, 1, 16);
  h.STAND = fields::cols(rec, 17, 24);
  int* target[5] = {&h.INVYR, &h.INVAGE, &h.ISITE, &h.IPLANT, &h.NUMTRS};
  for (int k = 0; k < 5; ++k) {
    auto v = fields::readInt(fields::colsView(rec, 25 + 8 * k, 32 + 8 * k));
    if (!v) return kBadField;
    *target[k] = *v;
  }
  return 0;
}

// One tree record: 3I4, 2F6.1, F8.1, 2I4. Returns 0 or the status of the failed read.
int readTree(files::TextFile& f, TreeRecord& r, std::string& rec) {
  if (!f.next(rec)) return kEndOfFile;
  auto iseq = fields::readInt(fields::colsView(rec, 1, 4));
  auto isg = fields::readInt(fields::colsView(rec, 5, 8));
  auto ispp = fields::readInt(fields::colsView(rec, 9, 12));
  auto dbh = fields::readReal(fields::colsView(rec, 13, 18), 1);
  auto cr = fields::readReal(fields::colsView(rec, 19, 24), 1);
  auto tpa = fields::readReal(fields::colsView(rec, 25, 32), 1);
  auto istat = fields::readInt(fields::colsView(rec, 33, 36));
  auto icl = fields::readInt(fields::colsView(rec, 37, 40));
  if (!iseq || !isg || !ispp || !dbh || !cr || !tpa || !istat || !icl) return kBadField;
  r = TreeRecord{};
  r.ISEQ = *iseq;
  r.ISG = *isg;
  r.ISPP = *ispp;
  r.DIABH = *dbh;
  r.CR = *cr;
  r.TREEFAC = *tpa;
  r.ISTAT = *istat;
  r.ITREECL = *icl;
  return 0;
}

// Values the tree list may hold: each must be one the writer can write back in its own field
// (or, for the year and age, one the reports have room for), and trees per acre and diameters
// are never negative. A value outside its range stops the load with one message naming the
// file, the line, the field, the value and the range.
class ValueCheck {
 public:
  ValueCheck(RunContext& ctx, std::string file) : ctx_(ctx), file_(std::move(file)) {}

  void whole(int line, std::string_view where, const char* field, int v, int lo, int hi) {
    if (v < lo || v > hi)
      refuse(line, where, field, std::to_string(v), std::to_string(lo), std::to_string(hi), "");
  }

  // A real of an Fw.1 field of tree record tree, lo and hi as the field writes them; typed is
  // the field as read.
  void real(int line, int tree, const char* field, float v, int w, float lo,
            std::string_view typed) {
    // Any value from lo up to a whole unit below the field's largest (9999.9 in six
    // columns) is written in the field: only the rest is written out to be looked at.
    if (v >= lo && v < largestBelow(w)) return;
    const bool fits = fmt::F(v, w, 1).find('*') == std::string::npos;
    if (fits && !(v < lo)) return;
    std::string hi = std::string(static_cast<std::size_t>(w - 2), '9') + ".9";
    refuse(line, "tree #" + std::to_string(tree), field, fmt::number(v, 1), fmt::number(lo, 1), hi,
           typed);
  }

  // A site index, written back as a whole number in an I4 field.
  void siteIndex(int line, int k, float v) {
    if (v > -999.5f && v < 9999.5f) return;
    refuse(line, "site indices", ("SI(" + std::to_string(k) + ")").c_str(), fmt::number(v, 1),
           "-999", "9999", "");
  }

 private:
  [[noreturn]] void refuse(int line, std::string_view where, const char* field,
                           const std::string& value, const std::string& lo, const std::string& hi,
                           std::string_view typed) {
    std::size_t a = typed.find_first_not_of(' ');
    typed = a == std::string::npos ? "" : typed.substr(a, typed.find_last_not_of(' ') - a + 1);
    std::string as =
        typed.empty() || typed == value ? "" : " (typed \"" + fmt::visible(typed) + "\")";
    fail(ctx_, " " + fmt::visible(file_) + ":" + std::to_string(line) + ": " + std::string(where) +
                   ": " + field + " = " + value + as + " is outside " + lo + " to " + hi +
                   ".  PROGRAM ENDS.");
  }

  // 10^(w-2) - 1: the largest whole number an Fw.1 field holds with a unit to spare.
  static float largestBelow(int w) {
    float p = 1.0f;
    for (int k = 2; k < w; ++k) p *= 10.0f;
    return p - 1.0f;
  }

  RunContext& ctx_;
  std::string file_;
};

// Species group of a NATL code: the first matching entry of the species table, else the
// catch-all group of the softwoods (10) or of the hardwoods (30).
int speciesGroup(const SpeciesTable& sp, int ispp) {
  for (int k = 1; k <= sp.NSPEC && k <= MAXSPC; ++k)
    if (sp.ISPCOD(k) == ispp) return sp.ISPGRP(k);
  return ispp < 300 ? 10 : 30;
}

// The same look-up for every record of one tree list: the entry of each three-digit code
// found once, when the list is read, instead of a search of the table for every tree.
class SpeciesGroups {
 public:
  explicit SpeciesGroups(const SpeciesTable& sp) : sp_(sp) {
    entry_.fill(0);
    // From the last entry back, so that the first of a code that stands twice is kept.
    for (int k = std::min(sp.NSPEC, MAXSPC); k >= 1; --k) {
      const int code = sp.ISPCOD(k);
      if (code >= 0 && code < kCodes)
        entry_[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(k);
    }
  }

  int operator()(int ispp) const {
    if (ispp < 0 || ispp >= kCodes) return speciesGroup(sp_, ispp);
    const int k = entry_[static_cast<std::size_t>(ispp)];
    if (k != 0) return sp_.ISPGRP(k);
    return ispp < 300 ? 10 : 30;
  }

 private:
  static constexpr int kCodes = 1000;
  static_assert(MAXSPC <= 255, "an entry's number is kept in one byte");
  const SpeciesTable& sp_;
  std::array<std::uint8_t, kCodes> entry_;
};

// The listing heading, to the screen and, when printing, to the printer.
void listingHeading(RunContext& ctx) {
  const StandState& s = ctx.stand;
  if (s.IPLANT == 1) {
    ctx.both(" This stand is a plantation.");
    ctx.both(" ");
  }
  ctx.both(" " + fmt::I(s.NUMTRS, 4) + " Trees will be read for property \"" +
           fmt::visible(s.PROPTY) + "\", STAND \"" + fmt::visible(s.STAND) + "\"");
  ctx.both(" YEAR=" + fmt::I(s.INVYR, 5) + ", AGE=" + fmt::I(s.INVAGE, 3) + ", SITE INDEX FOR " +
           fmt::A(ctx.species.GRPNAM(s.ISITE), 12) + "=" + fmt::F(s.SI(s.ISITE), 5, 1));
  ctx.both(" ");
  ctx.both(" SEQ   TARPO   NATL     TARPO                    CROWN            TREE   TREE");
  ctx.both(" NUM   CODE    CODE     GRP NAME          DBH    RATIO  TREES/AC  STATUS CLASS");
}

// A new stand: year, age, economics base year and diary, history and totals start afresh.
void resetStand(RunContext& ctx) {
  StandState& s = ctx.stand;
  s.IYEAR = s.INVYR;
  s.IAGE = s.INVAGE;
  ctx.econ.BASEYR = s.INVYR;
  ctx.econ.NACT = 0;
  ctx.econ.NCOST = 0;
  ctx.econ.NREV = 0;
  s.LASTCUT = 0;
  s.NMGT = 0;
  s.NMGTYR = 0;
  s.MGTYEAR = 0;
  s.SLOTHELD = false;
  s.MGTNOTE = false;
  s.TRJNOTE = false;
  s.TRJMGT = false;
  ctx.summary.NSUM = 0;
  ctx.summary.SUMNOTE = false;
  s.BATOT = 0.0f;
  s.DBAR = 0.0f;
  s.TPATOT = 0.0f;
  s.BAHIST.fill(0.0f);
}

// Fills every missing site index: converted from the header's group, then from quaking
// aspen (group 25) when it has one, and finally the header's own value. Passes 1 and 2 take
// 0.0001 itself as missing, pass 3 does not.
void completeSiteIndices(RunContext& ctx) {
  StandState& s = ctx.stand;
  const Coefficients& c = ctx.coef;
  const int j = s.ISITE;
  for (int k = 1; k <= NGRP; ++k)
    if (s.SI(k) <= 0.0001f) s.SI(k) = c.SICONV(1, j, k) + c.SICONV(2, j, k) * s.SI(j);
  if (s.SI(25) > 0.0001f) {
    for (int k = 1; k <= NGRP; ++k)
      if (s.SI(k) <= 0.0001f) s.SI(k) = c.SICONV(1, 25, k) + c.SICONV(2, 25, k) * s.SI(25);
  }
  for (int k = 1; k <= NGRP; ++k)
    if (s.SI(k) < 0.0001f) s.SI(k) = s.SI(j);
}

}  // namespace

namespace {

void openTreeList(RunContext& ctx, files::TextFile& f, const std::string& typed) {
  if (!f.open(ctx.path(typed))) {
    fail(ctx, " ERROR OPENING \"" + fmt::visible(typed) + "\".  IOSTAT = " + fmt::I(f.status(), 5) +
                  ".  PROGRAM ENDS.");
  }
  ctx.stand.TLFILE = typed;
}

// The header, site indices and records of the open file, the listing shown when asked for.
void readTreeList(RunContext& ctx, files::TextFile& f, const std::string& typed, bool show);

}  // namespace

void RDTREE(RunContext& ctx) {
  Output& out = ctx.out;

  std::string name = askFileName(ctx);
  std::string typed = trimmed(name);
  files::TextFile f;
  openTreeList(ctx, f, typed);

  out.screen("1 " + fmt::rep('-', 78));
  out.screen(" ");
  out.screen(" Tree list file is \"" + fmt::visible(typed) + "\"");
  if (ctx.printing()) {
    for (int i = 0; i < 4; ++i) out.printer(" ");
    for (const std::string& rec : framedTitle(" ", 6, "TREE LIST FILE IS " + fmt::visible(typed)))
      out.printer(rec);
    out.printer(" ");
    out.printer(" ");
  }
  out.screen("0Do you want to see the tree list? (Y/N) ");
  const bool show = CHOICE(ctx, "YN") == 'Y';
  readTreeList(ctx, f, typed, show);
}

void loadTreeList(RunContext& ctx, const std::string& name) {
  files::TextFile f;
  openTreeList(ctx, f, name);
  readTreeList(ctx, f, name, false);
}

namespace {

void readTreeList(RunContext& ctx, files::TextFile& f, const std::string& typed, bool show) {
  StandState& s = ctx.stand;
  Header h;
  if (int st = readHeader(f, h); st != 0) {
    fail(ctx, " ERROR READING TREE LIST HEADER.  IOSTAT=" + fmt::I(st, 5) + ".  PROGRAM ENDS.");
  }
  // The header's group indexes the site indices and the conversion tables.
  if (h.ISITE < 1 || h.ISITE > NGRP) {
    fail(ctx, " " + fmt::visible(typed) + ":1: header: site index group " +
                  std::to_string(h.ISITE) + " is not a species group 1..31.  PROGRAM ENDS.");
  }

  std::array<float, NGRP> si{};
  std::array<int, NGRP> siLine{};
  fields::FreeReader reader(f);
  fields::ReadError err;
  if (!reader.reals(si.data(), NGRP, err, siLine.data())) {
    // At the end of the file the number was due on the line after the last one.
    std::string got =
        err.endOfFile ? std::string("end of file") : "\"" + fmt::visible(err.token) + "\"";
    int line = err.endOfFile ? err.line + 1 : err.line;
    fail(ctx, " " + fmt::visible(typed) + ":" + std::to_string(line) +
                  ": site indices: expected a number, got " + got + ".  PROGRAM ENDS.");
  }

  ValueCheck check(ctx, typed);
  check.whole(1, "header", "year (INVYR)", h.INVYR, 0, kMaxTreeListYear);
  check.whole(1, "header", "age (INVAGE)", h.INVAGE, 0, kMaxTreeListAge);
  for (std::size_t k = 0; k < si.size(); ++k)
    check.siteIndex(siLine[k], static_cast<int>(k) + 1, si[k]);

  if (h.NUMTRS < 1 || h.NUMTRS > MAXTRS) {
    fail(ctx, " ILLEGAL TREE LIST COUNT. NUMTRS = " + fmt::I(h.NUMTRS, 4) + ".  PROGRAM ENDS.");
  }

  s.PROPTY = h.PROPTY;
  s.STAND = h.STAND;
  s.INVYR = h.INVYR;
  s.INVAGE = h.INVAGE;
  s.ISITE = h.ISITE;
  s.IPLANT = h.IPLANT;
  s.NUMTRS = h.NUMTRS;
  for (int k = 1; k <= NGRP; ++k) s.SI(k) = si[static_cast<std::size_t>(k - 1)];

  if (show) {
    CLRSCR(ctx);
    listingHeading(ctx);
  }

  resetStand(ctx);
  float SUMDT = 0.0f;
  std::string rec;  // one buffer for every tree record
  const SpeciesGroups groupOf(ctx.species);
  for (int I = 1; I <= s.NUMTRS; ++I) {
    TreeRecord& r = s.REC;
    if (int st = readTree(f, r, rec); st != 0) {
      fail(ctx, " ERROR READING DATA FOR TREE #" + fmt::I(I, 4) + ".  IOSTAT=" + fmt::I(st, 5) +
                    ".  PROGRAM ENDS.");
    }
    // The fields as typed are looked at only when a value is refused: views, not copies.
    const int line = f.lineNumber();
    check.real(line, I, "DIABH (diameter)", r.DIABH, 6, 0.0f, fields::colsView(rec, 13, 18));
    check.real(line, I, "CR (crown ratio)", r.CR, 6, -999.9f, fields::colsView(rec, 19, 24));
    check.real(line, I, "TREEFAC (trees per acre)", r.TREEFAC, 8, 0.0f,
               fields::colsView(rec, 25, 32));
    r.ISG = groupOf(r.ISPP);
    if (show) {
      // I4, I7, I8, 5X, A, F9.1, F8.1, F11.1, I6, I7: the first column of ISEQ is the
      // line-control character.
      ctx.both(fmt::I(r.ISEQ, 4) + fmt::I(r.ISG, 7) + fmt::I(r.ISPP, 8) + fmt::X(5) +
               fmt::A(ctx.species.GRPNAM(r.ISG), 12) + fmt::F(r.DIABH, 9, 1) + fmt::F(r.CR, 8, 1) +
               fmt::F(r.TREEFAC, 11, 1) + fmt::I(r.ISTAT, 6) + fmt::I(r.ITREECL, 7));
      if (I % 15 == 0) PAUSE(ctx, " Press <ENTER> for more:");
    }
    if (r.DIABH <= 0.0f) r.DIABH = 0.000001f;
    r.BATREE = basalArea(r.DIABH, r.TREEFAC);
    r.IYRCUT = 0;
    r.CAI = 0.0f;
    if (isLive(r.ISTAT)) {
      s.BATOT += r.BATREE;
      SUMDT += r.DIABH * r.TREEFAC;
      s.TPATOT += r.TREEFAC;
    }
    PUTREC(s, I);
  }

  if (s.TPATOT > 0.0f) s.DBAR = SUMDT / s.TPATOT;
  s.BAHIST(1) = s.BATOT;

  completeCrownRatios(ctx, 1);

  completeSiteIndices(ctx);
  if (ctx.opts.IOPT(6) != 0) {
    ctx.both(" Species-specific site indices are:");
    for (int k = 1; k <= NGRP; ++k)
      ctx.both(" GROUP=" + fmt::I(k, 3) + ",  SITE(GROUP)=" + fmt::F(s.SI(k), 5, 1));
  }

  if (show) {
    ctx.both((fmt::Line(" ").T(53) << "___").str());
    ctx.both(" TREE LIST HAS " + fmt::I(s.NUMTRS, 3) + " TREES, TPA=" + fmt::F(s.TPATOT, 6, 1) +
             ", BATOT=" + fmt::F(s.BATOT, 6, 1) + ", DBH=" + fmt::F(s.DBAR, 5, 1));
    ctx.both(" ");
    ctx.both(" ");
    if (s.NUMTRS % 15 != 0 && ctx.opts.IOPT(5) == 1) PAUSE(ctx, " Press <ENTER> to continue:");
  }

  s.NTRAJ = 1;
  s.ITRCYC(1) = 0;
  s.TRBA(1) = s.BATOT;
  s.TRTPA(1) = s.TPATOT;
}

}  // namespace

}  // namespace varno
