#pragma once
// The folders and the computer name every program of the installation keeps for its
// whole run: the program's folder and its data folder, each with a trailing separator,
// and the computer's name. Set at start (the main station: core/core_start.h), read by
// any window and routine that writes beside the program.

#include <QString>

namespace zento {

extern QString Program_Folder;
extern QString Data_Folder;
extern QString Computer_Name;

}  // namespace zento
