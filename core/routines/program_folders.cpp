/*
 * Defines the one shared instance of each string, empty until assigned.
 */
#include "core/routines/program_folders.h"

namespace zento {

QString Program_Folder;
QString Data_Folder;
QString Computer_Name;

}  // namespace zento
