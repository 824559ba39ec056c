#pragma once
// The HTML page of a data grid that looks like its printout: the head with the table's
// style sheet, the title and page header block, the grid's table, the page footer block
// and the end, as lines written in Windows-1253 and separated by CR LF. Texts holding
// "[" are the printout's variables ("[DATE]", "[PAGE#]") and are left out, since the page
// is not run through the report layer.

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include "components/color_logic.h"

namespace zento {

class TfrCustomPrintDataSet;

// What the style sheet of the table takes from the grid.
struct TGrid_Html_Look {
  QString Font_Name;
  int Font_Pixels = 13;
  TColor Font_Color = clBlack;
  TColor Empty_Color = clWhite;
  int Line_Width = 1;
  TColor Line_Color = clSilver;
};

inline constexpr const char* Html_Table_Id = "sofT";

// The head up to "</head><body>"; column_rules empty: no second style element.
QString Grid_Html_Head(const TGrid_Html_Look& look, const QString& column_rules, const QString& title);
// The title and page header block, and the page footer block; empty when there is none.
QString Grid_Html_Header_Block(const TfrCustomPrintDataSet& print);
QString Grid_Html_Footer_Block(const TfrCustomPrintDataSet& print);
// The page's lines before the table (the head and the header block) and after it (the
// footer block and the end); the table's lines go between them.
QStringList Grid_Html_Page_Start(const TGrid_Html_Look& look, const TfrCustomPrintDataSet& print,
                                 const QString& title, const QString& column_rules);
QStringList Grid_Html_Page_End(const TfrCustomPrintDataSet& print);
// One line as the file holds it.
QByteArray Grid_Html_Line_Bytes(const QString& line);

}  // namespace zento
