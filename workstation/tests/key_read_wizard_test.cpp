// The read-key wizard's steps with the key writer, and what the key card popup and the
// read wizard show for a card over the workstation's model.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/message_ids.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_ws_key_writer.h"
#include "workstation/form_key_read_logic.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_key_display.h"
#include "workstation/ws_links.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws::test {
namespace {

// The card bytes the tests vary. The hotel default equals the code KeyCards::SetUp puts into
// Server_Options.HOTEL, so a card counts as this hotel's own unless a test overwrites it.
// Designated initializers must follow the declaration order, so .magic comes before .d7.
struct Card_Bytes {
  std::array<uint8_t, 3> hotel{0x11, 0x22, 0x33};
  uint32_t magic = 0;
  uint8_t d7 = 0, d8 = 0, d14 = 0, d15 = 0, d16 = 0, d18 = 0, d19 = 0, d20 = 0;
};

// Lays the bytes out as D1 to D20 of a key frame. D1, D5, D9, D13 and D17 carry the fixed marks B1
// to B5, and the bytes between them hold the hotel code, the key id and the varied fields.
TPacketo Card(const Card_Bytes& b) {
  TPacketo p;
  // Takes the 1-based D number, so D1 lands on Pos_D1 and D20 on Pos_D1 + 19.
  const auto d = [&p](int n, uint8_t v) { p.Set_Byte(Pos_D1 + n - 1, v); };
  d(1, 0xB1);
  d(2, b.hotel[0]);
  d(3, b.hotel[1]);
  d(4, b.hotel[2]);
  d(5, 0xB2);
  // The key id is not contiguous: its high byte goes to D6 and the other three to D10, D11 and
  // D12. 0x01020304 gives D6 = 01, D10 = 02, D11 = 03 and D12 = 04.
  d(6, uint8_t(b.magic >> 24));
  d(7, b.d7);
  d(8, b.d8);
  d(9, 0xB3);
  d(10, uint8_t(b.magic >> 16));
  d(11, uint8_t(b.magic >> 8));
  d(12, uint8_t(b.magic));
  d(13, 0xB4);
  d(14, b.d14);
  d(15, b.d15);
  d(16, b.d16);
  d(17, 0xB5);
  d(18, b.d18);
  d(19, b.d19);
  d(20, b.d20);
  return p;
}

// Adds rooms, staff and arrival customers to the model of ModelTest, so a test can decide which
// record a card's key id or staff number leads to.
class KeyCards : public ModelTest {
 protected:
  void SetUp() override {
    testkit::Ensure_Core_Application();
    ModelTest::SetUp();
    // Window handles and server options are globals shared between tests, so they are set here
    // before a test relies on them.
    Window_Handles = {};
    Server_Options.HOTEL = {0x11, 0x22, 0x33};
    // These two names are the ones the guest card in the first test must list as its access areas.
    Kind_Names[5] = QStringLiteral("POOL");
    Kind_Names[9] = QStringLiteral("SHOP");
  }
  // The slot counts from 1, as in the "KEY 1" label, while the arrays count from 0. The key goes
  // into both KEY and Key_Id so that the two agree.
  TRoom* Room_With_Key(int32_t aa, int32_t number, int slot, int32_t key) {
    TRoom* room = Add(Image(aa, number));
    room->KEY[static_cast<std::size_t>(slot - 1)] = key;
    room->Key_Id[static_cast<std::size_t>(slot - 1)] = key;
    return room;
  }
  TStaff_Rec* Staff(int32_t aa, uint8_t kind, int32_t key1) {
    auto staff = New_Staff_Rec();
    staff->AA = aa;
    staff->KIND = kind;
    staff->KEY1 = key1;
    staff->SURNAME = QStringLiteral("PAPAS");
    staff->NAME = QStringLiteral("NIKOS");
    Staff_List.Items.push_back(std::move(staff));
    // The local pointer is empty after the move, so the record is reached through the list that
    // now owns it.
    return Staff_List.Items.back().get();
  }
  // Puts one customer into a new group of its own. A hmera_in of 0 means no arrival date, and a
  // room_aa of 0 means no room assigned yet.
  TArrival_Cust_Rec* Arrival(int32_t key, int slot, double hmera_in, int32_t room_aa) {
    auto group = New_Group_Rec();
    auto cust = New_Arrival_Cust_Rec();
    cust->ONOMA = QStringLiteral("MEIER");
    cust->KEYS[static_cast<std::size_t>(slot - 1)] = key;
    cust->HMERA_IN = hmera_in;
    cust->ROOM_AA = room_aa;
    group->Customers.push_back(std::move(cust));
    Groups_List.Items.push_back(std::move(group));
    return Groups_List.Items.back()->Customers.back().get();
  }
};

TEST_F(KeyCards, ThePopupFillsByKeyKind) {
  TRoom* room = Room_With_Key(1, 101, 1, 0x01020304);
  room->CUSTOMER_NAME = QStringLiteral("SMITH");
  room->Decoded[DS_IS_RENTED] = 1;
  room->ATOMA = 2;
  // Staff 123 serves both the maid card and the network card below; its KEY1 matters for the
  // network card.
  Staff(123, 1, 0x0A0B0C0D);
  Staff(45, 2, 0);
  // The key id matches slot 1 of room 101, which leads to the customer's name and "KEY 1".
  const TPacketo guest = Card({.magic = 0x01020304, .d7 = 0x01, .d8 = 0x01, .d18 = 0x20, .d19 = 0x04, .d20 = 0x61});
  keycards::TKey_Card_View v = Ws_Fill_Key_Card(guest, 0);
  EXPECT_TRUE(v.valid);
  EXPECT_EQ(v.room_label, QStringLiteral("101"));
  EXPECT_EQ(v.typed, QStringLiteral("101"));
  EXPECT_EQ(v.surname, QStringLiteral("SMITH"));
  EXPECT_EQ(v.key_label, QStringLiteral("KEY 1"));
  EXPECT_EQ(v.bottom_lines, QStringList{QStringLiteral("Customers of room: 2")});
  EXPECT_EQ(v.person_image, 1);
  EXPECT_EQ(v.facility_icons, (QList<int>{9, 8}));  // main door, air condition
  EXPECT_EQ(v.access_names, (QStringList{QStringLiteral("POOL"), QStringLiteral("SHOP")}));

  // Another hotel's card for the same key id: the room stays unnamed, no facilities.
  Card_Bytes other{.magic = 0x01020304, .d18 = 0x20, .d20 = 0x61};
  // One differing byte of the three is enough to make the card foreign.
  other.hotel = {0x99, 0x22, 0x33};
  v = Ws_Fill_Key_Card(Card(other), 0);
  EXPECT_FALSE(v.valid);
  EXPECT_EQ(v.room_label, QStringLiteral("???"));
  EXPECT_EQ(v.bottom_lines, QStringList{QStringLiteral("*** INVALID KEY ***")});
  EXPECT_TRUE(v.facility_icons.isEmpty());
  EXPECT_TRUE(v.typed.isEmpty());

  // A maid key of staff 123: the four digits are typed.
  v = Ws_Fill_Key_Card(Card({.d14 = 0x01, .d15 = 0x23, .d16 = 0x0F, .d20 = 0x20}), 0);
  // D14 and D15 are read as decimal digits, two to a byte: 0x01 and 0x23 give 0123 and so staff
  // 123. Read as a binary number they would give 291 and find nobody.
  EXPECT_TRUE(v.valid);
  EXPECT_EQ(v.room_label, QStringLiteral("ID 0123"));
  EXPECT_EQ(v.typed, QStringLiteral("0123"));
  EXPECT_EQ(v.surname, QStringLiteral("PAPAS"));
  EXPECT_EQ(v.person_image, 2);
  // A maintainer key of another hotel.
  Card_Bytes worker{.d15 = 0x45, .d16 = 0x0E};
  // Staff 45 exists, so the foreign hotel code is what makes this card invalid. The picture still
  // follows the kind of key in D16.
  worker.hotel = {0, 0, 1};
  v = Ws_Fill_Key_Card(Card(worker), 0);
  EXPECT_FALSE(v.valid);
  EXPECT_EQ(v.room_label, QStringLiteral("ID ???"));
  EXPECT_EQ(v.person_image, 3);
  // A network key is valid only with the member's KEY1.
  v = Ws_Fill_Key_Card(Card({.magic = 0x0A0B0C0D, .d14 = 0x01, .d15 = 0x23, .d16 = 0x0D}), 0);
  EXPECT_TRUE(v.valid);
  EXPECT_EQ(v.person_image, 28);
  EXPECT_EQ(v.staff_kind_image, 2);
  // The staff number is the same as before and the key id is one higher than KEY1, so the member
  // is not named although the record exists.
  v = Ws_Fill_Key_Card(Card({.magic = 0x0A0B0C0E, .d14 = 0x01, .d15 = 0x23, .d16 = 0x0D}), 0);
  EXPECT_FALSE(v.valid);
  EXPECT_EQ(v.room_label, QStringLiteral("ID ???"));

  // Access and shop keys.
  v = Ws_Fill_Key_Card(Card({.d7 = 0x80, .d8 = 0x80}), 0);
  // No room or staff number is given here: the values in D7 and D8 alone tell an access key (0x80)
  // from a shop key (0xC0).
  EXPECT_TRUE(v.valid);
  EXPECT_EQ(v.surname, QStringLiteral("Access Key"));
  EXPECT_EQ(v.person_image, 21);
  v = Ws_Fill_Key_Card(Card({.d7 = 0xC0, .d8 = 0xC0}), 0);
  EXPECT_EQ(v.surname, QStringLiteral("Shop employee"));

  // The master key, only once record 3 brought a template.
  Server_Options.MASTER = {1, 2, 3, 4, 5, 6, 7, 8};
  // Must run after MASTER is set, because the template is built from the server options.
  Build_Hotel_Key_Template();
  TPacketo master;
  // Copies all 20 data bytes, so the card equals the template exactly.
  for (int i = 0; i < 20; ++i) master.Set_Byte(Pos_D1 + i, Hotel_Key_Template[static_cast<std::size_t>(i)]);
  v = Ws_Fill_Key_Card(master, 0);
  EXPECT_EQ(v.surname, QStringLiteral("MASTER"));
  EXPECT_EQ(v.person_image, 4);
  // Back to the state without a template, where a blank card must not pass for the master by
  // comparing equal to an empty one.
  Hotel_Key_Template = {};
  EXPECT_NE(Ws_Fill_Key_Card(TPacketo(), 0).surname, QStringLiteral("MASTER")) << "a blank card is no master";
}

TEST_F(KeyCards, ThePopupNamesTheReservedSlotAndTheArrivalList) {
  Room_With_Key(1, 102, 3, 500);  // slot 3: the reserved slot until record 3
  // The room is fetched again from the model by its AA to show that the popup will see the letter
  // set here.
  TRoom* room = Get_Room_By_AA(1);
  room->RLETTER = 'B';
  keycards::TKey_Card_View v = Ws_Fill_Key_Card(Card({.magic = 500}), 2);
  EXPECT_TRUE(v.emergency);
  EXPECT_EQ(v.key_label, QStringLiteral("Sicherheits Schluessel"));
  EXPECT_EQ(v.key_label_points, 11);
  EXPECT_EQ(v.room_label, QStringLiteral("102B"));
  EXPECT_EQ(keycards::Injected_Digits(v.typed), QStringLiteral("102")) << "room 102 letter B types 1, 0, 2";

  // Keys of the arrival list: the date, or the list's name without one.
  Arrival(700, 2, 46000, 1);
  // No room holds key 700, so the search goes on to the arrival list and finds slot 2 of the
  // customer.
  v = Ws_Fill_Key_Card(Card({.magic = 700, .d18 = 0x30}), 0);
  EXPECT_TRUE(v.valid);
  EXPECT_EQ(v.surname, QStringLiteral("MEIER"));
  EXPECT_EQ(v.key_label, QStringLiteral("KEY 2"));
  // The date is a day count from 30 December 1899, shown day first: 46000 is 9 December 2025.
  EXPECT_EQ(v.name, QStringLiteral("Arrival: 09/12/2025"));
  EXPECT_EQ(v.room_label, QStringLiteral("102B")) << "the customer's room";
  Arrival(701, 1, 0, 0);
  // With no room on the customer, the label comes from the card itself: 03 and 05 from D7 and D8,
  // then the 2 from D16 = 0x20.
  v = Ws_Fill_Key_Card(Card({.magic = 701, .d7 = 0x03, .d8 = 0x05, .d16 = 0x20}), 0);
  EXPECT_EQ(v.name, QStringLiteral("* Arriving List *"));
  EXPECT_EQ(v.room_label, QStringLiteral("03052")) << "D7, D8 and the letter";
  // Nobody's key.
  v = Ws_Fill_Key_Card(Card({.magic = 999}), 0);
  EXPECT_FALSE(v.valid);
  EXPECT_EQ(v.room_label, QStringLiteral("???"));
}

TEST_F(KeyCards, TheReadDisplay) {
  TRoom* room = Room_With_Key(1, 101, 2, 0x0102);
  // Another hotel's card that matches a room: the room, with the warning.
  Card_Bytes other{.magic = 0x0102, .d18 = 0x20};
  other.hotel = {1, 1, 1};
  keycards::TKey_Summary s = Ws_Read_Key_Display(Card(other), 0);
  EXPECT_TRUE(s.markup.contains(QStringLiteral("Room number: 101")));
  EXPECT_TRUE(s.markup.contains(QStringLiteral("INVALID KEY")));
  EXPECT_TRUE(s.markup.contains(QStringLiteral("KEY 2")));
  EXPECT_FALSE(s.valid);
  s = Ws_Read_Key_Display(Card({.magic = 0x0102, .d18 = 0x20}), 0);
  EXPECT_FALSE(s.markup.contains(QStringLiteral("INVALID KEY")));
  // The key id is shown in decimal: 0x0102 is 1 * 256 + 2 = 258.
  EXPECT_EQ(s.key_id_text, QStringLiteral("258"));
  // The markup stops at the heading, so nothing is listed under it for this card.
  EXPECT_TRUE(s.markup.endsWith(QStringLiteral("<b><u><font color=\"clGreen\">Facilities/Access<font color=\"clBlack\"></u></b>\r")));
  (void)room;
  // An arrival-list key: "Arriving List", no warning.
  Arrival(800, 4, 0, 0);
  s = Ws_Read_Key_Display(Card({.magic = 800}), 0);
  EXPECT_TRUE(s.markup.contains(QStringLiteral("(Arriving List)\rMEIER")));
  EXPECT_FALSE(s.markup.contains(QStringLiteral("INVALID KEY")));
  // An access key between star lines, no room or persons line.
  s = Ws_Read_Key_Display(Card({.d7 = 0x80, .d8 = 0x80}), 0);
  // Both sides are cut to 60 characters, which compares the star lines and the name but not what
  // follows them.
  EXPECT_EQ(s.markup.left(60), QStringLiteral("\r<b>**************</b>\r<b>Access Key</b>\r<b>**************</b>\r<b><u>").left(60));
  EXPECT_FALSE(s.markup.contains(QStringLiteral("Room number")));
  EXPECT_EQ(s.person_image, 21);
  // A network key: valid only with the member's KEY1.
  Staff(7, 2, 0x55);
  // D14 is 0 and D15 is 0x07, so the staff number is 0007, and the key id 0x55 equals that
  // member's KEY1.
  s = Ws_Read_Key_Display(Card({.magic = 0x55, .d15 = 0x07, .d16 = 0x0D}), 0);
  EXPECT_TRUE(s.markup.contains(QStringLiteral("[0007] PAPAS NIKOS")));
  EXPECT_EQ(s.staff_kind_image, 3);
  s = Ws_Read_Key_Display(Card({.magic = 0x56, .d15 = 0x07, .d16 = 0x0D}), 0);
  EXPECT_TRUE(s.markup.contains(QStringLiteral("INVALID KEY")));
  // A wrong key id must also keep the member's name out of the text, not just add the warning.
  EXPECT_FALSE(s.markup.contains(QStringLiteral("[0007]")));
}

// Drives the wizard's logic without a window: clicks, ticks and encoder messages are direct calls,
// and a fake key writer records the reservation and the frames sent.
class ReadWizard : public KeyCards {
 protected:
  void SetUp() override {
    // The base runs first because it clears Window_Handles; after Prepare and Shown it would wipe
    // the wizard's registration.
    KeyCards::SetUp();
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("Layouts.ini"));
    wizard.Prepare();
    wizard.Shown();
  }
  // The message carries the packet's address. The call is synchronous, so a temporary packet lives
  // long enough.
  void Answer(unsigned msg, const TPacketo& packet) {
    wizard.handleMessage(msg, reinterpret_cast<uintptr_t>(&packet), 0);
  }
  // A card with key id 0x0102 behind any command byte. The same frame can thus act as echo, card
  // data or refusal, depending on the command and the message it comes with.
  TPacketo Frame(uint8_t command) {
    TPacketo p = Card({.magic = 0x0102});
    p.Set_Byte(Pos_X, command);
    return p;
  }
  bool Reserved() const { return writer.fake.reserved_by == wizard.handle(); }

  QTemporaryDir dir;
  QString ini;
  // Declared before the wizard, so the fake is in place when the wizard is constructed and is
  // removed after the wizard is destroyed.
  testkit::ScopedFakeWsKeyWriter writer;
  TWs_Key_Read_Logic wizard;
};

TEST_F(ReadWizard, TheReadRunsThroughTheEchoAndTheCard) {
  EXPECT_EQ(Window_Of(WIN_KEY_READ), wizard.handle());
  EXPECT_EQ(wizard.View().caption, QStringLiteral("QUARLEN read key"));
  EXPECT_TRUE(wizard.View().label1.startsWith(QStringLiteral("Remote <b>QUARLEN</b>\ris ready to read a key")));
  Room_With_Key(1, 101, 1, 0x0102);
  // Next on the first page reserves the encoder, sends the read command and starts the timer that
  // watches for the echo.
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 2);
  EXPECT_TRUE(wizard.Timer_Running());
  EXPECT_TRUE(Reserved());
  EXPECT_EQ(writer.fake.sent.Get_Byte(Pos_X), Read_Command);
  EXPECT_FALSE(wizard.View().next_enabled || wizard.View().close_enabled);
  // An echo with the same command byte moves on to waiting for the card; any frame data in it is
  // not shown yet.
  Answer(WM_QUARLEN_ANSWER, Frame(Read_Command));
  EXPECT_EQ(wizard.Step(), 3);
  EXPECT_EQ(wizard.View().bar_max, 100);
  EXPECT_TRUE(Reserved()) << "the encoder stays the wizard's until the card";
  // The card's data arrives as a second message, and with it the encoder is given back.
  Answer(WM_QUARLEN_OK, Frame('m'));
  EXPECT_EQ(wizard.Step(), 4);
  EXPECT_FALSE(Reserved());
  EXPECT_TRUE(wizard.View().label1.startsWith(QStringLiteral("Key data in <b>QUARLEN</b>\r")));
  EXPECT_TRUE(wizard.View().label1.contains(QStringLiteral("Room number: 101")));
  EXPECT_EQ(wizard.View().label5, QStringLiteral("258"));
  EXPECT_EQ(wizard.View().next_caption, QStringLiteral("Repeat"));
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 2) << "Repeat reads again";
  // The key id of the previous card must not stay on screen while a new one is awaited.
  EXPECT_TRUE(wizard.View().label5.isEmpty());
}

TEST_F(ReadWizard, TheWriterIsReleasedOnEveryWayOutOfStepsTwoAndThree) {
  // One way for a read to fail: what happens after Next, and the step it must end in. Failures
  // before the echo end in step 21, those while waiting for the card in step 31.
  struct Case {
    const char* what;
    std::function<void()> act;
    int step;
  };
  const Case cases[] = {
      {"no echo within 8 ticks", [this] { for (int i = 0; i < 8; ++i) wizard.Timer_Tick(); }, 21},
      {"a wrong echo", [this] { Answer(WM_QUARLEN_ANSWER, Frame('n')); }, 21},
      {"the encoder gone", [this] { writer.fake.link = -1; wizard.Timer_Tick(); }, 21},
      {"no card within 100 ticks",
       [this] {
         Answer(WM_QUARLEN_ANSWER, Frame(Read_Command));
         // The echo has moved the wizard to step 3, where the limit is 100 ticks instead of 8.
         for (int i = 0; i < 100; ++i) wizard.Timer_Tick();
       },
       31},
      {"a refusal",
       [this] {
         Answer(WM_QUARLEN_ANSWER, Frame(Read_Command));
         // A refusal comes in the same message as card data, so the command byte is what tells
         // them apart.
         Answer(WM_QUARLEN_OK, Frame(Refusal_Command));
       },
       31},
  };
  for (const Case& c : cases) {
    // The case with the lost encoder leaves the link at -1, which would spoil the cases after it.
    writer.fake.link = 0;
    wizard.Prepare();
    wizard.Next_Click();
    // Without this check a wizard that never reserved the writer would pass the release check
    // below.
    ASSERT_TRUE(Reserved()) << c.what;
    c.act();
    EXPECT_EQ(wizard.Step(), c.step) << c.what;
    EXPECT_FALSE(wizard.Timer_Running()) << c.what;
    EXPECT_FALSE(Reserved()) << c.what;
    EXPECT_TRUE(wizard.View().close_enabled && wizard.View().next_enabled) << c.what;
  }
  // The bar reaches its end on the 8th tick, not before.
  writer.fake.link = 0;
  wizard.Prepare();
  wizard.Next_Click();
  // One tick short of the limit, so the wizard is still in step 2 with the encoder reserved when
  // the abort arrives.
  for (int i = 0; i < 7; ++i) wizard.Timer_Tick();
  EXPECT_EQ(wizard.Step(), 2);
  // The abort closes the window and frees the encoder.
  int closed = 0;
  wizard.Close_Window = [&closed] { ++closed; };
  wizard.handleMessage(WM_XPORT_ANSWER, 3, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Reserved());
  // Closing the window frees it too.
  wizard.Prepare();
  wizard.Next_Click();
  ASSERT_TRUE(Reserved());
  // The wizard is closed in the middle of a read, so Closed has to release the writer as well as
  // take the window out of the table.
  wizard.Closed(ini);
  EXPECT_FALSE(Reserved());
  EXPECT_EQ(Window_Of(WIN_KEY_READ), No_Window);
}

TEST_F(ReadWizard, ABusyWriterKeepsStepTwoAndNoEncoderGivesStep31) {
  writer.fake.busy = true;
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 2);
  // Next_Step stays 2 so that the Next button tries again instead of leaving the page.
  EXPECT_EQ(wizard.Next_Step(), 2);
  EXPECT_TRUE(wizard.View().label1.endsWith(QStringLiteral("<font color=\"clRed\">QUARLEN is BUSY")));
  EXPECT_FALSE(wizard.Timer_Running());
  // While another user holds the writer, nothing may reach the encoder.
  EXPECT_EQ(writer.fake.count(QStringLiteral("Send_To_Encoder")), 0);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 2) << "Next while busy keeps step 2";
  writer.fake.busy = false;
  // The writer is free now but the send fails. The first Next reports it and the following one
  // leads to the failure page, step 31.
  writer.fake.link = -2;
  wizard.Next_Click();
  EXPECT_EQ(wizard.View().label1, QStringLiteral("QUARLEN not found or busy"));
  wizard.Next_Click();
  EXPECT_EQ(wizard.Step(), 31);
  EXPECT_TRUE(wizard.View().label1.endsWith(QStringLiteral("No key or not a valid key …")));
}

}  // namespace
}  // namespace zento::ws::test
