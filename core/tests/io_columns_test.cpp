// The list of an output's stored settings, and the copy of output rules between rooms
// that walks it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "core/outputs/io_columns.h"

using namespace zento;

namespace {

// Every column's member set to a value of its own (1, 2, 3... by column; flags set).
TIO_Channel Numbered() {
  TIO_Channel io;
  // Flags use up a number too, so with 27 columns no value goes above 27 and each one fits even
  // the narrowest integer field unchanged.
  int next = 1;
  For_Each_IO_Column([&](const char*, TIO_Column_Kind, auto member) {
    using Field = std::remove_reference_t<decltype(io.*member)>;
    // The lambda is compiled once for each member type, and the choice is made at compile time. A
    // bool can't carry a running number, so flags are told apart by name only, not by value.
    if constexpr (std::is_same_v<Field, bool>) io.*member = true;
    else io.*member = static_cast<Field>(next);
    ++next;
  });
  return io;
}

// The columns whose members hold the same value in both.
std::set<std::string> Same_Columns(const TIO_Channel& a, const TIO_Channel& b) {
  std::set<std::string> same;
  // The same member pointer reads both records, so a column is compared with itself and reported
  // under its stored name.
  For_Each_IO_Column([&](const char* column, TIO_Column_Kind, auto member) {
    if (a.*member == b.*member) same.insert(column);
  });
  return same;
}

TEST(IoColumnsTest, EveryColumnHasAMemberOfItsOwn) {
  std::set<std::string> names;
  int columns = 0;
  // The calls and the distinct names are counted apart: a name listed twice would still give 27
  // calls but only 26 names.
  For_Each_IO_Column([&](const char* column, TIO_Column_Kind kind, auto member) {
    ++columns;
    names.insert(column);
    using Field = std::remove_reference_t<decltype(std::declval<TIO_Channel&>().*member)>;
    // Checked in both directions: a flag kind on a number fails, and so does a bool listed under
    // another kind.
    const bool flag_kind = kind == TIO_Column_Kind::Flag || kind == TIO_Column_Kind::Flag_One;
    EXPECT_EQ(flag_kind, (std::is_same_v<Field, bool>)) << column;
    EXPECT_EQ(kind == TIO_Column_Kind::Time, (std::is_same_v<Field, TDateTime>)) << column;
  });
  EXPECT_EQ(columns, 27);
  EXPECT_EQ(names.size(), 27u);
  // Changing one column's member changes that column only: no two columns share a member.
  For_Each_IO_Column([&](const char* column, TIO_Column_Kind, auto member) {
    // A fresh record with one member changed must match the defaults in 26 of the 27 columns. If
    // two columns pointed at the same member, both would differ and only 25 would match.
    TIO_Channel one;
    using Field = std::remove_reference_t<decltype(one.*member)>;
    if constexpr (std::is_same_v<Field, bool>) one.*member = !(one.*member);
    else one.*member = static_cast<Field>(one.*member + 77);
    EXPECT_EQ(Same_Columns(one, TIO_Channel{}).size(), 26u) << column;
  });
}

TEST(IoColumnsTest, CopiedRulesLeaveTheLiveStateAndTheDeviceSettings) {
  const TIO_Channel from = Numbered();
  std::set<std::string> all;
  For_Each_IO_Column([&](const char* column, TIO_Column_Kind, auto) { all.insert(column); });
  struct TCase {
    int output;
    std::set<std::string> not_copied;
  };
  // Output 9 is the exception in these cases: its IO_THERMO_FOLLOWME_IO9 stays as it was, while
  // for outputs 1 and 8 it is copied.
  const TCase cases[] = {
      {1, {"IO_ON", "IO_AMEA_FLAG", "IO_ASTERISK_FLAG"}},
      {8, {"IO_ON", "IO_AMEA_FLAG", "IO_ASTERISK_FLAG"}},
      {9, {"IO_ON", "IO_AMEA_FLAG", "IO_ASTERISK_FLAG", "IO_THERMO_FOLLOWME_IO9"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.output);
    TIO_Channel to;
    // These three start out different from the source, where both flags are true and the number is
    // not 15. Otherwise a setting left alone would look like a copied one.
    to.IO_ON = false;
    to.IO_AMEA_FLAG = 0x0F;
    to.IO_ASTERISK_FLAG = false;
    Copy_Output_Rules(from, to, c.output);
    std::set<std::string> copied;
    // Equality stands for "copied", so a setting whose default happens to equal the source value
    // passes either way.
    for (const std::string& column : Same_Columns(from, to)) copied.insert(column);
    std::set<std::string> expected;
    for (const std::string& column : all)
      if (!c.not_copied.count(column)) expected.insert(column);
    EXPECT_EQ(copied, expected);
    // Being unequal to the source is not enough: the old values must survive, not be replaced by
    // some third value.
    EXPECT_EQ(to.IO_AMEA_FLAG, 0x0F);
    EXPECT_FALSE(to.IO_ON);
  }
}

}  // namespace
