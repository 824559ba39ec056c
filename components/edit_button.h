#pragma once
// TEditButton: the button inside a combo edit's right edge. It swallows the click that
// follows a press which closed the edit's popup, so that closing does not reopen it.

#include <QPixmap>

#include "components/custom_combo_edit_logic.h"
#include "components/rx_speed_button.h"

namespace zento {

class TEditButton : public TRxSpeedButton {
  Q_OBJECT

 public:
  explicit TEditButton(QWidget* edit);

  // Set by the edit when a press on the button closed its popup.
  void Swallow_Next_Click() { swallow_click_ = true; }

  // The glyph drawn for a kind; `custom` and `default_glyph` stand for gkCustom and
  // gkDefault.
  void Set_Glyph(TGlyphKind kind, const QPixmap& default_glyph, const QPixmap& custom);

  // Pressed with the left button: the edit decides (closes its popup or takes the focus).
  std::function<void()> OnLeftPress;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool swallow_click_ = false;
};

// The glyphs the family draws itself: the drop-down arrow, the three dots of gkEllipsis
// (2 x 2 dots, 4 pixels high, gaps of (width - 6) / 2 kept within 1..3), the folder of
// the file-name edit and the calculator of the numeric edit.
QPixmap Drop_Down_Glyph();
QPixmap Ellipsis_Glyph(int button_width);
QPixmap Folder_Glyph();
QPixmap Calculator_Glyph();

}  // namespace zento
