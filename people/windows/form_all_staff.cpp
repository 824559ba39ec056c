/*
 * Shows the staff in a grid that can be sorted and searched, either as a picker that hands back
 * one member's number or as a window for maintaining and printing the list. Fill builds the rows
 * from Staff_List, and the handlers turn the selected row back into a record before they act on
 * it. An editing handler checks the connection and the user's right, marks the window busy, runs
 * its dialog, tells the clients and then refreshes the rows. Changes from workstations arrive in
 * handleMessage and may be held until the running operation ends. The constructor leaves the grid
 * without members, so Fill has to run before the window is shown.
 */
#include "people/windows/form_all_staff.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/client_notice.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/sort_orders.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/views/grid_images.h"
#include "people/staff_list_rules.h"
#include "people/staff_members.h"
#include "people/windows/form_select_staff_access.h"
#include "people/windows/form_select_staff_lives.h"
#include "people/windows/form_ypallilos.h"
#include "platform/message_ids.h"
#include "wsserver/people_windows.h"
#include "wsserver/wire/srv_people.h"

namespace zento {

// The first cell's object of a row: the member and the number he had when the row was
// made; every operation checks both before it acts.
struct TStaff_Row_Object : TGridObject {
  TStaff_Row_Object(TStaffRec* staff, int32_t aa) : Staff(staff), AA(aa) {}
  // Not owned: the record belongs to the staff list and can go while the row still shows.
  TStaffRec* Staff;
  // A copy, not a reading of the record, so that a record which now carries another number can be
  // told from the one the row was made for.
  int32_t AA;
};

namespace {

constexpr int All_Staff_Width = 760;
constexpr int All_Staff_Grid_Top = 40;
constexpr int All_Staff_Grid_Height = 360;
constexpr int All_Staff_Button_Width = 100;

TMyLabel* All_Staff_Label(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  label->adjustSize();
  return label;
}

TRxSpeedButton* All_Staff_Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  return button;
}

// Gives an empty text both for number 0, which means no room, and for a number that no longer
// leads to a room, so a stale reference shows as a blank cell.
QString Lodging_Text(int32_t room_aa) {
  const TRoom* room = room_aa ? Get_Room_By_AA(room_aa) : nullptr;
  return room ? Get_Room_Number_Str3(room) : QString();
}

// Flattens a record into the plain values that All_Staff_Row works on, with the two room numbers
// already turned into texts. Put_Row and the drawing code both go through here, so cell texts and
// pictures follow the same rules.
TAll_Staff_Member Member_Row_Of(const TStaffRec* staff) {
  TAll_Staff_Member m;
  m.AA = staff->AA;
  m.SURNAME = staff->SURNAME;
  m.NAME = staff->NAME;
  m.KIND = staff->KIND;
  m.IS_SUPERVISOR = staff->IS_SUPERVISOR;
  m.KEY1 = staff->KEY1;
  m.ACCESS_APO = staff->ACCESS_APO;
  m.ACCESS_MEXRI = staff->ACCESS_MEXRI;
  m.ACCESS_VALID_TILL = staff->ACCESS_VALID_TILL;
  m.Lives_In = Lodging_Text(staff->ROOM_DB_AA);
  m.And_Door = Lodging_Text(staff->ROOM_DB_AA2);
  return m;
}

// The kind pictures: the cleaner's and the maintainer's of the room grid's pictures, the
// supervisor's a cleaner's with a gold mark.
QImage Kind_Picture(TStaff_Kind_Picture kind) {
  const TGrid_Images& images = Grid_Images();
  switch (kind) {
    case TStaff_Kind_Picture::Cleaner: return images.IMG_24.Image(0);
    case TStaff_Kind_Picture::Supervisor: {
      // The conversion gives a separate image with an alpha channel, so the gold mark is painted
      // on a copy and the shared cleaner picture stays as it is.
      QImage picture = images.IMG_24.Image(0).convertToFormat(QImage::Format_ARGB32);
      QPainter painter(&picture);
      painter.setBrush(QColor(0xFF, 0xC0, 0x00));
      painter.setPen(Qt::NoPen);
      // The mark covers x 15 to 22 and y 0 to 7, the upper right corner of a picture 24 wide.
      painter.drawEllipse(QRect(15, 0, 8, 8));
      return picture;
    }
    case TStaff_Kind_Picture::Maintainer: return images.IMG_16.Image(8);
    case TStaff_Kind_Picture::None: break;
  }
  return {};
}

// The network key picture: a small key drawn once.
QImage Key_Picture() {
  // The function-local static runs the drawing at the first call; later calls return an image that
  // shares the same pixels, which is cheap enough for use during painting.
  static const QImage picture = [] {
    QImage image(20, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 2));
    painter.drawEllipse(QRect(1, 2, 8, 8));
    painter.drawLine(9, 6, 19, 6);
    painter.drawLine(16, 6, 16, 10);
    painter.drawLine(19, 6, 19, 9);
    return image;
  }();
  return picture;
}

}  // namespace

// An operation of the window: busy while it runs (its dialogs included), idle at its
// end, however it ends; then a workstation change that arrived meanwhile refills.
class TForm_all_staff::Busy {
 public:
  explicit Busy(TForm_all_staff& form) : form_(form) { form_.idle_ = false; }
  ~Busy() {
    // The order matters: the window is idle and the flag is cleared before Fill, so a change noted
    // from here on is not wiped out by this refill. Several changes that arrived during one
    // operation cost a single Fill.
    form_.idle_ = true;
    if (form_.pending_) {
      form_.pending_ = false;
      form_.Fill();
    }
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TForm_all_staff& form_;
};

// The picker has no frame because it drops down at a given rectangle. chosen_aa serves as the
// member to select at the first Fill, when no row has a member yet.
TForm_all_staff::TForm_all_staff(QWidget* parent, bool picker, int filter, int32_t chosen_aa)
    : TDialogBase(parent, picker ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Dialog), MessageReceiver(this),
      picker_(picker), filter_(filter), chosen_aa_(chosen_aa) {
  setObjectName(QStringLiteral("Form_all_staff"));
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  setWindowTitle(texts.Caption);
  Heading_Label = All_Staff_Label(this, "Heading_Label", Staff_List_Heading(filter_, picker_, Language_Index));
  QFont heading = Heading_Label->font();
  heading.setBold(true);
  heading.setPointSize(heading.pointSize() + 2);
  Heading_Label->setFont(heading);
  // All_Staff_Label sized the label for the ordinary font; the bold, larger one needs a second
  // measurement or the heading would be cut.
  Heading_Label->adjustSize();
  Heading_Label->move(12, 10);
  Search_Arrow = All_Staff_Label(this, "Search_Arrow", QStringLiteral("\u25B6"));
  Search_Arrow->setAutoFillBackground(true);
  QPalette arrow = Search_Arrow->palette();
  arrow.setColor(QPalette::WindowText, Qt::red);
  Search_Arrow->setPalette(arrow);
  Search_Arrow->move(All_Staff_Width / 2, 14);
  Search_Label = All_Staff_Label(this, "Search_Label", QString());
  Search_Label->setGeometry(All_Staff_Width / 2 + 20, 12, 200, 20);

  Empty_Label = All_Staff_Label(this, "Empty_Label", texts.Empty);
  Empty_Label->setAlignment(Qt::AlignCenter);
  Empty_Label->setGeometry(12, All_Staff_Grid_Top, All_Staff_Width - 24, All_Staff_Grid_Height);

  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetFreeObjects(false);  // the rows' objects are the window's (row_objects_)
  Grid1->SetColCount(All_Staff_Columns);
  // One title row and one row below it are the least the grid has in this class. An empty list is
  // shown by a blank row 1 without an object, not by a missing row.
  Grid1->SetRowCount(2);
  Grid1->SetFixedRows(1);
  Grid1->SetFixedCols(0);
  Grid1->SetDefaultRowHeight(24);
  const int widths[All_Staff_Columns] = {50, 230, 28, 30, 60, 60, 90, 70, 70};
  for (int col = 0; col < All_Staff_Columns; ++col) {
    Grid1->SetColWidths(col, widths[col]);
    Grid1->SetCells(col, 0, texts.Titles[static_cast<std::size_t>(col)]);
  }
  Grid1->setGeometry(12, All_Staff_Grid_Top, All_Staff_Width - 24, All_Staff_Grid_Height);
  // Runs after the grid has drawn a cell's text and adds what text alone can't show: the sort
  // mark, the pictures and the red expired date.
  Grid1->AfterDrawCellEvent = [this](QObject*, int col, int row, QPainter* painter, QRect rect) {
    if (row == 0) {
      // The sorted column's title carries a mark.
      if ((col == Staff_Col_Code && sort_mode_ == Staff_Sort_By_Number) ||
          (col == Staff_Col_Name && sort_mode_ == Staff_Sort_By_Name)) {
        painter->setPen(Qt::darkBlue);
        painter->drawText(rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("\u25BC"));
      }
      return;
    }
    // The blank row of an empty list has no object, so nothing is added there.
    const auto* object = dynamic_cast<const TStaff_Row_Object*>(Grid1->Objects(0, row));
    if (!object) return;
    // The look is worked out at each paint with the current time, so a validity that runs out
    // while the window is open turns red at the next repaint, without a refill.
    const TAll_Staff_Row look = All_Staff_Row(Member_Row_Of(object->Staff), Now());
    QImage picture;
    if (col == Staff_Col_Kind) picture = Kind_Picture(look.Kind);
    if (col == Staff_Col_Key && look.Key) picture = Key_Picture();
    if (!picture.isNull()) {
      // A picture larger than the cell is scaled down to it and a smaller one keeps its size: the
      // 20 by 12 key in a 30 by 24 cell is only centred.
      const QSize size = picture.size().boundedTo(rect.size());
      const QRect target(QPoint(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), size);
      painter->drawImage(target, picture);
    }
    if (col == Staff_Col_Valid && look.Valid_Past) {
      // The grid has already drawn this text in its normal font, so the cell is first covered with
      // the row's background, highlighted or plain, and then written again. Without the fill both
      // texts would show through each other.
      painter->fillRect(rect, (row == Grid1->Row()) ? Grid1->palette().highlight() : Grid1->palette().base());
      QFont font = painter->font();
      font.setBold(true);
      font.setPointSize(8);
      painter->setFont(font);
      painter->setPen(Qt::red);
      painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Grid1->Cells(col, row));
    }
  };
  Grid1->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
    Grid_Click(col, row, button);
  };
  Grid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int col, int row) {
    // Row 0 is the title row; its clicks belong to the sorting in Grid_Click.
    if (button != Qt::LeftButton || row < 1) return;
    switch (All_Staff_Double_Click(col)) {
      case TAll_Staff_Op::Edit: EditBtnClick(); break;
      case TAll_Staff_Op::Access: AccessBtnClick(); break;
      case TAll_Staff_Op::Lives_In: LivesBtnClick(1); break;
      case TAll_Staff_Op::And_Door: LivesBtnClick(2); break;
      case TAll_Staff_Op::None: break;
    }
  };
  // The filter sees the grid's keys before the grid does, which lets typing search the names
  // instead of reaching the grid's own key handling.
  Grid1->installEventFilter(this);

  NewBtn = All_Staff_Button(this, "NewBtn", texts.New);
  EditBtn = All_Staff_Button(this, "EditBtn", texts.Edit);
  DeleteBtn = All_Staff_Button(this, "DeleteBtn", texts.Delete);
  AccessBtn = All_Staff_Button(this, "AccessBtn", texts.Access);
  AccessBtn->setToolTip(texts.Access_Hint);
  LivesBtn = All_Staff_Button(this, "LivesBtn", texts.Lives_In);
  DoorBtn = All_Staff_Button(this, "DoorBtn", texts.And_Door);
  EraseKeyBtn = All_Staff_Button(this, "EraseKeyBtn", texts.Erase_Key);
  PrintBtn = All_Staff_Button(this, "PrintBtn", texts.Print);
  OkBtn = All_Staff_Button(this, "OkBtn", texts.Ok);
  CancelBtn = All_Staff_Button(this, "CancelBtn", texts.Cancel);
  NewBtn->OnClick = [this](QObject*) { NewBtnClick(); };
  EditBtn->OnClick = [this](QObject*) { EditBtnClick(); };
  DeleteBtn->OnClick = [this](QObject*) { DeleteBtnClick(); };
  AccessBtn->OnClick = [this](QObject*) { AccessBtnClick(); };
  LivesBtn->OnClick = [this](QObject*) { LivesBtnClick(1); };
  DoorBtn->OnClick = [this](QObject*) { LivesBtnClick(2); };
  EraseKeyBtn->OnClick = [this](QObject*) { EraseKeyBtnClick(); };
  // The modifier keys are read at the moment of the click, since they decide between printing and
  // the print settings.
  PrintBtn->OnClick = [this](QObject*) { PrintBtnClick(QApplication::keyboardModifiers()); };
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn->OnClick = [this](QObject*) { CancelBtnClick(); };
  int x = 12;
  const int y = All_Staff_Grid_Top + All_Staff_Grid_Height + 10;
  // Seven buttons in steps of 100 from x 12: the last starts at 612 and ends at 706, inside the
  // width of 760.
  for (TRxSpeedButton* button : {NewBtn, EditBtn, DeleteBtn, AccessBtn, LivesBtn, DoorBtn, EraseKeyBtn}) {
    button->setGeometry(x, y, All_Staff_Button_Width - 6, 28);
    x += All_Staff_Button_Width;
  }
  // The print button takes the OK button's place outside the picker.
  OkBtn->setVisible(picker_);
  PrintBtn->setVisible(!picker_);
  // Places two buttons of 94 with a gap of 6 against the right margin: 760 - 12 - 188 - 6 = 554
  // for this one, while Cancel starts at 654.
  const int right_x = All_Staff_Width - 12 - 2 * (All_Staff_Button_Width - 6) - 6;
  (picker_ ? OkBtn : PrintBtn)->setGeometry(right_x, y + 36, All_Staff_Button_Width - 6, 28);
  CancelBtn->setGeometry(All_Staff_Width - 12 - (All_Staff_Button_Width - 6), y + 36, All_Staff_Button_Width - 6, 28);
  // Hands the heading to the grid; it is set once, as filter and picker mode don't change after
  // construction.
  Grid1->User_T_Str = Heading_Label->text();
  setFixedSize(All_Staff_Width, y + 36 + 28 + 12);
}

TForm_all_staff::~TForm_all_staff() {
  // The handle is cleared only if it is still this window's, so a window that has registered
  // itself since then keeps receiving its notices.
  if (Staff_Window_Handle.load() == handle()) Staff_Window_Handle = No_Window;
}

// Rebuilds all rows and keeps the selection on the same member, even when sorting has moved him.
// It frees every row object, so a caller must not use a TStaff_Row_Object pointer taken before the
// call.
void TForm_all_staff::Fill() {
  Grid1->hide();
  // Must be read before the rows are cleared, as Current_Member goes through the row objects. With
  // no valid current member, chosen_aa_ is the fallback.
  const int32_t current = [this] {
    const TStaffRec* staff = Current_Member();
    return staff ? staff->AA : chosen_aa_;
  }();
  Grid1->SetRowCount(2);
  for (int col = 0; col < All_Staff_Columns; ++col) {
    Grid1->SetCells(col, 1, QString());
    Grid1->SetObjects(col, 1, nullptr);
  }
  // The grid holds plain pointers to these objects, so they are freed only after row 1 has been
  // cleared and the rows below it dropped.
  row_objects_.clear();
  QList<TStaffRec*> shown;
  {
    TMyThreadList<TStaffRec>::ListGuard guard(Staff_List);
    // Sorts the shared list itself, not a copy, which is why the guard is held across both the
    // sort and the collecting of rows.
    Staff_List.sort(sort_mode_ == Staff_Sort_By_Number ? Compare_Staff_By_AA : Compare_Staff_By_Name);
    for (TStaffRec* staff : Staff_List.RawList())
      if (Staff_Row_Shown(staff->KIND, picker_, filter_)) shown << staff;
  }
  // The title adds one: 5 members give 6 rows. With none, max keeps 2, and the blank row 1 makes
  // Show_Grid put up the empty text.
  Grid1->SetRowCount(std::max<int>(2, static_cast<int>(shown.size()) + 1));
  for (int i = 0; i < shown.size(); ++i) Put_Row(i + 1, shown[i]);
  Show_Grid();
  if (!shown.isEmpty()) Select_Number(current);
}

void TForm_all_staff::Put_Row(int row, const TStaffRec* staff) {
  // The const is dropped because the handlers later edit the member through this pointer; nothing
  // is changed here.
  auto object = std::make_unique<TStaff_Row_Object>(const_cast<TStaffRec*>(staff), staff->AA);
  const TAll_Staff_Row cells = All_Staff_Row(Member_Row_Of(staff), Now());
  for (int col = 0; col < All_Staff_Columns; ++col) Grid1->SetCells(col, row, cells.Cells[static_cast<std::size_t>(col)]);
  // The grid gets only the raw pointer and row_objects_ takes the ownership in the next statement.
  // Column 0 alone carries an object, and all lookups read it there.
  Grid1->SetObjects(0, row, object.get());
  row_objects_.push_back(std::move(object));
}

void TForm_all_staff::Show_Grid() {
  // Row 1 has an object exactly when a member is listed, so this one cell decides between the grid
  // and the empty text.
  const bool rows = Grid1->Objects(0, 1) != nullptr;
  Grid1->setVisible(rows);
  Empty_Label->setVisible(!rows);
}

// Takes out one row without a refill by moving the rows below it up. With a title and 3 members,
// removing row 2 copies row 3 over it, blanks row 3 and leaves 3 rows. A row outside the members,
// such as the -1 of Row_Of, changes nothing.
void TForm_all_staff::Remove_Row(int row) {
  if (row < 1 || row >= Grid1->RowCount()) return;
  // Remembered before the move, because afterwards this cell holds the next row's object.
  auto* object = Grid1->Objects(0, row);
  for (int r = row; r + 1 < Grid1->RowCount(); ++r) {
    for (int col = 0; col < All_Staff_Columns; ++col) {
      Grid1->SetCells(col, r, Grid1->Cells(col, r + 1));
      Grid1->SetObjects(col, r, Grid1->Objects(col, r + 1));
    }
  }
  const int last = Grid1->RowCount() - 1;
  for (int col = 0; col < All_Staff_Columns; ++col) {
    Grid1->SetCells(col, last, QString());
    Grid1->SetObjects(col, last, nullptr);
  }
  // The last remaining row is only blanked, never dropped, so the grid keeps its minimum of 2.
  if (Grid1->RowCount() > 2) Grid1->SetRowCount(Grid1->RowCount() - 1);
  // Freed last, when no cell points to it any more. On a blank row object is null and matches
  // nothing.
  std::erase_if(row_objects_, [object](const auto& o) { return o.get() == object; });
  Show_Grid();
}

// Compares the numbers stored in the rows and doesn't touch the records, so it also finds the row
// of a member who has already been deleted.
int TForm_all_staff::Row_Of(int32_t staff_aa) const {
  for (int row = 1; row < Grid1->RowCount(); ++row) {
    const auto* object = dynamic_cast<const TStaff_Row_Object*>(Grid1->Objects(0, row));
    if (object && object->AA == staff_aa) return row;
  }
  return -1;
}

void TForm_all_staff::Select_Number(int32_t staff_aa) {
  const int row = Row_Of(staff_aa);
  // A member who isn't shown, perhaps because the filter leaves him out, falls back to the first
  // row.
  Grid1->SetRow(row > 0 ? row : 1);
}

// Returns the selected member only if his record still has the number stored in the row and the
// staff list still gives this same record for it. Otherwise the result is null, and callers treat
// that as nothing selected.
TStaffRec* TForm_all_staff::Current_Member() const {
  const int row = Grid1->Row();
  if (row < 1 || row >= Grid1->RowCount()) return nullptr;
  const auto* object = dynamic_cast<const TStaff_Row_Object*>(Grid1->Objects(0, row));
  if (!object || !object->Staff || object->Staff->AA != object->AA) return nullptr;
  return Find_Staff(object->AA) == object->Staff ? object->Staff : nullptr;
}

QString TForm_all_staff::Search_Text() const { return search_; }

// Shows the refusal itself, so a caller has only to return on false. Connected works the same way;
// handlers ask it first, and a lost connection is reported instead of a missing right.
bool TForm_all_staff::Allowed(int right, const QString& refusal) const {
  if (!dm1 || dm1->Is_Allowed(right)) return true;
  Msg_Box(refusal, All_Staff_Texts(Language_Index).Error, Msg_Icon_Error);
  return false;
}

bool TForm_all_staff::Connected() const {
  if (DB_INIT.load()) return true;
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  Msg_Box(texts.Connection_Lost, texts.Database_Error, Msg_Icon_Info);
  return false;
}

void TForm_all_staff::Send_To_Clients(uint8_t command, TStaffRec* staff, int32_t staff_aa) const {
  TClient_Notice notice{Who_Ref{}, command, 0};
  // A deletion is announced by number, since there is no record left to point to; any other
  // command passes the record itself. The receiver has to tell the two apart by the command.
  const intptr_t param = command == STAFF_DELETED ? staff_aa : reinterpret_cast<intptr_t>(staff);
  // The notice is a local variable, so this must be a send that ends after the receiver has read
  // it; a posted message would arrive when it is gone.
  SendMessage(mainWindowHandle(), WM_STAFF_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice), param);
}

void TForm_all_staff::Set_Editing_Buttons(bool enabled) {
  for (TRxSpeedButton* button : {NewBtn, EditBtn, DeleteBtn, EraseKeyBtn, AccessBtn, LivesBtn, DoorBtn})
    button->setEnabled(enabled);
}

void TForm_all_staff::NewBtnClick() {
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  if (!Connected() || !Allowed(Right_Staff_New, texts.No_Right_New)) return;
  Busy busy(*this);
  Set_Editing_Buttons(false);
  TStaffRec* staff = nullptr;
  // The dialog hands the new member back through staff, so both its result and the pointer are
  // checked before use.
  if (Show_Staff_Member_Form(this, Grid1->geometry(), staff, true, 3) && staff) {
    Send_To_Clients(PEOPLE_ADDED, staff, staff->AA);
    chosen_aa_ = staff->AA;
    Fill();
    // Fill has put the selection back on the member who was current before; this moves it to the
    // new one.
    Select_Number(staff->AA);
  }
  Set_Editing_Buttons(true);
}

void TForm_all_staff::EditBtnClick() {
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  if (!Connected() || !Allowed(Right_Staff_Edit, texts.No_Right_Edit)) return;
  TStaffRec* staff = Current_Member();
  if (!staff || staff->KIND < 1 || staff->KIND > 3) return;
  Busy busy(*this);
  // CellRect counts from the grid's corner, so the grid's position is added to get a rectangle in
  // this window, beside which the dialog opens.
  const QRect cell = Grid1->CellRect(0, Grid1->Row()).translated(Grid1->pos());
  if (!Show_Staff_Member_Form(this, cell, staff, false, 0)) return;
  Send_To_Clients(PEOPLE_CHANGED, staff, staff->AA);
  // His lodging rooms carry the staff names: a new name shows there at once.
  for (int32_t room_aa : {staff->ROOM_DB_AA, staff->ROOM_DB_AA2}) {
    // A room number of 0 is skipped, so a member with rooms 12 and 0 updates room 12 alone.
    TRoom* room = room_aa ? Get_Room_By_AA(room_aa) : nullptr;
    if (!room) continue;
    const QString names = Room_Staff_Names_Text(room).left(30);
    // The room is saved only when its text differs, but the change message below is posted in
    // either case. The comparison uses the text already cut to 30 characters; against the full
    // text a long one would look changed every time.
    if (room->CUSTOMER_NAME != names) {
      room->CUSTOMER_NAME = names;
      if (dm1) dm1->Save_Room(room);
    }
    PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), CHANGED_NAMES);
  }
  // A full refill, because a new name or kind can change his place in the order or whether he is
  // shown at all.
  Fill();
  Select_Number(staff->AA);
}

void TForm_all_staff::DeleteBtnClick() {
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  if (!Connected() || !Allowed(Right_Staff_Delete, texts.No_Right_Delete)) return;
  const int row = Grid1->Row();
  if (Grid1->RowCount() < 2 || row < 1) return;
  auto* object = dynamic_cast<TStaff_Row_Object*>(Grid1->Objects(0, row));
  if (!object || !object->Staff) return;
  Busy busy(*this);
  // The second button, No, is the default, so pressing Enter by habit deletes nobody.
  const int answer = Msg_Box_Result(All_Staff_Question(texts.Delete_Question, Grid1->Cells(Staff_Col_Name, row)),
                                    static_cast<int>(Msg_Set_Yes_No) | static_cast<int>(Msg_Icon_Question) | static_cast<int>(Msg_Default_Button2), texts.Delete_Caption);
  if (answer != mrYes) return;
  // The row shown may have gone while the question was open (a workstation deleted him:
  // the window waited for this end); he is then no longer in the staff list.
  if (!Grid1->isVisible() || Grid1->Row() != row || Grid1->Objects(0, row) != object) return;
  // Copied now because Remove_Row frees the object, and the number is still needed for the
  // clients.
  const int32_t staff_aa = object->AA;
  // A record that now carries another number counts as not found, with the same 33 that the
  // message below tests for. Any other result but 0 is reported as a failed deletion.
  const int result = object->Staff->AA == staff_aa ? Delete_Staff_Member(object->Staff) : 33;
  if (result == 0) {
    Remove_Row(row);
    Send_To_Clients(STAFF_DELETED, nullptr, staff_aa);
  } else {
    Msg_Box(result == 33 ? texts.Not_Found : texts.Delete_Failed, texts.Error, Msg_Icon_Error);
  }
}

void TForm_all_staff::AccessBtnClick() {
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  if (!Connected() || !Allowed(Right_Staff_Access, texts.No_Right_Access)) return;
  TStaffRec* staff = Current_Member();
  // A member whose KEY1 is 0 has no access to set, so the click ends without a message; the
  // lodging and erase handlers start with the same test.
  if (!staff || staff->KEY1 == 0) return;
  Busy busy(*this);
  const int row = Grid1->Row();
  const QRect cell = Grid1->CellRect(0, row).translated(Grid1->pos());
  if (!Show_Staff_Access_Form(this, cell, staff)) return;
  Send_To_Clients(PEOPLE_CHANGED, staff, staff->AA);
  // The row is looked up again by number, since the rows may have moved while the dialog was open.
  // If his row is no longer this one, writing the cells would put his values on someone else's
  // line.
  if (Row_Of(staff->AA) != row) return;
  const TAll_Staff_Row cells = All_Staff_Row(Member_Row_Of(staff), Now());
  // Only the access columns are rewritten; the order depends on number or name, so no refill is
  // needed.
  for (int col : {Staff_Col_From, Staff_Col_To, Staff_Col_Valid})
    Grid1->SetCells(col, row, cells.Cells[static_cast<std::size_t>(col)]);
  Grid1->update();
}

// which is 1 for the lodging room and 2 for the second one, and picks both the column and the
// record's field; any other value acts as 1.
void TForm_all_staff::LivesBtnClick(int which) {
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  if (!Connected() || !Allowed(Right_Staff_Edit, texts.No_Right_Edit)) return;
  TStaffRec* staff = Current_Member();
  if (!staff || staff->KEY1 == 0) return;
  Busy busy(*this);
  const int row = Grid1->Row();
  const int col = which == 2 ? Staff_Col_Door : Staff_Col_Lives;
  const QRect cell = Grid1->CellRect(col, row).translated(Grid1->pos());
  if (!Show_Staff_Lives_Form(this, cell, staff, which)) return;
  Send_To_Clients(PEOPLE_CHANGED, staff, staff->AA);
  if (Row_Of(staff->AA) == row) Grid1->SetCells(col, row, Lodging_Text(which == 2 ? staff->ROOM_DB_AA2 : staff->ROOM_DB_AA));
}

void TForm_all_staff::EraseKeyBtnClick() {
  const TAll_Staff_Texts texts = All_Staff_Texts(Language_Index);
  if (!Connected() || !Allowed(Right_Staff_Edit, texts.No_Right_Edit)) return;
  TStaffRec* staff = Current_Member();
  if (!staff || staff->KEY1 == 0) return;
  Busy busy(*this);
  const int row = Grid1->Row();
  const int answer = Msg_Box_Result(All_Staff_Question(texts.Erase_Question, Grid1->Cells(Staff_Col_Name, row)),
                                    static_cast<int>(Msg_Set_Yes_No) | static_cast<int>(Msg_Icon_Question) | static_cast<int>(Msg_Default_Button2), QString());
  if (answer != mrYes) return;
  // Checked again after the question, as the member or his row may have changed while it was open.
  // The comparison with staff comes before its first use after the question.
  if (Current_Member() != staff || Grid1->Row() != row) {
    Msg_Box(texts.Not_Found, texts.Error, Msg_Icon_Error);
    return;
  }
  DO_DELETE_STAFF_KEY(staff);
  // Blanks everything from the access start to the second room in one run, which relies on these
  // column constants being consecutive.
  for (int col = Staff_Col_From; col <= Staff_Col_Door; ++col) Grid1->SetCells(col, row, QString());
  Grid1->update();
  Send_To_Clients(PEOPLE_CHANGED, staff, staff->AA);
}

void TForm_all_staff::OkBtnClick() {
  // The window closes as accepted only with a valid member; an empty list or a stale row gives the
  // message and leaves it open.
  if (TStaffRec* staff = Current_Member()) {
    chosen_aa_ = staff->AA;
    accept();
    return;
  }
  Msg_Box(All_Staff_Texts(Language_Index).Nothing_To_Select, QString(), Msg_Icon_Info);
}

void TForm_all_staff::PrintBtnClick(Qt::KeyboardModifiers modifiers) {
  // Being busy keeps a workstation's change from refilling the grid while it is being printed.
  Busy busy(*this);
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
    Grid1->PrintSettings();
  else
    Grid1->PrintGrid(false, false, nullptr, nullptr);
}

void TForm_all_staff::Grid_Click(int col, int row, Qt::MouseButton button) {
  // Any click, whichever button, ends the running search, so the next letter starts a new one.
  search_.clear();
  Search_Label->SetCaption(QString());
  if (button != Qt::LeftButton) return;
  // A negative result means that the click asks for no new order; the current mode and the rows
  // then stay as they are.
  const int mode = All_Staff_Sort_Click(sort_mode_, col, row == 0);
  if (mode < 0) return;
  sort_mode_ = mode;
  Fill();
}

void TForm_all_staff::Search_Key(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Backspace) {
    if (search_.isEmpty()) {
      // Nothing to remove: the arrow flashes.
      QApplication::beep();
      QPalette flash = Search_Arrow->palette();
      // The arrow takes the window's background colour and so disappears for 200 ms. The label is
      // also the timer's context object, so the callback is dropped if the window closes first.
      flash.setColor(QPalette::WindowText, palette().color(QPalette::Window));
      Search_Arrow->setPalette(flash);
      QTimer::singleShot(200, Search_Arrow, [arrow = Search_Arrow] {
        QPalette red = arrow->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        arrow->setPalette(red);
      });
      return;
    }
    search_.chop(1);
  } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) {
    search_.clear();
    Search_Label->SetCaption(QString());
    return;
  } else {
    const QString text = event->text();
    // Keys without printable text, such as Shift alone or a function key, leave the search as it
    // is.
    if (text.isEmpty() || !text.at(0).isPrint()) return;
    search_ += text.toUpper();
  }
  Search_Label->SetCaption(search_);
  // Removing the last letter clears the label but leaves the selection where the search had put
  // it.
  if (search_.isEmpty()) return;
  // Each key searches again from the top, so after P and then A the first row matching "PA" is
  // selected. Without a match the selection stays and the typed text is kept, ready for Backspace.
  for (int row = 1; row < Grid1->RowCount(); ++row) {
    if (Grid1->Objects(0, row) && Staff_Search_Matches(Grid1->Cells(Staff_Col_Name, row), search_)) {
      Grid1->SetRow(row);
      return;
    }
  }
}

bool TForm_all_staff::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid1) {
    if (event->type() == QEvent::Wheel) {
      search_.clear();
      Search_Label->SetCaption(QString());
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter picks the member in the picker and edits him otherwise. Returning true keeps the
        // key from the dialog's own handling of Enter.
        picker_ ? OkBtnClick() : EditBtnClick();
        return true;
      }
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        CancelBtnClick();
        return true;
      }
      const bool navigation = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
                              key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
      Search_Key(key);
      // The four navigation keys have just cleared the search and go on to the grid, which moves
      // the row; all other keys end here.
      if (!navigation) return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

// Handles Escape when the focus is outside the grid, where the event filter doesn't see it.
void TForm_all_staff::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CancelBtnClick();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

intptr_t TForm_all_staff::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  (void)wParam;
  // Tested before ownership is taken: a message of another kind carries something else in lParam,
  // and 0 carries no notice.
  if (msg != WM_STAFF_SYNC || lParam == 0) return 0;
  // The sender gives the notice away; the unique_ptr frees it on every path from here.
  const std::unique_ptr<TStaff_Sync_Notice> notice(reinterpret_cast<TStaff_Sync_Notice*>(lParam));
  const TStaff_Sync_Step step = All_Staff_Sync_Step(notice->Code, idle_, notice->Staff_AA, notice->New_AA);
  if (step.Forward_AA != 0) {
    // The open dialogs get the bare number in wParam and 0 in lParam, so they have nothing to
    // free. The editor is told only if the step asks for it, the access and lodging windows
    // always.
    const uintptr_t number = static_cast<uintptr_t>(step.Forward_AA);
    if (step.Forward_Editor) PostMessage(Staff_Editor_Handle(), WM_STAFF_SYNC, number, 0);
    PostMessage(Staff_Access_Handle(), WM_STAFF_SYNC, number, 0);
    PostMessage(Staff_Lives_Handle(), WM_STAFF_SYNC, number, 0);
  }
  if (step.Set_Pending) pending_ = true;
  if (step.Refill) {
    // This refill covers any change noted earlier, so the flag is dropped and the next operation
    // doesn't end with a second one.
    pending_ = false;
    Fill();
  }
  if (step.Remove_Row) Remove_Row(Row_Of(step.Row_AA));
  return 0;
}

void TForm_all_staff::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Registered only while shown, so notices don't come to a window that is hidden; hideEvent takes
  // the handle back.
  Staff_Window_Handle = handle();
  Grid1->setFocus();
}

void TForm_all_staff::hideEvent(QHideEvent* event) {
  if (Staff_Window_Handle.load() == handle()) Staff_Window_Handle = No_Window;
  TDialogBase::hideEvent(event);
}

// staff_aa goes in as the member to select and comes out as the chosen one, but only on
// acceptance; after a cancel it keeps the caller's value.
bool Show_All_Staff_Form(QWidget* owner, const QRect& rect, int32_t& staff_aa, int filter, bool picker) {
  TForm_all_staff form(owner, picker, filter, staff_aa);
  form.Fill();
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  if (form.exec() != QDialog::Accepted) return false;
  staff_aa = form.Chosen();
  return true;
}

void Show_All_Staff(QWidget* owner, const QRect& rect) {
  // Number 0 asks for no particular member, and the result is dropped because this window isn't a
  // picker.
  int32_t staff_aa = 0;
  Show_All_Staff_Form(owner, rect, staff_aa, Staff_Filter_All, false);
}

}  // namespace zento
