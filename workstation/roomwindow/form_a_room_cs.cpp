/*
 * Runs the modal room editor: it fills the controls from a room and the current room data, lets
 * the user edit them, and turns the result into requests to the station. Edit_Room_CS drives one
 * session through Prepare, exec, Send_Save when the dialog was accepted, and Finish. Prepare keeps
 * the opening values in opened_, stored_ and family_, and Values lays the controls over them, so a
 * value without a control is carried through unchanged. Output switches and the door command are
 * sent at once, outside Save. While the window is open handleMessage brings in news from the
 * station, and Finish sets room_ to null so that later events find no room.
 */
#include "workstation/roomwindow/form_a_room_cs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>
#include <cmath>

#include "components/date_edit.h"
#include "components/fr_print_string_grid_logic.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_memo.h"
#include "components/picture_click.h"
#include "components/rx_switch.h"
#include "components/tab_painter.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "roomwindows/room_outputs_rules.h"
#include "roomwindows/room_window_pictures.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/roomwindow/form_a_room_cs_keys_logic.h"
#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"
#include "workstation/roomwindow/form_copy_to_cs.h"
#include "workstation/ws_links.h"
#include "workstation/roomwindow/form_a_room_cs_outputs_logic.h"
#include "core/language.h"
#include "platform/message_ids.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

constexpr int Command_Open_Door = 105;
constexpr int Right_Edit_Room = 3;
constexpr int Right_Erase_Keys = 41;

// Seconds are dropped: a stored 14:35:50 is shown, and later read back, as 14:35.
void Set_Time(TTimeEdit* edit, TDateTime time) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  Decode_Time(Time_Of(time), hour, minute, second, msec);
  edit->SetValueHour(hour);
  edit->SetValueMin(minute);
}

// A date of 0 stands for "no date" and becomes an invalid QDate, which empties the edit.
// Date_Value turns an invalid date back into 0, so an empty field survives opening and saving.
void Set_Date(TDateEdit* edit, TDateTime date) { edit->SetDate(date == 0 ? QDate() : To_QDate(date)); }

TDateTime Date_Value(const TDateEdit* edit) {
  const QDate date = edit->Date();
  return date.isValid() ? From_QDate(date) : 0;
}

QString Tr(const TLang_Triple& texts, int language) { return Text_Of_Language(texts, language); }

}  // namespace

// link_ is set before Build runs, because the output pages take their language from it while they
// are built. Timer1 repeats and counts the wait for an output answer; Timer2 fires once, a second
// after Sync_Came starts it, and closes the window.
TForm_a_room_CS::TForm_a_room_CS(TRoom_CS_Link link, QWidget* parent)
    : QDialog(parent), MessageReceiver(this), link_(std::move(link)) {
  setObjectName(QStringLiteral("Form_a_room_CS"));
  Build();
  Timer1.setInterval(Answer_Tick_Ms);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer2.setInterval(1000);
  Timer2.setSingleShot(true);
  connect(&Timer2, &QTimer::timeout, this, [this] { reject(); });
}

TForm_a_room_CS::~TForm_a_room_CS() {
  // The slot is emptied only while it still holds this window's handle, so a window that
  // registered later keeps its entry. The comparison needs the handle, so it comes before
  // releaseHandle.
  if (Window_Of(WIN_ROOM) == handle()) Window_Handles[WIN_ROOM] = No_Window;
  releaseHandle();
}

void TForm_a_room_CS::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Build_Header());
  Pages = new QStackedWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  // The pages are added in the order of the Tab_ constants. Show_Tab and Apply_Rights use a tab
  // number directly as the page index, so a page inserted or moved here without the same change
  // there would show or disable the wrong sheet.
  Pages->addWidget(Build_Facilities_Page());
  Pages->addWidget(Build_Wake_Up_Page());
  Pages->addWidget(Build_Automations_Page());
  Pages->addWidget(Build_Room_Data_Page());
  Pages->addWidget(Build_Other_Page());
  Pages->addWidget(Build_Maintenance_Page());
  layout->addWidget(Pages, 1);
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setShape(QTabBar::RoundedSouth);
  // The tabs get empty texts here because the language is applied by Set_Captions each time the
  // window is prepared.
  for (int tab = Tab_Facilities; tab <= Tab_Maintenance; ++tab) TabControl1->addTab(QString());
  // The selected tab in blue with white text.
  new TTab_Painter(TabControl1);
  // Connected after the tabs exist: the first addTab makes tab 0 current and would otherwise
  // already run Show_Tab.
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int tab) { Show_Tab(tab); });
  layout->addWidget(TabControl1);
  auto* buttons = new QHBoxLayout;
  Open_Door_Btn = new QPushButton(this);
  Open_Door_Btn->setObjectName(QStringLiteral("Open_Door_Btn"));
  connect(Open_Door_Btn, &QPushButton::clicked, this, [this] {
    // The command leaves at once and is not undone by closing without Save.
    if (room_ != nullptr && link_.Send_Room_Cmd) link_.Send_Room_Cmd(room_->AA, Command_Open_Door, 0);
  });
  OkBtn = new QPushButton(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  CloseBtn = new QPushButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    if (CloseBtn->isEnabled() && CloseBtn->isVisible()) reject();
  });
  buttons->addWidget(Open_Door_Btn);
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CloseBtn);
  layout->addLayout(buttons);

  Build_Customers_Box();
  // The panel is in no layout, so it can lie over the other controls. The geometry given below is
  // a starting value; Sync_Came stretches the panel over the whole window before showing it.
  PROTEL_STOP_PANEL = new QLabel(this);
  PROTEL_STOP_PANEL->setObjectName(QStringLiteral("PROTEL_STOP_PANEL"));
  PROTEL_STOP_PANEL->setAlignment(Qt::AlignCenter);
  PROTEL_STOP_PANEL->setAutoFillBackground(true);
  PROTEL_STOP_PANEL->setStyleSheet(
      QStringLiteral("background: #FFFFE0; color: red; font-weight: bold; font-size: 16px; border: 2px solid red;"));
  PROTEL_STOP_PANEL->setText(QStringLiteral("CLOSING ROOM WINDOW\r\nSYNC IN PROGRESS ..."));
  PROTEL_STOP_PANEL->setGeometry(104, 96, 480, 176);
  PROTEL_STOP_PANEL->hide();
  resize(820, 640);
}

QWidget* TForm_a_room_CS::Build_Header() {
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("Header_Panel"));
  auto* grid = new QGridLayout(header);
  grid->setContentsMargins(2, 2, 2, 2);
  RoomEdit = new TMyEdit(header);
  RoomEdit->setObjectName(QStringLiteral("RoomEdit"));
  Room_Letter = new TMyEdit(header);
  Room_Letter->setObjectName(QStringLiteral("Room_Letter"));
  Room_Letter->setMaxLength(1);
  Room_Letter->setFixedWidth(24);
  connect(Room_Letter, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited is emitted for typing and not for setText, so writing the upper-case text back
    // does not call this handler again.
    if (text != text.toUpper()) Room_Letter->setText(text.toUpper());
  });
  Orofos_Edit = new QSpinBox(header);
  Orofos_Edit->setObjectName(QStringLiteral("Orofos_Edit"));
  // Both ends of the range fit the int16_t that Values casts the floor to.
  Orofos_Edit->setRange(-999, 9999);
  Customer_Edit = new TMyEdit(header);
  Customer_Edit->setObjectName(QStringLiteral("Customer_Edit"));
  Customer_Edit->setMaxLength(30);
  Date_In = new TDateEdit(header);
  Date_In->setObjectName(QStringLiteral("Date_In"));
  Time_In = new TTimeEdit(header);
  Time_In->setObjectName(QStringLiteral("Time_In"));
  Date_Out = new TDateEdit(header);
  Date_Out->setObjectName(QStringLiteral("Date_Out"));
  Time_Out = new TTimeEdit(header);
  Time_Out->setObjectName(QStringLiteral("Time_Out"));
  GI_Btn = new QPushButton(header);
  GI_Btn->setObjectName(QStringLiteral("GI_Btn"));
  GO_Btn = new QPushButton(header);
  GO_Btn->setObjectName(QStringLiteral("GO_Btn"));
  connect(GI_Btn, &QPushButton::clicked, this, [this] { GI_BtnClick(); });
  connect(GO_Btn, &QPushButton::clicked, this, [this] { GO_BtnClick(); });
  Address_Label = new TMyJvHTLabel(header);
  Address_Label->setObjectName(QStringLiteral("Address_Label"));
  Version_Label = new TMyJvHTLabel(header);
  Version_Label->setObjectName(QStringLiteral("Version_Label"));
  Last_Service_Label = new TMyJvHTLabel(header);
  Last_Service_Label->setObjectName(QStringLiteral("Last_Service_Label"));
  Last_Clean_Label = new TMyJvHTLabel(header);
  Last_Clean_Label->setObjectName(QStringLiteral("Last_Clean_Label"));
  PMS_Enabled = new QCheckBox(header);
  PMS_Enabled->setObjectName(QStringLiteral("PMS_Enabled"));
  Copy3_To_Btn = new QPushButton(header);
  Copy3_To_Btn->setObjectName(QStringLiteral("Copy3_To_Btn"));
  connect(Copy3_To_Btn, &QPushButton::clicked, this, [this] {
    // The tick is taken as it stands in the window, whether or not it has been saved. The copy
    // gets its own Send_Request and does not pass through Send_Save.
    TCopy_To_Values values;
    values.Mode = Copy_PMS_Flag;
    values.Pms_Flag = PMS_Enabled->isChecked();
    Copy_To_CS(this, Copy3_To_Btn->geometry(), room_, values, link_.Send_Request, link_.Language);
  });
  PMS_Image = new QPushButton(QStringLiteral("PMS"), header);
  PMS_Image->setObjectName(QStringLiteral("PMS_Image"));
  connect(PMS_Image, &QPushButton::clicked, this, [this] {
    if (room_ == nullptr) return;
    // The image works as a toggle. Each opening starts again at customer 0, and the panel is
    // raised because it has to appear above the controls that it covers.
    if (PMS_Cust_Panel->isVisible()) {
      PMS_Cust_Panel->hide();
      return;
    }
    Show_Customer(0);
    PMS_Cust_Panel->raise();
    PMS_Cust_Panel->show();
  });
  grid->addWidget(PMS_Image, 1, 5);
  Virtual_Mark = new QLabel(QStringLiteral("V"), header);
  Virtual_Mark->setObjectName(QStringLiteral("Virtual_Mark"));
  Virtual_Mark->setStyleSheet(QStringLiteral("color: white; background: purple; font-weight: bold; padding: 0 4px;"));

  // These labels are kept in no member. Set_Captions finds them again by object name, so a name
  // changed here must be changed there too, or the label stays without text.
  auto caption = [header](const char* name) {
    auto* label = new QLabel(header);
    label->setObjectName(QLatin1String(name));
    return label;
  };
  grid->addWidget(caption("Room_Caption"), 0, 0);
  grid->addWidget(RoomEdit, 0, 1);
  grid->addWidget(Room_Letter, 0, 2);
  grid->addWidget(Virtual_Mark, 0, 3);
  grid->addWidget(caption("Hint_Caption"), 0, 4, 1, 3);
  grid->addWidget(caption("Floor_Caption"), 1, 0);
  grid->addWidget(Orofos_Edit, 1, 1);
  Copy2_To_Btn = new QPushButton(header);
  Copy2_To_Btn->setObjectName(QStringLiteral("Copy2_To_Btn"));
  grid->addWidget(Copy2_To_Btn, 1, 2, 1, 2);
  connect(Copy2_To_Btn, &QPushButton::clicked, this, [this] {
    TCopy_To_Values values;
    values.Mode = Copy_Floor;
    values.Floor = Orofos_Edit->value();
    Copy_To_CS(this, Copy2_To_Btn->geometry(), room_, values, link_.Send_Request, link_.Language);
  });
  grid->addWidget(caption("Customer_Caption"), 2, 0);
  Person_Img = new QLabel(header);
  Person_Img->setObjectName(QStringLiteral("Person_Img"));
  Person_Img->setFixedSize(16, 16);
  Person_Img->hide();
  // "Check In" and "Check Out" 4 pixels right of the customer edit, at its top.
  auto* customer_row = new QHBoxLayout;
  customer_row->setSpacing(4);
  Customer_Edit->setMinimumWidth(300);
  customer_row->addWidget(Customer_Edit);
  customer_row->addWidget(Person_Img);
  customer_row->addWidget(GI_Btn, 0, Qt::AlignTop);
  customer_row->addWidget(GO_Btn, 0, Qt::AlignTop);
  customer_row->addStretch(1);
  grid->addLayout(customer_row, 2, 1, 1, 6);
  grid->addWidget(caption("Date_Caption"), 3, 0);
  grid->addWidget(Date_In, 3, 1);
  grid->addWidget(Time_In, 3, 2, 1, 2);
  grid->addWidget(caption("Until_Caption"), 3, 4);
  grid->addWidget(Date_Out, 3, 5);
  grid->addWidget(Time_Out, 3, 6);
  grid->addWidget(PMS_Enabled, 4, 0, 1, 2);
  grid->addWidget(Copy3_To_Btn, 4, 2, 1, 2);
  grid->addWidget(Last_Service_Label, 4, 4, 1, 2);
  grid->addWidget(Last_Clean_Label, 4, 6);
  for (TMyJvHTLabel* label : {Address_Label, Version_Label, Last_Service_Label, Last_Clean_Label})
    label->setMinimumHeight(label == Version_Label ? 34 : 18);
  grid->addWidget(Address_Label, 5, 0, 1, 4);
  grid->addWidget(Version_Label, 5, 4, 1, 3);
  return header;
}

QWidget* TForm_a_room_CS::Build_Facilities_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Paroxes_Panel"));
  auto* grid = new QGridLayout(page);
  grid->addWidget(Build_Keys_Panel(page), 0, 0);
  grid->addWidget(Build_Internet_Panel(page), 1, 0);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(1, 1);
  return page;
}

QWidget* TForm_a_room_CS::Build_Wake_Up_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Wake_Up_Panel"));
  auto* grid = new QGridLayout(page);
  MyCheckBox1 = new TMyCheckBox(page);
  MyCheckBox1->setObjectName(QStringLiteral("MyCheckBox1"));
  MyCheckBox2 = new TMyCheckBox(page);
  MyCheckBox2->setObjectName(QStringLiteral("MyCheckBox2"));
  DateEdit1 = new TDateEdit(page);
  DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
  TimeEdit1 = new TTimeEdit(page);
  TimeEdit1->setObjectName(QStringLiteral("TimeEdit1"));
  Wake_Msg_Edit = new TMyEdit(page);
  Wake_Msg_Edit->setObjectName(QStringLiteral("Wake_Msg_Edit"));
  Wake_Msg_Edit->setMaxLength(25);
  grid->addWidget(MyCheckBox1, 0, 0, 1, 2);
  grid->addWidget(MyCheckBox2, 1, 0, 1, 2);
  grid->addWidget(DateEdit1, 2, 0);
  grid->addWidget(TimeEdit1, 2, 1);
  Wake_Msg_Caption = new QLabel(page);
  Wake_Msg_Caption->setObjectName(QStringLiteral("Wake_Msg_Caption"));
  grid->addWidget(Wake_Msg_Caption, 3, 0);
  grid->addWidget(Wake_Msg_Edit, 3, 1);
  In_Msg_Memo = new TMyMemo(page);
  In_Msg_Memo->setObjectName(QStringLiteral("In_Msg_Memo"));
  // The message travels as 100 characters.
  connect(In_Msg_Memo, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = In_Msg_Memo->toPlainText();
    // setPlainText emits textChanged again, so the handler runs a second time. A text of 130
    // characters is cut to 100, and the second pass ends because 100 is not above the limit.
    if (text.size() > 100) In_Msg_Memo->setPlainText(text.left(100));
  });
  In_Msg_Caption = new QPushButton(page);
  In_Msg_Caption->setObjectName(QStringLiteral("In_Msg_Caption"));
  In_Msg_Caption->setFlat(true);
  connect(In_Msg_Caption, &QPushButton::clicked, this, [this] { In_Msg_Memo->clear(); });
  grid->addWidget(In_Msg_Caption, 4, 0, 1, 3, Qt::AlignLeft);
  grid->addWidget(In_Msg_Memo, 5, 0, 1, 3);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(2, 1);
  // The date and time follow the tick; a daily call has no date.
  auto follow = [this] {
    // The enabled state counts as well as the tick, so the dependent fields stay grey when the
    // wake-up tick itself cannot be changed.
    const bool on = MyCheckBox1->isChecked() && MyCheckBox1->isEnabled();
    MyCheckBox2->setEnabled(on);
    DateEdit1->setEnabled(on && !MyCheckBox2->isChecked());
    TimeEdit1->setEnabled(on);
    Wake_Msg_Edit->setEnabled(on);
    Wake_Msg_Caption->setEnabled(on);
  };
  connect(MyCheckBox1, &QCheckBox::toggled, this, follow);
  // Switching an empty call on fills today and the time now.
  connect(MyCheckBox1, &QCheckBox::clicked, this, [this](bool on) {
    // Uses clicked and not toggled, so ticking the box from Fill_Pages does not invent a date for
    // a stored call. Both fields must be empty: a time of 0 next to a valid date is taken as
    // midnight and kept.
    if (on && !MyCheckBox2->isChecked() && !DateEdit1->Date().isValid() && TimeEdit1->Time() == 0) {
      DateEdit1->SetDate(QDate::currentDate());
      int hour = 0, minute = 0, second = 0, msec = 0;
      Decode_Time(Time_Of(Now()), hour, minute, second, msec);
      TimeEdit1->SetValueHour(hour);
      TimeEdit1->SetValueMin(minute);
    }
  });
  // A daily call has no date.
  connect(MyCheckBox2, &QCheckBox::toggled, this, [this](bool daily) { DateEdit1->setVisible(!daily); });
  connect(MyCheckBox2, &QCheckBox::toggled, this, follow);
  return page;
}

QGridLayout* TForm_a_room_CS::Build_Flag_Table(QWidget* page) {
  auto* grid = new QGridLayout;
  const TPngImageList& pictures = Room_Facility_Pictures();
  // A picture left of its control: a click flips the tick or checks the radio.
  const auto picture = [&](const QString& name, int index, int row, int column, std::function<void()> click) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->setPixmap(QPixmap::fromImage(pictures.Image(index)));
    label->setFixedSize(16, 16);
    label->setCursor(Qt::PointingHandCursor);
    new TPicture_Click(label, std::move(click));
    grid->addWidget(label, row, column);
  };
  // The radios share the same parent widget, and through that Qt lets one of them at a time be
  // checked. Index 0 is capacity 1, and the guest pictures must follow Picture_Guests_1 in the
  // same order, because the row is added to that index.
  for (std::size_t i = 0; i < Capacity.size(); ++i) {
    QRadioButton* radio = Capacity[i] = new QRadioButton(page);
    radio->setObjectName(QStringLiteral("Capacity%1").arg(i + 1));
    const int row = static_cast<int>(i);
    picture(QStringLiteral("Capacity%1_Image").arg(i + 1), Picture_Guests_1 + row, row, 0, [radio] {
      if (radio->isEnabled()) radio->setChecked(true);
    });
    grid->addWidget(radio, row, 1);
  }
  // Key flags 1..8: kitchen, air condition, mini bar, TV, suite, extra bed, two beds,
  // double bed.
  static constexpr std::array<int, 8> facility_pictures = {Picture_Kitchen, Picture_Air_Condition, Picture_Mini_Bar,
                                                           Picture_TV,      Picture_Suite,         Picture_Extra_Bed,
                                                           Picture_Two_Beds, Picture_Double_Bed};
  // Returns a click action bound to one check box. setChecked emits toggled, so clicking the
  // picture of the suite also updates the twin row, just as clicking its box does.
  const auto flips = [](QCheckBox* check) {
    return [check] {
      if (check->isEnabled()) check->setChecked(!check->isChecked());
    };
  };
  for (std::size_t i = 0; i < Facility.size(); ++i) {
    Facility[i] = new TMyCheckBox(page);
    Facility[i]->setObjectName(QStringLiteral("Facility%1").arg(i + 1));
    // Two blocks of four rows, each with a picture column and a control column, to the right of
    // the capacities. For i = 5 this gives row 1 and column 4, so the picture lies in column 4 and
    // the check box in column 5.
    const int row = static_cast<int>(i % 4), column = 2 + 2 * static_cast<int>(i / 4);
    picture(QStringLiteral("Facility%1_Image").arg(i + 1), facility_pictures[i], row, column, flips(Facility[i]));
    grid->addWidget(Facility[i], row, column + 1);
  }
  // Twin_Flag counts from 1 and the array from 0, hence the minus one; the same shift is used in
  // Show_Twin.
  connect(Facility[Twin_Flag - 1], &QCheckBox::toggled, this, [this] { Show_Twin(); });
  AmeaAccess = new TMyCheckBox(page);
  AmeaAccess->setObjectName(QStringLiteral("AmeaAccess"));
  picture(QStringLiteral("AmeaAccess_Image"), Picture_Wheelchair, 4, 0, flips(AmeaAccess));
  grid->addWidget(AmeaAccess, 4, 1, 1, 3);
  Copy1_To_Btn = new QPushButton(page);
  Copy1_To_Btn->setObjectName(QStringLiteral("Copy1_To_Btn"));
  grid->addWidget(Copy1_To_Btn, 4, 4, 1, 2);
  connect(Copy1_To_Btn, &QPushButton::clicked, this, [this] {
    // Values reads the whole window, but just the wheelchair, facility and capacity fields are
    // handed on. Other unsaved edits are not part of this copy.
    const TRoom_CS_Values now = Values();
    TCopy_To_Values values;
    values.Mode = Copy_Facilities;
    values.Wheelchair = now.Wheelchair;
    values.Facilities = now.Facilities;
    values.Capacity = now.Capacity;
    Copy_To_CS(this, Copy1_To_Btn->geometry(), room_, values, link_.Send_Request, link_.Language);
  });
  grid->setColumnStretch(6, 1);
  return grid;
}

QWidget* TForm_a_room_CS::Build_Room_Data_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("RoomStoixeiaPanel"));
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(Build_Flag_Table(page));
  auto* twin_row = new QHBoxLayout;
  Twin_Label = new QLabel(page);
  Twin_Label->setObjectName(QStringLiteral("Twin_Label"));
  Twin_Btn = new QPushButton(QStringLiteral("..."), page);
  Twin_Btn->setObjectName(QStringLiteral("Twin_Btn"));
  twin_row->addWidget(Twin_Label);
  twin_row->addWidget(Twin_Btn);
  twin_row->addStretch(1);
  layout->addLayout(twin_row);
  connect(Twin_Btn, &QPushButton::clicked, this, [this] {
    if (room_ == nullptr) return;
    // A room with the staff-owner state gets a message in place of the twin picker, so its twin
    // cannot be changed from here.
    if (room_->State(DS_STAFF_OWNER)) {
      Msg_Box(Room_CS_Msg(Msg_Twin_Staff_Room, link_.Language), QStringLiteral("ERROR"), 16);
      return;
    }
    // The picker works on a local number, so cancelling leaves the old choice. The new one is
    // stored in opened_ because no control holds a twin's AA; Values starts from opened_ and so
    // carries it into the save.
    int32_t twin = opened_.Twin_AA;
    if (Select_Twin_Room_CS(this, Twin_Btn->geometry(), room_, !room_->pSharing, twin, link_.Language)) {
      opened_.Twin_AA = twin;
      Show_Twin();
    }
  });
  layout->addStretch(1);
  return page;
}

QWidget* TForm_a_room_CS::Build_Other_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Temp_Panel"));
  auto* layout = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  Temp_Ofs_Edit = new QDoubleSpinBox(page);
  Temp_Ofs_Edit->setObjectName(QStringLiteral("Temp_Ofs_Edit"));
  Temp_Ofs_Edit->setRange(-20, 20);
  Temp_Ofs_Edit->setDecimals(1);
  Temp_Ofs_Edit->setSingleStep(0.5);
  Zesto_Check = new TMyCheckBox(page);
  Zesto_Check->setObjectName(QStringLiteral("Zesto_Check"));
  Zesto_Edit = new QDoubleSpinBox(page);
  Zesto_Edit->setObjectName(QStringLiteral("Zesto_Edit"));
  Zesto_Edit->setRange(0, 150);
  Zesto_Edit->setDecimals(1);
  Zesto_Edit->setSingleStep(0.5);
  Temp_Ofs_Caption = new QLabel(page);
  Temp_Ofs_Caption->setObjectName(QStringLiteral("Temp_Ofs_Caption"));
  grid->addWidget(Temp_Ofs_Caption, 0, 0);
  grid->addWidget(Temp_Ofs_Edit, 0, 1);
  Copy4_To_Btn = new QPushButton(page);
  Copy4_To_Btn->setObjectName(QStringLiteral("Copy4_To_Btn"));
  grid->addWidget(Copy4_To_Btn, 0, 2);
  connect(Copy4_To_Btn, &QPushButton::clicked, this, [this] {
    TCopy_To_Values values;
    values.Mode = Copy_Temp_Offset;
    // Rounding to hundredths before sending removes the noise of binary fractions: -1.5 becomes
    // -150 and then -1.5 again.
    values.Temp_Offset = std::round(Temp_Ofs_Edit->value() * 100.0) / 100.0;
    Copy_To_CS(this, Copy4_To_Btn->geometry(), room_, values, link_.Send_Request, link_.Language);
  });
  Zesto_Limit_Label = new TMyJvHTLabel(page);
  Zesto_Limit_Label->setObjectName(QStringLiteral("Zesto_Limit_Label"));
  Zesto_Attention_Label = new TMyJvHTLabel(page);
  Zesto_Attention_Label->setObjectName(QStringLiteral("Zesto_Attention_Label"));
  grid->addWidget(Zesto_Check, 1, 0, 1, 3);
  grid->addWidget(Zesto_Limit_Label, 2, 0);
  grid->addWidget(Zesto_Edit, 2, 1);
  grid->addWidget(Zesto_Attention_Label, 3, 0, 1, 3);
  grid->setColumnStretch(3, 1);
  // The limit and its notes count only with the alarm on.
  connect(Zesto_Check, &QCheckBox::toggled, this, [this](bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Zesto_Edit, Zesto_Limit_Label, Zesto_Attention_Label})
      w->setEnabled(on);
  });
  Virtual_Note = new QLabel(QStringLiteral("Τα εικονικά δωμάτια αντιδρούν μόνο\r\nσε εντολές δημιουργίας και διαγραφής κλειδιών"), page);
  Virtual_Note->setObjectName(QStringLiteral("Virtual_Note"));
  layout->addWidget(Virtual_Note);
  Virtual_Check = new TMyCheckBox(page);
  Virtual_Check->setObjectName(QStringLiteral("Virtual_Check"));
  layout->addWidget(Virtual_Check);
  // The family panel: the tick, the members and their picker for a family head, the
  // master's number and family for a member.
  Family_Panel = new QFrame(page);
  Family_Panel->setObjectName(QStringLiteral("Family_Panel"));
  Family_Panel->setFrameShape(QFrame::StyledPanel);
  auto* family_grid = new QGridLayout(Family_Panel);
  Family_Check = new QCheckBox(Family_Panel);
  Family_Check->setObjectName(QStringLiteral("Family_Check"));
  Family_Label = new QLabel(Family_Panel);
  Family_Label->setObjectName(QStringLiteral("Family_Label"));
  Family_Btn = new QPushButton(QStringLiteral("..."), Family_Panel);
  Family_Btn->setObjectName(QStringLiteral("Family_Btn"));
  Family_Master_Label = new QLabel(Family_Panel);
  Family_Master_Label->setObjectName(QStringLiteral("Family_Master_Label"));
  Family_Master_Label->setTextFormat(Qt::RichText);
  family_grid->addWidget(Family_Check, 0, 0);
  family_grid->addWidget(Family_Label, 0, 1);
  family_grid->addWidget(Family_Btn, 0, 2);
  family_grid->addWidget(Family_Master_Label, 1, 0, 1, 3);
  family_grid->setColumnStretch(1, 1);
  layout->addWidget(Family_Panel);
  connect(Family_Btn, &QPushButton::clicked, this, [this] {
    // A copy again, so that a cancelled picker leaves family_ as it was. family_ is what Values
    // returns, and the label is just a view of it.
    std::array<int32_t, 2> family = family_;
    if (Select_Family_Rooms_CS(this, Family_Btn->geometry(), room_, family, link_.Language)) {
      family_ = family;
      Show_Family_Members();
    }
  });
  // Unticked, the room has no family rooms; ticked, they are picked with the button.
  connect(Family_Check, &QCheckBox::clicked, this, [this](bool ticked) {
    // Unticking drops the members at once, and ticking again starts with none. The handler listens
    // to clicked, so the setChecked in Show_Family_Members cannot wipe the members it is about to
    // show.
    if (!ticked) family_ = {};
    Family_Label->setEnabled(ticked);
    Family_Btn->setEnabled(ticked);
    if (!ticked) Family_Label->setText(QStringLiteral("--"));
    // While the family tick is set, or the room belongs to a family, the virtual tick is locked.
    Virtual_Check->setEnabled(!ticked && (room_ == nullptr || room_->Parent_Room == nullptr));
  });
  // Ticking "VIRTUAL ROOM" shows the "V" mark and the family panel with its tick and button.
  connect(Virtual_Check, &QCheckBox::clicked, this, [this](bool ticked) {
    Virtual_Mark->setVisible(ticked);
    // Unticking hides the panel except for a family member, which still needs it to see its family
    // room.
    Family_Panel->setVisible(ticked || (room_ != nullptr && room_->Parent_Room != nullptr));
    // Show_Family hid the tick and the button if the room was no family head when the window
    // opened. Ticking brings them back without the room having been saved first.
    if (ticked) {
      Family_Panel->setEnabled(true);
      Family_Check->setVisible(true);
      Family_Btn->setVisible(true);
    }
  });
  layout->addStretch(1);
  return page;
}

// Runs for each Prepare and not once in the constructor, so the texts follow link_.Language as it
// is when the window opens. Captions that depend on the room are set later, by the methods that
// fill the sheets.
void TForm_a_room_CS::Set_Captions() {
  const int language = link_.Language;
  setWindowTitle(Room_Window_Caption(language));
  for (int tab = Tab_Facilities; tab <= Tab_Maintenance; ++tab) TabControl1->setTabText(tab, Room_Tab_Caption(tab, language));
  const TRoom_Window_Buttons buttons = Room_Window_Buttons(language);
  OkBtn->setText(buttons.Ok);
  OkBtn->setFixedWidth(buttons.Ok_Width);
  CloseBtn->setText(buttons.Close);
  CloseBtn->setFixedWidth(buttons.Close_Width);
  Open_Door_Btn->setText(Tr({"Open door", "Ανοιγμα πόρτας", "Tuer oeffnen"}, language));
  GI_Btn->setText(Tr({"Check In", "Άφιξη", "Check In"}, language));
  GO_Btn->setText(Tr({"Check Out", "Αναχώρηση", "Check Out"}, language));
  PMS_Enabled->setText(Tr({"Controlled by PMS", "Διαχειρίζεται από το PMS", "Vom PMS verwaltet"}, language));
  Copy3_To_Btn->setText(Tr({"copy", "αντιγραφή", "kopieren"}, language));
  Copy2_To_Btn->setText(Tr({"copy", "αντιγραφή", "kopieren"}, language));
  Copy1_To_Btn->setText(Tr({"Copy to", "Αντιγραφή σε", "Kopieren zu"}, language));
  Copy4_To_Btn->setText(Tr({"Copy to", "Αντιγραφή σε", "Kopieren zu"}, language));
  // Looks a label up by object name; a name that is not found is passed over without a message.
  auto set = [this](const char* name, const QString& text) {
    if (auto* label = findChild<QLabel*>(QLatin1String(name))) label->setText(text);
  };
  set("Room_Caption", Tr({"Room number", "Αριθμός δωματίου", "Zimmer Nummer"}, language));
  set("Hint_Caption", Room_Number_Hint(language));
  set("Floor_Caption", Tr({"Floor", "Όροφος", "Etage"}, language));
  set("Customer_Caption", Tr({"Customer", "Ενοικιαστής", "Vermieter"}, language));
  set("Date_Caption", Tr({"Date", "Ενοικίαση", "Von"}, language));
  set("Until_Caption", Tr({"Until", "Μέχρι", "Bis"}, language));
  set("Temp_Ofs_Caption", Tr({"Temperature offset:", "Offset θερμοκρασίας:", "Offset Temperatur:"}, language));
  set("Wake_Msg_Caption", Tr({"Msg", "Μήνυμα", "Nachricht"}, language));
  In_Msg_Caption->setText(Tr({"Message to display when customer gets in", "Μήνυμα με εισαγωγή πελάτη",
                              "Nachricht mit dem Zimmereintritt"},
                             language));
  In_Msg_Caption->setToolTip(Tr({"Click to delete the message", "Κάνοντας κλικ διαγράφεται το μήνυμα",
                                 "Ein Klick auf die Nachricht zu loeschen"},
                                language));
  In_Msg_Memo->setToolTip(Tr({"Press Shift-Enter for new line", "Shift-Enter για νέα γραμμή",
                              "Shift-Enter fuer eine neue Zeile"},
                             language));
  static const TLang_Triple capacity[] = {{"1 bed", "μονόκλινο", "Einzel"},
                                          {"2 beds", "δίκλινο", "Doppel"},
                                          {"3 beds", "τρίκλινο", "Dreibett"},
                                          {"4 beds", "τετράκλινο", "Vierbett"}};
  // The text at index i belongs to capacity i + 1, the same numbering that Fill_Pages and Values
  // use.
  for (std::size_t i = 0; i < Capacity.size(); ++i) Capacity[i]->setText(Tr(capacity[i], language));
  // Key flags 1..8.
  static const TLang_Triple facilities[] = {
      {"With kitchen", "Με κουζίνα", "Mit Kueche"},
      {"AIRC", "Κλιματισμός", "Klimaanlage"},
      {"Mini Bar", "Μίνι μπαρ", "Minibar"},
      {"TV", "Τηλεόραση", "Fernseher"},
      {"Suite", "Σουίτα", "Suite"},
      {"Ability for extra bed", "Δυνατότητα επιπλέον κρεβατιού", "Zusatzbett moeglich"},
      {"Two single beds", "Δύο μονά κρεβάτια", "Zwei Einzelbetten"},
      {"Double bed", "Διπλό κρεβάτι", "Doppelbett"}};
  // The texts follow the key flags, as the pictures in Build_Flag_Table do. Index 4 is flag 5, the
  // suite, in both tables, so the two orders have to be changed together.
  for (std::size_t i = 0; i < Facility.size(); ++i) Facility[i]->setText(Tr(facilities[i], language));
  AmeaAccess->setText(Tr({"Accessible by people with disabilities", "Προσβάσιμο από άτομα με αναπηρία",
                          "Barrierefrei fuer Menschen mit Behinderung"},
                         language));
  MyCheckBox1->setText(Tr({"Wakeup enable", "Ενεργή αφύπνιση", "Weckruf aktiv"}, language));
  MyCheckBox2->setText(Tr({"Daily", "Καθημερινά", "Taeglich"}, language));
  Virtual_Check->setText(Tr({"VIRTUAL ROOM", "ΕΙΚΟΝΙΚΟ ΔΩΜΑΤΙΟ", "VIRTUELLES ZIMMER"}, language));
  Zesto_Check->setText(Tr({"Set thermostat as a high temperature alarm",
                           "Τοποθέτηση θερμοστάτη ως ειδοποίηση υψηλής θερμοκρασίας",
                           "Einbau Thermostat als Warnung fuer hoher Temperatur"},
                          language));
  Zesto_Limit_Label->SetCaption(Tr({"Upper limit to wake the alarm", "Οριο πάνω από το οποίο θα εγείρεται η ειδοποίηση",
                                    "Limit fuer die Warnung"},
                                   language));
  Zesto_Attention_Label->SetCaption(Tr({"<b>ATTENTION</b>: <u>This apllies to all rooms</u>",
                                        "<b>ΠΡΟΣΟΧΗ</b>: <u>εφαρμόζεται σε όλα τα δωμάτια</u>",
                                        "<b>VORSICHT</b>: <u>wird bei allen Zimmern angewendet</u>"},
                                       language));
}

// Loads the window for one room and returns false, with nothing changed, when there is no room to
// show. The order inside matters: editor_ is built from the options and rights, opened_ is read
// with editor_, and the filling methods use both. clicked_column chooses the first sheet, and the
// pointer is kept in room_ until Finish.
bool TForm_a_room_CS::Prepare(TRoom* room, int clicked_column, int flag) {
  {
    // The lock covers the test for an empty list and is released before the controls are filled.
    std::lock_guard<std::recursive_mutex> lock(Rooms_List.Lock);
    if (Rooms_List.Items.empty() || room == nullptr) return false;
  }
  room_ = room;
  flag_ = flag;
  PROTEL_STOP_PANEL->hide();
  Set_Captions();
  TRoom_CS_Settings settings;
  settings.Monitor_IO = IO_Mode == TIO_Mode::Monitor;
  settings.Normal_IO = IO_Mode == TIO_Mode::Normal;
  for (std::size_t i = 0; i < settings.IO_Columns.size(); ++i) settings.IO_Columns[i] = Grid_Columns.Room_IO_Col[i];
  // Without an Is_Action_Allowed callback both rights count as given.
  const bool allowed_3 = !link_.Is_Action_Allowed || link_.Is_Action_Allowed(Right_Edit_Room);
  const bool allowed_41 = !link_.Is_Action_Allowed || link_.Is_Action_Allowed(Right_Erase_Keys);
  settings.Right_Edit_Room = allowed_3;
  settings.Right_Erase_Keys = allowed_41;
  editor_ = Room_CS_Editor_Options(Server_Options, settings);
  opened_ = Room_CS_Values_Of(*room, cur_room_data, editor_, Server_Options, Date());
  // The members get their own copy, because the family tick and picker change them while opened_
  // keeps the state at opening.
  family_ = opened_.Family;
  Fill_Header();
  Fill_Pages(opened_);
  Apply_Rights();
  Fill_Outputs();
  // The key-slot controls exist only where the hotel has room controllers.
  for (QWidget* w : std::initializer_list<QWidget*>{Key_Prev_Btn, Key_Next_Btn, Key_Num_Label, Key_Id_Label,
                                                    Erase_Key_Btn, Extra_Rooms_Grid, Extra_Add_Btn, Extra_Del_Btn,
                                                    Extra_Del_All_Btn})
    w->setVisible(editor_.CONTR_YES);
  // Comes after the loop that shows or hides the key controls by CONTR_YES, since it overrides
  // that result for the erase button. In the other order a staff-owned room would not get its own
  // rule.
  const TRoom_Key_Controls keys = Room_Key_Controls(editor_, room->State(DS_STAFF_OWNER));
  Erase_Key_Btn->setVisible(keys.Erase_Key_Shown);
  Erasing_Keys_Label->setVisible(keys.Erasing_Keys_Label);
  Internet_Panel->setVisible(editor_.INTER_TYPE > 1);
  // Starts on the first slot. Later messages redraw whichever slot is current, through slot_.
  Show_Key_Slot(1);
  Show_Net_Credentials();
  // The box starts closed, on the first customer; the image takes clicks only with customers.
  PMS_Cust_Panel->hide();
  customer_ = 0;
  // Needs an existing sharer list with at least one entry; a missing list and an empty one both
  // hide the image.
  PMS_Image->setVisible(room->pSharing && !room->pSharing->empty());
  // The first page, from the clicked column.
  const TRoom_Initial_Sheet sheet = Room_Initial_Sheet(editor_, clicked_column, flag != 0);
  // A negative IO_Page means no particular output was asked for, and the page chosen by
  // Fill_Outputs stays. That is why the outputs are filled before this point.
  if (sheet.IO_Page >= 0) IO_Panel->setCurrentIndex(sheet.IO_Page);
  TabControl1->setCurrentIndex(sheet.Tab);
  // Called directly because setCurrentIndex emits nothing when the tab is already current. Without
  // it, a second room opened on the same tab would keep the page visibility of the room before.
  Show_Tab(sheet.Tab);
  // The name is the preferred first field. When it is locked, as for a staff key, the arrival time
  // is tried, and if that is locked too the focus is left alone.
  if (Customer_Edit->isEnabled()) Customer_Edit->setFocus();
  else if (Time_In->isEnabled()) Time_In->setFocus();
  return true;
}

// Fills the part above the tabs from two sources: opened_ for what Values reads back, and the room
// or the current room data for what is just displayed. Expects room_, editor_ and opened_ to be
// set, as Prepare does.
void TForm_a_room_CS::Fill_Header() {
  const TRoom& room = *room_;
  const TRoom_Sheet_State state = Room_CS_Sheet_State(room);
  const TRoom_Tenant_Buttons tenant = Room_Tenant_Buttons(editor_, state);
  GI_Btn->setVisible(tenant.GI_Btn);
  GO_Btn->setVisible(tenant.GO_Btn);
  const TRoom_Number_Limits limits = Room_Number_Limits(state.Is_Virtual);
  // The permitted number of digits depends on whether the room is virtual, so the limit is set
  // before the number is written.
  RoomEdit->setMaxLength(limits.Max_Digits);
  RoomEdit->setValidator(nullptr);
  RoomEdit->setText(QString::number(room.ROOM_NAME));
  Room_Letter->setText(opened_.Letter);
  Orofos_Edit->setValue(room.OROFOS);
  Customer_Edit->setText(opened_.Customer);
  Set_Date(Date_In, opened_.Arrival_Date);
  Set_Time(Time_In, opened_.Arrival_Time);
  Set_Date(Date_Out, opened_.Departure_Date);
  Set_Time(Time_Out, opened_.Departure_Time);
  const TRoom_CS_Details details = Cur_Room_Details(cur_room_data);
  Address_Label->SetCaption(Room_CS_Address_Text(room));
  Version_Label->SetCaption(Room_CS_Version_Text(room, Cur_Room_Version_Text()));
  const int language = link_.Language;
  Last_Service_Label->SetCaption(
      Room_CS_Date_Label(Tr({"Last service:", "Τελευταία συντήρηση:", "Letzte Wartung:"}, language), details.Last_Service));
  Last_Clean_Label->SetCaption(
      Room_CS_Date_Label(Tr({"Last clean:", "Τελευταίος καθαρισμός:", "Letze Reiningung:"}, language), details.Last_Cleaned));
  // The tenant's fields stay as the PMS set them.
  const bool locked = Room_Tenant_Locked(editor_, state);
  // A staff key locks the name on its own, while its dates and times stay editable unless the
  // tenant fields are locked as a whole.
  Customer_Edit->setEnabled(!locked && !state.Staff_Key);
  Date_In->setEnabled(!locked);
  Time_In->setEnabled(!locked);
  Date_Out->setEnabled(!locked);
  Time_Out->setEnabled(!locked);
  PMS_Enabled->setChecked(opened_.Pms_Tick);
  PMS_Enabled->setVisible(editor_.PROT_SYNC);
  Copy3_To_Btn->setVisible(editor_.PROT_SYNC);
  Virtual_Mark->setVisible(state.Is_Virtual);
  // Link value 2 is the connected state, the same test that Fill_Outputs and Send_Output_Switch
  // use for the output switches.
  Open_Door_Btn->setEnabled(room.Link == 2);
}

// Puts the values into the controls of the sheets. The window is reused for one room after
// another, and Qt emits toggled only on a change, so the states that depend on a tick are set
// again here explicitly.
void TForm_a_room_CS::Fill_Pages(const TRoom_CS_Values& values) {
  for (std::size_t i = 0; i < Capacity.size(); ++i) Capacity[i]->setChecked(values.Capacity == static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < Facility.size(); ++i) Facility[i]->setChecked(values.Facilities[i]);
  AmeaAccess->setChecked(values.Wheelchair);
  MyCheckBox1->setChecked(values.Wake_Up);
  MyCheckBox2->setChecked(values.Wake_Daily);
  Set_Date(DateEdit1, values.Wake_Date);
  Set_Time(TimeEdit1, values.Wake_Time);
  Wake_Msg_Edit->setText(values.Wake_Message);
  Virtual_Check->setChecked(values.Is_Virtual);
  // Needed even though the suite tick calls it too: if the last room was also a suite, the tick
  // does not change and the label would still name the other room's twin.
  Show_Twin();
  Show_Family();
  In_Msg_Memo->setPlainText(values.Message);
  Temp_Ofs_Edit->setValue(values.Temp_Offset);
  Zesto_Check->setChecked(values.Zesto_Show);
  Zesto_Edit->setValue(values.Zesto_Orio);
  for (QWidget* w : std::initializer_list<QWidget*>{Zesto_Edit, Zesto_Limit_Label, Zesto_Attention_Label})
    w->setEnabled(values.Zesto_Show);
  // A virtual room has no temperature of its own.
  const bool virtual_room = room_ != nullptr && room_->State(DS_IS_VIRTUAL);
  for (QWidget* w : std::initializer_list<QWidget*>{Temp_Ofs_Caption, Temp_Ofs_Edit, Copy4_To_Btn})
    w->setVisible(!virtual_room);
  // If the daily tick is the same as for the room before, its toggled handler has not run, so the
  // date is shown or hidden here.
  DateEdit1->setVisible(!values.Wake_Daily);
  // A call is set for today or later.
  DateEdit1->MinDate = QDate::currentDate();
  // Emits the signal by hand to run the enabling rule in all cases. Without it, an unchanged tick
  // would leave the date, time and text fields enabled or grey as the previous room had them.
  MyCheckBox1->toggled(MyCheckBox1->isChecked());
}

void TForm_a_room_CS::Show_Family() {
  if (room_ == nullptr) return;
  // The panel has two faces. A family head gets the tick, the members and the picker; a member
  // gets the number of its family room and that family's list. A room that is neither does not see
  // the panel.
  const bool head = Room_Is_Family_Head(room_);
  const TRoom* master = room_->Parent_Room;
  Family_Check->setText(Tr({"FAMILY ROOM", "ΟΙΚΟΓΕΝΕΙΑΚΟ", "FAMILIENZIMMER"}, link_.Language));
  Family_Check->setVisible(head);
  Family_Btn->setVisible(head);
  Family_Panel->setEnabled(head || master != nullptr);
  Family_Panel->setVisible(head || master != nullptr);
  // Runs before the member's part because it writes the label from family_. For a member, the text
  // and enabled state set further down then replace what was written here.
  Show_Family_Members();
  Family_Master_Label->setVisible(master != nullptr);
  if (master != nullptr) {
    // The label shows rich text, so the number is escaped; otherwise a character such as "<" in it
    // would be read as markup.
    Family_Master_Label->setText(Tr({"Family room: <b>", "Οικογενειακό: <b>", "Familienzimmer: <b>"}, link_.Language) +
                                 Room_Number_Text(master).toHtmlEscaped());
    Family_Label->setText(Family_List_Text(master));
    Family_Label->setEnabled(true);
  }
}

void TForm_a_room_CS::Show_Family_Members() {
  // The tick is derived from the two numbers and not stored: one room or two gives a tick, none
  // gives "--" and a grey button.
  const bool ticked = Count_Family_Ids(family_[0], family_[1]) > 0;
  Family_Check->setChecked(ticked);
  Family_Label->setEnabled(ticked);
  Family_Btn->setEnabled(ticked);
  Family_Label->setText(ticked ? Family_Rooms_Text(family_[0], family_[1]) : QStringLiteral("--"));
  // A family's head stays virtual, and so does a member.
  Virtual_Check->setEnabled(!ticked && (room_ == nullptr || room_->Parent_Room == nullptr));
}

// Turns the rights into enabled states. Disabling a page greys all the controls on it, so the
// three sheets below need no rule for each control; the Facilities, Wake-up and Automations sheets
// are not touched here.
void TForm_a_room_CS::Apply_Rights() {
  const TRoom_Editor_Rights rights = Room_Editor_Rights(editor_);
  RoomEdit->setEnabled(rights.Number_And_Letter);
  Room_Letter->setEnabled(rights.Number_And_Letter);
  PMS_Enabled->setEnabled(rights.Number_And_Letter);
  PMS_Enabled->setFocusPolicy(rights.Number_And_Letter ? Qt::StrongFocus : Qt::NoFocus);
  Orofos_Edit->setEnabled(rights.Room_Sheets);
  Copy3_To_Btn->setEnabled(rights.Copy_Pms_Flag);
  Copy2_To_Btn->setEnabled(rights.Room_Sheets);
  Pages->widget(Tab_Other)->setEnabled(rights.Room_Sheets);
  Pages->widget(Tab_Room_Data)->setEnabled(rights.Room_Sheets);
  Pages->widget(Tab_Maintenance)->setEnabled(rights.Room_Sheets);
}

int TForm_a_room_CS::Current_Tab() const { return TabControl1->currentIndex(); }

void TForm_a_room_CS::Show_Tab(int tab) {
  // A virtual room has no wake-up call, outputs or room data of its own.
  const bool empty = room_ != nullptr && room_->State(DS_IS_VIRTUAL) &&
                     (tab == Tab_Wake_Up || tab == Tab_Automations || tab == Tab_Room_Data);
  Pages->setCurrentIndex(tab);
  // The stack stays on the chosen page, but the page itself is hidden, so the area is blank for a
  // virtual room. With another room the same line makes the page visible again.
  Pages->currentWidget()->setVisible(!empty);
  // The faults are fetched anew on each visit to the sheet, not once when the window opens.
  if (tab == Tab_Maintenance && room_ != nullptr) Refresh_Faults();
}

// Reads the window into one set of values. It starts from opened_, so what has no control, such as
// the twin's AA, keeps its opening or picked value. It is used for the check, for the save and for
// copying the facilities, and changes nothing itself.
TRoom_CS_Values TForm_a_room_CS::Values() const {
  TRoom_CS_Values values = opened_;
  // toInt returns 0 for an empty or non-numeric text, so a missing number reaches the check as 0.
  values.Number = RoomEdit->text().toInt();
  values.Letter = Room_Letter->text();
  values.Floor = static_cast<int16_t>(Orofos_Edit->value());
  values.Customer = Customer_Edit->text();
  values.Arrival_Date = Date_Value(Date_In);
  values.Arrival_Time = Time_In->Time();
  values.Departure_Date = Date_Value(Date_Out);
  values.Departure_Time = Time_Out->Time();
  values.Zesto_Show = Zesto_Check->isChecked();
  values.Zesto_Orio = Zesto_Edit->value();
  values.Temp_Offset = Temp_Ofs_Edit->value();
  values.Wheelchair = AmeaAccess->isChecked();
  // If no radio is checked, Capacity keeps the value from opened_.
  for (std::size_t i = 0; i < Capacity.size(); ++i)
    if (Capacity[i]->isChecked()) values.Capacity = static_cast<int>(i) + 1;
  for (std::size_t i = 0; i < Facility.size(); ++i) values.Facilities[i] = Facility[i]->isChecked();
  values.Wake_Up = MyCheckBox1->isChecked();
  values.Wake_Daily = MyCheckBox2->isChecked();
  values.Wake_Date = Date_Value(DateEdit1);
  values.Wake_Time = TimeEdit1->Time();
  values.Wake_Message = Wake_Msg_Edit->text();
  values.Pms_Tick = PMS_Enabled->isChecked();
  // isHidden asks for the control's own flag. isVisible would be false for every control once the
  // dialog has closed, and Send_Save calls this method after exec has returned.
  values.Pms_Tick_Shown = !PMS_Enabled->isHidden();
  values.Is_Virtual = Virtual_Check->isChecked();
  values.Family = family_;
  values.Message = In_Msg_Memo->toPlainText();
  // Output n lies at index n - 1 in each of these arrays. The stored block is passed along with
  // the sheet, so the new block is made from what was read at opening together with what the page
  // shows.
  for (int n = 1; n <= Outputs; ++n)
    values.Outputs_Blocks[static_cast<std::size_t>(n - 1)] = Output_Block_Of_Sheet(
        IO_Pages[static_cast<std::size_t>(n - 1)]->Sheet(), stored_[static_cast<std::size_t>(n - 1)], Follow_Offered(n));
  return values;
}

// Checks the values and closes the window as accepted; nothing is sent here. A failed check shows
// its message and leaves the window open with all edits in place.
void TForm_a_room_CS::OkBtnClick() {
  if (room_ == nullptr) return;
  const TRoom_Check_Result check = Check_Room_CS(*room_, Values(), Now(), link_.Language);
  if (check.Check != TRoom_Check::Passed) {
    Msg_Box(check.Text, check.Caption, check.Flags);
    // A duplicate is settled by another number, so the focus goes there.
    if (check.Check == TRoom_Check::Duplicate) RoomEdit->setFocus();
    return;
  }
  accept();
}

// Builds and sends the requests of a save. Edit_Room_CS calls it after the window has closed but
// before Finish, because it still needs room_, the list of copy rooms and the contents of the
// controls.
void TForm_a_room_CS::Send_Save() {
  if (room_ == nullptr) return;
  // Only one output drives output 9.
  Apply_IO9_Follow(0);
  // Read after the follow rule above, which may change ticks and the mode of output 9; read
  // earlier, the save would carry the state from before it.
  const TRoom_CS_Values values = Values();
  // The hotel-wide alarm is the workstation's at once.
  Server_Options.ZESTO_SHOW = values.Zesto_Show;
  // Kept in hundredths, like the temperature offset of the copy button: 45.5 becomes 4550 and then
  // 45.5.
  Server_Options.ZESTO_ORIO = std::round(values.Zesto_Orio * 100.0) / 100.0;
  const TRoom_Image image = Room_CS_Image_Of(*room_, values, Server_Options.PROT_SYNC, Date());
  std::vector<int32_t> copies = Copy_Rooms;
  // The list is filled when the copy page is first opened, so without that visit it is empty and
  // just Copy_Rooms counts. With the "all" tick each row is added, whatever its own tick says.
  if (Group_List->count() > 0) {
    for (int i = 0; i < Group_List->count(); ++i) {
      QListWidgetItem* item = Group_List->item(i);
      if (To_All_Check->isChecked() || item->checkState() == Qt::Checked)
        copies.push_back(item->data(Qt::UserRole).toInt());
    }
  }
  const std::vector<TReq_Bytes> requests = Room_CS_Save_Requests(image, copies);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (i == 2 && link_.Log_Debug) link_.Log_Debug(QStringLiteral("Sending IO kinds+params ..."));
    // Requests 2 to 10 are logged as outputs 1 to 9: i = 2 gives n = 1 and i = 10 gives n = 9. The
    // log relies on the order in which Room_CS_Save_Requests returns them.
    if (i >= 2 && i < 11 && link_.Log_Debug) {
      const int n = static_cast<int>(i) - 1;
      link_.Log_Debug(Output_Log_Line(n, IO_Pages[static_cast<std::size_t>(n - 1)]->Checked_Radio(), link_.Language));
    }
    // A request the link cannot send is dropped: the station's push refreshes the grid.
    if (link_.Send_Request) link_.Send_Request(requests[i]);
  }
}

void TForm_a_room_CS::Finish() {
  if (Timer1.isActive()) End_Output_Wait(false);
  // Emptied for the next room, so that old ticks cannot add copies to its save and the copy page
  // fills itself again when opened.
  Group_List->clear();
  Timer2.stop();
  Copy_Rooms.clear();
  // From here the handlers that test room_ return early, so a late click or message does not reach
  // the room that was edited.
  room_ = nullptr;
  cur_room_data.Sharers.reset();
  family_ = {};
}

// Runs one whole edit and returns true when the user saved. False means either that there was
// nothing to open or that the window was closed without saving. exec blocks until the window
// closes while events and station messages go on being handled.
bool TForm_a_room_CS::Edit_Room_CS(QWidget* owner, const QRect& cell, TRoom* room, int clicked_column, int flag) {
  if (!Prepare(room, clicked_column, flag)) return false;
  // Without an owner the window is not placed beside the cell.
  if (owner != nullptr) Place_Form_At_Rect(owner, cell, this, 0, 0);
  const bool saved = exec() == QDialog::Accepted;
  // Must come before Finish, which clears room_; with no room Send_Save returns at once.
  if (saved) Send_Save();
  Finish();
  return saved;
}

void TForm_a_room_CS::showEvent(QShowEvent* event) {
  // Registering on show makes the window reachable through WIN_ROOM, and done takes it out again.
  // A message sent through the slot therefore finds the window just while it is open.
  Window_Handles[WIN_ROOM] = handle();
  QDialog::showEvent(event);
}

// accept and reject both end here, so this is the one place that releases the slot, whichever way
// the window was closed.
void TForm_a_room_CS::done(int result) {
  // FormClose: the slot is free again, both timers stop.
  if (Window_Of(WIN_ROOM) == handle()) Window_Handles[WIN_ROOM] = No_Window;
  Timer1.stop();
  Timer2.stop();
  QDialog::done(result);
}

void TForm_a_room_CS::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // With a drop-down open, Escape does not close the room window. The key is not passed on to
    // QDialog either way, since QDialog would reject on it.
    if (!Form_Has_Open_DropDown(this)) reject();
    return;
  }
  // Enter on a ticked wake-up goes on to "Daily" (and never presses Save).
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && focusWidget() == MyCheckBox1 && MyCheckBox1->isChecked()) {
    MyCheckBox2->setFocus();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Ends the edit because the station has synchronised this room. If the room still exists, the
// panel covers the window for a second and Timer2 then rejects; if it is gone, the window is
// rejected at once. Either way the user's edits are not sent, as Send_Save needs an accepted
// dialog.
void TForm_a_room_CS::Sync_Came(int32_t room_aa, bool gone) {
  // The number is compared just for a room that still exists. With gone set, the window closes
  // whatever room_aa says.
  if (!gone && (room_ == nullptr || room_->AA != room_aa)) return;
  // The windows opened over this one close with it.
  for (const TWindow_Slot slot : {WIN_REPAIRS, WIN_COPY_TO, WIN_TWIN_SELECT})
    if (Window_Open(slot)) PostMessage(Window_Of(slot), WM_CLOSE_NOW, 0, 0);
  // The room's PMS customers close when they are this room's (or its twin's).
  if (room_ != nullptr && Window_Open(WIN_ROOM_PMS_CUSTS))
    PostMessage(Window_Of(WIN_ROOM_PMS_CUSTS), WM_CLOSE_NOW, static_cast<uintptr_t>(room_->AA), 0);
  // A running wait ends as a time-out; its message stays away while the panel shows.
  if (Timer1.isActive()) {
    // The panel has to be visible before the wait ends, because End_Output_Wait looks at it to
    // decide on the message box. A box opened here would hold up the closing until the user
    // answered it.
    if (!gone) {
      PROTEL_STOP_PANEL->show();
    }
    End_Output_Wait(true);
  }
  if (gone) {
    reject();
    return;
  }
  // Fitted again at this moment, since the window may have been resized after Build; raising it
  // puts it above the controls.
  PROTEL_STOP_PANEL->setGeometry(rect());
  PROTEL_STOP_PANEL->raise();
  PROTEL_STOP_PANEL->show();
  Timer2.start();
}

// Receives the station's news for the open window. Messages can arrive for other rooms too, so the
// cases that carry a room compare it with room_ before they redraw. Redrawing touches the keys and
// switches, and leaves edited text fields alone.
intptr_t TForm_a_room_CS::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    // wParam is the room's AA, and a non-zero lParam says that the room is gone.
    case WM_SYNC_CAME: Sync_Came(static_cast<int32_t>(wParam), lParam != 0); return 0;
    case WM_KEY_SHARES_CHANGED:
      // wParam and lParam are judged together with the slot on display, so a change that does not
      // concern that slot causes no redraw.
      if (room_ != nullptr && Key_Shares_Concern(*room_, slot_, static_cast<int32_t>(wParam), static_cast<int>(lParam)))
        Show_Key_Slot(slot_);
      return 0;
    case WM_NET_CREDENTIALS_CHANGED: Show_Net_Credentials(); return 0;
    case WM_ROOM_KEYS_CHANGED:
      if (room_ != nullptr && static_cast<int32_t>(wParam) == room_->AA) Show_Key_Slot(slot_);
      return 0;
    case WM_ROOM_IO_UPDATE:
      if (room_ == nullptr || !Output_Answer_For(room_->AA, wParam)) return 0;
      // The new states are shown first, and then the wait ends as answered, which unlocks the
      // controls without a message. An update that arrives with no wait running just moves the
      // switches.
      Show_Output_States(lParam);
      if (Timer1.isActive()) End_Output_Wait(false);
      return 0;
    case WM_CLOSE_NOW:
      // The windows opened over this one are told to close as well, so that they do not outlast
      // the room they work on.
      for (const TWindow_Slot slot : {WIN_REPAIRS, WIN_COPY_TO, WIN_TWIN_SELECT})
        if (Window_Open(slot)) PostMessage(Window_Of(slot), WM_CLOSE_NOW, 0, 0);
      reject();
      return 0;
    default: return 0;
  }
}

void TForm_a_room_CS::Show_Twin() {
  const bool suite = Facility[Twin_Flag - 1]->isChecked();
  // The twin is looked up by number each time and no pointer is kept. A twin that no longer exists
  // gives null, and the label then shows "--".
  const TRoom* twin = opened_.Twin_AA > 0 ? Get_Room_By_AA(opened_.Twin_AA) : nullptr;
  Twin_Label->setText(Tr({"with", "με", "mit"}, link_.Language) + QLatin1Char(' ') +
                      (suite && twin != nullptr ? Room_Number_Text(twin) : QStringLiteral("--")));
  // Unticking the suite greys the row but leaves the number in opened_, so ticking it again brings
  // the same twin back.
  Twin_Label->setEnabled(suite);
  Twin_Btn->setEnabled(suite && room_ != nullptr);
}

// Check-in is an ordinary save with two tests in front. A room owned by the PMS is passed over
// without a message; a rented room or a blank name gets an error box. The rented test looks at the
// stored room, not at what has been typed.
void TForm_a_room_CS::GI_BtnClick() {
  if (room_ == nullptr || Room_Pms_Owned(editor_, Room_CS_Sheet_State(*room_))) return;
  const QString caption = QStringLiteral("DATABASE ERROR");
  if (room_->Is_Rented()) {
    Msg_Box(Room_CS_Msg(Msg_Check_In_Rented, link_.Language), caption, 16);
    return;
  }
  // Trimmed first, so a name of spaces counts as missing.
  if (Customer_Edit->text().trimmed().isEmpty()) {
    Msg_Box(Room_CS_Msg(Msg_Check_In_No_Name, link_.Language), caption, 16);
    return;
  }
  if (OkBtn->isEnabled()) OkBtnClick();
}

// Check-out is a save with the customer name emptied. It looks at the stored name and not at the
// edit, so a name typed over or deleted in the window does not prevent it.
void TForm_a_room_CS::GO_BtnClick() {
  if (room_ == nullptr || Room_Pms_Owned(editor_, Room_CS_Sheet_State(*room_))) return;
  const QString caption = QStringLiteral("DATABASE ERROR");
  if (!room_->Is_Rented()) {
    Msg_Box(Room_CS_Msg(Msg_Check_Out_Free, link_.Language), caption, 16);
    return;
  }
  if (room_->CUSTOMER_NAME.isEmpty()) {
    Msg_Box(Room_CS_Msg(Msg_Check_Out_No_Name, link_.Language), caption, 16);
    return;
  }
  // Cleared before the save because Values reads the name from this edit. If the check then fails,
  // the window stays open with an empty name while the stored room is unchanged.
  Customer_Edit->clear();
  if (OkBtn->isEnabled()) OkBtnClick();
}

// --- "Automations"

QWidget* TForm_a_room_CS::Build_Automations_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Automations_Panel"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  IO_Panel = new QTabWidget(page);
  IO_Panel->setObjectName(QStringLiteral("IO_Panel"));
  // The selected page's tab blue with white text, a disabled page's caption embossed.
  new TTab_Painter(IO_Panel);
  // The tabs follow the order of Room_Page_Outputs, while IO_Pages is indexed by output number.
  // Code that starts from a tab must go through Room_Page_Outputs; code that starts from output n
  // uses n - 1.
  for (const int output : Room_Page_Outputs) {
    auto* io = new TOutput_Page_CS(output, link_.Language, IO_Panel);
    IO_Pages[static_cast<std::size_t>(output - 1)] = io;
    IO_Panel->addTab(io, QString());
    // The output number is captured by value, so each page reports its own number after the loop
    // has moved on.
    io->Radio_Clicked = [this, output] { Update_Output(output); };
    io->Follow_Clicked = [this, output] { Apply_IO9_Follow(output); };
    io->Switched = [this, output](bool on) { Send_Output_Switch(output, on); };
  }
  auto* copy = new QWidget(IO_Panel);
  copy->setObjectName(QStringLiteral("CopyTabSheet"));
  auto* copy_layout = new QVBoxLayout(copy);
  To_All_Check = new QCheckBox(copy);
  To_All_Check->setObjectName(QStringLiteral("To_All_Check"));
  Group_List = new QListWidget(copy);
  Group_List->setObjectName(QStringLiteral("Group_List"));
  Group_List->setViewMode(QListView::ListMode);
  Group_List->setFlow(QListView::LeftToRight);
  Group_List->setWrapping(true);
  Group_List->setResizeMode(QListView::Adjust);
  Group_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Invert_Btn = new QPushButton(copy);
  Invert_Btn->setObjectName(QStringLiteral("Invert_Btn"));
  connect(Invert_Btn, &QPushButton::clicked, this, [this] {
    // Inverts the highlighted rows, not all of them; selection and tick are two separate states of
    // a row.
    for (QListWidgetItem* item : Group_List->selectedItems())
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  connect(To_All_Check, &QCheckBox::toggled, this, [this](bool on) {
    Group_List->setVisible(!on);
    Invert_Btn->setVisible(!on);
  });
  copy_layout->addWidget(To_All_Check);
  copy_layout->addWidget(Group_List, 1);
  copy_layout->addWidget(Invert_Btn, 0, Qt::AlignLeft);
  IO_Panel->addTab(copy, QString());
  connect(IO_Panel, &QTabWidget::currentChanged, this, [this](int index) {
    // Filled on the first visit and then left alone, so that going to another page and back keeps
    // the ticks. Fill_Outputs clears the list for each room.
    if (index == Room_Copy_Page && Group_List->count() == 0) Fill_Group_List();
  });
  layout->addWidget(IO_Panel, 1);
  Bar32 = new QProgressBar(page);
  Bar32->setObjectName(QStringLiteral("Bar32"));
  // The bar counts the ticks of Timer1, so it is full exactly when the wait runs out.
  Bar32->setRange(0, Answer_Wait_Ticks);
  Bar32->setTextVisible(false);
  Bar32->hide();
  layout->addWidget(Bar32);
  return page;
}

bool TForm_a_room_CS::Follow_Offered(int output) const {
  // Outputs 1 to 8 can follow output 9, which cannot follow itself. The range test also guards
  // callers that pass other numbers, and without an output 9 nothing is offered.
  return room_ != nullptr && output >= 1 && output <= 8 && Room_IO9_Exists(editor_.MOD_KIND, room_->IS_XPORT);
}

// Loads the output pages for the current room: tab names, the stored settings, the switch
// positions and the copy page. Expects room_, editor_ and the current room data to be set, and
// leaves output page 0 selected for Prepare to change.
void TForm_a_room_CS::Fill_Outputs() {
  const int language = link_.Language;
  for (int page = 0; page < static_cast<int>(Room_Page_Outputs.size()); ++page) {
    const int output = Room_Page_Outputs[static_cast<std::size_t>(page)];
    QString name = cur_room_data.IO_Named[static_cast<std::size_t>(output - 1)]
                       ? cur_room_data.IO_Names[static_cast<std::size_t>(output - 1)]
                       : QString();
    // An output without a name, or with an empty one, gets a default: output 2 becomes "LIGHTS
    // (OUT2)" and output 5 becomes "OUT5".
    if (name.isEmpty()) {
      static const char* defaults[3] = {"VALVES (OUT1)", "LIGHTS (OUT2)", "PAY-TV (OUT3)"};
      name = output <= 3 ? QLatin1String(defaults[output - 1]) : QStringLiteral("OUT%1").arg(output);
    }
    IO_Panel->setTabText(page, name);
  }
  IO_Panel->setTabText(Room_Copy_Page, Group_Sheet_Caption(language));
  To_All_Check->setText(To_All_Caption(language));
  // Clearing the tick brings the list and its invert button back if the last session had hidden
  // them.
  To_All_Check->setChecked(false);
  Invert_Btn->setText(Invert_Selected_Caption(language));
  Group_List->clear();
  const bool upper = Room_Upper_Outputs_Enabled(editor_.MOD_KIND, room_->IS_XPORT);
  const bool connected = room_->Link == 2;
  for (int n = 1; n <= Outputs; ++n) {
    TOutput_Page_CS* io = IO_Pages[static_cast<std::size_t>(n - 1)];
    // Outputs 1 to 3 exist for every room here; the higher ones depend on the kind of module.
    const bool enabled = n <= 3 || upper;
    // A disabled page stays selectable: its tab is drawn embossed and its controls grey.
    io->setEnabled(enabled);
    // The stored fields are kept beyond this loop, because Values needs them as the base of the
    // block it builds from the page.
    stored_[static_cast<std::size_t>(n - 1)] = Cur_Output_Fields(cur_room_data, n);
    io->Show_Sheet(Output_Sheet_Of(stored_[static_cast<std::size_t>(n - 1)], Follow_Offered(n)));
    io->Switch->setEnabled(connected && enabled);
    // Output n is bit n - 1 of the mask: a mask of 5, binary 101, shows outputs 1 and 3 as on and
    // output 2 as off.
    io->Show_Switch(((room_->IO_On_Mask >> (n - 1)) & 1) != 0);
    Update_Output(n);
  }
  IO_Panel->setCurrentIndex(0);
  // Runs after the loop because the rule looks at the ticks and modes of outputs 1 to 8 together.
  // The 0 says that no particular tick was clicked.
  Apply_IO9_Follow(0);
}

void TForm_a_room_CS::Update_Output(int output) {
  // Numbers outside 1 to Outputs are ignored, which keeps the array index below in range.
  if (output < 1 || output > Outputs || room_ == nullptr) return;
  IO_Pages[static_cast<std::size_t>(output - 1)]->Update_IO_Controls(
      editor_.Right_Edit_Room || !editor_.MULTI_USER, Room_IO9_Exists(editor_.MOD_KIND, room_->IS_XPORT),
      Follow_Offered(output));
}

// Applies the rule that links the follow ticks of outputs 1 to 8 with the sheet of output 9. It
// gathers the ticks and thermostat modes, lets Apply_Follow_Me decide, and writes the result back.
// The argument is the output whose tick was clicked, or 0 when the whole state is to be settled on
// filling and saving.
void TForm_a_room_CS::Apply_IO9_Follow(int output) {
  if (room_ == nullptr) return;
  TFollow_Me_State state;
  state.IO9_Exists = Room_IO9_Exists(editor_.MOD_KIND, room_->IS_XPORT);
  for (int n = 1; n <= 8; ++n) {
    const TOutput_Page_CS* io = IO_Pages[static_cast<std::size_t>(n - 1)];
    state.Checked[static_cast<std::size_t>(n - 1)] = io->Follow_Me->isChecked();
    state.Thermostat[static_cast<std::size_t>(n - 1)] = io->Checked_Radio() == Radio_Thermostat;
  }
  const TFollow_Me_Result result = Apply_Follow_Me(state, output);
  for (int n = 1; n <= 8; ++n) {
    QCheckBox* tick = IO_Pages[static_cast<std::size_t>(n - 1)]->Follow_Me;
    // Holds back the tick's signals while the result is written, so a changed tick cannot start
    // this method again in the middle of the loop.
    const QSignalBlocker quiet(tick);
    tick->setChecked(result.Checked[static_cast<std::size_t>(n - 1)]);
  }
  // Index 8 is output 9.
  TOutput_Page_CS* io9 = IO_Pages[8];
  if (result.Check_IO9_Manual) io9->Radios[Radio_Manual]->setChecked(true);
  io9->setEnabled(result.IO9_Sheet_Enabled);
  // The tab's caption is drawn according to the enabled state of its page, so the bar is repainted
  // after that state may have changed.
  IO_Panel->tabBar()->update();
  // The mode or the enabled state of output 9 may be new, so its dependent controls are worked out
  // again.
  Update_Output(9);
}

// Switches an output at once, without Save. The controls are locked and a wait begins, which ends
// with WM_ROOM_IO_UPDATE for this room or after Answer_Wait_Ticks ticks. A request that could not
// be sent is treated the same way and ends as a time-out.
void TForm_a_room_CS::Send_Output_Switch(int output, bool on) {
  if (room_ == nullptr || room_->Link != 2) return;
  if (link_.Send_Request) link_.Send_Request(Output_Switch_Request(room_->AA, output, on));
  Enable_Room_Controls(false);
  bar_ = 0;
  Bar32->setValue(0);
  // The bar belongs to the Automations sheet, so it is shown just when that sheet is the current
  // one.
  Bar32->setVisible(Current_Tab() == Tab_Automations);
  Timer1.start();
}

void TForm_a_room_CS::Show_Output_States(int64_t bits) {
  const std::array<bool, 9> states = Output_States_Of_Bits(bits);
  for (int n = 1; n <= Outputs; ++n) IO_Pages[static_cast<std::size_t>(n - 1)]->Show_Switch(states[static_cast<std::size_t>(n - 1)]);
}

void TForm_a_room_CS::Timer1Timer() {
  // Counts up before comparing, so the wait lasts Answer_Wait_Ticks ticks of Answer_Tick_Ms each,
  // and the bar reaches its end before the time-out is handled.
  Bar32->setValue(++bar_);
  if (bar_ < Answer_Wait_Ticks) return;
  End_Output_Wait(true);
}

// The common end of a wait, for an answer and for a time-out. Only a time-out puts the switches
// back and tells the user; both unlock the controls.
void TForm_a_room_CS::End_Output_Wait(bool timed_out) {
  // Stopped first, so that no further tick can run the time-out again while the message box is
  // open.
  Timer1.stop();
  if (timed_out) {
    // The switches show what the station last said.
    if (room_ != nullptr) Show_Output_States(room_->IO_On_Mask);
    if (isVisible() && !PROTEL_STOP_PANEL->isVisible())
      Msg_Box(Room_CS_Msg(Msg_Device_No_Answer, link_.Language), Attention_Caption(link_.Language), 64);
  }
  Enable_Room_Controls(true);
  Bar32->hide();
}

// Locks the controls for a wait and later restores the ones it locked. A call with false starts a
// new list, so it must be followed by one with true before the next false; otherwise the first set
// of controls would be forgotten and stay grey.
void TForm_a_room_CS::Enable_Room_Controls(bool on) {
  if (!on) {
    locked_.clear();
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children) {
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w) || dynamic_cast<TRxSwitch*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w);
      // A control marked not lockable stays as it is.
      const QVariant lockable = w->property("lockable");
      // Just the controls that are enabled now are locked and remembered. Those that are grey
      // through missing rights or the PMS are not in the list, so unlocking does not open them. A
      // control without the "lockable" property counts as lockable.
      if (control && w->isEnabled() && (!lockable.isValid() || lockable.toBool())) {
        w->setEnabled(false);
        locked_.push_back(w);
      }
    }
    return;
  }
  for (QWidget* w : locked_) w->setEnabled(true);
  locked_.clear();
}

// Lists the rooms that can receive a copy of the output settings. Each row carries the room's AA
// as user data, which Send_Save reads back, so the shown number is just for the user. All rows
// start unticked.
void TForm_a_room_CS::Fill_Group_List() {
  Group_List->clear();
  for (const TGroup_Copy_Room& room : Group_Copy_Rooms()) {
    auto* item = new QListWidgetItem(room.Number_Text, Group_List);
    // The flag lets the user tick the row; the check state set next is what makes the box appear.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, room.AA);
    // Virtual rooms on yellow.
    if (room.Is_Virtual) {
      item->setBackground(QColor(255, 255, 0));
      item->setForeground(Qt::black);
    }
  }
  // Five columns.
  Group_List->setGridSize(QSize(std::max(60, Group_List->viewport()->width() / 5), 20));
}

}  // namespace zento::ws
