/*
 * Runs the modal dialog that edits which rooms a member's key opens, its daily hours and its last
 * valid day. Show_Staff_Access_CS builds the window empty, Fill loads it from the shared room and
 * staff lists, and exec holds the caller until the dialog ends. A save only sends requests and
 * leaves the window open; the answer comes back through handleMessage, which closes it. For that
 * the dialog's handle stands in Window_Handles from showEvent until done. The tick marks live in
 * the list rows alone, so counting and saving both read them from there.
 */
#include "workstation/staff/form_select_staff_access_cs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

#include <mutex>

#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

constexpr int Access_Width = 539;
constexpr int Access_Height = 342;

// Keeps only the part after the decimal point, so a full date with a time works as well as a bare
// fraction: 0.75 gives 64800000 ms, which is 18:00. The added 0.5 rounds to the nearest
// millisecond; without it a product a hair below a whole minute would be cut and the HH:mm field
// would show the minute before.
QTime Time_Of(double day_fraction) {
  const double fraction = day_fraction - static_cast<double>(static_cast<int64_t>(day_fraction));
  return QTime(0, 0).addMSecs(static_cast<int>(fraction * 86400000.0 + 0.5));
}

}  // namespace

// Creates the widgets with this dialog as parent, which deletes them. The room list starts hidden
// and All and Inverse disabled, because there are no rows to act on until Fill has run.
TForm_select_staff_access_CS::TForm_select_staff_access_CS(QWidget* parent, int32_t staff_aa)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), staff_aa_(staff_aa),
      language_(Ws_Staff_Env.Lang()) {
  setObjectName(QStringLiteral("Form_select_staff_access_CS"));
  const TStaff_Access_CS_Texts texts = Staff_Access_CS_Texts(language_);
  setFixedSize(Access_Width, Access_Height);
  setAutoFillBackground(true);
  QPalette green = palette();
  green.setColor(QPalette::Window, QColor(176, 214, 167));
  setPalette(green);
  Label3 = new QLabel(texts.Title, this);
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont bold = Label3->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  Label3->setFont(bold);
  Label3->setGeometry(10, 6, 400, 22);
  const auto label = [this](const QString& text, int x) {
    auto* l = new QLabel(text, this);
    l->setGeometry(x, 36, 70, 20);
  };
  label(texts.From, 10);
  ApoEdit1 = new QTimeEdit(this);
  ApoEdit1->setObjectName(QStringLiteral("ApoEdit1"));
  ApoEdit1->setDisplayFormat(QStringLiteral("HH:mm"));
  ApoEdit1->setGeometry(60, 34, 70, 24);
  label(texts.To, 140);
  MexriEdit1 = new QTimeEdit(this);
  MexriEdit1->setObjectName(QStringLiteral("MexriEdit1"));
  MexriEdit1->setDisplayFormat(QStringLiteral("HH:mm"));
  MexriEdit1->setGeometry(190, 34, 70, 24);
  label(texts.Valid_Till, 272);
  DateEdit1 = new QDateEdit(this);
  DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
  DateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DateEdit1->setCalendarPopup(true);
  DateEdit1->setGeometry(350, 34, 110, 24);
  Simiosi_Label = new QLabel(texts.Comment, this);
  Simiosi_Label->setObjectName(QStringLiteral("Simiosi_Label"));
  Simiosi_Label->setTextFormat(Qt::RichText);
  Simiosi_Label->setGeometry(10, 62, 520, 18);
  Select_Rooms_Box = new QListWidget(this);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  Select_Rooms_Box->setFlow(QListView::TopToBottom);
  Select_Rooms_Box->setWrapping(true);
  Select_Rooms_Box->setResizeMode(QListView::Adjust);
  Select_Rooms_Box->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Select_Rooms_Box->setGeometry(10, 84, Access_Width - 20, 200);
  // Text flows down each column and then wraps: a cell is (539 - 40) / 5 = 99 pixels wide, so five
  // columns take 495 of the list's 519 pixels.
  Select_Rooms_Box->setGridSize(QSize((Access_Width - 40) / 5, 18));
  Select_Rooms_Box->hide();
  // Fires for a tick by the user and for changes made in code alike, so Fill, All and Inverse also
  // pass through Update_Count while they work.
  connect(Select_Rooms_Box, &QListWidget::itemChanged, this, [this] { Update_Count(); });
  All_Check = new QCheckBox(texts.All, this);
  All_Check->setObjectName(QStringLiteral("All_Check"));
  All_Check->setGeometry(10, 292, 80, 20);
  All_Check->setEnabled(false);
  connect(All_Check, &QCheckBox::clicked, this, [this] { All_CheckClick(); });
  Inverse_Btn = new QPushButton(texts.Inverse, this);
  Inverse_Btn->setObjectName(QStringLiteral("Inverse_Btn"));
  Inverse_Btn->setGeometry(96, 290, 150, 26);
  Inverse_Btn->setEnabled(false);
  connect(Inverse_Btn, &QPushButton::clicked, this, [this] { Inverse_BtnClick(); });
  nums_Label = new QLabel(Access_Count_Text(0, 0, false), this);
  nums_Label->setObjectName(QStringLiteral("nums_Label"));
  nums_Label->setGeometry(256, 294, 80, 20);
  SaveBtn = new QPushButton(texts.Save, this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->setGeometry(Access_Width - 210, Access_Height - 34, 96, 28);
  CloseBtn = new QPushButton(texts.Close, this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setGeometry(Access_Width - 106, Access_Height - 34, 96, 28);
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TForm_select_staff_access_CS::~TForm_select_staff_access_CS() {
  // Clears the entry only while it still names this dialog, so the handle of another one
  // registered later is not wiped. This covers a dialog destroyed without passing through done.
  if (Window_Of(WIN_STAFF_ACCESS) == handle()) Window_Handles[WIN_STAFF_ACCESS] = No_Window;
}

void TForm_select_staff_access_CS::Fill() {
  Select_Rooms_Box->clear();
  line_rooms_.clear();
  std::vector<TAccess_Room> rooms;
  {
    std::scoped_lock lock(Rooms_List.Lock);
    if (Rooms_List.Items.empty()) return;
    for (const auto& room : Rooms_List.Items) {
      TAccess_Room facts;
      facts.AA = room->AA;
      facts.Xport_Type = room->XPORT_TYPE;
      // The stored number text is preferred; an empty one is worked out from the room, since this
      // text also decides the sort position.
      facts.Number_Text = room->Number_Text.isEmpty() ? Room_Number_Text(room.get()) : room->Number_Text;
      facts.Customer_Name = room->CUSTOMER_NAME;
      facts.Is_Virtual = room->State(DS_IS_VIRTUAL);
      facts.Pms = Server_Options.PROT_SYNC && room->State(DS_PMS_ENABLED);
      facts.Twin = room->TWIN_AA != 0;
      rooms.push_back(facts);
    }
  }
  {
    // Taken after the room lock has been released, so the two are not held together. The record
    // pointer is used only inside this block, and if the member is not found the editors keep
    // their values.
    std::scoped_lock lock(Staff_List.Lock);
    if (const TStaff_Rec* staff = Get_Staff_By_AA(staff_aa_)) {
      ApoEdit1->setTime(Time_Of(staff->ACCESS_APO));
      MexriEdit1->setTime(Time_Of(staff->ACCESS_MEXRI));
      DateEdit1->setDate(To_QDateTime(staff->ACCESS_VALID_TILL).date());
    }
  }
  const TGrid_Images& images = Grid_Images();
  // The lines come filtered and sorted, and the list widget does no sorting of its own, so this
  // order is also the order of the ids in a save.
  for (const TAccess_Line& line : Access_Lines(rooms, Kind_Names, Key_Rooms_List)) {
    // Giving the list as parent appends the item and hands over its ownership; clear() deletes it
    // on the next Fill.
    auto* item = new QListWidgetItem(line.Text, Select_Rooms_Box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(line.Checked ? Qt::Checked : Qt::Unchecked);
    // The room's id travels with its row, and SaveBtnClick reads it back from here.
    item->setData(Qt::UserRole, line.Room.AA);
    if (line.Room.Is_Virtual) {
      item->setBackground(QColor(Qt::yellow));
      item->setForeground(QColor(Qt::black));
    }
    // One icon per row: a room that is both under the PMS and a twin shows the PMS picture.
    if (line.Room.Pms)
      item->setIcon(QIcon(QPixmap::fromImage(images.IMG_16.Image(42))));
    else if (line.Room.Twin)
      item->setIcon(QIcon(QPixmap::fromImage(images.IMG_16.Image(10))));
    line_rooms_.push_back(line.Room.AA);
  }
  filled_ = true;
  Select_Rooms_Box->show();
  All_Check->setEnabled(true);
  Inverse_Btn->setEnabled(true);
  Update_Count();
}

int TForm_select_staff_access_CS::Checked_Count() const {
  int checked = 0;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->item(i)->checkState() == Qt::Checked) ++checked;
  return checked;
}

void TForm_select_staff_access_CS::Update_Count() {
  nums_Label->setText(Access_Count_Text(Checked_Count(), Select_Rooms_Box->count(), filled_));
}

// Gives all rows the state of the box, whatever they had. Rows that change already recount through
// itemChanged; the last call settles the label.
void TForm_select_staff_access_CS::All_CheckClick() {
  const Qt::CheckState state = All_Check->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i) Select_Rooms_Box->item(i)->setCheckState(state);
  Update_Count();
}

// Works on the highlighted rows, not on the whole list: with a ticked and an unticked row
// highlighted the two swap states, and the others stay as they are.
void TForm_select_staff_access_CS::Inverse_BtnClick() {
  for (QListWidgetItem* item : Select_Rooms_Box->selectedItems())
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  Update_Count();
}

// Collects the whole dialog into plain values and sends the requests in the order they were built.
// It does not close the window; that waits for handleMessage.
void TForm_select_staff_access_CS::SaveBtnClick() {
  TAccess_Save save;
  save.Staff_AA = staff_aa_;
  const QTime from = ApoEdit1->time();
  // Minutes of the day over 1440 give the day fraction: 08:30 is 510 / 1440.0, about 0.354. The
  // end time goes as hour and minute instead, because Access_Save_Requests does its conversion.
  save.From = (from.hour() * 60 + from.minute()) / 1440.0;
  save.To_Hour = MexriEdit1->time().hour();
  save.To_Minute = MexriEdit1->time().minute();
  save.Valid_Till = Date_Of(From_QDateTime(DateEdit1->date().startOfDay()));
  // Id and tick are pushed in pairs, so the same index in both vectors means the same row.
  for (int i = 0; i < Select_Rooms_Box->count(); ++i) {
    save.Line_Rooms.push_back(Select_Rooms_Box->item(i)->data(Qt::UserRole).toInt());
    save.Line_Checked.push_back(Select_Rooms_Box->item(i)->checkState() == Qt::Checked);
  }
  for (const TReq_Bytes& request : Access_Save_Requests(save)) Ws_Staff_Env.Send(request);
}

void TForm_select_staff_access_CS::keyPressEvent(QKeyEvent* event) {
  // Enter on the number pad arrives with KeypadModifier, so that counts as a plain key;
  // combinations with Ctrl, Shift or Alt go to the base class.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Escape) {
      if (CloseBtn->isEnabled()) reject();
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      SaveBtnClick();
      return;
    }
  }
  TDialogBase::keyPressEvent(event);
}

// A close message accepts with lParam 1 and rejects with any other value. A change notice for this
// member accepts too, whatever caused the change; notices about others are ignored. The casts take
// the low 32 bits of wParam back to a signed id before comparing.
intptr_t TForm_select_staff_access_CS::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_CLOSE_NOW) {
    lParam == 1 ? accept() : reject();
  } else if (msg == WM_STAFF_CHANGED && static_cast<int32_t>(static_cast<uint32_t>(wParam)) == staff_aa_) {
    accept();
  }
  return 0;
}

void TForm_select_staff_access_CS::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Window_Handles[WIN_STAFF_ACCESS] = handle();
}

// Accept and reject both end here, so the handle is withdrawn before the base class finishes the
// dialog.
void TForm_select_staff_access_CS::done(int result) {
  if (Window_Of(WIN_STAFF_ACCESS) == handle()) Window_Handles[WIN_STAFF_ACCESS] = No_Window;
  TDialogBase::done(result);
}

// Fill comes before exec so that the window opens with its content. True comes from accept() in
// handleMessage, so it tells of a message received and not merely of Save being pressed; Close and
// Esc give false.
bool Show_Staff_Access_CS(QWidget* parent, const QRect& rect, int32_t staff_aa) {
  if (staff_aa == 0 || !Get_Staff_By_AA(staff_aa)) return false;
  TForm_select_staff_access_CS form(parent, staff_aa);
  form.Fill();
  Place_Form_At_Rect(parent, rect, &form, 2, 0);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws
