/*
 * Builds the debugging panel and keeps the station flags in step with it. A line passed to
 * Add_Debug_Line reaches the list when the panel is marked open and Debug_Line_Shown accepts it
 * for the checkboxes and the room filter. The open state and the room filter live in flags_, not
 * in the panel, so code that opens, closes or filters has to write them there; Follow_Box mirrors
 * a checkbox there too. Choosing a room sets the filter and then opens the packet view, and
 * double-clicking the list saves and empties it.
 */
#include "mainwindow/debug_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "components/markup_logic.h"
#include "components/my_jv_ht_label.h"
#include "components/my_jvht_list_box.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "mainwindow/services/packet_debug_opener.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/services/device_picker.h"

namespace zento {

namespace {

const char Debug_Log_Name[] = "debug.log";

// Language 1 is Greek; German shares the English word.
QString All_Caption(int language) { return language == 1 ? QStringLiteral("Όλα") : QStringLiteral("All"); }

}  // namespace

TDebug_Panel::TDebug_Panel(TStation_Flags& flags, QString folder, QWidget* parent)
    : QFrame(parent), flags_(flags), folder_(std::move(folder)) {
  setObjectName(QStringLiteral("Panel2"));
  setFrameShape(QFrame::StyledPanel);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);

  auto* top = new QHBoxLayout;
  auto make_button = [&](const char* name) {
    auto* button = new TRxSpeedButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(70, 24);
    top->addWidget(button);
    return button;
  };
  LbSpeedButton1 = make_button("LbSpeedButton1");
  LbSpeedButton2 = make_button("LbSpeedButton2");
  LbSpeedButton3 = make_button("LbSpeedButton3");
  auto make_label = [&](const char* name, const QString& caption) {
    auto* label = new TMyJvHTLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->SetCaption(caption);
    top->addSpacing(12);
    top->addWidget(label);
    return label;
  };
  Label10 = make_label("Label10", All_Caption(0));
  Threads_Label = make_label("Threads_Label", QStringLiteral("Threads: <b>0</b>"));
  Save_ID_Label = make_label("Save_ID_Label", QStringLiteral("Save ID: <b>0</b>"));
  top->addStretch(1);
  outer->addLayout(top);

  auto* body = new QHBoxLayout;
  Memo1 = new TMyJvhtListBox(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // Mouse events of the list arrive at its viewport, so a filter on the list itself would miss the
  // double-click.
  Memo1->viewport()->installEventFilter(this);
  body->addWidget(Memo1, 1);

  auto* side = new QVBoxLayout;
  auto* boxes = new QWidget(this);
  // Add_Box looks this widget up by its name, so the name must be set before the first Add_Box
  // call.
  boxes->setObjectName(QStringLiteral("Debug_Boxes"));
  auto* grid = new QGridLayout(boxes);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(1);
  grid->setHorizontalSpacing(8);
  Last_Line_Check = Add_Box(QString(), 0, 0);  // its caption follows the language
  Show_Bytes_Check = Add_Box(QStringLiteral("Show bytes"), 1, 0);
  Log_Clients_Check = Add_Box(QStringLiteral("Log Clients traffic"), 2, 0);
  Tries_Only_Check = Add_Box(QStringLiteral("tries only"), 3, 0,
                             QStringLiteral("Εμφανίζει μόνο τις προσπάθειες σύνδεσης των XPORTs"));
  SQL_Time_Check = Add_Box(QStringLiteral("SQL time"), 4, 0);
  Show_Data_Check = Add_Box(QStringLiteral("Show data"), 5, 0);
  Write_Debug_Log_Check = Add_Box(QStringLiteral("write debug.log"), 6, 0,
                                  QStringLiteral("Which modules were born or died because of a dead controller"));
  Paranoia_Check = Add_Box(QStringLiteral("Παράνοια"), 7, 0, QStringLiteral("Εκτελείται πιο γρήγορα το MainTimer"));
  Log_Usb_Check = Add_Box(QStringLiteral("Log Usb Quarlen"), 0, 1);
  Email_Check = Add_Box(QStringLiteral("Email"), 1, 1);
  Log_FIAS_Check = Add_Box(QStringLiteral("Log FIAS"), 2, 1);
  Gpio_Pong_Check = Add_Box(QStringLiteral("GPIO pong"), 3, 1);
  Gpio_Ping_Check = Add_Box(QStringLiteral("GPIO ping"), 4, 1);
  Airc_Log_Check = Add_Box(QStringLiteral("write airc.log"), 5, 1);
  W_UDP_Check = Add_Box(QStringLiteral("W_UDP"), 6, 1);
  Grid_Check = Add_Box(QStringLiteral("Grid"), 7, 1);
  // The cells come from the row and column properties that Add_Box stored, so the order in which
  // findChildren returns the boxes does not matter.
  for (QCheckBox* box : boxes->findChildren<QCheckBox*>()) grid->addWidget(box, box->property("row").toInt(), box->property("column").toInt());
  side->addWidget(boxes);
  auto* states = new QHBoxLayout;
  // tcp_DM_State_Label 12 pixels right of W_GPIO_State_Label, Fias_Client_Label 12 pixels
  // right of tcp_DM_State_Label.
  states->setSpacing(0);
  // The order fixes the indexes that Show_State takes and eventFilter tests: 3 is Clients, 4 is
  // FIAS. Names and captions must stay parallel, five of each, to match the loop.
  const char* state_names[] = {"TCP_Server_State_Label", "W_UDP_State_Label", "W_GPIO_State_Label",
                               "tcp_DM_State_Label", "Fias_Client_Label"};
  const char* state_captions[] = {"Server", "W_UDP", "W_GPIO", "Clients", "FIAS"};
  for (int i = 0; i < 5; ++i) {
    State_Labels[i] = new TMyJvHTLabel(this);
    State_Labels[i]->setObjectName(QString::fromLatin1(state_names[i]));
    State_Labels[i]->SetCaption(QString::fromLatin1(state_captions[i]) + QStringLiteral(": -"));
    State_Labels[i]->installEventFilter(this);
    states->addWidget(State_Labels[i]);
    states->addSpacing(i == 2 || i == 3 ? 12 : 16);
  }
  states->addStretch(1);
  outer->addLayout(states);
  side->addStretch(1);
  body->addLayout(side);
  outer->addLayout(body, 1);

  Last_Line_Check->setChecked(true);
  Show_Bytes_Check->setChecked(true);
  Paranoia_Check->hide();
  // Follow_Box copies the box's present state at once, so these flags start in line with the
  // boxes, whatever they held before.
  Follow_Box(SQL_Time_Check, TStation_Flags::Box_SQL_Time);
  Follow_Box(Show_Data_Check, TStation_Flags::Box_Show_Data);
  Follow_Box(Log_Usb_Check, TStation_Flags::Box_Log_Usb);
  Follow_Box(Email_Check, TStation_Flags::Box_Email);
  Follow_Box(Log_FIAS_Check, TStation_Flags::Box_FIAS_Log);
  Follow_Box(Gpio_Pong_Check, TStation_Flags::Box_Gpio_Pong);
  Follow_Box(Gpio_Ping_Check, TStation_Flags::Box_Gpio_Ping);
  Follow_Box(Airc_Log_Check, TStation_Flags::Box_Airc_Log);
  Follow_Box(W_UDP_Check, TStation_Flags::Box_W_UDP);
  Follow_Box(Grid_Check, TStation_Flags::Box_Grid);
  // clicked, unlike toggled, is not emitted by setChecked, so a change made from code would not
  // run the callback.
  connect(Paranoia_Check, &QCheckBox::clicked, this, [this] {
    if (OnParanoiaClick) OnParanoiaClick();
  });
  LbSpeedButton1->OnClick = [this](QObject*) { Select_Room(); };
  LbSpeedButton2->OnClick = [this](QObject*) { Show_All_Rooms(); };
  LbSpeedButton3->OnClick = [this](QObject*) { Close_Panel(); };
  Apply_Language(0);
  hide();
  flags_.Set_Debug_Panel_Shown(false);
  flags_.Set_Debug_Room_Filter(Debug_Filter_All);
}

TDebug_Panel::~TDebug_Panel() {
  // Set first, so that a line arriving while the panel is torn down is not added to the list.
  destroying_ = true;
  flags_.Set_Debug_Panel_Shown(false);
}

QCheckBox* TDebug_Panel::Add_Box(const QString& caption, int row, int column, const QString& hint) {
  auto* box = new QCheckBox(caption, findChild<QWidget*>(QStringLiteral("Debug_Boxes")));
  box->setToolTip(hint);
  box->setProperty("row", row);
  box->setProperty("column", column);
  return box;
}

void TDebug_Panel::Follow_Box(QCheckBox* box, unsigned flag) {
  const auto which = static_cast<TStation_Flags::TBox>(flag);
  flags_.Set_Box(which, box->isChecked());
  connect(box, &QCheckBox::toggled, this, [this, which](bool on) { flags_.Set_Box(which, on); });
}

TDebug_Boxes TDebug_Panel::Boxes() const {
  TDebug_Boxes boxes;
  boxes.Show_Bytes = Show_Bytes_Check->isChecked();
  boxes.Log_Clients_Traffic = Log_Clients_Check->isChecked();
  boxes.Tries_Only = Tries_Only_Check->isChecked();
  boxes.SQL_Time = SQL_Time_Check->isChecked();
  boxes.Show_Data = Show_Data_Check->isChecked();
  return boxes;
}

void TDebug_Panel::Add_Debug_Line(const QString& text, int32_t source, int category) {
  // With the panel closed the line is dropped here, before the checkboxes and the filter are read.
  if (destroying_ || !flags_.Debug_Panel_Shown()) return;
  if (!Debug_Line_Shown(text, source, category, Boxes(), flags_.Debug_Room_Filter())) return;
  // Emptied, not trimmed: adding a line never shifts a long list.
  Memo1->setUpdatesEnabled(false);
  // Tested before adding, so the list can reach Debug_List_Limit + 1 rows; the line after that
  // empties it and becomes its first row.
  if (Memo1->Count() > Debug_List_Limit) Memo1->Clear();
  const int row = Memo1->Add(text);
  if (Last_Line_Check->isChecked()) Memo1->SetItemIndex(row);
  Memo1->setUpdatesEnabled(true);
}

bool TDebug_Panel::Save_And_Clear(const QDateTime& now) {
  QStringList plain;
  plain.reserve(Memo1->Count());
  for (int i = 0; i < Memo1->Count(); ++i) plain.append(Markup_Plain_Text(Memo1->Item(i)));
  // An empty list writes no file and still gives true; a failed write returns before Clear, so the
  // lines stay for another try. folder_ and the name are joined without a separator, so folder_
  // has to bring its own.
  if (!plain.isEmpty() && !Write_Owner_Only_Lines(folder_ + Saved_Debug_List_Name(now), plain, false)) return false;
  Memo1->Clear();
  return true;
}

void TDebug_Panel::Open_Panel() {
  show();
  // Add_Debug_Line takes lines only once this flag is raised. OnOpenChanged comes last, so its
  // handler already finds the new state.
  flags_.Set_Debug_Panel_Shown(true);
  if (OnOpenChanged) OnOpenChanged(true);
}

void TDebug_Panel::Close_Panel() {
  hide();
  // After hide, isVisible gives false, so this lowers the flag and stops new lines; those already
  // in the list stay.
  flags_.Set_Debug_Panel_Shown(isVisible());
  if (OnOpenChanged) OnOpenChanged(false);
}

bool TDebug_Panel::Is_Open() const { return flags_.Debug_Panel_Shown(); }

void TDebug_Panel::Select_Room() {
  int32_t aa = -1;
  QString name;
  // When the picker gives false, the filter and the caption stay as they were.
  if (!Device_Picker().Select_Debug_Device(LbSpeedButton1, -1, flags_.Debug_Room_Filter(), aa, name)) return;
  Show_Debug_Device(aa, name);
  Packet_Debug_Opener().Show_Debug_Pkt(aa);
}

void TDebug_Panel::Show_Debug_Device(int32_t aa, const QString& name) {
  // The caption is markup, so the name is escaped: a room called A<B shows as written instead of
  // opening a tag.
  Label10->SetCaption(QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b>"));
  flags_.Set_Debug_Room_Filter(aa);
}

void TDebug_Panel::Show_All_Rooms() {
  // Taking the button's caption keeps the label in the language last applied.
  Label10->SetCaption(LbSpeedButton2->Caption());
  flags_.Set_Debug_Room_Filter(Debug_Filter_All);
}

void TDebug_Panel::Apply_Language(int language) {
  const bool greek = language == 1;
  LbSpeedButton1->SetCaption(greek ? QStringLiteral("Επιλογή") : QStringLiteral("Select"));
  LbSpeedButton2->SetCaption(All_Caption(language));
  LbSpeedButton3->SetCaption(greek ? QStringLiteral("Κρύψτο") : QStringLiteral("Hide"));
  Label10->SetCaption(All_Caption(language));
  Last_Line_Check->setText(Text_Of_Language({"last line", "τελευταία γραμμή", "letzte Zeile"}, language));
}

void TDebug_Panel::Show_Paranoia_Box() {
  // A call while the panel is closed is dropped, not remembered for the next opening.
  if (Is_Open()) Paranoia_Check->show();
}

void TDebug_Panel::Flush_Debug_Log(const QDateTime& now) {
  // The box's state is handed to the queue instead of being tested here, so the queue is called
  // with the box unchecked too.
  debug_log_queue_.Flush(folder_ + QString::fromLatin1(Debug_Log_Name), Write_Debug_Log_Checked(), now);
}

bool TDebug_Panel::Write_Debug_Log_Checked() const { return Write_Debug_Log_Check->isChecked(); }

void TDebug_Panel::Show_Thread_Count(const QString& markup) { Threads_Label->SetCaption(markup); }

void TDebug_Panel::Show_Save_ID_Count(int count) {
  Save_ID_Label->SetCaption(QStringLiteral("Save ID: <b>%1</b>").arg(count));
}

void TDebug_Panel::Show_State(int label, const QString& markup, const QString& hint) {
  // An index outside 0 to 4 is ignored; it would reach past State_Labels.
  if (label < 0 || label >= 5) return;
  State_Labels[label]->SetCaption(markup);
  State_Labels[label]->setToolTip(hint);
}

bool TDebug_Panel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Memo1->viewport()) {
      Save_And_Clear(QDateTime::currentDateTime());
      return true;
    }
    // There is no return here, unlike for the list: the event goes on to the base class and the
    // label can still handle it.
    if ((watched == State_Labels[3] || watched == State_Labels[4]) && OnStateLabelDblClick) OnStateLabelDblClick();
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zento
