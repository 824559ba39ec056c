/*
 * Shows the KO list in a grid and lets the user add, edit and delete its rows. rows_ holds one
 * record pointer per data row in grid order, and data row i sits in grid row i + 1, under the
 * titles. Adding and deleting change rows_ first, then the grid's size, then the texts, because
 * Size_Grid and Show_Row read from what rows_ holds. Each button handler checks the database
 * before it touches a record.
 */
#include "pms/windows/form_ko_data.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "components/msg_box.h"
#include "components/my_string_grid.h"
#include "components/loading_state.h"
#include "components/window_helpers.h"
#include "core/keys/ko_data.h"
#include "pms/windows/form_ko1.h"
#include "pms/windows/form_ko_data_logic.h"
#include "pms/windows/pms_button_pictures.h"

namespace zento {
namespace {

// Question, Yes and No, No preselected.
constexpr int Erase_Question_Flags = 292;

}  // namespace

TForm_KO_Data::TForm_KO_Data(QWidget* parent) : TPms_Dialog(parent) {
  setObjectName(QStringLiteral("Form_KO_Data"));
  setWindowTitle(QStringLiteral("KO Data (Fias)"));
  resize(460, 300);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Add_Action = ToolBar1->addAction(Pms_Button_Picture(TPms_Button_Picture::Add), QStringLiteral("Add"));
  Edit_Action = ToolBar1->addAction(Pms_Button_Picture(TPms_Button_Picture::Edit), QStringLiteral("Edit"));
  Delete_Action = ToolBar1->addAction(Pms_Button_Picture(TPms_Button_Picture::Delete), QStringLiteral("Delete"));
  Add_Action->setObjectName(QStringLiteral("Add_Action"));
  Edit_Action->setObjectName(QStringLiteral("Edit_Action"));
  Delete_Action->setObjectName(QStringLiteral("Delete_Action"));
  connect(Add_Action, &QAction::triggered, this, [this] { AddClick(); });
  connect(Edit_Action, &QAction::triggered, this, [this] { EditClick(); });
  connect(Delete_Action, &QAction::triggered, this, [this] { DeleteClick(); });
  layout->addWidget(ToolBar1);

  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetColCount(5);
  Grid1->SetRowCount(2);
  Grid1->SetFixedRows(1);
  Grid1->SetFixedCols(0);
  Grid1->SetOptions(Grid1->Options() | goRowSelect);
  const QStringList titles = KO_Grid_Titles();
  for (int col = 0; col < titles.size(); ++col) Grid1->SetCells(col, 0, titles[col]);
  const int widths[] = {40, 60, 100, 100, 120};
  for (int col = 0; col < 5; ++col) Grid1->SetColWidths(col, widths[col]);
  layout->addWidget(Grid1, 1);
  // Loading here settles whether the grid is visible before Place_At fits the window with
  // adjustSize().
  FormShow();
  Run_Loaded_Steps(this);
}

TForm_KO_Data::~TForm_KO_Data() = default;

void TForm_KO_Data::FormShow() {
  // Emptied first, so a second call rebuilds the rows instead of doubling them. Without a KO list
  // rows_ stays empty and the grid is hidden.
  rows_.clear();
  if (KO_List)
    for (TKO_Rec* rec : *KO_List) rows_.append(rec);
  Size_Grid();
  for (int i = 0; i < rows_.size(); ++i) Show_Row(i, *rows_[i]);
}

void TForm_KO_Data::Size_Grid() {
  // A grid with a fixed row keeps one data row even when there is none: it is hidden then.
  Grid1->SetRowCount(std::max(2, int(rows_.size()) + 1));
  // Grid row 1 outlives the last record, so its old texts have to be wiped.
  if (rows_.isEmpty()) Grid1->Rows(1).Clear();
  Grid1->setVisible(!rows_.isEmpty());
}

void TForm_KO_Data::Show_Row(int data_row, const TKO_Rec& rec) {
  const QStringList texts = KO_Grid_Row(rec);
  for (int col = 0; col < texts.size(); ++col) Grid1->SetCells(col, data_row + 1, texts[col]);
}

TKO_Rec* TForm_KO_Data::Selected_Row() const {
  // With no records the grid still has row 1, which gives data row 0; the test against
  // rows_.size() turns that into null.
  const int data_row = Grid1->Row() - 1;
  return data_row >= 0 && data_row < rows_.size() ? rows_[data_row] : nullptr;
}

QRect TForm_KO_Data::Editor_Rect() const {
  if (Grid1->isVisible() && Selected_Row()) {
    // The cell is mapped from the grid to this window, so both branches answer in the window's
    // coordinates, as the geometry of a child widget does.
    const QRect cell = Grid1->CellRect(0, Grid1->Row());
    return QRect(Grid1->mapTo(this, cell.topLeft()), cell.size());
  }
  return ToolBar1->geometry();
}

void TForm_KO_Data::AddClick() {
  if (!Database_Ready()) return;
  TKO_Rec* row = nullptr;
  // row goes in as null and brings the new record back, so both a true result and a set pointer
  // are needed before it is listed.
  if (!Show_KO1(this, Editor_Rect(), row) || !row) return;
  rows_.append(row);
  Size_Grid();
  Show_Row(int(rows_.size()) - 1, *row);
  // The size is also the grid row of the last record: with three records, data row 2 sits in grid
  // row 3.
  Grid1->SetRow(int(rows_.size()));
}

void TForm_KO_Data::EditClick() {
  if (!Database_Ready()) return;
  TKO_Rec* row = Selected_Row();
  if (!row || !Show_KO1(this, Editor_Rect(), row)) return;
  // The record keeps its place even when its position number was edited; nothing here sorts the
  // rows.
  Show_Row(Grid1->Row() - 1, *row);
}

void TForm_KO_Data::DeleteClick() {
  if (!Database_Ready()) return;
  TKO_Rec* row = Selected_Row();
  if (!row) return;
  if (Msg_Box_Result(QStringLiteral("Erase selected record ?"), Erase_Question_Flags, QStringLiteral("Erase")) != mrYes)
    return;
  // Taken before Size_Grid shrinks the grid, which may move the current row.
  const int data_row = Grid1->Row() - 1;
  Delete_KO_Data(row);
  // The pointer leaves rows_ right after the record is deleted, before anything reads rows_ again.
  rows_.removeAt(data_row);
  Size_Grid();
  // The records behind the deleted one moved up by one, so their texts are written again; those
  // before it are unchanged.
  for (int i = data_row; i < rows_.size(); ++i) Show_Row(i, *rows_[i]);
  // Selects the record that took the deleted one's place, or the new last one: deleting data row 2
  // of three gives min(2, 1) + 1 = grid row 2.
  if (!rows_.isEmpty()) Grid1->SetRow(std::min(data_row, int(rows_.size()) - 1) + 1);
}

bool TForm_KO_Data::Form_Key(QKeyEvent* key) {
  if (key->key() != Qt::Key_Escape) return false;
  reject();
  return true;
}

void Show_KO_Data(QWidget* owner, const QRect& rect) {
  TForm_KO_Data form(owner);
  form.Place_At(owner, rect, 0, pmDropDown);
  form.exec();
}

}  // namespace zento
