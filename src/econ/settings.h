// The economics dialogue: the settings kept in ECON.DEF, the first-call set-up of a stand's
// economics, the economics menu and its options, and the rule for the analysis length.
#pragma once

#include <string>

#include "frame/run_context.h"

namespace varno {

// The economics menu, called by the driver: reads ECON.DEF, runs the menu until Z and
// writes ECON.DEF back.
void ECONOM(RunContext& ctx);

// Reads the eight settings of ECON.DEF in the working folder; a missing or bad file stops
// the program (status 1) with the economics menu's message.
void readEconDef(RunContext& ctx);

// The set-up of a stand's first economics call without its displays: the nominal flag and
// the real rate from the settings, an empty diary, cleared analysis tables and ENDYR.
void startStandEconomics(RunContext& ctx);

// The ECON.DEF record of the eight settings in its fixed layout (6 fields F6.2/I6).
std::string econDefRecord(const EconState& e);

// Reads an ECON.DEF record into the eight settings; false with a message naming the columns,
// the field, its text and what it should hold when a field is not a number or is outside the
// range the menu accepts for it (settings read before the bad field are already stored).
bool readEconDefRecord(const std::string& rec, EconState& e, std::string& error);

// The record to write, checked by reading it back: false with the reader's message when a
// field would not read back (asterisks, or a value outside its range).
bool checkedEconDefRecord(const EconState& e, std::string& rec, std::string& error);

// REALRT from DISCRT and GENINF: ((1 + DISCRT/100) / (1 + GENINF/100) - 1) x 100.
float realRate(float discrt, float geninf);

// ENDYR: the current year plus the cycle length times the cycles still to run.
int endYear(const RunContext& ctx);

// NYRS by the rule for a base year and a discounting option, with the fall-back to all
// years through ENDYR when option 1 would leave a single year. No message.
int analysisLength(const RunContext& ctx, int baseyr, int discopt);

// Sets NYRS by the rule. When discounting option 1 would leave a single year the length
// message is shown and the option becomes 0; an analysis longer than the 120 year slots is
// cut to 120 with a note.
void setAnalysisLength(RunContext& ctx);

// The menu options (settings_options.cpp). Each returns to the menu.
void optionDefaultRate(RunContext& ctx, char option);  // A, B, C
void optionSpeciesRates(RunContext& ctx);              // D
void optionStumpageInflation(RunContext& ctx);         // E
void optionTableOption(RunContext& ctx);               // F
void optionBaseYear(RunContext& ctx);                  // G
void optionDiscountRate(RunContext& ctx);              // H
void optionDiscounting(RunContext& ctx);               // J
void optionEvaluation(RunContext& ctx, bool print);    // K, L

}  // namespace varno
