#pragma once
// The layout file of a data grid: what the operator set up for the grid on this computer
// (the grid's colours and fonts, and per column its position, width, visibility,
// colours, fonts, alignment and title), kept in Layouts_Folder + "/" + section name +
// ".bxm" as a text XML document: the declaration, the comment "PLEASE DONT EDIT THIS
// FILE", the root named by the section, GRID_NAME, GRID_ATTRIBUTES (ten values) and
// COLUMNS with one COL FieldName=... of fifteen values per column, in column order.
// Colours are signed 32-bit values (536870911 for none), styles the letters b, i, u, s,
// and Width -1 a column that is not shown. No operation shows a message.

#include <QString>

class QWidget;

namespace zento {

class TRxDBGrid;

// A control: its form's class name and its own name; without a form, its parent's name
// and its own; without a parent, its own name.
QString Component_Section_Name(const QWidget* control);
// The grid's layout file; empty while the module is not started or for an unsafe name.
QString Grid_Layout_File_Name(const TRxDBGrid* grid);

// Writes the file (a failure is passed over).
void Save_Grid_Layout_File(TRxDBGrid* grid);
// Applies the file; true only when its columns were applied. A value that is no number
// throws, with the values before it applied and the grid's layout batch closed.
bool Load_Grid_Layout_File(TRxDBGrid* grid);
// Deletes the file when there is one; the grid keeps its present look.
void Delete_Grid_Layout_File(TRxDBGrid* grid);

}  // namespace zento
