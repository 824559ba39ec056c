/*
 * Builds four port descriptions for the settings window, each tying a name, captions and hints to
 * one row group of the global settings. The accessors at the end create their object on the first
 * call through a changeable or a fixed factory, and later calls return that same object. The texts
 * are stored in it once, while the port number is read from the settings whenever it is asked for.
 */
#include "wsserver/zento_port_settings.h"

#include <QStringList>

#include <utility>

namespace zento {

// The setting is held by reference, so copies of this object still work on the same row group. The
// reference member also means one object cannot be assigned to another.
TZentoPortSettings::TZentoPortSettings(QString name, TPort_Setting& setting)
    : name_(std::move(name)), setting_(setting) {}

void TZentoPortSettings::Set_Caption(int language, const QString& text) {
  // The check keeps the index inside the three-element array; a caption for language 3 or -1 is
  // dropped silently.
  if (language >= 0 && language <= 2) captions_[language] = text;
}

void TZentoPortSettings::Set_Hint(int language, const QString& text) {
  if (language >= 0 && language <= 2) hints_[language] = text;
}

QString TZentoPortSettings::Get_Caption(int language) const {
  if (language >= 0 && language <= 2) return captions_[language];
  // Built at each call from the current number: with the port at 5000, language 3 gives "Port
  // 5000". A valid language whose caption was never set gives an empty string instead.
  return QStringLiteral("Port ") + QString::number(Port());
}

QString TZentoPortSettings::Get_Hint(int language) const {
  if (language >= 0 && language <= 2) return hints_[language];
  return QStringLiteral("Port ") + QString::number(Port());
}

namespace {

// The values are the indexes into the caption and hint arrays, so they must stay within 0 to 2.
enum { English = 0, Greek = 1, German = 2 };

// The twelve-line warning of the two ports that can be changed: the lines 4 and 5 (English)
// or the line 5 (Greek) name who must be told.
QString Warning_Hint(int language, const QString& line4, const QString& line5) {
  // Every language other than English takes the Greek branch, so German must not be passed here
  // expecting its own text. Both branches keep twelve lines, with line4 and line5 in the same
  // places.
  QStringList lines;
  if (language == English) {
    lines = {QStringLiteral("CRITICAL COMMENT"), QString(43, u'-'), QStringLiteral("If you change the tcp port,"),
             line4, line5, QStringLiteral("in order to be able"), QStringLiteral("to communicate with the program."),
             QString(56, u'-'), QStringLiteral("We recommend to change the tcp port"),
             QStringLiteral("only if there is a conflict"), QStringLiteral("with another program"),
             QStringLiteral("(using the specific port)")};
  } else {
    lines = {QStringLiteral("ΣΗΜΑΝΤΙΚΗ ΠΑΡΑΤΗΡΗΣΗ"), QString(43, u'-'), QStringLiteral("Αν αλλάξετε τη ρύθμιση αυτή,"),
             line4, line5, QStringLiteral("έτσι ώστε να μπορούν να"),
             QStringLiteral("επικοινωνήσουν με το πρόγραμμα."), QString(56, u'-'),
             QStringLiteral("Συνιστούμε να αλλάξει μόνο αν"), QStringLiteral("στον υπολογιστή σας τρέχει κάποιο"),
             QStringLiteral("άλλο πρόγραμμα που πρέπει να επικοινωνεί"),
             QStringLiteral("στην θύρα αυτή και υπάρχει σύγκρουση !")};
  }
  // The lines are separated by a bare carriage return, without a line feed, so code that splits
  // the hint must look for that character.
  return lines.join(u'\r');
}

// All four texts have the same type, so swapped arguments would still compile; the order is
// captions first, then hints, English before Greek.
void Set_Texts(TZentoPortSettings& port, const QString& caption_en, const QString& caption_gr,
               const QString& hint_en, const QString& hint_gr) {
  port.Set_Caption(Greek, caption_gr);
  port.Set_Hint(Greek, hint_gr);
  port.Set_Caption(English, caption_en);
  port.Set_Hint(English, hint_en);
  // German has no texts of its own and shows the English ones.
  port.Set_Caption(German, caption_en);
  port.Set_Hint(German, hint_en);
}

// A port that can be changed: listens on the configured address.
TZentoPortSettings Make_Changeable(const char* name, TPort_Setting& setting, const QString& caption_en,
                                   const QString& caption_gr, const QString& hint_en, const QString& hint_gr) {
  TZentoPortSettings port(QLatin1String(name), setting);
  // A new object starts as fixed, and while it is, Bind_Address() returns an empty string whatever
  // the settings hold. Clearing the flag lets the configured address through.
  port.Set_Fixed(false);
  Set_Texts(port, caption_en, caption_gr, hint_en, hint_gr);
  return port;
}

TZentoPortSettings Make_Fixed(const char* name, TPort_Setting& setting, const QString& caption_en,
                              const QString& caption_gr) {
  // The fixed flag keeps its default of true here, so no call is needed to set it.
  TZentoPortSettings port(QLatin1String(name), setting);
  Set_Texts(port, caption_en, caption_gr, QStringLiteral("Port cannot change"),
            QStringLiteral("Η πόρτα επικοινωνίας δεν αλλάζει"));
  return port;
}

}  // namespace

TZentoPortSettings& TCP_PORT_Settings() {
  // The static is initialised once, even when threads make the first call together, and the
  // returned reference stays valid until the program shuts down.
  static TZentoPortSettings port = Make_Changeable(
      "TCP_PORT", Settings.TCP_PORT, QStringLiteral("TCP port to communicate with devices (1025-65535):"),
      QStringLiteral("Θύρα επικοινωνίας TCP/IP με συσκευές (1025-65535):"),
      Warning_Hint(English, QStringLiteral("you have to inform all the"), QStringLiteral("devices on the network,")),
      Warning_Hint(Greek, QStringLiteral("θα πρέπει να ρυθμίσετε και"),
                   QStringLiteral("όλες τις συσκευές στο δίκτυο")));
  return port;
}

TZentoPortSettings& GPI_PORT_Settings() {
  static TZentoPortSettings port =
      Make_Fixed("GPI_PORT", Settings.GPI_PORT, QStringLiteral("modules IO:"), QStringLiteral("IO συσκευών:"));
  return port;
}

TZentoPortSettings& UDP_PORT_Settings() {
  static TZentoPortSettings port = Make_Fixed("UDP_PORT", Settings.UDP_PORT, QStringLiteral("Modules discovery:"),
                                              QStringLiteral("Εντοπισμός συσκευών:"));
  return port;
}

TZentoPortSettings& CLI_PORT_Settings() {
  static TZentoPortSettings port = Make_Changeable(
      "CLI_PORT", Settings.CLI_PORT, QStringLiteral("With terminals (Zento Clients):"),
      QStringLiteral("Με τερματικά (Zento Clients):"),
      Warning_Hint(English, QStringLiteral("you have to change it to all"),
                   QStringLiteral("Zento Clients on the network,")),
      Warning_Hint(Greek, QStringLiteral("θα πρέπει να ρυθμίσετε και"),
                   QStringLiteral("όλα τα τερματικά που έχετε στήσει")));
  return port;
}

}  // namespace zento
