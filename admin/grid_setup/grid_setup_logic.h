#pragma once
// What the grid setup window decides apart from its widgets: its texts in English or
// Greek, the messages of a grid left in edit or insert state, the column list it shows
// (one entry per column with a field, ticked when shown, locked for a marked field or a
// grid whose layout may not change), the title editor an entry gets, and the colour
// glyphs of its font and colour buttons.

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

#include "components/color_logic.h"

namespace zento {

struct TGrid_Setup_Texts {
  QString Caption, Label1, Label2, Label3, Label4, Label5, Help_Label;
  QString Font_Hint, Color_Hint, Print_Hint, Print_Settings_Hint;
  QString Reset_Caption, Reset_Hint, Apply_Caption, Apply_Hint, Save_Caption, Close_Caption;
};
TGrid_Setup_Texts Grid_Setup_Texts(bool english);

inline constexpr const char* Grid_Setup_Help_Text = "F2 για διόρθωση τίτλων";
inline constexpr const char* Grid_Setup_Editing_Help_Text = "Enter για αποδοχή, Esc ακύρωση";
inline constexpr const char* Grid_Setup_Locked_Help_Text = "Οι στήλες δεν αλλάζουν";
inline constexpr const char* Grid_Setup_Locked_Close_Text = "Κλείσιμο";
inline constexpr const char* Grid_Setup_Reset_Question =
    "ΠΡΟΣΟΧΗ: θα χαθούν οι όποιες ρυθμίσεις έχετε κάνει. Να συνεχίσω;";
inline constexpr int Grid_Setup_Reset_Flags = 36;
inline constexpr const char* Html_Export_Filter = "Html page (*.htm;*.html)|*.htm;*.html";
inline constexpr const char* Xml_Export_Filter = "XML (*.xml)|*.xml";

// The message of an export (HTML, XML) and of a print or PDF while the grid's data set is
// in edit or insert state.
QString Export_Edit_State_Text();
QString Print_Edit_State_Text(bool english);

// One entry of the column list.
struct TColumn_Entry {
  int Column = 0;  // the grid column it stands for
  QString Text;    // the column's title caption
  bool Checked = true;
  bool Enabled = true;
};

// What the list needs of a grid column.
struct TColumn_Facts {
  bool Has_Field = false;
  int Field_Tag = 0;
  QString Caption;
  bool Visible = true;
};
std::vector<TColumn_Entry> Column_Entries(const std::vector<TColumn_Facts>& columns, bool allow_layout_change);

// The title editor of an entry: the drop-down with the caption and the field's label
// when the two differ, else the edit box.
struct TTitle_Editor {
  bool Use_Combo = false;
  QStringList Items;
};
TTitle_Editor Title_Editor_For(bool has_field, const QString& caption, const QString& display_label);

// The 32 x 16 strip of the two button glyphs: cell 0 a font sign, cell 1 a colour sign,
// pure red where the colour goes.
QImage Grid_Setup_Glyph_Strip();
// The printer sign of the print button, with a small gear for the print settings.
QImage Printer_Glyph(bool settings);
// The cell with its red pixels in the colour; clNone gets a bar of the button face in
// row 13 from x 1 to 14.
QImage Color_Glyph(const QImage& strip, int cell, TColor color);

}  // namespace zento
