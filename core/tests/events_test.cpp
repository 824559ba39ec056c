/*
 * Follows event codes from their tables to the records built on them: which codes are stored,
 * which image each shows, what it is called in three languages, and what New_Gegonos, TGS_Object
 * and the e-mail queue make of it. Apply_GS_SHOW rewrites the images of grouped codes from a bit
 * mask, and Init_Event_Images brings the start images back. An event reaches the mail queue only
 * if mail is switched on and a recipient's mask slot has the bit of the event's group. Images,
 * language, settings and clock are global, so fixtures put back what their tests change, and
 * derived fixtures end with the base teardown.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/notices/email_event_queue.h"
#include "core/notices/email_notices.h"
#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/events/gegonos.h"
#include "core/rooms/global_lists.h"
#include "core/events/gs_object.h"
#include "core/events/language.h"
#include "core/guests/person_words.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "platform/date_time.h"

namespace zento {
namespace {

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override { Init_Event_Images(); }
  // Images are restored here as well as in SetUp because the derived fixtures replace SetUp
  // without calling it. They rely on the state that this teardown leaves behind.
  void TearDown() override {
    Init_Event_Images();
    Store_Disconnections = false;
    Set_Language(LANG_ENGLISH);
  }
};

TEST_F(EventsTest, OnlyAirConditionAndButtonEventsAreNeverStored) {
  const std::set<int> never = {50, 51, 66, 67};
  for (bool option : {false, true}) {
    Store_Disconnections = option;
    for (int code = 0; code <= 255; ++code) {
      SCOPED_TRACE(testing::Message() << "code " << code << " option " << option);
      // The plain rule is a code from 1 to 69 outside the set. EV_DISCONNECTED alone follows the
      // option, so for the other codes both passes must give the same answer.
      bool expected = code >= 1 && code <= 69 && !never.count(code);
      if (code == EV_DISCONNECTED) expected = option;
      EXPECT_EQ(Event_Is_Stored(code), expected);
    }
  }
}

TEST_F(EventsTest, StartImages) {
  struct Case {
    int code;
    int image;
  };
  // Hidden at start although grouped (9, 34, 44, 45); shown with no group (26, 47, 69).
  const Case cases[] = {{0, -1},  {1, -1},  {3, 1},   {9, -1},  {10, 10}, {13, 5},
                        {26, 8},  {34, -1}, {44, -1}, {45, -1}, {47, 9},  {52, -1},
                        {62, 11}, {63, -1}, {64, 33}, {67, 36}, {69, 37}};
  for (const Case& c : cases) EXPECT_EQ(Event_Image_Of(c.code), c.image) << c.code;
  // Codes on either side of the table give -1, the same value that means no image or no group.
  EXPECT_EQ(Event_Image_Of(-1), -1);
  EXPECT_EQ(Event_Image_Of(70), -1);
  EXPECT_EQ(Event_Group_Of(70), -1);
}

TEST_F(EventsTest, GroupBitsCoverAllThirtyAndNoMore) {
  std::set<int> bits;
  for (int code = 0; code < Event_Code_Count; ++code) {
    const int32_t bit = Event_Group_Table[code];
    EXPECT_GE(bit, -1);
    EXPECT_LT(bit, GS_SHOW_Bit_Count);
    // The set merges codes that share a bit, so its size counts distinct bits. Together with the
    // range checks, a size of 30 proves that each bit from 0 to 29 has at least one code.
    if (bit >= 0) bits.insert(bit);
  }
  EXPECT_EQ(bits.size(), static_cast<size_t>(GS_SHOW_Bit_Count));
  EXPECT_EQ(Event_Group_Of(0), -1);
  EXPECT_EQ(Event_Group_Of(1), -1);   // "Letting"
  EXPECT_EQ(Event_Group_Of(13), 8);   // fire alarm
}

TEST_F(EventsTest, EmptyMaskHidesEveryGroupedCode) {
  Apply_GS_SHOW(0);
  for (int code = 0; code < Event_Code_Count; ++code) {
    SCOPED_TRACE(code);
    if (Event_Group_Of(code) >= 0) {
      EXPECT_EQ(Event_Image_Of(code), -1);
    }
  }
  // These codes have no group, so the mask cannot reach them and they keep their start images even
  // when it is 0.
  EXPECT_EQ(Event_Image_Of(26), 8);
  EXPECT_EQ(Event_Image_Of(30), 9);
  EXPECT_EQ(Event_Image_Of(47), 9);
  EXPECT_EQ(Event_Image_Of(48), 9);
  EXPECT_EQ(Event_Image_Of(69), 37);
}

TEST_F(EventsTest, SingleBitShowsExactlyItsCodesWithTheGroupImages) {
  struct Case {
    int bit;
    std::map<int, int> shown;  // every code of the bit: its image
  };
  // Each map is complete for its bit: a grouped code missing from it must be hidden. The image
  // belongs to the code, not to the bit, as bit 28 shows with 33 for code 64 and 34 for code 65.
  // Image 0 is a real image, distinct from -1.
  const Case cases[] = {
      {0, {{3, 1}}},
      {9, {{14, 6}, {62, 11}}},
      {10, {{25, 8}, {68, 37}}},
      {19, {{10, 10}, {49, 10}}},
      {20, {{9, 0}}},
      {21, {{34, 0}}},
      {22, {{44, 21}}},
      {23, {{45, 24}}},
      {27, {{60, 28}, {61, 28}}},
      {28, {{64, 33}, {65, 34}}},
      {29, {{66, 35}, {67, 36}}},
  };
  for (const Case& c : cases) {
    // Images are not reset between cases, so each mask must also hide what the one before it
    // showed. Bit 9, mask 0x200, leaves only 14 and 62 visible among the grouped codes.
    Apply_GS_SHOW(1u << c.bit);
    for (int code = 0; code < Event_Code_Count; ++code) {
      if (Event_Group_Of(code) < 0) continue;
      SCOPED_TRACE(testing::Message() << "bit " << c.bit << " code " << code);
      const auto it = c.shown.find(code);
      EXPECT_EQ(Event_Image_Of(code), it == c.shown.end() ? -1 : it->second);
    }
  }
}

TEST_F(EventsTest, FullMaskShowsEveryGroupedCodeAndStartImagesComeBack) {
  // This sets bits 0 to 29, one for each group. The check below accepts 0 because that is a valid
  // image.
  Apply_GS_SHOW(0x3FFFFFFF);
  for (int code = 0; code < Event_Code_Count; ++code) {
    if (Event_Group_Of(code) >= 0) {
      EXPECT_GE(Event_Image_Of(code), 0) << code;
    }
  }
  Init_Event_Images();
  // Code 9 was visible under the full mask and is hidden again, so the start images do not depend
  // on the last mask.
  EXPECT_EQ(Event_Image_Of(9), -1);
  EXPECT_EQ(Event_Image_Of(14), 6);
}

TEST_F(EventsTest, EventNamesInEachLanguage) {
  struct Case {
    int language;
    int code;
    const char* long_name;
    const char* short_name;
  };
  // Short names are texts of their own, not just the long ones cut off: German 26 drops a word
  // from the middle, and English 41 is worded anew. Codes 0 and 55 have no name, which reads as an
  // empty string.
  const Case cases[] = {
      {0, 1, "Letting", "Letting"},
      {0, 5, "Cleaner In", "Cleaner In"},
      {0, 20, "MiniBar used", "MiniBar used"},
      {0, 41, "The upgrade failed (room hardware program)", "Upgrade failed"},
      {0, 64, "Disconnected", "Disconnected"},
      {0, 0, "", ""},
      {0, 55, "", ""},
      {1, 13, "ALARM πυρανίχνευσης", "ALARM πυρανίχνευσης"},
      {1, 20, "Χρησιμοποίηση MiniBar", "Χρησιμοπ. MiniBar"},
      {1, 48, "Απενεργοποίηση Συναγερμού συσκευής", "Απενεργοποίηση Συναγερμού συσκ"},
      {1, 61, "Έξοδος υπαλλήλου", "Έξοδος υπαλλήλου"},
      {1, 69, "Ακυρώθηκε Ανοιχτή πόρτα", "Ακυρώθηκε Ανοιχτή πόρτα"},
      {2, 5, "Eintritt Zimmermaedchen", "Eintritt Zimmermae"},
      {2, 7, "Eintritt Techniker", "Eintritt Technike"},
      {2, 26, "Annulierung Einbruch Zimmertuer", "Annulierung Zimmertuer"},
      {2, 66, "geschoben", "geschoben"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << " code " << c.code);
    // The index operator below reads the names of the current language, so the language has to be
    // set first.
    Set_Language(c.language);
    EXPECT_EQ(Long_Event_Names[c.code], QString::fromUtf8(c.long_name));
    EXPECT_EQ(Short_Event_Names[c.code], QString::fromUtf8(c.short_name));
  }
}

TEST_F(EventsTest, EveryNamedCodeHasNamesWithinTheirLengths) {
  for (int language : {0, 1, 2}) {
    for (int code = 1; code <= Max_Event_Code; ++code) {
      SCOPED_TRACE(testing::Message() << "language " << language << " code " << code);
      // At takes the language as an argument, so this loop never switches the current one.
      const QString& long_name = Long_Event_Names.At(language, code);
      const QString& short_name = Short_Event_Names.At(language, code);
      // Codes 52 to 57 are a gap without names. The gap must be the same in all three languages
      // and for both lengths.
      EXPECT_EQ(long_name.isEmpty(), code >= 52 && code <= 57);
      EXPECT_EQ(short_name.isEmpty(), long_name.isEmpty());
      EXPECT_LE(long_name.size(), Max_Long_Event_Name);
      EXPECT_LE(short_name.size(), Max_Short_Event_Name);
    }
  }
  EXPECT_EQ(Long_Event_Names[70], QString());
}

TEST_F(EventsTest, NewGegonosFillsTheRecordAndFreeingClearsTheList) {
  // With mail off, the records built here leave nothing in the global mail queue.
  Settings.EMAIL_HAS = false;
  Tgegonos_type* event = New_Gegonos(12, 13, QStringLiteral("a"), QStringLiteral("b"),
                                     QStringLiteral("c"), 7);
  EXPECT_EQ(event->ROOM_AA, 12);
  EXPECT_EQ(event->CODE, 13);
  EXPECT_EQ(event->DATA0, u"a");
  EXPECT_EQ(event->EXTRA_TEXT, u"b");
  EXPECT_EQ(event->DATA1, u"c");
  EXPECT_EQ(event->STAFF_ID, 7);

  auto* list = new TGegonos_List{event, New_Gegonos(1, 2, {}, {}, {}, 0)};
  // This frees the events and the list and sets the caller's pointer to null. That makes the
  // second call below a call on null, which does nothing.
  Free_Gegonos_List(list);  // the leak checker sees what is not freed
  EXPECT_EQ(list, nullptr);
  Free_Gegonos_List(list);
}

// The recipients and queued events of one test.
class EmailQueueTest : public EventsTest {
 protected:
  void SetUp() override {
    Clear_Rcpt_List();
    Clear_Email_Event_List();
    Settings.EMAIL_HAS = true;
  }
  void TearDown() override {
    Clear_Email_Event_List();
    Clear_Rcpt_List();
    Reset_Settings();
    EventsTest::TearDown();
  }
  static void Add_Recipient(int32_t id, uint32_t mask, bool enabled = true) {
    Email_Rcpt_Obj_Cmd command(EMAIL_RCPT_ADD, id);
    command.GS_SHOW = static_cast<int32_t>(mask);
    command.ENABLED = enabled;
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // calling test.
    ASSERT_TRUE(Apply_Email_Rcpt_Cmd(&command));
  }
  static QList<std::pair<int32_t, int>> Queued() {
    QList<std::pair<int32_t, int>> out;
    // Room and code are copied out under the guard, which is released on return. A test can then
    // take its own guard on the same list.
    TMyThreadList<Email_Gegonos>::ListGuard guard(Email_Events_List);
    for (const Email_Gegonos* e : guard.list()) out.append({e->ROOM_AA, e->CODE});
    return out;
  }
};

TEST_F(EmailQueueTest, TwoRecipientsChoosingTheEventQueueItOnce) {
  // Code 13 is in group 8 and both masks hold that bit, yet the queue must get one entry for the
  // event, not one for each recipient.
  Add_Recipient(1, 1u << 8);
  Add_Recipient(2, (1u << 8) | (1u << 9));
  Set_Test_Now(Encode_Date_Time(2024, 3, 5, 7, 8, 9));
  Queue_Email_Event(101, 13);
  // The clock is released before the entry is read, so the expected time can only have been
  // stamped while queueing.
  Reset_Test_Clock();
  const auto queued = Queued();
  ASSERT_EQ(queued.size(), 1);
  EXPECT_EQ(queued[0], std::make_pair(int32_t{101}, 13));
  TMyThreadList<Email_Gegonos>::ListGuard guard(Email_Events_List);
  EXPECT_DOUBLE_EQ(guard.list()[0]->TIME, Encode_Date_Time(2024, 3, 5, 7, 8, 9));
}

TEST_F(EmailQueueTest, WhatIsNotQueued) {
  Add_Recipient(1, 0x3FFFFFFF, /*enabled=*/false);
  Add_Recipient(2, 1u << 9);
  Add_Recipient(3, 1u << 10);
  Add_Recipient(4, 1u << 8);  // fourth: no mask slot
  Queue_Email_Event(101, 1);   // "Letting" has no group
  // The disabled recipient takes the first slot with a mask of 0, and the next two hold bits 9 and
  // 10. Bit 8 is therefore in no slot, although the fourth recipient has it.
  Queue_Email_Event(101, 13);  // only the fourth recipient and the disabled one want it
  Queue_Email_Event(101, 0);
  Queue_Email_Event(101, 200);
  EXPECT_TRUE(Queued().isEmpty());

  Queue_Email_Event(101, 62);  // group bit 9: the second recipient
  // The same event was accepted one line earlier, so the count of 1 below shows that the switch
  // alone stops the second call.
  Settings.EMAIL_HAS = false;
  Queue_Email_Event(101, 62);
  EXPECT_EQ(Queued().size(), 1);
}

TEST_F(EmailQueueTest, NewGegonosQueuesTheNotice) {
  Add_Recipient(1, 1u << 28);
  // The returned record is deleted at once and the notice is still found afterwards, so the queue
  // holds an object of its own.
  delete New_Gegonos(5, EV_DISCONNECTED, {}, {}, {}, 0);
  delete New_Gegonos(5, 1, {}, {}, {}, 0);
  EXPECT_EQ(Queued(), (QList<std::pair<int32_t, int>>{{5, EV_DISCONNECTED}}));
}

class GSObjectTest : public EventsTest {
 protected:
  void SetUp() override { Set_Test_Now(Encode_Date_Time(2024, 3, 5, 7, 8, 9)); }
  void TearDown() override {
    Reset_Test_Clock();
    EventsTest::TearDown();
  }
};

TEST_F(GSObjectTest, LineWithoutRoom) {
  // Without a room the label is a placeholder and both kind and AA are -1. Name and image are
  // shown as passed in, not looked up from code 11.
  const TGS_Object line(nullptr, QStringLiteral("x"), QStringLiteral("Program start"), -1, 11);
  EXPECT_EQ(line.ROOM_LABEL, u"**** ??? ****");
  EXPECT_EQ(line.DEVICE_KIND, -1);
  EXPECT_EQ(line.ROOM_AA, -1);
  EXPECT_EQ(line.DATE_STR, u"05/03/2024");
  EXPECT_EQ(line.TIME_STR, u"07:08:09");
  EXPECT_EQ(line.EVENT_NAME, u"Program start");
  EXPECT_EQ(line.EXTRA_TEXT, u"x");
  EXPECT_EQ(line.IMAGE, -1);
  EXPECT_EQ(line.CODE, 11);
}

TEST_F(GSObjectTest, RoomLabels) {
  struct Case {
    int16_t kind;
    const char* customer;
    int language;
    const char* label;
  };
  // A guest room shows the translated word, a space and its title, and ignores the customer name.
  // The automation and QUARLEN kinds join their word to the title without a space, a shop shows
  // the customer name, and an unknown kind such as 42 shows the bare title.
  const Case cases[] = {
      {XPORT_ROOM, "SMITH", LANG_ENGLISH, "Room 101"},
      {XPORT_ROOM, "", LANG_GREEK, "Δωμάτιο 101"},
      {XPORT_ROOM, "", LANG_GERMAN, "Zimmer 101"},
      {XPORT_AUTOMATION, "", LANG_GERMAN, "AUTOMATISMUS101"},
      {XPORT_QUARLEN, "", LANG_GREEK, "QUARLEN101"},
      {XPORT_SHOP, "Bar", LANG_ENGLISH, "Bar"},
      {42, "", LANG_ENGLISH, "101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Set_Language(c.language);
    TRoom room;
    room.AA = 7;
    room.XPORT_TYPE = c.kind;
    room.TITLE = QStringLiteral("101");
    room.CUSTOMER_NAME = QString::fromUtf8(c.customer);
    // The image is written straight into the table so that the expected 5 does not depend on any
    // mask. The base teardown restores it.
    Event_Image_Table[13] = 5;
    const TGS_Object line(&room, {}, Short_Event_Names[13], Event_Image_Of(13), 13);
    EXPECT_EQ(line.ROOM_LABEL, QString::fromUtf8(c.label));
    EXPECT_EQ(line.DEVICE_KIND, c.kind);
    EXPECT_EQ(line.ROOM_AA, 7);
    EXPECT_EQ(line.IMAGE, 5);

    const TGS_Object copy(line);
    EXPECT_EQ(copy.ROOM_LABEL, line.ROOM_LABEL);
    EXPECT_EQ(copy.EVENT_NAME, line.EVENT_NAME);
    EXPECT_EQ(copy.DATE_STR, line.DATE_STR);
    EXPECT_EQ(copy.CODE, 13);
  }
}

TEST(PersonWords, KindWordsAndSlotLabels) {
  struct Kind {
    int kind;
    int language;
    const char* word;
  };
  // Kind 4 gives the same word even for language 9, while kinds 1 and 5 give an empty text for the
  // unknown language 3. Kinds 0 and 6 lie outside the known range and have no word.
  const Kind kinds[] = {{1, 0, "customer"}, {2, 1, "καμαριέρα"}, {3, 2, "Techniker"},
                        {1, 3, ""},         {4, 1, "master"},    {4, 9, "master"},
                        {5, 0, "staff"},    {5, 1, "υπάλληλος"}, {5, 2, "Personal"},
                        {5, 3, ""},         {0, 0, ""},          {6, 0, ""}};
  for (const Kind& k : kinds)
    EXPECT_EQ(Person_Kind_Word(k.kind, k.language), QString::fromUtf8(k.word))
        << k.kind << " " << k.language;

  struct Slot {
    int position;
    int language;
    const char* label;
  };
  // Positions count from 0 and labels from 1, so position 6 reads "Gast 7". Position 7 gets a star
  // instead of a number, and positions beyond it or below 0 give a single blank, not an empty
  // text.
  const Slot labels[] = {{0, 0, "customer 1"}, {6, 2, "Gast 7"}, {3, 1, "πελάτης 4"},
                        {7, 0, " *"},         {8, 0, " "},      {-1, 1, " "}};
  for (const Slot& s : labels)
    EXPECT_EQ(Key_Slot_Label(s.position, s.language), QString::fromUtf8(s.label))
        << s.position << " " << s.language;
}

}  // namespace
}  // namespace zento
