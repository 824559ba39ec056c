// The room window's key panel against the real ZENTO_CS: rented room 101 and its suite
// twin 102 hold key 7003 in slot 3. Rooms 12B and 12 ticked in the extra-rooms picker
// share the key (the station stores the shares), "12B" removed alone and then the rest
// removed at once leave no share; erasing key 3 clears it in the room and its twin, and
// the station's push redraws the slot empty.
#include "workstation/roomwindow/tests/netns/room_window_station_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <signal.h>

#include <algorithm>

#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_copy_to_cs.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws_room_window_station_test {
namespace {

constexpr int32_t Key_Id = 7003;

// Adds the rooms the key test needs to the base fixture's room 101, all written in SetUp and so
// before the test starts the station. Requests are checked by the bytes the window sent, and their
// effect by polling the station's database, the window's grid and the workstation's model, since
// each of these catches up in its own time.
class RoomWindowKeysTest : public RoomWindowStationTest {
 protected:
  void SetUp() override {
    RoomWindowStationTest::SetUp();
    // A skip or a failed ASSERT in the base SetUp returns only from that function, so it has to be
    // tested here before room_aa_ is used.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Set_Int("CONTR_YES", 1));
    ASSERT_TRUE(Set_Int("DELKEYENAB", 1));
    // The twin's AA is needed before the pair can be written, because each row's TWIN_AA names the
    // other.
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, OROFOS) values (102, 0, ?, 1) returning AA"),
                    {static_cast<qint64>(0x0200000000D2)}, &twin_aa_));
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, RLETTER, XPORT_TYPE, MAC, OROFOS) values (12, 'B', 0, ?, 1) "
                                   "returning AA"),
                    {static_cast<qint64>(0x0200000000D3)}, &room_12b_));
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, OROFOS) values (12, 0, ?, 1) returning AA"),
                    {static_cast<qint64>(0x0200000000D4)}, &room_12_));
    // Flag 5 of the first slot's word pairs the suite.
    ASSERT_TRUE(Run(QStringLiteral("update ROOMS set IS_RENTED = 1, CUSTOMER_NAME = 'SMITH', "
                                   "HMERA_RENTED = dateadd(-1 day to cast(current_date as timestamp)), "
                                   "HMERA_TO_FREE = dateadd(3 day to cast(current_date as timestamp)), "
                                   "FAC1 = 16, TWIN_AA = ?, KEY3 = ? where AA = ?"),
                    {twin_aa_, Key_Id, room_aa_}));
    // The pair has to stand in both rows: 16 is 1 << 4, the fifth flag counted from one, and
    // TWIN_AA points back at room 101.
    ASSERT_TRUE(Run(QStringLiteral("update ROOMS set FAC1 = 16, TWIN_AA = ?, KEY3 = ? where AA = ?"),
                    {room_aa_, Key_Id, twin_aa_}));
  }
  int Key3_Of(int32_t aa) { return Value(QStringLiteral("select KEY3 from ROOMS where AA = ?"), {aa}).toInt(); }
  // Counts only shares whose master is room 101, so a result of 1 also rules out a duplicate row.
  int Shares_To(int32_t member_aa) {
    return Value(QStringLiteral("select count(*) from EXTRA_KEYS where MASTER_DB_AA = ? and ROOM_DB_AA = ?"),
                 {room_aa_, member_aa})
        .toInt();
  }
  QStringList Grid_Rows() const {
    QStringList rows;
    for (int i = 0; i < form_->Extra_Rooms_Grid->count(); ++i) rows << form_->Extra_Rooms_Grid->item(i)->text();
    return rows;
  }
  void Select_Row(const QString& text) {
    // Matching the end of the text keeps the two rooms apart: a row ending in "12" does not match
    // "12B". Exactly one row must match, and a failure here leaves only this helper, so the caller
    // checks HasFatalFailure.
    const QList<QListWidgetItem*> found = form_->Extra_Rooms_Grid->findItems(text, Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1) << Grid_Rows().join(',').toStdString();
    form_->Extra_Rooms_Grid->setCurrentItem(found.front());
  }

  int twin_aa_ = 0;
  int room_12b_ = 0;
  int room_12_ = 0;
};

TEST_F(RoomWindowKeysTest, ExtraRoomsAreSharedAndRemovedAndTheErasedKeyLeavesTheRoomAndItsTwin) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation();
  if (HasFatalFailure()) return;
  // Start_Workstation waits for room 101 alone; the picker can offer room 12 only once it is in
  // the model too.
  ASSERT_TRUE(processUntil([&] { return ws::Get_Room_By_AA(room_12_) != nullptr; }, 10000));
  Open_Room(0);
  if (HasFatalFailure()) return;
  form_->Show_Key_Slot(3);
  ASSERT_EQ(form_->Key_Id_Label->text(), QString::number(Key_Id));
  ASSERT_TRUE(form_->Extra_Add_Btn->isEnabled());

  // The picker over the window: 12B and 12 ticked and applied, then closed.
  QStringList listed;
  int picked = 0;
  // The click on Extra_Add_Btn does not return while the modal picker is open, so a timer started
  // beforehand works the picker from inside that click.
  QTimer picker_hand;
  picker_hand.setInterval(50);
  QObject::connect(&picker_hand, &QTimer::timeout, [&] {
    // Until the picker is the active modal window the cast gives null, and the next tick, 50 ms
    // later, tries again.
    auto* picker = dynamic_cast<ws::TForm_Copy_To_CS*>(QApplication::activeModalWidget());
    if (picker == nullptr) return;
    // Stopped first so that a further tick cannot tick and save the rooms a second time.
    picker_hand.stop();
    for (int i = 0; i < picker->Select_Rooms_Box->count(); ++i) {
      QListWidgetItem* item = picker->Select_Rooms_Box->item(i);
      listed << item->text();
      const int32_t aa = item->data(Qt::UserRole).toInt();
      if (aa == room_12b_ || aa == room_12_) {
        item->setCheckState(Qt::Checked);
        ++picked;
      }
    }
    picker->SaveBtnClick();
    picker->CloseBtn->click();
  });
  picker_hand.start();
  // requests_ records only what the window itself sends; the query in Open_Room goes straight
  // through the link and is not in it.
  const std::size_t before_add = requests_.size();
  QTest::mouseClick(form_->Extra_Add_Btn, Qt::LeftButton);
  // Covers the case where no picker appeared and the timer is still running.
  picker_hand.stop();
  ASSERT_EQ(picked, 2) << listed.join(',').toStdString();
  ASSERT_GT(requests_.size(), before_add);
  EXPECT_EQ(requests_.back()[0], 9);
  EXPECT_EQ(requests_.back()[1], 12);
  ASSERT_TRUE(processUntil([&] { return Shares_To(room_12b_) == 1 && Shares_To(room_12_) == 1; }, 10000))
      << station->readAllStandardError().right(3000).toStdString();
  // The stored shares do not prove that the push has arrived, so the grid gets its own wait.
  ASSERT_TRUE(processUntil([&] { return Grid_Rows().size() >= 2; }, 10000)) << "the push redraws the slot";

  // "12B" alone: 25/3 for the owner's slot and the room.
  Select_Row(QStringLiteral("12B"));
  if (HasFatalFailure()) return;
  dialogs_.fake.answer(6);
  form_->Extra_Remove(false);
  ASSERT_EQ(requests_.back()[0], 25);
  EXPECT_EQ(requests_.back()[1], 3);
  const TErase_Extra_Keys_Req one = Decode_Erase_Extra_Keys(requests_.back());
  EXPECT_EQ(one.Owner_AA, room_aa_);
  EXPECT_EQ(one.Slot, 3);
  EXPECT_EQ(one.Extra_AA, room_12b_);
  ASSERT_TRUE(processUntil([&] { return Shares_To(room_12b_) == 0; }, 10000));
  // Checked after the wait for 12B's share to go; earlier it would hold even if the removal were
  // about to take both.
  EXPECT_EQ(Shares_To(room_12_), 1);
  ASSERT_TRUE(processUntil([&] { return Grid_Rows().filter(QStringLiteral("12B")).isEmpty(); }, 10000))
      << Grid_Rows().join(',').toStdString();

  // The rest at once, after the question: 25/31.
  ASSERT_TRUE(processUntil([&] { return Grid_Rows().size() >= 1; }, 1000));
  dialogs_.fake.answer(6);
  // The count is taken before the call, so exactly one new question is required of it.
  const int questions = dialogs_.fake.count(QStringLiteral("Message_Dialog"));
  form_->Extra_Remove(true);
  ASSERT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), questions + 1);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("This will remove")))
      << dialogs_.fake.calls().last().toStdString();
  EXPECT_EQ(requests_.back()[0], 25);
  EXPECT_EQ(requests_.back()[1], 31);
  EXPECT_TRUE(processUntil([&] { return Shares_To(room_12_) == 0; }, 10000));

  // Erasing key 3: asked, 9/7 with the slot; the station clears it in both rooms.
  dialogs_.fake.answer(6);
  form_->Erase_Key_BtnClick();
  ASSERT_FALSE(dialogs_.fake.calls().isEmpty());
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("Erase room key 3 ?")))
      << dialogs_.fake.calls().last().toStdString();
  const TReq_Bytes erase = requests_.back();
  EXPECT_EQ(erase[0], 9);
  EXPECT_EQ(erase[1], 7);
  EXPECT_EQ(erase[6], 3);
  EXPECT_EQ(Decode_Room_Command(erase).Room_AA, room_aa_);
  // Byte 6 carries the slot, and everything after it must be zero.
  EXPECT_TRUE(std::all_of(erase.begin() + 7, erase.end(), [](uint8_t byte) { return byte == 0; }));
  // The request names room 101 only, so the twin's cleared KEY3 shows the station followed the
  // pair.
  ASSERT_TRUE(processUntil([&] { return Key3_Of(room_aa_) == 0 && Key3_Of(twin_aa_) == 0; }, 10000))
      << station->readAllStandardError().right(3000).toStdString();
  EXPECT_TRUE(processUntil([&] { return form_->Key_Id_Label->text() == QStringLiteral("0"); }, 10000))
      << form_->Key_Id_Label->text().toStdString();
  // The redraw must stay on the erased slot and not jump to another.
  EXPECT_EQ(form_->Shown_Slot(), 3);
  // The model's keys count from zero, so index 2 is slot 3.
  EXPECT_EQ(ws::Get_Room_By_AA(twin_aa_)->Key_Id[2], 0);
  form_->Finish();

  // TearDown stops the link again, so Stop runs twice on the same link.
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento::ws_room_window_station_test
