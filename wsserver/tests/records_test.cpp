// Each record is built by the station from a known model state and read back by the
// simulated workstation's own decoder at the layout's offsets.

#include <gtest/gtest.h>

#include "core/events/gs_object.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/terminals.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_status_words.h"
#include "core/settings.h"
#include "platform/date_time.h"
#include "testkit/sim_workstation.h"
#include "wsserver/answer_records.h"
#include "wsserver/people_records.h"
#include "wsserver/room_records.h"
#include "wsserver/settings_records.h"

using namespace zento;
using testkit::SimRecord;
using testkit::simDecodeRecord;

namespace {

// Goes through the complete frame so that each record read here also has its envelope checked: one
// byte 0xEF, 261 bytes of record and one byte 0xFE, 263 together. The checks are EXPECT because
// the ASSERT macros of GoogleTest cannot be used in a function that returns a value.
SimRecord Read(const TSrv_Rec& rec) {
  const QByteArray frame = rec.Frame();
  EXPECT_EQ(frame.size(), 263);
  EXPECT_EQ(static_cast<uint8_t>(frame.front()), 0xEF);
  EXPECT_EQ(static_cast<uint8_t>(frame.back()), 0xFE);
  // Drops the two marker bytes; the offsets in this file count from the record's type byte at 0.
  return simDecodeRecord(frame.mid(1, 261));
}

// The encoders read global lists and Settings as well as their arguments, so both are brought back
// to a known state around each test.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Global_Lists(); }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Settings();
  }
};

TEST_F(RecordsTest, TheRoomRecordCarriesTheRoomAtItsOffsets) {
  // The values differ from field to field where possible, so that two swapped offsets would show
  // up as a wrong number.
  TRoom* room = New_Room_Rec();
  room->AA = 17;
  room->ROOM_NAME = 204;
  room->RLETTER = 'B';
  room->XPORT_TYPE = XPORT_ROOM;
  room->TWIN_AA = 18;
  room->OROFOS = 2;
  room->CUSTOMER_NAME = QStringLiteral("Παπαδόπουλος");
  room->ATOMA = 3;
  room->IS_RENTED = true;
  room->HMERA_RENTED = 46000.5;
  room->HMERA_TO_FREE = 46003.5;
  room->Set_MAC(0x11223344, 0x5566);
  room->Set_IP(0x0A000105);
  room->Slot(1).KEY = 1001;
  // The FAC flags and the key of one slot travel in separate fields, fac.1 and key.1.
  room->Slot(1).FAC = 0x0103;
  room->Slot(7).KEY = 7007;
  room->CLEAN_ROOM_STATUS = 2;
  room->IO[0].IO_KIND = 3;
  room->IO[0].IO_ON = true;
  // With IO[0] this gives io_on 0x101: output 1 is bit 0 and output 9 is bit 8.
  room->IO[8].IO_ON = true;
  {
    // The inner block lets go of the live state before Encode_Room needs the same values.
    auto live = room->Lock_Live();
    live->INSIDE_KIND = 1;
    live->INSIDE_KEY = 0;
    live->OUTSIDE_KIND = 2;
    live->OUTSIDE_KEY = 8;
    // A negative number must survive the trip, so this field has to be read back as signed.
    live->INSIDE_STAFF_AA = -1;
    live->OUTSIDE_STAFF_AA = 44;
    live->INSIDE_GUEST_AA = 555;
    // Sent as text, so the decimal comma reaches the workstation as it stands.
    live->TEMPERATURE_TEXT = QStringLiteral("21,5");
    // The alarm and the input flag share the single field minibar, where together they read 5,
    // that is 4 + 1.
    live->MINIBAR_ALARM = true;
    live->MINIBAR_INPUT = true;
    live->FIRE_ALARM = true;
  }
  Rooms_List.Add(room);

  const SimRecord r = Read(Encode_Room(*room, ROOM_REC_CHANGED, 0x21));
  EXPECT_EQ(r.type, 1);
  struct Expect {
    const char* field;
    QVariant value;
  };
  // The value 0 for kind stands for XPORT_ROOM. The key of slot 1 is expected twice, in key.1 and
  // in key_id.1, and family_parent is 0 because this room has no parent.
  for (const Expect& e : {Expect{"sub_code", 2}, Expect{"mask", 0x21}, Expect{"aa", 17}, Expect{"twin_aa", 18},
                          Expect{"kind", 0}, Expect{"number", 204}, Expect{"letter", 'B'},
                          Expect{"mac_low", 0x11223344}, Expect{"mac_high", 0x5566}, Expect{"ip", 0x0A000105},
                          Expect{"floor", 2}, Expect{"customer", QStringLiteral("Παπαδόπουλος")}, Expect{"persons", 3},
                          Expect{"key.1", 1001}, Expect{"key.7", 7007}, Expect{"fac.1", 0x0103},
                          Expect{"arrival", 46000.5}, Expect{"departure", 46003.5}, Expect{"link", 0},
                          Expect{"io_on", 0x101}, Expect{"inside_kind", 1}, Expect{"inside_key", 0},
                          Expect{"outside_kind", 2}, Expect{"outside_key", 8},
                          Expect{"temperature", QStringLiteral("21,5")}, Expect{"minibar", 5},
                          Expect{"inside_staff", -1}, Expect{"outside_staff", 44}, Expect{"inside_guest", 555},
                          Expect{"clean_status", 2}, Expect{"module_ok", 1}, Expect{"family_parent", 0},
                          Expect{"io_kind.1", 3}, Expect{"key_id.1", 1001}}) {
    // Compared as text so that one table can hold integers, fractions and names alike.
    EXPECT_EQ(r[QLatin1String(e.field)].toString(), e.value.toString()) << e.field;
  }
  // The cast removes the sign that the decoder gives a word whose top bit is set.
  EXPECT_EQ(static_cast<uint32_t>(r.integer(QStringLiteral("status1"))), Room_Status_Word1(room));
  EXPECT_EQ(static_cast<uint32_t>(r.integer(QStringLiteral("status2"))), Room_Status_Word2(room));
  // Guards the two checks above, which would also pass if word 1 and its field were both empty.
  EXPECT_NE(Room_Status_Word1(room), 0u);

  // A new room carries no mask; a deleted one its AA only.
  EXPECT_EQ(Read(Encode_Room(*room, ROOM_REC_NEW, 0x21)).integer(QStringLiteral("mask")), 0);
  const SimRecord deleted = Read(Encode_Room(*room, ROOM_REC_DELETED, 0));
  EXPECT_EQ(deleted.integer(QStringLiteral("aa")), 17);
  // The type, the sub-code, the mask and the AA take the first 10 bytes; the other 251 of the 261
  // must be zero, though the room itself is full of data.
  EXPECT_EQ(deleted.bytes.mid(10), QByteArray(251, '\0'));
}

TEST_F(RecordsTest, HotelCodesGoOnlyWithTheirRights) {
  // The three arrays hold ranges that do not overlap, so a code from the wrong array is recognised
  // by its value.
  Settings.HOTEL = {1, 2, 3};
  Settings.MASTER = {11, 12, 13, 14, 15, 16, 17, 18};
  Settings.MKEY_PATT = {21, 22, 23, 24, 25, 26, 27, 28};
  Settings.INTER_TYPE = 2, Settings.INTER_POSO = 1.25, Settings.INTER_SESS = 7200;
  Settings.MULTI_USER = true, Settings.GS_SHOW = 0x1234, Settings.FIAS_DATE = 46001;
  Settings.DEF_PROSBA = 0x005, Settings.MOD_KIND = 2, Settings.DISBALKO = true, Settings.TEMP_SHOW = true;
  Settings.MON_IO = false;
  struct Case {
    TSecret_Rights rights;
    int hotel1, master1, master8;
  };
  // The first right opens the hotel codes, and the second adds the master codes.
  for (const Case& c : {Case{{false, false}, 0, 0, 0}, Case{{true, false}, 1, 0, 0}, Case{{true, true}, 1, 11, 18}}) {
    const SimRecord r = Read(Encode_Hotel_Keys(Settings, c.rights));
    EXPECT_EQ(r.integer(QStringLiteral("hotel.1")), c.hotel1);
    // A withheld code goes out as 0; hotel1 serves here as the sign that the right was given.
    EXPECT_EQ(r.integer(QStringLiteral("hotel.3")), c.hotel1 ? 3 : 0);
    EXPECT_EQ(r.integer(QStringLiteral("master.1")), c.master1);
    EXPECT_EQ(r.integer(QStringLiteral("master.8")), c.master8);
    // The programming-card pattern goes with the master codes.
    EXPECT_EQ(r.integer(QStringLiteral("pattern.1")), c.master1 ? 21 : 0);
    EXPECT_EQ(r.integer(QStringLiteral("pattern.8")), c.master1 ? 28 : 0);
    // From here on the expected values do not depend on the case: ordinary settings are sent
    // whatever the rights are.
    EXPECT_EQ(r.integer(QStringLiteral("internet")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("inter_type")), 2);
    EXPECT_DOUBLE_EQ(r.real(QStringLiteral("inter_poso")), 1.25);
    EXPECT_EQ(r.integer(QStringLiteral("inter_sess")), 7200);
    EXPECT_EQ(r.integer(QStringLiteral("multi_user")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("gs_show")), 0x1234);
    EXPECT_EQ(r.integer(QStringLiteral("reserved_slot")), 6);
    EXPECT_DOUBLE_EQ(r.real(QStringLiteral("fias_date")), 46001);
    // DEF_PROSBA is not copied as it is: its bits, 5 here, pass through the FAC flag conversion.
    EXPECT_EQ(r.integer(QStringLiteral("def_prosba")), FAC_Flags_From_Bits(5, 0));
    EXPECT_EQ(r.integer(QStringLiteral("mod_kind")), 2);
    EXPECT_EQ(r.integer(QStringLiteral("temp_show")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("disbalko")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("disradar")), 1);  // its default
  }
  Settings.MON_IO = true;
  // TEMP_SHOW is still on, but MON_IO overrules it and the field becomes 0.
  EXPECT_EQ(Read(Encode_Hotel_Keys(Settings, {})).integer(QStringLiteral("temp_show")), 0);
}

TEST_F(RecordsTest, NamedSettingsComeInSevenPairs) {
  Settings.IO_Kind_Names[1] = QStringLiteral("Φώτα");
  Settings.S_Names[5] = QStringLiteral("BAR");
  const QList<TSrv_Rec> records = Encode_Named_Settings(Settings);
  // Fourteen names at two a record. The nine output names come first and S1 to S5 after them.
  ASSERT_EQ(records.size(), 7);
  const SimRecord first = Read(records[0]);
  EXPECT_EQ(first.text(QStringLiteral("name1")), QStringLiteral("PHOTA_L"));
  // A Greek value has to come back unchanged, which shows that the name and value pair uses the
  // Greek code page in both directions.
  EXPECT_EQ(first.text(QStringLiteral("value1")), QStringLiteral("Φώτα"));
  EXPECT_EQ(first.text(QStringLiteral("name2")), QStringLiteral("TV_L"));
  EXPECT_EQ(first.integer(QStringLiteral("flag2")), 1);
  // Record 5 holds names 9 and 10, and so it is where the output names end and the S names begin.
  const SimRecord fifth = Read(records[4]);
  EXPECT_EQ(fifth.text(QStringLiteral("name1")), QStringLiteral("IONAME_9"));
  EXPECT_EQ(fifth.text(QStringLiteral("name2")), QStringLiteral("S1"));
  const SimRecord last = Read(records[6]);
  EXPECT_EQ(last.text(QStringLiteral("name2")), QStringLiteral("S5"));
  // The index into S_Names is the number in the name: S_Names[5] is S5, the fourteenth and last.
  EXPECT_EQ(last.text(QStringLiteral("value2")), QStringLiteral("BAR"));
}

TEST_F(RecordsTest, PeopleRecords) {
  TStaffRec staff;
  staff.AA = 12, staff.SURNAME = QStringLiteral("Γεωργίου"), staff.NAME = QStringLiteral("Ελένη");
  staff.HMERA_CREATED = 45000, staff.PROSBASI = 7, staff.KIND = 1, staff.KEY1 = 99;
  staff.ACCESS_APO = 0.25, staff.ACCESS_MEXRI = 0.75, staff.ACCESS_VALID_TILL = 46000;
  staff.ROOM_DB_AA = 5, staff.ROOM_DB_AA2 = 6, staff.IS_SUPERVISOR = 1;
  const SimRecord s = Read(Encode_Staff(staff, PEOPLE_ADDED));
  EXPECT_EQ(s.integer(QStringLiteral("aa")), 12);
  EXPECT_EQ(s.text(QStringLiteral("surname")), QStringLiteral("Γεωργίου"));
  EXPECT_EQ(s.text(QStringLiteral("name")), QStringLiteral("Ελένη"));
  EXPECT_EQ(s.integer(QStringLiteral("prosbasi")), 7);
  EXPECT_EQ(s.integer(QStringLiteral("key1")), 99);
  EXPECT_DOUBLE_EQ(s.real(QStringLiteral("access_mexri")), 0.75);
  EXPECT_EQ(s.integer(QStringLiteral("room2")), 6);
  EXPECT_EQ(s.integer(QStringLiteral("supervisor")), 1);
  // A deleted member keeps 6 bytes: the type, the status and the four bytes of the AA. The
  // remaining 255 are zero even though the staff object is filled.
  EXPECT_EQ(Read(Encode_Staff(staff, STAFF_DELETED)).bytes.mid(6), QByteArray(255, '\0'));

  TArrival_Group_Row group{31, 46000, 46007, QStringLiteral("Ομάδα Α"), 0.5, 0.25, true};
  const SimRecord g = Read(Encode_Arrival_Group(group, PEOPLE_CHANGED));
  EXPECT_EQ(g.integer(QStringLiteral("status")), 2);
  EXPECT_EQ(g.text(QStringLiteral("onoma")), QStringLiteral("Ομάδα Α"));
  // The second date of the row is the departure.
  EXPECT_DOUBLE_EQ(g.real(QStringLiteral("hmera_out")), 46007);
  EXPECT_EQ(g.integer(QStringLiteral("auto_pms")), 1);

  TArrival_Cust_Row cust;
  cust.AA = 8, cust.GROUP_AA = 31, cust.ONOMA = QStringLiteral("Νίκος"), cust.ATOMA = 2, cust.ROOM_AA = 17;
  cust.KEYS = {1, 2, 3, 4, 5, 6, 7};
  cust.PMS_AA = 4242;
  // Values wider than 12 bits on purpose: 0x7ABC loses its upper 3 bits and becomes 0xABC, 0x1FFF
  // becomes 0xFFF.
  cust.BYTES_KEY_D17D20 = {0x7ABC, 0, 0, 0, 0, 0, 0x1FFF};
  cust.ON_HOLD = true;
  const SimRecord c = Read(Encode_Arrival_Cust(cust, PEOPLE_ADDED));
  EXPECT_EQ(c.integer(QStringLiteral("group_aa")), 31);
  EXPECT_EQ(c.integer(QStringLiteral("key.7")), 7);
  EXPECT_EQ(c.integer(QStringLiteral("pms_aa")), 4242);
  EXPECT_EQ(c.integer(QStringLiteral("d17d20.1")), 0xABC);  // the low 12 bits only
  EXPECT_EQ(c.integer(QStringLiteral("d17d20.7")), 0xFFF);
  EXPECT_EQ(c.integer(QStringLiteral("on_hold")), 1);
  // These three describe how the customer is shown rather than the stored row, and they are set
  // late so that the first record is built without them.
  cust.Room_Text = QStringLiteral("204B"), cust.Room_Rented = true, cust.Show_Notice = true;
  const SimRecord shown = Read(Encode_Arrival_Cust(cust, PEOPLE_ADDED));
  EXPECT_EQ(shown.text(QStringLiteral("room_text")), QStringLiteral("204B"));
  EXPECT_EQ(shown.integer(QStringLiteral("room_rented")), 1);
  EXPECT_EQ(shown.integer(QStringLiteral("notice")), 1);
}

// The bytes of records 8 and 9 as the workstations read them.
TEST_F(RecordsTest, ArrivalRecordsByteByByte) {
  // Takes the bytes straight from the record without the simulated decoder, so that an error made
  // alike in encoder and decoder would still be noticed.
  const auto bytes = [](const TSrv_Rec& rec, int at, int count) {
    return QByteArray(reinterpret_cast<const char*>(rec.Bytes().data()) + at, count).toHex(' ');
  };
  TArrival_Cust_Row cust;
  cust.AA = 17, cust.GROUP_AA = 5, cust.ONOMA = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ");
  cust.HMERA_IN = Encode_Date(2025, 5, 10), cust.HMERA_OUT = Encode_Date(2025, 5, 12);
  cust.Room_Text = QStringLiteral("10101A"), cust.Show_Notice = true;
  const TSrv_Rec added = Encode_Arrival_Cust(cust, PEOPLE_ADDED);
  // The record type, 9, and then the status for an added row, 1.
  EXPECT_EQ(bytes(added, 0, 2), "09 01");
  // Integers go low byte first: 17 is 11 00 00 00.
  EXPECT_EQ(bytes(added, 2, 4), "11 00 00 00");
  EXPECT_EQ(bytes(added, 6, 4), "05 00 00 00");
  // A date is an 8-byte floating point number of days, low byte first. These bytes are 45787, and
  // the departure two days later is 45789.
  EXPECT_EQ(bytes(added, 10, 8), "00 00 00 00 60 5b e6 40");
  EXPECT_EQ(bytes(added, 18, 8), "00 00 00 00 a0 5b e6 40");
  // A text starts with its length, 0c for 12 letters, followed by one byte a letter in the Greek
  // code page.
  EXPECT_EQ(bytes(added, 26, 13), "0c d0 c1 d0 c1 c4 cf d0 cf d5 cb cf d3");
  // The field has room for five characters, so 10101A loses its letter and the length byte says 5.
  EXPECT_EQ(bytes(added, 65, 6), "05 31 30 31 30 31");  // five characters of the room text
  EXPECT_EQ(bytes(added, 120, 1), "01");
  // Deleted: the two ids and nothing else.
  QByteArray deleted(261, '\0');
  // Byte 1 is the status 3, bytes 2 to 5 are the customer and bytes 6 to 9 its group. Setting the
  // low bytes is enough, as both numbers are below 256.
  deleted[0] = 9, deleted[1] = 3, deleted[2] = 17, deleted[6] = 5;
  const TSrv_Rec gone = Encode_Arrival_Cust(cust, GROUP_DELETED);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(gone.Bytes().data()), 261).toHex(' '), deleted.toHex(' '));

  TArrival_Group_Row group{5, Encode_Date(2025, 5, 10), Encode_Date(2025, 5, 12), QStringLiteral("PMS 10/05/25"),
                           0.5, 0.5, true};
  const TSrv_Rec g = Encode_Arrival_Group(group, PEOPLE_ADDED);
  EXPECT_EQ(bytes(g, 22, 13), "0c 50 4d 53 20 31 30 2f 30 35 2f 32 35");
  // The bytes of 0.5 as an 8-byte floating point number, the first of the two times of day in the
  // row.
  EXPECT_EQ(bytes(g, 66, 8), "00 00 00 00 00 00 e0 3f");
  EXPECT_EQ(bytes(g, 74, 1), "01");
}

TEST_F(RecordsTest, PmsGuestsAndTheirKeys) {
  TPMS_Guest a;
  a.PMS_AA = 501, a.NAME = QStringLiteral("Müller"), a.HMERA_RENTED = 46000, a.HMERA_TO_FREE = 46002, a.ROOM_AA = 17;
  // Eleven ids, of which 0 and -4 are dropped. Nine remain for eight places, so 11 to 18 are sent
  // and 19 is lost.
  a.KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{11, 0, -4, 12, 13, 14, 15, 16, 17, 18, 19});
  TPMS_Guest b;
  b.PMS_AA = 502, b.NAME = QStringLiteral("Β"), b.ROOM_AA = 17;
  // The last two arguments come back as command and mode. They describe the whole record, not a
  // guest.
  const SimRecord g = Read(Encode_PMS_Guests({&a, &b}, 1, 3));
  EXPECT_EQ(g.integer(QStringLiteral("present.1")), 1);
  EXPECT_EQ(g.text(QStringLiteral("name.1")), QStringLiteral("M?ller"));  // no ü in the Greek code page
  EXPECT_DOUBLE_EQ(g.real(QStringLiteral("departure.1")), 46002);
  EXPECT_EQ(g.integer(QStringLiteral("pms_aa.2")), 502);
  // Two guests were given, so entry 3 is unused and marks itself as absent.
  EXPECT_EQ(g.integer(QStringLiteral("present.3")), 0);
  EXPECT_EQ(g.integer(QStringLiteral("command")), 1);
  EXPECT_EQ(g.integer(QStringLiteral("mode")), 3);

  const SimRecord k = Read(Encode_PMS_Guest_Keys({&a, &b}, 3));
  EXPECT_EQ(k.integer(QStringLiteral("pms_aa.1")), 501);
  // Key ids of 0 or less are left out, at most eight.
  EXPECT_EQ(k.integer(QStringLiteral("key.1.1")), 11);
  // Dropped ids leave no gap: 12 was fourth in the list and moves up to place 2.
  EXPECT_EQ(k.integer(QStringLiteral("key.1.2")), 12);
  EXPECT_EQ(k.integer(QStringLiteral("key.1.8")), 18);
  EXPECT_EQ(k.integer(QStringLiteral("pms_aa.2")), 502);
  // Guest b has no KEYS list at all, which must read as zeros and not fail.
  EXPECT_EQ(k.integer(QStringLiteral("key.2.1")), 0);
  EXPECT_EQ(k.integer(QStringLiteral("mode")), 3);

  // An erase names the guest in entry 1 only.
  const SimRecord erased = Read(Encode_PMS_Guest_Erased(501, 17));
  EXPECT_EQ(erased.integer(QStringLiteral("command")), 41);
  EXPECT_EQ(erased.integer(QStringLiteral("pms_aa.1")), 501);
  EXPECT_EQ(erased.integer(QStringLiteral("room_aa.1")), 17);
  // Entries 2 to 4 take 56 bytes each, 168 together, starting at offset 57.
  EXPECT_EQ(erased.bytes.mid(57, 168), QByteArray(168, '\0'));
  const SimRecord room_erased = Read(Encode_PMS_Room_Erased(17, 3));
  // Erasing a whole room is command 4 and names no guest, while erasing one guest is command 41.
  EXPECT_EQ(room_erased.integer(QStringLiteral("command")), 4);
  EXPECT_EQ(room_erased.integer(QStringLiteral("room_aa.1")), 17);
  EXPECT_EQ(Read(Encode_Clear_PMS_Data()).integer(QStringLiteral("clear")), 1);
}

TEST_F(RecordsTest, ListsArePackedAndClosed) {
  // Exactly four operators: one record, sub-code 2, four entries; the password never goes out.
  std::vector<TOperator_Entry> four;
  // Only the first operator is an administrator, and gs_show runs from 0x101 to 0x104, so the last
  // entry can be told from the others.
  for (int i = 1; i <= 4; ++i) four.push_back({i, QStringLiteral("user%1").arg(i), i == 1, false, 0x100 + i});
  const QList<TSrv_Rec> ops = Encode_Operators_List(four);
  ASSERT_EQ(ops.size(), 1);
  const SimRecord o = Read(ops[0]);
  // Sub-code 2 marks the last record of the list. A full record is the last one if nothing follows
  // it, so no empty record is added.
  EXPECT_EQ(o.integer(QStringLiteral("sub_code")), 2);
  EXPECT_EQ(o.integer(QStringLiteral("count")), 4);
  EXPECT_EQ(o.text(QStringLiteral("user.4")), QStringLiteral("user4"));
  EXPECT_EQ(o.integer(QStringLiteral("admin.1")), 1);
  EXPECT_EQ(o.integer(QStringLiteral("gs_show.4")), 0x104);
  EXPECT_EQ(o.text(QStringLiteral("password.1")), QString());
  // The fifth operator does not fit, so the first record now says 0, meaning more follows, and the
  // second ends the list.
  four.push_back({5, QStringLiteral("user5"), false, true, 0});
  const QList<TSrv_Rec> five = Encode_Operators_List(four);
  ASSERT_EQ(five.size(), 2);
  EXPECT_EQ(Read(five[0]).integer(QStringLiteral("sub_code")), 0);
  EXPECT_EQ(Read(five[1]).integer(QStringLiteral("sub_code")), 2);
  EXPECT_EQ(Read(five[1]).integer(QStringLiteral("count")), 1);
  EXPECT_EQ(Read(Encode_Users_State(2)).integer(QStringLiteral("count")), 2);
  // No operator: the list still ends, empty.
  const QList<TSrv_Rec> none = Encode_Operators_List({});
  // One empty record and not none, because the workstation needs the closing sub-code to know that
  // the list is complete.
  ASSERT_EQ(none.size(), 1);
  EXPECT_EQ(Read(none[0]).integer(QStringLiteral("sub_code")), 2);
  EXPECT_EQ(Read(none[0]).integer(QStringLiteral("count")), 0);

  // The operator block of the operators window loses its password bytes.
  std::array<uint8_t, 128> block{};
  block[0] = 6, block[1] = 1, block[2] = 9;
  // A length byte and letters at the password's place, so that an empty password on the other side
  // shows that they were wiped.
  block[17] = 3, block[18] = 'a', block[19] = 'b';
  const SimRecord changed = Read(Encode_Operator_Block(block, 77));
  // The AA comes from byte 2 of the block, which must pass through untouched.
  EXPECT_EQ(changed.integer(QStringLiteral("aa")), 9);
  EXPECT_EQ(changed.text(QStringLiteral("password")), QString());

  // Command ids: 25 a record, a short last one closed by -1.
  std::vector<int32_t> ids;
  // Thirty ids split into 25 and 5; the second record is short and needs the closing -1.
  for (int i = 1; i <= 30; ++i) ids.push_back(i);
  const QList<TSrv_Rec> cmds = Encode_Allowed_Commands(7, ids);
  ASSERT_EQ(cmds.size(), 2);
  EXPECT_EQ(Read(cmds[0]).integer(QStringLiteral("first")), 1);
  EXPECT_EQ(Read(cmds[0]).fields[QStringLiteral("ids")].toList().size(), 25);
  EXPECT_EQ(Read(cmds[1]).integer(QStringLiteral("first")), 0);
  // The decoder stops at the -1, so the end mark is not among the ids.
  EXPECT_EQ(Read(cmds[1]).fields[QStringLiteral("ids")].toList(), (QVariantList{26, 27, 28, 29, 30}));
  // Without ids no record is sent, unlike the operators list, which closes itself with an empty
  // one.
  EXPECT_TRUE(Encode_Allowed_Commands(7, {}).isEmpty());

  // Network-key rooms: full records of 30, then always a closing one.
  std::vector<int32_t> rooms(30);
  // Exactly one full record, the case in which a closing record is easily forgotten.
  for (int i = 0; i < 30; ++i) rooms[i] = 100 + i;
  const QList<TSrv_Rec> net = Encode_Staff_Net_Key_Rooms(rooms);
  ASSERT_EQ(net.size(), 2);
  EXPECT_EQ(Read(net[0]).integer(QStringLiteral("last")), 1);
  EXPECT_EQ(Read(net[1]).integer(QStringLiteral("first")), 0);
  // The closing record has no rooms, and -1 in its first place says so.
  EXPECT_EQ(Read(net[1]).integer(QStringLiteral("room.1")), -1);

  // Extra keys: 14 entries a record.
  std::vector<TExtra_Key_Entry> keys(15);
  // Fifteen entries, one more than fits. The numbers rise with the index, so entry 14, index 13,
  // must show key 1013 in room 33.
  for (int i = 0; i < 15; ++i) keys[i] = {1000 + i, 20 + i, 2, 40, 3};
  const SimRecord extra = Read(Encode_Extra_Keys_List(keys));
  EXPECT_EQ(extra.integer(QStringLiteral("sub_code")), 5);
  EXPECT_EQ(extra.integer(QStringLiteral("key_id.14")), 1013);
  EXPECT_EQ(extra.integer(QStringLiteral("room_aa.14")), 33);
  EXPECT_EQ(extra.integer(QStringLiteral("owner_slot.14")), 3);
  // The arguments are the sub-code, the key, the room and slot it leaves and the room and slot it
  // goes to.
  const SimRecord move = Read(Encode_Extra_Key(2, 1000, 20, 2, 21, 4));
  EXPECT_EQ(move.integer(QStringLiteral("room1")), 20);
  EXPECT_EQ(move.integer(QStringLiteral("slot2")), 4);

  // Linked rooms: lists without rooms are not sent, 30 rooms a record.
  std::array<std::vector<int32_t>, 10> lists;
  // Two lists out of ten are filled. The 31 rooms of list 2 need two records, and the single room
  // of list 9 takes a third.
  lists[2] = std::vector<int32_t>(31, 5);
  lists[9] = {6};
  const QList<TSrv_Rec> linked = Encode_Linked_Rooms(3, lists);
  ASSERT_EQ(linked.size(), 3);
  // The first flag is set on the opening record of the list and not on its continuation, so the
  // workstation knows when to start afresh.
  EXPECT_EQ(Read(linked[0]).integer(QStringLiteral("first")), 1);
  EXPECT_EQ(Read(linked[1]).integer(QStringLiteral("list")), 2);
  EXPECT_EQ(Read(linked[1]).integer(QStringLiteral("first")), 0);
  EXPECT_EQ(Read(linked[2]).integer(QStringLiteral("list")), 9);
  // Ten empty lists give no record at all.
  EXPECT_TRUE(Encode_Linked_Rooms(3, {}).isEmpty());
}

TEST_F(RecordsTest, EventLinesCarryTheirSoundUnlessMuted) {
  // The last argument is the event code; 13 is one of the codes that carry a sound.
  TGS_Object line(nullptr, QStringLiteral("extra"), QStringLiteral("ΦΩΤΙΑ"), 4, 13);
  line.ROOM_LABEL = QStringLiteral("Δωμάτιο 101");
  line.ROOM_AA = 17;
  const SimRecord r = Read(Encode_Event_Line(line, 0));
  EXPECT_EQ(r.text(QStringLiteral("room_label")), QStringLiteral("Δωμάτιο 101"));
  EXPECT_EQ(r.text(QStringLiteral("event_name")), QStringLiteral("ΦΩΤΙΑ"));
  EXPECT_EQ(r.integer(QStringLiteral("code")), 13);
  EXPECT_EQ(r.integer(QStringLiteral("room_aa")), 17);
  // Ten characters, a full date with a four-digit year; the value itself depends on the day of the
  // run.
  EXPECT_EQ(r.text(QStringLiteral("date")).size(), 10);
  struct Case {
    int code;
    uint8_t mutesnd;
    bool play;
    int sound;
  };
  // The mute setting is a set of bits. Bit 1 silences code 13, bit 2 code 47, bit 4 code 25 and
  // bit 8 code 14, so 7 leaves code 14 audible. Code 5 has no sound even with nothing muted.
  for (const Case& c : {Case{13, 0, true, 3}, Case{13, 1, false, 0}, Case{14, 0, true, 0}, Case{14, 7, true, 0},
                        Case{14, 8, false, 0}, Case{25, 0, true, 2}, Case{25, 4, false, 0}, Case{29, 0, true, 1},
                        Case{47, 0, true, 1}, Case{47, 2, false, 0}, Case{5, 0, false, 0}}) {
    line.CODE = c.code;
    const SimRecord s = Read(Encode_Event_Line(line, c.mutesnd));
    EXPECT_EQ(s.integer(QStringLiteral("play")), c.play ? 1 : 0) << c.code << " " << int(c.mutesnd);
    // Sound 0 is sent both for a silent line and for code 14, which does play, so a reader must
    // look at play first.
    EXPECT_EQ(s.integer(QStringLiteral("sound")), c.sound) << c.code;
  }
}

TEST_F(RecordsTest, AnswerRecords) {
  TTerminal_Rec terminal;
  terminal.XPORT_MAC = {0xA1B2C3D4, 0xE5F6};
  const SimRecord mac = Read(Encode_Terminal_MAC(terminal));
  // The top bit of both parts is set, and the casts undo the sign that the decoder may give them.
  EXPECT_EQ(static_cast<uint32_t>(mac.integer(QStringLiteral("mac_low"))), 0xA1B2C3D4u);
  EXPECT_EQ(static_cast<uint16_t>(mac.integer(QStringLiteral("mac_high"))), 0xE5F6);
  EXPECT_EQ(Read(Encode_Card_Serial(4711)).integer(QStringLiteral("serial")), 4711);
  const SimRecord written = Read(Encode_Key_Write_Result(17, 2));
  EXPECT_EQ(written.integer(QStringLiteral("room_aa")), 17);
  EXPECT_EQ(written.integer(QStringLiteral("result")), 2);
  // The first argument is the result, and 0 lets the login through with the operator's data.
  const SimRecord login = Read(Encode_Login_Result(0, 3, true, QStringLiteral("admin"), 0xFF));
  EXPECT_EQ(login.integer(QStringLiteral("aa")), 3);
  EXPECT_EQ(login.integer(QStringLiteral("admin")), 1);
  EXPECT_EQ(login.text(QStringLiteral("user")), QStringLiteral("admin"));
  EXPECT_EQ(login.integer(QStringLiteral("gs_show")), 0xFF);
  // The same operator with result 1: after the type and the result the record is all zeros, so a
  // refused login gives away nothing about the account.
  EXPECT_EQ(Read(Encode_Login_Result(1, 3, true, QStringLiteral("admin"), 0)).bytes.mid(2), QByteArray(259, '\0'));

  TRoom_Details details;
  details.Firmware = QStringLiteral("2.1"), details.NET_USERNAME = QStringLiteral("room101");
  details.NET_PASSWORD = QStringLiteral("secret"), details.Wake_Up = true, details.Wake_Message = QStringLiteral("Καλημέρα");
  // The flag decides whether the network name and password go out, and 9 is handed back as the
  // purpose of the request.
  const SimRecord with = Read(Encode_Room_Details(details, true, 9));
  EXPECT_EQ(with.text(QStringLiteral("net_user")), QStringLiteral("room101"));
  EXPECT_EQ(with.text(QStringLiteral("net_password")), QStringLiteral("secret"));
  EXPECT_EQ(with.text(QStringLiteral("wake_message")), QStringLiteral("Καλημέρα"));
  EXPECT_EQ(with.integer(QStringLiteral("purpose")), 9);
  // The same details with the flag off: the two network fields are blanked in the record.
  const SimRecord without = Read(Encode_Room_Details(details, false, 9));
  EXPECT_EQ(without.text(QStringLiteral("net_user")), QString());
  EXPECT_EQ(without.text(QStringLiteral("net_password")), QString());

  std::array<TSlot_Owner, 7> owners{};
  // Array index 6 is key slot 7 in the record, whose fields count from 1.
  owners[6] = {true, QStringLiteral("Γεωργίου Ελένη"), 1, 12};
  const SimRecord o = Read(Encode_Slot_Owners(owners, 4));
  EXPECT_EQ(o.integer(QStringLiteral("owned.7")), 1);
  EXPECT_EQ(o.text(QStringLiteral("owner.7")), QStringLiteral("Γεωργίου Ελένη"));
  EXPECT_EQ(o.integer(QStringLiteral("staff_aa.7")), 12);
  EXPECT_EQ(o.integer(QStringLiteral("purpose")), 4);

  const QString long_text(100, u'x');
  // The text field holds 80 characters, and a longer text is cut rather than rejected.
  EXPECT_EQ(Read(Encode_Move_Result(3, 1, 2, 4, long_text)).text(QStringLiteral("text")).size(), 80);
  EXPECT_EQ(Read(Encode_Delete_Result(-1, QStringLiteral("not found"))).text(QStringLiteral("text")),
            QStringLiteral("not found"));
  EXPECT_EQ(Read(Encode_Staff_Key_Result(false, 12, QStringLiteral("no room"))).text(QStringLiteral("error")),
            QStringLiteral("no room"));
  EXPECT_EQ(Read(Encode_Message_Box(QStringLiteral("Access denied."))).text(QStringLiteral("text")),
            QStringLiteral("Access denied."));
  EXPECT_EQ(Read(Encode_Hello_Refused()).integer(QStringLiteral("refused")), 1);
  const SimRecord counters = Read(Encode_Room_Counters(5, 120));
  EXPECT_EQ(counters.integer(QStringLiteral("connected")), 5);
  EXPECT_EQ(counters.integer(QStringLiteral("rooms")), 120);
  // The arguments are play, reset and sound number. The number is sent even when nothing is to be
  // played.
  const SimRecord stop = Read(Encode_Alarm_Sound(false, true, 3));
  EXPECT_EQ(stop.integer(QStringLiteral("play")), 0);
  EXPECT_EQ(stop.integer(QStringLiteral("reset")), 1);
  EXPECT_EQ(stop.integer(QStringLiteral("sound")), 3);

  std::array<QString, 10> names;
  // The position in the array is the output number, so this name belongs to output 3.
  names[3] = QStringLiteral("VALVES");
  names[5] = QStringLiteral("FAN");
  const QList<TSrv_Rec> out = Encode_Output_Names(3, names);
  ASSERT_EQ(out.size(), 3);
  const SimRecord n1 = Read(out[0]);
  EXPECT_EQ(n1.integer(QStringLiteral("output.1")), 3);
  EXPECT_EQ(n1.text(QStringLiteral("name.1")), QStringLiteral("VALVES"));
  // An entry without a name is marked as not present, while the number of records stays the same.
  EXPECT_EQ(n1.integer(QStringLiteral("present.2")), 0);
  EXPECT_EQ(Read(out[1]).text(QStringLiteral("name.2")), QStringLiteral("FAN"));
}

TEST_F(RecordsTest, FamilyAndOutputRecords) {
  TRoom* parent = New_Room_Rec();
  parent->AA = 50, parent->IS_VIRTUAL = true;
  TRoom* m1 = New_Room_Rec();
  m1->AA = 51, m1->FAMILY_PARENT = parent, m1->IS_RENTED = true;
  // The guest list is optional on a room; the second member has none and must count as zero
  // guests.
  m1->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  auto guest = std::make_unique<TPMS_Guest>();
  guest->PMS_AA = 9, guest->ROOM_AA = 51;
  m1->PMS_GUESTS->Guests.push_back(std::move(guest));
  TRoom* m2 = New_Room_Rec();
  m2->AA = 52, m2->FAMILY_PARENT = parent;
  // Both directions are needed: Encode_Family_Room starts from the parent's list, and Encode_Room
  // of a member reports its parent.
  parent->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{m1, m2});
  for (TRoom* r : {parent, m1, m2}) Rooms_List.Add(r);

  const SimRecord f = Read(Encode_Family_Room(*parent));
  EXPECT_EQ(f.integer(QStringLiteral("parent")), 50);
  EXPECT_EQ(f.integer(QStringLiteral("member1")), 51);
  EXPECT_EQ(f.integer(QStringLiteral("member2")), 52);
  EXPECT_EQ(f.integer(QStringLiteral("guests1")), 1);
  EXPECT_EQ(f.integer(QStringLiteral("guests2")), 0);
  // One guest in the first member is enough to keep this flag off.
  EXPECT_EQ(f.integer(QStringLiteral("no_guests")), 0);
  EXPECT_EQ(Read(Encode_Room(*m1, ROOM_REC_NEW, 0)).integer(QStringLiteral("family_parent")), 50);

  // Index 1 in the IO array is output 2 on the wire.
  m1->IO[1].IO_KIND = 8, m1->IO[1].IO_OPEN_AT = 0.25, m1->IO[1].IO_THERMO_LIMIT = 215;
  m1->IO[1].IO_PRE_WAIT = 360, m1->IO[1].IO_MULTI_FLAG = 0x21, m1->IO[1].IO_THERMO_LIMIT2 = 190;
  m1->IO[1].IO_ON = true;
  // Here the output is named by its number, 2, and the final 7 comes back as the purpose.
  const SimRecord io = Read(Encode_Output_Settings(*m1, 2, 7));
  EXPECT_EQ(io.integer(QStringLiteral("output")), 2);
  EXPECT_EQ(io.integer(QStringLiteral("io_kind")), 8);
  EXPECT_DOUBLE_EQ(io.real(QStringLiteral("open_at")), 0.25);
  EXPECT_EQ(io.integer(QStringLiteral("thermo_limit")), 215);
  EXPECT_EQ(io.integer(QStringLiteral("pre_wait")), 360);
  EXPECT_EQ(io.integer(QStringLiteral("multi_flag")), 0x21);
  EXPECT_EQ(io.integer(QStringLiteral("limit2")), 190);
  EXPECT_EQ(io.integer(QStringLiteral("purpose")), 7);
  const SimRecord states = Read(Encode_IO_States(*m1));
  EXPECT_EQ(states.integer(QStringLiteral("room_aa")), 51);
  EXPECT_EQ(states.integer(QStringLiteral("io_on.2")), 1);
  // Output 1 was left off, so an offset wrong by one place would fail one of these two checks.
  EXPECT_EQ(states.integer(QStringLiteral("io_on.1")), 0);
}

}  // namespace
