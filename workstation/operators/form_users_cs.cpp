/*
 * Lists the operators in a grid and lets the user edit, add, erase them or set their rights. The
 * station's records arrive in handleMessage and go through Apply into table_, from which Show_Rows
 * redraws the grid; a timer limits the wait for the first list. Each action runs inside a
 * Busy_Scope, because its modal windows keep messages flowing: records that arrive meanwhile wait
 * in pending_ and are applied when the action ends. Show_Users_Form_CS must register the handle
 * before Start_List sends its requests.
 */
#include "workstation/operators/form_users_cs.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "components/msg_box.h"
#include "platform/message_ids.h"
#include "workstation/cur_user.h"
#include "workstation/operators/form_a_user.h"
#include "workstation/operators/form_user_rights.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

namespace {

constexpr int Users_Width = 560;
constexpr int Users_Height = 420;

}  // namespace

// An action of the window: busy while it runs; at its end the records kept meanwhile are
// applied in order.
class TForm_Users_CS::Busy_Scope {
 public:
  // busy_ is a flag and not a count, so scopes must not be nested: the inner one would end the
  // busy state for both.
  explicit Busy_Scope(TForm_Users_CS& form) : form_(form) { form_.busy_ = true; }
  ~Busy_Scope() {
    form_.busy_ = false;
    std::vector<TSrv_Operators> pending;
    // The swap leaves pending_ empty before the first record is applied, so the loop walks a list
    // that nothing else can change.
    pending.swap(form_.pending_);
    for (const TSrv_Operators& rec : pending) form_.Apply(rec);
  }
  // A copy would end the busy state a second time.
  Busy_Scope(const Busy_Scope&) = delete;
  Busy_Scope& operator=(const Busy_Scope&) = delete;

 private:
  TForm_Users_CS& form_;
};

TForm_Users_CS::TForm_Users_CS(QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), language_(Ws_Staff_Env.Lang()) {
  setObjectName(QStringLiteral("Form_Users_CS"));
  const TUsers_Texts texts = Users_Texts(language_);
  setFixedSize(Users_Width, Users_Height);
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setGeometry(0, 0, Users_Width, Users_Height);
  RxDBGrid1 = new QTableWidget(0, 3, this);
  RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
  RxDBGrid1->setHorizontalHeaderLabels({QStringLiteral("username \u25B2"), QStringLiteral("Is Administrator ?"),
                                        QStringLiteral("ERASED")});
  RxDBGrid1->setColumnWidth(0, 166);
  RxDBGrid1->setColumnWidth(1, 107);
  RxDBGrid1->horizontalHeader()->setStretchLastSection(true);
  // The header does not react to clicks: the row order comes from table_, which the grid only
  // mirrors.
  RxDBGrid1->horizontalHeader()->setSectionsClickable(false);
  RxDBGrid1->verticalHeader()->hide();
  RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  RxDBGrid1->setGeometry(10, 10, 400, Users_Height - 80);
  connect(RxDBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { EditBtnClick(); });
  connect(RxDBGrid1, &QWidget::customContextMenuRequested, this, [this] {
    // A right click bypasses the button, so its enabled state is checked here.
    if (RightsBtn->isEnabled()) RightsBtnClick();
  });
  const auto button = [this](const char* name, const QString& text, int y) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(420, y, 130, 30);
    return b;
  };
  EditBtn = button("EditBtn", texts.Edit, 10);
  AppendBtn = button("AppendBtn", texts.Append, 46);
  RightsBtn = button("RightsBtn", texts.Rights, 82);
  EraseBtn = button("EraseBtn", texts.Erase, 118);
  CloseBtn = button("CloseBtn", texts.Close, Users_Height - 40);
  connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
  connect(AppendBtn, &QPushButton::clicked, this, [this] { AppendBtnClick(); });
  connect(RightsBtn, &QPushButton::clicked, this, [this] { RightsBtnClick(); });
  connect(EraseBtn, &QPushButton::clicked, this, [this] { EraseBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { reject(); });
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(10, Users_Height - 64, 200, 20);
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setRange(0, TStaff_Answer_Wait::Steps);
  Bar1->setTextVisible(false);
  Bar1->setGeometry(220, Users_Height - 62, 190, 14);
  Bar1->hide();
  Msg_Panel = new QFrame(this);
  Msg_Panel->setObjectName(QStringLiteral("Msg_Panel"));
  Msg_Panel->setStyleSheet(QStringLiteral("background:red;"));
  // Spans y 339 to 375 (420 - 40 - 5 - 36 = 339), over the grid's last 11 pixels and the status
  // line. Being created after them, it is drawn on top.
  Msg_Panel->setGeometry(10, Users_Height - 40 - 5 - 36, 400, 36);
  RxLabel1 = new QLabel(texts.No_Admin_Panel, Msg_Panel);
  RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
  RxLabel1->setWordWrap(true);
  RxLabel1->setStyleSheet(QStringLiteral("color:yellow;font-weight:bold;"));
  RxLabel1->setGeometry(4, 0, 392, 36);
  Msg_Panel->hide();
  Timer1 = new QTimer(this);
  // One tick every 100 ms; each advances the wait and the bar.
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TForm_Users_CS::~TForm_Users_CS() {
  // Another window registered in this slot keeps its entry.
  if (Window_Of(WIN_USERS) == handle()) Window_Handles[WIN_USERS] = No_Window;
}

// Builds a style sheet from the arguments: red and bold gives "color:#ff0000;font-weight:bold;".
void TForm_Users_CS::Set_Label(const QString& text, const QColor& colour, bool bold) {
  Label1->setText(text);
  Label1->setStyleSheet(QStringLiteral("color:%1;%2").arg(colour.name(), bold ? QStringLiteral("font-weight:bold;") : QString()));
}

// Locks the four actions, sends the list request and starts the timed wait, then asks for the
// state as well. The wait ends either in Apply, when table_ reports the list complete, or in
// Timer1Timer.
void TForm_Users_CS::Start_List() {
  for (QPushButton* b : {EditBtn, AppendBtn, RightsBtn, EraseBtn}) b->setEnabled(false);
  Bar1->setStyleSheet(QStringLiteral("QProgressBar::chunk{background:rgb(189,189,221);}"));
  Bar1->setValue(0);
  Bar1->show();
  Set_Label(Users_Texts(language_).Waiting, Qt::black, false);
  Ws_Staff_Env.Send(Users_List_Request());
  wait_.Start();
  Timer1->start();
  Ws_Staff_Env.Send(Users_State_Request());
}

// Moves the bar one tick on. When the wait runs out, the timer stops, the bar stays visible in red
// and the actions are locked.
void TForm_Users_CS::Timer1Timer() {
  const bool timed_out = wait_.Tick();
  Bar1->setValue(wait_.Step());
  if (!timed_out) return;
  Timer1->stop();
  Bar1->setStyleSheet(QStringLiteral("QProgressBar::chunk{background:red;}"));
  Set_Label(Users_Texts(language_).Corrupted, Qt::red, true);
  for (QPushButton* b : {EditBtn, AppendBtn, RightsBtn, EraseBtn}) b->setEnabled(false);
}

void TForm_Users_CS::Set_Buttons_By_Rights() {
  // Editing depends on the row as well as on the right, so the button stays enabled and
  // EditBtnClick lets User_Edit_Check decide.
  EditBtn->setEnabled(true);
  AppendBtn->setEnabled(Ws_Staff_Env.Allowed(Right_Users_New));
  EraseBtn->setEnabled(Ws_Staff_Env.Allowed(Right_Users_Erase));
  RightsBtn->setEnabled(Ws_Staff_Env.Allowed(Right_Users_Rights));
}

// Puts one record into table_ and carries out the step it returns. table_ is also told whether the
// first list is still awaited. The grid is redrawn after every record.
void TForm_Users_CS::Apply(const TSrv_Operators& rec) {
  const TUsers_Step step = table_.Apply(rec, wait_.Running());
  if (step.List_Done) {
    wait_.Stop();
    Timer1->stop();
    Bar1->hide();
    Set_Label(Users_Texts(language_).List_Ok, QColor(0, 255, 0), true);
    Set_Buttons_By_Rights();
  }
  // The step may leave the panel unmentioned; then it stays as it is.
  if (step.No_Admin_Panel) Msg_Panel->setVisible(*step.No_Admin_Panel);
  if (step.Ask_State) Ws_Staff_Env.Send(Users_State_Request());
  Show_Rows();
}

// Rebuilds the cells from table_ and keeps the selection on the same operator, not on the same row
// number. If operator 7 stands in row 2 and a new name sorts before it, 7 is drawn in row 3 and
// Select moves there.
void TForm_Users_CS::Show_Rows() {
  const TUser_Row* current = Current_Row();
  // Taken as an id before the cells are replaced; 0 stands for no current row.
  const int32_t keep = current ? current->AA : 0;
  const TUsers_Texts texts = Users_Texts(language_);
  RxDBGrid1->setRowCount(static_cast<int>(table_.Rows().size()));
  for (int r = 0; r < static_cast<int>(table_.Rows().size()); ++r) {
    const TUser_Row& row = table_.Rows()[static_cast<std::size_t>(r)];
    auto* name = new QTableWidgetItem(row.USERNAME);
    name->setData(Qt::UserRole, row.AA);
    RxDBGrid1->setItem(r, 0, name);
    auto* admin = new QTableWidgetItem(row.IS_ADMIN ? texts.Yes : QString());
    admin->setTextAlignment(Qt::AlignCenter);
    RxDBGrid1->setItem(r, 1, admin);
    RxDBGrid1->setItem(r, 2, new QTableWidgetItem(row.IS_ERASED ? texts.Yes : QString()));
  }
  if (keep) Select(keep);
  // If no row is current, as after the first fill, the first one is selected so that the actions
  // have a target.
  if (RxDBGrid1->currentRow() < 0 && RxDBGrid1->rowCount() > 0) RxDBGrid1->selectRow(0);
}

// Finds the operator through the id stored in the first cell, so it works even when table_ has
// been sorted since the grid was drawn. Returns null without a current row or when the id has left
// table_. The pointer leads into table_'s rows and must not be used after they change.
const TUser_Row* TForm_Users_CS::Current_Row() const {
  const int r = RxDBGrid1->currentRow();
  if (r < 0 || !RxDBGrid1->item(r, 0)) return nullptr;
  const int at = table_.Row_Of(RxDBGrid1->item(r, 0)->data(Qt::UserRole).toInt());
  return at < 0 ? nullptr : &table_.Rows()[static_cast<std::size_t>(at)];
}

void TForm_Users_CS::Select(int32_t aa) {
  for (int r = 0; r < RxDBGrid1->rowCount(); ++r)
    if (RxDBGrid1->item(r, 0) && RxDBGrid1->item(r, 0)->data(Qt::UserRole).toInt() == aa) RxDBGrid1->selectRow(r);
}

void TForm_Users_CS::Error(const QString& text) const { Msg_Box(text, Users_Texts(language_).Error, 64); }

void TForm_Users_CS::EditBtnClick() {
  const TUser_Row* current = Current_Row();
  if (!current) return;
  const TUsers_Texts texts = Users_Texts(language_);
  // Opened before the checks, so records that arrive while an error box is shown are kept back
  // too.
  Busy_Scope busy(*this);
  switch (User_Edit_Check(*current, Cur_User_AA, Cur_User_Is_Admin, Ws_Staff_Env.Allowed(Right_Users_Others))) {
    case TUser_Edit_Check::Not_Admins: Error(texts.No_Edit_Admins); return;
    case TUser_Edit_Check::Not_Others: Error(texts.No_Edit_Others); return;
    case TUser_Edit_Check::Open: break;
  }
  // The editor works on a copy: when it is cancelled, table_ stays untouched.
  TUser_Row row = *current;
  // visualRect gives viewport coordinates; they are shifted to those of this form, which is the
  // parent passed to the editor.
  const QRect cell = RxDBGrid1->visualRect(RxDBGrid1->currentIndex()).translated(RxDBGrid1->viewport()->mapTo(this, QPoint()));
  if (!Edit_User_CS(this, cell, row)) return;
  // The saved row goes in first; records kept during the edit are applied after it, when busy is
  // destroyed.
  table_.Put(row);
  table_.Sort();
  Show_Rows();
  Ws_Staff_Env.Send(Users_State_Request());
}

void TForm_Users_CS::AppendBtnClick() {
  // The keys F3, Insert and plus call this directly, so the button's state must be checked here.
  if (!AppendBtn->isEnabled()) return;
  Busy_Scope busy(*this);
  TUser_Row row;
  if (!New_User_CS(this, rect(), row)) return;
  table_.Put(row);
  table_.Sort();
  Show_Rows();
  // Show_Rows has kept the old selection, so the new operator is selected explicitly.
  Select(row.AA);
  Ws_Staff_Env.Send(Users_State_Request());
}

void TForm_Users_CS::RightsBtnClick() {
  const TUser_Row* current = Current_Row();
  if (!current || !RightsBtn->isEnabled()) return;
  const TUsers_Texts texts = Users_Texts(language_);
  Busy_Scope busy(*this);
  switch (User_Rights_Check(*current)) {
    case TUser_Rights_Check::Auto_Created: Error(texts.Auto_No_Rights); return;
    case TUser_Rights_Check::Administrator: Error(texts.Admin_All_Rights); return;
    case TUser_Rights_Check::Open: break;
  }
  // The cell of the last column is used whichever column is current, because the rights window is
  // right-aligned at it.
  const QRect cell = RxDBGrid1->visualRect(RxDBGrid1->model()->index(RxDBGrid1->currentRow(), 2))
                         .translated(RxDBGrid1->viewport()->mapTo(this, QPoint()));
  // Nothing is taken back into table_ here: the rights are not part of this list.
  Show_User_Rights_CS(this, cell, current->AA);
}

void TForm_Users_CS::EraseBtnClick() {
  const TUser_Row* current = Current_Row();
  if (!current) return;
  const TUsers_Texts texts = Users_Texts(language_);
  Busy_Scope busy(*this);
  switch (User_Erase_Check(*current, Cur_User_AA, Ws_Staff_Env.Allowed(Right_Users_Erase))) {
    case TUser_Erase_Check::Auto_Created: Error(texts.Auto_No_Erase); return;
    case TUser_Erase_Check::No_Right: Error(texts.No_Erase_Right); return;
    case TUser_Erase_Check::Self: Error(texts.No_Erase_Self); return;
    case TUser_Erase_Check::Nobody: Msg_Box(texts.No_Erase_Now, QString(), 64); return;
    case TUser_Erase_Check::Ask: break;
  }
  // Copied before the question box opens, so the request concerns the operator who was current
  // when the action began.
  const TUser_Row row = *current;
  // Any result other than 6 leaves the operator alone.
  if (Msg_Box_Result(texts.Erase_Question, 292, QString()) != 6) return;
  // Only the request is sent. Unlike an edit, table_ is not changed here; the grid changes when a
  // record from the station is applied.
  Ws_Staff_Env.Send(User_Erase_Request(row));
}

void TForm_Users_CS::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is let through so that Enter, plus and minus on the numeric keypad work as
  // well. With Shift, Ctrl or Alt the key goes to the base class.
  const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  if (plain) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F2: EditBtnClick(); return;
      case Qt::Key_Escape: reject(); return;
      case Qt::Key_F3:
      case Qt::Key_Insert:
      case Qt::Key_Plus: AppendBtnClick(); return;
      case Qt::Key_F6: RightsBtnClick(); return;
      case Qt::Key_F8:
      case Qt::Key_Minus: EraseBtnClick(); return;
      default: break;
    }
  }
  TDialogBase::keyPressEvent(event);
}

// Handles a station record and the order to close. A record is decoded into a value at once, so it
// can wait in pending_ after the message is over.
intptr_t TForm_Users_CS::handleMessage(unsigned msg, uintptr_t, intptr_t lParam) {
  if (msg == WM_SERVER_ANSWER) {
    Set_Buttons_By_Rights();
    const auto* rec = reinterpret_cast<const TSrv_Rec*>(lParam);
    if (!rec) return 0;
    const TSrv_Operators operators = Decode_Srv_Operators(*rec);
    if (busy_)
      Keep_Pending(pending_, operators);
    else
      Apply(operators);
  } else if (msg == WM_CLOSE_NOW) {
    // Windows opened from here run their own modal loops, and this form's exec can return only
    // after theirs. They are therefore told to close as well.
    for (TWindow_Slot slot : {WIN_USER, WIN_USER_RIGHTS})
      if (Window_Open(slot)) PostMessage(Window_Of(slot), WM_CLOSE_NOW, 0, 0);
    reject();
  }
  return 0;
}

void TForm_Users_CS::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Window_Handles[WIN_USERS] = handle();
  RxDBGrid1->setFocus();
}

void TForm_Users_CS::done(int result) {
  Timer1->stop();
  // An action may still be unwinding when the window closes; with pending_ empty, its Busy_Scope
  // has no kept records to apply.
  pending_.clear();
  if (Window_Of(WIN_USERS) == handle()) Window_Handles[WIN_USERS] = No_Window;
  TDialogBase::done(result);
}

void Show_Users_Form_CS(QWidget* parent) {
  TForm_Users_CS form(parent);
  // Centres the form: over a parent of 1000 by 700 at the origin, centre (499, 349) less the
  // form's (279, 209) puts it at (220, 140).
  if (parent) form.move(parent->geometry().center() - form.rect().center());
  // The handle first, so that the list's records reach the window.
  Window_Handles[WIN_USERS] = form.handle();
  form.Start_List();
  form.exec();
}

}  // namespace zento::ws
