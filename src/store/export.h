// `varno export results.sqlite --csv DIR`: every table of a results database as a CSV file
// of RFC 4180 (a header row, fields with commas, quotes or line ends quoted, CR LF line
// ends), UTF-8, one file per table named after it.
#pragma once

#include <ostream>
#include <string>

namespace varno::store {

// One field of a CSV record: quoted, with its quotes doubled, when it holds a comma, a
// double quote, a carriage return or a line feed (or begins or ends with a blank, which some
// spreadsheets would drop); as it is otherwise.
std::string csvField(const std::string& text);

// A stored REAL as text that reads back to the same value: the shortest form of the single-
// precision value when the REAL is one (as every value VARNO stores is), else the shortest
// form of the double.
std::string realText(double v);

// Writes DIR/<table>.csv for every table of the database at dbPath; DIR is made when absent.
// False with a one-line reason in error.
bool exportCsv(const std::string& dbPath, const std::string& dir, std::string& error);

// The subcommand on its parsed arguments: status 0, or 1 with a one-line reason on err.
int exportMain(const std::string& dbPath, const std::string& dir, std::ostream& err);

}  // namespace varno::store
