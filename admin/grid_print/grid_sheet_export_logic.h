#pragma once
// The rows of a data grid as a spreadsheet (xlsx) and as TAB-separated text: the grid's
// visible columns in grid order and its records, or only those whose boolean SELECTED
// field is true when any is. The data set's controls do not follow the walk and it
// returns to its record.
//
// The spreadsheet: a title row with the columns' titles in their title fonts and colours
// (repeated on every printed page), then one row per record, each value by its field's
// kind (numbers and dates as values with their display format in the file's own
// notation, dates before 1900 and other fields as their display text, a true boolean
// "ΝΑΙ"), the page set-up from the grid's print texts, one page wide, centred, no grid
// lines. The text file: Windows-1253, a TAB after every value, CR LF after every record,
// no title line; a TAB or line break inside a value becomes one blank.

#include <QIODevice>
#include <QString>

#include <functional>

namespace zento {

class TDBGridPrintSource;
class TField;

inline constexpr const char* Xlsx_File_Filter = "Excel files (*.xlsx)|*.xlsx";
inline constexpr const char* Text_File_Filter = "Text files (*.txt)|*.txt";
inline constexpr const char* Export_Save_Failed_Text = "Πρόβλημα στην αποθήκευση";
// The widest column the spreadsheet gets, in characters.
inline constexpr int Xlsx_Max_Column_Width = 80;

// The grid's seven print texts as the sheet's page set-up takes them.
struct TSheet_Page_Texts {
  QString Title, Left_Header, Center_Header, Right_Header, Left_Footer, Center_Footer, Right_Footer;
};

// "&L<left>&C<centre>&R<right>" with every "&" of a text doubled, at most 255 characters.
QString Xlsx_Header_Footer(const QString& left, const QString& center, const QString& right);
// The centre header: the title, then the page header centre text on a line of its own.
QString Xlsx_Center_Header(const QString& title, const QString& center_header);
// The grid's name, then its own sheet name when it has one: at most 31 characters,
// each of []:*?/\ replaced by "_"; "Sheet1" when empty.
QString Xlsx_Sheet_Name(const QString& grid_name, const QString& sheet_name);
// A cell's name: columns A..Z, AA..ZZ, then the row ("AB12").
QString Xls_Cell_Name(int row, int column);
// A field's display format in the file's notation: an empty negative section ";;"
// becomes ";-<positive>;", "nn" minutes "mm", ".zzz" ".000", "am/pm" "AM/PM"; an
// apostrophe quotes as a double quote.
QString Display_Format_To_Xlsx(const QString& format);
// The time of day a time field's display format shows: the units the format leaves out
// are cut off ("hh:nn" shows 14:30:45 as 14:30), so that a formatted time's cell holds
// the time its text shows, not more. Quoted parts of the format show no unit; an "m"
// right after an "h" is the minutes.
double Shown_Time(const QString& format, double time_of_day);

// Called with the record number as the rows are written.
using TExport_Progress = std::function<void(int record, int count)>;

// Writes the spreadsheet; false with the reason when the file could not be written.
bool Grid_To_Xlsx(TDBGridPrintSource* grid, const TSheet_Page_Texts& texts, const QString& sheet_name,
                  const QString& file_name, const TExport_Progress& progress, QString* why);
// Writes the text lines into an open device; false when a write failed.
bool Grid_To_Text(TDBGridPrintSource* grid, QIODevice& out, const TExport_Progress& progress);

}  // namespace zento
