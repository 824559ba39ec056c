/*
 * Shows the occupied rooms in a two-column grid, the room with its key slots on the left and the
 * person inside on the right. Show_Custs_In_Rooms makes the single window, and Fill takes the list
 * and publishes the handle. After that In_Rooms_Add and In_Rooms_Remove change In_House_List
 * alone, and the grid follows when WM_IN_ROOMS_CHANGED reaches handleMessage. Nothing about a room
 * is cached: each paint reads it again through In_House_Row_Of and In_House_Look, so a repaint is
 * enough to show a change.
 */
#include "people/windows/form_custs_in_room.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

#include "components/my_draw_grid.h"
#include "components/my_label.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "mainwindow/views/grid_images.h"
#include "people/windows/form_custs_in_room_logic.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

constexpr int Room_Col_Width = 100;
constexpr int Person_Col_Width = 220;
// The drawing offsets are fixed and rely on this height: the blue bars of Draw_Room end 42 pixels
// below the top and the third text line of Draw_Person ends at 41.
constexpr int Row_Height = 45;
constexpr int Title_Height = 24;

// Set by the constructor and cleared by the destructor. As the window deletes itself on closing, a
// pointer left here would make the next Show_Custs_In_Rooms raise a dead object.
TForm_custs_in_room* Open_Form = nullptr;

// A key slot's picture by its image number: a small key tile in the image's colour.
void Draw_Slot(QPainter& painter, const QRect& box, int image) {
  static const QColor colours[] = {QColor(0xC0, 0xC0, 0xC0), QColor(0x20, 0x80, 0x20), QColor(0x20, 0x40, 0xC0),
                                   QColor(0xC0, 0x80, 0x00), QColor(0x80, 0x20, 0x80), QColor(0xE0, 0xE0, 0xE0)};
  // An image number outside the table takes the nearest end, so 9 is drawn with colour 5 and -1
  // with colour 0.
  painter.fillRect(box, colours[std::clamp(image, 0, 5)]);
  painter.setPen(QColor(0x60, 0x60, 0x60));
  // drawRect with a one pixel pen reaches one pixel past the rectangle's width and height; the
  // shrink keeps the frame inside the box.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
}

// The pictures of the person inside.
QImage Person_Picture(int kind, int key) {
  const TGrid_Images& images = Grid_Images();
  switch (kind) {
    case 2: {
      QImage picture = images.IMG_24.Image(0);
      if (key == 7 && !picture.isNull()) {  // the supervisor: a gold mark
        // Converted first because QPainter cannot paint on an indexed image. QImage shares its
        // data until written, so the mark lands on this copy and not on the picture in the image
        // list.
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&picture);
        painter.setBrush(QColor(0xFF, 0xC0, 0x00));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(15, 0, 8, 8));
      }
      return picture;
    }
    case 3: return images.IMG_16.Image(8);
    // The null image tells Draw_Person to draw a key by hand, which is how kinds 4 and 5 get their
    // picture.
    default: return {};
  }
}

}  // namespace

// Empty_Label is created before Grid1, so the grid lies above it. Both fill the window, and hiding
// the grid is what brings the empty text into view; creating them in the other order would leave
// the label over the rows.
TForm_custs_in_room::TForm_custs_in_room(QWidget* parent)
    : TDialogBase(parent, Qt::Tool | Qt::WindowStaysOnTopHint), MessageReceiver(this) {
  setObjectName(QStringLiteral("Form_custs_in_room"));
  setWindowTitle(QStringLiteral("In rooms"));
  // Showing the window must not take the keyboard focus from the window the operator is working
  // in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(Room_Col_Width + Person_Col_Width + 24, 420);

  Empty_Label = new TMyLabel(this);
  Empty_Label->setObjectName(QStringLiteral("Empty_Label"));
  Empty_Label->SetCaption(QString::fromLatin1(In_House_Empty_Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  Empty_Label->setAlignment(Qt::AlignCenter);

  Grid1 = new TMyDrawGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetColCount(2);
  Grid1->SetFixedRows(1);
  Grid1->SetFixedCols(0);
  Grid1->SetRowCount(2);
  Grid1->SetDefaultRowHeight(Row_Height);
  Grid1->SetRowHeights(0, Title_Height);
  Grid1->SetColWidths(0, Room_Col_Width);
  Grid1->SetColWidths(1, Person_Col_Width);
  Grid1->OnDrawCell = [this](QObject*, int col, int row, QPainter* painter, QRect rect, TGridDrawState state) {
    Draw_Cell(col, row, *painter, rect, state & gdSelected);
  };
  // The mouse changes the picture just when names are hidden by default (P_SHOW off) and shown on
  // hover (P_M_OVER on); in other settings the repaint is spared.
  Grid1->OnMouseEnter = [this](QObject*) {
    mouse_over_ = true;
    if (!Settings.P_SHOW && Settings.P_M_OVER) Grid1->update();
  };
  Grid1->OnMouseLeave = [this](QObject*) {
    mouse_over_ = false;
    if (!Settings.P_SHOW && Settings.P_M_OVER) Grid1->update();
  };
  // The whole grid is repainted, not just the cell entered, so that moving from one person cell to
  // another also clears the name in the row left behind.
  Grid1->OnMouseEnterCell = [this](QObject*, int col, int) {
    if (col == 1 && !Settings.P_SHOW && Settings.P_M_OVER) Grid1->update();
  };

  // Grid row 1 is list index 0. The upper bound rejects a click on a row that the list does not
  // fill, and the callback is tested because it may be unset.
  Grid1->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
    if (col != 0 || button != Qt::LeftButton || row < 1 || row > In_House_List.size() || !Select_Room_Row) return;
    Select_Room_Row(In_House_List[row - 1]);
  };

  // A child of the grid, so it covers the first column's title cell and disappears along with the
  // grid. Draw_Cell therefore paints just a background there.
  Total_Label = new TMyLabel(Grid1);
  Total_Label->setObjectName(QStringLiteral("Total_Label"));
  Total_Label->setTextFormat(Qt::RichText);
  Total_Label->setAlignment(Qt::AlignCenter);
  Total_Label->setAutoFillBackground(true);
  Total_Label->setGeometry(1, 1, Room_Col_Width - 1, Title_Height - 1);

  Open_Form = this;
  // From here the room controller link can call In_Rooms_Add and In_Rooms_Remove on this object,
  // so it comes last, and the destructor withdraws it first.
  Install<TInRoomsWindowService>(this);
}

TForm_custs_in_room::~TForm_custs_in_room() {
  Remove<TInRoomsWindowService>(this);
  // Compared before clearing, so that a handle published by another window is left alone.
  if (In_Rooms_Wnd_Handle.load() == handle()) In_Rooms_Wnd_Handle = No_Window;
  if (Open_Form == this) Open_Form = nullptr;
  In_House_List.clear();
}

TForm_custs_in_room* Custs_In_Rooms_Form() { return Open_Form; }

// The handle is published after the list is taken, so a sender that picks it up reaches a window
// whose list is already filled.
void TForm_custs_in_room::Fill() {
  In_House_List = In_House_Rooms();
  In_Rooms_Wnd_Handle = handle();
  Update_Count();
}

int TForm_custs_in_room::Total() const { return static_cast<int>(In_House_List.size()); }

void TForm_custs_in_room::Update_Count() {
  const int count = Total();
  // One title row plus a row per room, never below two: 5 rooms give 6 rows, and an empty list
  // keeps 2 in the hidden grid.
  Grid1->SetRowCount(std::max(2, count + 1));
  Grid1->setVisible(count > 0);
  Total_Label->setText(In_House_Total_Text(count));
  Grid1->update();
}

// Returns 1 for a room added, 2 for one already listed and 0 for one refused. The row count is
// left as it is until handleMessage runs Update_Count.
int TForm_custs_in_room::In_Rooms_Add(TRoom* room) { return In_House_Add(In_House_List, room); }

bool TForm_custs_in_room::In_Rooms_Remove(TRoom* room) { return In_House_Remove(In_House_List, room); }

intptr_t TForm_custs_in_room::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  // Both the count and the rows are renewed for any wParam, since Update_Count ends with a
  // repaint; other messages are left unhandled with 0.
  if (msg != WM_IN_ROOMS_CHANGED) return 0;
  // 1 added (the list is kept sorted), 4 removed: the count; 2 changed: the rows again.
  Update_Count();
  (void)wParam;
  return 0;
}

void TForm_custs_in_room::resizeEvent(QResizeEvent* event) {
  TDialogBase::resizeEvent(event);
  Grid1->setGeometry(rect());
  Empty_Label->setGeometry(rect());
}

void TForm_custs_in_room::Draw_Cell(int col, int row, QPainter& painter, const QRect& rect, bool selected) {
  if (row == 0) {
    painter.fillRect(rect, QColor(0xD0, 0xD0, 0xD0));
    if (col == 1) {
      QFont font = painter.font();
      font.setPointSize(7);
      font.setBold(true);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(rect, Qt::AlignCenter, QStringLiteral("INTERNAL"));
    }
    return;
  }
  const int index = row - 1;
  // The grid can have more rows than the list for a moment, when a room was removed and
  // Update_Count has not run yet. The test keeps such a paint from reading past the end.
  if (index < 0 || index >= In_House_List.size()) {
    painter.fillRect(rect, Grid1->palette().base());
    return;
  }
  const TRoom* room = In_House_List[index];
  // A person cell counts as hovered when the mouse is in the grid and on exactly that cell, so one
  // name at most shows by hover.
  if (col == 0)
    Draw_Room(room, painter, rect, selected);
  else
    Draw_Person(room, painter, rect, selected, mouse_over_ && Grid1->Mouse_Cell().X == 1 && Grid1->Mouse_Cell().Y == row);
}

void TForm_custs_in_room::Draw_Room(const TRoom* room, QPainter& painter, const QRect& rect, bool selected) {
  const TIn_House_Row row = In_House_Row_Of(room, Settings.PROT_SYNC);
  // Hover is passed as false because it affects just the name and the star, which this cell does
  // not draw.
  const TIn_House_Look look = In_House_Look(row, Settings.P_SHOW, false, selected);
  // The selection colour wins over the look's colour, and the grid's own base fills in when the
  // look leaves the background invalid.
  painter.fillRect(rect, selected ? Grid1->palette().highlight() : look.Room_Background.isValid()
                                                                      ? QBrush(look.Room_Background)
                                                                      : Grid1->palette().base());
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(look.Title_Colour);
  // Moves right past each mark drawn, so the title starts 3 pixels in with no mark, 16 after the
  // PMS mark and 28 after both.
  int left = rect.left() + 3;
  if (row.Pms_Icon) {
    painter.fillRect(QRect(left, rect.top() + 3, 10, 10), QColor(0x00, 0x60, 0xC0));
    left += 13;
  }
  if (row.Family_Member) {
    painter.drawEllipse(QRect(left, rect.top() + 3, 9, 9));
    left += 12;
  }
  painter.drawText(QRect(left, rect.top() + 1, rect.right() - left, 16), Qt::AlignLeft | Qt::AlignVCenter, row.Title);
  painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
  painter.drawLine(rect.left() + 2, rect.top() + 18, rect.right() - 2, rect.top() + 18);
  // The seven slots from the right edge, slot 7 first, 8 pixels apart.
  for (int slot = 7; slot >= 1; --slot) {
    const auto i = static_cast<size_t>(slot - 1);
    // With rect.right() at 99, slot 7 starts at 82 and slot 1 at 34. Tiles are 7 wide on a step of
    // 8, which leaves a one pixel gap.
    const int x = rect.right() - 4 - (8 - slot) * 8 - 6 + 1;
    // A held key is raised by one pixel to set it apart.
    const int y = rect.top() + 24 - (row.Slot_Held[i] ? 1 : 0);
    Draw_Slot(painter, QRect(x, y, 7, 10), row.Slot_Image[i]);
    // The two bars have separate heights, so a slot can carry both: the key belongs to the
    // customer inside and is the one in use.
    if (row.Red_Bar[i]) painter.fillRect(QRect(x, rect.top() + 36, 7, 3), Qt::red);
    if (row.Blue_Bar[i]) painter.fillRect(QRect(x, rect.top() + 40, 7, 3), Qt::blue);
  }
}

// A customer (kind 1) gets the slot number and up to three text lines; anyone else gets a picture
// or a drawn key, with no name or dates.
void TForm_custs_in_room::Draw_Person(const TRoom* room, QPainter& painter, const QRect& rect, bool selected,
                                      bool hovered) {
  const TIn_House_Row row = In_House_Row_Of(room, Settings.PROT_SYNC);
  const TIn_House_Look look = In_House_Look(row, Settings.P_SHOW, Settings.P_M_OVER && hovered, selected);
  painter.fillRect(rect, selected ? Grid1->palette().highlight() : look.Person_Background.isValid()
                                                                      ? QBrush(look.Person_Background)
                                                                      : Grid1->palette().base());
  painter.setPen(Qt::black);
  const int left = rect.left() + 4;
  if (row.Inside_Kind == 1) {
    // The key slot in use, then the lines.
    QFont bold = painter.font();
    bold.setBold(true);
    const QFont plain = painter.font();
    painter.fillRect(QRect(left, rect.top() + 4, 14, 14), QColor(0x20, 0x80, 0x20));
    painter.setPen(Qt::white);
    // Inside_Key counts from 0 while slots are numbered from 1, so key 2 is shown as "3".
    painter.drawText(QRect(left, rect.top() + 4, 14, 14), Qt::AlignCenter, QString::number(row.Inside_Key + 1));
    painter.setPen(Qt::black);
    int x = left + 20;
    const int line = 13;
    int y = rect.top() + 2;
    if (look.Show_Name) {
      painter.setFont(bold);
      painter.drawText(QRect(x, y, 44, line), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Name:"));
      painter.setFont(plain);
      int name_x = x + 44;
      if (row.Rented && (row.Departure_Near || row.Departure_Passed)) {
        // Yellow wins when both departure flags are set; cyan means that just the passed flag is.
        painter.fillRect(QRect(name_x, y + 1, 10, 10), row.Departure_Near ? QColor(Qt::yellow) : QColor(Qt::cyan));
        name_x += 12;
      }
      if (look.Red_Star) {
        painter.setPen(Qt::red);
        painter.drawText(QRect(name_x, y, 8, line), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("*"));
        painter.setPen(Qt::black);
        name_x += 9;
      }
      painter.drawText(QRect(name_x, y, rect.right() - name_x, line), Qt::AlignLeft | Qt::AlignVCenter, row.Name);
    }
    // Advances even when the name is hidden, so the arrival and departure lines stay in place as
    // the name comes and goes on hover.
    y += line;
    painter.setFont(bold);
    painter.drawText(QRect(x, y, 56, line), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Arrived:"));
    painter.setFont(plain);
    painter.drawText(QRect(x + 58, y, rect.right() - x - 58, line), Qt::AlignLeft | Qt::AlignVCenter, row.Arrived);
    y += line;
    painter.setFont(bold);
    painter.drawText(QRect(x, y, 56, line), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Leaving:"));
    painter.setFont(plain);
    painter.drawText(QRect(x + 58, y, rect.right() - x - 58, line), Qt::AlignLeft | Qt::AlignVCenter, row.Leaving);
  } else {
    const QImage picture = Person_Picture(row.Inside_Kind, row.Inside_Key);
    if (!picture.isNull()) painter.drawImage(QPoint(left, rect.top() + (rect.height() - picture.height()) / 2), picture);
    else {
      // A master's key and other staff's network key: drawn keys.
      painter.setPen(QPen(row.Inside_Kind == 4 ? QColor(0xC0, 0x90, 0x00) : QColor(0x60, 0x60, 0x60), 2));
      painter.drawEllipse(QRect(left, rect.top() + 16, 9, 9));
      painter.drawLine(left + 9, rect.top() + 20, left + 22, rect.top() + 20);
    }
    // The red tile depends on who is inside: for a cleaner it follows Dnd_By_Cleaner, for a
    // maintainer Service, and other kinds never get it.
    const bool second = (row.Inside_Kind == 2 && row.Dnd_By_Cleaner) || (row.Inside_Kind == 3 && row.Service);
    if (second) painter.fillRect(QRect(left + 30, rect.top() + 14, 14, 14), QColor(0xE0, 0x40, 0x40));
  }
  if (row.No_Pms_Number) {
    painter.setPen(Qt::darkGray);
    painter.drawText(QRect(rect.right() - 12, rect.top() + 2, 10, 12), Qt::AlignCenter, QStringLiteral("\u00B7"));
  }
}

void Show_Custs_In_Rooms(QWidget* owner, std::function<void(TRoom* room)> select_room_row) {
  // With a window already open, the new owner and select_room_row are ignored and the earlier
  // callback stays in force.
  if (Open_Form) {
    Open_Form->raise();
    return;
  }
  auto* form = new TForm_custs_in_room(owner);
  // Set before the window is shown, so the first click already finds it. The raw pointer needs no
  // delete here, since the form deletes itself on closing.
  form->Select_Room_Row = std::move(select_room_row);
  form->Fill();
  if (owner) form->move(owner->geometry().center() - form->rect().center());
  form->show();
}

}  // namespace zento
