/*
 * Exercises the e-mail notice data: a recipient list changed by commands, three mask slots derived
 * from its first three positions, events rendered as HTML rows, and queued mails. Recipients,
 * waiting events and mails live in global lists, so the fixture resets them before a test and
 * frees them after it. The recipient tests send a command through Apply_Email_Rcpt_Cmd and then
 * read back list order and slots, which have to agree after each change. A row depends on the
 * event's room, code and time, so that test fixes language, room list and clock before it builds
 * the event.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/notices/email_notices.h"
#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room_records.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

class EmailNoticesTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Global_Lists(); }
  void TearDown() override {
    Reset_Test_Clock();
    Free_Global_Lists();
  }

  static bool Apply(uint8_t command, int32_t id, int32_t mask = 0, bool enabled = true) {
    Email_Rcpt_Obj_Cmd cmd(command, id);
    cmd.SetName(QStringLiteral("Recipient ") + QString::number(id));
    cmd.SetAddress(QString::number(id) + QStringLiteral("@hotel.example"));
    cmd.GS_SHOW = mask;
    cmd.ENABLED = enabled;
    return Apply_Email_Rcpt_Cmd(&cmd);
  }
  static std::array<int32_t, 3> Slots() {
    return {Email_Rcpt_Mask(0), Email_Rcpt_Mask(1), Email_Rcpt_Mask(2)};
  }
  static QList<int32_t> Ids() {
    QList<int32_t> ids;
    // The guard holds the list only for this loop. Plain ids are copied out, so the result stays
    // usable once the guard is gone.
    TMyThreadList<Email_Rcpt_Obj>::ListGuard guard(Email_Rcpt_List);
    for (const Email_Rcpt_Obj* r : guard.list()) ids << r->AA;
    return ids;
  }
};

using Slots_t = std::array<int32_t, 3>;

TEST_F(EmailNoticesTest, RecipientFieldsAndCopy) {
  Email_Rcpt_Obj r(12);
  EXPECT_EQ(r.AA, 12);
  EXPECT_TRUE(r.NAME.isEmpty());
  EXPECT_TRUE(r.ADDRESS.isEmpty());
  EXPECT_EQ(r.GS_SHOW, 0);
  EXPECT_TRUE(r.ENABLED);

  // Both texts are one character over their limit: 51 is cut to 50 and 101 to 100. The name uses a
  // letter of two UTF-8 bytes, so a limit counted in bytes would fail here.
  r.SetName(QString(51, u'Ω'));
  r.SetAddress(QString(101, u'a'));
  EXPECT_EQ(r.NAME, QString(50, u'Ω'));
  EXPECT_EQ(r.ADDRESS, QString(100, u'a'));

  Email_Rcpt_Obj_Cmd cmd(EMAIL_RCPT_UPDATE, 30);
  cmd.SetName(QStringLiteral("Reception"));
  cmd.SetAddress(QStringLiteral("desk@hotel.example"));
  cmd.GS_SHOW = 0x100;
  cmd.ENABLED = false;
  // A null command leaves the recipient as it was, with id 12. The real command then replaces the
  // id too, not just the texts and the mask.
  r.Copy_From_Cmd(nullptr);
  EXPECT_EQ(r.AA, 12);
  r.Copy_From_Cmd(&cmd);
  EXPECT_EQ(r.AA, 30);
  EXPECT_EQ(r.NAME, QStringLiteral("Reception"));
  EXPECT_EQ(r.ADDRESS, QStringLiteral("desk@hotel.example"));
  EXPECT_EQ(r.GS_SHOW, 0x100);
  EXPECT_FALSE(r.ENABLED);
}

TEST_F(EmailNoticesTest, WantsEventByGroup) {
  // A code maps to a group, and the group number is the bit tested in the mask: code 13 is in
  // group 8, so 0x100 wants it and 0x200 does not. The rows with mask -1 have every bit set, which
  // shows that codes without a group are refused whatever the mask holds.
  const struct {
    int32_t mask;
    bool enabled;
    int code;
    bool wants;
  } cases[] = {
      {1 << 8, true, 13, true},       // fire alarm: group bit 8
      {1 << 8, false, 13, false},     // disabled
      {1 << 9, true, 13, false},
      {-1, true, 1, false},           // "Letting" has no group
      {-1, true, 26, false},
      {-1, true, 0, false},
      {-1, true, 70, false},
      {1 << 19, true, 10, true},      // 10 and 49 share a group
      {1 << 19, true, 49, true},
      {1 << 29, true, 67, true},
      {1 << 28, true, 64, true},
  };
  for (const auto& c : cases) {
    Email_Rcpt_Obj r(1);
    r.GS_SHOW = c.mask;
    r.ENABLED = c.enabled;
    EXPECT_EQ(r.Wants_Event(c.code), c.wants) << c.code << " " << std::hex << c.mask;
  }
}

TEST_F(EmailNoticesTest, MaskSlotsFollowTheListPositions) {
  EXPECT_EQ(Slots(), (Slots_t{0, 0, 0}));
  EXPECT_TRUE(Apply(EMAIL_RCPT_ADD, 1, 0x1));
  EXPECT_TRUE(Apply(EMAIL_RCPT_ADD, 2, 0x2));
  EXPECT_EQ(Slots(), (Slots_t{0x1, 0x2, 0}));
  EXPECT_TRUE(Apply(EMAIL_RCPT_ADD, 3, 0x4));
  EXPECT_TRUE(Apply(EMAIL_RCPT_ADD, 4, 0x8));
  // The fourth recipient's 0x8 shows nowhere yet: it is in the list, but only positions 0 to 2
  // have a slot.
  EXPECT_EQ(Slots(), (Slots_t{0x1, 0x2, 0x4}));

  // Deleting the first moves every recipient up: the fourth gets the third slot.
  EXPECT_TRUE(Apply(EMAIL_RCPT_DELETE, 1));
  EXPECT_EQ(Ids(), (QList<int32_t>{2, 3, 4}));
  EXPECT_EQ(Slots(), (Slots_t{0x2, 0x4, 0x8}));

  // A disabled recipient keeps its place with a slot of 0.
  EXPECT_TRUE(Apply(EMAIL_RCPT_UPDATE, 3, 0x40, false));
  EXPECT_EQ(Slots(), (Slots_t{0x2, 0, 0x8}));
  EXPECT_TRUE(Apply(EMAIL_RCPT_UPDATE, 3, 0x40, true));
  EXPECT_EQ(Slots(), (Slots_t{0x2, 0x40, 0x8}));

  // Deleting from the middle, then past the third position.
  EXPECT_TRUE(Apply(EMAIL_RCPT_ADD, 5, 0x10));
  // Id 5 sat at position 3, beyond the slots, so they stay as they were. Id 3 sits at position 1,
  // so deleting it pulls id 4 up and leaves the last slot 0.
  EXPECT_TRUE(Apply(EMAIL_RCPT_DELETE, 5));
  EXPECT_EQ(Slots(), (Slots_t{0x2, 0x40, 0x8}));
  EXPECT_TRUE(Apply(EMAIL_RCPT_DELETE, 3));
  EXPECT_EQ(Slots(), (Slots_t{0x2, 0x8, 0}));

  // Unknown ids and commands change nothing.
  EXPECT_FALSE(Apply(EMAIL_RCPT_UPDATE, 99, 0xFF));
  EXPECT_FALSE(Apply(EMAIL_RCPT_DELETE, 99));
  EXPECT_FALSE(Apply(9, 2, 0xFF));
  EXPECT_FALSE(Apply_Email_Rcpt_Cmd(nullptr));
  EXPECT_EQ(Ids(), (QList<int32_t>{2, 4}));
  EXPECT_EQ(Slots(), (Slots_t{0x2, 0x8, 0}));

  Clear_Rcpt_List();
  EXPECT_EQ(Email_Rcpt_List.Count(), 0);
  EXPECT_EQ(Slots(), (Slots_t{0, 0, 0}));
  EXPECT_EQ(Email_Rcpt_Mask(-1), 0);
  EXPECT_EQ(Email_Rcpt_Mask(3), 0);
}

TEST_F(EmailNoticesTest, RecipientCopiesTheCommandValues) {
  Email_Rcpt_Obj_Cmd cmd(EMAIL_RCPT_ADD, 7);
  cmd.SetName(QStringLiteral("Υποδοχή"));
  cmd.SetAddress(QStringLiteral("a@b.example"));
  cmd.GS_SHOW = 0x300;
  ASSERT_TRUE(Apply_Email_Rcpt_Cmd(&cmd));
  // The guard must live to the end of the test because r points into the list.
  TMyThreadList<Email_Rcpt_Obj>::ListGuard guard(Email_Rcpt_List);
  ASSERT_EQ(guard.list().size(), 1);
  const Email_Rcpt_Obj* r = guard.list().first();
  EXPECT_NE(r, &cmd);
  EXPECT_EQ(r->AA, 7);
  EXPECT_EQ(r->NAME, QStringLiteral("Υποδοχή"));
  EXPECT_EQ(r->ADDRESS, QStringLiteral("a@b.example"));
  EXPECT_EQ(r->GS_SHOW, 0x300);
  EXPECT_TRUE(r->ENABLED);
}

TEST_F(EmailNoticesTest, HtmlRowAndTable) {
  Set_Language(LANG_ENGLISH);
  TRoom* room = New_Room_Rec();
  room->AA = 5;
  room->TITLE = QStringLiteral("101A");
  Rooms_List.Add(room);
  // The clock is set before the event is built because the constructor stamps TIME. The one-digit
  // day, month and hour reveal a missing zero or a swapped day and month.
  Set_Test_Now(Encode_Date_Time(2024, 5, 7, 9, 3, 5));
  // The row keeps its separators under other regional settings.
  ScopedFormatSettings german(QLocale(QLocale::German, QLocale::Germany));

  // The event holds the room's AA, 5, while the row shows its title, 101A. The event name follows
  // the English setting, but the word before the title stays Greek.
  const Email_Gegonos fire(5, 13);
  EXPECT_EQ(fire.TIME, Now());
  EXPECT_EQ(fire.Html_Row(),
            QStringLiteral("<tr><td>07/05/2024 09:03:05</td><td>Δωμάτιο: <b>101A</b></td>"
                           "<td>fire ALARM</td></tr>"));
  // Without a room, a named code or a matching room record the whole row is empty, never half
  // filled.
  EXPECT_EQ(Email_Gegonos(-1, 13).Html_Row(), QString());
  EXPECT_EQ(Email_Gegonos(5, 0).Html_Row(), QString());
  EXPECT_EQ(Email_Gegonos(6, 13).Html_Row(), QString());  // no such room

  const Email_Obj mail(fire.Html_Row(), QStringLiteral("a@b.example,c@d.example"));
  EXPECT_EQ(mail.ADDRESSES, QStringLiteral("a@b.example,c@d.example"));
  EXPECT_EQ(mail.Html_Table(), QStringLiteral("<table border=\"1\">") + fire.Html_Row() +
                                   QStringLiteral("</table>"));
  EXPECT_EQ(Email_Obj(QString(), QString()).Html_Table(),
            QStringLiteral("<table border=\"1\"></table>"));
}

TEST_F(EmailNoticesTest, DeleteAndClearTheQueues) {
  auto* first = new Email_Obj(QStringLiteral("1"), QString());
  auto* second = new Email_Obj(QStringLiteral("2"), QString());
  auto* third = new Email_Obj(QStringLiteral("3"), QString());
  Emails_List.Add(first);
  Emails_List.Add(second);
  Emails_List.Add(third);
  // Deletion goes by position. With three mails, 3 is one past the end, so both it and -1 are
  // ignored.
  Delete_Email_Obj(3);
  Delete_Email_Obj(-1);
  EXPECT_EQ(Emails_List.Count(), 3);
  Delete_Email_Obj(1);
  // Comparing pointers shows that the neighbours are the same objects in the same order.
  EXPECT_EQ(Emails_List.RawList(), (QList<Email_Obj*>{first, third}));
  Clear_Email_List();
  EXPECT_EQ(Emails_List.Count(), 0);

  Email_Events_List.Add(new Email_Gegonos(1, 13));
  Email_Events_List.Add(new Email_Gegonos(2, 14));
  Clear_Email_Event_List();
  EXPECT_EQ(Email_Events_List.Count(), 0);

  // What is left at the end is freed with the global lists (the leak checker watches).
  Email_Events_List.Add(new Email_Gegonos(3, 13));
  Emails_List.Add(new Email_Obj(QString(), QString()));
  ASSERT_TRUE(Apply(EMAIL_RCPT_ADD, 1, 0x1));
  Free_Global_Lists();
  EXPECT_EQ(Email_Rcpt_Mask(0), 0);
  // The lists are made again because TearDown frees them once more.
  Make_Global_Lists();
}

}  // namespace
}  // namespace zento
