// The fields of a dataset: texts shown and typed in the regional formats, calculated and
// lookup fields, and the filter, on memory datasets.

#include "database/mem_data_set.h"
#include "platform/format_settings.h"

#include <gtest/gtest.h>

namespace zento::test {
namespace {

// Checks how field values become text and how typed text becomes values again, on memory datasets,
// so no database is needed. FieldTest puts German-like separators in force, opens a dataset of
// five fields and leaves an appended record unposted, so that its tests can write to the fields
// straight away. The DataSetFields tests build their own datasets with several posted records,
// because calculated fields, lookups and the filter depend on which record is read.
TFormatSettings germanLike() {
  TFormatSettings settings;
  settings.DecimalSeparator = QLatin1Char(',');
  settings.ThousandSeparator = QLatin1Char('.');
  settings.DateSeparator = QLatin1Char('.');
  // The slash stands for DateSeparator and is not shown itself: 1 March 2026 comes out as
  // 01.03.2026.
  settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  return settings;
}

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.AddField(QStringLiteral("N"), TFieldType::ftInteger);
    // Two decimals are kept, so a typed 0,125 is rounded to 0,13.
    rows.AddField(QStringLiteral("PRICE"), TFieldType::ftBCD).Scale = -2;
    rows.AddField(QStringLiteral("WHEN"), TFieldType::ftDateTime);
    rows.AddField(QStringLiteral("ON"), TFieldType::ftBoolean);
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 5);
    ASSERT_TRUE(rows.Open());
    // Fields take values only in an edit or insert state. The new record is never posted, which
    // keeps it writable for the whole test.
    ASSERT_TRUE(rows.Append());
  }
  // The found field is dereferenced at once, so the name must be one of those added in SetUp.
  TField& field(const char* name) { return *rows.FieldByName(QString::fromLatin1(name)); }

  // Declared before the dataset, so the formats are in force when it is made and still there when
  // it is destroyed.
  ScopedFormatSettings formats{germanLike()};
  TMemDataSet rows;
};

TEST_F(FieldTest, TypedTextBecomesTheValueOrIsRefusedWithAReason) {
  struct Case {
    const char* field;
    const char* typed;
    bool accepted;
    const char* edit_text;  // what the field gives back
  };
  // The comma is the decimal separator here, which is why "12,5" is no integer while "1.234,5" is
  // a price. 99999999999 is made of digits alone but does not fit an integer field.
  const Case cases[] = {
      {"N", "1.234", true, "1234"},  // thousand separators are left out
      {"N", "12,5", false, ""},
      {"N", "x", false, ""},
      {"N", "99999999999", false, ""},
      {"PRICE", "1.234,5", true, "1234,5"},
      {"PRICE", "0,125", true, "0,13"},
      {"WHEN", "17.12.2026 08:30", true, "17.12.2026 08:30:00"},
      {"WHEN", "31.02.2026", false, ""},
      {"ON", "true", true, "True"},
      {"ON", "FALSE", true, "False"},
      {"ON", "maybe", false, ""},
      {"NAME", "abcde", true, "abcde"},
      {"NAME", "abcdef", false, ""},  // longer than the field: nothing is cut off silently
      {"N", "", true, ""},            // an empty text is null
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
    // Without this a refused text would leave the value of an earlier case behind: N still holds
    // 1234 when "12,5" is tried, and the expected edit text is empty.
    ASSERT_TRUE(field(c.field).Clear());
    EXPECT_EQ(field(c.field).SetText(QString::fromUtf8(c.typed)), c.accepted);
    EXPECT_EQ(field(c.field).EditText(), QString::fromUtf8(c.edit_text));
    if (!c.accepted) {
      EXPECT_TRUE(rows.Last_Error_Text().contains(QString::fromLatin1(c.field)));
    }
  }
}

TEST_F(FieldTest, DisplayTextFollowsTheFormatsAndTheHandlers) {
  field("N").SetAsInteger(1234567);
  // The comma in the format marks grouping, and the text gets the ThousandSeparator in its place.
  // The edit text ignores the format.
  field("N").DisplayFormat = QStringLiteral("#,##0");
  EXPECT_EQ(field("N").DisplayText(), "1.234.567");
  EXPECT_EQ(field("N").EditText(), "1234567");
  field("ON").SetAsBoolean(false);
  // The text for true comes first and the one for false second, split at the semicolon.
  field("ON").DisplayValues = QStringLiteral("Ναι;Όχι");
  EXPECT_EQ(field("ON").DisplayText(), "Όχι");
  field("WHEN").SetText(QStringLiteral("01.03.2026"));
  EXPECT_EQ(field("WHEN").DisplayText(), "01.03.2026");  // no time of day: the date alone
  // The settings of this test define no day names, so the check is just that some text comes out.
  field("WHEN").DisplayFormat = QStringLiteral("ddd dd/mm");
  EXPECT_FALSE(field("WHEN").DisplayText().isEmpty());
  // One handler serves both texts: display is true when called for DisplayText and false for
  // EditText.
  field("NAME").OnGetText = [](TField& sender, QString& text, bool display) {
    text = display ? QStringLiteral("<%1>").arg(sender.Value().toString()) : sender.Value().toString();
  };
  field("NAME").SetAsString(QStringLiteral("ab"));
  EXPECT_EQ(field("NAME").DisplayText(), "<ab>");
  EXPECT_EQ(field("NAME").EditText(), "ab");
  EXPECT_EQ(field("N").Alignment(), Qt::AlignRight);
  EXPECT_EQ(field("NAME").Alignment(), Qt::AlignLeft);
  EXPECT_EQ(field("NAME").DisplayWidth(), 5);
}

TEST_F(FieldTest, ValidCharactersFollowTheTypeUnlessTheHandlerDecides) {
  EXPECT_TRUE(field("N").IsValidChar(QLatin1Char('7')));
  EXPECT_FALSE(field("N").IsValidChar(QLatin1Char('a')));
  EXPECT_TRUE(field("PRICE").IsValidChar(QLatin1Char(',')));
  EXPECT_TRUE(field("NAME").IsValidChar(QLatin1Char('a')));
  // The handler replaces the check by type: 'a' was accepted for this string field a line earlier
  // and is now refused.
  field("NAME").OnValidChar = [](const TField&, QChar ch) { return ch.isUpper(); };
  EXPECT_FALSE(field("NAME").IsValidChar(QLatin1Char('a')));
}

TEST(DataSetFields, CalculatedAndLookupFieldsFollowTheRecordTheyAreReadIn) {
  TMemDataSet kinds;
  kinds.AddField(QStringLiteral("KIND"), TFieldType::ftInteger);
  kinds.AddField(QStringLiteral("TITLE"), TFieldType::ftString, 20);
  ASSERT_TRUE(kinds.Open());
  ASSERT_TRUE(kinds.AppendRecord({1, "guest"}));
  ASSERT_TRUE(kinds.AppendRecord({2, "staff"}));

  TMemDataSet cards;
  cards.AddField(QStringLiteral("NO"), TFieldType::ftInteger);
  cards.AddField(QStringLiteral("KIND"), TFieldType::ftInteger);
  cards.AddField(QStringLiteral("TWICE"), TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
  TField& title = cards.AddField(QStringLiteral("KIND_TITLE"), TFieldType::ftString, 20, TFieldKind::fkLookup);
  // The KIND of a card is looked up in the KIND of the other dataset, and the TITLE found there is
  // the value: card 7 has KIND 2 and so shows "staff".
  title.LookupDataSet = &kinds;
  title.KeyFields = QStringLiteral("KIND");
  title.LookupKeyFields = QStringLiteral("KIND");
  title.LookupResultField = QStringLiteral("TITLE");
  // The handler may write TWICE although a write from outside is refused further down.
  cards.OnCalcFields = [](TDataSet& rows) {
    rows.FieldByName(QStringLiteral("TWICE"))->SetAsInteger(rows.FieldByName(QStringLiteral("NO"))->AsInteger() * 2);
  };
  ASSERT_TRUE(cards.Open());
  ASSERT_TRUE(cards.AppendRecord({7, 2}));
  ASSERT_TRUE(cards.AppendRecord({8, 1}));
  // Column 2 is TWICE and column 3 KIND_TITLE. Row 0 is read while the second card is current, so
  // the values must be worked out for the row asked for: 7 * 2 = 14.
  EXPECT_EQ(cards.data(cards.index(0, 2)).toString(), "14");
  EXPECT_EQ(cards.data(cards.index(0, 3)).toString(), "staff");
  EXPECT_EQ(cards.data(cards.index(1, 3)).toString(), "guest");
  EXPECT_EQ(kinds.RecNo(), 2);  // the lookups did not move the other dataset
  // A calculated field follows an edit at once, and is no field to type into.
  ASSERT_TRUE(cards.Edit());
  cards.FieldByName(QStringLiteral("NO"))->SetAsInteger(10);
  EXPECT_EQ(cards.FieldByName(QStringLiteral("TWICE"))->AsInteger(), 20);
  EXPECT_FALSE(cards.FieldByName(QStringLiteral("TWICE"))->SetAsInteger(3));
  EXPECT_FALSE(cards.FieldByName(QStringLiteral("KIND_TITLE"))->CanModify());
  // Cancel brings NO back from 10 to 8, and the calculated field has to follow it back to 16.
  cards.Cancel();
  EXPECT_EQ(cards.FieldByName(QStringLiteral("TWICE"))->AsInteger(), 16);
}

TEST(DataSetFields, AFilterLeavesRecordsOutAndGivesThemBack) {
  TMemDataSet rows;
  rows.AddField(QStringLiteral("N"), TFieldType::ftInteger);
  ASSERT_TRUE(rows.Open());
  for (int n = 1; n <= 6; ++n) ASSERT_TRUE(rows.AppendRecord({n}));
  rows.OnFilterRecord = [](TDataSet& data) { return data.FieldByName(QStringLiteral("N"))->AsInteger() % 2 == 0; };
  // Record 4 holds N = 4, which passes the filter and can stay current. Among 2, 4 and 6 it is the
  // second, so the checks compare its value and not its number.
  rows.SetRecNo(4);
  rows.SetFiltered(true);
  EXPECT_TRUE(rows.Filtered());
  EXPECT_EQ(rows.RecordCount(), 3);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("N"))->AsInteger(), 4);  // the current record stayed
  rows.SetFiltered(false);
  EXPECT_EQ(rows.RecordCount(), 6);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("N"))->AsInteger(), 4);
}

}  // namespace
}  // namespace zento::test
