#pragma once
// What the page options dialog shows of a print component and what it writes back:
// the values of its boxes apart from the widgets, read from the component when it opens
// and checked and written back when the operator confirms.
//
// A text the caller does not let the operator type shows "Δεσμευμένο" and keeps the
// component's text; its font and colour are taken all the same. A margin or a custom
// paper size that is not a number refuses the confirmation with a message naming the
// field, and nothing is written.

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "components/alignment.h"
#include "components/color_logic.h"
#include "components/report/report_logic.h"

namespace zento {

class TfrCustomPrintDataSet;

inline constexpr const char* Reserved_Print_Text = "Δεσμευμένο";

// The seven texts in their order: title, page header left, centre, right, page footer
// left, centre, right.
enum TPrintTextIndex {
  ptTitle,
  ptHeaderLeft,
  ptHeaderCenter,
  ptHeaderRight,
  ptFooterLeft,
  ptFooterCenter,
  ptFooterRight
};
inline constexpr int Print_Text_Count = 7;
using TPrintTextsEditable = std::array<bool, Print_Text_Count>;

struct TPageOptionsText {
  bool Editable = true;
  // The box's text: the section's, or "Δεσμευμένο" when not editable.
  QString Text;
  TReportFont Font;
  // The box's colour; clNone shows the box's own colour and stays clNone.
  TColor Color = clWhite;
  TAlignment Align = taLeftJustify;
};

enum class TPageOrientationChoice { Portrait, Landscape, Automatic };

struct TPageOptionsValues {
  QString Printer;
  std::vector<int> Papers;  // the paper list, the custom size last
  int Paper = 9;
  // Typed in centimetres (millimetres x 10), and the four margins in millimetres.
  QString PaperWidth;
  QString PaperHeight;
  QString LeftMargin;
  QString TopMargin;
  QString RightMargin;
  QString BottomMargin;
  TPageOrientationChoice Orientation = TPageOrientationChoice::Automatic;
  bool StretchCheck = false;
  bool BlackAndWhite = false;
  bool ReportTryToCenter = true;
  bool TitleFrame = false;
  bool HeaderOnFirst = true;
  bool HeaderOnlyFirst = true;
  bool HeaderFrame = false;
  bool FooterOnFirst = true;
  bool FooterOnLast = true;
  bool FooterFrame = false;
  std::array<TPageOptionsText, Print_Text_Count> Texts;
};

// The values of the boxes when the dialog opens.
TPageOptionsValues Page_Options_Of(TfrCustomPrintDataSet& print, const TPrintTextsEditable& editable);

// The paper list of a printer, and the entry a paper code takes in it: the code when
// the printer knows it, else the custom size (the last entry).
std::vector<int> Page_Options_Papers(const QString& printer);
int Page_Options_Paper_Choice(const std::vector<int>& papers, int code);

// A number typed with a point or a comma as the decimal separator, blanks around it
// left out; none when the text is no number.
std::optional<double> Page_Options_Number(const QString& text);
// A number as the boxes show it: at most 4 significant digits, the regional separator.
QString Page_Options_Number_Text(double value);

// The message that refuses a field that holds no number.
QString Not_A_Number_Text(const QString& field_label);

// Checks the values and writes them into the component; false with the label of the
// first field that is no number (nothing written then).
bool Apply_Page_Options(const TPageOptionsValues& values, TfrCustomPrintDataSet& print, QString* refused_field);

}  // namespace zento
