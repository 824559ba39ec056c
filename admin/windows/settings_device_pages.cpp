/*
 * Builds the "Key Coding" and "Room upgrade" controls of the settings window and runs the key
 * pushes and firmware upgrades behind them. A click picks targets from the shared device list,
 * sends to each device's thread, and starts a TAnswer_Count with the devices reached. Xport_Answer
 * and Upgrade_Progress feed the count, and a silence timer fails whatever is still out. pushing_
 * and upgrading_ allow one run at a time, and both kinds of run end in GO_FOR_ENABLE_TimerTimer,
 * which gives the buttons back. New codes enter the settings only after a push that some device
 * accepted.
 */
#include "admin/windows/settings_device_pages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>

#include <map>

#include "admin/rom_image.h"
#include "admin/windows/device_list_logic.h"
#include "admin/windows/form_settings_logic.h"
#include "core/guests/logged_user.h"
#include "components/my_jv_ht_label.h"
#include "core/frames/packeto.h"
#include "core/frames/wire_frame.h"
#include "core/keys/key_template.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/routines/text_routines.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"

namespace zento {

namespace {

// Each list line carries its record's AA under this role, which is how Devices() finds the tick
// that belongs to a record.
constexpr int Aa_Role = Qt::UserRole + 1;
const QString Attention = QStringLiteral("ATTENTION");

QString Codes_Text(const uint8_t* bytes, int count) {
  QStringList parts;
  // Two digits with a leading zero: the bytes 0x0A and 0xB1 read "0A B1".
  for (int i = 0; i < count; ++i) parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
  return parts.join(QLatin1Char(' '));
}

QSpinBox* Hex_Edit(QWidget* parent, const QString& name, uint8_t value) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(name);
  // The range keeps every value within one byte, so the casts to uint8_t elsewhere lose nothing.
  // The base changes only the display; value() is the plain number.
  edit->setRange(0, 255);
  edit->setDisplayIntegerBase(16);
  edit->setValue(value);
  return edit;
}

QString Count_Text(const char* verb, int count) {
  return QString::fromLatin1(verb) + QStringLiteral(" <font color=\"clGreen\"><b>%1</b><font color=\"clBlack\"> devices").arg(count);
}

}  // namespace

TSettings_Device_Pages::TSettings_Device_Pages(TDevice_Pages_Hooks hooks, int language, QBoxLayout* key_column,
                                               QBoxLayout* upgrade_column, QWidget* parent)
    : QObject(parent), hooks_(std::move(hooks)), language_(language) {
  // Key Coding: the codes, the five buttons, the answer labels and the failure list.
  auto* codes = new QGridLayout;
  codes->addWidget(new QLabel(QStringLiteral("Hotel code:"), parent), 0, 0);
  // The edits start from the stored codes, so the settings must be loaded before this object is
  // made.
  for (size_t i = 0; i < Hotel_Edits.size(); ++i) {
    Hotel_Edits[i] = Hex_Edit(parent, QStringLiteral("Hotel_Edit%1").arg(i + 1), Settings.HOTEL[i]);
    codes->addWidget(Hotel_Edits[i], 0, static_cast<int>(i) + 1);
  }
  Hotel_Code_Label = new QLabel(parent);
  Hotel_Code_Label->setObjectName(QStringLiteral("Hotel_Code_Label"));
  // The eight master edits fill columns 1..8 of the next row, so column 9 puts both labels behind
  // the longest row.
  codes->addWidget(Hotel_Code_Label, 0, 9);
  codes->addWidget(new QLabel(QStringLiteral("Master code:"), parent), 1, 0);
  for (size_t i = 0; i < Master_Edits.size(); ++i) {
    Master_Edits[i] = Hex_Edit(parent, QStringLiteral("Master_Edit%1").arg(i + 1), Settings.MASTER[i]);
    codes->addWidget(Master_Edits[i], 1, static_cast<int>(i) + 1);
  }
  Master_Code_Label = new QLabel(parent);
  Master_Code_Label->setObjectName(QStringLiteral("Master_Code_Label"));
  codes->addWidget(Master_Code_Label, 1, 9);
  key_column->addLayout(codes);
  // Shows the codes as typed, not as stored. The labels start hidden and appear with the first
  // change; the master code is split into two lines of four bytes.
  auto show_codes = [this] {
    std::array<uint8_t, 3> hotel{};
    std::array<uint8_t, 8> master{};
    for (size_t i = 0; i < hotel.size(); ++i) hotel[i] = static_cast<uint8_t>(Hotel_Edits[i]->value());
    for (size_t i = 0; i < master.size(); ++i) master[i] = static_cast<uint8_t>(Master_Edits[i]->value());
    Hotel_Code_Label->setText(Codes_Text(hotel.data(), 3));
    Master_Code_Label->setText(Codes_Text(master.data(), 4) + QLatin1Char('\n') + Codes_Text(master.data() + 4, 4));
    Hotel_Code_Label->show();
    Master_Code_Label->show();
  };
  // Connected after the edits got their first values, so building the page does not bring the
  // labels up.
  for (QSpinBox* edit : Hotel_Edits) connect(edit, &QSpinBox::valueChanged, this, show_codes);
  for (QSpinBox* edit : Master_Edits) connect(edit, &QSpinBox::valueChanged, this, show_codes);
  Hotel_Code_Label->hide();
  Master_Code_Label->hide();

  // The push tag is the index, 1..5, so place 0 stays empty. The same holds for Push_Buttons.
  const char* captions[] = {nullptr, "Update devices - Clear customer keys", "Update Access Devices and Automations",
                            "Update devices - Maintainer keys", "Update devices - Cleaner keys",
                            "Update devices - Master key"};
  for (int tag = 1; tag <= 5; ++tag) {
    auto* button = new QPushButton(QString::fromLatin1(captions[tag]), parent);
    button->setObjectName(QStringLiteral("Rooms_key_Upd%1").arg(tag));
    // The tag is captured by value, as the loop variable is gone by the time of the click.
    connect(button, &QPushButton::clicked, this, [this, tag] { Rooms_cleaner_key_UpdClick(tag); });
    Push_Buttons[static_cast<size_t>(tag)] = button;
    key_column->addWidget(button);
  }
  auto* answers = new QHBoxLayout;
  Label5 = new TMyJvHTLabel(parent);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label7 = new TMyJvHTLabel(parent);
  Label7->setObjectName(QStringLiteral("Label7"));
  answers->addWidget(Label5);
  answers->addSpacing(5);
  answers->addWidget(Label7, 1);
  key_column->addLayout(answers);
  MyMemo2 = new QPlainTextEdit(parent);
  MyMemo2->setObjectName(QStringLiteral("MyMemo2"));
  MyMemo2->setReadOnly(true);
  key_column->addWidget(MyMemo2, 1);
  Label5->hide();
  Label7->hide();
  MyMemo2->hide();

  // Room upgrade: the file, the button, the progress labels and the failure list.
  auto* file_row = new QHBoxLayout;
  Label12 = new QPushButton(QStringLiteral("Filename:"), parent);
  Label12->setObjectName(QStringLiteral("Label12"));
  Label12->setFlat(true);
  File_Label = new TMyJvHTLabel(parent);
  File_Label->setObjectName(QStringLiteral("File_Label"));
  File_Label->SetCaption(QStringLiteral("Click to select rom file"));
  File_Label->setMinimumWidth(300);
  Choose_Rom_Btn = new QPushButton(QStringLiteral("..."), parent);
  Choose_Rom_Btn->setObjectName(QStringLiteral("Choose_Rom_Btn"));
  file_row->addWidget(Label12);
  file_row->addWidget(File_Label, 1);
  file_row->addWidget(Choose_Rom_Btn);
  upgrade_column->addLayout(file_row);
  connect(Label12, &QPushButton::clicked, this, [this] { Label12Click(); });
  connect(Choose_Rom_Btn, &QPushButton::clicked, this, [this] { Label12Click(); });
  Rooms_Upgrade_Btn = new QPushButton(QStringLiteral("Upgrade"), parent);
  Rooms_Upgrade_Btn->setObjectName(QStringLiteral("Rooms_Upgrade_Btn"));
  // Stays off until Load_Rom_File has an image to send.
  Rooms_Upgrade_Btn->setEnabled(false);
  connect(Rooms_Upgrade_Btn, &QPushButton::clicked, this, [this] { Rooms_Upgrade_BtnClick(); });
  upgrade_column->addWidget(Rooms_Upgrade_Btn);
  auto* progress = new QHBoxLayout;
  Label13 = new TMyJvHTLabel(parent);
  Label13->setObjectName(QStringLiteral("Label13"));
  Upg_Process_Label = new TMyJvHTLabel(parent);
  Upg_Process_Label->setObjectName(QStringLiteral("Upg_Process_Label"));
  progress->addWidget(Label13);
  progress->addWidget(Upg_Process_Label, 1);
  upgrade_column->addLayout(progress);
  MyMemo1 = new QPlainTextEdit(parent);
  MyMemo1->setObjectName(QStringLiteral("MyMemo1"));
  MyMemo1->setReadOnly(true);
  upgrade_column->addWidget(MyMemo1, 1);
  Label13->hide();
  Upg_Process_Label->hide();
  MyMemo1->hide();

  // The shared device list.
  Device_Panel = new QWidget(parent);
  Device_Panel->setObjectName(QStringLiteral("Device_Panel"));
  auto* panel = new QVBoxLayout(Device_Panel);
  panel->setContentsMargins(0, 0, 0, 0);
  auto* select_label = new QLabel(QStringLiteral("Devices:"), Device_Panel);
  select_label->setObjectName(QStringLiteral("Select_Label"));
  Select_Rooms_Box = new QListWidget(Device_Panel);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  Select_Rooms_Box->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Select_Rooms_Box->setFont(QFont(QStringLiteral("Monospace")));
  Select_Rooms_Box->setMinimumWidth(260);
  To_All_Check = new QCheckBox(QStringLiteral("To all"), Device_Panel);
  To_All_Check->setObjectName(QStringLiteral("To_All_Check"));
  Invert_Selected = new QPushButton(QStringLiteral("Invert selected"), Device_Panel);
  Invert_Selected->setObjectName(QStringLiteral("Invert_Selected"));
  Sel_Count_Label = new QLabel(Device_Panel);
  Sel_Count_Label->setObjectName(QStringLiteral("Sel_Count_Label"));
  panel->addWidget(To_All_Check);
  panel->addWidget(select_label);
  panel->addWidget(Select_Rooms_Box, 1);
  panel->addWidget(Invert_Selected);
  panel->addWidget(Sel_Count_Label);
  connect(To_All_Check, &QCheckBox::toggled, this, [select_label, this](bool all) {
    // With "To all" the choice of lines has no meaning, so the list and its helpers disappear. The
    // ticks are only hidden and count again when the box is cleared.
    for (QWidget* w : std::initializer_list<QWidget*>{select_label, Select_Rooms_Box, Invert_Selected, Sel_Count_Label})
      w->setVisible(!all);
    if (all && Select_Balloon.Visible()) Select_Balloon.HideHint();
  });
  connect(Invert_Selected, &QPushButton::clicked, this, [this] {
    // Works on the highlighted lines and not on the ticked ones: with three lines highlighted and
    // one of them ticked, two are ticked afterwards.
    for (QListWidgetItem* item : Select_Rooms_Box->selectedItems())
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    if (Select_Balloon.Visible()) Select_Balloon.HideHint();
    Refresh_Count();
  });
  connect(Select_Rooms_Box, &QListWidget::itemChanged, this, [this] { Refresh_Count(); });
  connect(Select_Rooms_Box, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> highlighted = Select_Rooms_Box->selectedItems();
    // The balloon gives the number of highlighted lines, which says something only from two
    // upwards.
    if (highlighted.size() < 2 || To_All_Check->isChecked()) {
      if (Select_Balloon.Visible()) Select_Balloon.HideHint();
      return;
    }
    // Beside the line last highlighted.
    const QRect line = Select_Rooms_Box->visualItemRect(Select_Rooms_Box->currentItem() ? Select_Rooms_Box->currentItem()
                                                                                         : highlighted.back());
    // visualItemRect gives viewport coordinates, so the viewport has to be the widget passed along
    // with the point.
    Select_Balloon.ShowHint(QStringLiteral("<b>") + QString::number(highlighted.size()) + QStringLiteral("</b>"),
                            QPoint(line.right() - 40, line.top()), Select_Rooms_Box->viewport());
  });

  GO_FOR_ENABLE_Timer = new QTimer(this);
  GO_FOR_ENABLE_Timer->setSingleShot(true);
  // The ten seconds during which the buttons stay off after a run with both successes and
  // failures.
  GO_FOR_ENABLE_Timer->setInterval(10000);
  connect(GO_FOR_ENABLE_Timer, &QTimer::timeout, this, [this] { GO_FOR_ENABLE_TimerTimer(); });
  Push_Silence_Timer = new QTimer(this);
  Push_Silence_Timer->setSingleShot(true);
  // Single shot and started again with each answer, so it measures the silence since the last one
  // and not the length of the push.
  Push_Silence_Timer->setInterval(Key_Push_Silence_Ms);
  connect(Push_Silence_Timer, &QTimer::timeout, this, [this] {
    // After this the count is complete, so a timed-out push closes through the same Push_Finished
    // as one that was fully answered.
    push_.Time_Out([this](int32_t aa) { return Name_Of(aa); });
    Show_Push_Answers();
    Push_Finished();
  });
  Upgrade_Silence_Timer = new QTimer(this);
  Upgrade_Silence_Timer->setSingleShot(true);
  Upgrade_Silence_Timer->setInterval(Upgrade_Silence_Ms);
  connect(Upgrade_Silence_Timer, &QTimer::timeout, this, [this] {
    // Fills the count up, which Upgrade_Step needs: it does nothing while answers are missing.
    upgrade_.Time_Out([this](int32_t aa) { return Name_Of(aa); });
    Show_Upgrade_Answers();
    Upgrade_Step();
  });
}

void TSettings_Device_Pages::Show_On(QBoxLayout* side) {
  // The layout must already belong to a page, as its parent widget becomes the panel's parent.
  // Changing the parent hides a widget, hence the show() at the end.
  if (Device_Panel->parentWidget() != side->parentWidget()) Device_Panel->setParent(side->parentWidget());
  side->addWidget(Device_Panel);
  Device_Panel->show();
}

void TSettings_Device_Pages::Fill_Device_List() {
  // Setting the flags and the tick of a line signals a change, and each signal would recount the
  // whole list. The signals are held back and the count is done once at the end.
  const QSignalBlocker quiet(Select_Rooms_Box);
  // Refilling drops all ticks; each line starts unticked.
  Select_Rooms_Box->clear();
  for (TRoom* room : Rooms_List.RawList()) {
    if (!Device_Listed(room->XPORT_TYPE, room->IS_VIRTUAL)) continue;
    TDevice_Line_Facts facts;
    facts.Kind = room->XPORT_TYPE;
    facts.Title = room->TITLE;
    facts.Customer_Name = room->CUSTOMER_NAME;
    // A kind outside the name table leaves the name empty instead of reading past the table.
    if (room->XPORT_TYPE >= 0 && room->XPORT_TYPE < static_cast<int>(Settings.Device_Kind_Names.size()))
      facts.Kind_Name = Settings.Device_Kind_Names[static_cast<size_t>(room->XPORT_TYPE)];
    facts.Firmware = room->Live_Snapshot().FIRMWARE;
    facts.Module_Firmware = room->MODULE_FIRMWARE;
    facts.Has_Thread = room->THREAD != nullptr;
    // Without a thread the device is not silent but unconnected, which Has_Thread tells.
    facts.Silent = room->THREAD && room->THREAD->No_Data();
    facts.Xport = Settings.MOD_KIND != 1;
    auto* item = new QListWidgetItem(Device_List_Line(facts), Select_Rooms_Box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Aa_Role, room->AA);
  }
  Refresh_Count();
}

void TSettings_Device_Pages::Refresh_Count() {
  int checked = 0;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->item(i)->checkState() == Qt::Checked) ++checked;
  Sel_Count_Label->setText(Selected_Count_Text(language_, checked, Select_Rooms_Box->count()));
}

std::vector<TPush_Device> TSettings_Device_Pages::Devices() const {
  // The ticks are gathered by record number first, because the list shows only some of the records
  // while the result covers them all.
  std::map<int32_t, bool> checked;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i) {
    const QListWidgetItem* item = Select_Rooms_Box->item(i);
    checked[item->data(Aa_Role).toInt()] = item->checkState() == Qt::Checked;
  }
  std::vector<TPush_Device> devices;
  for (const TRoom* room : Rooms_List.RawList()) {
    TPush_Device d;
    d.AA = room->AA;
    d.Kind = room->XPORT_TYPE;
    d.Is_Virtual = room->IS_VIRTUAL;
    d.Connected = room->THREAD != nullptr;
    d.Silent = room->THREAD && room->THREAD->No_Data();
    const auto it = checked.find(room->AA);
    // A record with no line in the list counts as unticked, yet it is returned, since "To all" and
    // the access push choose without the ticks.
    d.Checked = it != checked.end() && it->second;
    devices.push_back(d);
  }
  return devices;
}

QString TSettings_Device_Pages::Name_Of(int32_t aa) const {
  const TRoom* room = Get_Room_By_AA(aa);
  // An answer may carry number 0 or one that has no record, so a text is returned in every case.
  if (!room) return QStringLiteral("< unknown device number >");
  if (room->XPORT_TYPE == 0) return Get_Room_Number_Str3(room);
  // For records other than rooms the customer name comes first; the kind name with the title is
  // the fallback.
  if (!room->CUSTOMER_NAME.isEmpty()) return room->CUSTOMER_NAME;
  const int kind = room->XPORT_TYPE;
  const QString kind_name =
      kind >= 0 && kind < static_cast<int>(Settings.Device_Kind_Names.size()) ? Settings.Device_Kind_Names[static_cast<size_t>(kind)] : QString();
  return kind_name + QLatin1Char(' ') + room->TITLE;
}

bool TSettings_Device_Pages::Busy() const { return pushing_ || upgrading_; }

void TSettings_Device_Pages::Set_Room_Buttons(bool on) {
  // The access push button is not among these and stays enabled. During a run its click is turned
  // away by the Busy() check.
  for (int tag : {Key_Push_Clear, Key_Push_Maintainer, Key_Push_Cleaner, Key_Push_Master})
    Push_Buttons[static_cast<size_t>(tag)]->setEnabled(on);
}

void TSettings_Device_Pages::Rooms_cleaner_key_UpdClick(int tag) {
  // One run at a time: a push and an upgrade would otherwise share the buttons and the busy state.
  if (Busy()) return;
  // Clearing customer keys is open to every operator; the pushes that carry codes need the
  // administrator.
  if (tag != Key_Push_Clear && !Admin_Action_Allowed(Settings.MULTI_USER, Logged_User_AA, Logged_User_Admin)) {
    if (hooks_.Message) hooks_.Message(QString::fromLatin1(Access_Denied_Text), QString());
    return;
  }
  if (!Settings.CONTR_YES) {
    Label5->SetCaption(QStringLiteral("Error: No Controllers selected"));
    Label5->show();
    return;
  }
  if (Rooms_List.IsEmpty()) {
    if (hooks_.Message) hooks_.Message(QStringLiteral("There are no devices."), Attention);
    return;
  }
  MyMemo2->clear();
  MyMemo2->hide();
  Label5->hide();
  Label7->hide();
  // Buttons go off before anything is sent. Both ways out from here have to bring them back: the
  // empty case below at once, a started run through Push_Finished.
  Set_Room_Buttons(false);
  Rooms_Upgrade_Btn->setEnabled(false);
  // Kept for Push_Finished, which decides by it which codes to store.
  push_tag_ = tag;

  std::array<uint8_t, 3> hotel{};
  std::array<uint8_t, 8> master{};
  // The codes come from the edits, because the settings still hold the old ones until a device has
  // accepted the new. Only the card pattern is taken from the settings.
  for (size_t i = 0; i < hotel.size(); ++i) hotel[i] = static_cast<uint8_t>(Hotel_Edits[i]->value());
  for (size_t i = 0; i < master.size(); ++i) master[i] = static_cast<uint8_t>(Master_Edits[i]->value());
  const TKey_Data data = Key_Push_Data(tag, hotel, Settings.MKEY_PATT, master);
  TPacketo packet;
  // Byte i of the data goes to position Pos_D1 + i, so D1..D20 fill twenty places in a row.
  for (size_t i = 0; i < data.size(); ++i) packet.Set_Byte(Pos_D1 + static_cast<int>(i), data[i]);
  Debug_Line(Key_Push_Log_Line(tag, data));

  std::vector<int32_t> sent;
  for (int32_t aa : Key_Push_Targets(tag, To_All_Check->isChecked(), Devices())) {
    TRoom* room = Get_Room_By_AA(aa);
    // The record is looked up again by number, so a target without a record or thread is passed
    // over.
    if (!room || !room->THREAD) continue;
    if (tag == Key_Push_Clear)
      room->THREAD->SEND_CLEAR_KEYS();
    else
      room->THREAD->SEND_WRITE_KEY(-1, tag, packet);
    // Only devices really addressed are noted, as each one noted is an answer to wait for.
    sent.push_back(aa);
  }
  push_.Start(sent, false);
  // With no targets the count would be finished from the start and no answer would ever close the
  // run, so the buttons come back here and the window is never marked busy.
  if (sent.empty()) {
    Set_Room_Buttons(true);
    Rooms_Upgrade_Btn->setEnabled(hooks_.Rom && hooks_.Rom->Rom_Image_Loaded());
    Label5->SetCaption(QStringLiteral("no update because <u>no devices found</u>"));
    Label5->show();
    return;
  }
  // Set after Start, so an answer is accepted only when the count already holds this push's
  // devices.
  pushing_ = true;
  if (hooks_.Set_Busy) hooks_.Set_Busy(true);
  Label5->SetCaption(Count_Text("Updating", static_cast<int>(sent.size())));
  Label5->show();
  Push_Silence_Timer->start();
}

void TSettings_Device_Pages::Xport_Answer(bool done, int32_t aa) {
  // Answers that arrive outside a push, or after its count is full, are dropped here. This keeps
  // Push_Finished from running twice for one push.
  if (!pushing_ || push_.Requests() == 0 || push_.Finished()) return;
  push_.Answer(aa, done, Name_Of(aa));
  Show_Push_Answers();
  // The last answer closes the push; any other gives the remaining devices a fresh thirty seconds.
  if (push_.Finished())
    Push_Finished();
  else
    Push_Silence_Timer->start();
}

void TSettings_Device_Pages::Show_Push_Answers() {
  Label7->SetCaption(push_.Answer_Text());
  Label7->show();
  // The whole list is written anew each time, so the text always matches the count.
  MyMemo2->setPlainText(push_.Failure_List().join(QLatin1Char('\n')));
  MyMemo2->setVisible(!push_.Failure_List().isEmpty());
}

void TSettings_Device_Pages::Push_Finished() {
  Push_Silence_Timer->stop();
  // Must come before the buttons are given back, because GO_FOR_ENABLE_TimerTimer does nothing
  // while Busy() is true.
  pushing_ = false;
  // A result of one kind frees the buttons now; with 3 done and 1 failed they wait for the timer.
  if (push_.Enable_At_Once())
    GO_FOR_ENABLE_TimerTimer();
  else
    GO_FOR_ENABLE_Timer->start();
  // The clear push carries no codes, so there is nothing to store.
  if (push_tag_ < Key_Push_Access) return;
  // Devices that did not take the codes still hold the old ones: the codes become the
  // settings only when at least one device took them.
  if (push_.Done() == 0) {
    Label7->SetCaption(push_.Answer_Text() + QStringLiteral("<br><font color=\"clRed\">codes not stored: no device took them"));
    return;
  }
  // The access, maintainer, cleaner and master pushes all carry the hotel code, so it is stored
  // after each of them. The master code went out only with the master push and is stored only
  // then.
  for (size_t i = 0; i < Settings.HOTEL.size(); ++i) Settings.HOTEL[i] = static_cast<uint8_t>(Hotel_Edits[i]->value());
  if (hooks_.Save_Hotel_Code) hooks_.Save_Hotel_Code();
  if (push_tag_ == Key_Push_Master) {
    for (size_t i = 0; i < Settings.MASTER.size(); ++i)
      Settings.MASTER[i] = static_cast<uint8_t>(Master_Edits[i]->value());
    if (hooks_.Save_Master_Settings) hooks_.Save_Master_Settings();
  }
  // Runs once the settings hold the new codes, and before Publish announces them.
  Build_Key_Template20();
  Hotel_Code_Label->setText(Codes_Text(Settings.HOTEL.data(), 3));
  Master_Code_Label->setText(Codes_Text(Settings.MASTER.data(), 4) + QLatin1Char('\n') +
                             Codes_Text(Settings.MASTER.data() + 4, 4));
  if (hooks_.Publish) hooks_.Publish();
}

void TSettings_Device_Pages::Label12Click() {
  if (upgrading_ || !hooks_.Choose_File) return;  // the threads are sending the image
  QString folder = hooks_.Program_Folder;
  if (!hooks_.Layouts_Ini.isEmpty()) {
    const QSettings ini(hooks_.Layouts_Ini, QSettings::IniFormat);
    // The folder last used wins; the program folder serves when there is no ini file or no entry
    // in it.
    folder = ini.value(QStringLiteral("TForm_Settings/ROM_FOLDER"), folder).toString();
  }
  const QString file = hooks_.Choose_File(folder);
  // An empty name means that no file was chosen, and the image loaded before stays.
  if (!file.isEmpty()) Load_Rom_File(file);
}

void TSettings_Device_Pages::Load_Rom_File(const QString& file_name) {
  if (upgrading_ || !hooks_.Rom) return;
  const QFileInfo info(file_name);
  if (!hooks_.Layouts_Ini.isEmpty()) {
    QSettings ini(hooks_.Layouts_Ini, QSettings::IniFormat);
    // Noted before the file is read, so the folder is remembered even when the file turns out not
    // to be valid.
    ini.setValue(QStringLiteral("TForm_Settings/ROM_FOLDER"), info.absolutePath());
  }
  // These labels describe the last upgrade, which was done with another file choice.
  Label13->hide();
  Upg_Process_Label->hide();
  bool no_end = false;
  const bool ok = hooks_.Rom->ReadRomHexImage(file_name, nullptr, &no_end);
  QString text = Font_Color_Tag(QStringLiteral("clBlack")) + QDir::toNativeSeparators(info.absolutePath()) +
                 QDir::separator() + Font_Color_Tag(QStringLiteral("clBlue")) + QStringLiteral("<b>") +
                 info.fileName().toHtmlEscaped() + QStringLiteral("</b>");
  // An unreadable file and a missing end record are told apart: the first is an error, the second
  // a remark on a file that was read.
  if (!ok)
    text += QStringLiteral("<br>") + Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("Is not a valid rom file");
  else if (no_end)
    text += QStringLiteral("<br>") + Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("no end-of-file record");
  File_Label->SetCaption(text);
  // The button follows what the image holder says it has, not the text shown above.
  Rooms_Upgrade_Btn->setEnabled(hooks_.Rom->Rom_Image_Loaded());
}

void TSettings_Device_Pages::Rooms_Upgrade_BtnClick() {
  if (!Settings.CONTR_YES || Busy()) return;
  if (!Admin_Action_Allowed(Settings.MULTI_USER, Logged_User_AA, Logged_User_Admin)) {
    if (hooks_.Message) hooks_.Message(QString::fromLatin1(Access_Denied_Text), QString());
    return;
  }
  if (Rooms_List.IsEmpty()) {
    if (hooks_.Message) hooks_.Message(QStringLiteral("There are no devices"), Attention);
    return;
  }
  // One copy of the list serves both the limit check and the choice of targets, so both see the
  // same ticks.
  const std::vector<TPush_Device> devices = Devices();
  // Exactly 50 devices pass, 51 are refused, and then nothing has been sent or hidden yet.
  if (Upgrade_Count(To_All_Check->isChecked(), devices) > Max_Concurrent_Upgrades) {
    if (hooks_.Message)
      hooks_.Message(QStringLiteral("Too many devices to upgrade at once.\nMax allowed rooms to upgrade concurrently is 50"),
                     Attention);
    return;
  }
  Label13->hide();
  Upg_Process_Label->hide();
  MyMemo1->clear();
  MyMemo1->hide();
  Debug_Line(QStringLiteral("====== UPGRADE BEGINS ======"));
  Rooms_Upgrade_Btn->setEnabled(false);
  Set_Room_Buttons(false);
  std::vector<int32_t> sent;
  for (int32_t aa : Upgrade_Targets(To_All_Check->isChecked(), devices)) {
    TRoom* room = Get_Room_By_AA(aa);
    // The thread is asked again right before sending, since the device may have gone silent after
    // the list was copied.
    if (!room || !room->THREAD || room->THREAD->No_Data()) continue;
    // Only devices whose thread accepted the job are waited for; a refusal is not counted as a
    // failure.
    if (room->THREAD->SEND_FIRMWARE_UPGRADE()) sent.push_back(aa);
  }
  // The flag selects the upgrade heading for the failure list.
  upgrade_.Start(sent, true);
  if (sent.empty()) {
    Rooms_Upgrade_Btn->setEnabled(hooks_.Rom && hooks_.Rom->Rom_Image_Loaded());
    Set_Room_Buttons(true);
    Label13->SetCaption(QStringLiteral("no upgrade because <u>no devices found</u>"));
    Label13->show();
    return;
  }
  Set_Upgrading(true);
  if (hooks_.Set_Busy) hooks_.Set_Busy(true);
  Label13->SetCaption(Count_Text("upgrading", static_cast<int>(sent.size())));
  Label13->show();
  Upgrade_Silence_Timer->start();
}

void TSettings_Device_Pages::Upgrade_Progress(bool ok, intptr_t value) {
  if (!upgrading_ || upgrade_.Finished()) return;
  // Every report restarts the timer, block reports included, so a long transfer does not time out
  // as long as something moves.
  Upgrade_Silence_Timer->start();
  // The value has two meanings: with ok false it is the device number, with ok true an amount
  // sent, which equals Rom_Image_Size at the end.
  if (!ok) {
    upgrade_.Answer(static_cast<int32_t>(value), false, Name_Of(static_cast<int32_t>(value)));
  } else if (value == Rom_Image_Size) {
    // When no device can be named, Finished_Device gives 0 and the success still counts. The name
    // is empty because only failures are listed.
    upgrade_.Answer(Finished_Device(), true, QString());
  } else {
    return;  // a block was sent
  }
  Show_Upgrade_Answers();
  Upgrade_Step();
}

int32_t TSettings_Device_Pages::Finished_Device() const {
  // The end report carries 7168, not the room: it is an awaited device whose thread says
  // its upgrade ended. Counted against it, a later silence names only the devices still
  // out. Two ends handled in swapped order are both done, so either pick is right.
  for (int32_t aa : upgrade_.Awaiting()) {
    const TRoom* room = Get_Room_By_AA(aa);
    if (room && room->THREAD && room->THREAD->Upgrade_Finished()) return aa;
  }
  return 0;
}

void TSettings_Device_Pages::Show_Upgrade_Answers() {
  Upg_Process_Label->SetCaption(upgrade_.Answer_Text());
  Upg_Process_Label->show();
  MyMemo1->setPlainText(upgrade_.Failure_List().join(QLatin1Char('\n')));
  MyMemo1->setVisible(!upgrade_.Failure_List().isEmpty());
}

void TSettings_Device_Pages::Upgrade_Step() {
  // Called after each counted answer, but only the one that completes the count goes further.
  if (!upgrade_.Finished()) return;
  Upgrade_Silence_Timer->stop();
  // As with a push, the running flag has to fall before the buttons can be given back.
  Set_Upgrading(false);
  if (upgrade_.Enable_At_Once())
    GO_FOR_ENABLE_TimerTimer();
  else
    GO_FOR_ENABLE_Timer->start();
}

void TSettings_Device_Pages::Set_Upgrading(bool on) {
  // The threads send their own copy of the image, yet a new file while they run would
  // leave the window showing a file the devices are not getting.
  upgrading_ = on;
  // Both file controls go off together, as they open the same file dialog.
  Label12->setEnabled(!on);
  Choose_Rom_Btn->setEnabled(!on);
}

void TSettings_Device_Pages::GO_FOR_ENABLE_TimerTimer() {
  // This is also called directly, when a wait left by an earlier run may still be ticking.
  GO_FOR_ENABLE_Timer->stop();
  // A new push can begin during the ten-second wait, as the access button stays enabled. The
  // buttons then remain off, and the end of that run brings them back.
  if (Busy()) return;
  Set_Room_Buttons(true);
  // Ending a run is not enough for the upgrade button; there must also be an image loaded.
  Rooms_Upgrade_Btn->setEnabled(hooks_.Rom && hooks_.Rom->Rom_Image_Loaded());
  // The window is released here and not when the last answer comes, so it stays busy through the
  // wait as well.
  if (hooks_.Set_Busy) hooks_.Set_Busy(false);
}

}  // namespace zento
