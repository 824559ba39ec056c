/*
 * Builds the wake-up panel's widgets and keeps them in step with TWake_Up_Panel_Logic, which holds
 * the data. Changes come in through the two callbacks set in the constructor; Texts_Changed and
 * Rows_Changed then copy what they show from the logic again. Selections and clicks in the grid go
 * the other way, as the logic's current row. The logic is held by reference and must outlive the
 * panel, and with one slot for each callback it can serve one panel at a time.
 */
#include "mainwindow/wake_up_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "components/my_label.h"
#include "components/my_object.h"
#include "components/my_string_grid.h"
#include "mainwindow/am_clock.h"
#include "mainwindow/wake_up_panel_logic.h"

namespace zento {

namespace {

// Of Panel_Height's 132 pixels, 4 + 4 go to the margins of the two layouts, 4 to the spacing and
// 78 to the clock; 42, less the frame, remain for the two labels.
constexpr int Wake_Up_Clock_Side = 78;
constexpr int Wake_Up_Left_Width = 118;

}  // namespace

TWake_Up_Panel::TWake_Up_Panel(TWake_Up_Panel_Logic& logic, QWidget* parent) : QFrame(parent), logic_(logic) {
  setObjectName(QStringLiteral("Panel4"));
  setFrameShape(QFrame::StyledPanel);
  setFixedHeight(Panel_Height);

  auto* left = new QWidget(this);
  left->setFixedWidth(Wake_Up_Left_Width);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(2, 2, 2, 2);
  left_layout->setSpacing(2);
  Wk_Caption_Label = new TMyLabel(left);
  Wk_Caption_Label->setObjectName(QStringLiteral("Wk_Caption_Label"));
  QFont caption_font = Wk_Caption_Label->font();
  caption_font.setBold(true);
  caption_font.setPixelSize(13);
  Wk_Caption_Label->setFont(caption_font);
  Wk_Caption_Label->setAlignment(Qt::AlignCenter);
  AMClock1 = new TAMClock(left);
  AMClock1->setFixedSize(Wake_Up_Clock_Side, Wake_Up_Clock_Side);
  Wk_Day_Day_Label = new TMyLabel(left);
  Wk_Day_Day_Label->setObjectName(QStringLiteral("Wk_Day_Day_Label"));
  Wk_Day_Day_Label->setAlignment(Qt::AlignCenter);
  Wk_Day_Day_Label->setWordWrap(true);
  left_layout->addWidget(Wk_Caption_Label);
  left_layout->addWidget(AMClock1, 0, Qt::AlignHCenter);
  left_layout->addWidget(Wk_Day_Day_Label);

  Wk_Grid1 = new TMyStringGrid(this);
  Wk_Grid1->setObjectName(QStringLiteral("Wk_Grid1"));
  Wk_Grid1->SetColCount(Wake_Up_Columns);
  Wk_Grid1->SetRowCount(2);
  Wk_Grid1->SetFixedRows(1);
  Wk_Grid1->SetFixedCols(0);
  Wk_Grid1->SetDefaultRowHeight(20);
  Wk_Grid1->SetOptions(Wk_Grid1->Options() | goRowSelect);
  // The header cells of the room, time and time-left columns: their columns' format.
  for (const int col : {0, 1, 4}) {
    Wk_Grid1->SetObjects(col, 0, MyObject::CreateFormat(Wk_Grid1, 8, fsBold, clBlack, false, Wk_Grid1->FixedColor(),
                                                        tfCenter, false, false));
  }
  Wk_Grid1->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
    Wk_Grid1ColRowClick(col, row, button);
  };
  Wk_Grid1->OnSelectCell = [this](QObject*, int, int row, bool&) {
    if (row >= 1) logic_.Set_Current_Row(row);
  };

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(left);
  layout->addWidget(Wk_Grid1, 1);

  logic_.On_Texts_Changed = [this] { Texts_Changed(); };
  logic_.On_Rows_Changed = [this] { Rows_Changed(); };
  // The logic may have been filled before the panel existed, so its present content is fetched
  // once by hand.
  Texts_Changed();
  Rows_Changed();
}

void TWake_Up_Panel::Texts_Changed() {
  Wk_Caption_Label->setText(logic_.Caption());
  Wk_Day_Day_Label->setText(logic_.Day_Label());
  for (int col = 0; col < Wake_Up_Columns; ++col) Wk_Grid1->SetCells(col, 0, logic_.Header()[col]);
}

// Grid row 0 is the header, so rows[0] lands in grid row 1. The count is set before the cells are
// written, the widths are fitted once the texts are in, and the current row comes last, when its
// row exists.
void TWake_Up_Panel::Rows_Changed() {
  const auto& rows = logic_.Rows();
  Wk_Grid1->SetRowCount(logic_.Row_Count());
  for (size_t i = 0; i < rows.size(); ++i)
    for (int col = 0; col < Wake_Up_Columns; ++col) Wk_Grid1->SetCells(col, static_cast<int>(i) + 1, rows[i].Cells[col]);
  Wk_Grid1->AutoSizeColumns();
  Wk_Grid1->SetRow(logic_.Current_Row());
}

void TWake_Up_Panel::Wk_Grid1ColRowClick(int, int row, Qt::MouseButton button) {
  if (row >= 1) {
    Wk_Grid1->SetRow(row);
    logic_.Set_Current_Row(row);
  }
  // Runs for a header click too, with a null call and the current row unchanged.
  if (On_Row_Click) On_Row_Click(logic_.Row_Call(row), button);
}

}  // namespace zento
