// Start-up: LSVARNO.DAT read in its fixed order of sections (headings skipped, fixed-column
// records, free-format number lists), the printer connected and the once-per-run flags set.
// A record that cannot be read stops the run with one message naming the file, the section
// and the line.
#include "datafiles/startup.h"

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/fields.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stop.h"

namespace varno {

namespace {

const char kFile[] = "LSVARNO.DAT";

// " ERROR OPENING "name".  IOSTAT=   nn.  PROGRAM ENDS."
std::string openError(const std::string& name, int iostat) {
  return " ERROR OPENING \"" + name + "\".  IOSTAT=" + fmt::I(iostat, 5) + ".  PROGRAM ENDS.";
}

std::string_view trimmed(std::string_view s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Reads the sections of the open file in order; every read names its section so that a
// failure can say where the file went wrong.
class SectionReader {
 public:
  explicit SectionReader(RunContext& ctx) : ctx_(ctx), file_(ctx.lsvarno), free_(ctx.lsvarno) {}

  // Passes over n records of free text.
  void skip(int section, int n = 3) {
    for (int i = 0; i < n; ++i)
      if (!file_.next(line_)) endOfFile(section);
  }

  // One record read for its fixed columns; it stays as read until the next record is.
  const std::string& record(int section) {
    if (!file_.next(line_)) endOfFile(section);
    return line_;
  }

  void reals(int section, float* out, int n, int* lines = nullptr) {
    fields::ReadError err;
    if (!free_.reals(out, n, err, lines)) failed(section, err, "a number");
  }

  void ints(int section, int* out, int n) {
    fields::ReadError err;
    if (!free_.ints(out, n, err)) failed(section, err, "a whole number");
  }

  // An integer in columns a..b of a fixed record just read, read where it lies: the blanks
  // a short record lacks there would be passed over, and are trimmed from the message.
  int fixedInt(int section, const std::string& rec, int a, int b) {
    std::string_view field = fields::colsView(rec, a, b);
    auto v = fields::readInt(field);
    if (!v)
      stop(file_.lineNumber(), section,
           "expected a whole number, got \"" + fmt::visible(trimmed(field)) + "\"");
    return *v;
  }

  [[noreturn]] void stop(int line, int section, const std::string& what) {
    ctx_.out.screen(" " + std::string(kFile) + ":" + std::to_string(line) + ": section " +
                    std::to_string(section) + ": " + what + ".  PROGRAM ENDS.");
    file_.close();
    stopProgram(1);
  }

 private:
  // The line of a missing record is the one after the last the file has.
  [[noreturn]] void endOfFile(int section) {
    stop(file_.lineNumber() + 1, section, "the file ends before the section is complete");
  }

  [[noreturn]] void failed(int section, const fields::ReadError& err, const char* expected) {
    if (err.endOfFile) endOfFile(section);
    stop(err.line, section,
         std::string("expected ") + expected + ", got \"" + fmt::visible(err.token) + "\"");
  }

  RunContext& ctx_;
  files::TextFile& file_;
  fields::FreeReader free_;
  std::string line_;  // the record last read, its room kept from one record to the next
};

// Section 8: one record per species up to the record whose code is -1; room for 99.
void readSpecies(RunContext& ctx, SectionReader& rd) {
  SpeciesTable& sp = ctx.species;
  for (int k = 1; k <= MAXSPC + 1; ++k) {
    const std::string& rec = rd.record(8);
    int code = rd.fixedInt(8, rec, 1, 3);
    if (code == -1) {
      sp.ISPCOD(k) = -1;
      sp.ISPGRP(k) = 0;
      sp.SPNAME(k) = fields::cols(rec, 11, 22);
      sp.NSPEC = k - 1;
      return;
    }
    if (k == MAXSPC + 1) break;
    int group = rd.fixedInt(8, rec, 6, 8);
    // Every coefficient table is indexed by the group, so a group outside 1..31 would
    // reach past them when the first tree of the species is grown or measured.
    if (group < 1 || group > NGRP)
      rd.stop(ctx.lsvarno.lineNumber(), 8,
              "species group " + std::to_string(group) + " is not between 1 and 31");
    sp.ISPCOD(k) = code;
    sp.ISPGRP(k) = group;
    sp.SPNAME(k) = fields::cols(rec, 11, 22);
  }
  // "0VARNO ALLOWS A MAXIMUM OF",I4," SPECIES."
  ctx.out.screen("0VARNO ALLOWS A MAXIMUM OF" + fmt::I(MAXSPC, 4) + " SPECIES.");
  ctx.out.screen(" PROGRAM ENDS.");
  ctx.lsvarno.close();
  stopProgram(1);
}

// Sections 9 to 48: run option defaults, stumpage rates and the coefficient tables.
void readTables(RunContext& ctx, SectionReader& rd) {
  Coefficients& c = ctx.coef;
  rd.skip(9);
  rd.ints(10, ctx.opts.IOPT.data(), 10);
  ctx.opts.IOPTDF = ctx.opts.IOPT;
  rd.skip(11);
  float rates[3];
  rd.reals(12, rates, 3);
  ctx.econ.SAWRATE[0] = rates[0];
  ctx.econ.POLRATE[0] = rates[1];
  ctx.econ.RESRATE[0] = rates[2];

  struct Table {
    int section;
    float* data;
    int count;
  };
  const Table tables[] = {
      {14, c.SAWMIN.data(), NGRP},     {16, c.MERCHMIN.data(), NGRP},
      {18, c.CRCOEF.data(), 4 * NGRP}, {20, c.POTCF.data(), 5 * NGRP},
      {22, c.BAMAX.data(), NGRP},      {24, c.RSCF.data(), 4 * NGRP},
      {26, c.DBARCF.data(), 2 * NGRP}, {28, c.ADJCF.data(), 3 * NGRP},
      {30, c.MORTCF.data(), 7 * NGRP}, {32, c.CFV.data(), 4 * NGRP},
      {34, c.BFV.data(), 4 * NGRP},    {36, c.SCV.data(), 4 * NGRP},
      {38, c.BRC.data(), 2 * NGRP},    {40, c.CLF.data(), 2 * NGRP},
  };
  for (const Table& t : tables) {
    rd.skip(t.section - 1);
    rd.reals(t.section, t.data, t.count);
  }

  // The residue volumes divide by the wood density: a zero or negative one would give
  // infinite or negative volumes for every tree of the group.
  rd.skip(41);
  std::array<int, NGRP> line{};
  rd.reals(42, c.WDEN.data(), NGRP, line.data());
  for (int g = 1; g <= NGRP; ++g) {
    if (!(c.WDEN(g) > 0.0f))
      rd.stop(line[static_cast<std::size_t>(g - 1)], 42,
              "wood density WDEN(" + std::to_string(g) + ") = " + fmt::number(c.WDEN(g), 1) +
                  " must be above 0");
  }

  rd.skip(43);
  c.RULE2 = fields::cols(rd.record(44), 1, 8);
  rd.reals(45, c.RATIO.data(), 26);

  rd.skip(46);
  // One block per target group: a free-text record, then intercept and slope for every
  // source group.
  for (int k = 1; k <= NGRP; ++k) {
    rd.skip(47, 1);
    rd.reals(47, &c.SICONV(1, 1, k), 2 * NGRP);
  }
  rd.skip(48);
}

}  // namespace

void STARTUP(RunContext& ctx) {
  ctx.lsvarno.close();
  if (!ctx.lsvarno.open(ctx.path(kFile))) {
    ctx.out.screen(openError(kFile, ctx.lsvarno.status()));
    if (ctx.lsvarno.notRegular())
      ctx.out.screen(" \"" + std::string(kFile) + "\" " + files::kNotRegularReason + ".");
    stopProgram(1);
  }
  SectionReader rd(ctx);

  rd.skip(1);
  ctx.species.TITLE = fields::cols(rd.record(2), 1, 76);
  rd.skip(3);
  int units[3];
  rd.ints(4, units, 3);
  ctx.units.LUKBD = units[0];
  ctx.units.LUSCR = units[1];
  ctx.units.LUPRT = units[2];

  ctx.out.closePrinter();
  int iostat = ctx.out.connectPrinter(ctx.settings.printerPath);
  if (iostat != 0) {
    ctx.out.screen(openError(fmt::visible(ctx.settings.printerPath), iostat));
    // The printer is opened without waiting; a named pipe nobody reads is said plainly
    // rather than hanging the start.
    if (iostat == ENXIO)
      ctx.out.screen(" No program is reading the named pipe \"" +
                     fmt::visible(ctx.settings.printerPath) + "\": start its reader first.");
    ctx.lsvarno.close();
    stopProgram(1);
  }

  rd.skip(5);
  for (int g = 1; g <= NGRP; ++g)
    ctx.species.GRPNAM(g) = fields::cols(rd.record(6), 1, 12);
  rd.skip(7);
  readSpecies(ctx, rd);
  readTables(ctx, rd);

  ctx.flags.GRAPHASK = false;
  ctx.flags.GRAPHOK = false;
  ctx.flags.ECINIT = true;
  ctx.flags.VOLNOTE = true;
  ctx.flags.PRTNOTE = false;
  ctx.econ.NPRICE = 0;
}

}  // namespace varno
