// The summaries of a key card in the two wizards: the written-key summary from the
// wizard's choices and the read-key summary from the rooms, the staff and the arrival
// list, with their masked debug rows and their two ways of breaking the access line.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/key_kind_names.h"
#include "core/keys/key_template.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_bytes_station.h"
#include "keycards/key_summaries.h"
#include "keycards/tests/one_room_hotel_fixture.h"

namespace zento::keycards {
namespace {

class KeySummaryTest : public OneRoomHotelTest {
 protected:
  void SetUp() override {
    OneRoomHotelTest::SetUp();
    Reset_Key_Kind_Names();
    Settings.MASTER = {1, 2, 3, 4, 5, 6, 7, 8};
    Build_Key_Template20();
  }
  static QString Plain(const QString& markup) {
    QString text = markup;
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QString());
    return text;
  }
  TStaffRec* Add_Staff(int32_t aa, uint8_t kind, int32_t key1) {
    auto* staff = new TStaffRec;
    staff->AA = aa;
    staff->SURNAME = QStringLiteral("Ioannou");
    staff->NAME = QStringLiteral("Maria");
    staff->KIND = kind;
    staff->KEY1 = key1;
    Staff_List.Add(staff);
    return staff;
  }
};

// A plain-mode customer key: its slot, the owner, the room and the persons, the
// facilities and the access line.
TEST_F(KeySummaryTest, WrittenCustomerKey) {
  room->Slot(1).KEY = 0x00010001;
  const TPacketo card = Card(Compose_Key_Bytes({0, 0x00010001, 0, 3, 0x023 | 0x040}));
  TWritten_Key_Context context;
  context.room = room;
  const TKey_Summary summary = Written_Key_Summary(card, context, 0, false);
  EXPECT_EQ(summary.markup,
            "<br><b><font color=\"clBlue\">KEY 1</b>"
            "<br><b>CUSTOMER</b><b>:</b> <font color=\"clBlue\">Papadopoulos<font color=\"clBlack\">"
            "<br>Room number: <b>101</b><br>Customers of room: <b>3</b><br>"
            "<br><b><u><font color=\"clGreen\">Facilities/Access<font color=\"clBlack\"></u></b><br>");
  EXPECT_EQ(summary.person_image, 1);
  EXPECT_EQ(summary.facility_icons, (QList<int>{9, 0, 8}));
  EXPECT_EQ(summary.access_line, u"ACCESS1");
  EXPECT_FALSE(summary.clone_marker_shown);

  // Customer and clone mode take the wizard's slot; clone mode draws its marker.
  context.mode = TWrite_Mode::Clone;
  context.slot = Reserved_Key_Slot;
  const TKey_Summary clone = Written_Key_Summary(card, context, 1, false);
  EXPECT_TRUE(Plain(clone.markup).startsWith(u"KΛEIΔI ΑσφαλείαςΠλήθος ατόμων δωματίου: 3"));
  EXPECT_TRUE(clone.clone_marker_shown);
  EXPECT_EQ(clone.clone_marker, 1);
  context.mode = TWrite_Mode::Customer;
  context.slot = 2;
  EXPECT_TRUE(Written_Key_Summary(card, context, 0, false).markup.startsWith(
      "<br><b><font color=\"clBlue\">KEY 2</b><br>Customers of room: <b>3</b><br>"));
}

// The master key is only named; a master template of another hotel code is no master
// key, and its secret bytes stay masked in the debug rows like every hotel code.
TEST_F(KeySummaryTest, MasterKeyAndMaskedRows) {
  const TPacketo master = Card(Master_Key_Template());
  for (bool debug : {false, true}) {
    const TKey_Summary summary = Written_Key_Summary(master, {}, 0, debug);
    EXPECT_EQ(summary.markup, "<br><font color=\"clBlue\"><b>MASTER</b><font color=\"clBlack\"><br>");
    EXPECT_EQ(summary.person_image, 4);
    EXPECT_EQ(Read_Key_Summary(master, 0, debug, {}).markup, summary.markup);
  }
  const TPacketo foreign_master = Other_Hotel(master);
  const TKey_Summary foreign = Read_Key_Summary(foreign_master, 0, true, {});
  EXPECT_FALSE(foreign.markup.contains(u"MASTER"));
  EXPECT_TRUE(foreign.markup.startsWith(
      "<b>ROW 1</b>: 12-<font color=\"clGreen\">**-**-**<font color=\"clBlack\"><br>"
      "<b>ROW 2</b>: **-<font color=\"clRed\">**<font color=\"clBlue\">-**-**<br>"
      "<b>ROW 3</b>: **-<font color=\"clRed\">**-**-**<font color=\"clBlack\"><br>"
      "<b>ROW 4</b>: **-<font color=\"clBlue\">**-**<font color=\"clBlack\">-**<br>"
      "<b>ROW 5</b>: **-**-**-**<br>"));
  // A customer key keeps its markers and key id; only the hotel code is hidden.
  const QString rows = Key_Debug_Rows(Card(Compose_Key_Bytes({0, 0x0A0B0C0D, 0, 2, 0})), false);
  EXPECT_EQ(Plain(rows), u"ROW 1: B1-**-**-**ROW 2: B2-0A-00-00ROW 3: B3-0B-0C-0DROW 4: B4-00-00-00ROW 5: B5-20-00-00");
}

// The special keys show their title and picture 21 and no room line.
TEST_F(KeySummaryTest, SpecialKeys) {
  const TPacketo shop = Card(Compose_Key_Bytes({7, 5005, 0, 0, 0x400}));
  const TKey_Summary written = Written_Key_Summary(shop, {}, 0, false);
  EXPECT_TRUE(written.markup.startsWith(
      "<br><b>**************</b><br><b>Shop employee</b><br><b>**************</b><br><b><u>"));
  EXPECT_EQ(written.person_image, 21);
  EXPECT_FALSE(written.markup.contains(u"Room number"));
  EXPECT_EQ(written.access_line, u"SHOP");
  const TKey_Summary read = Read_Key_Summary(Card(Compose_Key_Bytes({6, 0, 0, 0, 0x800})), 0, false, {});
  EXPECT_TRUE(read.markup.startsWith("\r<b>**************</b>\r<b>Access Key</b>\r<b>**************</b>"));
  EXPECT_TRUE(read.valid);
  EXPECT_EQ(read.person_image, 21);
}

// With every access bit and the start names, the line breaks once before "automation
// access": the written summary before the comma that precedes it, the read one after.
TEST_F(KeySummaryTest, AccessLineBreaks) {
  const TPacketo card = Card(Compose_Key_Bytes({0, 5001, 0, 2, 0xFC0}));
  EXPECT_EQ(Written_Key_Summary(card, {}, 0, false).access_line,
            u"ACCESS1,ACCESS2,ACCESS3,ACCESS4,SHOP\r,automation access");
  EXPECT_EQ(Read_Key_Summary(card, 0, false, {}).access_line,
            u"ACCESS1,ACCESS2,ACCESS3,ACCESS4,SHOP,\rautomation access");
  EXPECT_EQ(Written_Access_Line({}, {QStringLiteral("A"), QStringLiteral("B")}), u"A,B");
  EXPECT_EQ(Read_Access_Line({}, {}), QString());
}

// The read summary: a key of our rooms, of another hotel code, only in a slot's package,
// of an arrival customer, or of nobody.
TEST_F(KeySummaryTest, ReadCustomerKeys) {
  room->Slot(1).KEY = 5001;
  const TPacketo ours = Card(Compose_Key_Bytes({0, 5001, 0, 2, 0}));
  TKey_Summary summary = Read_Key_Summary(ours, 0, false, {});
  EXPECT_TRUE(summary.valid);
  EXPECT_EQ(Plain(summary.markup), "KEY 1\rCUSTOMER : Papadopoulos\r\rRoom number: 101\r\rCustomers of room: 2\r"
                                   "Facilities/Access");
  EXPECT_EQ(summary.key_id_text, u"5001");

  summary = Read_Key_Summary(Other_Hotel(ours), 0, false, {});
  EXPECT_FALSE(summary.valid);
  EXPECT_TRUE(summary.markup.contains(u"Room number: 101"));
  EXPECT_TRUE(summary.markup.contains(u"        **** INVALID KEY ****"));
  EXPECT_FALSE(summary.markup.contains(u"Customers of room"));

  // Slot 2 holds the key itself; slot 1 only in its pending package: a grey line.
  room->Slot(1).KEY = 0;
  room->Slot(1).PACKAGE = QByteArray(reinterpret_cast<const char*>(Compose_Key_Bytes({0, 5001, 0, 2, 0}).data()), 20);
  room->Slot(2).KEY = 5001;
  summary = Read_Key_Summary(ours, 0, false, {});
  EXPECT_TRUE(summary.markup.startsWith("<br><b><font color=\"clGray\">KEY 1</b>"));

  // Held by no room: an arrival customer's key is valid whatever its hotel code.
  const TPacketo arrival = Other_Hotel(Card(Compose_Key_Bytes({1, 7777, 0, 3, 0})));
  const TArrival_Lookup lookup = [](uint32_t id) -> std::optional<TArrival_Card> {
    if (id != 7777) return std::nullopt;
    return TArrival_Card{QStringLiteral("Arriving guest"), 2, 0, 7};
  };
  summary = Read_Key_Summary(arrival, 0, false, lookup);
  EXPECT_TRUE(summary.valid);
  EXPECT_EQ(Plain(summary.markup), "KEY 2\rCUSTOMER (in Arrival List)\rArriving guest\r\rRoom number: 101\r"
                                   "\rCustomers of room: 3\rFacilities/Access");
  summary = Read_Key_Summary(Card(Compose_Key_Bytes({1, 8888, 0, 3, 0})), 0, false, lookup);
  EXPECT_FALSE(summary.valid);
  EXPECT_TRUE(Plain(summary.markup).contains(u"Room number: ???\r"));
}

// Staff keys: the title, the member's line and the pictures; the read summary marks a
// network key that is not the member's and a cleaner or maintainer key of another hotel.
TEST_F(KeySummaryTest, StaffKeys) {
  TStaffRec* cleaner = Add_Staff(57, 1, 9001);
  cleaner->IS_SUPERVISOR = 1;
  Add_Staff(58, 2, 0);
  struct Case {
    const char* name;
    TPacketo card;
    const char* title;
    bool staff_line;
    bool read_valid;
    int written_person;
    int read_person;
    int read_staff_kind;
  };
  const Case cases[] = {
      {"supervisor cleaner", Card(Compose_Key_Bytes({3, 0, 57, 0, 0})), "CLEANER", true, true, 32, 32, -1},
      {"maintainer of another hotel", Other_Hotel(Card(Compose_Key_Bytes({4, 0, 58, 0, 0}))), "MAINTAINER", true,
       false, 3, 3, -1},
      {"network key of the cleaner", Card(Compose_Key_Bytes({8, 9001, 57, 0, 0})), "NET ACCESS KEY", true, true, 32,
       28, 32},
      {"an older network key", Card(Compose_Key_Bytes({8, 9000, 57, 0, 0})), "NET ACCESS KEY", false, false, 32, 28,
       32},
      {"network key of nobody", Card(Compose_Key_Bytes({8, 9000, 99, 0, 0})), "NET ACCESS KEY", false, true, -1, 28,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TKey_Summary read = Read_Key_Summary(c.card, 0, false, {});
    EXPECT_TRUE(read.markup.startsWith(QStringLiteral("<br><font color=\"clRed\"><b>") + QLatin1String(c.title)));
    EXPECT_EQ(read.markup.contains(u"Ioannou Maria"), c.staff_line);
    EXPECT_EQ(read.valid, c.read_valid);
    EXPECT_EQ(read.markup.contains(u"INVALID KEY"), !c.read_valid);
    EXPECT_EQ(read.person_image, c.read_person);
    EXPECT_EQ(read.staff_kind_image, c.read_staff_kind);
    EXPECT_EQ(Written_Key_Summary(c.card, {}, 0, false).person_image, c.written_person);
  }
  EXPECT_TRUE(Written_Key_Summary(cases[0].card, {}, 0, false)
                  .markup.contains(u"<font color=\"clRed\">[0057] Ioannou Maria<font color=\"clBlack\"><br>"));
}

}  // namespace
}  // namespace zento::keycards
