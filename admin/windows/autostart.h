#pragma once
// The program's start with the desktop session: an XDG autostart entry
// $XDG_CONFIG_HOME/autostart/zentonet.desktop (~/.config when the variable is unset or
// not absolute) whose Exec line runs the program by its full path. "Set" writes the
// entry, "Remove" deletes it, and the program starts with the session while it exists.

#include <QString>

namespace zento {

QString Autostart_File();
// The Exec value of a program path, quoted by the desktop-entry rules and escaped for the
// entry's string value; empty for a path with a control character.
QString Desktop_Exec_Of(const QString& program_path);
QString Autostart_Entry(const QString& program_path);

bool Autostart_Exists();
// False on a failure ("Setting Autostart FAILED" / "Removing Autostart FAILED").
bool Set_Autostart(const QString& program_path);
bool Remove_Autostart();

QString Autostart_Label(bool exists);
constexpr char Autostart_Set_Failed[] = "Setting Autostart FAILED";
constexpr char Autostart_Remove_Failed[] = "Removing Autostart FAILED";

}  // namespace zento
