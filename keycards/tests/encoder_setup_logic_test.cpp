/*
 * Checks the rules behind the encoder setup window on plain row values: how two encoders divide
 * the local transports, which IDs are refused and with what text, how a row is labelled, and how
 * ticked facilities become a bit mask. The transport, ID and facility cases hand values in and
 * compare what comes back. The row labels also look encoders up in the global lists, so that test
 * resets the lists first and frees them at the end.
 */
#include <gtest/gtest.h>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/encoder_setup_logic.h"

namespace zento::keycards {
namespace {

TEST(EncoderSetupLogicTest, LocalTransportsOfBothEncoders) {
  struct Case {
    const char* name;
    TEncoder_Row b;
    bool a_hid;
    int32_t b_selector_after;
  };
  // One local transport cannot serve both rows. When A takes the transport B already has, B drops
  // to selector -1; when they differ, B keeps its 0. Selector 15 stands for a network encoder,
  // which no local choice disturbs.
  const Case cases[] = {{"HID for A while B is HID", {2, 0, true}, true, -1},
                        {"HID for A while B is USB", {2, 0, false}, true, 0},
                        {"USB for A while B is USB", {2, 0, false}, false, -1},
                        {"HID for A while B is a network encoder", {2, 15, false}, true, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<TEncoder_Row, 2> rows{TEncoder_Row{1, -1, false}, c.b};
    Choose_Local(rows, 0, c.a_hid);
    EXPECT_EQ(rows[0], (TEncoder_Row{1, 0, c.a_hid}));
    EXPECT_EQ(rows[1].selector, c.b_selector_after);
  }
}

TEST(EncoderSetupLogicTest, IdChecks) {
  struct Case {
    int32_t a, b;
    QList<int32_t> terminals;
    const char* error;
  };
  // An ID of 0 means none and may repeat, among rows as among terminals. In {4, 0, 4} it is the
  // two 4s that are refused.
  const Case cases[] = {
      {1, 1, {}, "Πρέπει να δηλώσετε διαφορετικά ID."},
      {0, 0, {}, ""},
      {1, 2, {3, 1}, "Το QUARLEN A έχει ίδιο ID με κάποιο τερματικό."},
      {1, 2, {2}, "Το QUARLEN B έχει ίδιο ID με κάποιο τερματικό."},
      {1, 2, {4, 0, 4}, "Τα ID των τερματικών πρέπει να είναι διαφορετικά."},
      {1, 2, {0, 0, 3}, ""},
  };
  for (const Case& c : cases) {
    const std::array<TEncoder_Row, 2> rows{TEncoder_Row{c.a, 0, false}, TEncoder_Row{c.b, -1, false}};
    EXPECT_EQ(Validate_Ids(rows, c.terminals), QString::fromUtf8(c.error)) << c.a << " " << c.b;
  }
  // A row with ID 0 is left out of the rows to store, whatever its transport.
  EXPECT_EQ(Quarlen_Rows({TEncoder_Row{0, 0, true}, TEncoder_Row{2, 15, false}}),
            QList<TEncoder_Row>{(TEncoder_Row{2, 15, false})});
}

TEST(EncoderSetupLogicTest, RowLabelsAndFacilities) {
  Reset_Global_Lists();
  EXPECT_TRUE(Encoder_Row_Label({0, 0, true}).html.contains(QStringLiteral("** NONE **")));
  const TEncoder_Row_Label hid = Encoder_Row_Label({1, 0, true});
  EXPECT_TRUE(hid.html.contains(QStringLiteral("HID Quarlen")));
  EXPECT_EQ(hid.radio, TEncoder_Row_Label::Hid);
  // A network encoder that was deleted keeps its AA.
  const TEncoder_Row_Label gone = Encoder_Row_Label({1, 44, false});
  EXPECT_TRUE(gone.html.contains(QStringLiteral("** NOT FOUND **")));
  EXPECT_EQ(gone.tag, 44);
  EXPECT_EQ(gone.radio, TEncoder_Row_Label::None);
  TRoom* encoder = New_Room_Rec();
  encoder->AA = 44;
  encoder->ROOM_NAME = 3;
  encoder->XPORT_TYPE = 1;
  encoder->TITLE = QStringLiteral("Desk");
  Rooms_List.Add(encoder);
  Devices_List.Add(encoder);
  const TEncoder_Row_Label found = Encoder_Row_Label({1, 44, false});
  EXPECT_EQ(found.radio, TEncoder_Row_Label::Network);
  // The kind's name and the device's number, not its title.
  EXPECT_TRUE(found.html.endsWith(QStringLiteral("QUARLEN 3"))) << found.html.toStdString();
  Free_Global_Lists();

  // The index of a ticked facility is its bit number: item 6 gives 1 << 6, which is 64.
  std::array<bool, 12> checked{};
  checked[6] = true;
  EXPECT_EQ(Default_Facilities_Mask(checked), 1 << 6);
  const QStringList greek = Facility_Items(1);
  ASSERT_EQ(greek.size(), 12);
  EXPECT_EQ(greek[0], u"air condition");
  EXPECT_EQ(greek[5], u"κεντρική είσοδος");
  EXPECT_EQ(greek[6], u"access ACCESS1");
  EXPECT_EQ(greek[11], u"πρόσβαση αυτοματισμού");
}

}  // namespace
}  // namespace zento::keycards
