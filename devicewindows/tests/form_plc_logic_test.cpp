// The PLC window's logic: a packet into the controls and back, the rules between the
// inputs' kinds and their outputs, and the copy list's counters.

#include <gtest/gtest.h>

#include <QString>

#include "core/frames/room_commands.h"
#include "devicewindows/form_plc_logic.h"
#include "devicewindows/plc_form_copy_to_logic.h"

namespace zento {
namespace {

// Works on plain control values, without widgets. A test usually starts from controls the rules
// have been applied to once, changes them through the same calls a click or a choice would make,
// and reads the result through short accessors that number inputs and outputs from 1. The packet
// tests convert controls to bytes and back, and the copy tests run a session whose sending is
// replaced by a callback.
TPLC_Controls Fresh() {
  TPLC_Controls c;
  Apply_PLC_Rules(c);
  return c;
}

// Inputs count from 1 while the array starts at 0, so In(c, 1) is Inputs[0]. Passing 0 would index
// far outside the array.
const TPLC_Input& In(const TPLC_Controls& c, int i) { return c.Inputs[static_cast<std::size_t>(i - 1)]; }
// Both numbers count from 1: P(c, 1, 2) is the second box on the push line of the first input.
const TPLC_Box& P(const TPLC_Controls& c, int i, int j) { return In(c, i).Push[static_cast<std::size_t>(j - 1)]; }
const TPLC_Box& H(const TPLC_Controls& c, int i, int j) { return In(c, i).Hold[static_cast<std::size_t>(j - 1)]; }

TEST(PlcPacket, ReadAnswerShowsTheKindsOfTheNibbles) {
  TPLC_Packeto packet;
  packet.Set_Byte(1, CMD_PLC_READ);
  // Two inputs share a byte, the odd one in the high nibble: 0x3A gives input 1 kind 3 and input 2
  // kind 10, and 0xC0 gives input 3 kind 12 and input 4 kind 0.
  packet.Set_Byte(2, 0x3A);
  packet.Set_Byte(3, 0xC0);
  packet.Set_Byte(4, 0xD0);  // input 5: 13
  // Delays travel in steps of 15 seconds, so 6 is read as 90.
  packet.Set_Byte(24, 6);
  TPLC_Controls c = Fresh();
  ASSERT_TRUE(Packet_To_Controls(packet, c));
  const QStringList kinds = PLC_Kind_Texts(0);
  EXPECT_EQ(kinds[In(c, 1).Kind], QStringLiteral("push ON"));
  EXPECT_EQ(kinds[In(c, 2).Kind], QStringLiteral("Automation input"));
  EXPECT_EQ(kinds[In(c, 3).Kind], QStringLiteral("Dimming ON/OFF"));
  EXPECT_EQ(kinds[In(c, 4).Kind], QStringLiteral("-- none --"));
  // 13 is not a kind the controls can show, so it is read as 0, the same as no kind.
  EXPECT_EQ(In(c, 5).Kind, 0);
  EXPECT_EQ(c.Delay_Secs[0], 90);
  // An empty packet changes nothing.
  const TPLC_Controls before = c;
  EXPECT_FALSE(Packet_To_Controls(TPLC_Packeto{}, c));
  EXPECT_EQ(c, before);
}

TEST(PlcPacket, WriteCarriesTheControls) {
  TPLC_Controls c = Fresh();
  Change_PLC_Kind(c, 1, PLC_INPUT_PUSH_ON);
  // The third argument picks the line: 0 for push, 1 for hold, 2 for the presence box, which has
  // no output and passes 0.
  Click_PLC_Box(c, 1, 0, 2, true);
  Click_PLC_Box(c, 1, 1, 3, true);
  Click_PLC_Box(c, 1, 2, 0, true);
  Choose_PLC_Follow(c, 5);
  // Chosen around the 15-second step: 100 is no multiple, 3825 is 255 times 15 and fills the byte,
  // and 14 is below one step and becomes 0.
  c.Delay_Secs = {100, 3825, 14};
  TPLC_Packeto packet;
  Controls_To_Packet(c, packet);
  EXPECT_EQ(packet.Get_Byte(1), CMD_PLC_WRITE);
  EXPECT_EQ(packet.Get_Input_Kind(1), PLC_INPUT_PUSH_ON);
  EXPECT_EQ(packet.Get_Input_Map1(1), 0x02);
  EXPECT_EQ(packet.Get_Input_Map2(1), 0x04);
  EXPECT_EQ(packet.Get_Byte(6), 0x01);
  // Following output 5 sets bit 4.
  EXPECT_EQ(packet.Get_Byte(23), 0x10);
  EXPECT_EQ(packet.Get_Byte(24), 6);  // 100 s is written as 90
  EXPECT_EQ(packet.Get_Byte(25), 255);
  EXPECT_EQ(packet.Get_Byte(26), 0);
  // And reads back as it was written.
  packet.Set_Byte(1, CMD_PLC_READ);
  TPLC_Controls back = Fresh();
  ASSERT_TRUE(Packet_To_Controls(packet, back));
  EXPECT_EQ(back.Delay_Secs[0], 90);
  EXPECT_TRUE(P(back, 1, 2).Checked);
  EXPECT_TRUE(H(back, 1, 3).Checked);
  // The follow radios begin with output 2, so output 5 is at index 3.
  EXPECT_TRUE(back.Follow[3].Checked);
  EXPECT_EQ(In(back, 1).Presence_Caption, TPLC_Presence::By_Presence);
}

TEST(PlcRules, DimmingInputTakesOutput8Only) {
  TPLC_Controls c = Fresh();
  // No box is clicked: choosing the kind ticks output 8 by itself, shuts the other seven and takes
  // the hold line away.
  Change_PLC_Kind(c, 5, PLC_INPUT_DIMMING_ON);
  EXPECT_TRUE(P(c, 5, 8).Checked && P(c, 5, 8).Enabled);
  for (int j = 1; j <= 7; ++j) EXPECT_FALSE(P(c, 5, j).Enabled || P(c, 5, j).Checked) << j;
  EXPECT_FALSE(In(c, 5).Hold_Line);
  for (int j = 1; j <= 8; ++j) EXPECT_FALSE(H(c, 5, j).Visible || H(c, 5, j).Checked) << j;
}

TEST(PlcRules, OutputOneInAnyInputClearsTheFollowRadios) {
  TPLC_Controls c = Fresh();
  Choose_PLC_Follow(c, 3);
  for (const TPLC_Box& radio : c.Follow) EXPECT_TRUE(radio.Enabled);
  Change_PLC_Kind(c, 4, PLC_INPUT_PUSH_ON);
  // The followed output is 3, yet using output 1 on another input's hold line is enough to untick
  // and disable the radios.
  Click_PLC_Box(c, 4, 1, 1, true);  // hold line, output 1
  for (const TPLC_Box& radio : c.Follow) EXPECT_FALSE(radio.Enabled || radio.Checked);
}

TEST(PlcRules, KindsAndTheOutputsTheyMayUse) {
  // Input 1 is set up first and input 2 asks for an output afterwards. Kind 1 is the switch of the
  // case names.
  struct Case {
    const char* name;
    int kind1, out1;  // input 1: kind and the output it pushes (0 none)
    int kind2;        // input 2's kind
    int out;          // output of input 2 asked about
    bool enabled;
  };
  const Case cases[] = {
      {"a motor may not share a switch's output", 1, 3, PLC_INPUT_SHUTTER_ON, 3, false},
      {"a motor takes a free output", 1, 3, PLC_INPUT_SHUTTER_ON, 4, true},
      {"a motor beside an automation input", PLC_INPUT_FROM_AUTOMATION, 3, PLC_INPUT_SHUTTER_OFF, 3, true},
      {"a push may not use a motor's output", PLC_INPUT_SHUTTER_ON, 2, PLC_INPUT_PUSH_ON, 2, false},
      {"an automation input may use a motor's output", PLC_INPUT_SHUTTER_ON, 2, PLC_INPUT_FROM_AUTOMATION, 2, true},
      {"with a dimmer no switch uses output 8", PLC_INPUT_DIMMING_OFF, 0, 1, 8, false},
      {"with a dimmer no timer uses output 8", PLC_INPUT_DIMMING_ON_OFF, 0, PLC_INPUT_TIMER, 8, false},
      {"with a push (a dimmer demand) no motor uses output 8", PLC_INPUT_PUSH_ON, 1, PLC_INPUT_SHUTTER_ON, 8, false},
      {"a switch loses a push's output", PLC_INPUT_PUSH_ON_OFF, 5, 1, 5, false},
      {"a push loses a switch's output", 1, 5, PLC_INPUT_PUSH_OFF, 5, false},
      {"two switches share", 1, 5, 1, 5, true},
      {"a timer loses a push's output", PLC_INPUT_PUSH_ON, 6, PLC_INPUT_TIMER, 6, false},
      {"a push loses a timer's output", PLC_INPUT_TIMER, 6, PLC_INPUT_PUSH_ON, 6, false},
      {"two timers share", PLC_INPUT_TIMER, 6, PLC_INPUT_TIMER, 6, true},
  };
  // The kind comes before the click because changing a kind clears its boxes. In the first case
  // input 1 is a switch on output 3, input 2 becomes a motor, and its box 3 must be disabled.
  // Dimmer cases have no click, since that kind takes output 8 itself.
  for (const Case& c : cases) {
    TPLC_Controls controls = Fresh();
    Change_PLC_Kind(controls, 1, c.kind1);
    if (c.out1 > 0) Click_PLC_Box(controls, 1, 0, c.out1, true);
    Change_PLC_Kind(controls, 2, c.kind2);
    EXPECT_EQ(P(controls, 2, c.out).Enabled, c.enabled) << c.name;
  }
}

TEST(PlcRules, DimmingKindsWhileOutput8IsOccupied) {
  TPLC_Controls c = Fresh();
  EXPECT_TRUE(In(c, 3).Kind_Items[5]);
  Change_PLC_Kind(c, 1, 1);
  Click_PLC_Box(c, 1, 0, 8, true);
  // The one input occupying output 8 alone keeps the dimming kinds; the others lose them.
  for (const int item : {5, 6, 12}) {
    EXPECT_TRUE(In(c, 1).Kind_Items[static_cast<std::size_t>(item)]) << item;
    EXPECT_FALSE(In(c, 3).Kind_Items[static_cast<std::size_t>(item)]) << item;
  }
  // With a second occupier nobody keeps them.
  Change_PLC_Kind(c, 2, 1);
  // Now two inputs use output 8, so input 1 loses the dimming kinds too, while item 4, which is no
  // dimming kind, stays on offer.
  Click_PLC_Box(c, 2, 0, 8, true);
  EXPECT_FALSE(In(c, 1).Kind_Items[5]);
  EXPECT_TRUE(In(c, 1).Kind_Items[4]);
}

TEST(PlcRules, ChangingAKindClearsItsBoxesAndClearResetsEverything) {
  TPLC_Controls c = Fresh();
  Change_PLC_Kind(c, 2, PLC_INPUT_PUSH_ON);
  Click_PLC_Box(c, 2, 0, 4, true);
  Click_PLC_Box(c, 2, 2, 0, true);
  // Moving from one push kind to another drops the ticked output but keeps the presence tick.
  Change_PLC_Kind(c, 2, PLC_INPUT_PUSH_OFF);
  EXPECT_FALSE(P(c, 2, 4).Checked);
  EXPECT_TRUE(In(c, 2).Presence.Checked);
  Change_PLC_Kind(c, 6, PLC_INPUT_FROM_AUTOMATION);
  Click_PLC_Box(c, 6, 2, 0, true);
  // The same tick reads differently by kind: by absence for an automation input, by presence for
  // the push input in the packet test.
  EXPECT_EQ(In(c, 6).Presence_Caption, TPLC_Presence::By_Absence);
  c.Delay_Secs = {15, 30, 45};
  c.Output_States = 0xFF;
  Clear_PLC_Controls(c);
  // Compares the whole structure, so the delays and output states set above must return to their
  // defaults as well.
  EXPECT_EQ(c, Fresh());
  EXPECT_FALSE(In(c, 1).Presence.Enabled);
  EXPECT_EQ(In(c, 1).Presence_Caption, TPLC_Presence::Always);
}

TEST(PlcTexts, TitleNamesAndTemplateMessages) {
  EXPECT_EQ(PLC_Title_Text(QStringLiteral("101"), 0), QStringLiteral("PLC settings\rRoom: [101]"));
  // The second number picks the language; index 7 is the same kind in both tables.
  EXPECT_EQ(PLC_Kind_Texts(2)[7], QStringLiteral("motor ON"));
  EXPECT_EQ(PLC_Kind_Texts(1)[7], QStringLiteral("Ρολλά/μοτέρ ON"));
  // An output without a name shows its number, and a number is not rotated as a name is.
  EXPECT_EQ(PLC_Name(QString(), 4), QStringLiteral("4"));
  EXPECT_TRUE(PLC_Name_Rotated(QStringLiteral("Lamp")));
  EXPECT_FALSE(PLC_Name_Rotated(QStringLiteral("4")));
  EXPECT_EQ(PLC_Template_Missing_Text(QStringLiteral("/p/plc.frf"), 0),
            QStringLiteral("File: /p/plc.frf does not exist. Cannot Print"));
  EXPECT_EQ(PLC_Template_Broken_Text(QStringLiteral("/p/plc.frf"), 0),
            QStringLiteral("Error opening file: /p/plc.frf\rCannot Print"));
}

// ===== the copy list

TEST(PlcCopy, ListsOrdinaryRoomsButTheSource) {
  // Room 3 is left out by its flag, room 4 by its non-zero kind and room 5 as the source. The
  // other two come back ordered by name, 007 before 101, which reverses their order here.
  const QList<TPLC_Copy_Room> rooms{{1, QStringLiteral("101"), 0, false, false}, {2, QStringLiteral("007"), 0, false, true},
                                    {3, QStringLiteral("300"), 0, true, false},  {4, QStringLiteral("012"), 3, false, false},
                                    {5, QStringLiteral("102"), 0, false, false}};
  const QList<TRoom_AA> entries = PLC_Copy_Entries(rooms, 5);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].AA, 2);
  EXPECT_TRUE(entries[0].Twin);
  EXPECT_EQ(entries[1].AA, 1);
}

TEST(PlcCopy, AcknowledgementsInAnyOrderEndTheWaitWithTheLast) {
  TPLC_Copy_Session s;
  // Rooms 10, 11 and 12 are ticked and 13 is not.
  for (int32_t aa : {10, 11, 12, 13}) s.Entries.append(TRoom_AA{aa, QString::number(aa), false, false, aa != 13});
  QList<int32_t> queued;
  // The callback answers whether the packet could be queued. Room 11 is refused, so it is neither
  // counted in Sent nor marked as waiting.
  s.Apply([&queued](int32_t aa) {
    if (aa == 11) return false;  // no connection
    queued << aa;
    return true;
  });
  EXPECT_EQ(queued, (QList<int32_t>{10, 12}));
  EXPECT_EQ(s.Sent, 2);
  EXPECT_EQ(s.Buttons, (TPLC_Copy_Buttons{false, true, false, false, false}));
  EXPECT_EQ(PLC_Copy_Mark_Of(s.Entries[1]), TPLC_Copy_Mark::None);
  EXPECT_EQ(PLC_Copy_Mark_Of(s.Entries[2]), TPLC_Copy_Mark::Waiting);
  // A room not in the list: Apply comes back, the wait goes on.
  EXPECT_FALSE(s.Acknowledge(99));
  EXPECT_TRUE(s.Buttons.Apply);
  EXPECT_FALSE(s.Buttons.All);
  EXPECT_FALSE(s.Acknowledge(12));
  EXPECT_FALSE(s.Acknowledge(12));  // twice counts once
  EXPECT_EQ(PLC_Copy_Mark_Of(s.Entries[2]), TPLC_Copy_Mark::Done);
  // Acknowledge gives true when the last awaited room has answered, here the second of two.
  EXPECT_TRUE(s.Acknowledge(10));
  EXPECT_EQ(s.Acknowledged, 2);
  EXPECT_EQ(s.Buttons, TPLC_Copy_Buttons{});
}

TEST(PlcCopy, NothingSentLeavesTheTimerToEndTheWait) {
  TPLC_Copy_Session s;
  s.Entries.append(TRoom_AA{10, QStringLiteral("010"), false, false, true});
  // With no packet queued no acknowledgement can come, so Apply stays off until Wait_Ended puts
  // the buttons back.
  s.Apply([](int32_t) { return false; });
  EXPECT_EQ(s.Sent, 0);
  EXPECT_FALSE(s.Buttons.Apply);
  EXPECT_TRUE(s.May_Close());
  s.Wait_Ended();
  EXPECT_EQ(s.Buttons, TPLC_Copy_Buttons{});
  // Position 7 lies outside the one-entry list and is ignored, while entry 0 is unticked.
  s.Invert({0, 7});
  EXPECT_FALSE(s.Entries[0].Checked);
  EXPECT_FALSE(s.Progress_Shown);
}

}  // namespace
}  // namespace zento
