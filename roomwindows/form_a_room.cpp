/*
 * Builds and runs the modal editor for one room, in a single window that is kept between edits.
 * Edit_Room resets it with Prepare_Room_Editor, loads the room with Fill_Room and runs it; after
 * OK the widgets are read back through Values and applied to the room, after a cancel the output
 * kinds noted at opening are restored. edited_ is the room in hand and is cleared when the edit
 * ends, so the handlers test it first. While shown, the window publishes its handle and the room's
 * AA, and handleMessage takes module answers, device states and key changes. Net_Sync covers the
 * window and closes it shortly after.
 */
#include "roomwindows/form_a_room.h"

#include <QCheckBox>
#include <QFrame>
#include <QIntValidator>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <mutex>

#include "components/date_edit.h"
#include "components/loading_state.h"
#include "components/my_jv_ht_label.h"
#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_memo.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/language.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/room_window_ref.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "wsserver/people_windows.h"
#include "roomwindows/form_a_room_outputs.h"
#include "roomwindows/form_a_room_outputs_logic.h"
#include "roomwindows/form_blabi1.h"
#include "roomwindows/form_copy_to.h"
#include "roomwindows/form_select_twin_room.h"
#include "roomwindows/room_window_pictures.h"

namespace zento {

namespace {

// A QPointer turns null when the window is deleted, so Room_Window can tell that a new one is
// needed and Free_Room_Window may be called with none open.
QPointer<TForm_a_room> room_window;

constexpr int Room_Window_Width = 720;
constexpr int Room_Window_Height = 560;
constexpr int Sheets_Top = 150;
constexpr int Sheets_Height = 350;
constexpr int Faded_Label_Colour = 14528183;  // blue 0xDD, green 0xAE, red 0xB7
// OkBtnClick accepts the suite question only on this result; any other answer leaves the window
// open.
constexpr int Yes_Answer = 6;

// The order is shared: entry i names Facility_Checks[i], takes its text from Facility_Captions[i]
// and is stored in Facilities[i]. Moving an entry in one table alone would save a tick under the
// wrong facility.
const char* const Facility_Names[8] = {"Kitchen_Has", "AirC_Has", "MinBar_Has", "TV_Has",
                                       "SuitBed",     "AddBed",   "TwoBeds",    "DoubleBed"};
const TLang_Triple Facility_Captions[8] = {
    {"Kitchen", "Κουζίνα", "Kueche"},           {"Air condition", "Κλιματισμός", "Klimaanlage"},
    {"Mini bar", "Μίνι μπαρ", "Minibar"},       {"TV", "Τηλεόραση", "Fernseher"},
    {"Suite", "Σουίτα", "Suite"},               {"Extra bed", "Επιπλέον κρεβάτι", "Zusatzbett"},
    {"Two beds", "Δύο κρεβάτια", "Zwei Betten"}, {"Double bed", "Διπλό κρεβάτι", "Doppelbett"},
};
// Index i stands for category i + 1, in Fill_Room as in Values.
const char* const Capacity_Names[4] = {"Monoklino_Radio", "Diklino_Radio", "Triklino_Radio", "Tetraklino_Radio"};
const TLang_Triple Capacity_Captions[4] = {{"1 bed", "μονόκλινο", "Einzel"},
                                           {"2 beds", "δίκλινο", "Doppel"},
                                           {"3 beds", "τρίκλινο", "Dreibett"},
                                           {"4 beds", "τετράκλινο", "Vierbett"}};

// The lowest byte is red and the third is blue, the reverse of Qt's own 0xRRGGBB numbers. 14528183
// therefore gives red 183, green 174, blue 221.
QColor Label_Colour(int tcolor) { return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF); }

void Set_Font_Colour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// The fraction of the day is rounded to the nearest minute: 0.75 gives 1080 minutes, so 18:00. A
// time within half a minute of midnight rounds up to 1440, and the remainder turns that into 00:00
// instead of an hour of 24.
void Show_Time(TTimeEdit* edit, TDateTime time) {
  const int minutes = static_cast<int>(std::lround(std::fabs(time - std::trunc(time)) * 24 * 60)) % (24 * 60);
  edit->SetValueHour(minutes / 60);
  edit->SetValueMin(minutes % 60);
}

// A date of 0 means none and shows as an empty field; Date_Of turns an empty or invalid field back
// into 0, so "no date" survives a round trip.
void Show_Date(TDateEdit* edit, TDateTime date) { edit->SetDate(date != 0 ? To_QDate(date) : QDate()); }

TDateTime Date_Of(const TDateEdit* edit) {
  const QDate date = edit->Date();
  return date.isValid() ? From_QDate(date) : 0;
}

// Seconds are always 0, so what is read back has whole minutes, as Show_Time displays them.
TDateTime Time_Of(const TTimeEdit* edit) { return Encode_Time(edit->ValueHour(), edit->ValueMin(), 0); }

// The panel takes the next index of the stack. TabControl1Change uses the tab's index for the
// stack too, so the panels have to be made in the order of the tabs.
QFrame* Sheet_Panel(QStackedWidget* sheets, const char* name) {
  auto* panel = new QFrame(sheets);
  panel->setObjectName(QString::fromLatin1(name));
  sheets->addWidget(panel);
  return panel;
}

}  // namespace

// Makes the widgets once, most of them without texts or values. Captions come from Set_Captions
// and contents from Fill_Room at each opening, so nothing about a particular room belongs here.
TForm_a_room::TForm_a_room(QWidget* parent) : TRoom_Dialog(parent) {
  setObjectName(QStringLiteral("Form_a_room"));
  setFixedSize(Room_Window_Width, Room_Window_Height);
  const auto label = [](QWidget* parent_widget, const char* name, int x, int y, int width) {
    auto* made = new TMyLabel(parent_widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(x, y, width, 20);
    return made;
  };
  const auto edit = [](QWidget* parent_widget, const char* name, int x, int y, int width) {
    auto* made = new TMyEdit(parent_widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(x, y, width, 24);
    return made;
  };
  const auto check = [](QWidget* parent_widget, const char* name, int x, int y, int width) {
    auto* made = new QCheckBox(parent_widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(x, y, width, 22);
    return made;
  };
  const auto button = [](QWidget* parent_widget, const char* name, int x, int y, int width) {
    auto* made = new TRxSpeedButton(parent_widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(x, y, width, 28);
    return made;
  };

  // ===== the header: number, letter, floor, tenant and dates, flags
  Label1 = label(this, "Label1", 8, 8, 130);
  RoomEdit = edit(this, "RoomEdit", 8, 28, 90);
  // A starting range only; Fill_Room replaces it with the limits for a real or a virtual room.
  RoomEdit->setValidator(new QIntValidator(1, 99999999, RoomEdit));
  Room_Letter = edit(this, "Room_Letter", 102, 28, 30);
  Room_Letter->setMaxLength(1);
  Room_Letter->SetCharCase(ecUpperCase);
  Label2 = label(this, "Label2", 8, 54, 300);
  Label41 = label(this, "Label41", 150, 8, 80);
  Orofos_Edit = new TMyRxSpinEdit(this);
  Orofos_Edit->setObjectName(QStringLiteral("Orofos_Edit"));
  Orofos_Edit->setGeometry(150, 28, 70, 24);
  Orofos_Edit->SetMinValue(-1);
  Orofos_Edit->SetMaxValue(99);
  Label3 = label(this, "Label3", 240, 8, 200);
  CustomerEdit = edit(this, "CustomerEdit", 240, 28, 250);
  CustomerEdit->setMaxLength(30);
  // GI_Btn and GO_Btn lie on the same spot. Fill_Room sets the visibility of each from
  // Room_Tenant_Buttons.
  GI_Btn = button(this, "GI_Btn", 494, 26, 80);
  GI_Btn->OnClick = [this](QObject*) { GI_BtnClick(); };
  GO_Btn = button(this, "GO_Btn", 494, 26, 80);
  GO_Btn->OnClick = [this](QObject*) { GO_BtnClick(); };
  Label4 = label(this, "Label4", 240, 60, 80);
  RentDateEdit = new TDateEdit(this);
  RentDateEdit->setObjectName(QStringLiteral("RentDateEdit"));
  RentDateEdit->setGeometry(240, 80, 120, 24);
  RentTimeEdit = new TTimeEdit(this);
  RentTimeEdit->setObjectName(QStringLiteral("RentTimeEdit"));
  RentTimeEdit->setGeometry(364, 80, 60, 24);
  Label5 = label(this, "Label5", 440, 60, 80);
  LeaveDateEdit = new TDateEdit(this);
  LeaveDateEdit->setObjectName(QStringLiteral("LeaveDateEdit"));
  LeaveDateEdit->setGeometry(440, 80, 120, 24);
  LeaveTimeEdit = new TTimeEdit(this);
  LeaveTimeEdit->setObjectName(QStringLiteral("LeaveTimeEdit"));
  LeaveTimeEdit->setGeometry(564, 80, 60, 24);
  PMS_Enabled = check(this, "PMS_Enabled", 8, 80, 220);
  Virtual_Check = check(this, "Virtual_Check", 8, 104, 220);
  PmsIs_Label = label(this, "PmsIs_Label", 630, 8, 80);
  PmsIs_Label->SetCaption(QStringLiteral("PMS"));
  V_Label = label(this, "V_Label", 630, 28, 80);
  V_Label->SetCaption(QStringLiteral("V"));

  // ===== the six sheets
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setGeometry(8, 124, Room_Window_Width - 16, 26);
  for (int tab = 0; tab < 6; ++tab) TabControl1->addTab(QString());
  Sheets = new QStackedWidget(this);
  Sheets->setObjectName(QStringLiteral("Sheets"));
  Sheets->setGeometry(8, Sheets_Top, Room_Window_Width - 16, Sheets_Height);
  Sheets->setFrameShape(QFrame::StyledPanel);
  Paroxes_Panel = Sheet_Panel(Sheets, "Paroxes_Panel");
  Afipnisi_Panel = Sheet_Panel(Sheets, "Afipnisi_Panel");
  Auto_Panel = Sheet_Panel(Sheets, "Auto_Panel");
  RoomStoixeiaPanel = Sheet_Panel(Sheets, "RoomStoixeiaPanel");
  Temp_Panel = Sheet_Panel(Sheets, "Temp_Panel");
  Maintance_Panel = Sheet_Panel(Sheets, "Maintance_Panel");
  // Connected after the tabs and sheets exist, because adding the first tab to an empty QTabBar
  // already emits currentChanged, and the handler needs the stack filled.
  QObject::connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });

  // Facilities: the message a guest's key shows as it enters.
  Build_Keys_Panel();
  Build_Internet_Panel();
  Label31 = label(Paroxes_Panel, "Label31", 8, 250, 400);
  In_Msg_Memo = new TMyMemo(Paroxes_Panel);
  In_Msg_Memo->setObjectName(QStringLiteral("In_Msg_Memo"));
  In_Msg_Memo->setGeometry(8, 272, 400, 64);

  // Wake up.
  MyCheckBox1 = check(Afipnisi_Panel, "MyCheckBox1", 16, 16, 200);
  MyCheckBox2 = check(Afipnisi_Panel, "MyCheckBox2", 16, 44, 200);
  DateEdit1 = new TDateEdit(Afipnisi_Panel);
  DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
  DateEdit1->setGeometry(16, 76, 120, 24);
  TimeEdit1 = new TTimeEdit(Afipnisi_Panel);
  TimeEdit1->setObjectName(QStringLiteral("TimeEdit1"));
  TimeEdit1->setGeometry(144, 76, 60, 24);
  MyEdit1 = edit(Afipnisi_Panel, "MyEdit1", 16, 108, 300);
  MyEdit1->setMaxLength(25);

  // Automations: the output pages IO3, IO1, IO2, IO4..IO9 and the group sheet.
  IO_Panel = new QTabWidget(Auto_Panel);
  IO_Panel->setObjectName(QStringLiteral("IO_Panel"));
  IO_Panel->setGeometry(4, 4, Room_Window_Width - 28, Sheets_Height - 12);
  // IO_Sheets is indexed by page, not by output number; Room_Page_Outputs translates. Page 0 is
  // IO3, pages 1 and 2 are IO1 and IO2, and from page 3 on the output is the page plus one, so
  // pages 3 to 8 are IO4 to IO9.
  for (int page = 0; page < 9; ++page) {
    auto* sheet = new QWidget(IO_Panel);
    sheet->setObjectName(QStringLiteral("IO%1_Sheet").arg(Room_Page_Outputs[static_cast<std::size_t>(page)]));
    IO_Panel->addTab(sheet, QString());
    IO_Sheets[static_cast<std::size_t>(page)] = sheet;
  }
  // Comes after the nine output pages and so has index 9, which Room_Copy_Page has to match for
  // Set_Captions to label the right tab.
  CopyTabSheet = new QWidget(IO_Panel);
  CopyTabSheet->setObjectName(QStringLiteral("CopyTabSheet"));
  IO_Panel->addTab(CopyTabSheet, QString());
  Build_Output_Sheets();

  // Room data: facilities, capacity, wheelchair access, the suite partner.
  for (int i = 0; i < 8; ++i)
    Facility_Checks[static_cast<std::size_t>(i)] = check(RoomStoixeiaPanel, Facility_Names[i], 40, 12 + i * 26, 180);
  AmeaAccess = check(RoomStoixeiaPanel, "AmeaAccess", 40, 12 + 8 * 26, 180);
  // Radio buttons with the same parent exclude each other in Qt, so checking one for a new room
  // clears the choice left by the room before.
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(RoomStoixeiaPanel);
    radio->setObjectName(QString::fromLatin1(Capacity_Names[i]));
    radio->setGeometry(284, 12 + i * 26, 150, 22);
    Capacity_Radios[static_cast<std::size_t>(i)] = radio;
  }
  Build_Facility_Pictures();
  // "with", the picker's button, and the partner's number on its bevel.
  Label42 = label(RoomStoixeiaPanel, "Label42", 226, 12 + 4 * 26, 40);
  Bevel16 = new QFrame(RoomStoixeiaPanel);
  Bevel16->setObjectName(QStringLiteral("Bevel16"));
  Bevel16->setGeometry(300, 12 + 4 * 26 - 3, 40, 26);
  Bevel16->setFrameShape(QFrame::Panel);
  Bevel16->setFrameShadow(QFrame::Sunken);
  DropDownBtn = button(RoomStoixeiaPanel, "DropDownBtn", 272, 12 + 4 * 26 - 4, 24);
  DropDownBtn->SetCaption(QStringLiteral("▾"));
  DropDownBtn->OnClick = [this](QObject*) { DropDownBtnClick(); };
  Label43 = label(RoomStoixeiaPanel, "Label43", 310, 12 + 4 * 26, 20);
  // This also fires when Fill_Room sets the tick, not only on a click, so the handler has to cope
  // with a window that is half filled.
  QObject::connect(Facility_Checks[Twin_Room_Flag - 1], &QCheckBox::toggled, this, [this] { Show_Suite_Partner(); });

  // Other: the temperature offset and the hotel's high-temperature alarm.
  Label8 = label(Temp_Panel, "Label8", 16, 16, 200);
  Temp_Edit = new TMyRxSpinEdit(Temp_Panel);
  Temp_Edit->setObjectName(QStringLiteral("Temp_Edit"));
  Temp_Edit->setGeometry(220, 14, 80, 24);
  Temp_Edit->SetValueType(vtFloat);
  Temp_Edit->SetDecimal(1);
  Temp_Edit->SetMinValue(-20);
  Temp_Edit->SetMaxValue(20);
  Temp_Edit->Increment = 0.5;
  Zesto_Alarm_Check = check(Temp_Panel, "Zesto_Alarm_Check", 16, 60, 600);
  Label39 = label(Temp_Panel, "Label39", 16, 92, 400);
  Zesto_Alarm_Spin = new TMyRxSpinEdit(Temp_Panel);
  Zesto_Alarm_Spin->setObjectName(QStringLiteral("Zesto_Alarm_Spin"));
  Zesto_Alarm_Spin->setGeometry(420, 90, 80, 24);
  Zesto_Alarm_Spin->SetValueType(vtFloat);
  Zesto_Alarm_Spin->SetDecimal(1);
  Zesto_Alarm_Spin->SetMinValue(0);
  Zesto_Alarm_Spin->SetMaxValue(150);
  Zesto_Alarm_Spin->Increment = 0.5;
  Label40 = new TMyJvHTLabel(Temp_Panel);
  Label40->setObjectName(QStringLiteral("Label40"));
  Label40->setGeometry(16, 122, 500, 20);

  // ===== the foot
  OkBtn = button(this, "OkBtn", 8, Room_Window_Height - 44, 105);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CloseBtn = button(this, "CloseBtn", Room_Window_Width - 3 - 110, Room_Window_Height - 44, 110);
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  for (TRxSpeedButton* foot : {OkBtn, CloseBtn}) foot->SetLayout(blGlyphLeft);
  Set_Glyph_From_PngList(OkBtn, Room_Window_Glyphs(), Glyph_Save);
  Set_Glyph_From_PngList(CloseBtn, Room_Window_Glyphs(), Glyph_Close);
  // The output switches' faces, the program's "ON" and "OFF" bitmaps.
  Switch_On_Picture = Output_Switch_Face(true);
  Switch_Off_Picture = Output_Switch_Face(false);
  Build_Device_Line();
  Build_Tab_Handlers();
  Build_Faults_Panel();

  // ===== the network-sync cover
  PROTEL_STOP_PANEL = new QFrame(this);
  PROTEL_STOP_PANEL->setObjectName(QStringLiteral("PROTEL_STOP_PANEL"));
  PROTEL_STOP_PANEL->setFrameShape(QFrame::Box);
  PROTEL_STOP_PANEL->setAutoFillBackground(true);
  Label44 = label(PROTEL_STOP_PANEL, "Label44", 0, 0, 480);
  Label44->setAlignment(Qt::AlignCenter);
  QFont cover = Label44->font();
  cover.setPointSize(cover.pointSize() + 6);
  cover.setBold(true);
  Label44->setFont(cover);
  Set_Font_Colour(Label44, Qt::red);
  Label44->SetCaption(Room_Net_Sync_Text());
  PROTEL_STOP_PANEL->hide();
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  // The timer repeats by nature, so it is stopped first to make this a single shot. Closing goes
  // through CloseBtnClick and thus ends the edit as a cancel.
  QObject::connect(Timer2, &QTimer::timeout, this, [this] {
    Timer2->stop();
    CloseBtnClick();
  });
  Run_Loaded_Steps(this);
}

// A window deleted while visible is hidden by the QWidget destructor, when this class's hideEvent
// can no longer be reached. Without this the published reference would go on naming a dead window.
TForm_a_room::~TForm_a_room() {
  if (isVisible()) Set_Room_Window_Ref(No_Window, 0);
}

// Runs at each opening through Prepare_Room_Editor, so a change of language shows the next time
// the window opens, without building it again.
void TForm_a_room::Set_Captions() {
  const int language = Active_Language();
  setWindowTitle(Room_Window_Caption(language));
  for (int tab = 0; tab < 6; ++tab) TabControl1->setTabText(tab, Room_Tab_Caption(tab, language));
  Label1->SetCaption(Text_Of_Language({"Room number", "Αριθμός δωματίου", "Zimmer Nummer"}, language));
  Label2->SetCaption(Room_Number_Hint(language));
  Label41->SetCaption(Text_Of_Language({"Floor", "Όροφος", "Etage"}, language));
  Label3->SetCaption(Text_Of_Language({"Customer", "Ενοικιαστής", "Vermieter"}, language));
  Label4->SetCaption(Text_Of_Language({"Date", "Ενοικίαση", "Von"}, language));
  Label5->SetCaption(Text_Of_Language({"Until", "Μέχρι", "Bis"}, language));
  PMS_Enabled->setText(Text_Of_Language({"Controlled by PMS", "Διαχειρίζεται από το PMS", "Vom PMS verwaltet"}, language));
  Virtual_Check->setText(Text_Of_Language({"Virtual room", "Εικονικό δωμάτιο", "Virtueller Raum"}, language));
  Label31->SetCaption(Text_Of_Language(
      {"Message to display when customer gets in", "Μήνυμα με εισαγωγή πελάτη", "Nachricht mit dem Zimmereintritt"},
      language));
  MyCheckBox1->setText(Text_Of_Language({"Wakeup enable", "Ενεργή αφύπνιση", "Weckruf aktiv"}, language));
  MyCheckBox2->setText(Text_Of_Language({"Daily", "Καθημερινά", "Taeglich"}, language));
  for (int i = 0; i < 8; ++i) Facility_Checks[static_cast<std::size_t>(i)]->setText(Text_Of_Language(Facility_Captions[i], language));
  AmeaAccess->setText(Text_Of_Language({"Wheelchair access", "Πρόσβαση ΑΜΕΑ", "Rollstuhlzugang"}, language));
  for (int i = 0; i < 4; ++i) Capacity_Radios[static_cast<std::size_t>(i)]->setText(Text_Of_Language(Capacity_Captions[i], language));
  Label42->SetCaption(Text_Of_Language({"with", "με", "mit"}, language));
  Label8->SetCaption(Text_Of_Language({"Temperature offset:", "Offset θερμοκρασίας:", "Offset Temperatur:"}, language));
  Zesto_Alarm_Check->setText(Text_Of_Language({"Set thermostat as a high temperature alarm",
                                               "Τοποθέτηση θερμοστάτη ως ειδοποίηση υψηλής θερμοκρασίας",
                                               "Einbau Thermostat als Warnung fuer hoher Temperatur"},
                                              language));
  Label39->SetCaption(Text_Of_Language({"Upper limit to wake the alarm", "Οριο πάνω από το οποίο θα εγείρεται η ειδοποίηση",
                                        "Limit fuer die Warnung"},
                                       language));
  Label40->SetCaption(Text_Of_Language({"<b>ATTENTION</b>: <u>This apllies to all rooms</u>",
                                        "<b>ΠΡΟΣΟΧΗ</b>: <u>εφαρμόζεται σε όλα τα δωμάτια</u>",
                                        "<b>VORSICHT</b>: <u>wird bei allen Zimmern angewendet</u>"},
                                       language));
  IO_Panel->setTabText(Room_Copy_Page,
                       Text_Of_Language({"Copy automations", "Ομαδική ρύθμιση", "Gruppeneinstellung"}, language));
  // The tab shows the number of the output, not of the page: the first one reads "IO3".
  for (int page = 0; page < 9; ++page) {
    const int output = Room_Page_Outputs[static_cast<std::size_t>(page)];
    IO_Panel->setTabText(page, QStringLiteral("IO%1").arg(output));
  }
  Set_Output_Captions(language);
  Set_Key_Captions(language);
  Set_Device_Captions(language);
  Set_Fault_Captions(language);
  Set_Internet_Captions(language);
  Set_Tab_Captions(language);
  const TRoom_Window_Buttons buttons = Room_Window_Buttons(language);
  OkBtn->SetCaption(buttons.Ok);
  OkBtn->resize(buttons.Ok_Width, OkBtn->height());
  CloseBtn->SetCaption(buttons.Close);
  // The button's width depends on the language, so its left edge is worked out anew to keep the
  // right one 3 pixels from the border. A width of 110 gives 720 - 3 - 110 = 607.
  CloseBtn->setGeometry(Room_Window_Width - 3 - buttons.Close_Width, CloseBtn->y(), buttons.Close_Width,
                        CloseBtn->height());
}

// Clears what the previous edit left in the reused window. It has to run before Fill_Room, which
// reads options_ and would have its choice of output page undone by the reset here.
void TForm_a_room::Prepare_Room_Editor() {
  closed_by_sync_ = false;
  PROTEL_STOP_PANEL->hide();
  PROTEL_STOP_PANEL->setGeometry(104, 96, 480, 176);
  Label44->setGeometry(0, 0, 480, 176);
  twin_aa_ = 0;
  family_.clear();
  // A close still pending from an earlier sync would otherwise shut the window on the new room.
  Timer2->stop();
  Set_Captions();
  IO_Panel->setCurrentIndex(0);
  Prepare_Output_Sheets();
  Prepare_Keys_Panel();
  // The alarm is a setting of the whole hotel, so it is loaded from Settings here and not from the
  // room in Fill_Room.
  Zesto_Alarm_Check->setChecked(Settings.ZESTO_SHOW);
  Zesto_Alarm_Spin->SetValue(Settings.ZESTO_ORIO);
  // Read once per opening; Fill_Room, the rights and the suite controls all decide by this copy
  // during the edit.
  options_ = Station_Room_Editor_Options();
}

// Loads the room into the widgets. The order matters: limits come before the number, the partner
// before its display, and the rights and locks after the contents. A null room only clears
// edited_.
void TForm_a_room::Fill_Room(TRoom* room, bool from_wake_up, int column) {
  // Set before any widget is touched, because the signals of the widgets already reach handlers
  // that read it, such as Show_Suite_Partner.
  edited_ = room;
  if (!room) return;
  const TRoom_Sheet_State state = Room_Sheet_State_Of(*room);
  const TRoom_Window_Values values = Room_Window_Values_Of(*room, options_, Now());
  opened_virtual_ = room->IS_VIRTUAL;
  {
    // The nine kinds are copied in one go under the outputs' lock, so that no writer holding the
    // same lock gets in between. Edit_Room restores them after a cancel and hands them to the log
    // after OK. Index 0 is IO1.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 0; n < 9; ++n) io_kinds_at_open_[static_cast<std::size_t>(n)] = room->IO[static_cast<std::size_t>(n)].IO_KIND;
  }
  // The sheets of outputs 4..9 by the kind of module.
  const bool upper = Room_Upper_Outputs_Enabled(options_.MOD_KIND, state.Three_Outputs);
  for (int page = 3; page < 9; ++page) IO_Sheets[static_cast<std::size_t>(page)]->setEnabled(upper);
  three_outputs_ = state.Three_Outputs;
  Fill_Output_Sheets(*room);

  const TRoom_Number_Limits limits = Room_Number_Limits(opened_virtual_);
  RoomEdit->setValidator(new QIntValidator(limits.Minimum, limits.Maximum, RoomEdit));
  // Has to precede setText, which cuts a text longer than the maximum length. With the limit of
  // the previous room still in force, a longer number could lose digits.
  RoomEdit->setMaxLength(limits.Max_Digits);
  RoomEdit->setText(QString::number(values.Number));
  // A letter of 0 means the room has none; it becomes an empty text and not a null character.
  Room_Letter->setText(values.Letter ? QString(QChar::fromLatin1(values.Letter)) : QString());
  Orofos_Edit->SetValue(values.Floor);
  CustomerEdit->setText(values.Customer);
  Show_Date(RentDateEdit, values.Arrival_Date);
  Show_Time(RentTimeEdit, values.Arrival_Time);
  Show_Date(LeaveDateEdit, values.Departure_Date);
  Show_Time(LeaveTimeEdit, values.Departure_Time);
  PMS_Enabled->setChecked(values.Pms_Enabled);
  PMS_Enabled->setVisible(options_.PROT_SYNC);
  Virtual_Check->setChecked(values.Is_Virtual);
  // A room that belongs to a family or has family members of its own cannot change between real
  // and virtual, as the links between the rooms rest on that state.
  Virtual_Check->setEnabled(!(room->FAMILY_PARENT || (room->FAMILY_MEMBERS && !room->FAMILY_MEMBERS->isEmpty())));
  const TRoom_Tenant_Buttons tenant = Room_Tenant_Buttons(options_, state);
  GI_Btn->setVisible(tenant.GI_Btn);
  GO_Btn->setVisible(tenant.GO_Btn);

  for (int i = 0; i < 8; ++i) Facility_Checks[static_cast<std::size_t>(i)]->setChecked(values.Facilities[static_cast<std::size_t>(i)]);
  AmeaAccess->setChecked(values.Amea_Access);
  // A category outside 1 to 4 is shown as the nearest one, 0 as one bed and 7 as four, which also
  // keeps the index inside the array.
  Capacity_Radios[static_cast<std::size_t>(std::clamp(values.Category, 1, 4) - 1)]->setChecked(true);
  twin_aa_ = values.Twin_AA;
  family_ = values.Family;
  // Called by hand although the suite tick triggers it too: toggled is emitted only when the tick
  // changes, and at that moment twin_aa_ did not yet hold this room's partner.
  Show_Suite_Partner();
  Temp_Edit->SetValue(values.Temp_Offset);
  In_Msg_Memo->SetText(values.Message);
  MyCheckBox1->setChecked(values.Wake_Up);
  MyCheckBox2->setChecked(values.Wake_Daily);
  Show_Date(DateEdit1, values.Wake_Date);
  // Without an active wake-up, or with a time of 0, the field is emptied, so that the time of the
  // room edited before does not stay in it.
  if (values.Wake_Up && values.Wake_Time != 0) Show_Time(TimeEdit1, values.Wake_Time);
  else TimeEdit1->clear();
  MyEdit1->setText(values.Wake_Message);

  // The first sheet; a family room has no wake-up, automation or room-data sheet.
  const TRoom_Initial_Sheet sheet = Room_Initial_Sheet(options_, column, from_wake_up);
  for (int tab : {Tab_Wake_Up, Tab_Automations, Tab_Room_Data}) TabControl1->setTabVisible(tab, !room->IS_VIRTUAL);
  // A negative page means that no output was asked for, and the first page chosen in
  // Prepare_Room_Editor stays.
  if (sheet.IO_Page >= 0) IO_Panel->setCurrentIndex(sheet.IO_Page);
  TabControl1->setCurrentIndex(sheet.Tab);
  // setCurrentIndex emits nothing when the tab is already the current one, so the handler is
  // called directly to refresh the sheet for the new room.
  TabControl1Change();
  Apply_Room_Editor_Rights();

  // The tenant fields, locked while the PMS or a rented family owns the tenant, and the
  // name while a staff member owns a key.
  const bool locked = Room_Tenant_Locked(options_, state);
  for (QWidget* field : std::initializer_list<QWidget*>{CustomerEdit, RentDateEdit, RentTimeEdit, LeaveDateEdit, LeaveTimeEdit})
    field->setEnabled(!locked);
  // This can only switch the name off. Writing the condition straight into setEnabled would lift
  // the lock the loop above has just set.
  if (Room_Key_Controls(options_, state.Staff_Key).Customer_Locked) CustomerEdit->setEnabled(false);
  Fill_Keys_Panel();
  Fill_Internet_Panel();
  Fill_Tabs();
  // Counts output numbers from 1 to 9, not pages or array indexes.
  for (int n = 1; n <= 9; ++n) Update_IO_Controls(n);
  Show_Device_Info();
  IO_PanelChange();
  Show_Flag_Labels();
  // With a staff key only the name is locked, and the focus goes to the arrival time. When the
  // tenant is locked as a whole, neither field takes it.
  if (CustomerEdit->isEnabled()) CustomerEdit->setFocus();
  else if (RentTimeEdit->isEnabled()) RentTimeEdit->setFocus();
}

// Both labels stay in place and only change colour. V is red for a virtual room; PMS is blue when
// synchronisation is on and the box is ticked, so a ticked box alone leaves it faded.
void TForm_a_room::Show_Flag_Labels() {
  Set_Font_Colour(V_Label, Virtual_Check->isChecked() ? QColor(Qt::red) : Label_Colour(Faded_Label_Colour));
  const bool pms = options_.PROT_SYNC && PMS_Enabled->isChecked();
  Set_Font_Colour(PmsIs_Label, pms ? QColor(Qt::blue) : Label_Colour(Faded_Label_Colour));
}

// Shows the partner only while the suite tick is set and twin_aa_ leads to a room; otherwise the
// label reads "--". Removing the tick does not clear twin_aa_, so ticking it again brings the same
// partner back. The picker also needs the right to the room sheets and a room outside a family.
void TForm_a_room::Show_Suite_Partner() {
  const bool suite = Facility_Checks[Twin_Room_Flag - 1]->isChecked();
  const TRoom* twin = twin_aa_ != 0 ? Get_Room_By_AA(twin_aa_) : nullptr;
  const bool in_family = edited_ && edited_->FAMILY_PARENT;
  DropDownBtn->setEnabled(suite && !in_family && Room_Editor_Rights(options_).Room_Sheets);
  Label42->setEnabled(suite && twin);
  Label43->setEnabled(suite && twin);
  Label43->SetCaption(suite && twin ? Get_Room_Number_Str(twin) : QStringLiteral("--"));
  Layout_Suite_Partner(20);
}

// Fits the label to its text and the bevel around it, half the margin on each side. A label 30
// wide with a margin of 20 gets a bevel 50 wide and starts 10 pixels inside it. The bevel's left
// edge stays put, so longer numbers grow to the right, away from the picker's button.
void TForm_a_room::Layout_Suite_Partner(int bevel_margin) {
  Label43->resize(Label43->fontMetrics().horizontalAdvance(Label43->text()) + 2, Label43->height());
  Bevel16->resize(Label43->width() + bevel_margin, Bevel16->height());
  Label43->move(Bevel16->x() + bevel_margin / 2, Label43->y());
  Center_Vert_On(Label43, Bevel16);
  Place_Left_Of(DropDownBtn, Bevel16, 4);
}

void TForm_a_room::Apply_Room_Editor_Rights() {
  const TRoom_Editor_Rights rights = Room_Editor_Rights(options_);
  RoomEdit->setEnabled(rights.Number_And_Letter);
  Room_Letter->setEnabled(rights.Number_And_Letter);
  PMS_Enabled->setEnabled(rights.Number_And_Letter);
  // In Qt a disabled panel disables its children too, while a child switched off on its own stays
  // off when the panel is enabled again. The separate states set elsewhere therefore survive this
  // loop.
  for (QWidget* part : std::initializer_list<QWidget*>{Orofos_Edit, CopyTabSheet, Temp_Panel, Maintance_Panel, RoomStoixeiaPanel})
    part->setEnabled(rights.Room_Sheets);
  Enable_Internet_Panel(rights.Room_Sheets);
}

// The common end of every edit, whether confirmed, cancelled or closed by the sync. Edit_Room
// calls it after the values are applied and the group copy has run, since it empties the group
// list. edited_ goes last, and from then on late messages find no room to act on.
void TForm_a_room::End_Room_Edit() {
  Timer2->stop();
  if (waiting_answer_) End_Answer_Wait(false);
  group_aas_.clear();
  Clear_Extra_Rooms();
  Set_Room_Window_Ref(No_Window, 0);
  edited_ = nullptr;
}

// Only reads the widgets and leaves the room alone. OkBtnClick uses the result for the check and
// Edit_Room reads it again for the apply, so both see the same fields. A field left empty must
// have a value here: an empty number becomes 0, an empty date 0.
TRoom_Window_Values TForm_a_room::Values() const {
  TRoom_Window_Values values;
  values.Number = RoomEdit->text().toInt();
  const QString letter = Room_Letter->text().toUpper();
  values.Letter = Room_Letter_Of_Str(letter);
  values.Floor = static_cast<int16_t>(Orofos_Edit->AsInteger());
  values.Customer = CustomerEdit->text();
  values.Arrival_Date = Date_Of(RentDateEdit);
  values.Arrival_Time = Time_Of(RentTimeEdit);
  values.Departure_Date = Date_Of(LeaveDateEdit);
  values.Departure_Time = Time_Of(LeaveTimeEdit);
  values.Pms_Enabled = PMS_Enabled->isChecked();
  values.Is_Virtual = Virtual_Check->isChecked();
  for (int i = 0; i < 8; ++i) values.Facilities[static_cast<std::size_t>(i)] = Facility_Checks[static_cast<std::size_t>(i)]->isChecked();
  values.Amea_Access = AmeaAccess->isChecked();
  values.Category = 1;
  for (int i = 0; i < 4; ++i)
    if (Capacity_Radios[static_cast<std::size_t>(i)]->isChecked()) values.Category = i + 1;
  // The partner remembered in twin_aa_ counts only while the suite tick is set; without it the
  // room is saved with no partner.
  values.Twin_AA = values.Facilities[Twin_Room_Flag - 1] ? twin_aa_ : 0;
  values.Temp_Offset = Temp_Edit->Value();
  values.Zesto_Show = Zesto_Alarm_Check->isChecked();
  values.Zesto_Orio = Zesto_Alarm_Spin->Value();
  values.Message = In_Msg_Memo->Text();
  values.Wake_Up = MyCheckBox1->isChecked();
  values.Wake_Daily = MyCheckBox2->isChecked();
  // A daily wake-up ignores the date field and takes today; trunc drops the time of day, so
  // 45000.75 becomes 45000.
  values.Wake_Date = values.Wake_Daily ? std::trunc(Now()) : Date_Of(DateEdit1);
  values.Wake_Time = Time_Of(TimeEdit1);
  values.Wake_Message = MyEdit1->text();
  values.Family = family_;
  values.Has_Outputs = true;
  values.Outputs = Output_Sheets();
  return values;
}

// Nothing is saved here: accept only ends exec in Edit_Room, which then applies the values. A
// refused check returns with the window still open and the entries kept, so they can be corrected.
void TForm_a_room::OkBtnClick() {
  if (!edited_) return;
  const TRoom_Check_Result check = Check_Room_Window(*edited_, Values(), Now(), Active_Language());
  switch (check.Check) {
    case TRoom_Check::Passed:
      accept();
      return;
    case TRoom_Check::Database_Lost:
    case TRoom_Check::Past_Wake_Up:
      Msg_Box(check.Text, check.Caption, check.Flags);
      return;
    case TRoom_Check::Duplicate:
      Msg_Box(check.Text, check.Caption, check.Flags);
      // The message box runs its own event loop, in which the sync timer may have closed this
      // window, so it is tested for being visible before it takes the focus.
      if (isVisible() && RoomEdit->isEnabled()) RoomEdit->setFocus();
      return;
    case TRoom_Check::Ask_Suite:
      // The room data sheet comes to the front first, so that the suite partner can be seen behind
      // the question.
      TabControl1->setCurrentIndex(Tab_Room_Data);
      if (Msg_Box_Result(check.Text, check.Flags, check.Caption) == Yes_Answer) accept();
      return;
  }
}

// Escape and the sync timer come through here as well, so a disabled Close button holds them back
// just as it does a click.
void TForm_a_room::CloseBtnClick() {
  if (CloseBtn->isEnabled() && CloseBtn->isVisible()) reject();
}

void TForm_a_room::TabControl1Change() {
  // A tab bar without a current tab reports -1, which is taken as the first sheet.
  const int tab = std::max(0, TabControl1->currentIndex());
  // The fault list is filtered before its sheet comes up, so it does not appear with the old
  // contents first.
  if (tab == Tab_Maintenance && edited_) Apply_Fault_Filter();
  Sheets->setCurrentIndex(tab);
  Tabs_Changed(tab);
}

// The choice changes only twin_aa_ and the display; the room itself gets its partner when the
// values are applied after OK. A room with a staff key is refused before the picker opens.
void TForm_a_room::DropDownBtnClick() {
  if (!edited_) return;
  if (Room_Has_Staff_Key(edited_)) {
    Msg_Box(Text_Of_Language({"You cannot connect it with another room\rbecause there is at least one employee living in it !",
                              "Στο δωμάτιο μένει κάποιος υπάλληλος.\rΔε γίνεται να συνδεθεί με άλλο δωμάτιο !",
                              "In diesem Zimmer wohnt ein Mitarbeiter.\rKann nicht mit einem anderen Zimmer verbunden werden!"},
                             Active_Language()),
            Text_Of_Language({"ERROR", "ΛΑΘΟΣ", "Fehler"}, Active_Language()), 16);
    return;
  }
  TRoom* twin = twin_aa_ != 0 ? Get_Room_By_AA(twin_aa_) : nullptr;
  // Rooms with PMS guests may join only a room without any.
  const bool allow_pms_guests = !Room_Has_PMS_Guests(edited_, 1);
  // Leaving the picker without a choice keeps the present partner. A confirmed choice of no room
  // arrives as null and is stored as 0.
  if (!Select_Twin_Room(DropDownBtn, DropDownBtn->rect(), edited_, allow_pms_guests, twin)) return;
  twin_aa_ = twin ? twin->AA : 0;
  Show_Suite_Partner();
  // After a choice the partner's labels are on and the bevel hugs the number.
  Label42->setEnabled(true);
  Label43->setEnabled(true);
  Layout_Suite_Partner(6);
}

// Escape closes the window only with no modifier held and no drop-down open; with one open the key
// is left for it. Enter is taken only on the wake-up tick, and false hands the other keys back to
// the caller.
bool TForm_a_room::Form_Key(QKeyEvent* key) {
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !Form_Has_Open_DropDown(this)) {
    CloseBtnClick();
    return true;
  }
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && focusWidget() == MyCheckBox1) {
    MyCheckBox1ByPressedEnterEvent();
    return true;
  }
  return false;
}

// Ignores an AA of 0 and rooms other than the one being edited. Otherwise it blocks the window
// with the cover at once and lets Timer2 close it a second later, which leaves time to read the
// text.
void TForm_a_room::Net_Sync(int32_t aa) {
  if (aa == 0 || !edited_ || aa != edited_->AA) return;
  // Edit_Room looks at this after exec and then leaves the output kinds as they are, instead of
  // putting those from the opening back over them.
  closed_by_sync_ = true;
  // A switch's answer wait ends as a time-out, without its message.
  if (waiting_answer_) End_Answer_Wait(false);
  PROTEL_STOP_PANEL->setGeometry(rect());
  Label44->setGeometry(PROTEL_STOP_PANEL->rect());
  PROTEL_STOP_PANEL->show();
  PROTEL_STOP_PANEL->raise();
  // The pickers and the fault dialog close; the PMS customers window hears of the change
  // (it closes, and its move window with it).
  for (const std::atomic<WindowHandle>* dialog : {&Copy_To_Window_Handle, &Select_Twin_Window_Handle, &Blabi1_Window_Handle})
    if (const WindowHandle handle = dialog->load(); handle != No_Window) PostMessage(handle, WM_CLOSE, 0, 0);
  // The handle is read once, so the test and the post use the same value. The AA goes through
  // uint32_t to keep a negative one from filling the upper half of a 64-bit parameter; the reverse
  // cast, as in handleMessage, gives it back: -1 travels as 4294967295.
  if (const WindowHandle guests = PMS_Customers_Window_Handle.load(); guests != No_Window)
    PostMessage(guests, WM_NET_SYNC, static_cast<uintptr_t>(static_cast<uint32_t>(aa)), 0);
  Timer2->start();
}

// The handle is published here and not in Fill_Room, so others can find the window only while it
// is on screen.
void TForm_a_room::showEvent(QShowEvent* event) {
  TRoom_Dialog::showEvent(event);
  if (edited_) Set_Room_Window_Ref(handle(), edited_->AA);
  Show_Old_Values();
  Fill_Group_Rooms();
  if (CustomerEdit->isEnabled()) {
    // Drops a selection and puts the cursor at the end, so that the first key typed adds to the
    // customer's name and does not replace it.
    CustomerEdit->deselect();
    CustomerEdit->end(false);
  }
}

// Reached however the window goes away. Clearing the reference here stops it being found between
// the end of exec and End_Room_Edit, which clears it once more.
void TForm_a_room::hideEvent(QHideEvent* event) {
  Timer2->stop();
  Set_Room_Window_Ref(No_Window, 0);
  TRoom_Dialog::hideEvent(event);
}

// Answers and device states count only for the room being edited, so a late one for an earlier
// room does nothing, yet is still reported as handled. Key changes are passed on without that
// test, and other messages go to the base class.
intptr_t TForm_a_room::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_GPIO_ANSWER) {
    // The answer of this room's module only.
    const auto aa = static_cast<int32_t>(static_cast<uint32_t>(wParam));
    if (aa != 0 && edited_ && aa == edited_->AA) Answer_Received();
    return 0;
  }
  if (msg == WM_DEVICE_STATE) {
    const auto aa = static_cast<int32_t>(static_cast<uint32_t>(wParam));
    if (aa != 0 && edited_ && aa == edited_->AA) Show_Device_Info(lParam == 3);
    return 0;
  }
  if (msg == WM_KEYS_CHANGED) {
    Keys_Changed(static_cast<int32_t>(static_cast<uint32_t>(wParam)), static_cast<int>(lParam));
    return 0;
  }
  return TRoom_Dialog::handleMessage(msg, wParam, lParam);
}

// Makes the window on first use, without a parent, and hands out the same one until
// Free_Room_Window deletes it.
TForm_a_room& Room_Window() {
  if (!room_window) room_window = new TForm_a_room();
  return *room_window;
}

void Free_Room_Window() { delete room_window.data(); }

// Returns true only when the values were applied; a null room, an empty room list, a cancel, a
// close by the sync and a failed apply all give false. The call blocks in exec, during which
// messages still reach the window.
bool Edit_Room(QWidget* owner, const QRect& rect, TRoom* room, bool from_wake_up, int column) {
  if (!room || Rooms_List.Count() == 0) return false;
  TForm_a_room& form = Room_Window();
  form.Prepare_Room_Editor();
  form.Fill_Room(room, from_wake_up, column);
  form.Place_At(owner, rect, 0, 0);
  const bool confirmed = form.exec() == QDialog::Accepted;
  bool applied = false;
  if (confirmed) {
    // Only one of IO1..IO8 drives IO9.
    form.Apply_Follow_Me(0);
    // Read after Apply_Follow_Me, so that its changes to the output sheets are part of what is
    // logged and applied.
    const TRoom_Window_Values values = form.Values();
    Log_Kind_9_Saved(*room, form.IOKindsAtOpen(), values.Outputs);
    applied = Apply_Room_Window(*room, values);
    // The other rooms of the group are touched only once this room has taken the values.
    if (applied) form.Run_Group_Copy();
  } else if (!form.ClosedBySync()) {
    // The outputs switched by hand keep their state, not the manual rule.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 0; n < 9; ++n) room->IO[static_cast<std::size_t>(n)].IO_KIND = form.IOKindsAtOpen()[static_cast<std::size_t>(n)];
  }
  form.End_Room_Edit();
  return applied;
}

}  // namespace zento
