// The numerics of the internal rates of return: combining a real rate with inflation, the
// present value of a flow table summed through logarithms, the count of rates to look for
// from the cumulative net revenue, and the scan that finds them.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "frame/state.h"

namespace varno {

// Marks a result slot in which no rate was found.
constexpr float NORATE = 9999.0f;

// The rate that combines a real rate a with an inflation rate b, all in percent:
// ((1 + a/100) x (1 + b/100) - 1) x 100.
float COMBRT(float a, float b);

// Present value of c(1..n) for the discount factor x > 0 (slot i over i - 1 periods), summed
// in double through logarithms so that no power overflows. A term whose logarithm exceeds
// 127 ln 2 ends the sum early; the sum so far is returned.
double PVLOG(std::span<const float> c, double x);

// The flows of a present value with the logarithms of their magnitudes taken once, for a
// search that evaluates the same flows at many factors. Zero flows are left out; the others
// keep their order, each with its period i - 1 and its sign.
struct FlowLogs {
  struct Term {
    double LNC;     // ln |c(i)|
    double period;  // i - 1
    double sign;    // +1 for a revenue, -1 for a cost
  };
  std::vector<Term> terms;
  explicit FlowLogs(std::span<const float> c);
};

// PVLOG of the flows for the factor x, the same value to the bit.
double PVLOG(const FlowLogs& f, double x);

// Number of internal rates to look for, 0..5, from the sign changes of the cumulative net
// revenue CUMNET(1..n). A stream that starts later than slot 1 counts one rate to begin with.
int countRates(std::span<const float> cumnet);

// Looks for up to k real internal rates of return (percent) of the nominal flows c for the
// general inflation g (percent): upward from 0 % to 200 %, then downward to -40 %, refining
// each bracket to 0.1 % and 0.01 %. Rates come in the order found; unfilled slots hold NORATE.
std::array<float, MAXIRR> IRRSRCH(std::span<const float> c, int k, float g);

}  // namespace varno
