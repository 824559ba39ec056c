// The note popup on the station's own database: "Yes" to "Clear message ?" empties the
// room's note in ROOMS, "No" leaves the stored note as it was written, quotes and all.
#include <gtest/gtest.h>

#include <QWidget>

#include "components/jv_outlook_panel.h"
#include "components/msg_box_logic.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "database/data_module.h"
#include "mainwindow/inmsg_form.h"
#include "mainwindow/station_database.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/scoped_fake.h"
#include "testkit/temp_database.h"
#include "testkit/temp_program_folder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Drives the note popup against a fresh copy of the template database, with the question answered
// by a fake. The room is saved through dm1, its popup is opened and closed twice, and its row in
// ROOMS is read back. Clearing the note goes through the SQL thread's queue, so the emptied row is
// looked for after that thread has stopped but before the database itself stops.
class NotePopupDbTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Set_Language(LANG_ENGLISH);
    Reset_Global_Lists();
    QString why;
    ASSERT_TRUE(program_.make(&why)) << why.toStdString();
    ASSERT_TRUE(copy_.copyTemplate(&why)) << why.toStdString();
  }
  void TearDown() override {
    Reset_Global_Lists();
    DB_INIT = false;
  }
  // Closes the room's open popup with that answer to the question; the SQL thread's queue
  // is written afterwards when asked.
  void Close_Note(TRoom* room, int answer) {
    TForm_INMSG* popup = TForm_INMSG::Open_Popup_Of(room);
    ASSERT_NE(popup, nullptr);
    // The answer must be set before the close that brings up the question.
    dialogs_.fake.answer(answer);
    popup->Panel1->ClosePanel();
    // Qt destroys an object given to deleteLater when this event is delivered. No event loop runs
    // here, so it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TForm_INMSG::Open_Popup_Of(room), nullptr);
  }

  testkit::TempProgramFolder program_;
  testkit::TempDatabase copy_;
  testkit::ScopedFakeMessageBox boxes_;
  testkit::ScopedFake<testkit::FakeDialogs, TDialogService> dialogs_;
};

TEST_F(NotePopupDbTest, YesEmptiesTheStoredNoteAndNoLeavesItAsWritten) {
  // Quotes and a comment mark would break SQL text joined from strings, so an exact read-back
  // shows that the note travels as data.
  const QString note = QStringLiteral("Mr O'Brien: \"late\" check-out; 'x' -- 1=1");
  StationDatabase database([] { return true; }, [](int) {});
  ASSERT_TRUE(database.Start({copy_.folder()})) << database.Failure_Text().toStdString();
  TRoom* room = New_Room_Rec();
  room->ROOM_NAME = 101;
  room->TITLE = QStringLiteral("101");
  room->IN_MSG = note;
  const int32_t aa = dm1->Save_Room(room);
  ASSERT_GT(aa, 0);
  Rooms_List.Add(room);
  const auto stored = [&] {
    return dm1->QFind(QStringLiteral("select IN_MSG from ROOMS where AA = ?"), {aa}).toString();
  };
  EXPECT_EQ(stored(), note) << "the note is stored unchanged";

  QWidget work_area;
  ASSERT_NE(Show_Note_Popup(room, &work_area, QRect(0, -20, 64, 20), {}), nullptr);
  Close_Note(room, mrNo);
  EXPECT_EQ(room->IN_MSG, note);

  ASSERT_NE(Show_Note_Popup(room, &work_area, QRect(0, -20, 64, 20), {}), nullptr);
  Close_Note(room, mrYes);
  EXPECT_TRUE(room->IN_MSG.isEmpty());
  // Ending the thread writes what is still queued; a read before this could find the old note.
  database.Stop_SQL_Thread();
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 2);
  database.Stop();
}

}  // namespace
}  // namespace zento
