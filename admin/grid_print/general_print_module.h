#pragma once
// The grid print module of both window programs: started once at program start, it makes
// the layouts and print settings folders beside the program, creates the print data
// module and fills the grids' print, export and layout hooks; at the end it empties the
// print and export hooks and frees the data module. A hook that runs after the end does
// nothing.

#include <QString>

namespace zento {

class Tgeneral_pr_grid_DM;

// The folders, "/"-separated, without a trailing "/"; empty before the start and after
// the end.
extern QString Layouts_Folder;
extern QString Rpt_Folder;

// program_folder: the folder of the program, with or without a trailing "/".
void Start_General_Print_Module(const QString& program_folder);
void End_General_Print_Module();

// The data module while the module runs; none otherwise.
Tgeneral_pr_grid_DM* general_pr_grid_DM();

}  // namespace zento
