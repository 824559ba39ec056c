/*
 * Builds the modal picker of saved records and hands back the live record of the chosen row. The
 * constructor takes the rows once, fills the grid from them and leads button, double click and
 * Enter to the same Btn_SelectClick. Rows carry an AA instead of a pointer, so the record is
 * looked up again at the moment of choice.
 */
#include "roomwindows/form_rooms_e.h"

#include <QKeyEvent>

#include <algorithm>

#include "components/loading_state.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "core/rooms/room_list.h"

namespace zento {

namespace {

constexpr int Rooms_E_Width = 380;
constexpr int Rooms_E_Grid_Height = 300;

}  // namespace

TForm_Rooms_e::TForm_Rooms_e(bool rooms, QWidget* parent) : TRoom_Dialog(parent) {
  setObjectName(QStringLiteral("Form_Rooms_e"));
  const int language = Active_Language();
  const TRooms_E_Captions captions = Rooms_E_Captions(rooms, language);
  setWindowTitle(captions.Caption);
  // Kept in grid order for the window's life: rows_[i] is shown in grid row i + 1, below the
  // titles, and Btn_SelectClick relies on that.
  rows_ = Saved_Record_Rows(rooms, language);

  Heading = new TMyLabel(this);
  Heading->setObjectName(QStringLiteral("Heading"));
  Heading->SetCaption(captions.Heading);
  Heading->setGeometry(6, 4, Rooms_E_Width - 12, 20);
  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetColCount(3);
  Grid1->SetFixedCols(0);
  // One row for the titles plus one per record, but at least 2, so a data row remains under the
  // fixed one: no records give 2, five give 6.
  Grid1->SetRowCount(std::max(2, static_cast<int>(rows_.size()) + 1));
  Grid1->SetFixedRows(1);
  Grid1->SetOptions(Grid1->Options() | goRowSelect);
  Grid1->SetColWidths(0, 110);
  Grid1->SetColWidths(1, 130);
  Grid1->SetColWidths(2, 100);
  for (int col = 0; col < 3; ++col) Grid1->SetCells(col, 0, captions.Header[col]);
  for (int row = 0; row < rows_.size(); ++row)
    for (int col = 0; col < 3; ++col) Grid1->SetCells(col, row + 1, rows_[row].Cells[col]);
  Grid1->setGeometry(6, 26, Rooms_E_Width - 12, Rooms_E_Grid_Height);
  Grid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int row) {
    // A double click on the titles would otherwise choose whatever row happens to be current.
    if (row >= Grid1->FixedRows()) Btn_SelectClick();
  };
  // 26 + 300 + 6 puts the buttons at 332, and the 36 added for the window height makes 368.
  const int y = 26 + Rooms_E_Grid_Height + 6;
  Btn_Select = new TRxSpeedButton(this);
  Btn_Select->setObjectName(QStringLiteral("Btn_Select"));
  Btn_Select->SetCaption(captions.Select);
  Btn_Select->setGeometry(6, y, 130, 30);
  Btn_Select->OnClick = [this](QObject*) { Btn_SelectClick(); };
  Btn_Close = new TRxSpeedButton(this);
  Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
  Btn_Close->SetCaption(captions.Close);
  Btn_Close->setGeometry(Rooms_E_Width - 6 - 130, y, 130, 30);
  Btn_Close->OnClick = [this](QObject*) { reject(); };
  setFixedSize(Rooms_E_Width, y + 36);
  Run_Loaded_Steps(this);
}

TForm_Rooms_e::~TForm_Rooms_e() = default;

void TForm_Rooms_e::Btn_SelectClick() {
  const int index = Grid1->Row() - 1;
  // With no records the blank row 1 gives index 0, which is not below the size 0, so nothing is
  // chosen.
  if (index < 0 || index >= rows_.size()) return;
  // The record as the list holds it now: a row whose record went meanwhile gives none.
  chosen_ = Get_Room_By_AA(rows_[index].AA);
  // If the record is gone the window stays open for another choice.
  if (chosen_) accept();
}

bool TForm_Rooms_e::Form_Key(QKeyEvent* key) {
  if (key->modifiers() & Qt::ShiftModifier) return false;
  // A key works only while its button could be clicked; otherwise it is left unhandled.
  const auto usable = [](const TRxSpeedButton* button) { return button->isEnabled() && button->isVisible(); };
  if (key->key() == Qt::Key_Escape && usable(Btn_Close)) {
    reject();
    return true;
  }
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && usable(Btn_Select)) {
    Btn_SelectClick();
    return true;
  }
  return false;
}

TRoom* Select_Saved_Room(QWidget* owner, const QRect& rect, bool rooms) {
  TForm_Rooms_e form(rooms, owner);
  form.Place_At(owner, rect, 0, 0);
  if (form.exec() != QDialog::Accepted) return nullptr;
  // The pointer belongs to the room list, not to the form, so it outlives the form's end here.
  return form.Chosen();
}

}  // namespace zento
