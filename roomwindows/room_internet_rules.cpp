/*
 * Supplies the Internet panel's texts, the paths of its print templates, the messages for a
 * template that cannot be used, and the values a report asks for by name. Fixed texts come from
 * one table by index, and Text_Of_Language picks the language. Internet_Template_Path gives a path
 * that the two message functions can put into their text. Internet_Report_Value reads only the
 * struct it is handed, so that must be filled before a report asks.
 */
#include "roomwindows/room_internet_rules.h"

#include <QDir>

#include <array>

#include "core/language.h"

namespace zento {

namespace {

// Row order is that of TInternet_Text. The carriage returns break lines inside a text, so a change
// of wording must place them anew.
const std::array<TLang_Triple, Internet_Text_Count> Texts = {{
    {"Internet Settings", "Ρυθμίσεις Internet", "Internet Einstellungen"},
    {"username", "username", "username"},
    {"password", "password", "password"},
    {"There should be a customer name (rented room)", "Πρέπει να υπάρχει όνομα πελάτη (νοικιασμένο δωμάτιο).",
     "Gastname notwendig (belegtes Zimmer)."},
    {"no Internet", "no Internet", "kein Internet"},
    {"<b>Creates</b> internet\r<u>username</u>-<u>password</u>\rfor current customer",
     "<b>Creates</b> internet\r<u>username</u>-<u>password</u>\rfor current customer",
     "<b>Creates</b> internet\r<u>username</u>-<u>password</u>\rfor current customer"},
    {"<b>Deletes</b> internet\rdata for current\rcustomer", "<b>Deletes</b> internet\rdata for current\rcustomer",
     "<b>Deletes</b> internet\rdata for current\rcustomer"},
    {"<b>Prints</b>\rcustomer data", "<b>Prints</b>\rcustomer data", "<b>Prints</b>\rcustomer data"},
    {"<b>Prints</b>\rusername, password", "<b>Prints</b>\rusername, password", "<b>Prints</b>\rusername, password"},
}};

}  // namespace

QString Internet_Text(int which, int language) {
  if (which < 0 || which >= Internet_Text_Count) return {};
  return Text_Of_Language(Texts[static_cast<std::size_t>(which)], language);
}

QString Internet_No_Account_Text(int language) {
  return QStringLiteral("* ") + Internet_Text(Internet_Text_No_Internet, language) + QStringLiteral(" *");
}

QString Internet_Template_Path(const QString& program_folder, const char* name) {
  QString folder = program_folder;
  // Either slash counts as an ending, so C:/app and C:/app/ both give C:/app/internet.frf. An
  // empty folder gets no slash, because that would turn the bare file name into a path from the
  // root.
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
    folder += QLatin1Char('/');
  return folder + QString::fromLatin1(name);
}

// The placeholder is filled after the language is chosen, so each translation places the path
// where it fits and must keep its %s.
QString Internet_Missing_Template_Text(const QString& path, int language) {
  return Text_Of_Language({"File: %s does not exist. Cannot Print", "Δεν υπάρχει το αρχείο: %s\rΔεν μπορεί να γίνει εκτύπωση.",
                           "Keine Datei vorhanden: %s\rAusdruck nicht moeglich."},
                          language)
      .replace(QStringLiteral("%s"), path);
}

QString Internet_Broken_Template_Text(const QString& path, int language) {
  return Text_Of_Language({"Error opening file: %s\rCannot Print", "Πρόβλημα στο άνοιγμα του αρχείου: %s\rΔεν μπορεί να γίνει εκτύπωση.",
                           "Fehlr beim Oeffnen der Datei: %s\rAusdruck nicht moeglich."},
                          language)
      .replace(QStringLiteral("%s"), path);
}

// Names must match whole and in upper case. A known name with an empty value still returns a
// QVariant, which keeps it distinct from nullopt for an unknown name.
std::optional<QVariant> Internet_Report_Value(const QString& name, const TInternet_Report_Values& values) {
  if (name == QLatin1String("DEF_LANGUAGE")) return QVariant(values.Language);
  if (name == QLatin1String("ROOM_DB_AA")) return QVariant(values.Room_AA);
  // The space is added even without a letter, so room 12 then reads as 12 with a trailing space.
  if (name == QLatin1String("ROOM_NAME")) return QVariant(values.Room_Number_Text + QLatin1Char(' ') + values.Room_Letter_Text);
  if (name == QLatin1String("CUSTOMER_NAME")) return QVariant(values.Customer);
  if (name == QLatin1String("USERNAME")) return QVariant(values.User_Name);
  if (name == QLatin1String("PASSWORD")) return QVariant(values.Password);
  if (name == QLatin1String("INTER_TYPE")) return QVariant(values.Inter_Type);
  if (name == QLatin1String("INTER_POSO")) return QVariant(values.Inter_Poso);
  if (name == QLatin1String("INTER_VUN")) return QVariant(values.Inter_Vun);
  if (name == QLatin1String("INTER_TUN")) return QVariant(values.Inter_Tun);
  return std::nullopt;
}

}  // namespace zento
