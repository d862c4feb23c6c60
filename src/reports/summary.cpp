// Summary of management and growth projection: the box, the stand description, every line
// of the management history, and the BEFORE row of each projection year, followed by the
// CUT and AFTER rows in the years management cut trees.
#include "reports/summary.h"

#include <algorithm>
#include <string_view>

#include "frame/dialogue.h"
#include "platform/format.h"

namespace varno {

namespace {

void box(RunContext& ctx) {
  // The first edge's first colon is its line-control character.
  for (const std::string& rec : framedTitle("", 19, "SUMMARY OF MANAGEMENT AND GROWTH PROJECTION"))
    ctx.both(rec);
}

void description(RunContext& ctx) {
  const StandState& s = ctx.stand;
  ctx.both(" ");
  ctx.both(" Stand Description: ");
  ctx.both(" ------------------ ");
  ctx.both(" Stand Name: " + s.STAND);
  ctx.both(" Initial Year of Projection: " + fmt::I(s.INVYR, 4));
  ctx.both(" Initial Age: " + fmt::I(s.INVAGE, 3));
  fmt::Line site(" Site Index Species: " + fmt::A(ctx.species.GRPNAM(s.ISITE), 12));
  site.T(40) << "Site Index: " << fmt::F(s.SI(s.ISITE), 4, 1);
  ctx.both(site);
}

void history(RunContext& ctx) {
  const StandState& s = ctx.stand;
  ctx.both(" ");
  ctx.both(" Management Applied:");
  ctx.both(" -------------------");
  ctx.both(" ");
  if (s.NMGT == 0) {
    ctx.both(" None");
    return;
  }
  for (int k = 1; k <= s.NMGT && k <= MAXMGT; ++k) ctx.both(" " + fmt::A(s.MGTLINE(k), 77));
}

void tableHeading(RunContext& ctx) {
  ctx.both(" ");
  ctx.both(fmt::X(56) + "VOLUME");
  ctx.both(fmt::X(42) + fmt::rep('-', 35));
  ctx.both(fmt::X(12) + fmt::X(32) + "SAWLOG      PULPWOOD    RESIDUAL ");
  ctx.both(fmt::X(12) + " MGMT   TREES/AC   BA/  AVE   " + fmt::rep('-', 11) + fmt::X(2) +
           fmt::rep('-', 10) + fmt::X(2) + fmt::rep('-', 10));
  ctx.both(" YEAR  AGE  STATUS  LIVE DIED  AC   DBH   CUFT   BDFT  CUFT  CORD  CUFT  TONS");
  ctx.both(fmt::rep('-', 78));
}

// 1X, I4 year, I5 age, 2X, A6 label, I5 live, I5 died, I5 basal area, F6.1 mean DBH,
// I6 sawlog cubic feet, I8 board feet, I6 pulpwood cubic feet, I6 cords, I6 residue cubic
// feet, I6 residue tons: 77 characters written in place over the blanks of rec.
constexpr std::size_t kRow = 1 + 4 + 5 + 2 + 6 + 5 + 5 + 5 + 6 + 6 + 8 + 6 + 6 + 6 + 6;
using SummaryRecord = std::array<char, kRow>;

std::string_view row(const SummaryTable& t, int n, std::string_view label, SummaryRecord& rec) {
  rec.fill(' ');
  char* p = fmt::putI(rec.data() + 1, t.ISUMYA(1, n), 4);
  p = fmt::putI(p, t.ISUMYA(2, n), 5) + 2;
  std::copy_n(label.data(), std::min<std::size_t>(label.size(), 6), p);
  p += 6;
  static constexpr int kWidth[11] = {0, 5, 5, 5, 6, 6, 8, 6, 6, 6, 6};
  for (int k = 1; k <= 10; ++k) {
    p = k == 4 ? fmt::putF(p, t.SUMROW(k, n), 6, 1) : fmt::putIround(p, t.SUMROW(k, n), kWidth[k]);
  }
  return {rec.data(), kRow};
}

}  // namespace

SummaryValues summaryValues(const StandTally& t) {
  return {t.STPA,   t.STPMOR,         t.SBA,    t.SDBH,  t.TSAWCF, t.TSAWBF,
          t.TPULCF, t.TPULCF / 79.0f, t.TRESCF, t.TRESTN};
}

void appendSummaryRow(RunContext& ctx, const SummaryValues& row) {
  SummaryTable& s = ctx.summary;
  if (s.NSUM >= MAXSUM) {
    if (!s.SUMNOTE) {
      ctx.out.screen(" The summary table is full (" + std::to_string(MAXSUM) +
                     " rows): later years are not added to the summary report.");
      s.SUMNOTE = true;
    }
    return;
  }
  ++s.NSUM;
  for (int k = 1; k <= 10; ++k) s.SUMROW(k, s.NSUM) = row[static_cast<std::size_t>(k - 1)];
  s.ISUMYA(1, s.NSUM) = ctx.stand.IYEAR;
  s.ISUMYA(2, s.NSUM) = ctx.stand.IAGE;
}

void appendManagedRows(RunContext& ctx, const SummaryValues& before) {
  const SummaryValues after = summaryValues(ctx.tally);
  SummaryValues cut;
  for (std::size_t k = 0; k < cut.size(); ++k) cut[k] = before[k] - after[k];
  cut[1] = 0.0f;  // trees died
  cut[3] = 0.0f;  // mean DBH
  appendSummaryRow(ctx, cut);
  appendSummaryRow(ctx, after);
}

void SUMRPT(RunContext& ctx) {
  CLRSCR(ctx);
  box(ctx);
  description(ctx);
  history(ctx);
  ctx.out.screen(" ");
  ctx.out.screen(" ");
  PAUSE(ctx, " Press <ENTER> to continue");
  CLRSCR(ctx);

  tableHeading(ctx);
  const SummaryTable& t = ctx.summary;
  static constexpr std::string_view kLabels[3] = {"BEFORE", "CUT", "AFTER"};
  SummaryRecord rec;
  int n = 0;
  for (int c = 1; c <= ctx.stand.KCYCLE + 1 && n < t.NSUM; ++c) {
    // Cycles beyond the marks' table were never recorded as managed.
    const bool managed = c <= MAXMGC && t.MGTFLG(c) == 1;
    for (int k = 0; k < 3 && n < t.NSUM; ++k) {
      ++n;
      ctx.out.both(row(t, n, kLabels[k], rec), ctx.printing());
      if (!managed) break;
    }
    ctx.both(" ");
  }
}

}  // namespace varno
