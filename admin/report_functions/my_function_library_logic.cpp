/*
 * Supplies the functions that report expressions can call. Functions publishes the entries of one
 * table, and Do_Function runs the one whose position in that table it is given, reading the
 * arguments by index and writing the result. Bad input ends in one of two ways: a substitute
 * result, for some functions with a call to Message, or a TReport_Expression_Error. Dates travel
 * through expressions as QDateTime values and are turned into TDateTime numbers for the
 * calculations. What depends on the current time asks Clock.
 */
#include "admin/report_functions/my_function_library_logic.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <stdexcept>

#include "admin/report_functions/greek_words_logic.h"
#include "core/routines/date_routines.h"
#include "core/routines/numbers.h"
#include "core/routines/sql_literals.h"
#include "core/routines/text_routines.h"
#include "platform/format_settings.h"

namespace zento {

namespace my_function_library_logic {

// Name and category are read as Latin-1 and the help as UTF-8, so Greek text belongs in the help
// alone.
struct TEntry {
  const char* name;
  const char* category;
  const char* help;
};

constexpr const char* Mine = "My functions";
constexpr const char* Mine2 = "My Functions";

// The position of an entry is the number Do_Function switches on: MONTHOF_LONGSTR is case 0 and
// ARTHRO_GENIKIS_HMERAS case 46. An entry put in the middle would shift all later ones to the
// wrong case, so a new one goes at the end together with its case and a higher My_Function_Count.
// With a count above the number of entries, the last ones would have null texts.
const std::array<TEntry, My_Function_Count> Table = {{
    {"MONTHOF_LONGSTR", Mine, "MONTHOF_LONGSTR(<DateTime>)/Επιστρέφει τον μήνα της επιλεγμένης ημερομηνίας."},
    {"OLOGRAFOS", Mine, "OLOGRAFOS(<Number>)/Ολογράφως."},
    {"BYTES2DATES", Mine, "BYTES2DATES(<Year>,<BytesField>,<BytesField>)/Μετατρέπει ένα TByteField=Variant των 46 bytes σε string."},
    {"EURO_ROUND", Mine, "EURO_ROUND(<Number>)/Επιστρέφει ένα float με δύο μόνο δεκαδικά."},
    {"CHAR", Mine, "CHAR(<Number>)/Επιστρέφει ένα character."},
    {"FIELDISNULL", Mine, "FIELDISNULL(Field Name) το fieldname σε μονά εισαγωγικά και όχι αγκύλες/Επιστρέφει boolean."},
    {"DAYSTROFDATE", Mine, "DAYSTROFDATE(<DateTime>)/Επιστρέφει το όνομα της ημέρας της επιλεγμένης ημερομηνίας."},
    {"BLOBSIZE", Mine, "BLOBSIZE(Field Name) το fieldname σε μονά εισαγωγικά και όχι αγκύλες/Επιστρέφει integer."},
    {"BIT_AND", Mine, "BIT_AND(int1,int2)/Επιστρέφει integer."},
    {"BIT_OR", Mine, "BIT_OR(int1,int2)/Επιστρέφει integer."},
    {"BIT_NOT", Mine, "BIT_NOT(int)/Επιστρέφει integer."},
    {"DAYS_DIFF", Mine, "DAYS_DIFF(d1,d2) όταν d1>d2/Επιστρέφει integer."},
    {"AGEOFBIRTHDAY", Mine2, "AGEOFBIRTHDAY(d1)/Επιστρέφει string"},
    {"DAYSPERMONTH", Mine2, "DAYSPERMONTH(y,m)/Επιστρέφει integer"},
    {"DAYOFWEEK", Mine2, "DAYOFWEEK(d: TDateTime)/Επιστρέφει word 1=Κυριακή,2=Δευτέρα, 3=Τρίτη .. 7=Σάββατο"},
    {"MONTHSTRNAME", Mine2, "MONTHSTRNAME(int,Long_name = true,Genitive=true)/Επιστρέφει string 1=Ιανουάριος κλπ"},
    {"DAYSTRNAME", Mine2, "DAYSTRNAME(int,Long name = true)/Επιστρέφει string 1=Κυριακή,2=Δευτέρα, 3=Τρίτη .. 7=Σάββατο"},
    {"SQL_STAMP_TO_DATE_STR", Mine2, "SQL_STAMP_TO_DATE_STR(TDateTime)/Επιστρέφει string για χρήση σε SQL"},
    {"SQL_STAMP_TO_TIME_STR", Mine2, "SQL_STAMP_TO_TIME_STR(TDateTime)/Επιστρέφει string για χρήση σε SQL"},
    {"SQL_STAMP_TO_DATETIME_STR", Mine2, "SQL_STAMP_TO_DATETIME_STR(TDateTime)/Επιστρέφει string για χρήση σε SQL"},
    {"SQL_FLOAT_TO_STR", Mine2, "SQL_FLOAT_TO_STR(float)/Επιστρέφει string για χρήση σε SQL"},
    {"Enter_if_not_Empty", Mine2, "Enter_if_not_Empty(string)/Αν το string δεν είναι κενό του προσθέτει και ένα ENTER"},
    {"STRTOFLOAT", Mine2, "STRTOFLOAT(string)/Επιστρέφει float"},
    {"DATETIME2SECONDS", Mine2, "DATETIME2SECONDS(time)/Επιστρέφει τα δευτερόλεπτα ως ακέραιο"},
    {"VARISOK", Mine2, "VARISOK(variant)/Επιστρέφει true αν η Variant δεν είναι null ή empty"},
    {"ENCODEDATE", Mine2, "ENCODEDATE(y,m,d)/Επιστρέφει datetime"},
    {"MYNOW", Mine2, "MYNOW/Επιστρέφει datetime"},
    {"BLOBTOSTR", Mine, "BLOBTOSTR(Field Name) το fieldname σε μονά εισαγωγικά και όχι αγκύλες/Επιστρέφει string."},
    {"DATEOLOGRAFOS", Mine2, "DATEOLOGRAFOS(date)/Επιστρέφει την ημερομηνία ολογράφως"},
    {"BLOBTOBIN", Mine2, "BLOBTOBIN(Field Name) το fieldname σε μονά εισαγωγικά και όχι αγκύλες/Επιστρέφει array of byte"},
    {"YEARS_DATE_DIFF", Mine2, "(apo, mexri)/Επιστρέφει τα έτη (από έτη-μηνες-μέρες) αριθμητικά"},
    {"MONTHS_DATE_DIFF", Mine2, "(apo, mexri)/Επιστρέφει τους μήνες (από έτη-μηνες-μέρες) αριθμητικά"},
    {"DAYS_DATE_DIFF", Mine2, "(apo, mexri)/Επιστρέφει τις μέρες (από έτη-μηνες-μέρες) αριθμητικά"},
    {"DATE_PLUS_YMD_D", Mine2, "(date, days)/Προσθέτει τις μέρες στην ημερομηνία"},
    {"DATE_PLUS_YMD_M", Mine2, "(date, months)/Προσθέτει τους μήνες στην ημερομηνία"},
    {"DATE_PLUS_YMD_Y", Mine2, "(date, years)/Προσθέτει τα έτη στην ημερομηνία"},
    {"DATE_MINUS_YMD_D", Mine2, "(date, days)/Αφαιρεί τις μέρες από την ημερομηνία"},
    {"DATE_MINUS_YMD_M", Mine2, "(date, months)/Αφαιρεί τους μήνες από την ημερομηνία"},
    {"DATE_MINUS_YMD_Y", Mine2, "(date, years)/Αφαιρεί τα έτη από την ημερομηνία"},
    {"ROMANAA", Mine2, "(integer)/Επιστρέφει I, II, III μέχρι XI"},
    {"MIAS_DIO_OLOGRAFOS", Mine2, "(<integer>)/Επιστρέφει μιας, δύο κλπ"},
    {"POWEROF2", Mine2, "(<integer>, <integer>)/Επιστρέφει boolean"},
    {"BOOL2STR", Mine2, "(<boolean>)/Επιστρέφει string"},
    {"TRUNC1", Mine2, "(<Number>)/Επιστρέφει integer"},
    {"URLVALUEOFNAME", Mine2, "(urlValues, name)/Επιστρέφει string"},
    {"XMLVALUEOFNAME", Mine2, "(xmlValues, name)/Επιστρέφει string"},
    {"ARTHRO_GENIKIS_HMERAS", Mine2, "(date)/Επιστρέφει το άρθρο στην γενική της ημέρας"},
}};

const QString Design_Fault = QStringLiteral("Σχεδιαστικό σφάλμα στην εκτύπωση: ");

TDateTime Date_Value(const QVariant& value) { return From_QDateTime(value.toDateTime()); }
QVariant Date_Result(TDateTime value) { return To_QDateTime(value); }

// A value as the QVariant routines of the program take it (a date as its number).
QVariant Plain(const QVariant& value) {
  if (TReport_Expression::Is_Date(value)) return TReport_Expression::To_Number(value);
  return value;
}

// Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
int Int_Of(const QVariant& value) { return static_cast<int>(std::trunc(TReport_Expression::To_Number(value))); }

QString Shortest(double value) {
  // Fifteen significant digits hide the binary remainder of a sum, and this format drops trailing
  // zeros: 2.0 is "2", and 3.5 is "3,5" where the separator is a comma.
  QString text = QString::number(value, 'g', 15);
  return text.replace(QLatin1Char('.'), Format_Settings()->DecimalSeparator);
}

// "Dataset.FIELD" or "FIELD" as the expression's field lookup takes it.
std::optional<QVariant> Field_Named(const TReport_Arguments& arguments, const QString& name) {
  // Without a lookup the answer is the same "no value" that the callers already handle:
  // FIELDISNULL raises an error, the blob functions give an empty result.
  if (!arguments.Expression().Field) return std::nullopt;
  // Split at the first dot; a name without a dot, or with one at its very start, is passed whole
  // with an empty data set. Quotes are taken off the field part: Guests."NAME" asks for NAME in
  // Guests.
  const int dot = name.indexOf(QLatin1Char('.'));
  QString data_set = dot > 0 ? name.left(dot) : QString();
  QString field = dot > 0 ? name.mid(dot + 1) : name;
  field.remove(QLatin1Char('"'));
  return arguments.Expression().Field(data_set, field);
}

}  // namespace my_function_library_logic

namespace mfl = my_function_library_logic;

TMyFunctionLibrary::TMyFunctionLibrary() {
  // AGEOFBIRTHDAY and MYNOW both read the time through this member, so replacing it moves both to
  // another moment.
  Clock = [] { return Now(); };
}

std::vector<TReport_Function_Info> TMyFunctionLibrary::Functions() const {
  std::vector<TReport_Function_Info> functions;
  // The order of the table is kept, as it defines the function numbers.
  for (const mfl::TEntry& entry : mfl::Table)
    functions.push_back({QString::fromLatin1(entry.name), QString::fromLatin1(entry.category), QString::fromUtf8(entry.help)});
  return functions;
}

QString Url_Value_Of_Name(const QString& text, const QString& name) {
  // An empty name would otherwise match a part that starts with "=".
  if (name.isEmpty()) return QString();
  // Decoded first: an encoded "&" or "=" then separates too.
  QByteArray bytes;
  const QByteArray source = text.toUtf8();
  // Decodes into bytes and not into characters, because a Greek letter arrives as two encoded
  // bytes that only make sense together in fromUtf8 below. "%41" becomes "A", and the index skips
  // both digits. A percent sign without two hex digits after it is kept as it stands.
  for (int i = 0; i < source.size(); ++i) {
    const char ch = source[i];
    if (ch == '+') {
      bytes += ' ';
    } else if (ch == '%' && i + 2 < source.size() + 0 && std::isxdigit(static_cast<unsigned char>(source[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(source[i + 2]))) {
      bytes += static_cast<char>(source.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      bytes += ch;
    }
  }
  const QString decoded = QString::fromUtf8(bytes);
  for (const QString& part : decoded.split(QLatin1Char('&'))) {
    if (part.isEmpty()) continue;
    // The first "=" ends the name, so a value may contain more of them: "a=b=c" gives "b=c" for a.
    const int equals = part.indexOf(QLatin1Char('='));
    const QString part_name = equals < 0 ? part : part.left(equals);
    // The first part with the name wins, in upper or lower case. A name without "=" gives an empty
    // text, just like a name that is not there.
    if (part_name.toUpper() == name.toUpper()) return equals < 0 ? QString() : part.mid(equals + 1);
  }
  return QString();
}

// Reads forward once and stops at the first field with the wanted name. For a root holding
// <fields><field name="A" value="1"/></fields> the name A gives "1"; a <value> element inside the
// field serves as well. Malformed text raises an error if it is met before the answer, while
// whatever follows the answer is not read.
QString Xml_Value_Of_Name(const QString& xml, const QString& name) {
  if (name.isEmpty()) return QString();
  QXmlStreamReader reader(xml);
  // The root has depth 1. The two markers below hold the depth at which their element was opened,
  // or -1 outside it, so that the matching end tag can be told from those of nested elements.
  int depth = 0;
  int fields_depth = -1;  // inside the first "fields" below the root
  bool fields_seen = false;
  int field_depth = -1;   // inside the matching "field"
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    // A document type ends the reading with an error, which XMLVALUEOFNAME passes on as an
    // expression error.
    if (token == QXmlStreamReader::DTD) throw std::runtime_error("no document type is read");
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const QString element = reader.name().toString();
      // A root called "fields" does not count, hence the depth above 1. The seen flag stays set
      // after the element closes, so a second "fields" is passed over.
      if (!fields_seen && depth > 1 && element.compare(QLatin1String("fields"), Qt::CaseInsensitive) == 0) {
        fields_seen = true;
        fields_depth = depth;
      } else if (fields_depth > 0 && field_depth < 0 && element.compare(QLatin1String("field"), Qt::CaseInsensitive) == 0) {
        // Tag and attribute names match in any case, but the name held in the attribute must match
        // exactly.
        for (const QXmlStreamAttribute& attribute : reader.attributes())
          if (attribute.name().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0 && attribute.value() == name)
            field_depth = depth;
        // The value attribute is looked at on the start tag, so it wins over a value element
        // inside the same field.
        if (field_depth == depth)
          for (const QXmlStreamAttribute& attribute : reader.attributes())
            if (attribute.name().compare(QLatin1String("value"), Qt::CaseInsensitive) == 0)
              return attribute.value().toString();
      } else if (field_depth > 0 && element.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0) {
        // Text of elements nested in the value is included. This moves the reader past the end tag
        // without lowering the depth, which does no harm because the method returns at once.
        return reader.readElementText(QXmlStreamReader::IncludeChildElements);
      }
    } else if (token == QXmlStreamReader::EndElement) {
      // Compared before the depth is lowered, while it still is the depth of the element being
      // closed. A later field of the same name is not tried.
      if (depth == field_depth) return QString();  // the matching field has no value
      if (depth == fields_depth) fields_depth = -1;
      --depth;
    }
  }
  // The loop also ends on a parse error, so a broken document has to be told here from one that
  // lacks the name.
  if (reader.hasError()) throw std::runtime_error(reader.errorString().toStdString());
  return QString();
}

// The days are a bitmap over the year: bit k - 1 of byte i marks day 8 × i + k, so bit 0 of byte 1
// is 9 January. The hours hold four bits per day. Days without hours are whole days and are listed
// and counted first; the days with hours follow with their sum.
QString Bytes_To_Dates(int year, const QByteArray& days, const QByteArray* hours) {
  const QChar separator = Format_Settings()->DateSeparator;
  const auto date_text = [&](int d) {
    // Day 1 is 1 January, hence the minus one; day 32 becomes 1 February.
    const QDate date = QDate(year, 1, 1).addDays(d - 1);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(date.day()) + separator + two(date.month()) + separator +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
  };
  const auto hour_bits = [&](int d) -> int {
    if (!hours || d > 366) return 0;
    // Two days share a byte, the odd one in the low half and the even one in the high half: days 1
    // and 2 are in byte 0, day 3 in byte 1. A day beyond the given bytes has no hours and so
    // counts as whole.
    const int index = (d + 1) / 2 - 1;
    if (index >= hours->size()) return 0;
    const int byte = static_cast<unsigned char>(hours->at(index));
    return d % 2 == 1 ? byte & 0x0F : byte >> 4;
  };
  std::vector<int> marked;
  // 46 bytes cover 368 days, enough for a leap year; longer input is cut there. The days come out
  // in ascending order, which both lists below rely on.
  for (int i = 0; i < std::min<qsizetype>(days.size(), 46); ++i)
    for (int k = 1; k <= 8; ++k)
      if (static_cast<unsigned char>(days[i]) & (1 << (k - 1))) marked.push_back(8 * i + k);
  QString text;
  int whole = 0;
  for (int d : marked)
    if (hour_bits(d) == 0) {
      text += date_text(d) + QStringLiteral("  ");
      ++whole;
    }
  if (whole > 0) text += QStringLiteral("\nΣύνολο: %1 ημέρες").arg(whole);
  double sum = 0;
  bool first = true;
  for (int d : marked) {
    const int bits = hour_bits(d);
    if (bits == 0) continue;
    // The gap is needed only between the two lists, so it is written before the first day with
    // hours, and only if whole days came before it.
    if (first && !text.isEmpty()) text += QStringLiteral("\n\n");
    first = false;
    // The low three bits are full hours, 0 to 7, and the fourth adds a half: 11 is 8 + 3 and gives
    // 3.5 hours.
    const double h = (bits & 7) + ((bits & 8) ? 0.5 : 0);
    text += date_text(d);
    // The plural starts at two hours; 1.5 still takes the singular word.
    text += h >= 2 ? QStringLiteral(" -> %1 ώρες  ").arg(mfl::Shortest(h))
                   : QStringLiteral(" -> ") + mfl::Shortest(h) + QStringLiteral(" ώρα  ");
    sum += h;
  }
  if (sum > 0) text += QStringLiteral("\nΣύνολο: ") + mfl::Shortest(sum) + QStringLiteral(" ώρες");
  return text;
}

// Each case is the table entry at the same position, counted from 0. Some cases set a substitute
// before they report a fault, so the printout can go on with it. Functions that have nothing
// sensible to substitute throw instead.
void TMyFunctionLibrary::Do_Function(int number, const TReport_Arguments& a, QVariant& result) const {
  using E = TReport_Expression;
  const auto fault = [this](const QString& text, const QString& caption) {
    // Message is optional; without it a fault shows just in the substitute result.
    if (Message) Message(text, caption);
  };
  const auto type_fault = [&](const char* where) {
    fault(mfl::Design_Fault + QStringLiteral("Λάθος τύπος δεδομένων στην ") + QString::fromLatin1(where), QString());
  };
  // Month and day names taken from here follow the system's language, while the wording from the
  // Greek tables stays Greek.
  const QLocale locale = QLocale::system();
  switch (number) {
    case 0: {
      const QVariant d = a.Value(0);
      result = E::Has_Value(d) && E::Is_Date(d) ? locale.monthName(d.toDateTime().date().month(), QLocale::LongFormat) : QString();
      break;
    }
    case 1: result = Amount_In_Words(E::To_Number(a.Value(0))); break;
    case 2: {
      const QVariant days = a.Value(1);
      // A field that is null, empty or of another type gives an empty text, without a fault.
      if (days.typeId() != QMetaType::QByteArray || days.toByteArray().isEmpty()) {
        result = QString();
        break;
      }
      const QVariant hours = a.Value(2);
      // Kept in a variable because Bytes_To_Dates gets its address. If the third argument is not a
      // byte array a null pointer goes in instead, and all marked days count as whole.
      const QByteArray hour_bytes = hours.toByteArray();
      result = Bytes_To_Dates(mfl::Int_Of(a.Value(0)), days.toByteArray(),
                              hours.typeId() == QMetaType::QByteArray ? &hour_bytes : nullptr);
      break;
    }
    case 3: result = Round_2_Decimals(E::To_Number(a.Value(0))); break;
    // Just the low eight bits count: 321 is 256 + 65 and gives "A".
    case 4: result = QString(QChar(mfl::Int_Of(a.Value(0)) & 0xFF)); break;
    case 5: {
      const QString name = E::To_Text(a.Value(0));
      // The argument is the field's name as text, not its value. An unknown field is an error
      // here, since neither true nor false would be right for it.
      const std::optional<QVariant> value = mfl::Field_Named(a, name);
      if (!value) throw TReport_Expression_Error(QStringLiteral("Field '%1' not found").arg(name).toStdString());
      result = !value->isValid() || value->isNull();
      break;
    }
    case 6: {
      const QVariant d = a.Value(0);
      result = E::Has_Value(d) && E::Is_Date(d) ? locale.dayName(d.toDateTime().date().dayOfWeek(), QLocale::LongFormat) : QString();
      break;
    }
    case 7:
    case 27:
    case 29: {
      const std::optional<QVariant> value = mfl::Field_Named(a, E::To_Text(a.Value(0)));
      // A missing field, a null and a value of another type all count as no blob: size 0, an empty
      // text or an invalid value, depending on the function.
      const bool blob = value && value->typeId() == QMetaType::QByteArray && !value->isNull();
      if (number == 7) result = blob ? static_cast<int>(value->toByteArray().size()) : 0;
      else if (number == 27) result = blob ? QString::fromUtf8(value->toByteArray()) : QString();
      else result = blob ? *value : QVariant();
      break;
    }
    case 8: result = mfl::Int_Of(a.Value(0)) & mfl::Int_Of(a.Value(1)); break;
    case 9: result = mfl::Int_Of(a.Value(0)) | mfl::Int_Of(a.Value(1)); break;
    case 10: result = ~mfl::Int_Of(a.Value(0)); break;
    // Dates count in days with the time as a fraction, so the plain difference is already in days.
    case 11: result = Float_Int_Part(E::To_Number(a.Value(0)) - E::To_Number(a.Value(1))); break;
    case 12: {
      const QVariant birth = a.Value(0);
      const TDateTime today = Date_Of(Clock());
      const TDateTime b = E::To_Number(birth);
      // A birthday still to come has no age and gives an empty text.
      if (b > today) {
        result = QString();
        break;
      }
      int ty, tm, td, by, bm, bd;
      Decode_Date(today, ty, tm, td);
      Decode_Date(b, by, bm, bd);
      int years = ty - by;
      int months = tm - bm;
      // A year is borrowed when the birth month is still ahead. Born in May 2000 and read in March
      // 2024, the 24 years and -2 months become 23 and 10, printed as "23 10/12". With no months
      // left the years stand alone.
      if (tm < bm) {
        --years;
        months += 12;
      }
      result = months != 0 ? QStringLiteral("%1 %2/12").arg(years).arg(months) : QString::number(years);
      break;
    }
    case 13: result = Days_In_Month(mfl::Int_Of(a.Value(0)), mfl::Int_Of(a.Value(1))); break;
    case 14: result = Day_Of_Week(E::To_Number(a.Value(0))); break;
    case 15: {
      const int m = mfl::Int_Of(a.Value(0));
      const bool long_name = E::To_Bool(a.Value(1));
      if (m < 1 || m > 12) {
        // The substitute text marks the spot in the printout, and the message names the number
        // that was asked for.
        result = QStringLiteral("###");
        fault(QStringLiteral("Σχεδιαστικό σφάλμα στην εκτύπωση:\rΖητήθηκε ονομασία μηνός (%1) έξω από το όριο 1..12").arg(m),
              QStringLiteral("ΛΑΘΟΣ"));
      } else if (!long_name) {
        result = locale.monthName(m, QLocale::ShortFormat);
      } else if (E::To_Bool(a.Value(2))) {
        // This form comes from the Greek table in capitals, whatever the system's language; the
        // short and the plain long names come from the locale.
        result = Month_Genitive(m, true);
      } else {
        result = locale.standaloneMonthName(m, QLocale::LongFormat);
      }
      break;
    }
    case 16: {
      // Here 1 is Sunday, while Qt counts from Monday as 1 to Sunday as 7. So 1 turns into 7 and
      // the others go down by one: 2 becomes 1, Monday.
      const int n = mfl::Int_Of(a.Value(0));
      if (n < 1 || n > 7) {
        result = QStringLiteral("###");
        fault(mfl::Design_Fault + QStringLiteral("Ζητήθηκε ονομασία ημέρας έξω από το όριο 1..7"), QStringLiteral("ΛΑΘΟΣ"));
      } else {
        // 1 is Sunday.
        result = locale.dayName(n == 1 ? 7 : n - 1, E::To_Bool(a.Value(1)) ? QLocale::LongFormat : QLocale::ShortFormat);
      }
      break;
    }
    case 17: result = SQL_Date(E::To_Number(a.Value(0)), false); break;
    case 18: result = SQL_Time(E::To_Number(a.Value(0)), false); break;
    case 19: result = SQL_DateTime(E::To_Number(a.Value(0)), false); break;
    case 20: result = Float_To_Dot_Str(E::To_Number(a.Value(0))); break;
    case 21: {
      const QString text = E::To_Text(a.Value(0));
      // An empty text gets no line end, so an empty field leaves no blank line behind it.
      result = text.isEmpty() ? text : text + QLatin1Char('\r');
      break;
    }
    case 22: result = Str_To_Float_Safe(E::To_Text(a.Value(0))); break;
    case 23: result = Time_To_Seconds(E::To_Number(a.Value(0))); break;
    case 24: result = Var_Has_Value(mfl::Plain(a.Value(0))); break;
    case 25: {
      TDateTime date = 0;
      // The parts are checked together, so 30 February raises the error although each number looks
      // fine by itself.
      if (!Try_Encode_Date(mfl::Int_Of(a.Value(0)), mfl::Int_Of(a.Value(1)), mfl::Int_Of(a.Value(2)), date))
        throw TReport_Expression_Error("ENCODEDATE: not a valid date");
      result = mfl::Date_Result(date);
      break;
    }
    case 26: result = mfl::Date_Result(Clock()); break;
    case 28: {
      int y, m, d;
      Decode_Date(E::To_Number(a.Value(0)), y, m, d);
      result = Date_In_Words(y, m, d);
      break;
    }
    case 30:
    case 31:
    case 32: {
      const QVariant from = a.Value(0);
      const QVariant to = a.Value(1);
      // Both arguments must really be dates; a number is not taken for one. The substitute is 0.
      if (!E::Is_Date(from) || !E::Is_Date(to)) {
        result = 0;
        type_fault(number == 30 ? "frYears_date_diff" : number == 31 ? "frMonths_date_diff" : "frDays_date_diff");
        break;
      }
      // The three functions return parts of one and the same difference. Printed together they
      // read as a single span, so the days are what is left after the years and months and not the
      // total.
      const YearsMonthsDays diff = Date_Diff_YMD(mfl::Date_Value(from), mfl::Date_Value(to));
      result = number == 30 ? diff.years : number == 31 ? diff.months : diff.days;
      break;
    }
    case 33: case 34: case 35: case 36: case 37: case 38: {
      // In the order of cases 33 to 38, as the number less 33 is the index.
      static const char* const names[] = {"frDate_plus_ymd_d",  "frDate_plus_ymd_m",  "frDate_plus_ymd_y",
                                          "frDate_minus_ymd_d", "frDate_minus_ymd_m", "frDate_minus_ymd_y"};
      const QVariant date = a.Value(0);
      const QVariant count = a.Value(1);
      if (!E::Is_Date(date) || !E::Has_Value(count)) {
        // The fallback is the date of number 0, which keeps the result a date for the expression
        // around it.
        result = mfl::Date_Result(0);
        type_fault(names[number - 33]);
        break;
      }
      const int n = mfl::Int_Of(count);
      // The six cases are two runs of three, first adding and then subtracting. For 37 the
      // remainder of 4 by 3 is 1, months, and as 37 is not below 36 they are subtracted.
      const int kind = (number - 33) % 3;  // days, months, years
      const int years = kind == 2 ? n : 0, months = kind == 1 ? n : 0, days = kind == 0 ? n : 0;
      result = mfl::Date_Result(number < 36 ? Add_Years_Months_Days(years, months, days, mfl::Date_Value(date))
                                            : Sub_Years_Months_Days(years, months, days, mfl::Date_Value(date)));
      break;
    }
    case 39: {
      static const char* const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI"};
      const QVariant v = a.Value(0);
      // A missing value becomes 0, which lies outside 1 to 11 and so gives an empty text.
      const int n = E::Has_Value(v) ? mfl::Int_Of(v) : 0;
      result = n >= 1 && n <= 11 ? QString::fromLatin1(roman[n - 1]) : QString();
      break;
    }
    case 40: result = Genitive_Numeral(mfl::Int_Of(a.Value(0))); break;
    case 41: {
      const QVariant v = mfl::Plain(a.Value(0));
      const QVariant k = mfl::Plain(a.Value(1));
      // -1 stands for "not a number" in these conversions, so an argument that is -1 gives false
      // as well.
      if (!Var_Has_Value(v) || !Var_Has_Value(k) || Var_To_Int_Def(v, -1) == -1 || Var_To_Int_Def(k, -1) == -1) {
        result = false;
        break;
      }
      const int bit = Var_To_Int(k);
      // Bits are numbered from 1 to 16. For the value 5, bit 3 tests 1 << 2 = 4 and is set, while
      // bit 2 tests 2 and is not.
      result = bit >= 1 && bit <= 16 && (Var_To_Int(v) & (1 << (bit - 1))) != 0;
      break;
    }
    case 42: result = Bool_To_Str(Var_To_Bool(mfl::Plain(a.Value(0)))); break;
    case 43: result = Float_Int_Part(E::To_Number(a.Value(0))); break;
    case 44: result = Url_Value_Of_Name(E::To_Text(a.Value(0)), E::To_Text(a.Value(1))); break;
    case 45: {
      try {
        result = Xml_Value_Of_Name(E::To_Text(a.Value(0)), E::To_Text(a.Value(1)));
      } catch (const std::runtime_error& error) {
        // The reader's errors are turned into the error type that the other cases throw, with the
        // text kept.
        throw TReport_Expression_Error(error.what());
      }
      break;
    }
    case 46: {
      const QVariant d = a.Value(0);
      if (!E::Is_Date(d)) {
        result = QStringLiteral("την");
        type_fault("frArthroGenikisHmeras");
      } else {
        // Day 6 is Saturday in Qt's count, the one neuter weekday in Greek; the others are
        // feminine.
        result = d.toDateTime().date().dayOfWeek() == 6 ? QStringLiteral("το") : QStringLiteral("την");
      }
      break;
    }
    default:
      // A number without a case leaves the result as the caller passed it in.
      break;
  }
}

}  // namespace zento
