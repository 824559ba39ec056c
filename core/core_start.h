#pragma once
// Start and end of the core model of the main station: folders, computer name, random
// seed, event images, the global lists and locks, in the order the program relies on.

#include <QString>

namespace zento {

// program_file: the path of the running program (its folder is Program_Folder).
void Core_Start(const QString& program_file);
// Frees what Core_Start made, after the main window is gone.
void Core_End();

}  // namespace zento
