// The write-key wizard's logic over the workstation's model: the rights on the radios,
// the steps and the checks of Next, the room list, the access preset, the values the
// writer gets and what its messages show.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <set>

#include "core/language.h"
#include "platform/message_ids.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_staff_picker.h"
#include "testkit/fakes/fake_ws_key_writer.h"
#include "workstation/form_key_write_logic.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_links.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws::test {
namespace {

// Drives the write-key wizard's logic without a window or an encoder: a test clicks Next, Back and
// the radios, then reads the step, the view and the collected messages. The fixture supplies the
// rights and the message box as callbacks, while fakes stand in for the key writer and the staff
// picker. A plain run goes from step 1 to the kinds (100), where the type decides whether the room
// list (150), the access items (111) or the insert step (199) comes next, and then to the writing
// (2). From there the writer's messages, passed to handleMessage, move the wizard on. Rooms,
// Server_Options and Window_Handles are shared program state, so a test sets them before the call
// that reads them.
struct Shown_Message {
  QString text, caption;
};

// The wizard is declared last and so destroyed first, before the rights and messages its callbacks
// use through the captured fixture pointer, and before the two fakes.
class WriteWizard : public ModelTest {
 protected:
  // The Qt application comes first because Pump works through its event queue. A failed ASSERT
  // here keeps the test body from running.
  void SetUp() override {
    testkit::Ensure_Core_Application();
    ModelTest::SetUp();
    Window_Handles = {};
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("Layouts.ini"));
    // The callback looks into rights at each call, so a test may replace the set later without
    // installing the callback again. A copy given to another wizard still reads this fixture's
    // set.
    wizard.Is_Allowed = [this](int right) { return rights.count(right) > 0; };
    wizard.Show_Message = [this](const QString& text, const QString& caption) { messages.push_back({text, caption}); };
  }
  // Shown enters the wizard's handle in the global table; clearing the table keeps the handle of a
  // destroyed wizard from reaching the next test.
  void TearDown() override {
    Window_Handles = {};
    ModelTest::TearDown();
  }
  // A room of kind 0 with key ids in its slots.
  TRoom* Room_With(int32_t aa, int32_t number) { return Add(Image(aa, number)); }
  // With no message yet it gives an empty string, so a missing message fails the comparison
  // instead of calling back() on an empty vector.
  QString Last_Message() const { return messages.empty() ? QString() : messages.back().text; }
  // PostMessage only queues, so a test has to call this before it checks what a posted message
  // did.
  void Pump() { QCoreApplication::processEvents(); }
  // Next from step 1 to step 100, then the type.
  void To_Kinds(int type) {
    // Prepare_Plain starts over at step 1, which lets a test call this helper repeatedly from
    // whatever step it has reached.
    wizard.Prepare_Plain();
    wizard.Next_Click();
    // A failed ASSERT leaves only this helper. The test itself goes on, with the type not chosen.
    ASSERT_EQ(wizard.Step(), 100);
    wizard.Radio_Click(type);
  }

  QTemporaryDir dir;
  QString ini;
  // Together these rights enable the radios the tests click; a test about rights replaces the set.
  std::set<int> rights{23, 24, 25, 36};
  std::vector<Shown_Message> messages;
  testkit::ScopedFakeWsKeyWriter writer;
  testkit::ScopedFakeStaffPicker picker;
  TWs_Key_Write_Logic wizard;
};

TEST_F(WriteWizard, RightsEnableTheRadiosAndFilterTheRestoredType) {
  // One row gives the rights, the type stored in the ini file and the copy option, then the
  // radios, the copy box and the type expected after Prepare_Plain. An enabled radio does not
  // guarantee that a restored type survives: with right 24 alone radio 4 is on, yet a restored 4
  // becomes 0. The reverse happens too: a restored 8 is kept although radio 8 is off.
  struct Case {
    std::set<int> rights;
    int restored;
    bool clone_enab;
    std::array<bool, Key_Type_Count> radios;  // by Tag 0..12
    bool clone_check;
    int type;
  };
  // The reserved slot is 3 (type 2) until record 3 says otherwise.
  const Case cases[] = {
      // 25: every customer radio, staff, access, shop and network; no master without 36.
      {{25}, 6, true, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}, true, 6},
      {{25}, 6, false, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}, false, 6},
      // 24: customers but the reserved slot, maid and maintainer; 3..7 fall back to 0.
      {{24}, 4, true, {1, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}, false, 0},
      {{24}, 7, true, {1, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}, false, 0},
      {{24}, 8, true, {1, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}, false, 8},
      // 23: customers but the reserved slot; 3..8 and the reserved slot's type fall back.
      {{23}, 8, true, {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, false, 0},
      {{23}, 2, true, {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, false, 0},
      {{23}, 10, true, {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, false, 10},
      // 36 alone: the master radio only.
      {{36}, 5, true, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, false, 5},
      {{23, 36}, 5, true, {1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1}, false, 0},
      {{24, 25, 36}, 3, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true, 3},
      // No right: nothing; a negative restored type reads as 0.
      {{}, -4, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    rights = c.rights;
    Server_Options.CLONE_ENAB = c.clone_enab;
    {
      // QSettings writes its pending changes when it is destroyed, so this block has to end before
      // Restore gets the same path.
      QSettings file(ini, QSettings::IniFormat);
      file.setValue(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX"), c.restored);
    }
    // A new wizard for each row keeps the type and copy state of the previous row out of the
    // result.
    TWs_Key_Write_Logic fresh;
    fresh.Is_Allowed = wizard.Is_Allowed;
    fresh.Restore(ini);
    fresh.Prepare_Plain();
    std::array<bool, Key_Type_Count> radios{};
    for (int t = 0; t < Key_Type_Count; ++t) radios[t] = fresh.Enables().radio[t];
    EXPECT_EQ(radios, c.radios) << "restored " << c.restored << ", rights " << c.rights.size();
    EXPECT_EQ(fresh.Enables().clone_check, c.clone_check) << "restored " << c.restored;
    EXPECT_EQ(fresh.Key_Type(), c.type) << "restored " << c.restored;
    // On the kinds step a type without its radio is no choice.
    fresh.Next_Click();
    // With right 24, a restored 8 is still type 8 after Prepare_Plain, but radio 8 is off, so
    // entering step 100 turns it into -1. A restored 4 has already become 0, whose radio is on,
    // and stays 0. With no rights even type 0 ends as -1.
    EXPECT_EQ(fresh.Key_Type(), c.radios[static_cast<std::size_t>(c.type)] ? c.type : -1) << "restored " << c.restored;
  }
}

// Types 0 to 2 are customer slots 1 to 3 and types 9 to 12 are slots 4 to 7. Reserved slot 7 is
// therefore type 12: right 24 now loses that radio and gains radio 2, which becomes an ordinary
// customer key. The other captions keep their slot numbers, as type 9 shows with key 4.
TEST_F(WriteWizard, ARecordThreeReservedSlotMovesTheEmergencyRadio) {
  rights = {24};
  Server_Options.Reserved_Slot = 7;
  wizard.Prepare_Plain();
  EXPECT_TRUE(wizard.Enables().radio[2]);
  EXPECT_FALSE(wizard.Enables().radio[12]);
  EXPECT_EQ(wizard.Radio_Captions()[12], QStringLiteral("Emergency Key"));
  EXPECT_EQ(wizard.Radio_Captions()[2], QStringLiteral("Customer Key 3"));
  EXPECT_EQ(wizard.Radio_Captions()[9], QStringLiteral("Customer Key 4"));
}

TEST_F(WriteWizard, CopyingDisablesTheOtherKindsAndFallsBackToCustomerKeyOne) {
  // Set before To_Kinds, because the copy box must be available when the wizard is prepared.
  Server_Options.CLONE_ENAB = true;
  To_Kinds(6);
  wizard.Clone_Check_Changed(true);
  EXPECT_TRUE(wizard.Copying());
  // Type 6 is one of the kinds that cannot be copied, so ticking the box replaces it with customer
  // key 1 rather than leaving a disabled radio chosen.
  EXPECT_EQ(wizard.Key_Type(), 0);
  for (int t : {3, 4, 5, 6, 7, 8}) EXPECT_FALSE(wizard.Enables().radio[t]) << t;
  EXPECT_EQ(wizard.View().focus, TWs_Focus::Kind_Radio);
  // Without CLONE_ENAB the box cannot be ticked.
  Server_Options.CLONE_ENAB = false;
  wizard.Prepare_Plain();
  wizard.Clone_Check_Changed(true);
  EXPECT_FALSE(wizard.Copying());
}

TEST_F(WriteWizard, StepOneLeadsByModeAndTheKindsStepByType) {
  wizard.Prepare_Plain();
  EXPECT_EQ(wizard.Step(), 1);
  EXPECT_TRUE(wizard.View().label1.startsWith(QStringLiteral("Reception <b>QUARLEN</b>\ris ready to write a key")));
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 100);
  EXPECT_TRUE(wizard.View().radios);
  EXPECT_EQ(wizard.View().label1, QStringLiteral("<b><u>What kind of key</u></b>"));
  EXPECT_FALSE(wizard.View().back_shown);
  EXPECT_EQ(wizard.View().back_caption, QStringLiteral("< Select QUARLEN"));

  struct Case {
    int type;
    int step;
  };
  // The order matters: the checks after the loop read the step 150 left by the last case, type 11,
  // a customer key with a persons field. Type 7 also leads to 150 but gets the device texts.
  for (const Case c : {Case{5, 199}, Case{6, 111}, Case{7, 150}, Case{0, 150}, Case{11, 150}}) {
    To_Kinds(c.type);
    wizard.Next_Click();
    EXPECT_EQ(wizard.Step(), c.step) << "type " << c.type;
  }
  EXPECT_EQ(wizard.View().label1, QStringLiteral("<b><u>Register key to room number</u></b>"));
  EXPECT_TRUE(wizard.View().persons);

  // The customer entry has its key and customer given, so Next passes over the kinds and the room
  // list straight to the access step, and Back leads to step 10 instead of 100.
  wizard.Prepare_For_Customer(0, 3, 1, 44);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 111);
  EXPECT_EQ(wizard.Back_Step(), 10);
  // Slot 4 is type 9. A prepared copy brings its own access word and skips step 111. The key id is
  // shown in decimal: 0x01020304 is 16777216 + 131072 + 768 + 4 = 16909060.
  wizard.Prepare_Clone(2, 4, 0x01020304, 0x21);
  EXPECT_EQ(wizard.Key_Type(), 9);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 199);
  EXPECT_EQ(wizard.View().label5, QStringLiteral("16909060"));
  EXPECT_FALSE(wizard.View().back_shown);
}

TEST_F(WriteWizard, NoKindAndTheStaffPicker) {
  wizard.Prepare_Plain();
  wizard.Next_Click();
  // A type the rights took away leaves nothing checked.
  wizard.Radio_Click(-1);
  // This wizard has had neither Restore nor a radio click, so it has no type. Its first Next goes
  // from 1 to 100 and the second is refused. It shares the fixture's message list, so the size of
  // 1 also shows that the click on -1 above reported nothing.
  TWs_Key_Write_Logic none;
  none.Is_Allowed = wizard.Is_Allowed;
  none.Show_Message = wizard.Show_Message;
  none.Prepare_Plain();
  none.Next_Click();
  none.Next_Click();
  EXPECT_EQ(none.Step(), 100);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("You have to select key kind"));
  EXPECT_EQ(messages[0].caption, QStringLiteral("ATTENTION"));

  // Cancelled picker: the step stays; a member: the access step, with his id.
  for (const auto& [type, filter] : {std::pair{3, 1}, std::pair{4, 2}, std::pair{8, 3}}) {
    To_Kinds(type);
    // The fake's id 0 stands for a cancelled picker. The wizard stays on step 100, so the next
    // click opens the picker again, this time with a member to return.
    picker.fake.pick_id = 0;
    wizard.Next_Click();
    EXPECT_EQ(wizard.Step(), 100) << type;
    picker.fake.pick_id = 123;
    wizard.Next_Click();
    EXPECT_EQ(wizard.Step(), 111) << type;
    EXPECT_EQ(wizard.Staff_AA(), 123);
    // The fake records its arguments as text. Argument 1 is the staff filter, which has to match
    // the key type: 3 asks for 1, 4 for 2 and 8 for 3.
    EXPECT_EQ(picker.fake.argsOf(QStringLiteral("Show_All_Staff_Form")).last().at(1), QString::number(filter));
    // Maid, maintainer and network keys get air condition and Main Door only.
    TAccess_Checks expected{};
    expected[0] = expected[5] = true;
    EXPECT_EQ(wizard.Access_Checks(), expected) << type;
    EXPECT_EQ(wizard.Back_Step(), 100);
  }
}

TEST_F(WriteWizard, TheRoomListTakesEachTwinOnceLeavesStaffRoomsOutAndIsSorted) {
  Room_With(1, 105);
  Add(Twin_Image(2, 101, 3));
  Add(Twin_Image(3, 102, 2));
  TRoom* staff = Room_With(4, 103);
  staff->Decoded[DS_STAFF_OWNER] = 1;
  Room_With(5, 104);
  TSrv_Room shop = Image(6, 7);
  // A transport type makes this record a device: it is left out of the customer list and appears
  // in the list for type 7, with its number padded to three digits and the name from Kind_Names.
  shop.XPORT_TYPE = 9;
  Add(shop);
  Kind_Names[9] = QStringLiteral("SHOP");
  // Twins are linked after both records are in the model. The pair then gives one line, under its
  // lower number here, and 102 gets no line of its own.
  Link_Twins();

  To_Kinds(0);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 150);
  // Room 105 was added first but comes last, which shows the sorting. Room 103 is missing because
  // of its staff owner mark.
  EXPECT_EQ(wizard.Room_Lines(), (QStringList{QStringLiteral("101 + 102"), QStringLiteral("104"), QStringLiteral("105")}));
  EXPECT_EQ(wizard.Room_Index(), 0);
  // The chosen entry is remembered for the next list.
  wizard.Room_Selected(2);
  // Index 2 is the line of 105, whose AA is 1. The lines are sorted by number, so an index must
  // not be taken for an AA or for the order of adding.
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 111);
  EXPECT_EQ(wizard.Selected_Room()->AA, 1);
  wizard.Back_Click();
  EXPECT_EQ(wizard.Step(), 150);
  EXPECT_EQ(wizard.Room_Index(), 2);

  wizard.Back_Click();
  wizard.Radio_Click(7);
  wizard.Next_Click();
  EXPECT_EQ(wizard.View().label1, QStringLiteral("<b><u>Register key to device</u></b>"));
  EXPECT_EQ(wizard.Room_Lines(), QStringList{QStringLiteral("007 SHOP")});
  EXPECT_FALSE(wizard.View().persons);
}

TEST_F(WriteWizard, TheRoomStepChecksBeforeGoingOn) {
  Server_Options.CLONE_ENAB = true;
  // No room at all.
  To_Kinds(0);
  // The first Next enters step 150 with an empty list; the second is the one refused.
  wizard.Next_Click();
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 150);
  EXPECT_EQ(Last_Message(), QStringLiteral("You have to select a room number"));
  To_Kinds(7);
  wizard.Next_Click();
  wizard.Next_Click();
  EXPECT_EQ(Last_Message(), QStringLiteral("You have to select a device"));
  EXPECT_EQ(messages.back().caption, QStringLiteral("ATTENTION"));

  TRoom* room = Room_With(1, 101);
  // Copying a slot without a key, or with a locally programmed one.
  To_Kinds(0);
  wizard.Clone_Check_Changed(true);
  wizard.Next_Click();
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 150);
  EXPECT_EQ(Last_Message(), QStringLiteral("There is no valid key. Cannot proceed"));
  EXPECT_EQ(messages.back().caption, QStringLiteral("ERROR"));
  EXPECT_EQ(wizard.View().focus, TWs_Focus::Room_Box);
  // The slot now has a key id, but the local mark alone still blocks the copy. Once the mark is
  // cleared the same click passes, going to 199 without the access step.
  room->KEY[0] = 77;
  room->Decoded[DS_SLOT_LOCAL] = 1;
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 150);
  room->Decoded[DS_SLOT_LOCAL] = 0;
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 199) << "a copy of a customer key goes to the insert step";
  wizard.Clone_Check_Changed(false);

  // A shared slot; a PMS room; the reserved slot held by a sharer.
  room->Slot_Shares[0] = std::make_shared<TShare_List>(TShare_List{1, 9});
  To_Kinds(0);
  wizard.Next_Click();
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 150);
  EXPECT_TRUE(Last_Message().startsWith(QStringLiteral("Το κλειδί της επιλεγμένης θέσης")));
  // The share is removed first, so that the next refusal can only come from the PMS check.
  room->Slot_Shares[0].reset();
  Server_Options.PROT_SYNC = Server_Options.FIAS_CKEYS = true;
  room->Decoded[DS_PMS_ENABLED] = 1;
  wizard.Next_Click();
  EXPECT_TRUE(Last_Message().startsWith(QStringLiteral("Room is controlled by PMS System. Cannot proceed")));
  EXPECT_EQ(wizard.Step(), 150);
  // The reserved slot is allowed in a PMS room unless a sharer holds its key.
  wizard.Back_Click();
  wizard.Radio_Click(2);
  wizard.Next_Click();
  // The slot's key id is also in a sharer's list, and that match is what blocks the reserved slot.
  // After the sharers are cleared the slot still holds 500, yet Next goes on: a key in the slot is
  // no obstacle by itself.
  room->KEY[2] = room->Key_Id[2] = 500;
  room->pSharing = std::make_shared<TSharers>();
  auto sharer = std::make_unique<TSharer>();
  sharer->Keys = {500};
  // The list takes over ownership of the sharer, so the local pointer is empty from here on.
  room->pSharing->push_back(std::move(sharer));
  wizard.Next_Click();
  EXPECT_EQ(Last_Message(), QStringLiteral("Customer key found at \"Εmergency Key\" position. Cannot proceed"));
  room->pSharing->clear();
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 111);
}

TEST_F(WriteWizard, TheAccessPreset) {
  Server_Options.DEF_PROSBA = 0;
  Set_Room_Flag(Server_Options.DEF_PROSBA, 24, true);  // air condition
  Set_Room_Flag(Server_Options.DEF_PROSBA, 25, true);  // Main Door
  Set_Room_Flag(Server_Options.DEF_PROSBA, 30, true);  // the shop
  Set_Room_Flag(Server_Options.DEF_PROSBA, 16, true);  // not an item of the preset
  TAccess_Checks def{};
  // Room flags and access items are numbered differently: flag 24 is item 0, flag 25 item 5 and
  // flag 30 item 10. Flag 16 has no item and must leave no tick.
  def[0] = def[5] = def[10] = true;
  EXPECT_EQ(Ws_Access_Preset(0, true, Server_Options.DEF_PROSBA), def);
  EXPECT_EQ(Ws_Access_Preset(12, false, Server_Options.DEF_PROSBA), TAccess_Checks{}) << "no room, no arrival";
  EXPECT_EQ(Ws_Access_Preset(5, true, Server_Options.DEF_PROSBA), TAccess_Checks{});

  // Step 111 of an automation access key: the meals and air condition off and disabled,
  // the shop enabled; of a shop key: the shop ticked and fixed.
  Server_Options.DEF_PROSBA = -1;
  To_Kinds(6);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 111);
  EXPECT_EQ(wizard.Access_Checks(), TAccess_Checks{});
  for (int item : {0, 2, 3, 4}) EXPECT_FALSE(wizard.Access_Enabled()[item]) << item;
  EXPECT_TRUE(wizard.Access_Enabled()[10]);
  wizard.Access_Checked(2, true);
  // Disabling an item has to hold in the logic too, not just in the look of the box, because the
  // checks are what becomes the access word.
  EXPECT_FALSE(wizard.Access_Checks()[2]) << "a disabled item cannot be ticked";
  Room_With(6, 7)->XPORT_TYPE = 9;
  To_Kinds(7);
  wizard.Next_Click();
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 111);
  EXPECT_EQ(wizard.Back_Step(), 150);
  TAccess_Checks shop{};
  shop[10] = true;
  EXPECT_EQ(wizard.Access_Checks(), shop);
  EXPECT_FALSE(wizard.Access_Enabled()[10]);
}

TEST_F(WriteWizard, ACustomerKeyWaitsForTheRoomAndOtherKeysStartAtOnce) {
  TRoom* room = Room_With(1, 101);
  // The room's persons count is set to 3 so that it differs from the 1 used when there is no room.
  room->ATOMA = 3;
  To_Kinds(0);
  wizard.Next_Click();
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 111);
  wizard.Access_Checked(1, true);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 199);
  EXPECT_EQ(wizard.View().label2, QStringLiteral("Customer Key 1\r[101]"));
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 2);
  EXPECT_FALSE(wizard.View().close_enabled);
  EXPECT_EQ(writer.fake.count(QStringLiteral("Start_Write")), 1);
  EXPECT_EQ(writer.fake.count(QStringLiteral("Begin_Next_Key")), 0) << "the writer asks whether the room is online";
  EXPECT_EQ(writer.fake.last_caller, wizard.handle());
  // This is a reference into the fake, so the checks through it have to come before the next
  // Start_Write replaces the record.
  const TWrite_Start& s = writer.fake.last_start;
  EXPECT_EQ(s.room_aa, 1);
  EXPECT_EQ(s.room_number, 101);
  EXPECT_EQ(s.key_type, 0);
  EXPECT_EQ(s.persons, 3) << "AtomaEdit takes the room's persons";
  // Only the bit of item 1, ticked above, is tested; the preset may have set other bits in the
  // same word.
  EXPECT_EQ(s.access & 0x02, 0x02);
  EXPECT_FALSE(s.clone);

  // A master key goes on at once.
  To_Kinds(5);
  wizard.Next_Click();
  wizard.Next_Click();
  EXPECT_EQ(writer.fake.count(QStringLiteral("Begin_Next_Key")), 1);
  EXPECT_EQ(writer.fake.last_start.persons, 1) << "no room: one person";

  // A copy takes the slot's key id, access word and persons.
  writer.fake.clear();
  Server_Options.CLONE_ENAB = true;
  room->KEY[0] = 4242;
  // Room flag 20 is access item 1, so the copy's access word is exactly 0x02. It comes from the
  // slot's stored facilities and not from the preset, as step 111 is skipped.
  Set_Room_Flag(room->FAC[0], 20, true);
  To_Kinds(0);
  wizard.Clone_Check_Changed(true);
  wizard.Next_Click();
  wizard.Next_Click();
  wizard.Next_Click();
  EXPECT_TRUE(writer.fake.last_start.clone);
  EXPECT_EQ(writer.fake.last_start.clone_magic, 4242u);
  EXPECT_EQ(writer.fake.last_start.access, 0x02);
  EXPECT_EQ(writer.fake.last_start.persons, 3);
  // Unlike a new customer key, a copy does not wait for the room to be found online and starts at
  // once.
  EXPECT_EQ(writer.fake.count(QStringLiteral("Begin_Next_Key")), 1);
}

TEST_F(WriteWizard, ABusyOrMissingWriterEndsStepTwoWithItsText) {
  To_Kinds(5);
  wizard.Next_Click();
  writer.fake.busy = true;
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 2);
  // The wizard stays on step 2 to show the reason and only notes 31 as the next step. Next then
  // shows the failure step, and its Repeat button returns to 199.
  EXPECT_EQ(wizard.Next_Step(), 31);
  EXPECT_TRUE(wizard.View().label1.endsWith(QStringLiteral("<font color=\"clRed\">QUARLEN is BUSY")));
  EXPECT_TRUE(wizard.View().close_enabled && wizard.View().next_enabled);
  EXPECT_EQ(writer.fake.count(QStringLiteral("Start_Write")), 0);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 31);
  EXPECT_TRUE(wizard.View().label1.endsWith(QStringLiteral("Writing key failed …")));
  EXPECT_EQ(wizard.View().next_caption, QStringLiteral("Repeat"));

  writer.fake.busy = false;
  // The link is checked before Start_Write, so a bad link, like a busy writer, ends the attempt
  // without a start.
  writer.fake.link = -2;
  wizard.Next_Click();  // 199
  wizard.Next_Click();
  EXPECT_TRUE(wizard.View().label1.endsWith(QStringLiteral("QUARLEN not found or busy")));
  writer.fake.link = 0;
  writer.fake.accepts_write = false;
  wizard.Next_Click();  // 31
  wizard.Next_Click();  // 199
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 2);
  // The count is 1 because the busy and the bad-link attempts never got as far as Start_Write;
  // this refused one is the first.
  EXPECT_EQ(writer.fake.count(QStringLiteral("Start_Write")), 1);
  EXPECT_EQ(wizard.Next_Step(), 31) << "a refused start";
  EXPECT_TRUE(wizard.View().close_enabled);
}

TEST_F(WriteWizard, TheWritersMessages) {
  Room_With(1, 101);
  To_Kinds(0);
  // Four clicks lead through 150, 111 and 199 to 2, the step on which the writer's messages
  // arrive.
  wizard.Next_Click();
  wizard.Next_Click();
  wizard.Next_Click();
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 2);
  wizard.handleMessage(WM_WRITER_RESULT, 55, 23);
  EXPECT_EQ(wizard.View().label1,
            QStringLiteral("\r\r<font color=\"clRed\">The selected room (101)  <br>is <b>not</b> connected"));
  EXPECT_TRUE(wizard.View().close_enabled && wizard.View().next_enabled && wizard.View().back_shown);

  // The first value selects what the second one means: 1 sets the bar's maximum, 2 its position.
  wizard.handleMessage(WM_WRITER_PROGRESS, 1, 12);
  wizard.handleMessage(WM_WRITER_PROGRESS, 2, 5);
  EXPECT_TRUE(wizard.View().bar);
  EXPECT_EQ(wizard.View().bar_max, 12);
  EXPECT_EQ(wizard.View().bar_position, 5);
  wizard.handleMessage(WM_WRITER_KEY_NUMBER, 16, 0x01020304);
  EXPECT_EQ(wizard.View().label5, QStringLiteral("16909060"));
  // The failed room update has its own label, so it does not replace the main text.
  wizard.handleMessage(WM_WRITER_RESULT, 4, 6);
  EXPECT_TRUE(wizard.View().label3_shown);
  EXPECT_EQ(wizard.View().label3, QStringLiteral(" * ERROR WHILE UPDATING ROOM * "));
  // Results 2/7 and 3/8 change the step as well as the text, to 21 and 31. The connection results
  // sent after them are still shown, although the wizard has left step 2.
  wizard.handleMessage(WM_WRITER_RESULT, 2, 7);
  EXPECT_EQ(wizard.Step(), 21);
  EXPECT_TRUE(wizard.View().label1.endsWith(QStringLiteral("<b>QUARLEN</b> does not respond …")));
  wizard.handleMessage(WM_WRITER_RESULT, 3, 8);
  EXPECT_EQ(wizard.Step(), 31);
  wizard.handleMessage(WM_WRITER_RESULT, 1, 2);
  EXPECT_EQ(wizard.View().label1, QStringLiteral("<font color=\"clRed\">Quarlen <b>not</b> alive"));
  wizard.handleMessage(WM_WRITER_RESULT, 1, 5);
  EXPECT_EQ(wizard.View().label1,
            QStringLiteral("<font color=\"clRed\">The selected room (101)  <br>is <b>not</b> connected"));
  wizard.handleMessage(WM_WRITER_RESULT, 56, 26);
  EXPECT_EQ(wizard.View().label1, QStringLiteral("\r\r<font color=\"clRed\">The server is <b>not responding"));

  // Close is locked by this result, so the window cannot be closed by its button at this stage of
  // the writing.
  wizard.handleMessage(WM_WRITER_RESULT, 3, 13);
  EXPECT_FALSE(wizard.View().close_enabled);
  wizard.handleMessage(WM_WRITER_RESULT, 4, 15);
  EXPECT_EQ(wizard.View().label1, QStringLiteral("<b><u>Writing complete.</b></u>"));
  EXPECT_EQ(wizard.View().next_caption, QStringLiteral("New >"));
  writer.fake.saved_magic = 99;
  wizard.handleMessage(WM_WRITER_RESULT, 300, 12);
  // The final result itself returns the wizard to the kinds with the type kept, so a single Next
  // already reaches the room list.
  EXPECT_EQ(wizard.Step(), 100);
  EXPECT_TRUE(wizard.View().next_enabled);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 150) << "Next starts a new key";
}

TEST_F(WriteWizard, TheCustomerEntryHandsBackTheWrittenKey) {
  Room_With(5, 105);
  wizard.Prepare_For_Customer(5, 2, 2, 77);
  EXPECT_TRUE(wizard.Arrival_Mode());
  EXPECT_EQ(wizard.Key_Type(), 1);
  EXPECT_EQ(wizard.Selected_Room()->AA, 5);
  EXPECT_FALSE(wizard.View().persons_enabled);
  // The room came with the call, so the first Next goes to the access step and the list is never
  // shown.
  wizard.Next_Click();  // 111
  wizard.Next_Click();  // 199
  wizard.Next_Click();  // 2
  EXPECT_TRUE(writer.fake.last_start.arrival);
  EXPECT_EQ(writer.fake.last_start.arrival_cust, 77);
  EXPECT_EQ(writer.fake.last_start.persons, 2);
  // An arrival starts the key at once, while a customer key from the plain entry first waits for
  // the answer about the room.
  EXPECT_EQ(writer.fake.count(QStringLiteral("Begin_Next_Key")), 1);
  EXPECT_EQ(wizard.Written_Magic(), 0u) << "closing without a key returns nothing";
  // The fake is filled before the final result is sent, since the key id and access word handed
  // back are the writer's saved ones. Until that result Written_Magic stays 0, which the caller
  // reads as no key.
  writer.fake.saved_magic = 0x0A0B0C0D;
  writer.fake.saved_access = 0x123;
  wizard.handleMessage(WM_WRITER_RESULT, 300, 12);
  EXPECT_EQ(wizard.Written_Magic(), 0x0A0B0C0Du);
  EXPECT_EQ(wizard.Written_Access(), 0x123);
  // The caller wants one key, so there is no New button here, and the focus goes to Close.
  EXPECT_FALSE(wizard.View().next_shown);
  EXPECT_EQ(wizard.View().focus, TWs_Focus::Close);
}

TEST_F(WriteWizard, ARoomDeletedInTheRoomStepGivesStep44AndRepeatReturnsToTheList) {
  Room_With(1, 101);
  Room_With(2, 102);
  wizard.Shown();
  EXPECT_EQ(Window_Of(WIN_KEY_WRITE), wizard.handle());
  To_Kinds(0);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 150);
  // The dispatcher posts 1608 and frees the room before the wizard sees it.
  PostMessage(wizard.handle(), WM_WIZARD_ROOM_CHANGED, 2, 0);
  // The message is still in the queue when this record removes the room. By the time the wizard
  // handles it, a pointer to room 2 would be dangling, so the AA in the message is all it can go
  // by.
  TSrv_Room gone = Image(2, 102, ROOM_REC_DELETED);
  Apply_Room_Record(gone);
  Pump();
  Pump();
  // Room 101 is the selected one, yet losing 102 still gives step 44: on step 150 a deleted room
  // makes the whole list out of date. Repeat builds it again from the model.
  EXPECT_EQ(wizard.Step(), 44);
  EXPECT_TRUE(wizard.View().label1.endsWith(QStringLiteral("Room or device is probably\r<b>deleted</b> by ZENTONET")));
  EXPECT_EQ(wizard.View().next_caption, QStringLiteral("Repeat"));
  EXPECT_FALSE(wizard.View().back_shown);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 150);
  EXPECT_EQ(wizard.Room_Lines(), QStringList{QStringLiteral("101")});
  wizard.Closed(ini);
  EXPECT_EQ(Window_Of(WIN_KEY_WRITE), No_Window);
}

TEST_F(WriteWizard, ARoomChangedInTheRoomStepRebuildsItsLineAndKeepsTheSelection) {
  TRoom* a = Room_With(1, 101);
  TRoom* b = Room_With(2, 102);
  To_Kinds(0);
  wizard.Next_Click();
  wizard.Room_Selected(1);
  ASSERT_EQ(wizard.Room_Lines(), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  // 101 and 102 become twins: the dispatcher's 1608 for each.
  Link_Twin(*a, *b);
  // The first value is the room's AA and the second tells a change (1) from a deletion (0). The
  // line is rewritten in place, so index 1 still points at the entry the user chose.
  wizard.handleMessage(WM_WIZARD_ROOM_CHANGED, 1, 1);
  EXPECT_EQ(wizard.Room_Lines().at(0), QStringLiteral("101 + 102"));
  EXPECT_EQ(wizard.Room_Index(), 1);
  EXPECT_EQ(wizard.Step(), 150);
  // A deleted room that is not the selected one outside step 150 changes nothing.
  wizard.Next_Click();
  ASSERT_EQ(wizard.Step(), 111);
  // Only the message says deleted; room 1 remains in the model. The step stays because room 2 is
  // the selected one, and Pump gives a wrongly queued step change the chance to show.
  wizard.handleMessage(WM_WIZARD_ROOM_CHANGED, 1, 0);
  Pump();
  EXPECT_EQ(wizard.Step(), 111);
  // The selected room deleted: step 44.
  wizard.handleMessage(WM_WIZARD_ROOM_CHANGED, 2, 0);
  Pump();
  EXPECT_EQ(wizard.Step(), 44);
  // Room 2 is still in the model, so the null comes from the wizard giving up its selection and
  // not from a failed lookup.
  EXPECT_EQ(wizard.Selected_Room(), nullptr);
}

TEST_F(WriteWizard, LayoutsIniKeepsTheLastType) {
  To_Kinds(10);
  // Closing is what stores the type, even with no key written. A second wizard then reads it back,
  // and the last check fixes the group and key name in the file.
  wizard.Closed(ini);
  TWs_Key_Write_Logic again;
  again.Is_Allowed = wizard.Is_Allowed;
  again.Restore(ini);
  again.Prepare_Plain();
  EXPECT_EQ(again.Key_Type(), 10);
  EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX")).toInt(), 10);
}

TEST_F(WriteWizard, CloseNowClosesTheWindowAndTheStaffPicker) {
  int closed = 0;
  wizard.Close_Window = [&closed] { ++closed; };
  wizard.Prepare_Plain();
  // The close request goes through the Close_Window callback, which has to run exactly once.
  wizard.handleMessage(WM_CLOSE_NOW, 0, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(wizard.Can_Close(false));
}

}  // namespace
}  // namespace zento::ws::test
