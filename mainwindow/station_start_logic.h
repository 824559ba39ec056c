#pragma once
// What the main station's start decides without widgets: the per-computer settings it
// reads from "Layouts.ini", the window caption, and whether the database server is
// recent enough.

#include <QString>

namespace zento {

// "Layouts.ini" in the program folder, as the start reads it.
struct TLayouts_Settings {
  int Language = 0;          // LANGUAGE/FLAG: 0 English, 1 Greek, 2 German
  bool Inject = true;        // ROOMS/INJECT: a read card's room number is typed into the active window
  bool Minima_Show = false;  // ROOMS/MINIMA_SHOW: the on-hold notice popup is shown
  // HELP/ADDRESS: the online help page that the Help item opens.
  QString Help_Address = QStringLiteral("https://help.zento.example/station");
};

// The keys read from the file; a missing file or key keeps the value of `current`
// (INJECT then true). A language outside 0..2 keeps the current one.
TLayouts_Settings Read_Layouts(const QString& path, const TLayouts_Settings& current);
// Writes LANGUAGE/FLAG (a language change).
void Write_Layouts_Language(const QString& path, int language);
// The main window's placement kept in the file (empty when none was kept).
QByteArray Read_Window_Placement(const QString& path);
void Write_Window_Placement(const QString& path, const QByteArray& placement);

// The application title, " [", the short version and "]".
QString Station_Caption(const QString& title, const QString& short_version);

// The message that ends the start when the server's version (four hexadecimal groups
// joined by ":", as the data module reads it) is older than 2.1; empty when it will do.
QString Server_Version_Error(const QString& hex_version);

}  // namespace zento
