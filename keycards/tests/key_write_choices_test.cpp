// The choices of the write-key wizard: the kinds each set of rights allows, the rooms a
// key can be written for, the access items by kind, and what a job is started with.

#include <gtest/gtest.h>

#include <QSet>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_kind_names.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_write_choices_rooms.h"
#include "keycards/tests/key_writer_fixture.h"

namespace zento::keycards {
namespace {

class KeyWriteChoicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Reset_Key_Kind_Names();
  }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Settings();
  }
  static TRoom* Room(int32_t aa, int32_t number, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->XPORT_TYPE = kind;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  static QStringList Lines(int kind) {
    QStringList lines;
    for (const TRoom* room : Wizard_Room_List(kind)) lines << Room_Line_Text(room, kind);
    return lines;
  }
};

// Which radios each set of rights enables, with and without cloning, and the copy box.
TEST_F(KeyWriteChoicesTest, RightsEnableTheKinds) {
  struct Case {
    const char* name;
    TKey_Rights rights;
    bool cloning;
    bool clone_enab;
    QSet<int> enabled;
    bool clone_check;
  };
  const QSet<int> all_slots{0, 1, 2, 9, 10, 11, 12};
  const QSet<int> slots_but_reserved{0, 1, 2, 9, 10, 12};
  const Case cases[] = {
      {"right 25", {false, false, true, false}, false, true, all_slots + QSet<int>{3, 4, 6, 7, 8}, true},
      {"right 25 cloning", {false, false, true, false}, true, true, all_slots, true},
      {"right 25, copies not enabled", {false, false, true, false}, false, false, all_slots + QSet<int>{3, 4, 6, 7, 8},
       false},
      {"right 24 only", {false, true, false, false}, false, true, slots_but_reserved + QSet<int>{3, 4}, false},
      {"right 23 only", {true, false, false, false}, false, true, slots_but_reserved, false},
      {"right 36 only", {false, false, false, true}, false, true, {5}, false},
      {"right 36 cloning", {false, false, false, true}, true, true, {}, false},
      {"no right", {}, false, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TKind_Enables enables = Kind_Enables(c.rights, c.cloning, c.clone_enab);
    QSet<int> enabled;
    for (int kind = 0; kind < Kind_Count; ++kind)
      if (enables.radio[kind]) enabled << kind;
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(enables.clone_check, c.clone_check);
  }
  // A remembered kind the rights exclude becomes 0 at the preparation; the reserved slot
  // under right 24 stays, and the kind page then drops it (its radio is disabled).
  struct Remembered {
    TKey_Rights rights;
    int kind;
    int kept;
  };
  const Remembered remembered[] = {{{false, true, false, false}, 11, 11}, {{false, true, false, false}, 4, 0},
                                   {{false, true, false, false}, 8, 8},   {{true, false, false, false}, 8, 0},
                                   {{true, false, false, false}, 11, 0},  {{false, false, true, false}, 7, 7}};
  for (const Remembered& r : remembered) EXPECT_EQ(Remembered_Kind_Allowed(r.kind, r.rights), r.kept) << r.kind;
  EXPECT_EQ(Key_Rights_Of([](int right) { return right == 24 || right == 36; }).staff, true);
}

// The reserved slot names its kind the emergency key; the other slots are numbered.
TEST_F(KeyWriteChoicesTest, SlotKindNames) {
  Name_Slot_Key_Kinds();
  EXPECT_EQ(Key_Kind_Name(11, 0), u"Εmergency Key");
  EXPECT_EQ(Key_Kind_Name(11, 0).front(), QChar(0x0395));
  EXPECT_EQ(Key_Kind_Name(2, 0), u"Customer Key 3");
  EXPECT_EQ(Key_Kind_Name(12, 1), u"Κλειδί πελάτη7");
  EXPECT_EQ(Key_Kind_Name(9, 2), u"Gaesteschluessel4");
  EXPECT_EQ(Key_Kind_Name(8, 0), u"Access key via network");
}

// The rooms a key can be written for: a twin pair once, a family with its members, no
// member of a let family, no room with a staff-owned slot, only shop devices for kind 7.
TEST_F(KeyWriteChoicesTest, RoomList) {
  TRoom* r101 = Room(1, 101);
  TRoom* r102 = Room(2, 102);
  r101->TWIN_AA = 2;
  r101->TWIN = r102;
  r102->TWIN_AA = 1;
  r102->TWIN = r101;
  Set_FAC_Flag(r101->FAC1(), Twin_Room_Flag, true);
  Set_FAC_Flag(r102->FAC1(), Twin_Room_Flag, true);
  TRoom* r201 = Room(3, 201);
  TRoom* r202 = Room(4, 202);
  TRoom* family = Room(5, 201202);
  family->IS_VIRTUAL = true;
  Set_Family_Rooms(family, std::make_unique<QList<TRoom*>>(QList<TRoom*>{r201, r202}));
  TRoom* r301 = Room(6, 301);
  auto* staff = new TStaffRec;
  staff->AA = 12;
  Staff_List.Add(staff);
  r301->Slot(3).STAFF_OWNER = staff;
  Room(7, 5, XPORT_SHOP);
  Room(8, 9, XPORT_SHOP);
  Room(9, 401);

  EXPECT_EQ(Lines(0), (QStringList{"101 + 102", "201202 (201, 202)", "201", "202", "401"}));
  family->IS_RENTED = true;
  EXPECT_EQ(Lines(0), (QStringList{"101 + 102", "201202 (201, 202)", "401"}));
  Settings.S_Names[5] = QStringLiteral("BAR");
  EXPECT_EQ(Lines(Kind_Shop), (QStringList{"005 BAR", "009 BAR"}));

  EXPECT_EQ(Room_Selection(0, 3, 1), -1);
  EXPECT_EQ(Room_Selection(5, 3, 1), 3);
  EXPECT_EQ(Room_Selection(5, 7, 9), 0);

  // The pictures in front of the text: the PMS column only with the PMS link.
  r101->PMS_ENABLED = true;
  r101->IS_RENTED = true;
  const TRoom_Line_Look twin = Room_Line_Look(r101, true);
  EXPECT_TRUE(twin.pms_picture);
  EXPECT_EQ(twin.kind_picture, 10);
  EXPECT_TRUE(twin.rented);
  EXPECT_EQ(Room_Line_Look(family, false).kind_picture, 50);
  EXPECT_EQ(Room_Line_Look(r201, false).kind_picture, 51);
  EXPECT_EQ(Room_Line_Text_Left(Room_Line_Look(r101, true)) - Room_Line_Text_Left(Room_Line_Look(r101, false)), 8);
}

// The default access of each kind and the items each kind restricts; moving from kind 6 to
// 7 and back restricts only the items of the kind at hand.
TEST_F(KeyWriteChoicesTest, AccessItemsByKind) {
  const int32_t def_prosba = 0x001 | 0x004 | 0x020 | 0x400;  // air condition, breakfast, main door, shop
  auto ticked_items = [](const TAccess_Items& items) {
    QList<int> list;
    for (int i = 0; i < Access_Item_Count; ++i)
      if (items[i]) list << i;
    return list;
  };
  EXPECT_EQ(ticked_items(Default_Access(0, def_prosba)), (QList<int>{0, 2, 5, 10}));
  EXPECT_EQ(ticked_items(Default_Access(11, def_prosba)), (QList<int>{0, 2, 5, 10}));
  for (int kind : {3, 4, 8}) EXPECT_EQ(ticked_items(Default_Access(kind, def_prosba)), (QList<int>{0, 5})) << kind;
  for (int kind : {5, 6, 7}) EXPECT_TRUE(ticked_items(Default_Access(kind, def_prosba)).isEmpty()) << kind;

  TAccess_Items ticked;
  ticked.fill(true);
  TAccess_Items enabled = Access_Enables(6, ticked);
  EXPECT_EQ(ticked_items(enabled), (QList<int>{1, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(ticked_items(ticked), (QList<int>{1, 5, 6, 7, 8, 9, 10, 11}));
  ticked = {};
  enabled = Access_Enables(7, ticked);
  EXPECT_EQ(ticked_items(ticked), QList<int>{10});
  EXPECT_FALSE(enabled[10]);
  EXPECT_TRUE(enabled[0]);
  enabled = Access_Enables(6, ticked);
  EXPECT_TRUE(enabled[10]);
  EXPECT_EQ(Access_Word_Of(ticked), 0x400);

  Settings.S_Names[1] = QStringLiteral("POOL");
  const QStringList greek = Access_Item_Texts(1);
  EXPECT_EQ(greek[2], u"Πρωϊνό");
  EXPECT_EQ(greek[6], u"Πρόσβαση POOL");
  EXPECT_EQ(greek[11], u"πρόσβαση αυτοματισμού");
}

// The access word, persons and key id a job starts with, in each mode.
TEST_F(KeyWriteChoicesTest, JobArguments) {
  TRoom* room = Room(1, 101);
  room->ATOMA = 4;
  room->Slot(2).KEY = 5002;
  room->Slot(2).FAC = FAC_Flags_From_Bits(0x023, 0);
  room->Slot(1).KEY = 5001;
  room->Slot(1).FAC = FAC_Flags_From_Bits(0x800, 0);
  TAccess_Items ticked{};
  ticked[5] = true;
  struct Case {
    const char* name;
    TJob_Choices choices;
    int32_t access;
    int persons;
    uint32_t key_id;
  };
  const Case cases[] = {
      {"clone mode", {true, false, true, 1, nullptr, 0x0F0, 3, 777, 2, ticked}, 0x0F0, 3, 777},
      {"copy of the room's slot", {false, false, true, 1, room, 0, 0, 0, 2, ticked}, 0x023, 4, 5002},
      {"copy of a kind without a slot takes slot 1", {false, false, true, 7, room, 0, 0, 0, 2, ticked}, 0x800, 4, 5001},
      {"customer mode", {false, true, false, 1, room, 0, 5, 0, 2, ticked}, 0x020, 5, 0},
      {"plain with a room", {false, false, false, 1, room, 0, 0, 0, 3, ticked}, 0x020, 3, 0},
      {"plain without a room", {false, false, false, 5, nullptr, 0, 0, 0, 3, ticked}, 0x020, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Job_Access_Word(c.choices), c.access);
    EXPECT_EQ(Job_Persons(c.choices), c.persons);
    EXPECT_EQ(Job_Copy_Key_Id(c.choices), c.key_id);
  }
}

// The clone marker of a chosen room's slot and the pictures of its slots.
TEST_F(KeyWriteChoicesTest, CloneMarkerAndSlotPictures) {
  TRoom* room = Room(1, 101);
  room->Slot(1).KEY = 5001;
  room->Slot(2).KEY = 5002;
  room->Slot(2).OWNER = false;
  room->Slot(3).KEY = 5003;
  room->Slot(3).LOCAL = true;
  room->Slot(Reserved_Key_Slot).KEY = 5006;
  struct Case {
    int kind;
    int marker;
  };
  const Case cases[] = {{0, 0}, {1, 3}, {2, 2}, {9, 2}, {11, 1}, {3, 2}, {7, 2}};
  for (const Case& c : cases) EXPECT_EQ(Clone_Marker_Picture(room, c.kind), c.marker) << c.kind;
  room->IS_RENTED = true;
  room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  TPMS_Guest_Ptr guest = New_PMS_Guest(4711, QStringLiteral("Guest"), 1, 0, 0, 0);
  guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{5006});
  room->PMS_GUESTS->Guests.push_back(std::move(guest));
  EXPECT_EQ(Clone_Marker_Picture(room, 11), 0);
  room->Slot(Reserved_Key_Slot).OWNER = false;
  EXPECT_EQ(Clone_Marker_Picture(room, 11), 3);
  EXPECT_EQ(Clone_Marker_Picture(Room(2, 5, XPORT_SHOP), 7), -1);
  EXPECT_EQ(Clone_Marker_Picture(nullptr, 0), -1);
  EXPECT_EQ(Slot_Pictures(nullptr), (std::array<int, 7>{2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(Kind_Marker_Position(Kind_Shop), 1);
  EXPECT_EQ(Kind_Marker_Position(12), 7);
  EXPECT_EQ(Kind_Of_Slot_Picture(4), 9);
}

// The encoder lists: the write wizard leaves out an unusable encoder and a network encoder
// whose record is gone; the read wizard lists every usable one.
TEST_F(KeyWriteChoicesTest, EncoderLists) {
  TestKeyWriterPort usb_port, net_port;
  TKey_Writer_Logic usb(usb_port, TEncoder_Config{1, 0, false});
  TKey_Writer_Logic net(net_port, TEncoder_Config{2, 40, false});
  TRoom* device = Room(40, 7, 1);
  Devices_List.Add(device);
  const TWizard_Writers writers{&usb, &net};
  QList<TEncoder_Line> lines = Write_Encoder_Lines(writers);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].text, u"1. Usb Quarlen");
  EXPECT_EQ(lines[1].text, u"2. Tcp Quarlen 7");
  EXPECT_EQ(lines[1].writer, 1);
  Devices_List.Remove(device);
  lines = Write_Encoder_Lines(writers);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(Read_Encoder_Lines(writers).size(), 2);
  usb_port.encoder_check = -2;
  EXPECT_TRUE(Write_Encoder_Lines(writers).isEmpty());
  EXPECT_EQ(Read_Encoder_Lines(writers).size(), 1);
  EXPECT_EQ(Encoder_Selection(2, 5, 1), 1);
  EXPECT_EQ(Encoder_Selection(2, 1, -1), 1);
  EXPECT_EQ(Encoder_Selection(2, -1, -1), 0);
}

}  // namespace
}  // namespace zento::keycards
