// The records of a report page in one buffer: pieces build records, records read back as
// they were built however the buffer grew, and ranges of them go to either unit.
#include "reports/page_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace varno {
namespace {

std::vector<std::string> all(const PageRecords& recs) {
  std::vector<std::string> v;
  for (std::size_t i = 0; i < recs.size(); ++i) v.emplace_back(recs[i]);
  return v;
}

TEST(PageRecords, PiecesBuildEachRecordAndEarlierRecordsSurviveTheBufferGrowing) {
  // No room at first: every piece below makes the buffer grow at least once.
  PageRecords recs;
  recs.add("");
  recs.begin();
  recs.text(" AB");
  recs.text("CDEFG", 3);  // cut to 3
  recs.text("H", 3);      // padded to 3
  recs.text("", 2);       // two blanks
  recs.room(3)[1] = 'x';  // blanks around what is written over them
  char* f = recs.field(2);
  f[0] = '4';
  f[1] = '2';
  recs.add(std::string(1000, '-'));
  recs.add(" LAST");
  EXPECT_EQ(all(recs),
            (std::vector<std::string>{"", " ABCDEH     x 42", std::string(1000, '-'), " LAST"}));
  // Cleared, the same object builds a new page from the start.
  recs.clear();
  EXPECT_EQ(recs.size(), 0u);
  recs.add("0NEW");
  EXPECT_EQ(all(recs), (std::vector<std::string>{"0NEW"}));
}

TEST(PageRecords, ARangeOfRecordsGoesToTheUnitWithItsLineControl) {
  test::Console c;
  c.connectPrinter();
  PageRecords recs(4, 64);
  for (const char* r : {" ONE", "0TWO", " THREE", " FOUR"}) recs.add(r);
  recs.write(c.out, Unit::Screen, 1, 3);
  recs.write(c.out, Unit::Printer);
  c.out.flush();
  EXPECT_EQ(c.screen(), "\n\nTWO\nTHREE");
  EXPECT_EQ(c.printer(), "\r\nONE\r\n\r\nTWO\r\nTHREE\r\nFOUR");
}

}  // namespace
}  // namespace varno
