// The room window's output sheets and group sheet: built into the pages of IO_Panel,
// filled from the room, read back on Save, the enable rules, the coded labels, the
// follow-me rule of IO9, the switches with the wait for the module's answer, the lock-out
// of the window meanwhile, and the group list.
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <initializer_list>
#include <mutex>

#include "components/color_logic.h"
#include "components/date_edit.h"
#include "components/msg_box.h"
#include "components/tab_painter.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_memo.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "components/rx_switch.h"
#include "components/time_edit.h"
#include "core/language.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/services/debug_log.h"
#include "core/services/main_window.h"
#include "core/settings.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_outputs.h"
#include "roomwindows/form_a_room_outputs_logic.h"

namespace zento {

namespace {

// Step between the rules of a sheet. The radio buttons and the controls to their right both start
// at 6 and advance by this, so each radio lines up with its own controls.
constexpr int Row_Height = 32;
constexpr int Rule_Column = 206;   // left of each rule's controls
constexpr int Baloon_Left = 414;
constexpr int Baloon_Width = 272;
// Just below the alarm group: that row starts at 6 + 7 * 32 = 230, the group at 224, and with its
// height of 52 it ends at 276.
constexpr int Explanation_Top = 282;

QColor Colour_Of(int32_t tcolor) { return To_QColor(static_cast<TColor>(tcolor)); }

// Creates a child widget with its object name and place. The parent owns it, so the pointers kept
// in the form are not deleted separately.
template <typename T>
T* Named(QWidget* parent, const QString& name, int x, int y, int width, int height) {
  auto* made = new T(parent);
  made->setObjectName(name);
  made->setGeometry(x, y, width, height);
  return made;
}

// Temperature limit in half degrees from 5 to 30. Since typing is off, the value can only move by
// the buttons within that range.
TMyRxSpinEdit* Limit_Spin(QWidget* parent, const QString& name, int x, int y) {
  auto* spin = Named<TMyRxSpinEdit>(parent, name, x, y, 64, 22);
  spin->SetValueType(vtFloat);
  spin->SetDecimal(1);
  spin->SetMinValue(5);
  spin->SetMaxValue(30);
  spin->Increment = 0.5;
  spin->SetEditorEnabled(false);  // the buttons only
  return spin;
}

// Whole-number field; the bounds are the caller's, so a field that must not be zero passes a
// minimum of 1.
TMyRxSpinEdit* Int_Spin(QWidget* parent, const QString& name, int x, int y, int minimum, int maximum) {
  auto* spin = Named<TMyRxSpinEdit>(parent, name, x, y, 70, 22);
  spin->SetMinValue(minimum);
  spin->SetMaxValue(maximum);
  return spin;
}

// The hour and minute as a fraction of a day, with no date part and the seconds at 0.
// Show_Time_Value does the reverse.
TDateTime Time_Value(const TTimeEdit* edit) { return Encode_Time(edit->ValueHour(), edit->ValueMin(), 0); }

// Drops the date part and rounds to the nearest minute, so that a fraction stored slightly low
// does not show a minute less: 45000.25 gives 360 minutes, 6:00. The last modulo turns a value
// rounded up to 1440 minutes into 0:00 instead of 24:00.
void Show_Time_Value(TTimeEdit* edit, TDateTime time) {
  const int minutes = static_cast<int>(std::lround(std::fabs(time - std::trunc(time)) * 24 * 60)) % (24 * 60);
  edit->SetValueHour(minutes / 60);
  edit->SetValueMin(minutes % 60);
}

// Pads both parts with zeros: hour 7 and minute 5 give 07:05.
QString Time_Text(const TTimeEdit* edit) {
  return QStringLiteral("%1:%2").arg(edit->ValueHour(), 2, 10, QLatin1Char('0')).arg(edit->ValueMin(), 2, 10, QLatin1Char('0'));
}

}  // namespace

// ===== building

void TForm_a_room::Build_Output_Sheets() {
  // Pages and outputs are numbered differently: Room_Page_Outputs gives the output shown on each
  // page. The controls are stored under the output number less 1, so IO(n) finds them whatever the
  // page order.
  for (int page = 0; page < 9; ++page) {
    const int n = Room_Page_Outputs[static_cast<std::size_t>(page)];
    auto controls = std::make_unique<TOutput_Sheet_Controls>();
    TOutput_Sheet_Controls& io = *controls;
    // The reference taken above stays valid after the move, because only the pointer changes hands
    // and not the controls it points to.
    io_[static_cast<std::size_t>(n - 1)] = std::move(controls);
    io.Output = n;
    QWidget* sheet = IO_Sheets[static_cast<std::size_t>(page)];
    io.Sheet = sheet;
    const QString p = QStringLiteral("IO%1_").arg(n);
    for (int radio = 0; radio < Output_Radio_Count; ++radio) {
      auto* button = Named<QRadioButton>(sheet, p + QStringLiteral("Radio%1").arg(radio + 1), 6, 6 + radio * Row_Height,
                                         Rule_Column - 10, 22);
      io.Radios[static_cast<std::size_t>(radio)] = button;
      // A change of rule toggles two buttons, the one left and the one chosen. Only the one
      // switched on runs the enable rules, and not while a sheet is being filled.
      QObject::connect(button, &QRadioButton::toggled, this, [this, n](bool on) {
        if (on && !filling_outputs_) Update_IO_Controls(n);
      });
    }
    int y = 6;
    // Manual switch.
    io.Switch = Named<TRxSwitch>(sheet, p + QStringLiteral("Switch"), Rule_Column, y - 4, 130, 30);
    // The switch acts at once through Output_Switched; it does not wait for Save.
    io.Switch->OnOn = [this, n](QObject*) { Output_Switched(n, true); };
    io.Switch->OnOff = [this, n](QObject*) { Output_Switched(n, false); };
    // Time switch.
    y += Row_Height;
    io.Open_Label = Named<TMyLabel>(sheet, p + QStringLiteral("Open_Label"), Rule_Column, y, 50, 20);
    io.Open_At_Edit = Named<TTimeEdit>(sheet, p + QStringLiteral("Open_At_Edit"), Rule_Column + 50, y - 2, 54, 22);
    io.Open_SubLabel = Named<TMyLabel>(sheet, p + QStringLiteral("Open_SubLabel"), Rule_Column + 50, y + 19, 54, 12);
    io.Close_Label = Named<TMyLabel>(sheet, p + QStringLiteral("Close_Label"), Rule_Column + 110, y, 50, 20);
    io.Close_At_Edit = Named<TTimeEdit>(sheet, p + QStringLiteral("Close_At_Edit"), Rule_Column + 160, y - 2, 54, 22);
    io.Close_SubLabel = Named<TMyLabel>(sheet, p + QStringLiteral("Close_SubLabel"), Rule_Column + 160, y + 19, 54, 12);
    // The small labels hold the times from before an edit. They start hidden, and the OnChange
    // handlers below show them once the operator alters the matching time.
    for (TMyLabel* old_value : {io.Open_SubLabel, io.Close_SubLabel}) {
      QFont small = old_value->font();
      small.setPointSizeF(small.pointSizeF() * 0.75);
      old_value->setFont(small);
      old_value->hide();
    }
    io.Open_At_Edit->OnChange = [this, n](QObject*) {
      if (!filling_outputs_) IO(n).Open_SubLabel->show();
    };
    io.Close_At_Edit->OnChange = [this, n](QObject*) {
      if (!filling_outputs_) IO(n).Close_SubLabel->show();
    };
    io.Timer_Filter = Named<TMyJvHTLabel>(sheet, p + QStringLiteral("timer_filter"), Rule_Column + 222, y + 1, 180, 18);
    // The coded labels work as buttons. The value lives in the controls struct and the caption is
    // only derived from it, so a click steps the value first and then redraws. Code that sets such
    // a value has to call Show_Coded_Labels as well.
    io.Timer_Filter->OnClick = [this, n](QObject*) {
      TOutput_Sheet_Controls& o = IO(n);
      o.Timer_Value = Next_Filter_Value(o.Timer_Value);
      Show_Coded_Labels(o);
    };
    // Customer exit.
    y += Row_Height;
    io.OpenFor_Label = Named<TMyLabel>(sheet, p + QStringLiteral("OpenFor_Label"), Rule_Column, y, 70, 20);
    // At least one second, while the key delay further down may be 0.
    io.Open_Secs_Edit = Int_Spin(sheet, p + QStringLiteral("Open_Secs_Edit"), Rule_Column + 72, y - 2, 1, 9999);
    io.Secs_Label = Named<TMyLabel>(sheet, p + QStringLiteral("Secs_Label"), Rule_Column + 148, y, 90, 20);
    // Thermostat.
    y += Row_Height;
    io.Thermo_Group = Named<QGroupBox>(sheet, p + QStringLiteral("Thermo_Group"), Rule_Column, y - 6, 200, 30);
    io.Heat_Radio = Named<QRadioButton>(io.Thermo_Group, p + QStringLiteral("Heat_Radio"), 6, 5, 92, 20);
    io.Cool_Radio = Named<QRadioButton>(io.Thermo_Group, p + QStringLiteral("Cool_Radio"), 100, 5, 96, 20);
    // Activation.
    y += Row_Height;
    io.Prepay_Active_Label = Named<TMyJvHTLabel>(sheet, QStringLiteral("Prepay_Active_Check%1").arg(n), Rule_Column, y + 1, 200, 18);
    io.Prepay_Active_Label->OnClick = [this, n](QObject*) {
      TOutput_Sheet_Controls& o = IO(n);
      o.Presence_Value = Next_Presence_Value(o.Presence_Value);
      Show_Coded_Labels(o);
    };
    // Key.
    y += Row_Height;
    io.Key_Group = Named<QGroupBox>(sheet, p + QStringLiteral("Key_Group"), Rule_Column, y - 6, 200, 30);
    io.Key_Internal_Check = Named<QCheckBox>(io.Key_Group, p + QStringLiteral("Key_Internal_Check"), 6, 5, 92, 20);
    io.Key_External_Check = Named<QCheckBox>(io.Key_Group, p + QStringLiteral("Key_External_Check"), 100, 5, 96, 20);
    io.Key_Delay_Label = Named<TMyLabel>(sheet, p + QStringLiteral("Key_Delay_Label"), Baloon_Left, y - 4, 150, 50);
    io.Key_Delay_Label->setWordWrap(true);
    io.Sec_Edit = Int_Spin(sheet, p + QStringLiteral("Sec_Edit"), Baloon_Left + 156, y + 8, 0, 9999);
    // Input.
    y += Row_Height;
    io.Remote_Label = Named<TMyJvHTLabel>(sheet, QStringLiteral("remote_Label%1").arg(n), Rule_Column, y + 1, 200, 18);
    io.Remote_Label->OnClick = [this, n](QObject*) {
      TOutput_Sheet_Controls& o = IO(n);
      o.Input_Value = Next_Input_Kind(o.Input_Value);
      Show_Coded_Labels(o);
    };
    // Alarm inputs.
    y += Row_Height;
    io.Multi_Group = Named<QGroupBox>(sheet, p + QStringLiteral("multi_Group"), Rule_Column, y - 6, 420, 52);
    // The order must match the Alarms array and the texts counted up from Text_General_In, since
    // all three are reached by the same index.
    const char* const alarm_names[6] = {"general_in", "fire_in", "break_in", "bath_in", "balkoni_door", "high_temp"};
    // Three boxes to a row: index 4 falls in the second column of the second row, at x = 6 + 138 =
    // 144 and y = 4 + 23 = 27.
    for (int i = 0; i < 6; ++i)
      io.Multi_Alarms[static_cast<std::size_t>(i)] = Named<QCheckBox>(
          io.Multi_Group, p + QStringLiteral("Multi_Alarms_") + QLatin1String(alarm_names[i]), 6 + (i % 3) * 138,
          4 + (i / 3) * 23, 136, 20);

    // The thermostat balloon.
    io.Thermostat_Baloon = Named<QFrame>(sheet, QStringLiteral("thermostat_baloon%1").arg(n), Baloon_Left, 4, Baloon_Width, 226);
    io.Thermostat_Baloon->setFrameShape(QFrame::Box);
    io.Thermostat_Baloon->setAutoFillBackground(true);
    // The controls that follow are children of the balloon, so hiding the balloon hides them and
    // their positions count from its corner.
    QWidget* b = io.Thermostat_Baloon;
    io.ThermoDoors_Label = Named<TMyLabel>(b, p + QStringLiteral("ThermoDoors_Label"), 6, 6, 90, 20);
    io.DoorOpen_Check = Named<QCheckBox>(b, p + QStringLiteral("DoorOpen_Check"), 100, 5, 80, 20);
    io.BalkonOpen_Check = Named<QCheckBox>(b, p + QStringLiteral("BalkonOpen_Check"), 182, 5, 104, 20);
    io.Rented_Filter_Label = Named<TMyJvHTLabel>(b, p + QStringLiteral("rented_filter_Label"), 6, 30, 278, 18);
    io.Rented_Filter_Label->OnClick = [this, n](QObject*) {
      TOutput_Sheet_Controls& o = IO(n);
      o.Rented_Value = Next_Filter_Value(o.Rented_Value);
      Show_Coded_Labels(o);
    };
    io.Thermo_Style_Group = Named<QGroupBox>(b, QStringLiteral("thermo_style_group%1").arg(n), 4, 52, Baloon_Width - 8, 142);
    QWidget* g = io.Thermo_Style_Group;
    io.Thermo_Old_Style_Radio = Named<QRadioButton>(g, QStringLiteral("thermo_old_style_radio%1").arg(n), 6, 6, 110, 20);
    io.Orio_Label = Named<TMyLabel>(g, p + QStringLiteral("orio_Label"), 112, 7, 46, 20);
    io.Orio_Edit = Limit_Spin(g, p + QStringLiteral("orio_Edit"), 160, 5);
    io.C_Label = Named<TMyLabel>(g, p + QStringLiteral("C_Label"), 228, 7, 30, 20);
    io.Thermo_Filter = Named<TMyJvHTLabel>(g, p + QStringLiteral("thermo_filter"), 24, 30, 236, 18);
    io.Thermo_Filter->OnClick = [this, n](QObject*) {
      TOutput_Sheet_Controls& o = IO(n);
      o.Thermo_Value = Next_Filter_Value(o.Thermo_Value);
      Show_Coded_Labels(o);
    };
    io.Thermo_New_Style_Radio = Named<QRadioButton>(g, QStringLiteral("thermo_new_style_radio%1").arg(n), 6, 56, 200, 20);
    io.Thermo_Filter_Not_Empty = Named<TMyJvHTLabel>(g, p + QStringLiteral("thermo_filter_not_empty"), 24, 84, 140, 18);
    io.Orio_Not_Empty_Edit = Limit_Spin(g, p + QStringLiteral("orio_not_empty_Edit"), 160, 82);
    io.C_Not_Empty_Label = Named<TMyLabel>(g, p + QStringLiteral("C_not_empty_Label"), 228, 84, 30, 20);
    io.Thermo_Filter_Empty = Named<TMyJvHTLabel>(g, p + QStringLiteral("thermo_filter_empty"), 24, 112, 140, 18);
    io.Orio_Empty_Edit = Limit_Spin(g, p + QStringLiteral("orio_empty_Edit"), 160, 110);
    io.C_Empty_Label = Named<TMyLabel>(g, p + QStringLiteral("C_empty_Label"), 228, 112, 30, 20);
    // Either button's toggle refreshes both halves of the group, so this handler does not look at
    // the new state.
    for (QRadioButton* style : {io.Thermo_Old_Style_Radio, io.Thermo_New_Style_Radio})
      QObject::connect(style, &QRadioButton::toggled, this, [this, n](bool) {
        if (!filling_outputs_) Update_Thermo_Style(n);
      });
    // Output 9 is the one being followed and has no such box. Code that may run for any output has
    // to test the pointer first.
    if (n <= 8) {
      io.Follow_Me_Check = Named<QCheckBox>(b, QStringLiteral("thermo_IO9_followme_check%1").arg(n), 6, 200, 278, 20);
      // Uses clicked, which Qt sends only for the operator's own click; ticking the box from code
      // does not start the follow-me rule.
      QObject::connect(io.Follow_Me_Check, &QCheckBox::clicked, this, [this, n] { Apply_Follow_Me(n); });
    }

    // The presence balloon.
    io.Prepay_Baloon = Named<QFrame>(sheet, QStringLiteral("prepay_baloon%1").arg(n), Baloon_Left, 4, Baloon_Width, 124);
    io.Prepay_Baloon->setFrameShape(QFrame::Box);
    io.Prepay_Baloon->setAutoFillBackground(true);
    QWidget* pb = io.Prepay_Baloon;
    io.Pre_Time_Check = Named<QCheckBox>(pb, QStringLiteral("pre_time_check%1").arg(n), 6, 6, 270, 20);
    QObject::connect(io.Pre_Time_Check, &QCheckBox::toggled, this, [this, n](bool) {
      if (!filling_outputs_) Update_Presence_Timer(n);
    });
    io.Pre_All_Hours_Radio = Named<QRadioButton>(pb, QStringLiteral("pre_pay_All_hours_check%1").arg(n), 6, 32, 96, 20);
    io.Pre_From_Radio = Named<QRadioButton>(pb, QStringLiteral("pre_pay_from_check%1").arg(n), 104, 32, 62, 20);
    // These two radios decide whether the from and to times can be entered, so both lead to
    // Update_Presence_Hours.
    for (QRadioButton* hours : {io.Pre_All_Hours_Radio, io.Pre_From_Radio})
      QObject::connect(hours, &QRadioButton::toggled, this, [this, n](bool) {
        if (!filling_outputs_) Update_Presence_Hours(n);
      });
    io.Pre_From_Time = Named<TTimeEdit>(pb, QStringLiteral("pre_pay%1_FromTime").arg(n), 166, 30, 50, 22);
    io.Pre_To_Label = Named<TMyLabel>(pb, QStringLiteral("pre_pay_to_label%1").arg(n), 218, 32, 20, 20);
    io.Pre_To_Time = Named<TTimeEdit>(pb, QStringLiteral("pre_pay%1_ToTime").arg(n), 236, 30, 50, 22);
    io.Pre_Kathe_Label = Named<TMyLabel>(pb, QStringLiteral("pre_kathe_Label%1").arg(n), 6, 64, 44, 20);
    io.Pre_Wait_Spin = Int_Spin(pb, QStringLiteral("pre_wait_sec_spin%1").arg(n), 52, 62, 1, 10080);
    io.Pre_Lepta_Open_Label = Named<TMyLabel>(pb, QStringLiteral("pre_lepta_open_label%1").arg(n), 126, 64, 160, 20);
    io.Pre_Exec_Spin = Int_Spin(pb, QStringLiteral("pre_exec_sec_spin%1").arg(n), 52, 92, 1, 9999);
    io.Pre_Lepta_Open2_Label = Named<TMyLabel>(pb, QStringLiteral("pre_lepta_open2_label%1").arg(n), 126, 94, 100, 20);
    // Remembers that the operator changed the number, so Save can tell an edit from a value that
    // was only shown. The same holds for the run time below.
    io.Pre_Wait_Spin->OnChange = [this, n](QObject*) {
      if (!filling_outputs_) IO(n).Wait_Changed = true;
    };
    io.Pre_Exec_Spin->OnChange = [this, n](QObject*) {
      if (!filling_outputs_) IO(n).Run_Changed = true;
    };
  }

  // The shared explanation, moved onto the active sheet.
  Underline_Explanation_Label = Named<TMyJvHTLabel>(IO_Sheets[0], QStringLiteral("Underline_Explanation_Label"),
                                                    Rule_Column, Explanation_Top, 300, 18);
  Underline_Explanation_Label->SetCaption(Underline_Explanation_Text());
  new TTab_Painter(IO_Panel, Colour_Of(IO_Tab_Inactive_Colour));
  // The explanation label exists once for all nine sheets, and this handler moves it to the sheet
  // being opened.
  QObject::connect(IO_Panel, &QTabWidget::currentChanged, this, [this] { IO_PanelChange(); });

  // The group sheet.
  Select_Rooms_Box = Named<TRxCheckListBox>(CopyTabSheet, QStringLiteral("Select_Rooms_Box"), 6, 6, IO_Panel->width() - 20, 240);
  Select_Rooms_Box->SetMultiSelect(true);
  Select_Rooms_Box->setFlow(QListView::TopToBottom);
  Select_Rooms_Box->setWrapping(true);
  Select_Rooms_Box->setResizeMode(QListView::Adjust);
  // Gives five columns of equal width, with 8 pixels taken off before the division.
  Select_Rooms_Box->setGridSize(QSize((Select_Rooms_Box->width() - 8) / 5, 20));
  To_All_Check = Named<QCheckBox>(CopyTabSheet, QStringLiteral("To_All_Check"), 6, 252, 480, 22);
  // Reacts to clicks only, which is why Prepare_Output_Sheets calls the handler itself after
  // unticking the box.
  QObject::connect(To_All_Check, &QCheckBox::clicked, this, [this] { To_All_CheckClick(); });
  Invert_Selected = Named<TRxSpeedButton>(CopyTabSheet, QStringLiteral("Invert_Selected"), IO_Panel->width() - 6 - 160, 250, 150, 26);
  Invert_Selected->OnClick = [this](QObject*) { Invert_SelectedClick(); };

  // The answer wait.
  Bar32 = Named<QProgressBar>(Auto_Panel, QStringLiteral("Bar32"), 8, Auto_Panel->height() - 8, 200, 6);
  Bar32->setTextVisible(false);
  // The bar is also the clock of the wait: Timer1 moves it one step per tick, so the longest wait
  // is Answer_Wait_Ticks times Answer_Tick_Ms.
  Bar32->setRange(0, Answer_Wait_Ticks);
  Bar32->hide();
  Timer1 = new QTimer(this);
  Timer1->setInterval(Answer_Tick_Ms);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// Puts the texts of one language on the sheets, then lays the rows out again, since the caption
// widths differ between languages. Needs the controls made by Build_Output_Sheets.
void TForm_a_room::Set_Output_Captions(int language) {
  for (int n = 1; n <= 9; ++n) {
    TOutput_Sheet_Controls& io = IO(n);
    for (int radio = 0; radio < Output_Radio_Count; ++radio)
      io.Radios[static_cast<std::size_t>(radio)]->setText(Output_Radio_Caption(radio, language));
    const auto text = [language](int which) { return Output_Text(which, language); };
    io.Open_Label->SetCaption(text(Text_Open_At));
    io.Close_Label->SetCaption(text(Text_Close_At));
    io.Open_SubLabel->setToolTip(Text_Of_Language({"old value", "τιμή πριν την αλλαγή", "Wert vor der Aenderung"}, language));
    io.Close_SubLabel->setToolTip(io.Open_SubLabel->toolTip());
    io.OpenFor_Label->SetCaption(text(Text_Open_For));
    io.Secs_Label->SetCaption(text(Text_Seconds));
    io.Heat_Radio->setText(text(Text_Heat));
    io.Cool_Radio->setText(text(Text_Cool));
    io.ThermoDoors_Label->SetCaption(text(Text_Not_If_Open));
    io.DoorOpen_Check->setText(text(Text_Door));
    io.BalkonOpen_Check->setText(text(Text_Ac_Switch));
    io.Thermo_Old_Style_Radio->setText(text(Text_One_Limit));
    io.Orio_Label->SetCaption(text(Text_Limit));
    io.Thermo_New_Style_Radio->setText(text(Text_Two_Limits));
    io.Thermo_Filter_Not_Empty->SetCaption(text(Text_Customer_In));
    io.Thermo_Filter_Empty->SetCaption(text(Text_Customer_Out));
    for (TMyLabel* degrees : {io.C_Label, io.C_Not_Empty_Label, io.C_Empty_Label}) degrees->SetCaption(QStringLiteral("°C"));
    if (io.Follow_Me_Check) io.Follow_Me_Check->setText(text(Text_Follow_Me));
    io.Pre_Time_Check->setText(text(Text_Time_Control));
    io.Pre_All_Hours_Radio->setText(text(Text_All_Day));
    io.Pre_From_Radio->setText(text(Text_Interval));
    io.Pre_To_Label->SetCaption(text(Text_To));
    io.Pre_Kathe_Label->SetCaption(text(Text_Every));
    io.Pre_Lepta_Open_Label->SetCaption(text(Text_Minutes_Open_For));
    io.Pre_Lepta_Open2_Label->SetCaption(text(Text_Minutes));
    io.Key_Internal_Check->setText(text(Text_Internal));
    io.Key_External_Check->setText(text(Text_External));
    // The text separates its lines with carriage returns, while the label breaks at line feeds.
    io.Key_Delay_Label->SetCaption(text(Text_Key_Delay).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Relies on the six alarm texts having consecutive numbers in the order of the boxes.
    for (int i = 0; i < 6; ++i) io.Multi_Alarms[static_cast<std::size_t>(i)]->setText(text(Text_General_In + i));
    io.Switch->SetCaption(Switch_State_Text(false, language));
    // Each caption on one line, its control after it.
    const auto row = [](std::initializer_list<QWidget*> widgets, int x) {
      for (QWidget* w : widgets) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) w->resize(w->sizeHint().width(), w->height());
        w->move(x, w->y());
        x += w->width() + 4;
      }
    };
    row({io.Open_Label, io.Open_At_Edit, io.Close_Label, io.Close_At_Edit}, Rule_Column);
    // The old-value labels are not part of the row, so they are moved under their time fields
    // after the row has settled.
    io.Open_SubLabel->move(io.Open_At_Edit->x(), io.Open_SubLabel->y());
    io.Close_SubLabel->move(io.Close_At_Edit->x(), io.Close_SubLabel->y());
    io.Timer_Filter->move(io.Close_At_Edit->geometry().right() + 8, io.Timer_Filter->y());
    row({io.OpenFor_Label, io.Open_Secs_Edit, io.Secs_Label}, Rule_Column);
    row({io.ThermoDoors_Label, io.DoorOpen_Check, io.BalkonOpen_Check}, 6);
    // The coded captions depend on the language too and are built from the values held, not from
    // fixed texts.
    Show_Coded_Labels(io);
  }
  IO_Panel->setTabText(Room_Copy_Page, Group_Sheet_Caption(language));
  To_All_Check->setText(To_All_Caption(language));
  Invert_Selected->SetCaption(Invert_Selected_Caption(language));
}

// ===== opening and saving

bool TForm_a_room::IO9_Exists() const { return Room_IO9_Exists(options_.MOD_KIND, three_outputs_); }

// Brings the sheets to a neutral start with the manual rule chosen everywhere. The radios are set
// with the handlers muted and the enable rules then run once per output, so no rule sees a
// half-set form.
void TForm_a_room::Prepare_Output_Sheets() {
  filling_outputs_ = true;
  for (int n = 1; n <= 9; ++n) IO(n).Radios[Radio_Manual]->setChecked(true);
  filling_outputs_ = false;
  for (int n = 1; n <= 9; ++n) Update_IO_Controls(n);
  To_All_Check->setChecked(false);
  To_All_CheckClick();
  // The page is looked up by output, so output 3 opens first wherever its tab stands.
  IO_Panel->setCurrentIndex(Room_Page_Of_Output(3));
}

// Redraws the captions of the clickable labels from the values stored beside them. Nothing is read
// back from a caption, so these values are the ones Output_Sheets saves.
void TForm_a_room::Show_Coded_Labels(TOutput_Sheet_Controls& io) {
  const int language = Active_Language();
  io.Timer_Filter->SetCaption(Timer_Filter_Text(io.Timer_Value, language));
  io.Rented_Filter_Label->SetCaption(Timer_Filter_Text(io.Rented_Value, language));
  io.Thermo_Filter->SetCaption(Thermo_Filter_Text(io.Thermo_Value, language));
  QString presence;
  // A value without a text returns false, and the label then keeps its former caption.
  if (Presence_Text(io.Presence_Value, language, presence)) io.Prepay_Active_Label->SetCaption(presence);
  io.Remote_Label->SetCaption(Input_Kind_Text(io.Input_Value));
  // The balloon gives way to a long caption: a label ending at 430 puts it at 432, while one
  // ending at 380 leaves it at 414.
  if (io.Prepay_Baloon) io.Prepay_Baloon->move(io.Prepay_Active_Label->geometry().right() + 2 > Baloon_Left
                                                   ? io.Prepay_Active_Label->geometry().right() + 2
                                                   : Baloon_Left,
                                               io.Prepay_Baloon->y());
}

// Writes a whole sheet into the controls. The filling flag mutes the change handlers meanwhile,
// otherwise loading would show the old-value labels and mark numbers as edited.
void TForm_a_room::Show_Output_Sheet(int n, const TOutput_Sheet& sheet) {
  TOutput_Sheet_Controls& io = IO(n);
  filling_outputs_ = true;
  for (QRadioButton* radio : io.Radios) {
    // Qt does not let the checked button of an exclusive group be unchecked. Exclusivity is lifted
    // for the moment so that a sheet with Radio_None can really show no rule.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
  }
  if (sheet.Radio != Radio_None) io.Radios[static_cast<std::size_t>(sheet.Radio)]->setChecked(true);
  io.Input_Value = sheet.Input_Label;
  for (int i = 0; i < 6; ++i) io.Multi_Alarms[static_cast<std::size_t>(i)]->setChecked(sheet.Alarms[static_cast<std::size_t>(i)]);
  Show_Time_Value(io.Open_At_Edit, sheet.Open_At);
  Show_Time_Value(io.Close_At_Edit, sheet.Close_At);
  io.Open_Secs_Edit->SetValue(sheet.Open_Seconds);
  (sheet.Heat ? io.Heat_Radio : io.Cool_Radio)->setChecked(true);
  io.Timer_Value = sheet.Timer_Filter;
  io.Rented_Value = sheet.Rented_Filter;
  io.Thermo_Value = sheet.Thermo_Filter;
  io.Presence_Value = sheet.Presence;
  io.Orio_Edit->SetValue(sheet.Limit);
  io.Orio_Not_Empty_Edit->SetValue(sheet.Limit_In);
  io.Orio_Empty_Edit->SetValue(sheet.Limit_Out);
  io.Key_Internal_Check->setChecked(sheet.Key_Internal);
  io.Key_External_Check->setChecked(sheet.Key_External);
  io.Sec_Edit->SetValue(sheet.Delay_Seconds);
  io.DoorOpen_Check->setChecked(sheet.Stop_By_Door);
  io.BalkonOpen_Check->setChecked(sheet.Stop_By_Balcony);
  io.Pre_Time_Check->setChecked(sheet.Time_Control);
  Show_Time_Value(io.Pre_From_Time, sheet.From);
  Show_Time_Value(io.Pre_To_Time, sheet.To);
  (sheet.Interval ? io.Pre_From_Radio : io.Pre_All_Hours_Radio)->setChecked(true);
  io.Pre_Wait_Spin->SetValue(sheet.Wait_Minutes);
  io.Pre_Exec_Spin->SetValue(sheet.Run_Minutes);
  // Clears marks left from an earlier edit, so that they describe only what is changed from here
  // on.
  io.Wait_Changed = io.Run_Changed = false;
  (sheet.One_Limit ? io.Thermo_Old_Style_Radio : io.Thermo_New_Style_Radio)->setChecked(true);
  if (io.Follow_Me_Check) {
    io.Follow_Me_Check->setVisible(n <= 8 && IO9_Exists());
    io.Follow_Me_Check->setChecked(sheet.Follow_Me);
  }
  // From here the handlers work again. The muted radios did not run Update_IO_Controls, so only
  // the captions, the presence controls and the follow-me rule are refreshed below.
  filling_outputs_ = false;
  Show_Coded_Labels(io);
  Update_Presence_Hours(n);
  Update_Presence_Timer(n);
  // Run last, as the rule reads the thermostat radio and the tick that were just set.
  if (io.Follow_Me_Check && sheet.Follow_Me) Apply_Follow_Me(n);
}

// Loads all nine outputs of the room, then the switch positions.
void TForm_a_room::Fill_Output_Sheets(const TRoom& room) {
  std::array<TOutput_Fields, 9> fields;
  {
    // The lock covers only the copy of the fields. The widgets are filled from the copies, so
    // other users of the outputs are not held up by the drawing.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    for (std::size_t i = 0; i < 9; ++i) fields[i] = Output_Fields_Of(room.IO[i]);
  }
  for (int n = 1; n <= 9; ++n)
    Show_Output_Sheet(n, Output_Sheet_Of(fields[static_cast<std::size_t>(n - 1)], n <= 8 && IO9_Exists()));
  // This reads the room in edited_ and not the argument, so edited_ has to be set to the same room
  // beforehand; while it is null the switches are left alone.
  Show_Switches_From_Room();
  const bool upper = IO9_Exists();
  // The switches of outputs 4 to 9 can be used only when the room's module has the ninth output.
  for (int n = 4; n <= 9; ++n) IO(n).Switch->setEnabled(upper);
  IO_Panel->tabBar()->update();
}

// Reads the controls back into sheets, the reverse of Show_Output_Sheet. Index 0 is output 1,
// whatever the page order.
std::array<TOutput_Sheet, 9> TForm_a_room::Output_Sheets() const {
  std::array<TOutput_Sheet, 9> sheets;
  for (int n = 1; n <= 9; ++n) {
    const TOutput_Sheet_Controls& io = IO(n);
    TOutput_Sheet& s = sheets[static_cast<std::size_t>(n - 1)];
    s.Radio = Radio_None;
    // The other rules are tried before the manual one and the first one checked is taken. If no
    // button is checked, Radio_None is returned.
    for (int radio = Radio_Time_Switch; radio < Output_Radio_Count && s.Radio == Radio_None; ++radio)
      if (io.Radios[static_cast<std::size_t>(radio)]->isChecked()) s.Radio = radio;
    if (s.Radio == Radio_None && io.Radios[Radio_Manual]->isChecked()) s.Radio = Radio_Manual;
    s.Input_Label = io.Input_Value;
    for (int i = 0; i < 6; ++i) s.Alarms[static_cast<std::size_t>(i)] = io.Multi_Alarms[static_cast<std::size_t>(i)]->isChecked();
    s.Open_At = Time_Value(io.Open_At_Edit);
    s.Close_At = Time_Value(io.Close_At_Edit);
    s.Open_Seconds = io.Open_Secs_Edit->AsInteger();
    s.Heat = io.Heat_Radio->isChecked();
    s.Timer_Filter = io.Timer_Value;
    s.Rented_Filter = io.Rented_Value;
    s.Thermo_Filter = io.Thermo_Value;
    s.Presence = io.Presence_Value;
    s.Limit = io.Orio_Edit->Value();
    s.Limit_In = io.Orio_Not_Empty_Edit->Value();
    s.Limit_Out = io.Orio_Empty_Edit->Value();
    s.Key_Internal = io.Key_Internal_Check->isChecked();
    s.Key_External = io.Key_External_Check->isChecked();
    s.Delay_Seconds = io.Sec_Edit->AsInteger();
    s.Stop_By_Door = io.DoorOpen_Check->isChecked();
    s.Stop_By_Balcony = io.BalkonOpen_Check->isChecked();
    s.Time_Control = io.Pre_Time_Check->isChecked();
    s.Interval = io.Pre_From_Radio->isChecked();
    s.From = Time_Value(io.Pre_From_Time);
    s.To = Time_Value(io.Pre_To_Time);
    s.Wait_Minutes = io.Pre_Wait_Spin->AsInteger();
    s.Run_Minutes = io.Pre_Exec_Spin->AsInteger();
    // Tells the save rules whether the two numbers were edited or only displayed.
    s.Wait_Changed = io.Wait_Changed;
    s.Run_Changed = io.Run_Changed;
    s.One_Limit = io.Thermo_Old_Style_Radio->isChecked();
    // Output 9 has no box and gives false.
    s.Follow_Me = io.Follow_Me_Check && io.Follow_Me_Check->isChecked();
  }
  return sheets;
}

// The positions as the window shows them, used by the group copy; index 0 is output 1.
std::array<bool, 9> TForm_a_room::Switch_Positions() const {
  std::array<bool, 9> positions{};
  for (int n = 1; n <= 9; ++n) positions[static_cast<std::size_t>(n - 1)] = IO(n).Switch->StateOn();
  return positions;
}

// Takes the times now in the fields as the old values and hides their labels. It has to run after
// the sheets are filled, or it would record the times shown before.
void TForm_a_room::Show_Old_Values() {
  for (int n = 1; n <= 9; ++n) {
    TOutput_Sheet_Controls& io = IO(n);
    io.Open_SubLabel->SetCaption(Time_Text(io.Open_At_Edit));
    io.Close_SubLabel->SetCaption(Time_Text(io.Close_At_Edit));
    io.Open_SubLabel->hide();
    io.Close_SubLabel->hide();
  }
}

// ===== enable rules

void TForm_a_room::Update_IO_Controls(int n) {
  if (n < 1 || n > 9) return;
  TOutput_Sheet_Controls& io = IO(n);
  TOutput_Controls_State state;
  state.Output = n;
  // If no radio is checked, the state keeps its default rule.
  for (int radio = 0; radio < Output_Radio_Count; ++radio)
    if (io.Radios[static_cast<std::size_t>(radio)]->isChecked()) state.Radio = radio;
  state.Right_Edit = options_.Right_Edit_Room;
  state.IO9_Exists = IO9_Exists();
  state.Time_Control = io.Pre_Time_Check->isChecked();
  state.Interval = io.Pre_From_Radio->isChecked();
  state.One_Limit = io.Thermo_Old_Style_Radio->isChecked();
  state.Follow_Me = io.Follow_Me_Check && io.Follow_Me_Check->isChecked();
  const TOutput_Enables on = Output_Enables(state);
  for (QRadioButton* radio : io.Radios) radio->setEnabled(options_.Right_Edit_Room);
  // The switch is made read-only here and not disabled. Its enabled state is set separately, by
  // Fill_Output_Sheets and by the lock during the answer wait.
  io.Switch->ReadOnly = !on.Switch_Movable;
  io.Switch->setCursor(on.Switch_Movable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  for (QWidget* w : std::initializer_list<QWidget*>{io.Open_Label, io.Open_At_Edit, io.Close_Label, io.Close_At_Edit, io.Timer_Filter})
    w->setEnabled(on.Time_Switch);
  for (QWidget* w : std::initializer_list<QWidget*>{io.OpenFor_Label, io.Open_Secs_Edit, io.Secs_Label}) w->setEnabled(on.Customer_Exit);
  io.Thermo_Group->setEnabled(on.Thermo_Group);
  io.Thermostat_Baloon->setVisible(on.Thermo_Balloon);
  for (QWidget* w : std::initializer_list<QWidget*>{io.ThermoDoors_Label, io.DoorOpen_Check, io.BalkonOpen_Check}) w->setEnabled(on.Thermo_Doors);
  // Refines the controls inside the thermostat balloon, which depend on the number of limits
  // chosen.
  Update_Thermo_Style(n);
  if (io.Follow_Me_Check) {
    io.Follow_Me_Check->setVisible(on.Follow_Me_Shown);
    io.Follow_Me_Check->setEnabled(on.Follow_Me_Enabled);
    // Apply_Follow_Me can call this method again, but only for output 9, which has no follow-me
    // box, so the calls end there.
    if (on.Run_Follow_Me) Apply_Follow_Me(n);
  }
  io.Prepay_Active_Label->setEnabled(on.Presence_Label);
  io.Key_Group->setEnabled(on.Key_Group);
  io.Key_Delay_Label->setEnabled(on.Delay);
  io.Sec_Edit->setEnabled(on.Delay);
  io.Multi_Group->setEnabled(on.Alarm_Group);
  // The label is shared by the sheets, so it is changed only while it sits on this one.
  // IO_PanelChange sets its state again when it moves.
  if (Underline_Explanation_Label && Underline_Explanation_Label->parentWidget() == io.Sheet)
    Underline_Explanation_Label->setEnabled(on.Alarm_Group);
  io.Prepay_Baloon->setVisible(on.Presence_Balloon);
  // Both balloons use the same area at the right. The thermostat balloon is raised last and lies
  // on top.
  io.Prepay_Baloon->raise();
  io.Thermostat_Baloon->raise();
  // Has to be set before Update_Presence_Timer below, which reads whether this box is enabled.
  io.Pre_Time_Check->setEnabled(on.Time_Control_Check);
  io.Remote_Label->setEnabled(on.Input_Label);
  Update_Presence_Timer(n);
}

// Enables the thermostat limits for the style chosen. Without the thermostat rule or the right to
// edit, everything here is disabled.
void TForm_a_room::Update_Thermo_Style(int n) {
  if (n < 1 || n > 9) return;
  TOutput_Sheet_Controls& io = IO(n);
  const bool c = io.Radios[Radio_Thermostat]->isChecked() && options_.Right_Edit_Room;
  io.Rented_Filter_Label->setEnabled(c);
  io.Thermo_Style_Group->setEnabled(c);
  io.Orio_Label->setEnabled(c);
  io.Thermo_Old_Style_Radio->setEnabled(c);
  io.Thermo_New_Style_Radio->setEnabled(c);
  // One limit and two limits exclude each other, so at most one of the two sets of fields is open
  // to entry.
  const bool one = c && io.Thermo_Old_Style_Radio->isChecked();
  const bool two = c && io.Thermo_New_Style_Radio->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{io.C_Label, io.Orio_Edit, io.Thermo_Filter}) w->setEnabled(one);
  for (QWidget* w : std::initializer_list<QWidget*>{io.C_Not_Empty_Label, io.C_Empty_Label, io.Thermo_Filter_Not_Empty,
                                                    io.Thermo_Filter_Empty, io.Orio_Not_Empty_Edit, io.Orio_Empty_Edit})
    w->setEnabled(two);
}

// Opens the choice between all day and an interval, and the two times only when the interval is
// chosen.
void TForm_a_room::Update_Presence_Hours(int n) {
  if (n < 1 || n > 9) return;
  TOutput_Sheet_Controls& io = IO(n);
  // Qt reports a child of a disabled parent as disabled, so a disabled sheet counts as no time
  // control even with the box ticked.
  const bool t = io.Pre_Time_Check->isEnabled() && io.Pre_Time_Check->isChecked();
  io.Pre_All_Hours_Radio->setEnabled(t);
  io.Pre_From_Radio->setEnabled(t);
  const bool interval = t && io.Pre_From_Radio->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{io.Pre_From_Time, io.Pre_To_Label, io.Pre_To_Time}) w->setEnabled(interval);
}

// Enables the wait and run times while time control is ticked and usable. It ends with the hours,
// so callers need only this method to refresh the whole balloon.
void TForm_a_room::Update_Presence_Timer(int n) {
  if (n < 1 || n > 9) return;
  TOutput_Sheet_Controls& io = IO(n);
  const bool t = io.Pre_Time_Check->isEnabled() && io.Pre_Time_Check->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{io.Pre_Kathe_Label, io.Pre_Wait_Spin, io.Pre_Lepta_Open_Label,
                                                    io.Pre_Exec_Spin, io.Pre_Lepta_Open2_Label})
    w->setEnabled(t);
  Update_Presence_Hours(n);
}

// Settles the follow-me boxes of outputs 1 to 8 together, since they affect each other and the
// sheet of output 9. The state is collected first, the rule decides, and the result is written
// back.
void TForm_a_room::Apply_Follow_Me(int n) {
  TFollow_Me_State state;
  for (int i = 1; i <= 8; ++i) {
    const TOutput_Sheet_Controls& io = IO(i);
    state.Checked[static_cast<std::size_t>(i - 1)] = io.Follow_Me_Check->isChecked();
    state.Thermostat[static_cast<std::size_t>(i - 1)] = io.Radios[Radio_Thermostat]->isChecked();
  }
  state.IO9_Exists = IO9_Exists();
  // The qualified name is needed: inside the class, the plain name would find this method and not
  // the rule function.
  const TFollow_Me_Result result = zento::Apply_Follow_Me(state, n);
  // The former value is kept and put back, so a caller that is itself filling a sheet stays muted
  // afterwards.
  const bool was_filling = filling_outputs_;
  filling_outputs_ = true;
  for (int i = 1; i <= 8; ++i) {
    QCheckBox* check = IO(i).Follow_Me_Check;
    const QSignalBlocker quiet(check);  // unticked without its handler
    check->setChecked(result.Checked[static_cast<std::size_t>(i - 1)]);
  }
  // The radio is set while the handlers are muted, so the enable rules for output 9 are run by
  // hand once the flag is back.
  if (result.Check_IO9_Manual) IO(9).Radios[Radio_Manual]->setChecked(true);
  filling_outputs_ = was_filling;
  if (result.Check_IO9_Manual) Update_IO_Controls(9);
  // The whole sheet of output 9 is opened or closed by the rule; without a ninth output it is left
  // as it is.
  if (IO9_Exists()) IO(9).Sheet->setEnabled(result.IO9_Sheet_Enabled);
  // The tabs are painted separately, so they are asked to redraw after the sheet's state may have
  // changed.
  IO_Panel->tabBar()->update();
}

// ===== pages

void TForm_a_room::IO_PanelChange() {
  const int page = IO_Panel->currentIndex();
  // Pages from index 9 on hold no output sheet, so the label stays where it was.
  if (page < 0 || page >= 9) return;
  const int n = Room_Page_Outputs[static_cast<std::size_t>(page)];
  TOutput_Sheet_Controls& io = IO(n);
  // Qt hides a widget when its parent changes, so the label has to be placed and shown again
  // below.
  Underline_Explanation_Label->setParent(io.Sheet);
  Underline_Explanation_Label->move(Rule_Column, Explanation_Top);
  // The label follows the alarm group, as Update_IO_Controls does for the sheet in front.
  Underline_Explanation_Label->setEnabled(io.Multi_Group->isEnabled());
  Underline_Explanation_Label->show();
}

void TForm_a_room::Draw_IO_Tabs() { IO_Panel->tabBar()->update(); }

// ===== switches and the answer wait

void TForm_a_room::Show_Switch_State(int n) {
  TRxSwitch* sw = IO(n).Switch;
  sw->SetCaption(Switch_State_Text(sw->StateOn(), Active_Language()));
}

// Sets every switch to the state held in the live room. It also takes a switch back when a command
// got no answer.
void TForm_a_room::Show_Switches_From_Room() {
  if (!edited_) return;
  const bool was_filling = filling_outputs_;
  // Without this, setting a switch would reach Output_Switched and could send a new command to the
  // module.
  filling_outputs_ = true;
  for (int n = 1; n <= 9; ++n) {
    IO(n).Switch->SetStateOn(edited_->IO[static_cast<std::size_t>(n - 1)].IO_ON);
    Show_Switch_State(n);
  }
  filling_outputs_ = was_filling;
}

// Runs when the operator moves a switch. Positions set from code are filtered out by the filling
// flag.
void TForm_a_room::Output_Switched(int n, bool on) {
  if (filling_outputs_) return;
  Show_Switch_State(n);
  // If no command was started there is no answer to wait for, and the window stays open to entry.
  if (!edited_ || !Switch_Room_Output(*edited_, n, on)) return;
  // The window is locked before the timer starts, so that no second command can be given until
  // Answer_Received or the time limit ends the wait.
  Enable_All_Controls(false);
  Bar32->setValue(0);
  Bar32->show();
  waiting_answer_ = true;
  Timer1->start();
}

// Ends a wait that brought no answer. The switches go back to the room's state, which undoes on
// screen a position that was not confirmed.
void TForm_a_room::End_Answer_Wait(bool show_message) {
  // Stopped first, so that no further tick can end the wait a second time while the message is
  // open.
  Timer1->stop();
  waiting_answer_ = false;
  Show_Switches_From_Room();
  // The message is left out when the window is hidden or the stop panel is showing; the unlocking
  // below takes place all the same.
  if (show_message && isVisible() && !PROTEL_STOP_PANEL->isVisible())
    Msg_Box(Device_No_Answer_Text(Active_Language()), Attention_Caption(Active_Language()), 64);
  Enable_All_Controls(true);
  Bar32->hide();
}

// Shows the state of the room after an answer. It may also be called without a wait, and then only
// the switches and the bar are refreshed.
void TForm_a_room::Answer_Received() {
  Timer1->stop();
  const bool was_waiting = waiting_answer_;
  waiting_answer_ = false;
  Show_Switches_From_Room();
  // Unlocks only what a wait had locked, so an answer nobody waited for does not touch the
  // controls.
  if (was_waiting) Enable_All_Controls(true);
  Bar32->hide();
}

// Counts the wait on the bar itself. With a maximum of 10, the tenth tick fills it and ends the
// wait with the message.
void TForm_a_room::Timer1Timer() {
  Bar32->setValue(Bar32->value() + 1);
  if (Bar32->value() >= Bar32->maximum()) End_Answer_Wait(true);
}

void TForm_a_room::Enable_All_Controls(bool flag) {
  if (!flag) {
    // A list that is not empty means the window is locked already. A second pass would record the
    // disabled states as the ones to restore.
    if (!locked_.empty()) return;
    // Every control an operator changes, each with its state, to be given back; the
    // tenant fields locked for the PMS stay locked afterwards.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls) {
      const bool lockable = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                            qobject_cast<QLineEdit*>(w) || qobject_cast<QGroupBox*>(w) ||
                            dynamic_cast<TRxSwitch*>(w) || dynamic_cast<TRxSpeedButton*>(w) ||
                            dynamic_cast<TMyMemo*>(w);
      // A widget opts out by carrying the property lockable with the text no; it stays usable
      // during the wait.
      if (!lockable || w->property("lockable").toString() == QLatin1String("no")) continue;
      locked_.emplace_back(w, w->isEnabled());
      w->setEnabled(false);
    }
    return;
  }
  for (const auto& [w, enabled] : locked_) w->setEnabled(enabled);
  // Emptying the list marks the window as unlocked and lets the next lock record afresh.
  locked_.clear();
}

// ===== the group sheet

void TForm_a_room::Fill_Group_Rooms() {
  Select_Rooms_Box->clear();
  group_aas_.clear();
  for (const TGroup_Room& room : Group_Rooms()) {
    // Naming the list as parent adds the item to it, and the list owns it from then on.
    auto* item = new QListWidgetItem(room.Text, Select_Rooms_Box);
    if (room.Is_Virtual) {
      item->setBackground(Colour_Of(Group_Virtual_Colour));
      item->setForeground(Qt::black);
    }
    group_aas_.append(room.AA);
  }
}

// With all rooms chosen the list and the invert button have no use and are hidden. The ticks are
// kept, so they are back when the box is cleared.
void TForm_a_room::To_All_CheckClick() {
  const bool all = To_All_Check->isChecked();
  Select_Rooms_Box->setVisible(!all);
  Select_Rooms_Box->setEnabled(!all);
  QPalette palette = Select_Rooms_Box->palette();
  palette.setColor(QPalette::Base, all ? Colour_Of(Group_List_Disabled_Colour) : CopyTabSheet->palette().color(QPalette::Base));
  Select_Rooms_Box->setPalette(palette);
  Invert_Selected->setVisible(!all);
}

// Turns the tick of the highlighted rows only. With rows 2 and 5 highlighted and 2 ticked, row 2
// loses its tick and row 5 gets one; the other rows keep theirs.
void TForm_a_room::Invert_SelectedClick() {
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->item(i)->isSelected()) Select_Rooms_Box->ToggleCheck(i);
}

// Offers the copy of this room's outputs to others, asks for consent and then runs it. Each early
// return leaves the other rooms as they were.
void TForm_a_room::Run_Group_Copy() {
  if (!edited_) return;
  const bool to_all = To_All_Check->isChecked();
  // The highlighted rows only help decide whether the question is asked; the targets below are the
  // ticked rows.
  const int highlighted = static_cast<int>(Select_Rooms_Box->selectedItems().size());
  if (!Group_Copy_Offered(to_all, highlighted)) return;
  Debug_Line(Group_Copy_Log_Line(), -1, 0);
  // A result other than 6 cancels the copy, including a box closed without a choice.
  if (Msg_Box_Result(Group_Copy_Question(Active_Language()), Group_Copy_Question_Flags, windowTitle()) != 6) return;
  std::vector<int32_t> targets;
  // Bounded by both lists, as a row without an AA could not be turned into a target.
  for (int i = 0; i < Select_Rooms_Box->count() && i < group_aas_.size(); ++i)
    if (Select_Rooms_Box->Checked(i)) targets.push_back(group_aas_[i]);
  // The target list is passed along with to_all, even when all rooms are chosen. The rules come
  // from the room's record and only the switch positions from the window, so sheet entries not yet
  // saved are not copied.
  Copy_Room_Outputs(*edited_, targets, to_all, Switch_Positions());
}

}  // namespace zento
