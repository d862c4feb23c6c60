// The diary's entry operations on the economics state: clearing, moving and removing entries,
// the year's SALE INCOME added, found and removed, and the recomputation of the slots and
// inflated flows after a change of base year or of general inflation. The diary editor and
// the harvest valuation both use them.
#pragma once

#include <string>

#include "frame/state.h"

namespace varno {

// BASEYR has changed from oldBase: every entry's slots follow their calendar years and
// the inflated flows are recomputed from the new base year. reindexProblem must be empty.
void REINDEX(EconState& e, int oldBase);

// GENINF may have changed: every entry's inflated flows are recomputed.
void REINFL(EconState& e);

// Why the base year cannot become newBase (an occurrence or an annual year would fall
// outside the 120 year slots), as a screen record; empty when it can.
std::string reindexProblem(const EconState& e, int newBase);

// Inflation factor of an activity: (1 + GENINF/100) x (1 + ACTINF/100).
float inflationFactor(const EconState& e, float actinf);

// A base-year cash flow c inflated to year slot t: c x F^(t - 1), the power in single
// precision.
float inflatedFlow(float c, float F, int t);

// Last year a diary entry may use: ENDYR, or the last of the 120 year slots when ENDYR lies
// beyond them.
int lastEntryYear(const EconState& e);

// Empties the diary: no entries, every field and slot cleared, no duplicate flag.
void clearDiary(EconState& e);

// Entry j emptied: blank name, no rate, no occurrences, every slot 0.
void clearEntry(EconState& e, int j);

// Every field and slot of entry from copied into entry to.
void copyEntry(EconState& e, int from, int to);

// Entry j removed with all its fields and slots; later entries move up one number and the
// cost or revenue count drops by one.
void removeEntry(EconState& e, int j);

// Calendar year of the first occurrence of entry j (YEAR1 for an annual entry).
int firstYear(const EconState& e, int j);

// True when a single or periodic entry has two occurrences in the same year.
bool hasDuplicateYears(const EconState& e);

// A new, empty entry: a revenue after the revenues, or a cost after the costs (the revenues
// move one number up). Returns its number; 0 when the diary holds 30 entries already.
int newEntry(EconState& e, bool revenue);

// Occurrence m of a single or periodic entry j in a year of the analysis, with the base-year
// flow c inflated at the entry's rate (ACTINF set first).
void setOccurrence(EconState& e, int j, int m, int year, float c);

// Entry j as an annual activity from year1 to year2 with the base-year flow c each year.
void setAnnual(EconState& e, int j, int year1, int year2, float c);

// Calendar year of the first occurrence of entry j (YEAR1 for an annual entry).
int firstYear(const EconState& e, int j);

// True when a single or periodic entry has two occurrences in the same year.
bool hasDuplicateYears(const EconState& e);


// The name of the revenue the harvest valuation enters: "SALE INCOME" in 15 columns.
extern const char* const kSaleIncome;

// The first revenue entry from entry `from` on named SALE INCOME whose first occurrence is
// year; 0 when there is none.
int findSaleIncome(const EconState& e, int year, int from);

// Every revenue entry named SALE INCOME whose first occurrence is year, removed whole with
// every occurrence and amount.
void removeSaleIncome(EconState& e, int year);

// The income added as a single revenue named SALE INCOME in year, at the stumpage inflation
// STINFL; or why it could not be.
enum class SaleIncomeEntry { Added, DiaryFull, OutsideYears };
SaleIncomeEntry addSaleIncome(EconState& e, int year, float income);

}  // namespace varno
