// Reading numbers: fixed-format fields and free-format streams across records.
#include "platform/fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace varno::fields {
namespace {

// Checks how text turns into numbers. readInt and readReal convert one fixed-width field and give
// nullopt for text that is no number, cols cuts such a field out of a record, and FreeReader fills
// an array with values drawn from as many records of a LineSource as it needs. Lines serves those
// records from memory.
TEST(Fields, IntegerFieldsIgnoreBlanksAndTakeASign) {
  EXPECT_EQ(readInt(" 1 0 "), 10);
  EXPECT_EQ(readInt("    "), 0);
  EXPECT_EQ(readInt(" -7 "), -7);
  EXPECT_EQ(readInt("+12"), 12);
  EXPECT_EQ(readInt("12.5"), std::nullopt);
  EXPECT_EQ(readInt("1x"), std::nullopt);
  EXPECT_EQ(readInt("-"), std::nullopt);
  EXPECT_EQ(readInt("99999999999"), std::nullopt);
}

// Without a point the digits are divided by 10^d once blanks are dropped: " 1 2 3" with d = 1 is
// 123 / 10 = 12.3. A written point overrides d.
TEST(Fields, RealFieldsWithoutAPointTakeTheImpliedDecimals) {
  struct Case {
    const char* field;
    int d;
    float want;
  } cases[] = {
      {"   123", 1, 12.3f}, {"  12.5", 1, 12.5f}, {"      ", 1, 0.0f},  {"     5", 2, 0.05f},
      {"   -15", 1, -1.5f}, {"1.5E2 ", 1, 150.0f}, {" 1 2 3", 1, 12.3f}, {"  7.", 1, 7.0f},
      {" .25", 1, 0.25f},  {"  3", 0, 3.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(readReal(c.field, c.d), c.want) << c.field;
  EXPECT_EQ(readReal(" 0.4x", 1), std::nullopt);
  EXPECT_EQ(readReal("1.2.3", 1), std::nullopt);
}

TEST(Fields, ColumnsOfAShortRecordReadAsBlanks) {
  // Columns count from 1 and both ends are included.
  EXPECT_EQ(cols("ABCDEF", 2, 4), "BCD");
  EXPECT_EQ(cols("AB", 2, 5), "B   ");
}

class Lines : public LineSource {
 public:
  explicit Lines(std::vector<std::string> l) : l_(std::move(l)) {}
  bool next(std::string& line) override {
    if (n_ >= static_cast<int>(l_.size())) return false;
    line = l_[static_cast<std::size_t>(n_++)];
    return true;
  }
  // n_ indexes the next record, so after next() it is also the 1-based number of the record just
  // given.
  int lineNumber() const override { return n_; }

 private:
  std::vector<std::string> l_;
  int n_ = 0;
};

TEST(Fields, FreeFormatReadsRunAcrossRecordsAndIgnoreTheSurplus) {
  Lines src({"1 2,3", "", "  4.5 ,6", "7 8 9", "10"});
  FreeReader r(src);
  ReadError err;
  float a[4];
  // The empty second record supplies no value, so 4.5 comes from the third.
  ASSERT_TRUE(r.reals(a, 4, err));
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a[2], 3.0f);
  EXPECT_EQ(a[3], 4.5f);
  // The 6 left on the third record is ignored: the next read starts on the fourth.
  int b[3];
  ASSERT_TRUE(r.ints(b, 3, err));
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[2], 9);
}

TEST(Fields, FreeFormatErrorsNameTheRecordAndTheToken) {
  Lines src({"1 2", "3 0.4x 5"});
  FreeReader r(src);
  ReadError err;
  float a[4];
  EXPECT_FALSE(r.reals(a, 4, err));
  EXPECT_FALSE(err.endOfFile);
  EXPECT_EQ(err.line, 2);
  EXPECT_EQ(err.token, "0.4x");

  Lines shortSrc({"1 2"});
  FreeReader r2(shortSrc);
  EXPECT_FALSE(r2.reals(a, 3, err));
  EXPECT_TRUE(err.endOfFile);

  Lines realForInt({"1 2.0"});
  FreeReader r3(realForInt);
  int b[2];
  // An integer read refuses a point even when the value is whole.
  EXPECT_FALSE(r3.ints(b, 2, err));
  EXPECT_EQ(err.token, "2.0");
}

}  // namespace
}  // namespace varno::fields
