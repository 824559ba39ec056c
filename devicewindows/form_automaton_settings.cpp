/*
 * Shows and edits the automation rules of a device: one page of controls for each output slot,
 * plus a page that disables alarms. The controls reached through P(slot) hold the entries while
 * the editor is in use: Load_Page and Load_Other fill them from the loaded values, and Page_Values
 * and Save_Extras read them back. A click on a kind or on one of the deciding checks leads to
 * Apply_Enables, which works out anew what may be used on that page. The building steps have to
 * run before the texts or values are set, as those reach straight into the created widgets.
 */
#include "devicewindows/form_automaton_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "components/rx_speed_button.h"
#include "components/rx_switch.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/services/main_window_flags.h"
#include "core/settings.h"
#include "devicewindows/device_editor_widgets.h"
#include "roomwindows/room_outputs_rules.h"

namespace zento {

namespace {

// A QPointer turns null when the form is destroyed along with its parent window, so Edit_Automaton
// then builds a new one instead of using a dangling pointer.
QPointer<TForm_automaton_settings> automaton_form;

// Packs the widgets into one grid cell, left-aligned by the closing stretch. It also takes
// ownership: labels and edits created without a parent get the row as theirs and are deleted with
// it.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) {
    w->setParent(row);
    line->addWidget(w);
  }
  line->addStretch();
  return row;
}

}  // namespace

TForm_automaton_settings::TForm_automaton_settings(QWidget* parent)
    : TDevice_Editor_Frame(parent, TDevice_Editor::Automation) {
  setObjectName(QStringLiteral("Form_automaton_settings"));
  // Called in the body, when the base part is complete, so virtual calls made from it already
  // reach this class.
  Build_Frame();
}

// Slots count from 1 while the arrays count from 0, hence the slot - 1. The grid has the kind
// radios in column 0, their settings in column 1 and the associated rooms in column 2.
void TForm_automaton_settings::Build_Page(int slot, QWidget* page) {
  TPage_Controls& c = P(slot);
  auto* grid = new QGridLayout(page);
  grid->addWidget(IO_Switch[static_cast<std::size_t>(slot - 1)], 0, 0);
  c.Radios = new QButtonGroup(page);
  for (int r = 0; r < Automation_Radio_Count; ++r) {
    auto* radio = new QRadioButton(page);
    radio->setObjectName(QStringLiteral("IO%1_Radio%2").arg(slot).arg(r));
    // The button id equals the index in c.Radio, and the same numbers are the Auto_ constants, so
    // a kind leads directly to its radio.
    c.Radios->addButton(radio, r);
    c.Radio[static_cast<std::size_t>(r)] = radio;
  }
  // idClicked comes from clicks only, not from setChecked, so filling a page does not run the
  // enable rules through it.
  connect(c.Radios, &QButtonGroup::idClicked, this, [this, slot](int) { RadioButton1Click(slot); });
  const auto radio = [&c](int r) -> QWidget* { return c.Radio[static_cast<std::size_t>(r)]; };
  // The next free grid row. The radio is placed at line and the last widget of the same row uses
  // line++, so a kind and its settings stay side by side.
  int line = 1;
  grid->addWidget(radio(Auto_Manual), line++, 0);
  // Time switch.
  c.Open_At_Label = new QLabel;
  c.Open_At = new QTimeEdit;
  c.Open_At->setDisplayFormat(QStringLiteral("hh:mm"));
  c.Open_At_Old = new QLabel;
  c.Close_At_Label = new QLabel;
  c.Close_At = new QTimeEdit;
  c.Close_At->setDisplayFormat(QStringLiteral("hh:mm"));
  c.Close_At_Old = new QLabel;
  // Shows the loaded time beside the edit as soon as the edit changes. The lambda refers to the
  // page's control struct itself, which therefore has to stay at its address as long as the
  // connection lives.
  connect(c.Open_At, &QTimeEdit::timeChanged, this, [&c] { c.Open_At_Old->show(); });
  connect(c.Close_At, &QTimeEdit::timeChanged, this, [&c] { c.Close_At_Old->show(); });
  grid->addWidget(radio(Auto_Time_Switch), line, 0);
  grid->addWidget(Row(page, {c.Open_At_Label, c.Open_At, c.Open_At_Old, c.Close_At_Label, c.Close_At, c.Close_At_Old}),
                  line++, 1);
  // Thermostat.
  c.Thermo_Group = new QGroupBox(page);
  auto* thermo = new QHBoxLayout(c.Thermo_Group);
  // These two exclude each other through their common parent, the group box. They stay out of
  // c.Radios, as otherwise choosing heating would uncheck the kind of automation.
  c.Heating = new QRadioButton(c.Thermo_Group);
  c.Cooling = new QRadioButton(c.Thermo_Group);
  c.Limit_Label = new QLabel(c.Thermo_Group);
  c.Limit = new QDoubleSpinBox(c.Thermo_Group);
  // The spin box bounds what it is given: a loaded limit of 35 is shown as 30.0, and Page_Values
  // then returns 30.0.
  c.Limit->setRange(5.0, 30.0);
  c.Limit->setSingleStep(0.5);
  c.Limit->setDecimals(1);
  c.Limit->setSuffix(QStringLiteral(" °C"));
  for (QWidget* w : {static_cast<QWidget*>(c.Heating), static_cast<QWidget*>(c.Cooling),
                     static_cast<QWidget*>(c.Limit_Label), static_cast<QWidget*>(c.Limit)})
    thermo->addWidget(w);
  grid->addWidget(radio(Auto_Thermostat), line, 0);
  grid->addWidget(c.Thermo_Group, line++, 1);
  // Solenoid valve.
  grid->addWidget(radio(Auto_Valve), line++, 0, 1, 2);
  // Key.
  c.Key_Group = new QGroupBox(page);
  auto* key = new QHBoxLayout(c.Key_Group);
  c.Internal = new QCheckBox(c.Key_Group);
  c.External = new QCheckBox(c.Key_Group);
  c.Asterisk = new QCheckBox(QStringLiteral("(*)"), c.Key_Group);
  // The asterisk is an input to the enable rules, so a click on it has to work them out again just
  // as a change of kind does.
  connect(c.Asterisk, &QCheckBox::clicked, this, [this, slot] { RadioButton1Click(slot); });
  key->addWidget(c.Internal);
  key->addWidget(c.External);
  key->addWidget(c.Asterisk);
  grid->addWidget(radio(Auto_Key), line, 0);
  grid->addWidget(c.Key_Group, line++, 1);
  // Delays shared by kinds 5, 6 and 8.
  c.Key_Delay_Label = new QLabel;
  c.Key_Delay = new QSpinBox;
  c.Key_Delay->setRange(0, 9999);
  c.Timer_Toggle = new QLabel;
  c.Timer_Toggle->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal; eventFilter receives its mouse events and does the toggling.
  c.Timer_Toggle->installEventFilter(this);
  c.Pre_Wait_Label = new QLabel;
  c.Pre_Wait = new QSpinBox;
  c.Pre_Wait->setRange(0, 9999);
  grid->addWidget(Row(page, {c.Key_Delay_Label, c.Key_Delay, c.Timer_Toggle, c.Pre_Wait_Label, c.Pre_Wait}), line++,
                  1);
  // Inputs.
  c.Input_Group = new QGroupBox(page);
  auto* inputs = new QHBoxLayout(c.Input_Group);
  // The loop variable is a reference to the pointer, so the assignment fills c.Inputs itself.
  for (QCheckBox*& box : c.Inputs) {
    box = new QCheckBox(c.Input_Group);
    inputs->addWidget(box);
  }
  grid->addWidget(radio(Auto_Inputs), line, 0);
  grid->addWidget(c.Input_Group, line++, 1);
  // Magnetic trap (kind 7): the radio without caption, its two checks.
  c.Magnet_Group = new QGroupBox(page);
  auto* magnet = new QGridLayout(c.Magnet_Group);
  c.Customer_Exit = new QCheckBox(c.Magnet_Group);
  c.Or_Label = new QLabel(c.Magnet_Group);
  c.Magnet_Trap = new QCheckBox(c.Magnet_Group);
  c.Magnet_Time_Label = new QLabel(c.Magnet_Group);
  c.Open_Seconds = new QSpinBox(c.Magnet_Group);
  // Unlike the delays above, this time starts at 1, so a loaded 0 becomes 1.
  c.Open_Seconds->setRange(1, 9999);
  c.Prepay_Toggle = new QLabel(c.Magnet_Group);
  c.Prepay_Toggle->setCursor(Qt::PointingHandCursor);
  c.Prepay_Toggle->installEventFilter(this);
  magnet->addWidget(c.Customer_Exit, 0, 0);
  magnet->addWidget(c.Or_Label, 0, 1);
  magnet->addWidget(c.Magnet_Trap, 0, 2, 1, 2);
  magnet->addWidget(c.Magnet_Time_Label, 1, 0, Qt::AlignRight);
  magnet->addWidget(c.Open_Seconds, 1, 1);
  magnet->addWidget(c.Prepay_Toggle, 1, 2, 1, 2);
  connect(c.Customer_Exit, &QCheckBox::clicked, this, [this, slot] { RadioButton1Click(slot); });
  connect(c.Magnet_Trap, &QCheckBox::clicked, this, [this, slot] { RadioButton1Click(slot); });
  grid->addWidget(radio(Auto_Magnet), line, 0);
  grid->addWidget(c.Magnet_Group, line++, 1);
  // Alarms of the associated rooms (kind 8).
  c.Alarm_Group = new QGroupBox(page);
  auto* alarms = new QGridLayout(c.Alarm_Group);
  // Three checks to a row, with the counters in the same pattern three columns further right.
  // Index 4 gives row 1, column 1 for the check and column 4 for its counter.
  for (std::size_t i = 0; i < c.Alarms.size(); ++i) {
    c.Alarms[i] = new QCheckBox(c.Alarm_Group);
    alarms->addWidget(c.Alarms[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
    c.Counters[i] = new QLabel(QStringLiteral("-"), c.Alarm_Group);
    c.Counters[i]->setObjectName(QStringLiteral("IO%1_Counter%2").arg(slot).arg(i + 1));
    alarms->addWidget(c.Counters[i], static_cast<int>(i / 3), 3 + static_cast<int>(i % 3));
  }
  grid->addWidget(radio(Auto_Room_Alarms), line, 0);
  grid->addWidget(c.Alarm_Group, line++, 1);
  // The output of the associated rooms (kind 9).
  c.Out_Spin = new QSpinBox;
  c.Out_Spin->setObjectName(QStringLiteral("IO%1_Out_Spin").arg(slot));
  c.Out_Spin->setRange(1, 9);
  grid->addWidget(radio(Auto_Room_Output), line, 0);
  grid->addWidget(Row(page, {c.Out_Spin}), line++, 1);
  // The associated rooms.
  c.Rooms_Title = new QLabel(page);
  grid->addWidget(c.Rooms_Title, 0, 2);
  c.Rooms = new QListWidget(page);
  c.Rooms->setObjectName(QStringLiteral("IO%1_Rooms").arg(slot));
  c.Rooms->setFlow(QListView::TopToBottom);
  c.Rooms->setWrapping(true);
  c.Rooms->setResizeMode(QListView::Adjust);
  c.Rooms->setGridSize(QSize(104, 18));
  c.Rooms->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Room for three grid columns of 104 pixels at least (320 wide) and five at most (544 wide).
  c.Rooms->setMinimumSize(3 * 104 + 8, 240);
  c.Rooms->setMaximumWidth(5 * 104 + 24);
  // The rows above have moved line from 1 to 11, so the list spans rows 1 to 10 beside all the
  // kinds, and its buttons go into row 11.
  grid->addWidget(c.Rooms, 1, 2, line - 1, 1);
  auto* list_buttons = new QHBoxLayout;
  for (int b = 0; b < 4; ++b) {
    auto* button = new TRxSpeedButton(page);
    button->setFixedSize(b < 2 ? 40 : 120, 24);
    // The index b is the command that List_Button_Click switches on, so the order of the buttons
    // and its cases belong together.
    button->OnClick = [this, slot, b](QObject*) { List_Button_Click(slot, b); };
    c.List_Buttons[static_cast<std::size_t>(b)] = button;
    list_buttons->addWidget(button);
  }
  grid->addLayout(list_buttons, line, 2);
  grid->setColumnStretch(2, 1);
}

// Builds four two-row lists in which the selected row is the answer: row 0 is no, row 1 is yes.
// The empty items must exist from the start because Set_Texts writes into item(0) and item(1)
// without a test.
void TForm_automaton_settings::Build_Other(QWidget* other) {
  auto* layout = new QGridLayout(other);
  auto* title = new QLabel(other);
  title->setObjectName(QStringLiteral("Disable_Label"));
  layout->addWidget(title, 0, 0, 1, 4);
  for (int i = 0; i < 4; ++i) {
    auto* list = new QListWidget(other);
    list->setObjectName(QStringLiteral("Disable_List%1").arg(i + 1));
    list->addItems({QString(), QString()});
    list->setFixedSize(70, 44);
    Disable_List[static_cast<std::size_t>(i)] = list;
    layout->addWidget(new QLabel(other), 1, i);
    layout->addWidget(list, 2, i);
  }
  layout->setRowStretch(3, 1);
}

// Writes the captions that depend on the language, so it can run again on the same widgets.
// Without a device the window title is empty.
void TForm_automaton_settings::Set_Texts(int language) {
  setWindowTitle(device_ ? device_->TITLE : QString());
  Number_Label->setText(Html_Lines(Editor_Text("Device\rnumber", "Αριθμός\rσυσκευής", language)));
  Description_Label->setText(Html_Lines(Editor_Text("Display\rLabel", "Περιγραφή\rσυσκευής", language)));
  Hint_Label->setText(Editor_Text("number 1..9999, letter A,B,C,D,E,F", "νούμερο 1..9999, γράμμα A,B,C,D,E,F", language));
  OpenPortBtn->SetCaption(Editor_Text("Open door", "Ανοιγμα πόρτας", language));
  Temp_Label->setText(Editor_Text("Temperature offset:", "Offset θερμοκρασίας:", language));
  Names_Label->setText(Editor_Text("Name of outputs", "Ονομασία των εξόδων", language));
  if (auto* title = Other_Page->findChild<QLabel*>(QStringLiteral("Disable_Label")))
    title->setText(Editor_Text("<b>Disable</b><br>alarms", "<b>Aπενεργοποίηση</b><br>συναγερμών", language));
  // This order gives the four lists their meaning, and with it the order of load_.Alarm_Disables
  // and save.Alarm_Disables. It differs from the order of the alarm checks below.
  const std::array<int, 4> disable_texts{Text_Fire, Text_Bath, Text_Break_In, Text_Balcony_Door};
  for (std::size_t i = 0; i < Disable_List.size(); ++i) {
    Disable_List[i]->item(0)->setText(No_Text(language));
    Disable_List[i]->item(1)->setText(Yes_Text(language));
    // No pointer to the caption labels is kept; they are found at row 1 of the grid, column i,
    // which has to match Build_Other.
    if (auto* grid = qobject_cast<QGridLayout*>(Disable_List[i]->parentWidget()->layout()))
      if (auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(1, static_cast<int>(i))->widget()))
        label->setText(Output_Text(disable_texts[i], language));
  }
  const std::array<int, 4> inputs{Text_General_In, Text_Fire, Text_Break_In, Text_Bath};
  // The position gives each check in c.Alarms its meaning. The indexes 2 and 4 used for the red
  // marking below are break-in and balcony door here, so a new order must change them too.
  const std::array<int, 6> alarms{Text_General_In, Text_Fire,          Text_Break_In,
                                  Text_Bath,       Text_Balcony_Door, Text_High_Temperature};
  const std::array<QString, 4> list_captions{Editor_Text("All checked", "Όλα", language),
                                             Editor_Text("None checked", "Κανένα", language),
                                             Editor_Text("Clear selected", "Καθαρισμός επιλογής", language),
                                             Editor_Text("Invert selected", "Ανάστροφη επιλογή", language)};
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    TPage_Controls& c = P(slot);
    for (int r = 0; r < Automation_Radio_Count; ++r)
      c.Radio[static_cast<std::size_t>(r)]->setText(Automation_Radio_Caption(r, language));
    c.Open_At_Label->setText(Editor_Text("Open at", "Ανοιγμα", language));
    c.Close_At_Label->setText(Editor_Text("Close after", "Κλείσιμο μετά τις", language));
    c.Open_At_Old->setToolTip(Old_Value_Hint(language));
    c.Close_At_Old->setToolTip(Old_Value_Hint(language));
    c.Heating->setText(Editor_Text("Heating", "Θέρμανση", language));
    c.Cooling->setText(Editor_Text("Cooling", "Ψύξη", language));
    c.Limit_Label->setText(Editor_Text("limit", "όριο", language));
    c.Internal->setText(Output_Text(Text_Internal, language));
    c.External->setText(Output_Text(Text_External, language));
    c.Key_Delay_Label->setText(Html_Lines(Editor_Text("Close after\rx secs, x=", "κλείσιμο μετά από\rx δευτερόλ., x=", language)));
    c.Pre_Wait_Label->setText(Html_Lines(Editor_Text("Open after\rx secs, x=", "άνοιγμα μετά από\rx δευτερόλ., x=", language)));
    c.Or_Label->setText(Editor_Text("or", "ή", language));
    c.Customer_Exit->setText(Editor_Text("Trigger of outgoing customer (*)", "Κατά την έξοδο πελάτη (*)", language));
    c.Magnet_Trap->setText(Editor_Text("Open by magnetic trap (mini bar)", "Ανοιγμα με μαγνητική παγίδα (mini bar)", language));
    for (std::size_t i = 0; i < inputs.size(); ++i) c.Inputs[i]->setText(Output_Text(inputs[i], language));
    for (std::size_t i = 0; i < alarms.size(); ++i) c.Alarms[i]->setText(Output_Text(alarms[i], language));
    // The balcony and break-in checks are red where the hotel disables those alarms at
    // rented rooms.
    for (const auto& [index, on] : {std::pair<std::size_t, bool>{4, Settings.DISBALKO}, {2, Settings.DISRADAR}}) {
      c.Alarms[index]->setStyleSheet(on ? QStringLiteral("color: red;") : QString());
      c.Alarms[index]->setToolTip(on ? Disabled_Rented_Hint() : QString());
    }
    c.Rooms_Title->setText(Editor_Text("(*) <u>Associated rooms</u>", "(*) <u>Συσχετιζόμενα δωμάτια</u>", language));
    for (std::size_t b = 0; b < 4; ++b) {
      // The first two buttons are too narrow for words: they get a mark as caption after the loop
      // and carry the words only as a tooltip.
      static_cast<TRxSpeedButton*>(c.List_Buttons[b])->SetCaption(b < 2 ? QString() : list_captions[b]);
      c.List_Buttons[b]->setToolTip(list_captions[b]);
    }
    static_cast<TRxSpeedButton*>(c.List_Buttons[0])->SetCaption(QStringLiteral("✓"));
    static_cast<TRxSpeedButton*>(c.List_Buttons[1])->SetCaption(QStringLiteral("✗"));
    // Read at each call, so a change of the debug panel reaches the counters when the texts are
    // next set.
    const bool counters = Main_Window_Flags().Debug_Panel_Shown();
    for (QLabel* counter : c.Counters) counter->setVisible(counters);
  }
}

// Fills one page from its values. It does not apply the enable rules itself; these depend on the
// values set here, so Apply_Enables has to come after it.
void TForm_automaton_settings::Load_Page(int slot, const TDevice_Page& page) {
  TPage_Controls& c = P(slot);
  {
    // Keeps the group quiet while the selection is set in two steps.
    const QSignalBlocker block(c.Radios);
    c.Radio[Auto_Manual]->setChecked(true);
    // The clamp keeps a stored kind inside the radio array: -1 selects index 0, and a value past
    // the end selects the last radio.
    c.Radio[static_cast<std::size_t>(std::clamp(page.Radio, 0, Automation_Radio_Count - 1))]->setChecked(true);
  }
  c.Open_At->setTime(Time_Of_Day(page.Open_At));
  c.Close_At->setTime(Time_Of_Day(page.Close_At));
  c.Open_At_Old->setText(c.Open_At->time().toString(QStringLiteral("hh:mm")));
  c.Close_At_Old->setText(c.Close_At->time().toString(QStringLiteral("hh:mm")));
  // Hidden only after setTime, because a time that differs from the previous one fires
  // timeChanged, and its handler shows the label.
  c.Open_At_Old->hide();
  c.Close_At_Old->hide();
  c.Customer_Exit->setChecked(page.Customer_Exit);
  c.Magnet_Trap->setChecked(page.Magnet_Trap);
  c.Open_Seconds->setValue(page.Open_Seconds);
  // The label shows only a text, so the value itself is kept beside it: eventFilter flips it and
  // Page_Values returns it. Timer_Value works the same way.
  c.Prepay_Value = page.Prepay_Active;
  c.Prepay_Toggle->setText(Prepay_Toggle_Text(c.Prepay_Value, language_));
  c.Magnet_Time_Label->setText(Magnet_Time_Text(c.Prepay_Value, language_));
  (page.Heating ? c.Heating : c.Cooling)->setChecked(true);
  c.Limit->setValue(page.Limit);
  c.Internal->setChecked(page.Internal);
  c.External->setChecked(page.External);
  c.Asterisk->setChecked(page.Asterisk);
  c.Key_Delay->setValue(page.Key_Delay);
  c.Timer_Value = page.Timer_Effective;
  c.Timer_Toggle->setText(Timer_Effective_Toggle_Text(c.Timer_Value, language_));
  c.Pre_Wait->setValue(page.Pre_Wait);
  for (std::size_t i = 0; i < c.Inputs.size(); ++i) c.Inputs[i]->setChecked(page.Inputs[i]);
  for (std::size_t i = 0; i < c.Alarms.size(); ++i) c.Alarms[i]->setChecked(page.Alarms[i]);
  c.Out_Spin->setValue(page.Out_Spin);
  // The candidates, with the rooms of the output's list ticked.
  c.Rooms->clear();
  // The ticks come from load_ and not from the page argument, so load_ has to be filled for this
  // device beforehand.
  const std::vector<int32_t>& linked = load_.Rooms[static_cast<std::size_t>(slot - 1)];
  for (const TAssociated_Item& candidate : Associated_Room_Items(language_)) {
    auto* item = new QListWidgetItem(candidate.Text, c.Rooms);
    // The AA stored here identifies the row; Save_Extras and Check_Room read it back instead of
    // relying on the text or position.
    item->setData(Qt::UserRole, candidate.AA);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool checked = std::find(linked.begin(), linked.end(), candidate.AA) != linked.end();
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TForm_automaton_settings::Load_Other() {
  for (std::size_t i = 0; i < Disable_List.size(); ++i) Disable_List[i]->setCurrentRow(load_.Alarm_Disables[i] ? 1 : 0);
}

// Reads the page back into the form Load_Page takes. Disabled controls are read as well, so
// settings of a kind that is not chosen are kept and not reset.
TDevice_Page TForm_automaton_settings::Page_Values(int slot) const {
  const TPage_Controls& c = Page(slot);
  TDevice_Page page;
  // The first checked radio in the order the kinds are taken.
  page.Radio = Auto_Manual;
  for (const int r : {Auto_Time_Switch, Auto_Magnet, Auto_Valve, Auto_Key, Auto_Inputs, Auto_Thermostat,
                      Auto_Room_Alarms, Auto_Room_Output})
    if (c.Radio[static_cast<std::size_t>(r)]->isChecked()) {
      page.Radio = r;
      break;
    }
  page.Open_At = Day_Fraction_Of(c.Open_At->time());
  page.Close_At = Day_Fraction_Of(c.Close_At->time());
  page.Customer_Exit = c.Customer_Exit->isChecked();
  page.Magnet_Trap = c.Magnet_Trap->isChecked();
  page.Open_Seconds = c.Open_Seconds->value();
  page.Prepay_Active = c.Prepay_Value;
  // One flag is enough for the pair: false means cooling, as in Load_Page.
  page.Heating = c.Heating->isChecked();
  page.Limit = c.Limit->value();
  page.Internal = c.Internal->isChecked();
  page.External = c.External->isChecked();
  page.Asterisk = c.Asterisk->isChecked();
  page.Key_Delay = c.Key_Delay->value();
  page.Timer_Effective = c.Timer_Value;
  page.Pre_Wait = c.Pre_Wait->value();
  for (std::size_t i = 0; i < c.Inputs.size(); ++i) page.Inputs[i] = c.Inputs[i]->isChecked();
  for (std::size_t i = 0; i < c.Alarms.size(); ++i) page.Alarms[i] = c.Alarms[i]->isChecked();
  page.Out_Spin = c.Out_Spin->value();
  return page;
}

// Collects the state of the page, lets Automation_Enables decide and passes the answer on to the
// widgets. The rules themselves belong in that function, not here.
void TForm_automaton_settings::Apply_Enables(int slot) {
  TPage_Controls& c = P(slot);
  TAutomation_Page_State state;
  state.Right = right_;
  state.Page_Enabled = page_enabled_[static_cast<std::size_t>(slot - 1)];
  // Taken through Page_Values so that the enabled controls follow the same kind that a save would
  // take.
  state.Radio = Page_Values(slot).Radio;
  state.Customer_Exit = c.Customer_Exit->isChecked();
  state.Magnet_Trap = c.Magnet_Trap->isChecked();
  state.Asterisk = c.Asterisk->isChecked();
  const TAutomation_Enables e = Automation_Enables(state);
  Set_Switch_Movable(slot, e.Switch_Movable);
  for (QRadioButton* radio : c.Radio) radio->setEnabled(e.Radios);
  for (QWidget* w : {static_cast<QWidget*>(c.Open_At_Label), static_cast<QWidget*>(c.Open_At),
                     static_cast<QWidget*>(c.Close_At_Label), static_cast<QWidget*>(c.Close_At)})
    w->setEnabled(e.Time_Switch);
  for (QWidget* w : {static_cast<QWidget*>(c.Customer_Exit), static_cast<QWidget*>(c.Magnet_Trap),
                     static_cast<QWidget*>(c.Or_Label)})
    w->setEnabled(e.Magnet_Group);
  c.Magnet_Time_Label->setEnabled(e.Magnet_Time);
  c.Open_Seconds->setEnabled(e.Magnet_Time);
  c.Prepay_Toggle->setEnabled(e.Prepay_Toggle);
  // The box stays enabled because a disabled parent disables its children too, while the three
  // checks inside follow separate flags.
  c.Key_Group->setEnabled(true);
  c.Internal->setEnabled(e.Key_Group);
  c.Asterisk->setEnabled(e.Asterisk);
  c.External->setEnabled(e.External);
  c.Key_Delay_Label->setEnabled(e.Key_Delay);
  c.Key_Delay->setEnabled(e.Key_Delay);
  c.Timer_Toggle->setEnabled(e.Key_Delay);
  c.Pre_Wait_Label->setEnabled(e.Pre_Wait);
  c.Pre_Wait->setEnabled(e.Pre_Wait);
  // Here the box is switched as a whole and takes its contents with it, unlike the key and magnet
  // groups.
  c.Input_Group->setEnabled(e.Inputs);
  c.Thermo_Group->setEnabled(e.Thermostat);
  c.Alarm_Group->setEnabled(e.Alarms);
  c.Out_Spin->setEnabled(e.Out_Spin);
  c.Rooms->setEnabled(e.Room_List);
  c.Rooms->setStyleSheet(e.Room_List ? QString() : QStringLiteral("QListWidget { background: silver; }"));
  c.Rooms_Title->setEnabled(e.Room_List);
  for (QWidget* button : c.List_Buttons) button->setEnabled(e.List_Buttons);
  // The counter texts depend on whether the room alarms kind is checked, which may just have
  // changed.
  Refresh_Counters(slot);
}

void TForm_automaton_settings::Refresh_Counters(int slot) {
  TPage_Controls& c = P(slot);
  const bool alarms = c.Radio[Auto_Room_Alarms]->isChecked();
  // Starts at zero, which is what the texts get when there is no device.
  std::array<int32_t, 6> counts{};
  if (device_) {
    // The snapshot is kept in a local because row below refers into it; the reference would dangle
    // if taken from a temporary.
    const auto live = device_->Live_Snapshot();
    // IO_Of_Slot turns the slot into the output number, which counts from 1. The slot itself must
    // not be used as the index here.
    const auto& row = live.MULTI_IO_COUNT[static_cast<std::size_t>(IO_Of_Slot(slot) - 1)];
    // Bounded by both sizes: a shorter row leaves the remaining counters at zero, and extra
    // entries are ignored.
    for (std::size_t i = 0; i < counts.size() && i < row.size(); ++i) counts[i] = row[i];
  }
  for (std::size_t i = 0; i < c.Counters.size(); ++i) c.Counters[i]->setText(Multi_Counter_Text(alarms, counts[i]));
}

// Adds what Page_Values does not cover: the ticked rooms and the alarm answers. Rooms are
// appended, so the lists in save should arrive empty. They are collected for every slot, whichever
// kind is chosen there.
void TForm_automaton_settings::Save_Extras(TDevice_Editor_Save& save) const {
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const QListWidget* list = Page(slot).Rooms;
    std::vector<int32_t>& rooms = save.Rooms[static_cast<std::size_t>(slot - 1)];
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) rooms.push_back(list->item(i)->data(Qt::UserRole).toInt());
  }
  // Only row 1 means yes; a list without a current row reports -1 and so counts as no.
  for (std::size_t i = 0; i < Disable_List.size(); ++i) save.Alarm_Disables[i] = Disable_List[i]->currentRow() == 1;
}

void TForm_automaton_settings::Page_Changed(int page) {
  // Pages 1 to Device_Output_Slots are the outputs, and the page number is the slot. Other pages
  // have no counters. The refresh brings in counts that changed while another page was in front.
  if (page >= 1 && page <= Device_Output_Slots) Refresh_Counters(page);
}

// Common handler of the kind radios and of the asterisk, customer exit and magnetic trap checks.
void TForm_automaton_settings::RadioButton1Click(int slot) { Apply_Enables(slot); }

// Buttons 0 and 1 act on every row, 2 and 3 only on selected rows. With A ticked and selected, B
// unticked and selected and C ticked but not selected, button 3 leaves A unticked, B ticked and C
// as it was, while button 2 leaves A and B unticked.
void TForm_automaton_settings::List_Button_Click(int slot, int button) {
  if (slot < 1 || slot > Device_Output_Slots) return;
  QListWidget* list = P(slot).Rooms;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    const bool checked = item->checkState() == Qt::Checked;
    switch (button) {
      case 0: item->setCheckState(Qt::Checked); break;
      case 1: item->setCheckState(Qt::Unchecked); break;
      case 2:
        if (item->isSelected()) item->setCheckState(Qt::Unchecked);
        break;
      case 3:
        if (item->isSelected()) item->setCheckState(checked ? Qt::Unchecked : Qt::Checked);
        break;
      // Leaves the whole method at the first row, so an unknown button changes nothing.
      default: return;
    }
  }
}

// Finds the row by its AA, as positions depend on the candidates listed. An AA without a row
// changes nothing.
void TForm_automaton_settings::Check_Room(int slot, int32_t aa, bool checked) {
  QListWidget* list = P(slot).Rooms;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(Qt::UserRole).toInt() == aa) list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TForm_automaton_settings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
    for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
      TPage_Controls& c = P(slot);
      // The filter sees mouse events before the label does, even when the label is disabled, so
      // the enabled state has to be tested here.
      if (watched == c.Prepay_Toggle && c.Prepay_Toggle->isEnabled()) {
        // Anything other than 1 becomes 1, so the value is 0 or 1 after a click: 1 gives 0, while
        // 0 or 2 gives 1.
        c.Prepay_Value = c.Prepay_Value == 1 ? 0 : 1;
        c.Prepay_Toggle->setText(Prepay_Toggle_Text(c.Prepay_Value, language_));
        // The caption of the time depends on this value too and has to change along with the
        // toggle.
        c.Magnet_Time_Label->setText(Magnet_Time_Text(c.Prepay_Value, language_));
      } else if (watched == c.Timer_Toggle && c.Timer_Toggle->isEnabled()) {
        c.Timer_Value = c.Timer_Value == 1 ? 0 : 1;
        c.Timer_Toggle->setText(Timer_Effective_Toggle_Text(c.Timer_Value, language_));
      }
    }
  }
  // The event is passed on even after a toggle, so the base class can still handle it.
  return TDevice_Editor_Frame::eventFilter(watched, event);
}

bool Edit_Automaton(QWidget* owner, const QRect& rect, TRoom* device, int col) {
  if (!device) return false;
  // The parent is the top-level window of the first caller and is not changed by later calls,
  // which reuse the form for as long as it exists.
  if (!automaton_form) automaton_form = new TForm_automaton_settings(owner ? owner->window() : nullptr);
  return automaton_form->Edit(owner, rect, device, col);
}

}  // namespace zento
