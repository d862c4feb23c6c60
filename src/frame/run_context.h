// The run context: everything one run knows. main makes the only one; each test makes its
// own. Operations take it (or the part they need) by reference.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "frame/state.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/output.h"

namespace varno {

struct RunContext;

// The moments of a stand that a recorder of results (the dialogue's results database) is
// told of. It may read the run context but changes nothing the dialogue shows or uses.
class StandObserver {
 public:
  virtual ~StandObserver() = default;
  // The stand report of the initial conditions or after a projection cycle has been shown.
  virtual void standReported(RunContext& ctx) = 0;
  // The year's management and economics are over (its summary rows are appended).
  virtual void yearDone(RunContext& ctx) = 0;
  // Ingrowth has been added and reported.
  virtual void ingrowthDone(RunContext& ctx) = 0;
  // An economic evaluation has been made (its tables and measures are in the state).
  virtual void evaluated(RunContext& ctx) = 0;
  // The projection of the stand is complete; the summary is what the end menu will show.
  virtual void standDone(RunContext& ctx) = 0;
};

// Where the run finds its files.
struct Settings {
  std::string folder = ".";          // the working folder: data files and tree lists
  std::string printerPath = "LPT1";  // the printer: a file appended to, or a device
  bool utf8 = false;                 // the terminal shows UTF-8 (charts drawn in braille)
};

struct RunContext {
  RunContext(Output& o, Keyboard& k, Settings s = {}) : out(o), kbd(k), settings(std::move(s)) {}

  Output& out;
  Keyboard& kbd;
  Settings settings;

  Units units;
  SpeciesTable species;
  Coefficients coef;
  RunOptions opts;
  StandState stand;
  StandTally tally;
  SummaryTable summary;
  EconState econ;
  Flags flags;
  // The display adapter: video mode, cursor and the graphics screen's pixels.
  Display display;

  // The species and coefficient file stays open after start-up for the introduction and the
  // cautions that the banner shows.
  files::TextFile lsvarno;

  // The stocking chart files saved in this run, so that a second chart of the same name (the
  // same guide in the same year, before and after a cut) is saved beside the first.
  std::set<std::string> savedCharts;

  // Called at the end of each stand, after its summary (the charts of --charts); unset, nothing.
  std::function<void(RunContext&)> afterSummary;

  // Where the result lines of a management action go: the printer when printing is on,
  // else the screen (set by the management menu before each action).
  Unit LURSLT = Unit::Screen;

  // Told of the stand's moments when set; none in a run without a results database.
  StandObserver* observer = nullptr;

  // A file name typed by the user or fixed by the program, in the working folder.
  std::string path(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return settings.folder == "." ? name : settings.folder + "/" + name;
  }

  bool printing() const { return opts.printing(); }
  // A record to the screen and, when printing is on, to the printer.
  void both(const std::string& rec) { out.both(rec, printing()); }
};

}  // namespace varno
