#pragma once
// The page settings every grid keeps for printing: one small XML file per grid in the
// print settings folder ("rpt" beside the program), named by the grid's print key, and a
// default file that serves every grid without a file of its own. Beside it, the printer
// last chosen for the grid is kept in "Layouts.ini" under the print key.
//
// The file: the declaration, the comment "PLEASE DONT EDIT THIS FILE", the root
// RPT_SETTINGS FormKey=<key> and one element per value: the fifteen page values, then
// seven groups (Title, HL, HC, HR, FL, FC, FR) of colour, font name, size (points), font
// colour, style letters, frame (Title, HL and FL only) and text. Margins are in
// millimetres, as are FRPageWidth and FRPageHeight of the custom paper (code 256).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zento {

class TfrCustomPrintDataSet;

inline constexpr const char* Default_Print_Settings_Key = "Default_$12345";
inline constexpr const char* Print_Settings_Load_Error_Text =
    "Κάποιο λάθος παρουσιάστηκε κατά την ανάκτηση των ρυθμίσεων της εκτύπωσης";
// Files above this size are not read.
inline constexpr qint64 Max_Grid_File_Size = 1024 * 1024;

// The print key: the form's class name and the grid's name ("" for the form when no form
// holds the grid), then "_" and the tag when the tag is not 0.
QString Grid_Print_Key_Of(const QString& form_class, const QString& grid_name, int tag);

// A key or section name that names a file inside its folder: not empty, no "/", "\" or "..".
bool Is_Safe_File_Key(const QString& key);

// folder + "/" + key + ".xml"; empty for an unsafe key.
QString Print_Settings_File_Name(const QString& folder, const QString& key);

// Writes the default file; false when it could not be written.
bool Write_Default_Print_Settings(const QString& file_name);
// Writes the component's settings under the key; false when it could not be written.
bool Write_Print_Settings(const QString& file_name, const QString& key, const TfrCustomPrintDataSet& print);

enum class TPrint_Settings_Read {
  Read,         // every value taken
  No_Document,  // unreadable, too large, or no root: nothing changed
  Bad_Value,    // a value that is no number or boolean: the ones before it are set
};

// Reads a file into the component: monochrome first, then the values in document order
// (unknown elements skipped), then the centre and right frames follow the left ones.
// bad_element names the element that stopped the reading.
TPrint_Settings_Read Read_Print_Settings(const QString& file_name, TfrCustomPrintDataSet& print, bool monochrome,
                                         QString* bad_element = nullptr);

// The whole load: the grid's file, else the default file (written when missing); when
// neither exists `message` is called with the load error text and nothing changes.
TPrint_Settings_Read Load_Print_Settings_From(const QString& folder, const QString& key,
                                              TfrCustomPrintDataSet& print, bool monochrome,
                                              const std::function<void(const QString&)>& message,
                                              QString* bad_element = nullptr);

// The remembered printer: its name (empty for the default printer) and its position in
// the printer list (-1 for the default printer).
struct TPrinter_Choice {
  QString Name;
  int Index = -1;
};

// The printer to choose for a stored choice, none to leave the present one.
std::optional<QString> Printer_To_Choose(const TPrinter_Choice& stored, const QStringList& printers,
                                         int present_index, const QString& present_name);
// What to store for the present choice.
TPrinter_Choice Printer_Choice_To_Store(bool default_entry, const QString& present_name, int present_index);

}  // namespace zento
