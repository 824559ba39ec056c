#pragma once
// TForm_cell_text: the small window that edits the two-line caption of a column of a
// special device (Shift + click on columns 3..9 of the special-devices grid). Made for
// the call, placed over the cell, freed afterwards.

#include "components/form_base.h"

class QLabel;
class QPushButton;

namespace zento {

class TMyEdit;
struct TRoom;

class TForm_cell_text : public TDialogBase {
 public:
  TForm_cell_text(QWidget* parent, int language);

  QLabel* Label13 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  TMyEdit* Line1_Edit = nullptr;
  TMyEdit* Line2_Edit = nullptr;
  QPushButton* ok_cell_btn = nullptr;
  QPushButton* cancel_cell_btn = nullptr;
};

// Opens the window over rect (coordinates of owner) with the caption entry of column col
// (3..9) of the device; true on OK, with both lines.
bool Edit_Cell_Text(QWidget* owner, const QRect& rect, const TRoom* device, QString& line2, QString& line1, int col,
                    int language);

}  // namespace zento
