#include "mainwindow/views/events_grid.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <mutex>

#include "components/image_list_logic.h"
#include "core/language.h"
#include "mainwindow/views/events_list_logic.h"

namespace zento {

namespace {

QColor Colour_Of(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

TEvents_Grid::TEvents_Grid(TEvents_List& list, QWidget* parent) : TMyStringGrid(parent), list_(list) {
  setObjectName(QStringLiteral("GS_Grid"));
  SetFixedRows(0);
  SetFixedCols(0);
  SetColCount(1);
  SetDefaultRowHeight(Line_Height);
  SetDefaultDrawing(false);
  OnDrawCell = [this](QObject*, int col, int row, QPainter* canvas, QRect rect, TGridDrawState state) {
    GS_GridDrawCell(col, row, canvas, rect, state);
  };
  OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
    list_.GS_GridColRowClick(col, row, button == Qt::LeftButton);
  };
  OnSelectCell = [this](QObject*, int, int row, bool&) { list_.Set_Row(row); };

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* clear = popup_->addAction(QString());
  clear->setObjectName(QStringLiteral("GS_Clear_Item"));
  connect(clear, &QAction::triggered, this, [this] { list_.GS_Clear_ItemClick(); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(mapToGlobal(at)); });

  Apply_Language_Texts();
  list_.On_Rows_Changed = [this] { Rows_Changed(); };
  list_.On_Row_Changed = [this] { SetRow(list_.Row()); };
  Rows_Changed();
}

QString TEvents_Grid::Title_Text() { return Active_Text({"Events", "Συμβάντα", "Ereignisse"}); }

void TEvents_Grid::Apply_Language_Texts() {
  if (auto* clear = popup_->findChild<QAction*>(QStringLiteral("GS_Clear_Item")))
    clear->setText(Active_Text({"Clear events", "Διαγραφή συμβάντων", "Ereignisse loeschen"}));
}

void TEvents_Grid::Set_Event_Images(const TImageList* images) {
  event_images_ = images;
  viewport()->update();
}

void TEvents_Grid::resizeEvent(QResizeEvent* event) {
  TMyStringGrid::resizeEvent(event);
  SetColWidths(0, std::max(1, viewport()->width()));
}

void TEvents_Grid::Rows_Changed() {
  SetRowCount(list_.Row_Count());
  for (int row = 0; row < list_.Row_Count(); ++row) SetCells(0, row, list_.Text(row));
  viewport()->update();
}

void TEvents_Grid::GS_GridDrawCell(int, int row, QPainter* canvas, QRect rect, TGridDrawState state) {
  std::lock_guard lock(list_.Events_Draw_Lock());
  const QColor background = To_QColor((state & gdSelected) ? SelectedColor() : Color());
  canvas->fillRect(rect, background);
  const TGS_Object* line = list_.Line(row);
  if (!line) return;
  const TEvent_Line_Look look = Event_Line_Look(*line);

  canvas->save();
  // Who: the title band.
  const QRect title(rect.left() + 1, rect.top(), rect.width() - 3, 12);
  canvas->fillRect(title, Colour_Of(look.Title_Color));
  QFont bold = font();
  bold.setBold(true);
  bold.setPixelSize(11);
  canvas->setFont(bold);
  canvas->setPen(Qt::black);
  canvas->drawText(title, Qt::AlignCenter, QFontMetrics(bold).elidedText(look.Title, Qt::ElideRight, title.width()));

  // When: date at the left, time at the right, a dotted line under them.
  QFont plain = font();
  plain.setBold(false);
  plain.setPixelSize(11);
  canvas->setFont(plain);
  const QRect when(rect.left() + 2, title.bottom() + 1, rect.width() - 4, 12);
  canvas->drawText(when, Qt::AlignLeft | Qt::AlignVCenter, look.Date);
  canvas->drawText(when, Qt::AlignRight | Qt::AlignVCenter, look.Time);
  canvas->setPen(QPen(Qt::gray, 1, Qt::DotLine));
  canvas->drawLine(rect.left() + 2, when.bottom() + 1, rect.right(), when.bottom() + 1);

  // What: the event's picture at the left, vertically centred, and its text 24 pixels
  // further right.
  const QRect what(rect.left() + 24, when.bottom() + 2, rect.width() - 26, rect.bottom() - when.bottom() - 3);
  if (event_images_ && event_images_->Has_Index(line->IMAGE)) {
    const int top = what.top() + (what.height() - event_images_->Height()) / 2;
    event_images_->Draw(*canvas, rect.left() + 1, top, line->IMAGE);
  }
  QFont small = plain;
  small.setPointSize(8);
  canvas->setFont(small);
  canvas->setPen(Qt::black);
  canvas->drawText(what, Qt::AlignCenter | (look.Word_Wrap ? Qt::TextWordWrap : 0), look.Event_Text);
  canvas->restore();
}

}  // namespace zento
