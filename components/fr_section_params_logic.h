#pragma once
// The page set-up parts of the grid printouts: how one printed section looks (the
// report title, a page header or footer text, the column titles, the cells), the page
// margins, and the automatic choice of the orientation.
//
// A value a setter refuses stays as it was, and the refusal is shown in a message box.

#include <QFont>
#include <QString>

#include "components/alignment.h"
#include "components/color_logic.h"
#include "components/report/report_logic.h"

namespace zento {

enum TfrVertAlignment { fralTop, fralMiddle, fralBottom };

// The lines of a section's frame.
enum TfrFrameLine : int { frLeft = 1, frTop = 2, frRight = 4, frBottom = 8 };
using TfrFrameLines = int;
inline constexpr TfrFrameLines frAllLines = frLeft | frTop | frRight | frBottom;

// The frame lines as the report's frame bits, and the vertical alignment as the
// report's vertical part.
int Report_Frame_Of(TfrFrameLines lines);
int Report_Vertical_Of(TfrVertAlignment alignment);

class TfrSectionParams {
 public:
  TfrSectionParams();
  virtual ~TfrSectionParams() = default;
  TfrSectionParams(const TfrSectionParams&) = default;
  TfrSectionParams& operator=(const TfrSectionParams&) = default;

  static QString Vert_Spacing_Refusal() { return QStringLiteral("The value must be bigger or equal with 1"); }

  double VertSpacing() const { return vert_spacing_; }
  // Below 1 refused.
  bool SetVertSpacing(double spacing);
  TfrVertAlignment VertAlignment = fralMiddle;
  TReportFont Font;
  TColor Color = clWhite;
  TfrFrameLines Frame = frAllLines;
  double FrameWidth = 1;

  // Copies the font, the colour and the frame.
  virtual void Assign(const TfrSectionParams& other);

  // The height of one printed line of the section: the text "|_" in its font, times the
  // line spacing, rounded down after adding one half.
  int SectionHeight() const;

 private:
  double vert_spacing_ = 1;
};

// A section that prints a text of its own: the report title, a page header or footer.
class TfrAdvSectionParams : public TfrSectionParams {
 public:
  TfrAdvSectionParams();

  TAlignment Align = taCenter;
  QString Text;

  // Also the alignment and the text when the other one has them.
  void Assign(const TfrSectionParams& other) override;
};

struct TfrPageMargins {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  bool UseMargins = true;
};

class TfrAutoOrientation {
 public:
  static QString Resize_Percent_Refusal() { return QStringLiteral("The percent must be between 1 and 100"); }

  bool Enabled = true;
  int ResizePercent() const { return resize_percent_; }
  // Outside 1..100 refused.
  bool SetResizePercent(int percent);
  void Assign(const TfrAutoOrientation& other);

 private:
  int resize_percent_ = 20;
};

}  // namespace zento
