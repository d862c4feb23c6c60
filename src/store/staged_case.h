// A case's rows laid out as the database takes them: every table's values as typed cells in
// the schema's column order, with the texts in one buffer. A batch's worker stages its case,
// so that the one writer thread only copies cells into the tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/case_record.h"

namespace varno::store {

// One value of a row: none, an integer, a real or a text of the case's text buffer.
struct Cell {
  enum class Kind : std::uint8_t { Null, Integer, Real, Text };
  Kind kind = Kind::Null;
  std::uint32_t size = 0;  // text: its length in bytes
  union {
    std::int64_t integer = 0;
    double real;
    std::uint64_t offset;  // text: where it starts in the text buffer
  };
};

// The rows of one table, cell after cell, every column but case_id (which the writer gives).
struct StagedTable {
  std::size_t columns = 0;  // cells per row
  std::vector<Cell> cells;
  std::size_t rows() const { return columns ? cells.size() / columns : 0; }
};

// The number of result tables (resultTables().size()).
constexpr std::size_t kResultTables = 11;

struct StagedCase {
  std::array<StagedTable, kResultTables> tables;  // in resultTables() order, `cases` first
  std::string text;                               // every text cell's bytes
};

// Stages every row of a case: its `cases` row, and for a complete case every other table's.
// Single-precision values become the REAL they convert to exactly.
StagedCase stageCase(const CaseRecord& rec);

}  // namespace varno::store
