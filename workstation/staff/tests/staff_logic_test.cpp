// The staff windows' decisions over plain values: the requests they send, read back by the
// station's own decoders; the rows of the list; the notices kept while the list is busy
// and what applying them does; the answer wait; the editor's reading of record 25; the
// access dialog's lines and its save in parts of 24; the member's slot in record 15.
#include <gtest/gtest.h>

#include "platform/date_time.h"
#include "workstation/staff/form_all_staff_cs_logic.h"
#include "workstation/staff/form_select_staff_dialogs_logic.h"
#include "workstation/staff/form_ypallilos_cs_logic.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"

namespace zento::ws {
namespace {

// Only these four fields are set. The key, room, supervisor flag and access times stay at the
// record's defaults, so a test that needs them sets them itself.
TSrv_Staff Member(int32_t aa, const char* surname, const char* name, uint8_t kind) {
  TSrv_Staff staff;
  staff.AA = aa;
  staff.SURNAME = QString::fromUtf8(surname);
  staff.NAME = QString::fromUtf8(name);
  staff.KIND = kind;
  return staff;
}

TEST(WsStaffRequestsTest, DeleteEraseAndQueryReadBackAsTheStationReadsThem) {
  TSrv_Staff lee = Member(7, "LEE", "ANN", 1);
  lee.ROOM_DB_AA = 101;
  // Fixed byte positions are checked beside the decoded values: if encoder and decoder moved a
  // field together, the round trip alone would still pass.
  const TReq_Bytes remove = Staff_Delete_Request(lee);
  EXPECT_EQ(remove[0], REQ_STAFF_MEMBER);
  EXPECT_EQ(remove[1], 8);
  EXPECT_EQ(remove[72], 1);
  // A delete has no new code to give, so the member's code 7 stands in both id fields.
  EXPECT_EQ(Decode_Staff_Member(remove), (TStaff_Member_Req{STAFF_DELETE, 7, 7, "LEE", "ANN", 1, 0}));

  // The member's own room, 101, fills both room fields of a key request.
  const TReq_Bytes erase = Staff_Key_Request(Staff_Key_Erase, lee);
  EXPECT_EQ(Decode_Staff_Action(erase), (TStaff_Action_Req{3, 7, 101, 101}));
  EXPECT_EQ(Decode_Staff_Action(Staff_Key_Request(Staff_Key_Rooms, lee)).Action, 4);

  const TReq_Bytes query = Slot_Owners_Request(101);
  EXPECT_EQ(query[5], 4);
  EXPECT_EQ(query[6], 1);
  EXPECT_EQ(Decode_Query(query), (TQuery_Req{101, QUERY_SLOT_OWNERS, 1}));
}

TEST(WsStaffRequestsTest, GreekNamesTravelInTheStationsCodePage) {
  const TReq_Bytes remove = Staff_Delete_Request(Member(9, "ΠΑΠΑΣ", "ΝΙΚΟΣ", 2));
  const TStaff_Member_Req back = Decode_Staff_Member(remove);
  // The literal takes ten bytes in UTF-8, two a letter, so a size of 5 shows that the name was
  // converted and not copied through.
  EXPECT_EQ(back.Surname.size(), 5u);  // one byte a letter
  EXPECT_EQ(static_cast<uint8_t>(back.Surname[0]), 0xD0);  // Π in Windows-1253
}

TEST(WsStaffRequestsTest, TheEditorsSaveCarriesBothIdsAndTheSupervisorOfCleanersOnly) {
  struct Case {
    TStaff_Edit_Values values;
    TStaff_Member_Req expected;
  };
  // The values are: existing, old code, new code, surname, name, kind, supervisor. A new member
  // has no old code, so 12 goes out in both id fields; a change from 12 to 7 sends both. The
  // supervisor tick survives only for kind 1: kinds 3 and 2 are ticked here and read back as 0.
  // The last row cuts 36 and 26 letters to the 35 and 25 that the name fields carry.
  const Case cases[] = {
      {{false, 0, 12, QStringLiteral("NEW"), QStringLiteral("ONE"), 3, true}, {STAFF_ADD, 12, 12, "NEW", "ONE", 3, 0}},
      {{true, 12, 7, QStringLiteral("X"), QStringLiteral("Y"), 3, false}, {STAFF_CHANGE, 12, 7, "X", "Y", 3, 0}},
      {{true, 5, 5, QStringLiteral("M"), QString(), 2, true}, {STAFF_CHANGE, 5, 5, "M", "", 2, 0}},
      {{true, 5, 5, QStringLiteral("C"), QString(), 1, true}, {STAFF_CHANGE, 5, 5, "C", "", 1, 1}},
      {{false, 0, 3, QString(36, QLatin1Char('S')), QString(26, QLatin1Char('N')), 1, false},
       {STAFF_ADD, 3, 3, std::string(35, 'S'), std::string(25, 'N'), 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode_Staff_Member(Staff_Save_Request(c.values)), c.expected) << c.values.Surname.toStdString();
  // The first case pins the layout: the action at byte 1, the two codes from bytes 2 and 6, the
  // kind at 72 and the supervisor flag at 73.
  const TReq_Bytes bytes = Staff_Save_Request(cases[0].values);
  EXPECT_EQ(bytes[1], 6);
  EXPECT_EQ(bytes[2], 12);
  EXPECT_EQ(bytes[6], 12);
  EXPECT_EQ(bytes[72], 3);
  EXPECT_EQ(bytes[73], 0);
}

TEST(WsStaffEditorTest, AnswersOfTheStation) {
  struct Case {
    TSrv_Staff_Save_Result answer;
    bool existing;
    TStaff_Edit_Answer expected;
  };
  // Each answer is an action, a result and a member code, judged by an editor on member 12. Result
  // 0 saves, 1 means the code is taken, and 2 and 3 are both refusals. A delete closes the editor
  // only if it names the edited member and that member already exists, so code 13 and the
  // new-member case are ignored.
  const Case cases[] = {
      {{STAFF_ADD, 0, 12}, false, TStaff_Edit_Answer::Saved},
      {{STAFF_CHANGE, 0, 12}, true, TStaff_Edit_Answer::Saved},
      {{STAFF_CHANGE, 1, 12}, true, TStaff_Edit_Answer::Duplicate},
      {{STAFF_ADD, 3, 12}, false, TStaff_Edit_Answer::Refused},
      {{STAFF_CHANGE, 2, 12}, true, TStaff_Edit_Answer::Refused},
      {{STAFF_DELETE, 0, 12}, true, TStaff_Edit_Answer::Close},
      {{STAFF_DELETE, 0, 13}, true, TStaff_Edit_Answer::Ignore},
      {{STAFF_DELETE, 0, 12}, false, TStaff_Edit_Answer::Ignore},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Staff_Edit_Answer(c.answer, 12, c.existing), c.expected) << int(c.answer.Action) << "/" << c.answer.Result;
  // The last argument is the notice kind: 7 for a change and 8 for a deletion close the editor of
  // that member, 6 for an addition does not.
  EXPECT_TRUE(Staff_Edit_Closes_On(12, true, 12, 7));
  EXPECT_TRUE(Staff_Edit_Closes_On(12, true, 12, 8));
  EXPECT_FALSE(Staff_Edit_Closes_On(12, true, 12, 6));
  EXPECT_FALSE(Staff_Edit_Closes_On(12, true, 13, 8));
  // An editor for a new member holds code 0 and must stay open even when the codes compare equal.
  EXPECT_FALSE(Staff_Edit_Closes_On(0, false, 0, 7));
}

TEST(WsStaffListTest, RowsOfMembers) {
  // The clock is fixed because Valid_Past depends on it: against 10 March 2026, a key valid till
  // the 9th is past and one valid till the 11th is not.
  Set_Test_Now(Encode_Date_Time(2026, 3, 10, 12, 0, 0, 0));
  TSrv_Staff boss = Member(7, "LEE", "ANN", 1);
  boss.IS_SUPERVISOR = 1;
  boss.KEY1 = 55;
  boss.ACCESS_APO = Encode_Time(8, 30, 0);
  // The end of the day is stored to the last millisecond. The cell must cut it to 23:59; rounding
  // up would show midnight.
  boss.ACCESS_MEXRI = Encode_Time(23, 59, 59, 999);
  boss.ACCESS_VALID_TILL = Encode_Date(2026, 3, 9);
  const TStaff_CS_Row row = Staff_CS_Row(boss, QStringLiteral("101"), QString(), Now());
  // Codes are padded to three digits.
  EXPECT_EQ(row.Cells[Staff_CS_Code], QStringLiteral("007"));
  EXPECT_EQ(row.Cells[Staff_CS_Name], QStringLiteral("LEE ANN"));
  // The supervisor flag wins over the kind: this member is of kind 1, which without the flag gets
  // the cleaner's picture, as checked below.
  EXPECT_EQ(row.Kind_Image, Staff_Img_Supervisor);
  EXPECT_TRUE(row.Key);
  EXPECT_EQ(row.Cells[Staff_CS_From], QStringLiteral("08:30"));
  EXPECT_EQ(row.Cells[Staff_CS_To], QStringLiteral("23:59"));
  EXPECT_EQ(row.Cells[Staff_CS_Valid], QStringLiteral("09/03/2026"));
  EXPECT_TRUE(row.Valid_Past);
  EXPECT_EQ(row.Cells[Staff_CS_Lives], QStringLiteral("101"));

  boss.ACCESS_VALID_TILL = Encode_Date(2026, 3, 11);
  EXPECT_FALSE(Staff_CS_Row(boss, {}, {}, Now()).Valid_Past);
  // Without a key the key's columns stay empty.
  const TStaff_CS_Row plain = Staff_CS_Row(Member(8, "B", "C", 2), {}, {}, Now());
  EXPECT_EQ(plain.Kind_Image, Staff_Img_Maintainer);
  EXPECT_FALSE(plain.Key);
  EXPECT_TRUE(plain.Cells[Staff_CS_From].isEmpty() && plain.Cells[Staff_CS_Valid].isEmpty());
  // Kind 3 has no picture, which is told by -1.
  EXPECT_EQ(Staff_CS_Row(Member(9, "O", "T", 3), {}, {}, Now()).Kind_Image, -1);
  EXPECT_EQ(Staff_CS_Row(Member(9, "O", "T", 1), {}, {}, Now()).Kind_Image, Staff_Img_Cleaner);
  // The checks above are EXPECTs, which do not leave the test on failure, so the clock is put back
  // even then.
  Reset_Test_Clock();
}

TEST(WsStaffListTest, NoticesKeptWhileBusyRemoveEachDeletedRowAndRefillOnce) {
  // A notice is a kind and a member code. The two deletions give the rows to remove, 5 and then 6,
  // in order of arrival. The addition and the change together ask for a single refill.
  const std::vector<TStaff_Notice> notices = {{6, 3}, {8, 5}, {7, 4}, {8, 6}};
  const TStaff_Notices_Effect effect = Staff_Notices_Effect(notices);
  EXPECT_EQ(effect.Remove, (std::vector<int32_t>{5, 6}));
  EXPECT_TRUE(effect.Refill);
  // A deletion alone takes its row out without reading the whole list again.
  EXPECT_FALSE(Staff_Notices_Effect({{8, 5}}).Refill);

  // A null pointer stands for no waiting notice and gives the indicator its resting colour.
  EXPECT_EQ(Staff_Indicator_Colour(nullptr), QColor(64, 0, 0));
  const TStaff_Notice add{6, 1}, update{7, 1}, remove{8, 1};
  EXPECT_EQ(Staff_Indicator_Colour(&add), QColor(Qt::red));
  EXPECT_EQ(Staff_Indicator_Colour(&update), QColor(0, 255, 0));
  EXPECT_EQ(Staff_Indicator_Colour(&remove), QColor(Qt::blue));

  // Kinds 6 to 8 are accepted. 5 and 9 test both sides of that range, and member code 0 is refused
  // even with a good kind.
  EXPECT_FALSE(Staff_Notice_Valid({6, 0}));
  EXPECT_FALSE(Staff_Notice_Valid({9, 1}));
  EXPECT_FALSE(Staff_Notice_Valid({5, 1}));
  EXPECT_TRUE(Staff_Notice_Valid({8, 1}));
}

TEST(WsStaffListTest, WhichNoticeEndsTheAnswerWait) {
  using W = TStaff_Wait_For;
  struct Case {
    W action;
    TStaff_Notice notice;
    bool ends;
  };
  // The list waits on member 7. A delete ends only with his deletion, while an erased key ends
  // with a change, because the member himself remains. Notices about member 9 end nothing, and
  // neither does a change while the access request waits.
  const Case cases[] = {
      {W::Delete, {8, 7}, true},   {W::Delete, {7, 7}, false},   {W::Delete, {8, 9}, false},
      {W::Erase_Key, {7, 7}, true}, {W::Erase_Key, {7, 9}, false}, {W::Access, {7, 7}, false},
      {W::Nothing, {8, 7}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Staff_Notice_Ends_Wait(c.action, 7, c.notice), c.ends) << c.notice.Kind << "/" << c.notice.AA;
}

TEST(WsStaffListTest, TheAnswerWaitEndsAtItsTwentiethTick) {
  TStaff_Answer_Wait wait;
  EXPECT_FALSE(wait.Tick());  // not started
  wait.Start();
  // The loop makes one tick fewer than Steps, so the tick after it is the one that must report the
  // end.
  for (int i = 1; i < TStaff_Answer_Wait::Steps; ++i) ASSERT_FALSE(wait.Tick()) << i;
  EXPECT_TRUE(wait.Tick());
  EXPECT_FALSE(wait.Running());
  // The end is reported by one tick only; a stopped wait answers false again, so a late timer
  // cannot raise the message twice.
  EXPECT_FALSE(wait.Tick());
}

// The save of the access dialog over `lines` lines of which `checked` are ticked.
std::vector<TStaff_Access_Req> Save(int lines, const std::vector<int>& checked, int to_hour = 23, int to_minute = 59) {
  TAccess_Save save;
  save.Staff_AA = 7;
  save.From = Encode_Time(7, 0, 0);
  save.To_Hour = to_hour;
  save.To_Minute = to_minute;
  save.Valid_Till = Encode_Date(2027, 1, 1);
  for (int i = 0; i < lines; ++i) {
    // Line i stands for room 1000 + i, so a room number in a request tells which line it came
    // from. The two vectors run in parallel and need one entry each per line.
    save.Line_Rooms.push_back(1000 + i);
    save.Line_Checked.push_back(std::find(checked.begin(), checked.end(), i) != checked.end());
  }
  std::vector<TStaff_Access_Req> out;
  // The requests are decoded in the order they would be sent, which is the order the tests index.
  for (const TReq_Bytes& request : Access_Save_Requests(save)) out.push_back(Decode_Staff_Access(request));
  return out;
}
// The upper end is left out: Range(0, 48) gives 0 to 47, which is 48 lines.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i < to; ++i) v.push_back(i);
  return v;
}

TEST(WsStaffAccessTest, TheSaveSendsTheTimesThenTheTickedRoomsInPartsOf24) {
  // 48 ticked of 50 lines: two full parts, then the closing part with no room.
  const std::vector<TStaff_Access_Req> parts = Save(50, Range(0, 48));
  // One request for the times, two with 24 rooms each and the closing one make four.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].Kind, 1);
  EXPECT_EQ(parts[0].Staff_AA, 7);
  // An end of 23:59 is stretched to the last millisecond of the day. Other times go as entered, as
  // the 18:30 below shows.
  EXPECT_DOUBLE_EQ(parts[0].Access_Mexri, Encode_Time(23, 59, 59, 999));
  EXPECT_DOUBLE_EQ(parts[0].Access_Valid_Till, Encode_Date(2027, 1, 1));
  EXPECT_TRUE(parts[1].New_List);
  EXPECT_FALSE(parts[1].Last_Part);
  EXPECT_EQ(parts[1].Rooms.size(), 24u);
  EXPECT_EQ(parts[1].Rooms.front(), 1000);
  EXPECT_FALSE(parts[2].New_List);
  EXPECT_FALSE(parts[2].Last_Part);
  EXPECT_EQ(parts[2].Rooms.back(), 1047);
  EXPECT_TRUE(parts[3].Last_Part);
  EXPECT_TRUE(parts[3].Rooms.empty());

  // Every line of 48 ticked: the second part already carries the last flag, and the
  // closing part follows all the same.
  const std::vector<TStaff_Access_Req> all = Save(48, Range(0, 48));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(all[2].Last_Part);
  EXPECT_TRUE(all[3].Last_Part);

  // Fewer than 24: one part, first and last.
  const std::vector<TStaff_Access_Req> few = Save(30, {2, 5, 29}, 18, 30);
  ASSERT_EQ(few.size(), 2u);
  EXPECT_DOUBLE_EQ(few[0].Access_Mexri, Encode_Time(18, 30, 0));
  EXPECT_TRUE(few[1].New_List && few[1].Last_Part);
  EXPECT_EQ(few[1].Rooms, (std::vector<int32_t>{1002, 1005, 1029}));

  // Nothing ticked empties his rooms.
  const std::vector<TStaff_Access_Req> none = Save(5, {});
  ASSERT_EQ(none.size(), 2u);
  EXPECT_TRUE(none[1].New_List && none[1].Last_Part && none[1].Rooms.empty());
}

TEST(WsStaffAccessTest, LinesOfferRoomsAndDevicesInRoomOrderTickedFromTheKeysRooms) {
  // The names are indexed by device type, the second value of each room below: type 5 finds
  // ACCESS1 and type 7 finds ACCESS3.
  std::array<QString, 10> kinds;
  kinds[5] = QStringLiteral("ACCESS1");
  kinds[7] = QStringLiteral("ACCESS3");
  const std::vector<TAccess_Room> rooms = {
      {1, 0, QStringLiteral("205"), {}, false, false, false},
      {2, 1, QStringLiteral("9"), {}, false, false, false},     // an encoder: never
      {3, -1, QStringLiteral("8"), {}, false, false, false},    // unknown: never
      {4, 5, QStringLiteral("31"), {}, false, false, false},
      {5, 7, QStringLiteral("32"), QStringLiteral("POOL"), false, false, false},
      {6, 0, QStringLiteral("101"), {}, true, false, false},
  };
  // The last argument holds the rooms already on the key. Room 77 is not among those offered and
  // adds no line.
  const std::vector<TAccess_Line> lines = Access_Lines(rooms, kinds, {1, 5, 77});
  ASSERT_EQ(lines.size(), 4u);
  // A device without a name of its own shows its type's name and its number, ACCESS1 and 31; the
  // next one has a name and shows only POOL. The order follows the numbers as values, 31, 32, 101,
  // 205, where text order would put 101 first.
  EXPECT_EQ(lines[0].Text, QStringLiteral("ACCESS131"));
  EXPECT_EQ(lines[1].Text, QStringLiteral("POOL"));
  EXPECT_EQ(lines[2].Text, QStringLiteral("101"));
  EXPECT_EQ(lines[3].Text, QStringLiteral("205"));
  EXPECT_FALSE(lines[0].Checked);
  EXPECT_TRUE(lines[1].Checked);
  EXPECT_TRUE(lines[3].Checked);
  EXPECT_TRUE(lines[2].Room.Is_Virtual);
  // While the last argument is false the total is not yet known and shows as question marks.
  EXPECT_EQ(Access_Count_Text(2, 4, true), QStringLiteral("2 / 4"));
  EXPECT_EQ(Access_Count_Text(0, 0, false), QStringLiteral("0 / ??"));
}

TEST(WsStaffLivesTest, TheMembersSlotInTheSlotOwnersAndTheRequestsOfTheChoice) {
  TSrv_Slot_Owners owners;
  // The array counts from 0 and the slot from 1, so index 2 must come back as slot 3.
  owners.Owned[2] = true;
  owners.Staff_AA[2] = 7;
  owners.Staff_AA[4] = 7;  // an id without its flag does not count
  owners.Purpose = 1;
  const TSrv_Rec rec = Encode_Srv_Slot_Owners(owners);
  std::array<uint8_t, 259> block{};
  // The copy starts after the record's first byte, because Member_Slot reads the block without it.
  std::copy_n(rec.Bytes().begin() + 1, block.size(), block.begin());
  EXPECT_EQ(Member_Slot(block, 7), 3);
  EXPECT_EQ(Member_Slot(block, 8), 0);
  // Code 0 is nobody and must not match a slot.
  EXPECT_EQ(Member_Slot(block, 0), 0);

  // The first argument picks the action: for 1, choosing is action 1 and clearing 2; for 2 they
  // are 5 and 6. Clearing sends 0 as the new room and keeps the present room in the last field.
  EXPECT_EQ(Decode_Staff_Action(Lives_Choose_Request(1, 7, 205, 101)), (TStaff_Action_Req{1, 7, 205, 101}));
  EXPECT_EQ(Decode_Staff_Action(Lives_Choose_Request(2, 7, 205, 0)), (TStaff_Action_Req{5, 7, 205, 0}));
  EXPECT_EQ(Decode_Staff_Action(Lives_Clear_Request(1, 7, 101)), (TStaff_Action_Req{2, 7, 0, 101}));
  EXPECT_EQ(Decode_Staff_Action(Lives_Clear_Request(2, 7, 102)), (TStaff_Action_Req{6, 7, 0, 102}));
}

}  // namespace
}  // namespace zento::ws
