// The room window's message table: one entry a message and language, Greek for any
// language byte outside English and German, the caller's value filled in.

#include <gtest/gtest.h>

#include <QString>

#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"

using namespace zento::ws;

namespace {

// Language 0 is English, 1 Greek and 2 German. The values 7 and -1 lie on either side of that
// range, and both must give the same Greek text as 1.
TEST(RoomMessagesTest, EachMessageInEachLanguageAndAnyOtherLanguageByteReadsGreek) {
  struct Case {
    TRoom_CS_Msg msg;
    int language;
    const char* text;
  } const cases[] = {
      {Msg_Device_No_Answer, 0, "Room device does not respond."},
      {Msg_Device_No_Answer, 1, "Η συσκευή του δωματίου δεν ανταποκρίνεται."},
      {Msg_Device_No_Answer, 2, "Zimmer reagiert nicht."},
      {Msg_Check_Out_Free, 1, "Δεν γίνεται αναχώρηση - ήδη άδειο"},
      {Msg_Check_Out_Free, 7, "Δεν γίνεται αναχώρηση - ήδη άδειο"},
      {Msg_Check_Out_Free, -1, "Δεν γίνεται αναχώρηση - ήδη άδειο"},
      {Msg_No_Key, 0, "No key !!"},
      {Msg_No_Key, 1, "Δεν υπάρχει κλειδί !!"},
      {Msg_Fault_Dates, 0, "\"FROM\" should not be greater than \"UNTIL\""},
      {Msg_Fault_Dates, 1, "Το \"ΑΠΟ\" δεν μπορεί να είναι μεταγενέστερο του \"ΜΕΧΡΙ\""},
      {Msg_Fault_Delete_All, 2, "Sie haben das Loeschen aller Eintraege gewaehlt. Weiter?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The expected texts are UTF-8 literals, so they are decoded explicitly; a Latin-1 reading
    // would garble the Greek ones.
    EXPECT_EQ(Room_CS_Msg(c.msg, c.language), QString::fromUtf8(c.text));
  }
  // Msg_Count is one past the last message. It must give an empty string instead of reading beyond
  // the table.
  EXPECT_TRUE(Room_CS_Msg(Msg_Count, 0).isEmpty());
}

// The third argument replaces the %1 of the text: "3" turns the English key question into "Erase
// room key 3 ?". The cases also cover a Greek text, a file path and a message with a carriage
// return inside.
TEST(RoomMessagesTest, TheCallersValueTakesItsPlaceInTheText) {
  EXPECT_EQ(Room_CS_Msg(Msg_Erase_Key, 0, QStringLiteral("3")), QStringLiteral("Erase room key 3 ?"));
  EXPECT_EQ(Room_CS_Msg(Msg_Bad_Room_Name, 0, QStringLiteral("B12")),
            QStringLiteral("There is a mistake in the name of the room B12"));
  EXPECT_EQ(Room_CS_Msg(Msg_Remove_Extra, 1, QStringLiteral("12B")),
            QStringLiteral("Να διαγραφεί το επιλεγμένο κλειδί από το δωμάτιο 12B;"));
  EXPECT_EQ(Room_CS_Msg(Msg_Print_No_File, 0, QStringLiteral("/opt/zento/internet1.frf")),
            QStringLiteral("File: /opt/zento/internet1.frf does not exist. Cannot Print"));
  EXPECT_EQ(Room_CS_Msg(Msg_No_Key_In_Chief_Room, 0, QStringLiteral("12A")),
            QStringLiteral("There is no key in the selected position\rin the chief room 12A"));
}

// Every entry is filled, and a text that takes a value has its place in every language.
TEST(RoomMessagesTest, TheTableHasEveryMessageInThreeLanguages) {
  for (int msg = 0; msg < Msg_Count; ++msg) {
    SCOPED_TRACE(msg);
    // Called without a value, the function leaves %1 standing, so the English text shows whether a
    // message takes one. Greek and German must agree, or the caller's value would be dropped in
    // that language.
    const bool takes_value = Room_CS_Msg(static_cast<TRoom_CS_Msg>(msg), 0).contains(QLatin1String("%1"));
    for (int language = 0; language < 3; ++language) {
      const QString text = Room_CS_Msg(static_cast<TRoom_CS_Msg>(msg), language);
      EXPECT_FALSE(text.isEmpty());
      EXPECT_EQ(text.contains(QLatin1String("%1")), takes_value) << language;
    }
  }
}

}  // namespace
