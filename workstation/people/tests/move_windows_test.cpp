// The workstation's move-customer dialog and the window of a room's PMS customers over a
// model filled as the station's records fill it: the rooms offered, what Save and Remove
// send, and the station's notices.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "platform/message_ids.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/people/form_room_pms_custs_cs.h"
#include "workstation/people/form_select_to_move_cs.h"
#include "workstation/room_records.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {
namespace {

// The windows reach the outside only through `links`. Its callbacks write into the members below,
// so a test can read what was sent, shown or asked with no station running.
class MoveWindowsTest : public testkit::QtAppTest {
 protected:
  // The options, the language and the model are process-wide, so each test first puts back what an
  // earlier one left. Model_Done(true) comes before Model_Init() to empty the old model. Language
  // 0 matters because most of the expected texts are English, while the last test switches to 2.
  void SetUp() override {
    Reset_Server_Options();
    Language_Flag = 0;
    Model_Done(true);
    Model_Init();
    links.Send_Request = [this](const TReq_Bytes& r) {
      sent.push_back(r);
      return true;
    };
    links.Show_Message = [this](const QString& text, const QString&, int) { boxes << text; };
    // `on_ask` runs before the answer is returned, which lets a test change the model while the
    // question is still open.
    links.Ask = [this](const QString& text, int, const QString&) {
      questions << text;
      if (on_ask) on_ask();
      return answer;
    };
    links.Is_Action_Allowed = [this](int id) { return rights.count(id) > 0; };
  }
  void TearDown() override { Model_Done(true); }

  // Builds a room from a record image, the way the station's records come in. A non-zero `twin_aa`
  // only makes the record name its twin; the tests still call Link_Twin() once both rooms exist.
  // They also keep the returned pointer while adding more rooms, so it has to stay valid as the
  // model grows.
  static TRoom* Add(int32_t aa, int32_t number, int16_t kind = 0, int32_t twin_aa = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.XPORT_TYPE = kind;
    image.IO_Image_Mask = 0;
    if (twin_aa) {
      Set_Room_Flag(image.FAC[0], Twin_Flag, true);
      image.TWIN_AA = twin_aa;
    }
    return Apply_Room_Record(image).Room;
  }
  // Writes the decoded state byte directly, with no record in between, so a test can change a
  // room's state at any moment.
  static void Set(TRoom* room, int byte, bool on = true) { room->Decoded[static_cast<std::size_t>(byte)] = on ? 1 : 0; }
  // Creates the room's sharing list on first use and appends a guest to it. The list holds its
  // entries by unique_ptr, so the returned pointer survives later additions and ends only when
  // that entry is erased.
  static TSharer* Sharer(TRoom* room, int32_t pms_aa, std::vector<int32_t> keys) {
    if (!room->pSharing) room->pSharing = std::make_shared<TSharers>();
    auto sharer = std::make_unique<TSharer>();
    sharer->PMS_AA = pms_aa;
    sharer->NAME = QStringLiteral("GUEST %1").arg(pms_aa);
    sharer->Room_AA = room->AA;
    sharer->Keys = std::move(keys);
    room->pSharing->push_back(std::move(sharer));
    return room->pSharing->back().get();
  }
  static QStringList Texts(const QList<TMove_Target_Item>& items) {
    QStringList texts;
    for (const TMove_Target_Item& item : items) texts << item.Text;
    return texts;
  }

  TMove_Links links;
  std::vector<TReq_Bytes> sent;
  QStringList boxes, questions;
  // The action ids this desk is allowed. The last test leaves only 28, which disables Remove and
  // keeps Move enabled.
  std::set<int> rights{3, 28};
  // With the answer 6 Save goes on to send the request.
  int answer = 6;
  std::function<void()> on_ask;
};

// Room 101 is the source. Of the others, 103 and 107 are let, 104 has a staff owner and 50 is of
// kind 3, so none of these four may appear in an ordinary move.
TEST_F(MoveWindowsTest, TheRoomsOfferedFollowPmsModeAndTheRoomsLinks) {
  TRoom* source = Add(1, 101);
  Set(source, DS_IS_RENTED);
  Add(2, 102);
  Set(Add(3, 103), DS_IS_RENTED);
  Set(Add(4, 104), DS_STAFF_OWNER);
  Add(5, 50, 3);  // a device
  TRoom* pms_free = Add(6, 106);
  Set(pms_free, DS_PMS_ENABLED);
  TRoom* pms_let = Add(7, 107);
  Set(pms_let, DS_PMS_ENABLED);
  Set(pms_let, DS_IS_RENTED);
  TRoom* twin_a = Add(8, 201, 0, 9);
  // Each record names the other room as its twin, and linking them makes the pair a single line,
  // "201 + 202", instead of two.
  Link_Twin(*twin_a, *Add(9, 202, 0, 8));
  TRoom* parent = Add(10, 300);
  Set(parent, DS_IS_VIRTUAL);
  source->Parent_Room = nullptr;
  TRoom* member = Add(11, 301);
  member->Parent_Room = parent;
  Sharer(source, 77, {});

  // Without PROT_SYNC the PMS mark does not count: 106 is offered because it is free, and 107 is
  // missing only because it is let.
  EXPECT_EQ(Texts(Move_Target_Items(*source, 0)),
            (QStringList{"102", "106", "201 + 202", "300", "301"}));
  // The source in that family: neither its master nor its members.
  source->Parent_Room = parent;
  EXPECT_EQ(Texts(Move_Target_Items(*source, 0)), (QStringList{"102", "106", "201 + 202"}));
  source->Parent_Room = nullptr;
  // With PROT_SYNC on, a move without a PMS guest (number 0) loses the PMS rooms, so 106 drops
  // out.
  Server_Options.PROT_SYNC = true;
  EXPECT_EQ(Texts(Move_Target_Items(*source, 0)), (QStringList{"102", "201 + 202", "300", "301"}));
  // For a PMS guest the choice turns round: only PMS rooms are offered, the let ones too, and
  // `Rented` tells them apart.
  const QList<TMove_Target_Item> pms = Move_Target_Items(*source, 77);
  EXPECT_EQ(Texts(pms), (QStringList{"106", "107"}));
  EXPECT_FALSE(pms[0].Rented);
  EXPECT_TRUE(pms[1].Rented);
}

TEST_F(MoveWindowsTest, SaveAsksThenSendsUnlessTheRoomWasLetMeanwhile) {
  TRoom* source = Add(1, 101);
  Set(source, DS_IS_RENTED);
  TRoom* target = Add(2, 102);
  {
    TForm_select_to_move_form_CS form(source, 0, links);
    form.Fill_Target_Rooms();
    ASSERT_EQ(form.Select_Rooms_Box->count(), 1);
    form.Select_Rooms_Box->setCurrentRow(0);
    form.SaveBtnClick();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Move customer and keys from room: 101 to Room: 102 ?"));
    ASSERT_EQ(sent.size(), 1u);
    // The fields are the source AA, the destination AA and the PMS number, which is 0 when the
    // room's customer moves with his keys.
    EXPECT_EQ(Decode_Move(sent[0]), (TMove_Req{1, 2, 0}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  sent.clear();
  {
    TForm_select_to_move_form_CS form(source, 0, links);
    form.Fill_Target_Rooms();
    form.Select_Rooms_Box->setCurrentRow(0);
    // The list was filled while 102 was still free, so it offers the room. The hook lets it during
    // the question, which proves that Save looks at the room again after the answer and before
    // sending.
    on_ask = [target] { Set(target, DS_IS_RENTED); };  // another desk lets it meanwhile
    form.SaveBtnClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The selected room is not empty.\rPlease select another one.")});
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
}

TEST_F(MoveWindowsTest, APmsGuestMovesAtOnceAndHisKeysAreUnderlined) {
  Server_Options.PROT_SYNC = true;
  TRoom* source = Add(1, 101);
  source->Key_Id[0] = 501;
  source->Key_Id[2] = 503;
  source->Key_Id[3] = 504;
  Sharer(source, 77, {501, 503});
  Set(Add(2, 102), DS_PMS_ENABLED);
  TForm_select_to_move_form_CS form(source, 77, links);
  form.Fill_Target_Rooms();
  // Slots count from 1, Key_Id and Image_Key from 0. The guest's keys 501 and 503 sit in Key_Id[0]
  // and Key_Id[2], so slots 1 and 3 are marked; 504 in slot 4 is in the room but not his.
  for (int slot = 1; slot <= 7; ++slot)
    EXPECT_EQ(form.Image_Key[static_cast<std::size_t>(slot - 1)]->property("Marked").toBool(), slot == 1 || slot == 3);
  form.Select_Rooms_Box->setCurrentRow(0);
  form.SaveBtnClick();
  EXPECT_TRUE(questions.isEmpty());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Decode_Move(sent[0]), (TMove_Req{1, 2, 77}));
}

TEST_F(MoveWindowsTest, PmsCustomersShowKeysRemoveOnlyOnTheStationsWord) {
  Server_Options.PROT_SYNC = true;
  TRoom* room = Add(1, 101, 0, 2);
  TRoom* twin = Add(2, 102, 0, 1);
  Link_Twin(*room, *twin);
  room->Key_Id[1] = 602;
  room->Key_Id[4] = 605;
  Sharer(room, 12345, {602, 605});
  TForm_Room_pms_custs_CS form(room, links);
  ASSERT_EQ(form.Grid1->rowCount(), 1);
  // One bit for each key position: 602 is in Key_Id[1] and 605 in Key_Id[4], giving bits 1 and 4,
  // binary 10010.
  EXPECT_EQ(form.Row_Keys(0), 0b10010);
  EXPECT_EQ(form.Grid1->item(0, 0)->text(), QStringLiteral("12,345"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("PMS customers in room 101"));

  form.Grid1->setCurrentCell(0, 1);
  form.Remove_BtnClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], REQ_MOVE_CUSTOMER);
  // Bytes 5 to 8 carry the destination. A removal has none and sends -1, which is FF in all four
  // bytes.
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(sent[0][static_cast<std::size_t>(i)], 0xFF);
  EXPECT_EQ(Decode_Move(sent[0]), (TMove_Req{1, -1, 12345}));
  EXPECT_EQ(form.Grid1->rowCount(), 1) << "the row stays until the station confirms";

  // Another desk moves a guest into the twin: the shared list holds him, the row comes.
  Sharer(room, 999, {});
  // Delivers a station notice as a 13-byte block: the kind in byte 0, then source, PMS number and
  // destination, four bytes each.
  const auto notice = [&form](uint8_t kind, int32_t source, int32_t pms_aa, int32_t destination) {
    auto* block = new std::array<uint8_t, 13>{};
    (*block)[0] = kind;
    // The lowest byte goes first: 999 is 0x3E7, so bytes 5 to 8 become E7 03 00 00.
    for (int i = 0; i < 4; ++i) {
      (*block)[static_cast<std::size_t>(1 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(source) >> (8 * i));
      (*block)[static_cast<std::size_t>(5 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(pms_aa) >> (8 * i));
      (*block)[static_cast<std::size_t>(9 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(destination) >> (8 * i));
    }
    form.handleMessage(WM_PMS_CUST_NOTICE, reinterpret_cast<uintptr_t>(block), 1);
  };
  // The destination is room 2, not the room on show. The window has to answer for its twin as
  // well.
  notice(2, 40, 999, 2);
  EXPECT_EQ(form.Grid1->rowCount(), 2);
  notice(3, 55, 12345, 0);  // another room's removal
  EXPECT_EQ(form.Grid1->rowCount(), 2);
  // The guest leaves the shared list before the notice is delivered, the same order as for the
  // arrival above.
  room->pSharing->erase(room->pSharing->begin());
  notice(3, 1, 12345, 0);
  EXPECT_EQ(form.Grid1->rowCount(), 1);
  EXPECT_EQ(form.Row_PMS_AA(0), 999);
  room->pSharing->clear();
  // The window must be on screen before the last removal; for a window never shown, the check that
  // it is not visible would pass without proving anything.
  form.show();
  notice(3, 2, 999, 0);  // removed through the twin
  EXPECT_EQ(form.Grid1->rowCount(), 0);
  EXPECT_FALSE(form.isVisible()) << "the last row gone closes the window";
}

TEST_F(MoveWindowsTest, PmsCustomersButtonsFollowTheRightsAndTheGermanCaption) {
  TRoom* room = Add(1, 101);
  Sharer(room, 5, {});
  // Rights and language are set ahead of the constructor because the title and the buttons are
  // checked straight after it.
  rights = {28};
  Language_Flag = 2;
  TForm_Room_pms_custs_CS form(room, links);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("PMS-Gaeste die im Zimmer 101 wohnen"));
  EXPECT_FALSE(form.Remove_Btn->isEnabled());
  EXPECT_TRUE(form.Move_Btn->isEnabled());
  // A direct call goes past the disabled button, so this checks that the handler sends nothing
  // either.
  form.Remove_BtnClick();
  EXPECT_TRUE(sent.empty());
  int32_t moved = 0;
  // Replacing Open_Move keeps a real dialog from opening and shows which guest is passed on. The
  // test selects no row, so the only one, guest 5, has to be taken.
  form.Open_Move = [&moved](QWidget*, const QRect&, TRoom*, int32_t pms_aa) { moved = pms_aa; };
  form.Move_BtnClick();
  EXPECT_EQ(moved, 5);
}

}  // namespace
}  // namespace zento::ws
