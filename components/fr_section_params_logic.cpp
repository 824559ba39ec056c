/*
 * Holds the looks of one printed section and turns them into the report layer's terms: frame bits,
 * vertical alignment and a height in report units. The setters check their range; on a bad value
 * they show an error, keep the old value and answer false.
 */
#include "components/fr_section_params_logic.h"

#include "database/services/message_box.h"

#include <QFontMetricsF>

#include <cmath>

namespace zento {

namespace fr_section_params_logic {

void Refuse(const QString& text) { Message_Box().Show_Message(text, QString(), Msg_Icon_Error); }

}  // namespace fr_section_params_logic

int Report_Frame_Of(TfrFrameLines lines) {
  return ((lines & frLeft) ? rfLeft : 0) | ((lines & frTop) ? rfTop : 0) | ((lines & frRight) ? rfRight : 0) |
         ((lines & frBottom) ? rfBottom : 0);
}

int Report_Vertical_Of(TfrVertAlignment alignment) {
  switch (alignment) {
    case fralMiddle: return raMiddle;
    case fralBottom: return raBottom;
    case fralTop: break;
  }
  return raTop;
}

TfrSectionParams::TfrSectionParams() {
  Font.Font = QFont(QStringLiteral("Arial"), 10);
  Font.Color = clBlack;
}

bool TfrSectionParams::SetVertSpacing(double spacing) {
  // Written as a negation so that NaN is refused as well.
  if (!(spacing >= 1)) {
    fr_section_params_logic::Refuse(Vert_Spacing_Refusal());
    return false;
  }
  vert_spacing_ = spacing;
  return true;
}

// Copies the font, colour and frame lines; spacing, vertical alignment and frame width keep their
// values.
void TfrSectionParams::Assign(const TfrSectionParams& other) {
  Font = other.Font;
  Color = other.Color;
  Frame = other.Frame;
}

int TfrSectionParams::SectionHeight() const {
  const QFontMetricsF metrics(Report_Unit_Font(Font.Font));
  // Rounds to the nearest unit: a font height of 15 with spacing 1.5 gives 22.5 and so 23.
  return static_cast<int>(std::floor(metrics.height() * vert_spacing_ + 0.5));
}

TfrAdvSectionParams::TfrAdvSectionParams() { Frame = 0; }

void TfrAdvSectionParams::Assign(const TfrSectionParams& other) {
  TfrSectionParams::Assign(other);
  // A plain section as the source leaves Align and Text untouched.
  if (const auto* advanced = dynamic_cast<const TfrAdvSectionParams*>(&other)) {
    Align = advanced->Align;
    Text = advanced->Text;
  }
}

bool TfrAutoOrientation::SetResizePercent(int percent) {
  if (percent < 1 || percent > 100) {
    fr_section_params_logic::Refuse(Resize_Percent_Refusal());
    return false;
  }
  resize_percent_ = percent;
  return true;
}

void TfrAutoOrientation::Assign(const TfrAutoOrientation& other) {
  Enabled = other.Enabled;
  SetResizePercent(other.resize_percent_);
}

}  // namespace zento
