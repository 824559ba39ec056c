// The main window's room popups: a due wake-up call rings from the main timer with its
// popup, sound, event line and event; the popups' mute button and close; the note popup
// from the main timer, once per room, and its question on closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "components/jv_outlook_panel.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/views/events_list_logic.h"
#include "mainwindow/form1.h"
#include "mainwindow/inmsg_form.h"
#include "mainwindow/main_timer.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/wkup_form.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_sounds.h"
#include "testkit/fakes/scoped_fake.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

const TDateTime Popup_Due = Encode_Date(2024, 3, 14) + Encode_Time(7, 0, 0);
// Date values count in days, so a second is a fraction of a day and can be added to Popup_Due
// directly.
constexpr double Popup_Second = 1.0 / Secs_Per_Day;

using ScopedFakeDialogs = testkit::ScopedFake<testkit::FakeDialogs, TDialogService>;

class RoomPopupsTest : public testkit::QtAppTest {
 protected:
  // The fakes are members and outlive a restart of the fixture within a test, so SetUp clears
  // their records itself. Lists and settings are reset before the form is built on them.
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    Set_Language(LANG_ENGLISH);
    data_.fake.clear();
    player_.clear();
    player_.playing.fill(false);
    form_ = std::make_unique<TForm1>();
    form_->Desk().Alarm_Sounds().Set_Module(&player_);
  }
  void TearDown() override {
    // Popups are top-level windows of their own, so they are deleted here, before the form and the
    // records go.
    for (TForm_WKUP* popup : TForm_WKUP::Open_Popups()) delete popup;
    form_.reset();
    Reset_Global_Lists();
    Reset_Settings();
    // The test clock is global and would otherwise carry over into the next test.
    Reset_Test_Clock();
  }
  TRoom* Room(const QString& title, bool guest_inside) {
    TRoom* room = New_Room_Rec();
    // AA follows the list's length, so the first room gets 1, the number seen later in
    // "Save_Room(1)".
    room->AA = Rooms_List.Count() + 1;
    room->ROOM_NAME = title.toInt();
    room->TITLE = title;
    room->Lock_Live()->INSIDE_KIND = guest_inside ? 1 : 0;
    Rooms_List.Add(room);
    return room;
  }
  void Call(TRoom* room, const QString& message) { Add_Wake_Up_Call(room, Popup_Due, false, message); }
  // A main-timer tick at that time.
  void Tick_At(TDateTime now) {
    // The clock is set before the handler runs, because the tick compares it with the due times.
    // The handler is called directly, so no test waits for a real timer.
    Set_Test_Now(now);
    form_->Main_Timer().MainTimerTimer();
    QCoreApplication::sendPostedEvents();
  }
  // Counts visible windows, so a popup that has closed but is not yet freed is left out.
  static QList<TForm_INMSG*> Note_Popups() {
    QList<TForm_INMSG*> out;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* popup = dynamic_cast<TForm_INMSG*>(widget); popup && popup->isVisible()) out << popup;
    return out;
  }

  // The fakes stand before form_ and are therefore destroyed after it.
  testkit::FakeSounds player_;
  testkit::ScopedFakeDataModule data_;
  ScopedFakeDialogs dialogs_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(RoomPopupsTest, ADueCallWithTheGuestInRingsWithPopupSoundLineAndEvent) {
  // Ringing and sound are separate outcomes: a muted call still shows its popup and writes its
  // event, but plays nothing.
  struct RingCase {
    const char* what;
    bool guest;
    uint8_t mutesnd;
    bool rings;
    bool sound;
  };
  const RingCase cases[] = {
      {"the guest in the room", true, 0, true, true},
      {"the wake-up sound muted", true, 0x10, true, false},
      {"nobody in the room", false, 0, false, false},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh form and empty lists. The framework has already run SetUp, so
    // TearDown comes first.
    TearDown();
    SetUp();
    Settings.MUTESND = c.mutesnd;
    TRoom* room = Room(QStringLiteral("101"), c.guest);
    Call(room, QStringLiteral("taxi at 8"));
    // The list is sorted for a moment 30 seconds before the call, so the call still lies ahead.
    // The tick 2 seconds early must open nothing; the one 0.4 seconds late must ring, since ticks
    // do not hit the due time exactly.
    Sort_Wake_Up_List(Popup_Due - 30 * Popup_Second);
    Tick_At(Popup_Due - 2 * Popup_Second);
    ASSERT_TRUE(TForm_WKUP::Open_Popups().isEmpty());
    Tick_At(Popup_Due + 0.4 * Popup_Second);

    EXPECT_TRUE(Wake_Up_List.isEmpty()) << "a one-off call goes, rung or not";
    EXPECT_EQ(room->WAKE_UP, nullptr);
    // The room is saved in every case, also when nobody is in, because the call has been taken
    // from its record.
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Save_Room")), QStringList({"Save_Room(1)"}));
    EXPECT_EQ(form_->Desk().Alarm_Sounds().Request_Count(Wake_Up_Sound), c.sound ? 1 : 0);
    EXPECT_EQ(player_.calls(), c.sound ? QStringList({"Play(4)"}) : QStringList());
    ASSERT_EQ(TForm_WKUP::Open_Popups().size(), c.rings ? 1 : 0);
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Save_Gegonos")),
              c.rings ? QStringList({"Save_Gegonos(1, 15, , , 0)"}) : QStringList());
    const TEvents_List& events = form_->Desk().Events_List();
    // Line(0) is null when the list has no event, so it is tested before CODE is read.
    EXPECT_EQ(events.Line(0) && events.Line(0)->CODE == EV_WAKEN_UP, c.rings);
    EXPECT_EQ(room->WAKE_STATE, c.rings ? 1 : 0);
    // Without ringing there is no popup, and first() on an empty list would be invalid.
    if (!c.rings) continue;
    TForm_WKUP* popup = TForm_WKUP::Open_Popups().first();
    EXPECT_EQ(popup->Panel1->Title().Caption(), u"101 WAKE UP ALARM");
    EXPECT_EQ(popup->RxLabel1->Caption(), u"07:00");
    EXPECT_EQ(popup->RxLabel1->toolTip(), u"taxi at 8");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->Mute_Btn->isVisibleTo(popup));
  }
}

TEST_F(RoomPopupsTest, MutingOnePopupSilencesTheCallAndTakesEveryMuteButtonAway) {
  TRoom* first = Room(QStringLiteral("101"), true);
  TRoom* second = Room(QStringLiteral("102"), true);
  Call(first, QString());
  Call(second, QString());
  Sort_Wake_Up_List(Popup_Due - 30 * Popup_Second);
  Tick_At(Popup_Due);
  ASSERT_EQ(TForm_WKUP::Open_Popups().size(), 2);
  TAlarm_Sounds& sounds = form_->Desk().Alarm_Sounds();
  // Each room adds its own request for the same sound.
  EXPECT_EQ(sounds.Request_Count(Wake_Up_Sound), 2);
  TForm_WKUP* popup_101 = TForm_WKUP::Open_Popups()[0];
  TForm_WKUP* popup_102 = TForm_WKUP::Open_Popups()[1];

  popup_101->Mute_Btn->click();
  QCoreApplication::sendPostedEvents();
  // One click drops both requests at once, not just the one of the popup's own room.
  EXPECT_EQ(sounds.Request_Count(Wake_Up_Sound), 0) << "muted with reset";
  EXPECT_FALSE(player_.playing[Wake_Up_Sound]);
  // Asks whether the button itself is hidden within its popup, whatever the state of the popup's
  // window.
  EXPECT_FALSE(popup_101->Mute_Btn->isVisibleTo(popup_101));
  EXPECT_FALSE(popup_102->Mute_Btn->isVisibleTo(popup_102));

  // closing a popup ends its room's ringing; the other room still rings
  QPointer<TForm_WKUP> closed(popup_101);
  popup_101->Panel1->ClosePanel();
  // Closing queues the deletion. Outside a running event loop Qt does not carry it out by itself,
  // so the deferred delete is sent by name.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull()) << "the popup frees itself";
  EXPECT_EQ(first->WAKE_STATE, 0);
  // Muting stopped the sound but not the ringing state, which lasts until the room's own popup
  // closes.
  EXPECT_EQ(second->WAKE_STATE, 1);
  EXPECT_EQ(TForm_WKUP::Open_Popups(), QList<TForm_WKUP*>({popup_102}));

  // a popup whose room was deleted meanwhile closes without touching the record
  Rooms_List.Remove(second);
  // The popup is still open when its room is freed, so closing it must find out from the list that
  // the room is gone.
  delete second;
  popup_102->Panel1->ClosePanel();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(TForm_WKUP::Open_Popups().isEmpty());
}

TEST_F(RoomPopupsTest, TheNoteFlagOpensTheRoomsNotePopupOnceAndClosingAsksFirst) {
  TRoom* room = Room(QStringLiteral("101"), true);
  room->IN_MSG = QStringLiteral("Guest's \"birthday\": cake at 20:00");
  // The flag is a request to the main timer: the next tick clears it and opens the popup.
  room->Lock_Live()->IN_MSG_POPUP = true;
  Tick_At(Popup_Due);
  EXPECT_FALSE(room->Lock_Live()->IN_MSG_POPUP) << "the request is taken";
  ASSERT_EQ(Note_Popups().size(), 1);
  TForm_INMSG* popup = Note_Popups().first();
  EXPECT_EQ(popup->Panel1->Title().Caption(), u"101 NOTE");
  EXPECT_EQ(popup->RxLabel1->Caption(), room->IN_MSG);

  // Asking again while the popup is open takes the request without opening a second window.
  room->Lock_Live()->IN_MSG_POPUP = true;
  Tick_At(Popup_Due + Popup_Second);
  EXPECT_EQ(Note_Popups().size(), 1) << "one popup a room";

  // No: the popup closes, the note stays
  dialogs_.fake.answer(mrNo);
  popup->Panel1->ClosePanel();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 1);
  EXPECT_TRUE(dialogs_.fake.messages().first().contains(QStringLiteral("Clear message ?")));
  EXPECT_TRUE(Note_Popups().isEmpty());
  // The text, with its apostrophe and quotes, is unchanged after the answer No.
  EXPECT_EQ(room->IN_MSG, u"Guest's \"birthday\": cake at 20:00");

  // a deleted room's popup closes without asking
  room->Lock_Live()->IN_MSG_POPUP = true;
  Tick_At(Popup_Due + 2 * Popup_Second);
  ASSERT_EQ(Note_Popups().size(), 1);
  Rooms_List.Remove(room);
  delete room;
  // Forgets the earlier question, so a count of 0 below speaks for this closing alone.
  dialogs_.fake.clear();
  Note_Popups().first()->Panel1->ClosePanel();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 0);
  EXPECT_TRUE(Note_Popups().isEmpty());
}

}  // namespace
}  // namespace zento
