// The device editors' rules over plain values: the pages, the first page of a click, the
// kinds of the radios, the enables, the output names, the candidates and the flags.

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

#include "devicewindows/device_editor_rules.h"
#include "roomwindows/room_pickers_rules.h"

namespace zento {
namespace {

// Calls the editors' rule functions with plain values, so no device, window or data module is
// needed. Most tests walk a table of cases and print the case with a failure. The Automation and
// Special editors have their own functions for radios, kinds and enables, and these are checked
// separately. Slot numbers, IO numbers and stored kinds are three different countings, and much of
// what is checked here is the translation between them.
TEST(DeviceEditorRules, SlotsShowTheOutputsInPageOrderAndTheKind9SpinTranslates) {
  // Indexed by slot minus 1: slot 1 shows IO3, slot 2 IO1, slot 3 IO2, and from slot 4 on the
  // numbers agree. The spin values below follow the same table: IO1 is slot 2, and slot 1 is IO3.
  const std::vector<int> ios{3, 1, 2, 4, 5, 6, 7, 8, 9};
  for (int slot = 1; slot <= 9; ++slot) {
    EXPECT_EQ(IO_Of_Slot(slot), ios[static_cast<std::size_t>(slot - 1)]) << slot;
    EXPECT_EQ(Slot_Of_IO(IO_Of_Slot(slot)), slot);
  }
  // A stored 1 shows "2"; entering 1 stores 3.
  EXPECT_EQ(Out_Spin_Of_Pre_Exec(1), 2);
  EXPECT_EQ(Pre_Exec_Of_Out_Spin(1), 3);
  EXPECT_EQ(Out_Spin_Of_Pre_Exec(7), 7);
}

// The cases show which fact wins. With MON_IO the column itself is the page if it is a valid one:
// 3 gives page 3, while 12 falls back to 1. With NORMAL_IO off the page is 1 even for column 14,
// which is an OUT column.
TEST(DeviceEditorRules, FirstPage) {
  struct Case {
    const char* name;
    bool mon_io, normal_io, temp_show;
    int col;
    TDevice_Editor editor;
    int page;
  };
  TFirst_Page_Facts facts;
  // Element i is the grid column of page i + 1. Column 14 is element 2 and so opens page 3.
  facts.Out_Columns = {12, 13, 14, 15, 16, 17, 18, 19, 20};
  const Case cases[] = {
      {"MON_IO, column 3", true, true, false, 3, TDevice_Editor::Automation, 3},
      {"MON_IO, column 12", true, true, false, 12, TDevice_Editor::Automation, 1},
      {"NORMAL_IO off", false, false, false, 14, TDevice_Editor::Special, 1},
      {"column below 11", false, true, true, 5, TDevice_Editor::Special, 1},
      {"temperature column, special", false, true, true, 11, TDevice_Editor::Special, Device_Other_Page},
      {"temperature column, automation", false, true, true, 11, TDevice_Editor::Automation, 4},
      {"an OUT column", false, true, false, 14, TDevice_Editor::Automation, 3},
      {"no match stays", false, true, false, 30, TDevice_Editor::Special, 4},
  };
  for (const Case& c : cases) {
    facts.MON_IO = c.mon_io;
    facts.NORMAL_IO = c.normal_io;
    facts.TEMP_SHOW = c.temp_show;
    // The last argument is the page that is current at the click. It is 4 so that "stays" can be
    // told from the fallback to page 1: column 30 matches nothing and keeps 4, and so does the
    // temperature column in the automation editor, which does not go to Device_Other_Page.
    EXPECT_EQ(First_Page(facts, c.col, c.editor, 4), c.page) << c.name;
  }
}

// With kind 0 only the first three slots are usable, with kind 1 slot 9 is too. With kind 2 the
// answer for slot 5 depends on the third argument.
TEST(DeviceEditorRules, PagesOfModKind) {
  for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(Output_Page_Enabled(slot, 0, true));
  EXPECT_FALSE(Output_Page_Enabled(4, 0, false));
  EXPECT_TRUE(Output_Page_Enabled(9, 1, true));
  EXPECT_TRUE(Output_Page_Enabled(5, 2, false));
  EXPECT_FALSE(Output_Page_Enabled(5, 2, true));
}

// Each row follows a stored kind through opening and saving: stored to radio, radio to saved. The
// converted flag must be true exactly where the saved kind differs from the stored one, as with 2,
// which is saved as 7, or 12, which is saved as 0.
TEST(DeviceEditorRules, KindsOfTheRadiosAndTheirConversions) {
  struct Case {
    int stored;
    int radio;
    uint8_t saved;
    bool converted;
  };
  // The automation controller: a 2 shows on the kind-7 radio, above 9 as manual.
  const Case automation[] = {{0, Auto_Manual, 0, false},     {1, Auto_Time_Switch, 1, false},
                             {2, Auto_Magnet, 7, true},      {3, Auto_Thermostat, 3, false},
                             {4, Auto_Valve, 4, false},      {5, Auto_Key, 5, false},
                             {6, Auto_Inputs, 6, false},     {7, Auto_Magnet, 7, false},
                             {8, Auto_Room_Alarms, 8, false}, {9, Auto_Room_Output, 9, false},
                             {12, Auto_Manual, 0, true}};
  for (const Case& c : automation) {
    EXPECT_EQ(Automation_Radio_Of_Kind(c.stored), c.radio) << c.stored;
    // Feeds the radio of the stored kind straight back, as a save does when the user touched
    // nothing.
    EXPECT_EQ(Automation_Kind_Of_Radio(Automation_Radio_Of_Kind(c.stored)), c.saved) << c.stored;
    EXPECT_EQ(Automation_Kind_Converted(c.stored), c.converted) << c.stored;
  }
  // The other devices: 7, 8, 9 show as manual and are saved as 0; 4 stays 4.
  const Case special[] = {{4, 4, 4, false}, {6, 6, 6, false}, {7, 0, 0, true}, {8, 0, 0, true}, {9, 0, 0, true}};
  for (const Case& c : special) {
    EXPECT_EQ(Special_Radio_Of_Kind(c.stored), c.radio) << c.stored;
    EXPECT_EQ(Special_Kind_Of_Radio(Special_Radio_Of_Kind(c.stored)), c.saved) << c.stored;
    EXPECT_EQ(Special_Kind_Converted(c.stored), c.converted) << c.stored;
  }
  // Type 4 is the hotel door, whose kind 4 is kept by the table above although the choice is not
  // shown.
  EXPECT_FALSE(Special_Activation_Shown(3));
  EXPECT_FALSE(Special_Activation_Shown(4));
  EXPECT_TRUE(Special_Activation_Shown(9));
}

// The same state object is changed step by step, and each block that starts from `s = {}` does so
// to drop the flags of the block before. Only the right and the radio are set at first, so the
// page counts as enabled by default.
TEST(DeviceEditorRules, AutomationEnables) {
  TAutomation_Page_State s;
  s.Right = true;
  s.Radio = Auto_Key;
  TAutomation_Enables e = Automation_Enables(s);
  EXPECT_TRUE(e.Key_Group && e.External && e.Key_Delay);
  EXPECT_FALSE(e.Room_List);
  EXPECT_FALSE(e.Switch_Movable);
  // "(*)" takes the external reader away and brings the associated rooms.
  s.Asterisk = true;
  e = Automation_Enables(s);
  EXPECT_FALSE(e.External);
  EXPECT_TRUE(e.Room_List && e.List_Buttons);
  // The kind-7 time needs one of its checks; the list only the customer exit.
  s = {};
  s.Right = true;
  s.Radio = Auto_Magnet;
  e = Automation_Enables(s);
  EXPECT_TRUE(e.Magnet_Group);
  EXPECT_FALSE(e.Magnet_Time || e.Room_List);
  // One check is enough to free the time field, but the room list stays off until the customer
  // exit is set as well.
  s.Magnet_Trap = true;
  e = Automation_Enables(s);
  EXPECT_TRUE(e.Magnet_Time && e.Prepay_Toggle);
  EXPECT_FALSE(e.Room_List);
  s.Customer_Exit = true;
  EXPECT_TRUE(Automation_Enables(s).Room_List);
  // Without the right or on a disabled page nothing but the radios' state is offered.
  for (const bool right : {false, true}) {
    s = {};
    s.Right = right;
    s.Page_Enabled = !right;
    s.Radio = Auto_Room_Alarms;
    e = Automation_Enables(s);
    EXPECT_FALSE(e.Alarms || e.Radios || e.Room_List || e.Pre_Wait);
  }
  s = {};
  s.Right = true;
  s.Radio = Auto_Manual;
  // Only the manual radio lets the hand switch move; with the key radio above it was locked.
  EXPECT_TRUE(Automation_Enables(s).Switch_Movable);
  EXPECT_EQ(Multi_Counter_Text(true, 3), QStringLiteral("3"));
  EXPECT_EQ(Multi_Counter_Text(false, 3), QStringLiteral("-"));
}

// The radio numbers are the stored kinds: 6 opens the inputs, 3 the thermostat. Taking the right
// away closes the thermostat again with the radio unchanged.
TEST(DeviceEditorRules, SpecialEnables) {
  TSpecial_Page_State s;
  s.Right = true;
  s.Radio = 6;
  TSpecial_Enables e = Special_Enables(s);
  EXPECT_TRUE(e.Inputs && e.Key_Delay);
  EXPECT_FALSE(e.Key_Group || e.Thermostat);
  s.Radio = 3;
  EXPECT_TRUE(Special_Enables(s).Thermostat);
  s.Right = false;
  EXPECT_FALSE(Special_Enables(s).Thermostat);
}

// The typed text is trimmed and compared with the default caption of its own slot. Equal or blank
// means no name, which deletes a stored one and otherwise does nothing. "OUT3" typed in slot 1 is
// a real name, because the default there is OUT1.
TEST(DeviceEditorRules, OutputNames) {
  struct Case {
    const char* name;
    int slot;
    bool stored;
    const char* typed;
    TName_Save save;
    const char* caption;
  };
  const Case cases[] = {
      {"a new name", 2, false, "Pump", TName_Save::Store, "Pump"},
      {"the default caption deletes", 2, true, "OUT2", TName_Save::Delete, "OUT2"},
      {"the default caption with none stored", 2, false, "OUT2", TName_Save::Keep, "OUT2"},
      {"blanks delete", 4, true, "   ", TName_Save::Delete, "OUT4"},
      {"a name trimmed", 1, true, " Light ", TName_Save::Store, "Light"},
      {"another slot's caption is a name", 1, false, "OUT3", TName_Save::Store, "OUT3"},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(Output_Name_Save(c.stored, typed, c.slot), c.save) << c.name;
    // The caption function gets the trimmed text, so three blanks arrive as an empty string and
    // give "OUT4".
    EXPECT_EQ(Page_Caption_Of_Name(typed.trimmed(), c.slot), QString::fromUtf8(c.caption)) << c.name;
  }
  // Slot 1 names IO3.
  EXPECT_EQ(IO_Of_Slot(1), 3);
}

// Kinds 1, 2 and -1 are never offered. A device shows its description, or its type word and number
// if it has none, but an ordinary room (kind 0) shows its number even when a name is given, so
// "Smith" does not appear.
TEST(DeviceEditorRules, CandidatesAndTheirOrder) {
  for (const int kind : {1, 2, -1}) EXPECT_FALSE(Associated_Room_Candidate(kind)) << kind;
  for (const int kind : {0, 3, 4, 9}) EXPECT_TRUE(Associated_Room_Candidate(kind)) << kind;
  EXPECT_EQ(Associated_Room_Text(3, QStringLiteral("12"), QString(), QStringLiteral("PARKING")),
            QStringLiteral("PARKING 12"));
  EXPECT_EQ(Associated_Room_Text(3, QStringLiteral("12"), QStringLiteral("Garage"), QStringLiteral("PARKING")),
            QStringLiteral("Garage"));
  EXPECT_EQ(Associated_Room_Text(0, QStringLiteral("101"), QStringLiteral("Smith"), QString()), QStringLiteral("101"));
  // The one sort key of the room lists.
  EXPECT_EQ(Room_Sort_Key(7), QStringLiteral("0007"));
  EXPECT_EQ(Room_Sort_Key(10105), QStringLiteral("0010"));
  // 10 stands before 10105 in the input, and a stable sort leaves equals in input order. The
  // expected 10105 ahead of 10 must therefore come from Room_Sorts_Before itself.
  std::vector<int> numbers{10, 7, 10105};
  std::stable_sort(numbers.begin(), numbers.end(), Room_Sorts_Before);
  EXPECT_EQ(numbers, (std::vector<int>{7, 10105, 10}));
}

// The four disables occupy the bits 2, 4, 8 and 16. In 1 | 4 | 64 only the second is set. Writing
// {true, false, true, true} clears 4, sets 2, 8 and 16 and must leave 1 and 64 as they were, which
// makes 91.
TEST(DeviceEditorRules, AlarmDisableBitsKeepTheOthers) {
  const int32_t flags = 1 | 4 | 64;
  EXPECT_EQ(Alarm_Disables_Of_Flags(flags), (std::array<bool, 4>{false, true, false, false}));
  EXPECT_EQ(Flags_With_Alarm_Disables(flags, {true, false, true, true}), 1 | 2 | 8 | 16 | 64);
}

// A letter outside the accepted range counts as none in both directions: a stored 'G' shows an
// empty text and a typed "G" is stored as 0. A small "c" is raised to 'C'.
TEST(DeviceEditorRules, Header) {
  EXPECT_EQ(Letter_Text('B'), QStringLiteral("B"));
  EXPECT_EQ(Letter_Text(0), QString());
  EXPECT_EQ(Letter_Text('G'), QString());
  EXPECT_EQ(Letter_Of_Text(QStringLiteral("c")), 'C');
  EXPECT_EQ(Letter_Of_Text(QStringLiteral("G")), 0);
  EXPECT_EQ(Letter_Of_Text(QString()), 0);
  EXPECT_TRUE(Description_Char_Refused(QLatin1Char('\'')));
  EXPECT_TRUE(Description_Char_Refused(QLatin1Char('"')));
  EXPECT_FALSE(Description_Char_Refused(QLatin1Char('a')));
  EXPECT_EQ(Stored_Description(QStringLiteral("  Gate  ")), QStringLiteral("Gate"));
  // Descriptions are cut to 30 characters when stored, here from 40.
  EXPECT_EQ(Stored_Description(QString(40, QLatin1Char('x'))).size(), 30);
  // The number is editable only with the first argument true and the second, the lock, false.
  EXPECT_FALSE(Number_Editable(true, true));
  EXPECT_FALSE(Number_Editable(false, false));
  EXPECT_TRUE(Number_Editable(true, false));
  // A change of either the number or the letter counts as a rename; the same pair does not.
  EXPECT_FALSE(Header_Renamed(12, 0, 12, 0));
  EXPECT_TRUE(Header_Renamed(12, 0, 13, 0));
  EXPECT_TRUE(Header_Renamed(12, 0, 12, 'B'));
  // The offset keeps two decimals.
  EXPECT_DOUBLE_EQ(Stored_Temp_Offset(1.23456), 1.23);
}

// The texts are compared character by character, line breaks included: the sync text separates its
// lines with a carriage return and line feed, the info text with a carriage return alone.
TEST(DeviceEditorRules, Texts) {
  EXPECT_EQ(Sync_Close_Text(TDevice_Editor::Automation), QStringLiteral("CLOSING AUTOMATION WINDOW\r\nNETWORK SYNC"));
  EXPECT_EQ(Sync_Close_Text(TDevice_Editor::Special), QStringLiteral("CLOSING DEVICE WINDOW\r\nNETWORK SYNC"));
  EXPECT_EQ(Device_Type_Text(4), QStringLiteral("Main Door"));
  EXPECT_EQ(Device_Type_Text(6), QStringLiteral("Access2"));
  EXPECT_EQ(Automation_Close_Caption(0), QStringLiteral("[Esc] Close"));
  EXPECT_EQ(Automation_Button_Widths(2).Save, 90);
  EXPECT_EQ(Automation_Button_Widths(2).Close, 125);
  EXPECT_EQ(Automation_Button_Widths(1).Close, 110);
  EXPECT_EQ(Prepay_Toggle_Text(1, 0), QStringLiteral("[ <b>time from start of stimulation</b> ]"));
  EXPECT_EQ(Device_Info_Text(TDevice_Editor::Special, QStringLiteral("1.2"), QStringLiteral("10.0.0.5"),
                             QStringLiteral("00-20-4A-01-02-03")),
            QStringLiteral("ver: 1.2\rIP: 10.0.0.5\rMAC: 00-20-4A-01-02-03"));
}

}  // namespace
}  // namespace zento
