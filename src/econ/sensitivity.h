// Sensitivity and risk pages of the economic evaluation.
#pragma once

#include <span>

#include "frame/run_context.h"

namespace varno {

// The sensitivity page (how NPV, EAI and SEV move with a 10 % change of each entry) and the
// risk page (the change of each entry that brings NPV to 0), costs first, then revenues.
// Returns after the final pause, back to the economics menu.
void sensitivityAndRisk(RunContext& ctx);

// Changes of NPV, EAI and SEV for a 10 % change of one entry's inflated flows (slots
// 1..NYRS), as positive amounts. dEAI and dSEV are 0 when the real rate is zero.
struct SensitivityRow {
  float dNPV = 0.0f, dEAI = 0.0f, dSEV = 0.0f;
};
SensitivityRow sensitivityRow(std::span<const float> cfinfl, float discrt, float realrt);

// The change of one entry, in percent and in dollars, that brings NPV to 0; 100 % and the
// entry's whole discounted value when even that is not enough. Signed by the entry's type and
// the sign of NPV.
struct RiskRow {
  float percent = 0.0f, dollars = 0.0f;
};
RiskRow riskRow(std::span<const float> cfinfl, bool revenue, float npv, float discrt);

}  // namespace varno
