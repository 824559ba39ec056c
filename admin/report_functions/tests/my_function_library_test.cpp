// The report functions through template expressions, with a set clock: the Part's words
// for amounts, dates and numerals and the corrected Greek, names and their range
// messages, ages, bits, the values of a name in URL and XML texts, fields, the day
// bitmap, the expression language itself, and the registry against REPORT_MODEL.md.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "admin/report_functions/my_function_library_logic.h"
#include "components/report/report_expression_logic.h"
#include "components/report/report_functions_logic.h"
#include "platform/date_time.h"

namespace zento {
namespace {

// Each expression goes through the evaluator and the registry as a template's would: Call passes
// the function name and its unevaluated argument texts to Call_Report_Function, while Field and
// Variable stand in for the report's data.
class MyFunctionLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixed at 14 March 2026, 10:00, because the expected ages below are counted up to this day
    // and would change with a running clock.
    library.Clock = [] { return Encode_Date_Time(2026, 3, 14, 10, 0, 0, 0); };
    // Kept as "caption|text", so one comparison checks both parts of a message.
    library.Message = [this](const QString& text, const QString& caption) { messages << caption + "|" + text; };
    Register_Report_Functions(&library);
    expression.Call = [this](const QString& name, const QStringList& arguments) {
      return Call_Report_Function(name, arguments, expression);
    };
    // Two answers must stay distinct: an empty QVariant is a known field holding null (NOTE),
    // while nullopt means there is no such field (GONE) and makes FIELDISNULL throw. PRICE is
    // known only without a data set or under Rooms.
    expression.Field = [this](const QString& data_set, const QString& field) -> std::optional<QVariant> {
      if ((data_set.isEmpty() || data_set == "Rooms") && field == "PRICE") return QVariant(110.5);
      if (field == "NOTE") return QVariant();
      if (field == "PHOTO") return QVariant(QByteArray("abc"));
      return std::nullopt;
    };
    expression.Variable = [](const QString& name) -> std::optional<QVariant> {
      if (name == "BIRTH") return QVariant(QDateTime(QDate(1990, 3, 2), QTime(0, 0)));
      return std::nullopt;
    };
  }
  // The registry was given the address of a fixture member, so it has to let go of it before the
  // fixture is destroyed. A library left behind would also keep the next test's one out, since a
  // second of the same kind is not added.
  void TearDown() override { Unregister_Report_Functions(&library); }
  QString Text(const QString& text) { return TReport_Expression::To_Text(expression.Evaluate(text)); }

  TMyFunctionLibrary library;
  TReport_Expression expression;
  QStringList messages;
};

TEST_F(MyFunctionLibraryTest, AmountsInWords) {
  // The words are compared exactly, including the space in front of some of them (5, 110, 5000)
  // that others lack (11, 100, 1000). Trimming the results or tidying the table would hide a
  // change in the printed text.
  const struct {
    const char* amount;
    const char* words;
  } cases[] = {
      {"5", " πέντε ευρώ"},
      {"11", "έντεκα ευρώ"},
      {"110", " εκατόν δέκα ευρώ"},
      {"1500.05", " χίλια πεντακόσια ευρώ και μηδέν πέντε λεπτά"},
      {"20500", "είκοσι χιλιάδες πεντακόσια ευρώ"},
      {"25000", "είκοσι πέντε χιλιάδες ευρώ"},
      {"0", "μηδέν ευρώ"},
      {"0.5", "μηδέν ευρώ και πενήντα λεπτά"},
      {"0.11", "μηδέν ευρώ και έντεκα λεπτά"},
      {"5000", " πέντε χιλιάδες ευρώ"},
      // The Greek the documents print now.
      {"11000", "έντεκα χιλιάδες ευρώ"},
      {"21000", "είκοσι μία χιλιάδες ευρώ"},
      {"100000", "εκατό χιλιάδες ευρώ"},
      {"313000", "τριακόσιες δεκατρείς χιλιάδες ευρώ"},
      {"2015", " δύο χιλιάδες δεκαπέντε ευρώ"},
      {"17.13", " δεκαεφτά ευρώ και δεκατρία λεπτά"},
      {"1000000", "ένα εκατομμύριο ευρώ"},
      {"2300400.01", "δύο εκατομμύρια τριακόσιες χιλιάδες τετρακόσια ευρώ και μηδέν ένα λεπτά"},
      {"-5", "μείον πέντε ευρώ"},
      {"1000", "χίλια ευρώ"},
      {"100", "εκατό ευρώ"},
  };
  // The amount is pasted into the expression as source text, so "-5" also passes through the
  // parser's minus sign.
  for (const auto& c : cases)
    EXPECT_EQ(Text(QStringLiteral("OLOGRAFOS(%1)").arg(QString::fromLatin1(c.amount))), QString::fromUtf8(c.words)) << c.amount;
  // The field holds 110.5, so a single decimal digit has to come out as fifty cents, not five.
  EXPECT_EQ(Text(QStringLiteral("OLOGRAFOS([PRICE])")), QStringLiteral(" εκατόν δέκα ευρώ και πενήντα λεπτά"));
}

TEST_F(MyFunctionLibraryTest, DatesAndNumeralsInWords) {
  EXPECT_EQ(Text("DATEOLOGRAFOS(ENCODEDATE(2011, 3, 14))"), "δεκατέσσερις Μαρτίου δύο χιλιάδες έντεκα");
  EXPECT_EQ(Text("DATEOLOGRAFOS(ENCODEDATE(1999, 5, 1))"), "μία Μαΐου χίλια εννιακόσια ενενήντα εννιά");
  // For the year 3000 the expected text ends after the month, with no words for the year.
  EXPECT_EQ(Text("DATEOLOGRAFOS(ENCODEDATE(3000, 1, 31))"), "τριανταμία Ιανουαρίου");
  EXPECT_EQ(Text("MIAS_DIO_OLOGRAFOS(31)"), "τριάντα και μίας");
  EXPECT_EQ(Text("MIAS_DIO_OLOGRAFOS(33)"), "....................");
  EXPECT_EQ(Text("ROMANAA(11)"), "XI");
  // 11 is the highest numeral tested that has a text; 12 and 0 both give an empty one.
  EXPECT_EQ(Text("ROMANAA(12)"), "");
  EXPECT_EQ(Text("ROMANAA(0)"), "");
}

TEST_F(MyFunctionLibraryTest, NamesAgesAndBits) {
  EXPECT_EQ(Text("MONTHSTRNAME(13, true, true)"), "###");
  // Asserted, not just expected, because front() below needs a message in the list.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.front(), "ΛΑΘΟΣ|Σχεδιαστικό σφάλμα στην εκτύπωση:\rΖητήθηκε ονομασία μηνός (13) έξω από το όριο 1..12");
  EXPECT_EQ(Text("MONTHSTRNAME(1, true, true)"), "ΙΑΝΟΥΑΡΙΟΥ");
  EXPECT_EQ(Text("DAYSTRNAME(8, true)"), "###");
  EXPECT_EQ(Text("MONTHOF_LONGSTR(5)"), "");
  EXPECT_EQ(Text("AGEOFBIRTHDAY(ENCODEDATE(2027, 1, 1))"), "");
  // From 2 March 1990 to the set clock is 36 years and 12 days; no twelfths are printed for the
  // odd days.
  EXPECT_EQ(Text("AGEOFBIRTHDAY([BIRTH])"), "36");
  // 30 years, 9 months and 22 days have passed by the set clock, and the expected text gives them
  // as 30 and ten twelfths.
  EXPECT_EQ(Text("AGEOFBIRTHDAY(ENCODEDATE(1995, 5, 20))"), "30 10/12");
  // 15 March 2026 is a Sunday, so the week is numbered from Sunday as 1.
  EXPECT_EQ(Text("DAYOFWEEK(ENCODEDATE(2026, 3, 15))"), "1");
  EXPECT_EQ(Text("ARTHRO_GENIKIS_HMERAS(ENCODEDATE(2026, 3, 14))"), "το");
  // Bits are numbered from 1: 5 is binary 101, so bits 1 and 3 are set and bit 2 is clear.
  EXPECT_EQ(Text("POWEROF2(5, 1)"), "true");
  EXPECT_EQ(Text("POWEROF2(5, 3)"), "true");
  EXPECT_EQ(Text("POWEROF2(5, 2)"), "false");
  EXPECT_EQ(Text("POWEROF2(null, 1)"), "false");
  // 6 and 3 share only the bit worth 2, and 4 or 1 is 5, so the sum is 2 + 5 * 10 = 52.
  EXPECT_EQ(Text("BIT_AND(6, 3) + BIT_OR(4, 1) * 10"), "52");
  EXPECT_EQ(Text("BOOL2STR(null)"), "FALSE");
  EXPECT_EQ(Text("Enter_if_not_Empty('')"), "");
  EXPECT_EQ(Text("ENTER_IF_NOT_EMPTY('a')"), "a\r");
  // 30 days lie between these dates; the expected 1 shows that the function does not return the
  // total.
  EXPECT_EQ(Text("DAYS_DATE_DIFF(ENCODEDATE(2026, 1, 31), ENCODEDATE(2026, 3, 2))"), "1");
  EXPECT_EQ(Text("YEARS_DATE_DIFF(1, 2)"), "0");
  // The last message is the one to look at, since the month name above has already left one in the
  // list.
  EXPECT_TRUE(messages.back().endsWith("frYears_date_diff"));
}

TEST_F(MyFunctionLibraryTest, ValuesOfNamesFieldsAndDays) {
  // Decoding comes before splitting, so %26 turns into a separator: the text becomes a=1&B=2&3 and
  // the value of B ends at 2.
  EXPECT_EQ(Text("URLVALUEOFNAME('a=1&B=2%263', 'b')"), "2");
  EXPECT_EQ(Text("URLVALUEOFNAME('a=1', '')"), "");
  EXPECT_EQ(Text("XMLVALUEOFNAME('<r><fields><field name=\"x\" value=\"7\"/></fields></r>', 'x')"), "7");
  EXPECT_EQ(Text("XMLVALUEOFNAME('<r><fields><field name=\"x\"><value>8</value></field></fields></r>', 'x')"), "8");
  // Here "fields" is the root itself, not an element below it, so nothing is found and the result
  // is empty without an error.
  EXPECT_EQ(Text("XMLVALUEOFNAME('<fields><field name=\"x\" value=\"7\"/></fields>', 'x')"), "");
  EXPECT_THROW(Text("XMLVALUEOFNAME('<r><fields>', 'x')"), TReport_Expression_Error);
  EXPECT_EQ(Text("FIELDISNULL('NOTE')"), "true");
  EXPECT_EQ(Text("FIELDISNULL('Rooms.\"PRICE\"')"), "false");
  EXPECT_THROW(Text("FIELDISNULL('GONE')"), TReport_Expression_Error);
  // PHOTO holds the three bytes of "abc"; PRICE is a number and adds 0.
  EXPECT_EQ(Text("BLOBSIZE('PHOTO') + BLOBSIZE('PRICE')"), "3");

  // The byte 3 has its two lowest bits set, which mark 1 and 2 January: days run from the lowest
  // bit up. Without hours the total counts days.
  EXPECT_EQ(Bytes_To_Dates(2026, QByteArray(1, 3) + QByteArray(45, 0), nullptr),
            "01/01/2026  02/01/2026  \nΣύνολο: 2 ημέρες");
  // 183 bytes hold 366 four-bit halves, enough for one per day of a leap year. With hours given,
  // the total adds them up (5.5 + 1) instead of counting days.
  const QByteArray hours = QByteArray(1, 29) + QByteArray(182, 0);
  EXPECT_EQ(Bytes_To_Dates(2026, QByteArray(1, 3) + QByteArray(45, 0), &hours),
            "01/01/2026 -> 5.5 ώρες  02/01/2026 -> 1 ώρα  \nΣύνολο: 6.5 ώρες");
}

TEST_F(MyFunctionLibraryTest, TheExpressionLanguage) {
  EXPECT_EQ(Text("1 + 2 * 3"), "7");
  // Both halves are 3: div drops the remainder of 7 / 2, and 7 mod 4 leaves 3.
  EXPECT_EQ(Text("(7 div 2) + (7 mod 4)"), "6");
  EXPECT_EQ(Text("'a''b' + 'c'"), "a'bc");
  EXPECT_EQ(Text("[PRICE] > 100 and not (1 = 2)"), "true");
  EXPECT_EQ(Text("[Rooms.\"PRICE\"] * 2"), "221");
  EXPECT_THROW(Text("NO_SUCH(1)"), TReport_Expression_Error);
  EXPECT_THROW(Text("1 +"), TReport_Expression_Error);
  EXPECT_THROW(Text("'x' * 2"), TReport_Expression_Error);
  // Arguments a function does not use are never evaluated.
  EXPECT_EQ(Text("MYNOW(NO_SUCH(1)) > 0"), "true");
  // The result of a number outside the list is 0.
  QVariant result = 0;
  // Functions are numbered from 0, so the count itself is the first number past the end.
  library.Do_Function(My_Function_Count, TReport_Arguments({}, expression), result);
  EXPECT_EQ(result.toInt(), 0);
}

TEST_F(MyFunctionLibraryTest, TheRegistryAgreesWithTheReportModel) {
  const std::vector<TReport_Function_Info> functions = Report_Function_List();
  // Asserted because the next line reads index 21.
  ASSERT_EQ(functions.size(), static_cast<std::size_t>(My_Function_Count));
  EXPECT_EQ(functions[21].Name, "Enter_if_not_Empty");
  TMyFunctionLibrary second;
  Register_Report_Functions(&second);  // the same kind: left out
  EXPECT_EQ(Report_Function_List().size(), static_cast<std::size_t>(My_Function_Count));
  QFile model(QStringLiteral(ZENTO_REPORT_MODEL_FILE));
  ASSERT_TRUE(model.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(model.readAll());
  // "| 21 | `Enter_if_not_Empty` | My Functions | help |"
  for (std::size_t i = 0; i < functions.size(); ++i) {
    // The three texts go in with one arg call, so a percent sign followed by a digit inside a help
    // text is not taken for a placeholder.
    const QString row = QStringLiteral("| %1 | `%2` | %3 | %4 |")
                            .arg(i)
                            .arg(functions[i].Name, functions[i].Category, functions[i].Help);
    // A whole row is searched for, so a changed number, name, category or help text fails here
    // until the model document is changed with it.
    EXPECT_TRUE(text.contains(row)) << row.toStdString();
  }
}

}  // namespace
}  // namespace zento
