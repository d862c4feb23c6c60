// The stand conditions page: live, cut and mortality by species group and diameter class.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "frame/run_context.h"
#include "reports/page_records.h"

namespace varno {

// The records of the page for the current tally, formatted once for the screen and the
// printer: the header that each screen page repeats, each group's block, and the totals.
struct ConditionsPage {
  std::string heading;
  // Room for every group in five classes without a reallocation.
  PageRecords recs{320, 320 * 80};
  // The header is records [0, headerEnd); the block of the k-th group shown (from 0) ends
  // before groupEnd[k]; the totals and notes run from the last block's end to the last record.
  std::size_t headerEnd = 0;
  int groups = 0;
  std::array<std::size_t, NGRP> groupEnd{};
};
// Builds the page for the current tally into page, which keeps its room from an earlier page.
void conditionsPage(RunContext& ctx, std::string_view heading, ConditionsPage& page);

// Lays out the page to one unit; pauses and paging only on the screen.
void standConditionsPage(RunContext& ctx, const ConditionsPage& page, Unit unit);
// The same for the current tally.
void standConditionsPage(RunContext& ctx, const std::string& heading, Unit unit);

}  // namespace varno
