#include "workstation/roomwindow/form_a_room_cs.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

#include "components/date_edit.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_memo.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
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

void Set_Time(TTimeEdit* edit, TDateTime time) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  Decode_Time(Time_Of(time), hour, minute, second, msec);
  edit->SetValueHour(hour);
  edit->SetValueMin(minute);
}

void Set_Date(TDateEdit* edit, TDateTime date) { edit->SetDate(date == 0 ? QDate() : To_QDate(date)); }

TDateTime Date_Value(const TDateEdit* edit) {
  const QDate date = edit->Date();
  return date.isValid() ? From_QDate(date) : 0;
}

QString Tr(const TLang_Triple& texts, int language) { return Text_Of_Language(texts, language); }

}  // namespace

TForm_a_room_CS::TForm_a_room_CS(TRoom_CS_Link link, QWidget* parent)
    : QDialog(parent), MessageReceiver(this), link_(std::move(link)) {
  setObjectName(QStringLiteral("Form_a_room_CS"));
  Build();
  Timer1.setInterval(100);
  Timer2.setInterval(1000);
  Timer2.setSingleShot(true);
  connect(&Timer2, &QTimer::timeout, this, [this] { reject(); });
}

TForm_a_room_CS::~TForm_a_room_CS() {
  if (Window_Of(WIN_ROOM) == handle()) Window_Handles[WIN_ROOM] = No_Window;
  releaseHandle();
}

void TForm_a_room_CS::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Build_Header());
  Pages = new QStackedWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  Pages->addWidget(Build_Facilities_Page());
  Pages->addWidget(Build_Wake_Up_Page());
  auto* automations = new QWidget(Pages);
  automations->setObjectName(QStringLiteral("IO_Panel"));
  Pages->addWidget(automations);
  Pages->addWidget(Build_Room_Data_Page());
  Pages->addWidget(Build_Other_Page());
  auto* maintenance = new QWidget(Pages);
  maintenance->setObjectName(QStringLiteral("Maintance_Panel"));
  Pages->addWidget(maintenance);
  layout->addWidget(Pages, 1);
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setShape(QTabBar::RoundedSouth);
  for (int tab = Tab_Facilities; tab <= Tab_Maintenance; ++tab) TabControl1->addTab(QString());
  // The selected tab in blue with white text.
  TabControl1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: blue; color: white; }"));
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int tab) { Show_Tab(tab); });
  layout->addWidget(TabControl1);
  auto* buttons = new QHBoxLayout;
  Open_Door_Btn = new QPushButton(this);
  Open_Door_Btn->setObjectName(QStringLiteral("Open_Door_Btn"));
  connect(Open_Door_Btn, &QPushButton::clicked, this, [this] {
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

  PROTEL_STOP_PANEL = new QLabel(this);
  PROTEL_STOP_PANEL->setObjectName(QStringLiteral("PROTEL_STOP_PANEL"));
  PROTEL_STOP_PANEL->setAlignment(Qt::AlignCenter);
  PROTEL_STOP_PANEL->setAutoFillBackground(true);
  PROTEL_STOP_PANEL->setStyleSheet(
      QStringLiteral("background: #FFFFE0; color: red; font-weight: bold; font-size: 16px; border: 2px solid red;"));
  PROTEL_STOP_PANEL->setText(QStringLiteral("CLOSING ROOM WINDOW\r\nSYNC IN PROGRESS ..."));
  PROTEL_STOP_PANEL->setGeometry(104, 96, 480, 176);
  PROTEL_STOP_PANEL->hide();
  resize(700, 470);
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
    if (text != text.toUpper()) Room_Letter->setText(text.toUpper());
  });
  Orofos_Edit = new QSpinBox(header);
  Orofos_Edit->setObjectName(QStringLiteral("Orofos_Edit"));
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
  Virtual_Mark = new QLabel(QStringLiteral("V"), header);
  Virtual_Mark->setObjectName(QStringLiteral("Virtual_Mark"));
  Virtual_Mark->setStyleSheet(QStringLiteral("color: white; background: purple; font-weight: bold; padding: 0 4px;"));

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
  grid->addWidget(caption("Customer_Caption"), 2, 0);
  grid->addWidget(Customer_Edit, 2, 1, 1, 4);
  grid->addWidget(GI_Btn, 2, 5);
  grid->addWidget(GO_Btn, 2, 6);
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
  grid->addWidget(Address_Label, 5, 0, 1, 4);
  grid->addWidget(Version_Label, 5, 4, 1, 3);
  return header;
}

QWidget* TForm_a_room_CS::Build_Facilities_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("RoomStoixeiaPanel"));
  auto* grid = new QGridLayout(page);
  for (std::size_t i = 0; i < Capacity.size(); ++i) {
    Capacity[i] = new QRadioButton(page);
    Capacity[i]->setObjectName(QStringLiteral("Capacity%1").arg(i + 1));
    grid->addWidget(Capacity[i], static_cast<int>(i), 0);
  }
  for (std::size_t i = 0; i < Facility.size(); ++i) {
    Facility[i] = new TMyCheckBox(page);
    Facility[i]->setObjectName(QStringLiteral("Facility%1").arg(i + 1));
    grid->addWidget(Facility[i], static_cast<int>(i % 4), 1 + static_cast<int>(i / 4));
  }
  AmeaAccess = new TMyCheckBox(page);
  AmeaAccess->setObjectName(QStringLiteral("AmeaAccess"));
  grid->addWidget(AmeaAccess, 4, 0);
  grid->setRowStretch(5, 1);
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
  grid->addWidget(Wake_Msg_Edit, 3, 0, 1, 2);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(2, 1);
  // The date and time follow the tick; a daily call has no date.
  auto follow = [this] {
    const bool on = MyCheckBox1->isChecked() && MyCheckBox1->isEnabled();
    MyCheckBox2->setEnabled(on);
    DateEdit1->setEnabled(on && !MyCheckBox2->isChecked());
    TimeEdit1->setEnabled(on);
    Wake_Msg_Edit->setEnabled(on);
  };
  connect(MyCheckBox1, &QCheckBox::toggled, this, follow);
  connect(MyCheckBox2, &QCheckBox::toggled, this, follow);
  return page;
}

QWidget* TForm_a_room_CS::Build_Room_Data_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Room_Data_Panel"));
  auto* layout = new QVBoxLayout(page);
  Virtual_Check = new TMyCheckBox(page);
  Virtual_Check->setObjectName(QStringLiteral("Virtual_Check"));
  layout->addWidget(Virtual_Check);
  layout->addStretch(1);
  return page;
}

QWidget* TForm_a_room_CS::Build_Other_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Temp_Panel"));
  auto* grid = new QGridLayout(page);
  In_Msg_Memo = new TMyMemo(page);
  In_Msg_Memo->setObjectName(QStringLiteral("In_Msg_Memo"));
  // The message travels as 100 characters.
  connect(In_Msg_Memo, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = In_Msg_Memo->toPlainText();
    if (text.size() > 100) In_Msg_Memo->setPlainText(text.left(100));
  });
  Temp_Ofs_Edit = new QDoubleSpinBox(page);
  Temp_Ofs_Edit->setObjectName(QStringLiteral("Temp_Ofs_Edit"));
  Temp_Ofs_Edit->setRange(-10, 10);
  Temp_Ofs_Edit->setDecimals(2);
  Temp_Ofs_Edit->setSingleStep(0.5);
  Zesto_Check = new TMyCheckBox(page);
  Zesto_Check->setObjectName(QStringLiteral("Zesto_Check"));
  Zesto_Edit = new QDoubleSpinBox(page);
  Zesto_Edit->setObjectName(QStringLiteral("Zesto_Edit"));
  Zesto_Edit->setRange(0, 99);
  Zesto_Edit->setDecimals(2);
  grid->addWidget(In_Msg_Memo, 0, 0, 1, 3);
  auto* offset = new QLabel(page);
  offset->setObjectName(QStringLiteral("Temp_Ofs_Caption"));
  grid->addWidget(offset, 1, 0);
  grid->addWidget(Temp_Ofs_Edit, 1, 1);
  grid->addWidget(Zesto_Check, 2, 0);
  grid->addWidget(Zesto_Edit, 2, 1);
  return page;
}

void TForm_a_room_CS::Set_Captions() {
  const int language = link_.Language;
  setWindowTitle(Room_Window_Caption(language));
  for (int tab = Tab_Facilities; tab <= Tab_Maintenance; ++tab) TabControl1->setTabText(tab, Room_Tab_Caption(tab, language));
  const TRoom_Window_Buttons buttons = Room_Window_Buttons(language);
  OkBtn->setText(buttons.Ok);
  OkBtn->setFixedWidth(buttons.Ok_Width);
  CloseBtn->setText(buttons.Close);
  CloseBtn->setFixedWidth(buttons.Close_Width);
  Open_Door_Btn->setText(Tr({"Open door", "Άνοιγμα πόρτας", "Tür öffnen"}, language));
  GI_Btn->setText(Tr({"Check In", "Άφιξη", "Check In"}, language));
  GO_Btn->setText(Tr({"Check Out", "Αναχώρηση", "Check Out"}, language));
  PMS_Enabled->setText(Tr({"Controlled by PMS", "Ελέγχεται από PMS", "Von PMS gesteuert"}, language));
  Copy3_To_Btn->setText(Tr({"copy", "αντιγραφή", "kopieren"}, language));
  auto set = [this](const char* name, const QString& text) {
    if (auto* label = findChild<QLabel*>(QLatin1String(name))) label->setText(text);
  };
  set("Room_Caption", Tr({"Room number", "Αριθμός δωματίου", "Zimmernummer"}, language));
  set("Hint_Caption", Tr({"number 1..9999, letter A,B,C,D,E,F", "αριθμός 1..9999, γράμμα A,B,C,D,E,F",
                          "Nummer 1..9999, Buchstabe A,B,C,D,E,F"},
                         language));
  set("Floor_Caption", Tr({"Floor", "Όροφος", "Etage"}, language));
  set("Customer_Caption", Tr({"Customer", "Πελάτης", "Gast"}, language));
  set("Date_Caption", Tr({"Date", "Ημερομηνία", "Datum"}, language));
  set("Until_Caption", Tr({"Until", "Έως", "Bis"}, language));
  set("Temp_Ofs_Caption", Tr({"Temperature offset", "Διόρθωση θερμοκρασίας", "Temperaturkorrektur"}, language));
  static const TLang_Triple capacity[] = {{"Single", "Μονόκλινο", "Einzelzimmer"},
                                          {"Double", "Δίκλινο", "Doppelzimmer"},
                                          {"Triple", "Τρίκλινο", "Dreibettzimmer"},
                                          {"Quadruple", "Τετράκλινο", "Vierbettzimmer"}};
  for (std::size_t i = 0; i < Capacity.size(); ++i) Capacity[i]->setText(Tr(capacity[i], language));
  static const TLang_Triple facilities[] = {
      {"Double bed", "Διπλό κρεβάτι", "Doppelbett"}, {"Two beds", "Δύο κρεβάτια", "Zwei Betten"},
      {"Extra bed", "Επιπλέον κρεβάτι", "Zusatzbett"}, {"TV", "Τηλεόραση", "TV"},
      {"Suite", "Σουίτα", "Suite"},                  {"Mini bar", "Μίνι μπαρ", "Minibar"},
      {"Air condition", "Κλιματισμός", "Klimaanlage"}, {"Kitchen", "Κουζίνα", "Küche"}};
  for (std::size_t i = 0; i < Facility.size(); ++i) Facility[i]->setText(Tr(facilities[i], language));
  AmeaAccess->setText(Tr({"Wheelchair access", "Πρόσβαση ΑΜΕΑ", "Rollstuhlzugang"}, language));
  MyCheckBox1->setText(Tr({"Wake up call", "Αφύπνιση", "Weckruf"}, language));
  MyCheckBox2->setText(Tr({"Daily", "Καθημερινά", "Täglich"}, language));
  Virtual_Check->setText(Tr({"VIRTUAL ROOM", "ΕΙΚΟΝΙΚΟ ΔΩΜΑΤΙΟ", "VIRTUELLES ZIMMER"}, language));
  Zesto_Check->setText(Tr({"High temperature alarm (all rooms)", "Συναγερμός υψηλής θερμοκρασίας (όλα τα δωμάτια)",
                           "Hochtemperaturalarm (alle Zimmer)"},
                          language));
}

bool TForm_a_room_CS::Prepare(TRoom* room, int clicked_column, int flag) {
  {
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
  const bool allowed_3 = !link_.Is_Action_Allowed || link_.Is_Action_Allowed(Right_Edit_Room);
  const bool allowed_41 = !link_.Is_Action_Allowed || link_.Is_Action_Allowed(Right_Erase_Keys);
  settings.Right_Edit_Room = allowed_3;
  settings.Right_Erase_Keys = allowed_41;
  editor_ = Room_CS_Editor_Options(Server_Options, settings);
  opened_ = Room_CS_Values_Of(*room, cur_room_data, editor_, Server_Options, Date());
  family_ = opened_.Family;
  Fill_Header();
  Fill_Pages(opened_);
  Apply_Rights();
  // The first page, from the clicked column.
  const TRoom_Initial_Sheet sheet = Room_Initial_Sheet(editor_, clicked_column, flag != 0);
  TabControl1->setCurrentIndex(sheet.Tab);
  Show_Tab(sheet.Tab);
  if (Customer_Edit->isEnabled()) Customer_Edit->setFocus();
  else if (Time_In->isEnabled()) Time_In->setFocus();
  return true;
}

void TForm_a_room_CS::Fill_Header() {
  const TRoom& room = *room_;
  const TRoom_Sheet_State state = Room_CS_Sheet_State(room);
  const TRoom_Tenant_Buttons tenant = Room_Tenant_Buttons(editor_, state);
  GI_Btn->setVisible(tenant.GI_Btn);
  GO_Btn->setVisible(tenant.GO_Btn);
  const TRoom_Number_Limits limits = Room_Number_Limits(state.Is_Virtual);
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
      Room_CS_Date_Label(Tr({"Last clean:", "Τελευταίο καθάρισμα:", "Letzte Reinigung:"}, language), details.Last_Cleaned));
  // The tenant's fields stay as the PMS set them.
  const bool locked = Room_Tenant_Locked(editor_, state);
  Customer_Edit->setEnabled(!locked && !state.Staff_Key);
  Date_In->setEnabled(!locked);
  Time_In->setEnabled(!locked);
  Date_Out->setEnabled(!locked);
  Time_Out->setEnabled(!locked);
  PMS_Enabled->setChecked(opened_.Pms_Tick);
  PMS_Enabled->setVisible(editor_.PROT_SYNC);
  Copy3_To_Btn->setVisible(editor_.PROT_SYNC);
  Virtual_Mark->setVisible(state.Is_Virtual);
  Open_Door_Btn->setEnabled(room.Link == 2);
}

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
  In_Msg_Memo->setPlainText(values.Message);
  Temp_Ofs_Edit->setValue(values.Temp_Offset);
  Zesto_Check->setChecked(values.Zesto_Show);
  Zesto_Edit->setValue(values.Zesto_Orio);
  MyCheckBox1->toggled(MyCheckBox1->isChecked());
}

void TForm_a_room_CS::Apply_Rights() {
  const TRoom_Editor_Rights rights = Room_Editor_Rights(editor_);
  RoomEdit->setEnabled(rights.Number_And_Letter);
  Room_Letter->setEnabled(rights.Number_And_Letter);
  PMS_Enabled->setEnabled(rights.Number_And_Letter);
  PMS_Enabled->setFocusPolicy(rights.Number_And_Letter ? Qt::StrongFocus : Qt::NoFocus);
  Orofos_Edit->setEnabled(rights.Room_Sheets);
  Copy3_To_Btn->setEnabled(rights.Copy_Pms_Flag);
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
  Pages->currentWidget()->setVisible(!empty);
}

TRoom_CS_Values TForm_a_room_CS::Values() const {
  TRoom_CS_Values values = opened_;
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
  for (std::size_t i = 0; i < Capacity.size(); ++i)
    if (Capacity[i]->isChecked()) values.Capacity = static_cast<int>(i) + 1;
  for (std::size_t i = 0; i < Facility.size(); ++i) values.Facilities[i] = Facility[i]->isChecked();
  values.Wake_Up = MyCheckBox1->isChecked();
  values.Wake_Daily = MyCheckBox2->isChecked();
  values.Wake_Date = Date_Value(DateEdit1);
  values.Wake_Time = TimeEdit1->Time();
  values.Wake_Message = Wake_Msg_Edit->text();
  values.Pms_Tick = PMS_Enabled->isChecked();
  values.Pms_Tick_Shown = !PMS_Enabled->isHidden();
  values.Is_Virtual = Virtual_Check->isChecked();
  values.Family = family_;
  values.Message = In_Msg_Memo->toPlainText();
  return values;
}

void TForm_a_room_CS::OkBtnClick() {
  if (room_ == nullptr) return;
  const TRoom_Check_Result check = Check_Room_CS(*room_, Values(), Now(), link_.Language);
  if (check.Check != TRoom_Check::Passed) {
    Msg_Box(check.Text, check.Caption, check.Flags);
    if (check.Check == TRoom_Check::Duplicate) RoomEdit->setFocus();
    return;
  }
  accept();
}

void TForm_a_room_CS::Send_Save() {
  if (room_ == nullptr) return;
  const TRoom_CS_Values values = Values();
  // The hotel-wide alarm is the workstation's at once.
  Server_Options.ZESTO_SHOW = values.Zesto_Show;
  Server_Options.ZESTO_ORIO = std::round(values.Zesto_Orio * 100.0) / 100.0;
  const TRoom_Image image = Room_CS_Image_Of(*room_, values, Server_Options.PROT_SYNC, Date());
  const std::vector<TReq_Bytes> requests = Room_CS_Save_Requests(image, Copy_Rooms);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (i == 2 && link_.Log_Debug) link_.Log_Debug(QStringLiteral("Sending IO kinds+params ..."));
    if (i >= 2 && i < 11 && link_.Log_Debug) link_.Log_Debug(QStringLiteral("IO %1: ...").arg(i - 1));
    // A request the link cannot send is dropped: the station's push refreshes the grid.
    if (link_.Send_Request) link_.Send_Request(requests[i]);
  }
}

void TForm_a_room_CS::Finish() {
  Timer1.stop();
  Timer2.stop();
  Copy_Rooms.clear();
  room_ = nullptr;
  cur_room_data.Sharers.reset();
  family_ = {};
}

bool TForm_a_room_CS::Edit_Room_CS(QWidget* owner, const QRect& cell, TRoom* room, int clicked_column, int flag) {
  if (!Prepare(room, clicked_column, flag)) return false;
  if (owner != nullptr) Place_Form_At_Rect(owner, cell, this, 0, 0);
  const bool saved = exec() == QDialog::Accepted;
  if (saved) Send_Save();
  Finish();
  return saved;
}

void TForm_a_room_CS::showEvent(QShowEvent* event) {
  Window_Handles[WIN_ROOM] = handle();
  QDialog::showEvent(event);
}

void TForm_a_room_CS::done(int result) {
  // FormClose: the slot is free again, both timers stop.
  if (Window_Of(WIN_ROOM) == handle()) Window_Handles[WIN_ROOM] = No_Window;
  Timer1.stop();
  Timer2.stop();
  QDialog::done(result);
}

void TForm_a_room_CS::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (!Form_Has_Open_DropDown(this)) reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm_a_room_CS::Sync_Came(int32_t room_aa, bool gone) {
  if (!gone && (room_ == nullptr || room_->AA != room_aa)) return;
  // The windows opened over this one close with it.
  for (const TWindow_Slot slot : {WIN_REPAIRS, WIN_COPY_TO, WIN_TWIN_SELECT})
    if (Window_Open(slot)) PostMessage(Window_Of(slot), WM_CLOSE_NOW, 0, 0);
  Timer1.stop();
  if (gone) {
    reject();
    return;
  }
  PROTEL_STOP_PANEL->setGeometry(rect());
  PROTEL_STOP_PANEL->raise();
  PROTEL_STOP_PANEL->show();
  Timer2.start();
}

intptr_t TForm_a_room_CS::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_SYNC_CAME: Sync_Came(static_cast<int32_t>(wParam), lParam != 0); return 0;
    case WM_CLOSE_NOW:
      for (const TWindow_Slot slot : {WIN_REPAIRS, WIN_COPY_TO, WIN_TWIN_SELECT})
        if (Window_Open(slot)) PostMessage(Window_Of(slot), WM_CLOSE_NOW, 0, 0);
      reject();
      return 0;
    default: return 0;
  }
}

}  // namespace zento::ws
