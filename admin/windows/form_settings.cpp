/*
 * Runs the modal system settings dialog, which shows the global Settings on tabbed pages and
 * writes them back when the user confirms. The constructor builds the pages and wires their
 * controls, then Load fills them. Btn_OkClick checks the input, Copy_In stores it, and closeEvent
 * posts the change messages to the main window. Some buttons act at once through hooks or the PMS
 * interface, so their effects do not wait for OK. Link and device messages reach handleMessage,
 * which updates the buttons or passes them to the device pages.
 */
#include "admin/windows/form_settings.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPoint>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "admin/printout_rules/printout_table.h"
#include "admin/windows/autostart.h"
#include "admin/windows/ip_parts_edit.h"
#include "admin/windows/settings_pictures.h"
#include "admin/windows/settings_device_pages.h"
#include "admin/windows/virtual_rooms.h"
#include "components/date_edit.h"
#include "components/tab_painter.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "core/events/event_codes.h"
#include "core/guests/logged_user.h"
#include "core/events/language.h"
#include "core/rooms/room_grid_columns.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "mainwindow/services/key_card_windows.h"

namespace zento {

// Holds the handle of the open settings window, or No_Window. The constructor sets it once the
// controls are loaded; closeEvent and the destructor clear it, but only while it still names their
// own window.
std::atomic<WindowHandle> Settings_Wnd_Handle{No_Window};

namespace {

// Refresh_Pms_Buttons compares fias_state_ with this value to offer Disconnect and Sync, and with
// 0 to offer Connect. A state that is neither leaves all three buttons greyed.
constexpr int Fias_Ready = 9;

QString Tr(int language, const char* english, const char* greek, const char* german) {
  return Printout_Text(language, english, greek, german);
}

// Only the hour and minute are passed on, so seconds in the stored value do not reach the edit.
void Set_Time(TTimeEdit* edit, TDateTime value) {
  const QTime time = To_QDateTime(value).time();
  edit->SetValueHour(time.hour());
  edit->SetValueMin(time.minute());
}

// Rebuilds the value from hour and minute alone, so whatever date or seconds the edit carries are
// dropped: an edit at 14:30:45 gives Encode_Time(14, 30, 0).
TDateTime Time_Of_Edit(const TTimeEdit* edit) {
  const QTime time = To_QDateTime(edit->Time()).time();
  return Encode_Time(time.hour(), time.minute(), 0);
}

// Relies on No_Yes putting YES at index 1. A list with nothing selected has index -1 and counts as
// NO here, which is why Copy_In tests the index itself for the lists that Load may leave empty.
bool Yes(const QComboBox* box) { return box->currentIndex() == 1; }

// A field of a page's form together with its label.
void Set_Row_Enabled(QWidget* field, bool enabled) {
  field->setEnabled(enabled);
  // The label is found through the form layout of the page, so the field must already have a
  // parent. With another kind of layout, or a row without a label, only the field itself changes.
  if (auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout()))
    if (QWidget* label = form->labelForField(field)) label->setEnabled(enabled);
}

QSpinBox* Spin(QWidget* parent, const char* name, int min, int max, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  // The range must be set before the value. A new QSpinBox allows 0 to 99, so a start value of
  // 5005 would otherwise be cut to 99. The same clamping applies later in Load: a stored MAX_EVE
  // of 5 shows as 10, and OK then saves 10.
  spin->setRange(min, max);
  spin->setValue(value);
  return spin;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text, bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// The events list's names in bit order, as the language table has them.
QStringList Gs_Show_Names(int language) {
  // The position in this list is the bit number in GS_SHOW, which Load and Copy_In read and write
  // by row. Inserting or moving an entry would give stored bits another meaning, so new names
  // belong at the end. The 28 entries fill rows 0 to 27, and the two names added below take rows
  // 28 and 29.
  static const int entries[] = {35, 36, 37, 38, 39, 40, 55, 56, 45, 46, 57, 61, 47, 52, 53, 59,
                                60, 64, 65, 42, 41, 66, 77, 100, 112, 113, 114, 120};
  const TLang_Table& table = Lang_Table_Of(language);
  QStringList names;
  for (int entry : entries) names << table[static_cast<size_t>(entry)];
  names << Tr(language, "Disconnected", "Αποσύνδεση", "Getrennt") << QStringLiteral("Make my Room");
  return names;
}

}  // namespace

// Blocks in exec until the form closes, then reads the result while the form is still alive on the
// stack. Rooms_Created can be true although Accepted is false, because virtual rooms are saved by
// their own button and Cancel does not take them back.
TSettings_Form_Result Show_Settings_Form(const TSettings_Form_Hooks& hooks, QWidget* owner, const QRect& rect) {
  TForm_Settings form(hooks, Language_Index, owner);
  if (owner) Place_Form_At_Rect(owner, rect, &form, 0, 0);
  form.exec();
  return {form.Accepted(), form.Rooms_Created()};
}

// The order of the steps matters: the pages come first, then the device parts that go into two of
// them, then the signals, and Load last, since its handlers touch controls on several pages.
// language_ has to be set in the initializer list because the builders use it for their texts.
TForm_Settings::TForm_Settings(TSettings_Form_Hooks hooks, int language, QWidget* parent)
    : TDialogBase(parent), MessageReceiver(this), hooks_(std::move(hooks)), language_(language) {
  setObjectName(QStringLiteral("Form_Settings"));
  setWindowTitle(Tr(language, "System settings", "Ρυθμίσεις συστήματος", "System settings"));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // The selected tab stands out: filled blue with white text.
  new TTab_Painter(PageControl1);
  PageControl1->setUsesScrollButtons(false);  // every tab stays in sight
  // The tabs must be added in the order of TSettings_Page. Its values are cast to tab indexes in
  // the page handler below, in Btn_OkClick and in keyPressEvent.
  PageControl1->addTab(Build_General(), QStringLiteral("General"));
  PageControl1->addTab(Build_Appearance(), QStringLiteral("Appearance"));
  PageControl1->addTab(Build_Other(), QStringLiteral("Other"));
  PageControl1->addTab(Build_Events(), QStringLiteral("Events Window"));
  PageControl1->addTab(Build_Key_Coding(), QStringLiteral("Key Coding"));
  PageControl1->addTab(Build_Pms(), QStringLiteral("PMS/Quarlen/Lists"));
  PageControl1->addTab(Build_Upgrade(), QStringLiteral("Room upgrade"));
  // Needs key_column_ and upgrade_column_, which Build_Key_Coding and Build_Upgrade have just
  // created.
  Build_Device_Pages();
  layout->addWidget(PageControl1, 1);

  auto* below = new QHBoxLayout;
  below->addWidget(new QLabel(QStringLiteral("Multiuser"), this));
  Multiuser_Radio = No_Yes(this, QStringLiteral("Multiuser_Radio"));
  Multiuser_Radio->setToolTip(QStringLiteral("If not selected, users will have access to everything"));
  below->addWidget(Multiuser_Radio);
  below->addWidget(new QLabel(Tr(language, "Auto log off", "Αυτόματη αποσύνδεση", "Auto log off"), this));
  Autologoff_Radio = No_Yes(this, QStringLiteral("Autologoff_Radio"));
  below->addWidget(Autologoff_Radio);
  auto_logout_after_sec_Edit = Spin(this, "auto_logout_after_sec_Edit", 5, 9999, 15);
  below->addWidget(auto_logout_after_sec_Edit);
  below->addStretch(1);
  Btn_Ok = Button(this, "Btn_Ok", Settings_Save_Caption(language));
  Btn_Cancel = Button(this, "Btn_Cancel", Settings_Close_Caption(language));
  below->addWidget(Btn_Ok);
  below->addWidget(Btn_Cancel);
  layout->addLayout(below);
  connect(Btn_Ok, &QPushButton::clicked, this, [this] { Btn_OkClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
  connect(Multiuser_Radio, &QComboBox::currentIndexChanged, this, [this] { Multi_User_Changed(); });
  // Work that depends on the page being opened. The autostart label is read afresh on each visit,
  // and the one Device_Pages object is shown in the side column of whichever of its two pages is
  // entered.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == static_cast<int>(TSettings_Page::General)) TimeEdit2->setFocus();
    if (page == static_cast<int>(TSettings_Page::Other)) Refresh_Autostart();
    if (page == static_cast<int>(TSettings_Page::Key_Coding)) Device_Pages->Show_On(key_side_);
    if (page == static_cast<int>(TSettings_Page::Room_Upgrade)) Device_Pages->Show_On(upgrade_side_);
    // Row 26 of the events list can be changed only while the temperature column is switched on.
    // The list box on the Appearance page is asked, not the saved setting, so an unsaved choice
    // already counts. Greying the row leaves its tick as it was, and Copy_In still saves it. The
    // count test keeps item(26) from being null.
    if (page == static_cast<int>(TSettings_Page::Events_Window) && GS_Check_List->count() > 26) {
      QListWidgetItem* item = GS_Check_List->item(26);
      const Qt::ItemFlags flags = item->flags();
      item->setFlags(Yes(Show_Temp_Box) ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
    }
  });

  // "+" and "-" step the number edits by one.
  for (QSpinBox* edit : {Empty_Bromika_Days, Radar_Alarm_Delay_Secs_Edit, Radar_Alarm_cust_Delay_Secs_Edit,
                         Balkoni_Delay_Secs_Edit, Thermo_over_timeout_edit, Max_Events_Edit, auto_logout_after_sec_Edit})
    edit->installEventFilter(this);

  // Must be set before Load, which ends up in Refresh_Pms_Buttons and reads it there. Later
  // changes arrive as WM_FIAS_CLIENT_STATE messages.
  fias_state_ = Pms_Interfaces().Pms_Link_Ready() ? Fias_Ready : 0;
  Load();
  // Made known only now, when Device_Pages and the PMS buttons that handleMessage works on exist
  // and hold their values.
  Settings_Wnd_Handle = handle();
  PageControl1->setCurrentIndex(0);
  // The first tab is already the current one, so setCurrentIndex(0) sends no currentChanged and
  // the page handler does not set the focus. It has to be done here.
  TimeEdit2->setFocus();
  Device_Pages->Fill_Device_List();
}

// Covers a form that is destroyed without having passed through an accepted closeEvent. The
// comparison keeps it from wiping the handle of another settings window.
TForm_Settings::~TForm_Settings() {
  if (Settings_Wnd_Handle.load() == handle()) Settings_Wnd_Handle = No_Window;
}

// NO has to stay at index 0 and YES at index 1: Yes reads the choice by index, and Load writes it
// as 0 or 1.
QComboBox* TForm_Settings::No_Yes(QWidget* page, const QString& name) {
  auto* box = new QComboBox(page);
  box->setObjectName(name);
  box->addItems({Tr(language_, "NO", "OXI", "NEIN"), Tr(language_, "YES", "NAI", "JA")});
  return box;
}

// Like the other page builders, it only creates controls and their connections. The numbers given
// to Spin are start values that last until Load puts the stored settings in.
QWidget* TForm_Settings::Build_General() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  auto time = [&](const char* name) {
    auto* edit = new TTimeEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
  };
  // The numbers in the names do not follow the rows: TimeEdit3 holds R_TIME, TimeEdit1 holds
  // L_TIME and TimeEdit2 holds B_TIME. Creating them in row order also gives the Tab key that
  // order.
  TimeEdit3 = time("TimeEdit3");
  TimeEdit1 = time("TimeEdit1");
  TimeEdit2 = time("TimeEdit2");
  form->addRow(QStringLiteral("What is the default room rent rime?"), TimeEdit3);
  form->addRow(QStringLiteral("What is the default time to leave a room?"), TimeEdit1);
  form->addRow(QStringLiteral("What time a rented room is going to become dirty?"), TimeEdit2);
  Adeia_Bromika_Box = No_Yes(page, QStringLiteral("Adeia_Bromika_Box"));
  form->addRow(QStringLiteral("Empty rooms, will also become dirty automatically:"), Adeia_Bromika_Box);
  Empty_Bromika_Days = Spin(page, "Empty_Bromika_Days", 0, 7, 3);
  form->addRow(QStringLiteral("Empty rooms become dirty with period (days):"), Empty_Bromika_Days);
  LockRoomsNames_Box = No_Yes(page, QStringLiteral("LockRoomsNames_Box"));
  form->addRow(QStringLiteral("Lock Rooms Names:"), LockRoomsNames_Box);
  Erase_Keys_Radio = No_Yes(page, QStringLiteral("Erase_Keys_Radio"));
  form->addRow(QStringLiteral("Erase keys by Customer's Checkout?"), Erase_Keys_Radio);
  Log_Create_Erase_Key_Radio = No_Yes(page, QStringLiteral("Log_Create_Erase_Key_Radio"));
  form->addRow(QStringLiteral("Log keys creation and erasing:"), Log_Create_Erase_Key_Radio);
  Empty_Staff_Rooms_Radio = No_Yes(page, QStringLiteral("Empty_Staff_Rooms_Radio"));
  form->addRow(QStringLiteral("Make empty the rooms in which staff lives in"), Empty_Staff_Rooms_Radio);
  Radar_Alarm_Delay_Secs_Edit = Spin(page, "Radar_Alarm_Delay_Secs_Edit", 0, 7200, 70);
  form->addRow(QStringLiteral("Delayed alarm when employees enter or leave (sec):"), Radar_Alarm_Delay_Secs_Edit);
  Radar_Alarm_cust_Delay_Secs_Edit = Spin(page, "Radar_Alarm_cust_Delay_Secs_Edit", 0, 7200, 60);
  form->addRow(QStringLiteral("Delayed report when customers enter or leave (sec):"), Radar_Alarm_cust_Delay_Secs_Edit);
  // The edit works in seconds while BAL_DEL_Ms is in milliseconds. Load divides by 1000 and
  // Copy_In converts back, so 15 here stands for 15000 in the setting.
  Balkoni_Delay_Secs_Edit = Spin(page, "Balkoni_Delay_Secs_Edit", 2, 7200, 15);
  form->addRow(QStringLiteral("Delayed report of opened balkoni door:"), Balkoni_Delay_Secs_Edit);
  ActionByDeparture_Box = No_Yes(page, QStringLiteral("ActionByDeparture_Box"));
  form->addRow(QStringLiteral("Make the room empty when the departure passes:"), ActionByDeparture_Box);
  Action_After_Vacant_Box = No_Yes(page, QStringLiteral("Action_After_Vacant_Box"));
  form->addRow(QStringLiteral("A room becoming vacant becomes dirty:"), Action_After_Vacant_Box);
  Clean_By_DND_Box = No_Yes(page, QStringLiteral("Clean_By_DND_Box"));
  // The list is for reading only, yet Copy_In still writes its value back through the Clean_By_DND
  // hook, so Load must fill it correctly.
  Clean_By_DND_Box->setEnabled(false);
  form->addRow(QStringLiteral("Rooms become clean when DND"), Clean_By_DND_Box);
  Balkoni_Alarm_Door_Box = No_Yes(page, QStringLiteral("Balkoni_Alarm_Door_Box"));
  form->addRow(QStringLiteral("Check the balcony door before the door alarm:"), Balkoni_Alarm_Door_Box);
  return page;
}

QWidget* TForm_Settings::Build_Appearance() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  Show_Pelatis_Box = No_Yes(page, QStringLiteral("Show_Pelatis_Box"));
  form->addRow(QStringLiteral("Show Customer's name on monitor?"), Show_Pelatis_Box);
  Mouse_Over_Box = No_Yes(page, QStringLiteral("Mouse_Over_Box"));
  form->addRow(QStringLiteral("Hover mouse shows the customer's name"), Mouse_Over_Box);
  Show_Temp_Box = No_Yes(page, QStringLiteral("Show_Temp_Box"));
  form->addRow(QStringLiteral("Show temperature column?"), Show_Temp_Box);
  SHOW_AUTO_LINE_ = No_Yes(page, QStringLiteral("SHOW_AUTO_LINE_"));
  form->addRow(QStringLiteral("Room row will be selected on event"), SHOW_AUTO_LINE_);
  // Box i stands for bit i of MUTESND, so names, texts and bits share one order. A stored value of
  // 5, binary 101, shows the fire and radar alarms as muted. Both arrays need an entry for each
  // element of Mute_Boxes.
  const char* mute_names[] = {"MUTE_FIRE_BOX", "MUTE_BATH_BOX", "MUTE_RADAR_BOX", "MUTE_BALKONI_BOX", "MUTE_WAKES_BOX"};
  const char* mute_texts[] = {"Mute fire alarm:", "Mute bath bell alarm:", "Mute radar alarm:",
                              "Mute balcony door alarm:", "Mute wake-up window:"};
  for (size_t i = 0; i < Mute_Boxes.size(); ++i) {
    Mute_Boxes[i] = No_Yes(page, QString::fromLatin1(mute_names[i]));
    form->addRow(QString::fromLatin1(mute_texts[i]), Mute_Boxes[i]);
  }
  // The same order is used by the array in Load and by the four indexed assignments in Copy_In:
  // fire, bath, radar, balcony. Moving a name here means changing both of them.
  const char* disable_names[] = {"DISABLE_FIRE_BOX", "DISABLE_BATH_BOX", "DISABLE_RADAR_BOX", "DISABLE_BALKONI_BOX"};
  const char* disable_texts[] = {"Disable fire alarm in rented rooms:", "Disable bath bell alarm in rented rooms:",
                                 "Disable radar alarm in rented rooms:", "Disable balcony alarm in rented rooms:"};
  for (size_t i = 0; i < Disable_Boxes.size(); ++i) {
    Disable_Boxes[i] = No_Yes(page, QString::fromLatin1(disable_names[i]));
    form->addRow(QString::fromLatin1(disable_texts[i]), Disable_Boxes[i]);
  }
  // The list index is not the stored language number. DE is index 1 in both lists and is stored as
  // 2, while index 0 stands for 0 in the first list and for 1 in the second.
  LANG0_Box = new QComboBox(page);
  LANG0_Box->setObjectName(QStringLiteral("LANG0_Box"));
  LANG0_Box->addItems({QStringLiteral("EN"), QStringLiteral("DE")});
  form->addRow(QStringLiteral("1st language for saving events:"), LANG0_Box);
  LANG1_Box = new QComboBox(page);
  LANG1_Box->setObjectName(QStringLiteral("LANG1_Box"));
  LANG1_Box->addItems({QStringLiteral("GR"), QStringLiteral("DE")});
  form->addRow(QStringLiteral("2nd language for saving events:"), LANG1_Box);
  // The first tick goes into Settings as MINIMA_SHO. The second goes into the layouts ini file, so
  // it can differ between computers, and it can be changed only while the first is ticked.
  Show_Global_Minima_Check = Check(page, "Show_Global_Minima_Check",
                                   QStringLiteral("Show a message when a customer goes on hold"), true);
  Show_Local_Minima_Check = Check(page, "Show_Local_Minima_Check",
                                  QStringLiteral("These messages will be visible on this computer? (local setting)"), true);
  form->addRow(Show_Global_Minima_Check);
  form->addRow(Show_Local_Minima_Check);
  Show_IO_Cols_Box = No_Yes(page, QStringLiteral("Show_IO_Cols_Box"));
  form->addRow(QStringLiteral("Show automation cols"), Show_IO_Cols_Box);
  Show_RIGHT_IO_Cols_Box = No_Yes(page, QStringLiteral("Show_RIGHT_IO_Cols_Box"));
  form->addRow(QStringLiteral("Automation cols on screen"), Show_RIGHT_IO_Cols_Box);
  Controllers_Exists_Box = No_Yes(page, QStringLiteral("Controllers_Exists_Box"));
  Controllers_Warning = new QLabel(page);
  Controllers_Warning->setObjectName(QStringLiteral("Controllers_Warning"));
  Controllers_Warning->setPixmap(Warning_Pixmap(22));
  Controllers_Warning->setToolTip(No_Controllers_Warning());
  Controllers_Warning->hide();
  auto* controllers = new QHBoxLayout;
  controllers->addWidget(Controllers_Exists_Box);
  controllers->addWidget(Controllers_Warning);
  controllers->addStretch(1);
  form->addRow(QStringLiteral("Controllers Exists"), controllers);
  Export_Btn = Button(page, "Export_Btn", QStringLiteral("Εξαγωγή"));  // does nothing
  form->addRow(Export_Btn);
  // The hover choice is open only while the name is not shown permanently. Load repeats this call,
  // because the signal does not come when the stored value equals the start value.
  connect(Show_Pelatis_Box, &QComboBox::currentIndexChanged, this,
          [this] { Set_Row_Enabled(Mouse_Over_Box, !Yes(Show_Pelatis_Box)); });
  connect(Show_Global_Minima_Check, &QCheckBox::toggled, Show_Local_Minima_Check, &QWidget::setEnabled);
  // Io_Cols_Changed runs first because it may set the other list back to NO, and the balloon must
  // describe the pair as it ends up. That reset sends its own signal, so a balloon can appear at
  // the other list first and is then followed by this one.
  connect(Show_IO_Cols_Box, &QComboBox::currentIndexChanged, this, [this] {
    Io_Cols_Changed();
    Show_Column_Balloon(Show_IO_Cols_Box);
  });
  connect(Show_RIGHT_IO_Cols_Box, &QComboBox::currentIndexChanged, this,
          [this] { Show_Column_Balloon(Show_RIGHT_IO_Cols_Box); });
  // The warning icon and the balloon are both handled in Controllers_Changed, which tells loading
  // from a choice by the user.
  connect(Controllers_Exists_Box, &QComboBox::currentIndexChanged, this, [this] { Controllers_Changed(); });
  return page;
}

QWidget* TForm_Settings::Build_Other() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  Divisor_Box = new QComboBox(page);
  Divisor_Box->setObjectName(QStringLiteral("Divisor_Box"));
  Divisor_Box->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  form->addRow(QStringLiteral("Rooms to check every second"), Divisor_Box);
  EKSODOS_DELAY_BOX = new QComboBox(page);
  EKSODOS_DELAY_BOX->setObjectName(QStringLiteral("EKSODOS_DELAY_BOX"));
  // Gives 11 items, from 0 to 20 in steps of two, so item 3 reads 6 seconds. Load and Copy_In
  // translate between item and setting with Eks_Del_Item and Eks_Del_Of, which must agree with
  // this step.
  for (int seconds = 0; seconds <= 20; seconds += 2) EKSODOS_DELAY_BOX->addItem(QString::number(seconds));
  form->addRow(QStringLiteral("Delayed report of customer outgoing"), EKSODOS_DELAY_BOX);
  Thermostat_internal_Check =
      Check(page, "Thermostat_internal_Check", QStringLiteral("Thermostat resides in BT-internal"), false);
  form->addRow(Thermostat_internal_Check);
  // Seconds on screen, milliseconds in THER_SECS: a stored 30000 shows as 30.
  Thermo_over_timeout_edit = Spin(page, "Thermo_over_timeout_edit", 10, 1800, 30);
  form->addRow(QStringLiteral("Thermostat will trigger when exceeds limit more than"), Thermo_over_timeout_edit);
  // The index itself is stored in MOD_KIND, so the order of these three items is part of the saved
  // setting.
  Modules_Box = new QComboBox(page);
  Modules_Box->setObjectName(QStringLiteral("Modules_Box"));
  Modules_Box->addItems({QStringLiteral("Xport Only"), QStringLiteral("NetPort Only"), QStringLiteral("Mixed (auto)")});
  form->addRow(QStringLiteral("Ethernet modules:"), Modules_Box);
  Alarm_Mini_Bar_after_CheckOut_Check =
      Check(page, "Alarm_Mini_Bar_after_CheckOut_Check", QStringLiteral("ALARM mini-bar after checkout ?"), false);
  form->addRow(Alarm_Mini_Bar_after_CheckOut_Check);

  auto* tools = new QGridLayout;
  auto* backup = Button(page, "Backup_Btn", QStringLiteral("Database Backup"));
  auto* stats = Button(page, "Statistics_Btn", QStringLiteral("Database Statistics"));
  auto* com = Button(page, "Com_Settings_Btn", QStringLiteral("Communication Settings"));
  auto* zip = Button(page, "Zip_Logs_Btn", QStringLiteral("Zip logs"));
  auto* create = Button(page, "Create_Virtual_Btn", QStringLiteral("Create virtual rooms"));
  // Not a setting: neither Load nor Copy_In touches it. It only gives the number of rooms to
  // Create_Virtual_Rooms_BtnClick, which sets it back to 0.
  Virtual_Rooms_Edit = Spin(page, "Virtual_Rooms_Edit", 0, 80, 0);
  auto* set_auto = Button(page, "Set_AutoStart_Btn", QStringLiteral("Set AutoStart"));
  auto* remove_auto = Button(page, "Remove_AutoStart_Btn", QStringLiteral("Remove AutoStart"));
  Autostart_Label = new QLabel(page);
  Autostart_Label->setObjectName(QStringLiteral("Autostart_Label"));
  tools->addWidget(backup, 0, 0);
  tools->addWidget(stats, 0, 1);
  tools->addWidget(com, 0, 2);
  tools->addWidget(zip, 1, 0);
  tools->addWidget(create, 1, 1);
  tools->addWidget(Virtual_Rooms_Edit, 1, 2);
  tools->addWidget(set_auto, 2, 0);
  tools->addWidget(remove_auto, 2, 1);
  auto* internet = Button(page, "Internet_Btn", QStringLiteral("Internet Charge/Access"));
  auto* about = Button(page, "About_Btn", QStringLiteral("About"));
  auto* io_names = Button(page, "IO_Names_Btn", QStringLiteral("IO and access names"));
  auto* plc_names = Button(page, "PLC_IO_Names_Btn", QStringLiteral("PLC IO names"));
  tools->addWidget(internet, 2, 2);
  tools->addWidget(about, 3, 0);
  tools->addWidget(io_names, 3, 1);
  tools->addWidget(plc_names, 3, 2);
  tools->addWidget(Autostart_Label, 4, 0, 1, 3);
  form->addRow(tools);

  // Each is placed next to its button.
  auto rect_of = [](QWidget* button) { return QRect(button->mapToGlobal(QPoint(0, 0)), button->size()); };
  // A true result from the hook means there is something to announce. publish_ stays set even if
  // the user then cancels, so closeEvent posts the messages in that case too.
  connect(internet, &QPushButton::clicked, this, [this] {
    if (hooks_.Show_Internet && hooks_.Show_Internet(this)) publish_ = true;
  });
  connect(about, &QPushButton::clicked, this, [this] {
    if (hooks_.Show_About) hooks_.Show_About();
  });
  // rect_of is called at the click, not while the page is built, because the button has no final
  // place on the screen until the dialog is laid out and shown. The captures are copies, since the
  // locals are gone by then.
  connect(io_names, &QPushButton::clicked, this, [this, io_names, rect_of] {
    if (hooks_.Show_IO_Names && hooks_.Show_IO_Names(this, rect_of(io_names))) publish_ = true;
  });
  connect(plc_names, &QPushButton::clicked, this, [this, plc_names, rect_of] {
    if (hooks_.Show_PLC_IO_Names) hooks_.Show_PLC_IO_Names(this, rect_of(plc_names));
  });

  // The database test comes first, so a missing connection is reported before the hook is looked
  // at. The statistics button works the same way.
  connect(backup, &QPushButton::clicked, this, [this] {
    if (Db_Or_Message() && hooks_.Show_Backup) hooks_.Show_Backup(this);
  });
  connect(stats, &QPushButton::clicked, this, [this] {
    if (Db_Or_Message() && hooks_.Show_Statistics) hooks_.Show_Statistics(this);
  });
  connect(com, &QPushButton::clicked, this, [this] {
    if (hooks_.Show_Com_Settings) hooks_.Show_Com_Settings(this);
  });
  connect(zip, &QPushButton::clicked, this, [this] {
    if (!hooks_.Zip_Logs) return;
    QString file_name;
    // The hook fills file_name through the reference and returns 0 for success. Another number is
    // shown to the user under the error caption of the language table.
    const int error = hooks_.Zip_Logs(file_name);
    if (error == 0)
      Show(QStringLiteral("Log files successfully zipped in file\n") + file_name);
    else
      Show(QStringLiteral("Errornum ") + QString::number(error), Lang_Table_Of(language_)[LANG_ERROR]);
  });
  connect(create, &QPushButton::clicked, this, [this] { Create_Virtual_Rooms_BtnClick(); });
  // The label is refreshed whether or not the call succeeded, so it shows what Autostart_Exists
  // really finds and not what was asked for.
  connect(set_auto, &QPushButton::clicked, this, [this] {
    if (!Set_Autostart(hooks_.Program_Path)) Show(QString::fromLatin1(Autostart_Set_Failed));
    Refresh_Autostart();
  });
  connect(remove_auto, &QPushButton::clicked, this, [this] {
    // Removal is tried only when an entry exists, so pressing the button without one gives no
    // failure message.
    if (Autostart_Exists() && !Remove_Autostart()) Show(QString::fromLatin1(Autostart_Remove_Failed));
    Refresh_Autostart();
  });
  return page;
}

QWidget* TForm_Settings::Build_Events() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  GS_Check_List = new QListWidget(page);
  GS_Check_List->setObjectName(QStringLiteral("GS_Check_List"));
  for (const QString& name : Gs_Show_Names(language_)) {
    auto* item = new QListWidgetItem(name, GS_Check_List);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // QListWidget draws a check box only for an item that has a check state, so one is set even
    // though Load replaces it.
    item->setCheckState(Qt::Unchecked);
  }
  form->addRow(GS_Check_List);
  Max_Events_Edit = Spin(page, "Max_Events_Edit", 10, 100, 100);
  form->addRow(QStringLiteral("Number of events to show:"), Max_Events_Edit);
  multi_gsShow_Radio1 = No_Yes(page, QStringLiteral("multi_gsShow_Radio1"));
  form->addRow(QStringLiteral("Use per user events setting"), multi_gsShow_Radio1);
  // Its value lives in Store_Disconnections and not in Settings, so Load and Copy_In treat it
  // apart from its neighbours.
  aposindesi_save_Radio1 = No_Yes(page, QStringLiteral("aposindesi_save_Radio1"));
  form->addRow(QStringLiteral("Save \"Disconnected\" events"), aposindesi_save_Radio1);
  HasEmail_Check = Check(page, "HasEmail_Check", QStringLiteral("E-mail notices"), false);
  form->addRow(HasEmail_Check);
  Email_Settings_Btn = Button(page, "Email_Settings_Btn", QStringLiteral("Email Account Settings"));
  Email_Groups_Btn = Button(page, "Email_Groups_Btn", QStringLiteral("Email Recipients Address"));
  auto* mail = new QHBoxLayout;
  mail->addWidget(Email_Settings_Btn);
  mail->addWidget(Email_Groups_Btn);
  form->addRow(mail);
  // The buttons start greyed to match the unticked box. If Load ticks it, the toggled signal
  // enables them; if it stays unticked no signal comes, and they are already right.
  for (QPushButton* button : {Email_Settings_Btn, Email_Groups_Btn}) {
    button->setEnabled(false);
    connect(HasEmail_Check, &QCheckBox::toggled, button, &QWidget::setEnabled);
  }
  connect(Email_Settings_Btn, &QPushButton::clicked, this, [this] {
    if (hooks_.Show_Email_Settings)
      hooks_.Show_Email_Settings(this, QRect(Email_Settings_Btn->mapToGlobal(QPoint(0, 0)), Email_Settings_Btn->size()));
  });
  connect(Email_Groups_Btn, &QPushButton::clicked, this, [this] {
    if (hooks_.Show_Email_Groups) hooks_.Show_Email_Groups();
  });
  return page;
}

// key_column_ and key_side_ are left empty here. The first is handed to Device_Pages when that is
// created, the second whenever this page is shown. Only the six switches below them belong to this
// form.
QWidget* TForm_Settings::Build_Key_Coding() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Key_Coding_Page"));
  auto* columns = new QHBoxLayout(page);
  auto* form = new QVBoxLayout;
  key_column_ = new QVBoxLayout;
  form->addLayout(key_column_, 1);
  columns->addLayout(form, 1);
  key_side_ = new QVBoxLayout;
  columns->addLayout(key_side_);
  master_cleaner_is_supervisor_check = Check(page, "master_cleaner_is_supervisor_check",
                                             QStringLiteral("Master cleaner key = Supervisor Cleaner"), false);
  Inspected_Rooms_Blue_Check = Check(page, "Inspected_Rooms_Blue_Check", QStringLiteral("Inspected rooms blue"), false);
  Disable_Master_Simple_RePress_Check = Check(page, "Disable_Master_Simple_RePress_Check",
                                              QStringLiteral("Master cleaner re-press keeps an inspected room"), false);
  Clean_is_Yellow_Check = Check(page, "Clean_is_Yellow_Check", QStringLiteral("Master cleaner gives yellow"), false);
  Clean_In_Progress_is_Green_Check =
      Check(page, "Clean_In_Progress_is_Green_Check", QStringLiteral("green (not yellow)"), false);
  Disable_Net_Simple_RePress_Check = Check(page, "Disable_Net_Simple_RePress_Check",
                                           QStringLiteral("Network-key cleaner re-press keeps an inspected room"), false);
  // One index ties each switch to its picture label and to the result of Dnd_State_Pictures.
  // Master_Cleaner_Changed also hides pictures 2 and 3 by number, so a change of order here must
  // be carried over to both.
  const std::array<QCheckBox*, 6> switches{master_cleaner_is_supervisor_check, Inspected_Rooms_Blue_Check,
                                           Disable_Master_Simple_RePress_Check, Clean_is_Yellow_Check,
                                           Clean_In_Progress_is_Green_Check, Disable_Net_Simple_RePress_Check};
  for (size_t i = 0; i < switches.size(); ++i) {
    // Each switch with the picture of the room state it leads to.
    auto* row = new QHBoxLayout;
    Dnd_Pictures[i] = new QLabel(page);
    Dnd_Pictures[i]->setObjectName(QStringLiteral("Dnd_Picture") + QString::number(i + 1));
    Dnd_Pictures[i]->setFixedSize(22, 22);
    Dnd_Pictures[i]->setAlignment(Qt::AlignCenter);
    row->addWidget(Dnd_Pictures[i]);
    row->addWidget(switches[i], 1);
    form->addLayout(row);
    connect(switches[i], &QCheckBox::toggled, this, [this] { Dnd_Switches_Changed(); });
  }
  connect(master_cleaner_is_supervisor_check, &QCheckBox::toggled, this, [this] { Master_Cleaner_Changed(); });
  return page;
}

// Creates two empty columns for Device_Pages and no controls of its own.
QWidget* TForm_Settings::Build_Upgrade() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Room_Upgrade_Page"));
  auto* columns = new QHBoxLayout(page);
  upgrade_column_ = new QVBoxLayout;
  columns->addLayout(upgrade_column_, 1);
  upgrade_side_ = new QVBoxLayout;
  columns->addLayout(upgrade_side_);
  return page;
}

// Passes on the hooks that the device pages need and adds two that act on this form. Set_Busy lets
// them lock OK and Cancel while they work, and Publish makes closeEvent announce a change. hooks_
// is copied from and not moved, since the form goes on using it.
void TForm_Settings::Build_Device_Pages() {
  TDevice_Pages_Hooks hooks;
  hooks.Rom = hooks_.Rom;
  hooks.Save_Hotel_Code = hooks_.Save_Hotel_Code;
  hooks.Save_Master_Settings = hooks_.Save_Master_Settings;
  hooks.Set_Busy = [this](bool busy) { Set_Busy(busy); };
  hooks.Publish = [this] { publish_ = true; };
  hooks.Message = hooks_.Message;
  hooks.Choose_File = hooks_.Choose_Rom_File;
  hooks.Layouts_Ini = hooks_.Layouts_Ini;
  Device_Pages = new TSettings_Device_Pages(std::move(hooks), language_, key_column_, upgrade_column_, this);
  Device_Pages->Show_On(key_side_);
}

QWidget* TForm_Settings::Build_Pms() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  PMS_SYNC_Check = Check(page, "PMS_SYNC_Check", QStringLiteral("PMS synchronized"), false);
  form->addRow(PMS_SYNC_Check);
  PROTEL_LOCK_FIELDS_Check = Check(page, "PROTEL_LOCK_FIELDS_Check",
                                   QStringLiteral("Lock fields which are updated automatically (surname, name, dates)"), false);
  form->addRow(PROTEL_LOCK_FIELDS_Check);
  On_Hold_Label = new QLabel(On_Hold_Label_Text(), page);
  On_Hold_Label->setObjectName(QStringLiteral("On_Hold_Label"));
  form->addRow(On_Hold_Label);
  auto* address = new QHBoxLayout;
  Fias_Ip_Edit = new TIP_Parts_Edit(
      {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")}, page);
  Fias_Ip_Edit->setObjectName(QStringLiteral("Fias_Ip_Edit"));
  address->addWidget(Fias_Ip_Edit);
  // A stored port outside 1025 to 65534 is moved to the nearer limit when Load sets it, and OK
  // then saves that limit.
  Fias_Port_Edit = Spin(page, "Fias_Port_Edit", 1025, 65534, 5005);
  address->addWidget(Fias_Port_Edit);
  address->addStretch(1);
  Fias_Label = new QLabel(QStringLiteral("FIAS server:"), page);
  form->addRow(Fias_Label, address);
  Empty_After_Sync_Check = Check(page, "Empty_After_Sync_Check",
      QStringLiteral("At the end of synchronization, Set EMPTY the rooms not updated with customer in"), false);
  Use_Fias_for_Keys_Check =
      Check(page, "Use_Fias_for_Keys_Check", QStringLiteral("Use FIAS interface to create customer keys"), false);
  Use_Fias_for_dirty = Check(page, "Use_Fias_for_dirty",
                             QStringLiteral("Use FIAS interface to update PMS room status (clean/dirty)"), false);
  Use_Fias_for_Disturb = Check(page, "Use_Fias_for_Disturb",
                               QStringLiteral("Use FIAS interface to update PMS room status (Do Not Disturb)"), false);
  for (QCheckBox* box : {Empty_After_Sync_Check, Use_Fias_for_Keys_Check, Use_Fias_for_dirty, Use_Fias_for_Disturb})
    form->addRow(box);
  PMS_DateEdit = new TDateEdit(page);
  PMS_DateEdit->setObjectName(QStringLiteral("PMS_DateEdit"));
  form->addRow(QStringLiteral("PMS current Date:"), PMS_DateEdit);
  Clone_Check = Check(page, "Clone_Check", QStringLiteral("Allow to clone keys"), true);
  Erase_Keys_Check = Check(page, "Erase_Keys_Check", QStringLiteral("Allow key erasing (in rooms form)"), true);
  Erase_Keys_Check->setToolTip(QStringLiteral("In a Multiuser system, define it on user basis"));
  PROTEL_CREATE_UNKNOWN_ROOMS_Check = Check(page, "PROTEL_CREATE_UNKNOWN_ROOMS_Check",
                                            QStringLiteral("Create unknown rooms by FIAS commands"), false);
  Auto_Move_OnHold_Check = Check(page, "Auto_Move_OnHold_Check",
      QStringLiteral("Move customers from list to Rooms, as soon as a room becomes Clean+Checked"), false);
  DO_FC_CLIENTS_Check = Check(page, "DO_FC_CLIENTS_Check", QStringLiteral("Other FIAS interfaces"), false);
  for (QCheckBox* box : {Clone_Check, Erase_Keys_Check, PROTEL_CREATE_UNKNOWN_ROOMS_Check, Auto_Move_OnHold_Check,
                         DO_FC_CLIENTS_Check})
    form->addRow(box);
  auto* buttons = new QGridLayout;
  Connect_Now_Btn = Button(page, "Connect_Now_Btn", QStringLiteral("Connect now"));
  Disconnect_Btn = Button(page, "Disconnect_Btn", QStringLiteral("Disconnect"));
  Sync_Rooms_Btn = Button(page, "Sync_Rooms_Btn", QStringLiteral("Sync rooms status"));
  auto* quarlen = Button(page, "Setup_Quarlen_Btn", QStringLiteral("Setup Quarlen"));
  Fias_Extra_Btn = Button(page, "Fias_Extra_Btn", QStringLiteral("Fias Extra"));
  Other_Fias_Btn = Button(page, "Other_Fias_Btn", QStringLiteral("Other Fias Interfaces (Server)"));
  buttons->addWidget(Connect_Now_Btn, 0, 0);
  buttons->addWidget(Disconnect_Btn, 0, 1);
  buttons->addWidget(Sync_Rooms_Btn, 0, 2);
  buttons->addWidget(quarlen, 1, 0);
  buttons->addWidget(Fias_Extra_Btn, 1, 1);
  buttons->addWidget(Other_Fias_Btn, 1, 2);
  form->addRow(buttons);

  auto rect_of = [](QWidget* button) { return QRect(button->mapToGlobal(QPoint(0, 0)), button->size()); };
  connect(PMS_SYNC_Check, &QCheckBox::toggled, this, [this] { Pms_Sync_Changed(); });
  connect(Connect_Now_Btn, &QPushButton::clicked, this, [this] { Connect_Now_BtnClick(); });
  // Acts on the link at once. The buttons are not touched here; they follow when a
  // WM_FIAS_CLIENT_STATE message brings the new state.
  connect(Disconnect_Btn, &QPushButton::clicked, this, [] { Pms_Interfaces().Free_FIAS_Client(); });
  connect(Sync_Rooms_Btn, &QPushButton::clicked, this, [this] { Sync_Rooms_BtnClick(); });
  connect(quarlen, &QPushButton::clicked, this, [this, quarlen, rect_of] {
    Key_Card_Windows().Show_Quarlen_Setup(this, rect_of(quarlen));
  });
  connect(Fias_Extra_Btn, &QPushButton::clicked, this, [this, rect_of] {
    if (hooks_.Show_Fias_Extra) hooks_.Show_Fias_Extra(this, rect_of(Fias_Extra_Btn));
  });
  connect(Other_Fias_Btn, &QPushButton::clicked, this, [this, rect_of] {
    if (hooks_.Show_Other_Fias) hooks_.Show_Other_Fias(this, rect_of(Other_Fias_Btn));
  });
  // The database is opened or closed as soon as the box is toggled, while DO_FC itself is written
  // only by Copy_In. Load therefore sets the box with its signals blocked.
  connect(DO_FC_CLIENTS_Check, &QCheckBox::toggled, this, [this](bool on) {
    Other_Fias_Btn->setEnabled(on);
    if (on)
      Pms_Interfaces().Open_IFC_DB();
    else
      Pms_Interfaces().Close_IFC_DB();
  });
  return page;
}

// Copies Settings into the controls. While loading_ is true the handlers that these changes
// trigger show no balloons. close_permission_ is cleared as well, so closing needs OK or Cancel.
void TForm_Settings::Load() {
  loading_ = true;
  close_permission_ = false;
  const TSettings& s = Settings;
  Set_Time(TimeEdit3, s.R_TIME);
  Set_Time(TimeEdit1, s.L_TIME);
  Set_Time(TimeEdit2, s.B_TIME);
  Adeia_Bromika_Box->setCurrentIndex(s.B_EMPTY ? 1 : 0);
  Empty_Bromika_Days->setValue(s.B_DAYS);
  LockRoomsNames_Box->setCurrentIndex(s.LOCK_RN ? 1 : 0);
  // A stored value above 1 has no item in the list and leaves it unselected. Copy_In then sees
  // index -1 and keeps the stored value: an ADEL_KEY of 2 survives OK unless the user picks NO or
  // YES. Empty_Staff_Rooms_Radio works the same way.
  Erase_Keys_Radio->setCurrentIndex(s.ADEL_KEY <= 1 ? s.ADEL_KEY : -1);
  Log_Create_Erase_Key_Radio->setCurrentIndex(s.LOG_KEYS ? 1 : 0);
  Empty_Staff_Rooms_Radio->setCurrentIndex(s.STF_CLR <= 1 ? s.STF_CLR : -1);
  Radar_Alarm_Delay_Secs_Edit->setValue(s.CLE_RAD);
  Radar_Alarm_cust_Delay_Secs_Edit->setValue(s.CUS_RAD);
  // Whole seconds only: 2500 ms shows as 2, and OK then saves two seconds.
  Balkoni_Delay_Secs_Edit->setValue(s.BAL_DEL_Ms / 1000);
  ActionByDeparture_Box->setCurrentIndex(s.ERASE_ACT ? 1 : 0);
  Action_After_Vacant_Box->setCurrentIndex(s.AFT_VACANT ? 1 : 0);
  // Without the hook pointer the list shows YES; with it, the value it points to.
  Clean_By_DND_Box->setCurrentIndex(!hooks_.Clean_By_DND || *hooks_.Clean_By_DND ? 1 : 0);
  Balkoni_Alarm_Door_Box->setCurrentIndex(s.BAL_RAD ? 1 : 0);

  Show_Pelatis_Box->setCurrentIndex(s.P_SHOW ? 1 : 0);
  Mouse_Over_Box->setCurrentIndex(s.P_M_OVER ? 1 : 0);
  Show_Temp_Box->setCurrentIndex(s.TEMP_SHOW ? 1 : 0);
  SHOW_AUTO_LINE_->setCurrentIndex(Auto_Row_Item(s.AUTO_ROW));
  for (size_t i = 0; i < Mute_Boxes.size(); ++i) Mute_Boxes[i]->setCurrentIndex((s.MUTESND >> i) & 1);
  const bool disabled[] = {s.DISFIRE, s.DISBATH, s.DISRADAR, s.DISBALKO};
  for (size_t i = 0; i < Disable_Boxes.size(); ++i) Disable_Boxes[i]->setCurrentIndex(disabled[i] ? 1 : 0);
  // Only the value 2 selects DE. Any other stored number shows the first item of the list.
  LANG0_Box->setCurrentIndex(s.DATA0_LANG == 2 ? 1 : 0);
  LANG1_Box->setCurrentIndex(s.DATA1_LANG == 2 ? 1 : 0);
  Show_Global_Minima_Check->setChecked(s.MINIMA_SHO);
  Show_Local_Minima_Check->setEnabled(s.MINIMA_SHO);
  // Without a path to the ini file the box keeps the tick it was created with. A file that lacks
  // the key gives the same result, since the default is true.
  if (!hooks_.Layouts_Ini.isEmpty()) {
    const QSettings ini(hooks_.Layouts_Ini, QSettings::IniFormat);
    Show_Local_Minima_Check->setChecked(ini.value(QStringLiteral("ROOMS/MINIMA_SHOW"), true).toBool());
  }
  Show_IO_Cols_Box->setCurrentIndex(s.MON_IO ? 1 : 0);
  // NORMAL_IO counts only while MON_IO is off, matching the rule that Io_Cols_Changed keeps on
  // screen and Copy_In keeps in the settings.
  Show_RIGHT_IO_Cols_Box->setCurrentIndex(!s.MON_IO && s.NORMAL_IO ? 1 : 0);
  Controllers_Exists_Box->setCurrentIndex(s.CONTR_YES ? 1 : 0);

  Divisor_Box->setCurrentIndex(Div_Val_Item(s.DIV_VAL));
  EKSODOS_DELAY_BOX->setCurrentIndex(Eks_Del_Item(s.EKS_DEL, EKSODOS_DELAY_BOX->count()));
  Thermostat_internal_Check->setChecked(s.THER_INTE);
  Thermo_over_timeout_edit->setValue(s.THER_SECS / 1000);
  // The range test keeps an unknown module kind from leaving the list without a selection; it
  // shows the first item instead.
  Modules_Box->setCurrentIndex(s.MOD_KIND >= 0 && s.MOD_KIND <= 2 ? s.MOD_KIND : 0);
  Alarm_Mini_Bar_after_CheckOut_Check->setChecked(s.BAR_CHKOUT);

  // Row i shows bit i, so a GS_SHOW of 9, which is 8 + 1, ticks rows 0 and 3.
  for (int i = 0; i < GS_Check_List->count(); ++i)
    GS_Check_List->item(i)->setCheckState((s.GS_SHOW >> i) & 1 ? Qt::Checked : Qt::Unchecked);
  Max_Events_Edit->setValue(s.MAX_EVE);
  multi_gsShow_Radio1->setCurrentIndex(s.PU_GSSHOW ? 1 : 0);
  aposindesi_save_Radio1->setCurrentIndex(Store_Disconnections.load() ? 1 : 0);
  HasEmail_Check->setChecked(s.EMAIL_HAS);

  master_cleaner_is_supervisor_check->setChecked(s.MST_CLEAN);
  Inspected_Rooms_Blue_Check->setChecked(s.P_INS_BLUE);
  Disable_Master_Simple_RePress_Check->setChecked(s.P_MASR_DIS);
  Clean_is_Yellow_Check->setChecked(s.P_MASC_YEL);
  Clean_In_Progress_is_Green_Check->setChecked(s.P_NETC_GRE);
  Disable_Net_Simple_RePress_Check->setChecked(s.P_NETR_DIS);

  PMS_SYNC_Check->setChecked(s.PROT_SYNC);
  PROTEL_LOCK_FIELDS_Check->setChecked(s.PROT_LOCK);
  for (size_t i = 0; i < s.FIAS_IP.size(); ++i) Fias_Ip_Edit->Set_Part(static_cast<int>(i), s.FIAS_IP[i]);
  Fias_Port_Edit->setValue(s.FIAS_PORT);
  Empty_After_Sync_Check->setChecked(s.F_E_N_F);
  Use_Fias_for_Keys_Check->setChecked(s.FIAS_CKEYS);
  Use_Fias_for_dirty->setChecked(s.FIAS_DIRTY);
  Use_Fias_for_Disturb->setChecked(s.FIAS_DISTU);
  // A FIAS_DATE of 0 means that no date is set and gives the edit an invalid QDate, the state that
  // Connect_Now_BtnClick and Btn_OkClick test for.
  PMS_DateEdit->SetDate(s.FIAS_DATE > 0 ? To_QDateTime(s.FIAS_DATE).date() : QDate());
  Clone_Check->setChecked(s.CLONE_ENAB);
  Erase_Keys_Check->setChecked(s.DELKEYENAB);
  PROTEL_CREATE_UNKNOWN_ROOMS_Check->setChecked(s.FIAS_CROOM);
  Auto_Move_OnHold_Check->setChecked(s.AUTO_MOVE);
  {
    const QSignalBlocker quiet(DO_FC_CLIENTS_Check);  // loading must not open or close the database
    DO_FC_CLIENTS_Check->setChecked(s.DO_FC);
  }
  // Done by hand because the blocked signal did not reach the handler that normally enables this
  // button.
  Other_Fias_Btn->setEnabled(s.DO_FC);

  Multiuser_Radio->setCurrentIndex(s.MULTI_USER ? 1 : 0);
  Autologoff_Radio->setCurrentIndex(s.AUTO_LOG ? 1 : 0);
  auto_logout_after_sec_Edit->setValue(s.AUTO_SECS);

  // Signals come only when a value changes, so a setting equal to a control's start value has not
  // run its handler. With PROT_SYNC off, for example, the box stays unticked and sends nothing,
  // yet the PMS fields still have to be greyed. These calls bring the dependent controls into line
  // in either case.
  Multi_User_Changed();
  Pms_Sync_Changed();
  Master_Cleaner_Changed();
  Set_Row_Enabled(Mouse_Over_Box, !Yes(Show_Pelatis_Box));
  Io_Cols_Changed();
  Controllers_Changed();
  Dnd_Switches_Changed();
  Refresh_Autostart();
  // Stays last, because the calls above could otherwise open balloons before the user has done
  // anything.
  loading_ = false;
}

// The reverse of Load: a control added to one needs its line in the other. Btn_OkClick calls it
// only after the input has passed Check_Settings_Save, so it does no checks of its own.
void TForm_Settings::Copy_In() {
  TSettings& s = Settings;
  // The hook runs only when the mode really changes, and after the new value is in Settings, so it
  // can read it there.
  if (Yes(Multiuser_Radio) != s.MULTI_USER) {
    s.MULTI_USER = Yes(Multiuser_Radio);
    if (hooks_.Save_Multi_User) hooks_.Save_Multi_User();
  }
  s.R_TIME = Time_Of_Edit(TimeEdit3);
  s.L_TIME = Time_Of_Edit(TimeEdit1);
  s.B_TIME = Time_Of_Edit(TimeEdit2);
  const QTime dirty = To_QDateTime(s.B_TIME).time();
  // Milliseconds since midnight: 14:30 gives (14 * 60 + 30) * 60000 = 52200000. The largest
  // result, for 23:59, is 86340000 and fits easily.
  s.B_TIME_Ms = static_cast<uint32_t>((dirty.hour() * 60 + dirty.minute()) * 60000);
  s.B_EMPTY = Yes(Adeia_Bromika_Box);
  s.B_DAYS = Empty_Bromika_Days->value();
  s.LOCK_RN = Yes(LockRoomsNames_Box);
  // Index -1 means that Load found a value the list cannot show. It is left alone; the cast would
  // turn -1 into 255.
  if (Erase_Keys_Radio->currentIndex() >= 0) s.ADEL_KEY = static_cast<uint8_t>(Erase_Keys_Radio->currentIndex());
  s.LOG_KEYS = Yes(Log_Create_Erase_Key_Radio);
  if (Empty_Staff_Rooms_Radio->currentIndex() >= 0)
    s.STF_CLR = static_cast<uint8_t>(Empty_Staff_Rooms_Radio->currentIndex());
  s.CLE_RAD = Radar_Alarm_Delay_Secs_Edit->value();
  s.CUS_RAD = Radar_Alarm_cust_Delay_Secs_Edit->value();
  s.ERASE_ACT = Yes(ActionByDeparture_Box);
  s.AFT_VACANT = Yes(Action_After_Vacant_Box);
  if (hooks_.Clean_By_DND) *hooks_.Clean_By_DND = Yes(Clean_By_DND_Box);
  s.BAL_RAD = Yes(Balkoni_Alarm_Door_Box);

  s.P_SHOW = Yes(Show_Pelatis_Box);
  s.P_M_OVER = Yes(Mouse_Over_Box);
  s.TEMP_SHOW = Yes(Show_Temp_Box);
  if (SHOW_AUTO_LINE_->currentIndex() >= 0) s.AUTO_ROW = static_cast<uint8_t>(SHOW_AUTO_LINE_->currentIndex());
  // Needs room for each element of Mute_Boxes, in the bit order used by Load.
  bool silenced[5] = {};
  for (size_t i = 0; i < Mute_Boxes.size(); ++i) silenced[i] = Yes(Mute_Boxes[i]);
  s.MUTESND = Mutesnd_Of(s.MUTESND, silenced);
  s.DISFIRE = Yes(Disable_Boxes[0]);
  s.DISBATH = Yes(Disable_Boxes[1]);
  s.DISRADAR = Yes(Disable_Boxes[2]);
  s.DISBALKO = Yes(Disable_Boxes[3]);
  // Index 0 is stored as 0 for the first language but as 1 for the second; DE is 2 in both.
  s.DATA0_LANG = LANG0_Box->currentIndex() == 1 ? 2 : 0;
  s.DATA1_LANG = LANG1_Box->currentIndex() == 1 ? 2 : 1;
  s.MINIMA_SHO = Show_Global_Minima_Check->isChecked();
  if (!hooks_.Layouts_Ini.isEmpty()) {
    QSettings ini(hooks_.Layouts_Ini, QSettings::IniFormat);
    ini.setValue(QStringLiteral("ROOMS/MINIMA_SHOW"), Show_Local_Minima_Check->isChecked());
  }

  s.DIV_VAL = Div_Val_Of(Divisor_Box->currentIndex(), s.DIV_VAL);
  s.EKS_DEL = static_cast<uint8_t>(Eks_Del_Of(EKSODOS_DELAY_BOX->currentIndex(), s.EKS_DEL));
  s.THER_INTE = Thermostat_internal_Check->isChecked();
  s.THER_SECS = Millis_Of_Seconds(Thermo_over_timeout_edit->value());
  s.BAL_DEL_Ms = Millis_Of_Seconds(Balkoni_Delay_Secs_Edit->value());
  const int module = Modules_Box->currentIndex();
  s.MOD_KIND = static_cast<int16_t>(module == 1 || module == 2 ? module : 0);
  s.BAR_CHKOUT = Alarm_Mini_Bar_after_CheckOut_Check->isChecked();

  // Collects the ticks with row i as bit i, so rows 0 and 3 give 9. The shift is defined for at
  // most 32 rows, and Gs_Show_Names supplies 30. Gs_Show_Of then gets the old value and the row
  // count along with the new bits.
  uint32_t bits = 0;
  for (int i = 0; i < GS_Check_List->count(); ++i)
    if (GS_Check_List->item(i)->checkState() == Qt::Checked) bits |= 1u << i;
  s.GS_SHOW = Gs_Show_Of(s.GS_SHOW, bits, GS_Check_List->count());
  s.MAX_EVE = Max_Events_Edit->value();
  s.PU_GSSHOW = Yes(multi_gsShow_Radio1);
  Store_Disconnections = Yes(aposindesi_save_Radio1);
  s.EMAIL_HAS = HasEmail_Check->isChecked();

  s.MST_CLEAN = master_cleaner_is_supervisor_check->isChecked();
  s.P_INS_BLUE = Inspected_Rooms_Blue_Check->isChecked();
  s.P_MASR_DIS = Disable_Master_Simple_RePress_Check->isChecked();
  s.P_MASC_YEL = Clean_is_Yellow_Check->isChecked();
  s.P_NETC_GRE = Clean_In_Progress_is_Green_Check->isChecked();
  s.P_NETR_DIS = Disable_Net_Simple_RePress_Check->isChecked();

  s.PROT_SYNC = PMS_SYNC_Check->isChecked();
  s.PROT_LOCK = PROTEL_LOCK_FIELDS_Check->isChecked();
  for (size_t i = 0; i < s.FIAS_IP.size(); ++i) s.FIAS_IP[i] = static_cast<uint8_t>(Fias_Ip_Edit->Part(static_cast<int>(i)));
  s.FIAS_PORT = static_cast<uint16_t>(Fias_Port_Edit->value());
  s.F_E_N_F = Empty_After_Sync_Check->isChecked();
  s.FIAS_CKEYS = Use_Fias_for_Keys_Check->isChecked();
  s.FIAS_DIRTY = Use_Fias_for_dirty->isChecked();
  s.FIAS_DISTU = Use_Fias_for_Disturb->isChecked();
  const QDate date = PMS_DateEdit->Date();
  // The date is stored as midnight of the chosen day. An empty edit is stored as 0, which Load
  // shows as no date again.
  s.FIAS_DATE = date.isValid() ? Date_Of(From_QDateTime(QDateTime(date, QTime(0, 0)))) : 0;
  s.CLONE_ENAB = Clone_Check->isChecked();
  s.DELKEYENAB = Erase_Keys_Check->isChecked();
  s.FIAS_CROOM = PROTEL_CREATE_UNKNOWN_ROOMS_Check->isChecked();
  s.AUTO_MOVE = Auto_Move_OnHold_Check->isChecked();

  s.AUTO_LOG = Yes(Autologoff_Radio);
  s.AUTO_SECS = auto_logout_after_sec_Edit->value();
  // Comes after AUTO_SECS is stored and hands over the new number of seconds for the countdown.
  if (hooks_.Lower_Countdown) hooks_.Lower_Countdown(s.AUTO_SECS);
  s.MON_IO = Yes(Show_IO_Cols_Box);
  // Keeps the two column settings from being on together: with MON_IO set, NORMAL_IO becomes false
  // whatever its list shows.
  s.NORMAL_IO = s.MON_IO ? false : Yes(Show_RIGHT_IO_Cols_Box);
  s.CONTR_YES = Yes(Controllers_Exists_Box);
  // Both calls stand after the assignments so that what they take from Settings is the new choice.
  // A setting that either of them depends on must be written above this point.
  Compute_Clean_State_Tables(s);
  Init_Room_Grid_Columns();
  s.DO_FC = DO_FC_CLIENTS_Check->isChecked();
}

// Nothing is stored until the check has passed; on a failure the dialog stays open with the input
// as it was. A missing Db_Connected hook counts as no connection.
void TForm_Settings::Btn_OkClick() {
  if (!Btn_Ok->isEnabled()) return;
  const bool connected = hooks_.Db_Connected && hooks_.Db_Connected();
  const TSettings_Save_Check check =
      Check_Settings_Save(connected, PMS_SYNC_Check->isChecked(), !PMS_DateEdit->Date().isValid(),
                          LANG0_Box->currentIndex() == 1, LANG1_Box->currentIndex() == 1, language_);
  if (!check.Ok) {
    // The page is changed first, because a control on a hidden page cannot take the focus. The
    // focus itself is set after the message, which may take it away while it is open.
    if (check.Focus != TSettings_Focus::None) PageControl1->setCurrentIndex(static_cast<int>(check.Page));
    Show(check.Text, check.Caption);
    if (check.Focus == TSettings_Focus::Pms_Date) PMS_DateEdit->setFocus();
    if (check.Focus == TSettings_Focus::First_Language) LANG0_Box->setFocus();
    return;
  }
  Copy_In();
  // The flags must be set before close, because closeEvent runs inside that call and reads them.
  close_permission_ = true;
  publish_ = true;
  accepted_ = true;
  close();
}

// Leaves Settings uncopied but does not clear publish_, so changes already made through the tool
// buttons are still announced by closeEvent.
void TForm_Settings::Btn_CancelClick() {
  if (!Btn_Cancel->isEnabled()) return;
  close_permission_ = true;
  accepted_ = false;
  close();
}

// While busy the form cannot be closed by the user: OK and Cancel are greyed, reject tests
// Btn_Cancel before acting on Esc, and closeEvent refuses a close without permission. Each call
// with true therefore needs a later one with false.
void TForm_Settings::Set_Busy(bool busy) {
  Btn_Ok->setEnabled(!busy);
  Btn_Cancel->setEnabled(!busy);
}

// The number is set back to 0 before the work starts, so pressing the button again without
// entering a number does nothing. The message is shown for success and failure alike. A Failed_At
// of 0 means success, and only then are the rooms reported to the caller and the grid sorted.
void TForm_Settings::Create_Virtual_Rooms_BtnClick() {
  const int count = Virtual_Rooms_Edit->value();
  Virtual_Rooms_Edit->setValue(0);
  if (count <= 0 || !hooks_.Save_Room) return;
  const TVirtual_Rooms_Result result =
      Create_Virtual_Rooms(count, hooks_.Save_Room, hooks_.Floor_Filter ? hooks_.Floor_Filter() : 0);
  Show(Virtual_Rooms_Message(count, result));
  if (result.Failed_At != 0) return;
  rooms_created_ = true;
  if (hooks_.Sort_Grid) hooks_.Sort_Grid();
}

// Sends the request for room synchronization after the user has agreed. A missing Ask hook counts
// as a refusal, so rooms are not emptied without a question.
void TForm_Settings::Sync_Rooms_BtnClick() {
  QString question = Tr(language_, "Proceed to rooms synchronization?", "Να γίνει συγχρονισμός δωματίων;",
                        "Proceed to rooms synchronization?");
  if (Empty_After_Sync_Check->isChecked())
    question += QStringLiteral("\n\nEvery room having customer without PMS info, will become empty (keys will be cleared)");
  if (!hooks_.Ask || !hooks_.Ask(question)) return;
  // These two settings are put in force and stored now, ahead of OK, so that they are in place
  // before Send_DR. A list without a selection gives -1, which max turns into 0.
  Settings.ADEL_KEY = static_cast<uint8_t>(std::max(0, Erase_Keys_Radio->currentIndex()));
  Settings.F_E_N_F = Empty_After_Sync_Check->isChecked();
  if (hooks_.Set_Int_Var) {
    hooks_.Set_Int_Var(QStringLiteral("ADEL_KEY"), Settings.ADEL_KEY);
    hooks_.Set_Int_Var(QStringLiteral("F_E_N_F"), Settings.F_E_N_F ? 1 : 0);
  }
  // With no link the request is skipped without a message; the failure text appears only when
  // Send_DR was called and returned false.
  if (fias_state_ != 0 && !Pms_Interfaces().Send_DR())
    Show(QStringLiteral("Sync Rooms Status FAILED"), Tr(language_, "DATABASE ERROR", "ΠΡΟΒΛΗΜΑ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ",
                                                        "PROBLEM BEI DER DATENBANK"));
}

// Connects with the values on the page, not those last saved, so the link fields are copied into
// Settings and saved before the client is created. Cancel does not undo this.
void TForm_Settings::Connect_Now_BtnClick() {
  if (!PMS_DateEdit->Date().isValid()) {
    Show(QStringLiteral("Need PMS HOTEL Date"));
    return;
  }
  TSettings& s = Settings;
  s.PROT_SYNC = PMS_SYNC_Check->isChecked();
  s.PROT_LOCK = PROTEL_LOCK_FIELDS_Check->isChecked();
  for (size_t i = 0; i < s.FIAS_IP.size(); ++i) s.FIAS_IP[i] = static_cast<uint8_t>(Fias_Ip_Edit->Part(static_cast<int>(i)));
  s.FIAS_PORT = static_cast<uint16_t>(Fias_Port_Edit->value());
  s.F_E_N_F = Empty_After_Sync_Check->isChecked();
  s.FIAS_CROOM = PROTEL_CREATE_UNKNOWN_ROOMS_Check->isChecked();
  if (hooks_.Save_Fias_Settings) hooks_.Save_Fias_Settings();
  if (hooks_.Keep_Fias_Settings) hooks_.Keep_Fias_Settings();
  Pms_Interfaces().Create_FIAS_Client();
}

// Keeps the controls that depend on the multiuser mode in step and guards the change from YES to
// NO. If the change is refused, the list goes back to YES, the message is shown, and the rest runs
// as for YES.
void TForm_Settings::Multi_User_Changed() {
  // Switching operators off is for an administrator; switching them on only restricts.
  if (Settings.MULTI_USER && !Yes(Multiuser_Radio) && !Admin_Action_Allowed(true, Logged_User_AA, Logged_User_Admin)) {
    // Without the blocker, setting the list back would call this method again from within itself.
    const QSignalBlocker quiet(Multiuser_Radio);
    Multiuser_Radio->setCurrentIndex(1);
    Show(QString::fromLatin1(Access_Denied_Text));
  }
  const bool multi = Yes(Multiuser_Radio);
  Erase_Keys_Check->setEnabled(!multi);
  Set_Row_Enabled(multi_gsShow_Radio1, multi);  // its label greys with it
}

// Decides which PMS controls can be used, from the tick alone. The buttons also depend on the
// state of the link, so they are left to Refresh_Pms_Buttons at the end.
void TForm_Settings::Pms_Sync_Changed() {
  const bool sync = PMS_SYNC_Check->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{PROTEL_LOCK_FIELDS_Check, PROTEL_CREATE_UNKNOWN_ROOMS_Check, Fias_Label,
                                                    Fias_Ip_Edit, Fias_Port_Edit, Use_Fias_for_Keys_Check,
                                                    Use_Fias_for_dirty, Use_Fias_for_Disturb, PMS_DateEdit, Fias_Extra_Btn})
    w->setEnabled(sync);
  // With synchronization on, emptying rooms by departure is forced to NO and locked, and OK saves
  // that NO. Unticking the box unlocks the list but does not bring back an earlier YES.
  if (sync) ActionByDeparture_Box->setCurrentIndex(0);
  ActionByDeparture_Box->setEnabled(!sync);
  Auto_Move_OnHold_Check->setVisible(!sync);
  On_Hold_Label->setEnabled(sync);
  On_Hold_Label->setStyleSheet(sync ? QStringLiteral("color: red;") : QString());
  Refresh_Pms_Buttons();
}

// Hides two switches together with their pictures; the numbers 2 and 3 are the switches' places in
// Build_Key_Coding. Hidden switches keep their ticks, and Copy_In still saves them.
void TForm_Settings::Master_Cleaner_Changed() {
  const bool supervisor = master_cleaner_is_supervisor_check->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Disable_Master_Simple_RePress_Check, Clean_is_Yellow_Check,
                                                    Dnd_Pictures[2], Dnd_Pictures[3]})
    w->setVisible(!supervisor);
}

// The two column choices exclude each other, so the second list is set to NO before it is locked.
// Show_Temp_Box is only hidden and keeps its value for saving.
void TForm_Settings::Io_Cols_Changed() {
  const bool mon_io = Yes(Show_IO_Cols_Box);
  if (mon_io) Show_RIGHT_IO_Cols_Box->setCurrentIndex(0);
  Show_RIGHT_IO_Cols_Box->setEnabled(!mon_io);
  // The temperature list goes with its label.
  if (auto* form = qobject_cast<QFormLayout*>(Show_Temp_Box->parentWidget()->layout()))
    form->setRowVisible(Show_Temp_Box, !mon_io);
  else
    Show_Temp_Box->setVisible(!mon_io);
}

// Describes the layout that both lists give together, whichever was changed. The balloon opens 4
// pixels to the right of the given list. While Load runs it stays away, since the changes are not
// the user's.
void TForm_Settings::Show_Column_Balloon(QWidget* box) {
  if (loading_) return;
  const TColumn_Layout layout = Column_Layout_Of(Yes(Show_IO_Cols_Box), Yes(Show_RIGHT_IO_Cols_Box));
  CoolHint1.ShowHint(Picture_Balloon(Column_Layout_Picture(layout), Column_Layout_Text(layout)),
                     QPoint(box->width() + 4, 0), box);
}

// The icon follows the list during loading as well, but the balloon opens only after a choice by
// the user.
void TForm_Settings::Controllers_Changed() {
  const bool none = !Yes(Controllers_Exists_Box);
  Controllers_Warning->setVisible(none);
  if (none && !loading_)
    CoolHint1.ShowHint(Picture_Balloon(Warning_Pixmap(32).toImage(), No_Controllers_Warning()),
                       QPoint(Controllers_Exists_Box->width() + 30, 0), Controllers_Exists_Box);
}

// Recalculates all six pictures on each change, because the result is worked out from the switches
// as a group. Picture i belongs to switch i of Build_Key_Coding.
void TForm_Settings::Dnd_Switches_Changed() {
  TDnd_Switches switches;
  switches.Mst_Clean = master_cleaner_is_supervisor_check->isChecked();
  switches.Ins_Blue = Inspected_Rooms_Blue_Check->isChecked();
  switches.Masr_Dis = Disable_Master_Simple_RePress_Check->isChecked();
  switches.Masc_Yel = Clean_is_Yellow_Check->isChecked();
  switches.Netc_Gre = Clean_In_Progress_is_Green_Check->isChecked();
  switches.Netr_Dis = Disable_Net_Simple_RePress_Check->isChecked();
  const std::array<int, 6> pictures = Dnd_State_Pictures(switches);
  for (size_t i = 0; i < pictures.size(); ++i) {
    Dnd_Pictures[i]->setPixmap(Clean_State_Pixmap(pictures[i]));
    Dnd_Pictures[i]->setProperty("picture", pictures[i]);  // which one, for the tests
  }
}

// Without the PMS tick all four controls are off. With it, state 0 allows only Connect, and
// Fias_Ready allows Disconnect, Sync and the choice to empty rooms. Called when the tick changes
// and when a new link state arrives.
void TForm_Settings::Refresh_Pms_Buttons() {
  const bool sync = PMS_SYNC_Check->isChecked();
  Connect_Now_Btn->setEnabled(sync && fias_state_ == 0);
  const bool ready = sync && fias_state_ == Fias_Ready;
  Disconnect_Btn->setEnabled(ready);
  Sync_Rooms_Btn->setEnabled(ready);
  Empty_After_Sync_Check->setEnabled(ready);
}

// The zento:: prefix is needed because the label member has the same name as the free function and
// would hide it here.
void TForm_Settings::Refresh_Autostart() { Autostart_Label->setText(zento::Autostart_Label(Autostart_Exists())); }

bool TForm_Settings::Db_Or_Message() {
  if (hooks_.Db_Connected && hooks_.Db_Connected()) return true;
  // Calling the save check as not connected yields the same text and caption that OK would show,
  // so the wording is kept in one place.
  const TSettings_Save_Check check = Check_Settings_Save(false, false, false, false, false, language_);
  Show(check.Text, check.Caption);
  return false;
}

// The form's messages pass through here; without a Message hook they are dropped silently.
void TForm_Settings::Show(const QString& text, const QString& caption) {
  if (hooks_.Message) hooks_.Message(text, caption);
}

// Answers from the device and the PMS link arrive here and are passed on by message number.
// Handled messages return 0, and others go to the base class. For the two device messages a wParam
// of 1 is turned into true, and any other value into false.
intptr_t TForm_Settings::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_XPORT_ANSWER) {
    Device_Pages->Xport_Answer(wParam == 1, static_cast<int32_t>(lParam));
    return 0;
  }
  if (msg == WM_UPGRADE_PROGRESS) {
    Device_Pages->Upgrade_Progress(wParam == 1, lParam);
    return 0;
  }
  if (msg == WM_FIAS_CLIENT_STATE) {
    fias_state_ = static_cast<int>(wParam);
    Refresh_Pms_Buttons();
    return 0;
  }
  return MessageReceiver::handleMessage(msg, wParam, lParam);
}

// Applies to the spin boxes on which the constructor installed it. stepBy respects the range, so
// "+" at 100 in Max_Events_Edit changes nothing. Returning true swallows the key, so the sign is
// not typed into the field.
bool TForm_Settings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* spin = qobject_cast<QSpinBox*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (spin && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
      spin->stepBy(key == Qt::Key_Plus ? 1 : -1);
      return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

// Refuses to close unless OK or Cancel has given permission, so the close button of the window
// frame has no effect. Once allowed, it announces changes, clears the shared handle and ends exec
// with the right result.
void TForm_Settings::closeEvent(QCloseEvent* event) {
  if (!close_permission_) {
    event->ignore();
    return;
  }
  // posted_ makes sure the messages go out once, even if a close event comes again.
  if (publish_ && !posted_) {
    posted_ = true;
    PostMessage(mainWindowHandle(), WM_HOTEL_KEYS_TO_CLIENTS, 0, 0);
    PostMessage(mainWindowHandle(), WM_STR_VARS_TO_CLIENT, 0, 0);
    // The automation columns' titles carry the names the window may have changed.
    if (Settings.MON_IO && hooks_.Redraw_Title_Row) hooks_.Redraw_Title_Row();
  }
  if (Settings_Wnd_Handle.load() == handle()) Settings_Wnd_Handle = No_Window;
  event->accept();
  // The base class functions are named in full because this class overrides reject to go through
  // Btn_CancelClick, which would call close again from here.
  if (accepted_)
    QDialog::accept();
  else
    QDialog::reject();
}

// Sends Esc down the same path as the button, so closeEvent still posts pending messages and
// clears the handle. While Set_Busy holds the buttons greyed, Esc does nothing.
void TForm_Settings::reject() {
  // Esc works as "Close" while that button can be pressed.
  if (Btn_Cancel->isEnabled() && Btn_Cancel->isVisible()) Btn_CancelClick();
}

// Page Down and Page Up move through the tabs up to Pms_Lists. The room upgrade tab behind it is
// neither entered nor left by these keys; there, and at either end of the range, the key goes to
// the base class.
void TForm_Settings::keyPressEvent(QKeyEvent* event) {
  const int page = PageControl1->currentIndex();
  const int last_editable = static_cast<int>(TSettings_Page::Pms_Lists);
  if (event->key() == Qt::Key_PageDown && page < last_editable) {
    PageControl1->setCurrentIndex(page + 1);
    return;
  }
  if (event->key() == Qt::Key_PageUp && page > 0 && page <= last_editable) {
    PageControl1->setCurrentIndex(page - 1);
    return;
  }
  TDialogBase::keyPressEvent(event);
}

}  // namespace zento
