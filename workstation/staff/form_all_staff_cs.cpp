/*
 * Shows the staff list in a modal window, either for editing or as a picker, and turns its clicks
 * and keys into requests to the station. The rows hold ids (row_aa_), and the member records are
 * looked up in the shared Staff_List when needed. An action opens a Busy_Scope, may start a wait
 * with Start_Wait and then sends its request; the answer or notice comes back through
 * handleMessage, which ends the wait and opens the follow-up window or updates the rows. Notices
 * that arrive while an action runs are kept in pending_ and applied when its scope ends.
 */
#include "workstation/staff/form_all_staff_cs.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <mutex>

#include "components/msg_box.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "people/staff_list_rules.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "workstation/staff/form_select_staff_access_cs.h"
#include "workstation/staff/form_select_staff_lives_cs.h"
#include "workstation/staff/form_ypallilos_cs.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

namespace {

constexpr int List_Width = 630;
constexpr int List_Height = 390;
constexpr int List_Grid_Top = 34;
constexpr int List_Grid_Height = 270;
constexpr int List_Button_Width = 84;

TRxSpeedButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// An id of 0 or less means no room. That and an id the model does not know both give an empty
// text.
QString Room_Text(int32_t room_aa) {
  const TRoom* room = room_aa > 0 ? Get_Room_By_AA(room_aa) : nullptr;
  return room ? Room_Padded_Number_Text(room) : QString();
}

// Judged against the present time at each call, so a cell painted later can show a validity that
// has run out since the grid was filled.
TStaff_CS_Row Row_Of_Member(const TStaff_Rec& staff) {
  return Staff_CS_Row(staff, Room_Text(staff.ROOM_DB_AA), Room_Text(staff.ROOM_DB_AA2), Now());
}

}  // namespace

// An action of the window: busy while it runs (its questions and dialogs included); at
// its end, however it ends, the buttons work again (unless an answer is awaited), the
// notices kept meanwhile are applied and the row worked on is selected again.
class TForm_all_staff_cs::Busy_Scope {
 public:
  // The selected member is remembered by id, not by row, because a refill or a removal can move
  // it. Start_Wait must come after this constructor, which would otherwise hide the progress bar
  // again.
  explicit Busy_Scope(TForm_all_staff_cs& form) : form_(form), aa_(form.Current_AA()) {
    form_.Bar1->hide();
    form_.busy_ = true;
    form_.Set_Buttons(false);
  }
  ~Busy_Scope() {
    // While a wait runs the buttons stay off; End_Wait or the timeout gives them back.
    if (!form_.wait_.Running()) form_.Set_Buttons(true);
    form_.busy_ = false;
    // The notices are taken out of pending_ before they are applied, so the indicator set
    // afterwards no longer shows them as waiting.
    std::vector<TStaff_Notice> pending;
    pending.swap(form_.pending_);
    if (!pending.empty()) form_.Apply(pending);
    form_.Set_Indicator();
    // A member that the notices removed has no row any more (-1), and the selection stays where
    // the grid put it.
    const int row = form_.Row_Of(aa_);
    if (row > 0) form_.Grid1->SetRow(row);
  }
  Busy_Scope(const Busy_Scope&) = delete;
  Busy_Scope& operator=(const Busy_Scope&) = delete;

 private:
  TForm_all_staff_cs& form_;
  int32_t aa_;
};

// Builds the controls at fixed places but leaves the grid without members; Fill_Grid must run
// before the window is shown. The child widgets belong to the form through their Qt parent.
TForm_all_staff_cs::TForm_all_staff_cs(QWidget* parent, int filter, bool picker)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), filter_(filter),
      picker_(picker), language_(Ws_Staff_Env.Lang()) {
  setObjectName(QStringLiteral("Form_all_staff_cs"));
  const TAll_Staff_CS_Texts texts = All_Staff_CS_Texts(language_);
  setFixedSize(List_Width, List_Height);
  auto* frame = new QFrame(this);  // the border of 4 pixels
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(4);
  frame->setGeometry(0, 0, List_Width, List_Height);

  RxLabel1 = Label(this, "RxLabel1", Staff_List_Heading(filter_, picker_, language_));
  QFont heading = RxLabel1->font();
  heading.setBold(true);
  heading.setPointSize(heading.pointSize() + 3);
  RxLabel1->setFont(heading);
  RxLabel1->setGeometry(10, 6, 260, 24);
  Search_Label = Label(this, "Search_Label", texts.Search);
  Search_Label->setGeometry(300, 10, 70, 18);
  LeftArrowShape1 = Label(this, "LeftArrowShape1", QStringLiteral("\u25C0"));
  LeftArrowShape1->setToolTip(texts.Arrow_Hint);
  LeftArrowShape1->setAutoFillBackground(true);
  QPalette arrow = LeftArrowShape1->palette();
  arrow.setColor(QPalette::WindowText, Qt::red);
  LeftArrowShape1->setPalette(arrow);
  LeftArrowShape1->setGeometry(372, 8, 18, 20);
  Looking_for = Label(this, "Looking_for", QString());
  Looking_for->setGeometry(394, 8, 180, 20);
  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(List_Width - 26, 10, 14, 14);

  Empty_Label = Label(this, "Empty_Label", texts.Empty);
  Empty_Label->setAlignment(Qt::AlignCenter);
  Empty_Label->setGeometry(8, List_Grid_Top, List_Width - 16, List_Grid_Height);
  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetColCount(Staff_CS_Columns);
  // Two rows are the least the grid is given: the titles and one blank row, which stays when there
  // are no members.
  Grid1->SetRowCount(2);
  Grid1->SetFixedRows(1);
  Grid1->SetFixedCols(0);
  Grid1->SetDefaultRowHeight(26);
  for (int col = 0; col < Staff_CS_Columns; ++col) {
    Grid1->SetColWidths(col, Staff_CS_Widths[static_cast<std::size_t>(col)]);
    Grid1->SetCells(col, 0, texts.Titles[static_cast<std::size_t>(col)]);
  }
  Grid1->setGeometry(8, List_Grid_Top, List_Width - 16, List_Grid_Height);
  // Runs after the grid has drawn a cell and paints over it where a colour or a picture is wanted;
  // other cells keep the grid's own drawing.
  Grid1->AfterDrawCellEvent = [this](QObject*, int col, int row, QPainter* painter, QRect rect) {
    const TGrid_Images& images = Grid_Images();
    if (row == 0) {
      // The sorting titles are lime; the sorted one carries the sort picture.
      if (col != Staff_CS_Code && col != Staff_CS_Name) return;
      painter->fillRect(rect.adjusted(1, 1, -1, -1), QColor(0, 255, 0));
      painter->setPen(Qt::black);
      painter->drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, Grid1->Cells(col, 0));
      // Both sides are compared so that one test serves both columns: sorted by name, the name
      // column gives false == false and gets the picture, while the code column gives true ==
      // false and does not.
      if ((col == Staff_CS_Code) == (order_ == Staff_CS_By_Code)) {
        const QImage sort = images.IMG_16.Image(Staff_Img_Sort);
        painter->drawImage(QPoint(rect.right() - sort.width() - 2, rect.center().y() - sort.height() / 2), sort);
      }
      return;
    }
    // The blank row of an empty list has no id behind it. Grid row 1 belongs to row_aa_[0].
    if (row > static_cast<int>(row_aa_.size())) return;
    // Held until the cell is painted, because the record is read from the shared list. A member
    // that has left the list since the row was made gives null, and the cell keeps its plain text.
    std::scoped_lock lock(Staff_List.Lock);
    const TStaff_Rec* staff = Get_Staff_By_AA(row_aa_[static_cast<std::size_t>(row - 1)]);
    if (!staff) return;
    const TStaff_CS_Row look = Row_Of_Member(*staff);
    if (col == Staff_CS_Code) {
      painter->fillRect(rect, QColor(0, 255, 0));
      painter->setPen(Qt::black);
      painter->drawText(rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, look.Cells[Staff_CS_Code]);
    }
    // -1 means no picture; a column other than the two below, or a member without a network key,
    // leaves it so.
    int picture = -1;
    if (col == Staff_CS_Kind) picture = look.Kind_Image;
    if (col == Staff_CS_Key && look.Key) picture = Staff_Img_Net_Key;
    if (picture >= 0) {
      const QImage image = images.IMG_16.Image(picture);
      painter->drawImage(QPoint(rect.center().x() - image.width() / 2, rect.center().y() - image.height() / 2), image);
    }
    if (col == Staff_CS_Valid && look.Valid_Past) {
      painter->fillRect(rect, Grid1->palette().button());
      painter->setPen(Qt::red);
      painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, look.Cells[Staff_CS_Valid]);
    }
  };
  // A click anywhere in the grid starts the search text afresh; a left click on the titles may
  // also change the order.
  Grid1->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
    Clear_Search();
    if (button == Qt::LeftButton && row == 0) Title_Click(col);
  };
  // The column double-clicked chooses the action; the title row is left out, since its clicks
  // sort.
  Grid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int col, int row) {
    if (button == Qt::LeftButton && row >= 1) Column_Op(col);
  };
  // The grid usually has the focus and would use the keys itself, so the form looks at them first
  // in eventFilter.
  Grid1->installEventFilter(this);

  NewYBtn = Button(this, "NewYBtn", texts.New);
  EditYBtn = Button(this, "EditYBtn", texts.Edit);
  DelYBtn = Button(this, "DelYBtn", texts.Delete);
  Access_Btn = Button(this, "Access_Btn", texts.Access);
  Lives_In_Btn = Button(this, "Lives_In_Btn", texts.Lives_In);
  Lives_In2_Btn = Button(this, "Lives_In2_Btn", texts.And_Door);
  DelKeyBtn = Button(this, "DelKeyBtn", texts.Erase_Key);
  for (TRxSpeedButton* b : {Access_Btn, Lives_In_Btn, Lives_In2_Btn}) b->setToolTip(texts.Access_Hint);
  Print_Btn = Button(this, "Print_Btn", QStringLiteral("Print"));
  Ok_btn = Button(this, "Ok_btn", QStringLiteral("OK"));
  Cancel_Btn = Button(this, "Cancel_Btn", QStringLiteral("Cancel"));
  NewYBtn->OnClick = [this](QObject*) { NewYBtnClick(); };
  EditYBtn->OnClick = [this](QObject*) { EditYBtnClick(); };
  DelYBtn->OnClick = [this](QObject*) { DelYBtnClick(); };
  Access_Btn->OnClick = [this](QObject*) { Access_BtnClick(); };
  Lives_In_Btn->OnClick = [this](QObject*) { Lives_In_BtnClick(1); };
  Lives_In2_Btn->OnClick = [this](QObject*) { Lives_In_BtnClick(2); };
  DelKeyBtn->OnClick = [this](QObject*) { DelKeyBtnClick(); };
  Print_Btn->OnClick = [this](QObject*) { Print_BtnUp(QApplication::keyboardModifiers()); };
  Ok_btn->OnClick = [this](QObject*) { Ok_btnClick(); };
  Cancel_Btn->OnClick = [this](QObject*) { reject(); };
  // Seven buttons at steps of 84 + 4 = 88: the last starts at 8 + 6 * 88 = 536 and ends at 620,
  // inside the width of 630. A wider button or an eighth one would not fit.
  int x = 8;
  const int y = List_Grid_Top + List_Grid_Height + 8;
  for (TRxSpeedButton* b : {NewYBtn, EditYBtn, DelYBtn, Access_Btn, Lives_In_Btn, Lives_In2_Btn, DelKeyBtn}) {
    b->setGeometry(x, y, List_Button_Width, 26);
    x += List_Button_Width + 4;
  }
  // OK and Print share one place, at 630 - 2 * 88 - 4 = 450; the picker shows OK there and the
  // plain list shows Print.
  Ok_btn->setVisible(picker_);
  Print_Btn->setVisible(!picker_);
  (picker_ ? Ok_btn : Print_Btn)->setGeometry(List_Width - 2 * (List_Button_Width + 4) - 4, y + 34, List_Button_Width, 26);
  Cancel_Btn->setGeometry(List_Width - List_Button_Width - 8, y + 34, List_Button_Width, 26);
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setRange(0, TStaff_Answer_Wait::Steps);
  Bar1->setTextVisible(false);
  Bar1->setGeometry(8, y + 40, 300, 14);
  Bar1->hide();
  Timer1 = new QTimer(this);
  // One tick each 100 ms moves the bar by way of Timer1Timer; the timer runs only during a wait.
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Set_Indicator();
}

TForm_all_staff_cs::~TForm_all_staff_cs() {
  // The slot is cleared only while it still names this window, so that another list that has taken
  // the slot keeps receiving its messages.
  if (Window_Of(WIN_STAFF_LIST) == handle()) Window_Handles[WIN_STAFF_LIST] = No_Window;
}

// Rebuilds the rows from the shared list in the present order and selects the same member again,
// or the first row when that member is no longer shown.
void TForm_all_staff_cs::Fill_Grid() {
  Grid1->hide();
  // Read before the rows are cleared, since Current_AA finds the id through row_aa_.
  const int32_t current = Current_AA();
  row_aa_.clear();
  Grid1->SetRowCount(2);
  for (int col = 0; col < Staff_CS_Columns; ++col) Grid1->SetCells(col, 1, QString());
  {
    // The sort and the reading of the ids and records happen under one lock. The sort changes the
    // order of the shared list itself, not of a copy, so other readers of Staff_List.Items see the
    // new order too.
    std::scoped_lock lock(Staff_List.Lock);
    auto& items = Staff_List.Items;
    const auto compare = order_ == Staff_CS_By_Code ? Compare_Staff_By_AA : Compare_Staff_By_Name;
    // The compare functions answer negative, zero or positive, hence the test below zero. Members
    // that compare equal keep their former order.
    std::stable_sort(items.begin(), items.end(),
                     [compare](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
    for (const auto& staff : items)
      if (Staff_Row_Shown(staff->KIND, picker_, filter_)) row_aa_.push_back(staff->AA);
    // One title row plus the members, but at least 2: three members give 4 rows, and none gives 2
    // with a blank second row.
    Grid1->SetRowCount(std::max<int>(2, static_cast<int>(row_aa_.size()) + 1));
    for (std::size_t i = 0; i < row_aa_.size(); ++i) Put_Row(static_cast<int>(i) + 1, *Get_Staff_By_AA(row_aa_[i]));
  }
  Show_Grid();
  const int row = Row_Of(current);
  if (!row_aa_.empty()) Grid1->SetRow(row > 0 ? row : 1);
}

void TForm_all_staff_cs::Put_Row(int row, const TStaff_Rec& staff) {
  const TStaff_CS_Row cells = Row_Of_Member(staff);
  for (int col = 0; col < Staff_CS_Columns; ++col) Grid1->SetCells(col, row, cells.Cells[static_cast<std::size_t>(col)]);
}

// Takes one member out without a refill, so the order can suffer: with ids 5, 7, 9 the removal of
// row 1 leaves 9, 7 until the next Fill_Grid. A row out of range, such as the -1 of Row_Of, is
// ignored.
void TForm_all_staff_cs::Remove_Row(int row) {
  if (row < 1 || row > static_cast<int>(row_aa_.size())) return;
  // The last row moves into its place and the grid shrinks.
  const int last = static_cast<int>(row_aa_.size());
  row_aa_[static_cast<std::size_t>(row - 1)] = row_aa_.back();
  row_aa_.pop_back();
  // When the removed row is the last one, it is copied onto itself and then blanked, which is the
  // wanted end.
  for (int col = 0; col < Staff_CS_Columns; ++col) {
    Grid1->SetCells(col, row, Grid1->Cells(col, last));
    Grid1->SetCells(col, last, QString());
  }
  // At two rows the grid does not shrink, because the title row needs one row below it; Show_Grid
  // hides the grid instead.
  if (Grid1->RowCount() > 2) Grid1->SetRowCount(Grid1->RowCount() - 1);
  Show_Grid();
}

// Exactly one of the grid and the empty text is visible. The focus is set only once the window
// shows; for the first time showEvent does that.
void TForm_all_staff_cs::Show_Grid() {
  const bool rows = !row_aa_.empty();
  Grid1->setVisible(rows);
  Empty_Label->setVisible(!rows);
  if (rows && isVisible()) Grid1->setFocus();
}

int TForm_all_staff_cs::Data_Rows() const { return static_cast<int>(row_aa_.size()); }

// The grid row of a member, 1 for the first id, or -1 when it has none. Id 0 stands for no member
// and is never looked for.
int TForm_all_staff_cs::Row_Of(int32_t staff_aa) const {
  if (staff_aa == 0) return -1;
  const auto at = std::find(row_aa_.begin(), row_aa_.end(), staff_aa);
  return at == row_aa_.end() ? -1 : static_cast<int>(at - row_aa_.begin()) + 1;
}

int32_t TForm_all_staff_cs::Current_AA() const {
  const int row = Grid1->Row();
  if (row < 1 || row > static_cast<int>(row_aa_.size())) return 0;
  return row_aa_[static_cast<std::size_t>(row - 1)];
}

// The pointer leads into the shared list. Actions that ask a question first keep the id and look
// the member up again afterwards, since the record may be gone by then.
TStaff_Rec* TForm_all_staff_cs::Current_Member() const {
  const int32_t aa = Current_AA();
  return aa ? Get_Staff_By_AA(aa) : nullptr;
}

// Moves the cell from the grid's coordinates to the form's, which the windows opened from here
// take as their parent.
QRect TForm_all_staff_cs::Cell_Rect(int col, int row) const { return Grid1->CellRect(col, row).translated(Grid1->pos()); }

// True means the caller must stop: the operator lacks the right and has been told so. It is asked
// before a Busy_Scope opens, so a refusal changes neither the buttons nor the bar.
bool TForm_all_staff_cs::Refused(int right, const QString& text) const {
  if (Ws_Staff_Env.Allowed(right)) return false;
  Msg_Box(text, All_Staff_CS_Texts(language_).Error, 64);
  return true;
}

void TForm_all_staff_cs::Set_Buttons(bool enabled) {
  for (TRxSpeedButton* b : {NewYBtn, EditYBtn, DelYBtn, DelKeyBtn, Access_Btn, Lives_In_Btn}) b->setEnabled(enabled);
}

// Callers start the wait before they send, so that an answer finds wait_for_ and wait_aa_ already
// set. The colour is set again here because a timeout leaves the bar red.
void TForm_all_staff_cs::Start_Wait(TStaff_Wait_For action, int32_t staff_aa, int row) {
  wait_for_ = action;
  wait_aa_ = staff_aa;
  wait_row_ = row;
  QPalette bar = Bar1->palette();
  bar.setColor(QPalette::Highlight, QColor(219, 215, 166));
  Bar1->setPalette(bar);
  Bar1->setValue(0);
  Bar1->show();
  wait_.Start();
  Timer1->start();
  Set_Buttons(false);
}

void TForm_all_staff_cs::End_Wait() {
  wait_.Stop();
  Timer1->stop();
  Bar1->hide();
  wait_for_ = TStaff_Wait_For::Nothing;
  // During an action the buttons stay off; its Busy_Scope turns them on at the end.
  if (!busy_) Set_Buttons(true);
}

// On a timeout the red bar stays visible until the next action or staff answer hides it. With
// wait_for_ back at Nothing, a room or access answer that comes late opens no window.
void TForm_all_staff_cs::Timer1Timer() {
  const bool timed_out = wait_.Tick();
  Bar1->setValue(wait_.Step());
  if (!timed_out) return;
  Timer1->stop();
  QPalette bar = Bar1->palette();
  bar.setColor(QPalette::Highlight, Qt::red);
  Bar1->setPalette(bar);
  wait_for_ = TStaff_Wait_For::Nothing;
  Ws_Staff_Env.OSD(All_Staff_CS_Texts(language_).No_Response, 2000, TOSD_Colour::Red);
  Set_Buttons(true);
}

// Adds no row itself. Notices that come while the dialog is open wait in pending_ and change the
// grid when the scope ends.
void TForm_all_staff_cs::NewYBtnClick() {
  if (Refused(Right_Staff_New, All_Staff_CS_Texts(language_).No_Right_New)) return;
  Busy_Scope busy(*this);
  New_Staff_Member_CS(this, Grid1->geometry());
}

void TForm_all_staff_cs::EditYBtnClick() {
  if (Refused(Right_Staff_Edit, All_Staff_CS_Texts(language_).No_Right_Edit)) return;
  const TStaff_Rec* staff = Current_Member();
  // Kinds outside 1 to 3 have no edit dialog here, and the click does nothing.
  if (!staff || staff->KIND < 1 || staff->KIND > 3) return;
  Busy_Scope busy(*this);
  Edit_Staff_Member_CS(this, Cell_Rect(0, Grid1->Row()), staff->AA);
}

void TForm_all_staff_cs::DelYBtnClick() {
  const TAll_Staff_CS_Texts texts = All_Staff_CS_Texts(language_);
  const int row = Grid1->Row();
  const int32_t aa = Current_AA();
  if (aa == 0) return;
  if (Refused(Right_Staff_Delete, texts.No_Right_Delete)) return;
  // Opened before the question, so that notices arriving meanwhile cannot move the rows under it.
  Busy_Scope busy(*this);
  if (Msg_Box_Result(Staff_CS_Question(texts.Delete_Question, Grid1->Cells(Staff_CS_Name, row)), 4 + 32 + 256,
                     texts.Delete_Caption) != 6)
    return;
  // The question can stay open for long, so the member is looked up anew and must still be the
  // selected one; otherwise nothing is sent.
  const TStaff_Rec* staff = Get_Staff_By_AA(aa);
  if (!staff || Current_AA() != aa) {
    Msg_Box(texts.Not_Found, QString(), 64);
    return;
  }
  // The row stays for now; it goes when the station's notice of the deletion is applied.
  Start_Wait(TStaff_Wait_For::Delete, aa, row);
  Ws_Staff_Env.Send(Staff_Delete_Request(*staff));
}

void TForm_all_staff_cs::DelKeyBtnClick() {
  const TAll_Staff_CS_Texts texts = All_Staff_CS_Texts(language_);
  if (Refused(Right_Staff_Edit, texts.No_Right_Edit)) return;
  const int row = Grid1->Row();
  const int32_t aa = Current_AA();
  const TStaff_Rec* staff = Current_Member();
  if (!staff) {
    if (row >= 1) Msg_Box(texts.Not_Found, QString(), 64);
    return;
  }
  // With KEY1 at 0 there is nothing to erase, and the click ends without a question.
  if (staff->KEY1 == 0) return;
  Busy_Scope busy(*this);
  if (Msg_Box_Result(Staff_CS_Question(texts.Erase_Question, Grid1->Cells(Staff_CS_Name, row)), 4 + 32 + 256, QString()) != 6)
    return;
  staff = Get_Staff_By_AA(aa);
  if (!staff || Current_AA() != aa) {
    Msg_Box(texts.Not_Found, QString(), 64);
    return;
  }
  Start_Wait(TStaff_Wait_For::Erase_Key, aa, row);
  Ws_Staff_Env.Send(Staff_Key_Request(Staff_Key_Erase, *staff));
}

// Only asks the station for the data; the access window opens in handleMessage when answer 27
// arrives. The scope ends with this function, but the running wait keeps the buttons off.
void TForm_all_staff_cs::Access_BtnClick() {
  if (Refused(Right_Staff_Access, All_Staff_CS_Texts(language_).No_Right_Access)) return;
  const TStaff_Rec* staff = Current_Member();
  if (!staff || staff->KEY1 == 0) return;
  Busy_Scope busy(*this);
  Start_Wait(TStaff_Wait_For::Access, staff->AA, Grid1->Row());
  Ws_Staff_Env.Send(Staff_Key_Request(Staff_Key_Rooms, *staff));
}

// Kind 1 works on the member's first room (ROOM_DB_AA), kind 2 on the second (ROOM_DB_AA2).
// lives_kind_ carries the choice over to the handler of answer 15.
void TForm_all_staff_cs::Lives_In_BtnClick(int kind) {
  if (Refused(Right_Staff_Edit, All_Staff_CS_Texts(language_).No_Right_Edit)) return;
  const TStaff_Rec* staff = Current_Member();
  if (!staff || staff->KEY1 == 0) return;
  const int32_t aa = staff->AA;
  const int row = Grid1->Row();
  const int32_t room_aa = kind == 2 ? staff->ROOM_DB_AA2 : staff->ROOM_DB_AA;
  lives_kind_ = kind;
  // The shared room data is emptied first, so the window cannot show slots of a room looked at
  // earlier.
  Reset_Cur_Room_Data(-1);
  std::fill_n(cur_room_data.Slot_Block.begin(), Key_Slots, uint8_t{0});
  // Without a room there are no slot owners to ask for, so the window opens at once and no wait
  // starts.
  if (room_aa <= 0) {
    Ws_Staff_Env.Debug(QStringLiteral("DIAMONI_HELPER(%1)").arg(kind));
    Busy_Scope busy(*this);
    const int col = kind == 2 ? Staff_CS_Door : Staff_CS_Lives;
    Show_Staff_Lives_CS(this, Cell_Rect(col, row), aa, kind);
    lives_kind_ = 0;
    return;
  }
  // Set before the request goes out, so that the room data already names the room the answer is
  // about.
  cur_room_data.Room_AA = room_aa;
  Busy_Scope busy(*this);
  Start_Wait(TStaff_Wait_For::Lives, aa, row);
  Ws_Staff_Env.Send(Slot_Owners_Request(room_aa));
}

// The chosen id is stored before accept, because Show_All_Staff_Form_CS reads it after exec
// returns. Without a selected member the window stays open.
void TForm_all_staff_cs::Ok_btnClick() {
  if (const TStaff_Rec* staff = Current_Member()) {
    chosen_ = staff->AA;
    accept();
    return;
  }
  Msg_Box(All_Staff_CS_Texts(language_).Nothing_To_Select, QString(), 64);
}

void TForm_all_staff_cs::Print_BtnUp(Qt::KeyboardModifiers modifiers) {
  Busy_Scope busy(*this);
  Grid1->User_T_Str = RxLabel1->text();
  // Shift, Ctrl or Alt held at the click opens the print settings instead of printing.
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
    Grid1->PrintSettings();
  else
    Grid1->PrintGrid(false, false, nullptr, nullptr);
}

void TForm_all_staff_cs::Title_Click(int col) {
  const int order = Staff_CS_Title_Click(order_, col);
  // A negative order means that the column does not sort, and the grid is left as it is.
  if (order < 0) return;
  order_ = order;
  Fill_Grid();
}

void TForm_all_staff_cs::Column_Op(int col) {
  switch (Staff_CS_Column_Op(col)) {
    case TStaff_CS_Op::Edit: EditYBtnClick(); break;
    case TStaff_CS_Op::Access: Access_BtnClick(); break;
    case TStaff_CS_Op::Lives_In: Lives_In_BtnClick(1); break;
    case TStaff_CS_Op::And_Door: Lives_In_BtnClick(2); break;
    case TStaff_CS_Op::None: break;
  }
}

void TForm_all_staff_cs::Clear_Search() {
  search_.clear();
  Looking_for->setText(QString());
}

// Changes the search text by one key and selects the first row whose name matches the whole text.
// The search begins at row 1 each time; without a match the selection stays and the text is kept.
void TForm_all_staff_cs::Search_Key(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace) {
    if (search_.isEmpty()) {
      // Nothing to remove: the arrow flashes.
      QApplication::beep();
      QPalette flash = LeftArrowShape1->palette();
      flash.setColor(QPalette::WindowText, palette().color(QPalette::Window));
      LeftArrowShape1->setPalette(flash);
      // The label is also the timer's context object, so Qt drops the call if the window closes
      // within the 200 ms.
      QTimer::singleShot(200, LeftArrowShape1, [arrow = LeftArrowShape1] {
        QPalette red = arrow->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        arrow->setPalette(red);
      });
      return;
    }
    search_.chop(1);
  } else {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return;
    search_ += text.toUpper();
  }
  Looking_for->setText(search_);
  if (search_.isEmpty()) return;
  for (int row = 1; row <= static_cast<int>(row_aa_.size()); ++row) {
    if (Staff_Search_Matches(Grid1->Cells(Staff_CS_Name, row), search_)) {
      Grid1->SetRow(row);
      return;
    }
  }
}

// Returning true keeps a key from the grid. The wheel and mouse presses only clear the search and
// go on to the grid.
bool TForm_all_staff_cs::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid1) {
    if (event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress) Clear_Search();
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          // In the picker Enter chooses the member; in the plain list it does what a double click
          // on the current column does.
          if (picker_)
            Ok_btnClick();
          else
            Column_Op(Grid1->Col());
          return true;
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        // These keys move the selection, so the search starts afresh and the grid still gets the
        // key.
        case Qt::Key_Down: Clear_Search(); return false;
        default:
          if (key->key() == Qt::Key_Backspace || (!key->text().isEmpty() && key->text().at(0).isPrint())) {
            Search_Key(key);
            return true;
          }
      }
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

// Takes the keys that reach the form itself, for instance while the empty list hides the grid, and
// treats them much as eventFilter does. In the plain list Enter goes on to the base dialog.
void TForm_all_staff_cs::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (picker_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    Ok_btnClick();
    return;
  }
  if (event->key() == Qt::Key_Backspace || (!event->text().isEmpty() && event->text().at(0).isPrint())) {
    Search_Key(event);
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_all_staff_cs::Apply(const std::vector<TStaff_Notice>& notices) {
  const TStaff_Notices_Effect effect = Staff_Notices_Effect(notices);
  // The row is looked up for each id in turn, since a removal moves the last row to another place.
  // An id without a row is passed over.
  for (int32_t aa : effect.Remove) Remove_Row(Row_Of(aa));
  if (effect.Refill) Fill_Grid();
}

void TForm_all_staff_cs::Set_Indicator() {
  // The newest waiting notice gives the colour; with none waiting, the rule is asked with null.
  const QColor colour = Staff_Indicator_Colour(pending_.empty() ? nullptr : &pending_.back());
  Shape1->setStyleSheet(QStringLiteral("background:%1;border-radius:7px;").arg(colour.name()));
  Shape1->setProperty("indicator", colour);
}

intptr_t TForm_all_staff_cs::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_SERVER_ANSWER: {
      // Copied first because End_Wait sets wait_for_ back to Nothing.
      const TStaff_Wait_For action = wait_for_;
      const int32_t aa = wait_aa_;
      // Serves only to place the window; the member is found by aa. A saved row 8 with 5 rows left
      // is replaced by the member's present row, or by 1 when it has none.
      const int row = wait_row_ > 0 && wait_row_ <= Data_Rows() ? wait_row_ : std::max(Row_Of(aa), 1);
      // An answer opens a window only if its number fits the awaited action; other answers are
      // ignored. The wait ends before the scope opens, so that the scope's end can give the
      // buttons back.
      if (lParam == 27 && action == TStaff_Wait_For::Access) {
        End_Wait();
        Busy_Scope busy(*this);
        Show_Staff_Access_CS(this, Cell_Rect(0, row), aa);
      } else if (lParam == 15 && action == TStaff_Wait_For::Lives) {
        End_Wait();
        const int kind = lives_kind_;
        Busy_Scope busy(*this);
        Show_Staff_Lives_CS(this, Cell_Rect(0, row), aa, kind);
        lives_kind_ = 0;
      }
      return 0;
    }
    case WM_STAFF_CHANGED: {
      // lParam carries the kind of change and the low 32 bits of wParam the member's id.
      const TStaff_Notice notice{static_cast<int>(lParam), static_cast<int32_t>(static_cast<uint32_t>(wParam))};
      if (!Staff_Notice_Valid(notice)) return 0;
      if (wait_.Running() && Staff_Notice_Ends_Wait(wait_for_, wait_aa_, notice)) End_Wait();
      // Open windows of this list hear of the change before the grid is touched, and also while
      // busy, when the list itself only keeps the notice.
      for (TWindow_Slot slot : {WIN_STAFF, WIN_STAFF_LIVES, WIN_STAFF_ACCESS})
        if (Window_Open(slot)) SendMessage(Window_Of(slot), WM_STAFF_CHANGED, wParam, lParam);
      if (busy_) {
        pending_.push_back(notice);
      } else {
        Apply({notice});
      }
      Set_Indicator();
      return 0;
    }
    case WM_STAFF_ANSWER: {
      if (Window_Open(WIN_STAFF)) SendMessage(Window_Of(WIN_STAFF), WM_STAFF_ANSWER, wParam, lParam);
      // wParam is the address of the record, which is why the answer is passed on above with
      // SendMessage and not posted.
      const auto* rec = reinterpret_cast<const TSrv_Rec*>(wParam);
      if (rec && rec->Bytes()[1] == STAFF_DELETE && wait_.Running() && wait_for_ == TStaff_Wait_For::Delete) {
        const TSrv_Staff_Save_Result result = Decode_Srv_Staff_Save_Result(*rec);
        // The answer to a delete ends the wait only for the member it was started for.
        if (result.Staff_AA == wait_aa_) End_Wait();
      }
      // Also clears a bar that a timeout left red.
      Bar1->hide();
      return 0;
    }
    case WM_CLOSE_NOW:
      // The windows opened from this list are told to close too; their messages are posted, so
      // this handler does not wait for them.
      for (TWindow_Slot slot : {WIN_STAFF, WIN_STAFF_LIVES, WIN_STAFF_ACCESS})
        if (Window_Open(slot)) PostMessage(Window_Of(slot), WM_CLOSE_NOW, 0, 0);
      reject();
      return 0;
    default: return 0;
  }
}

void TForm_all_staff_cs::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // From here on messages for the staff list slot reach this window; done takes it out again.
  Window_Handles[WIN_STAFF_LIST] = handle();
  if (!row_aa_.empty()) Grid1->setFocus();
}

void TForm_all_staff_cs::done(int result) {
  Timer1->stop();
  // Notices that still arrive while the window closes go to pending_ instead of the grid.
  busy_ = true;
  if (Window_Of(WIN_STAFF_LIST) == handle()) Window_Handles[WIN_STAFF_LIST] = No_Window;
  // A please-wait window of this list closes with it.
  if (Window_Open(WIN_PLEASE_WAIT)) SendMessage(Window_Of(WIN_PLEASE_WAIT), WM_SERVER_ANSWER, 0, 0);
  pending_.clear();
  TDialogBase::done(result);
}

// True when a member was chosen with OK. On cancel, staff_id keeps the caller's value. The form
// lives on the stack, so its window and rows end with this call.
bool Show_All_Staff_Form_CS(QWidget* parent, const QRect& rect, int32_t& staff_id, int filter, bool picker) {
  TForm_all_staff_cs form(parent, filter, picker);
  Place_Form_At_Rect(parent, rect, &form, 0, 0);
  form.Fill_Grid();
  if (form.exec() != QDialog::Accepted) return false;
  if (picker) staff_id = form.Chosen();
  return true;
}

void Show_Staff_Window_CS(QWidget* parent, const QRect& rect) {
  // Needed only for the call; without the picker it is not written.
  int32_t staff_id = 0;
  Show_All_Staff_Form_CS(parent, rect, staff_id, Staff_Filter_All, false);
}

}  // namespace zento::ws
