// The KO windows over the template database: rows added, edited and deleted through the
// list and its editor end up in KO_DATA and the KO list; the editor's checks refuse in
// their order and keep it open; clicking a title clears its field; with the database lost
// nothing happens but the message.

#include <QAction>
#include <QTest>

#include "components/my_combo_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "pms/windows/form_ko1.h"
#include "pms/windows/form_ko_data.h"
#include "pms/windows/tests/pms_link_harness.h"
#include "pms/windows/tests/pms_windows_fixture.h"
#include "testkit/fakes/fake_key_writer.h"

namespace zento::pms_windows_test {
namespace {

// Drives the KO list window and its editor by clicks, keys and triggered actions, then compares
// the KO_DATA table, the shared KO_List and the grid, which have to agree after a change. An
// editor opened by an action is handled by the callback given to modals_.On, so the callback has
// to be queued before the action is triggered. Tests that start from existing rows insert them
// before the list window is built. The closing test goes further and sends key requests through a
// running PMS link, to see a row made in the editor used there.
class KoWindowsTest : public PmsWindowsTest {
 protected:
  void SetUp() override {
    PmsWindowsTest::SetUp();
    room101_ = Add_Room(101, QStringLiteral("101"));
    room102_ = Add_Room(102, QStringLiteral("102"));
    Add_Room(900, QStringLiteral("Suite 9"), true);  // virtual: never offered
  }

  // The editor's fields as a technician fills them: the symbol typed, the lists chosen by
  // their texts ("" leaves a list empty).
  static void Fill(TForm_KO1& form, int pos, const QString& symbol, const QString& room1, const QString& room2,
                   const QString& access) {
    form.Pos_Edit->SetAsInteger(pos);
    form.Symbol_Edit->setFocus();
    form.Symbol_Edit->selectAll();
    // Emptied by key first: typing an empty symbol sends no keys, so text already in the field
    // would otherwise stay.
    QTest::keyClick(form.Symbol_Edit, Qt::Key_Delete);
    QTest::keyClicks(form.Symbol_Edit, symbol);
    // findText also gives -1 for a text the list does not hold, so a misspelt room or access name
    // here leaves the list empty without any failure.
    form.Select_Room1_Box->setCurrentIndex(room1.isEmpty() ? -1 : form.Select_Room1_Box->findText(room1));
    form.Select_Room2_Box->setCurrentIndex(room2.isEmpty() ? -1 : form.Select_Room2_Box->findText(room2));
    form.Select_Access_Box->setCurrentIndex(access.isEmpty() ? -1 : form.Select_Access_Box->findText(access));
  }
  // The columns are position, symbol, first room, second room and access. Data rows count from 1,
  // and Cells takes the column before the row.
  QStringList Grid_Row(TForm_KO_Data& form, int row) {
    QStringList texts;
    for (int col = 0; col < 5; ++col) texts << form.Grid1->Cells(col, row);
    return texts;
  }
  int KO_Rows() { return Count(QStringLiteral("select count(*) from KO_DATA")); }

  TRoom* room101_ = nullptr;
  TRoom* room102_ = nullptr;
};

TEST_F(KoWindowsTest, AddedRowsAreStoredAsEnteredAndShownInTheGrid) {
  TForm_KO_Data form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_FALSE(form.Grid1->isVisible());  // no data row yet
  // An access kind and no rooms; a symbol of several characters.
  modals_.On<TForm_KO1>([&](TForm_KO1& editor) {
    EXPECT_EQ(editor.Pos_Edit->AsInteger(), 1);  // a new row's values
    EXPECT_EQ(editor.Symbol_Edit->Text(), QString());
    EXPECT_EQ(editor.Select_Access_Box->currentIndex(), -1);
    EXPECT_EQ(editor.Select_Room1_Box->count(), 2);  // the virtual room is not offered
    // Two characters are typed, but the row checked below holds only "M".
    Fill(editor, 3, QStringLiteral("MB"), {}, {}, QStringLiteral("Breakfast"));
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
  });
  form.Add_Action->trigger();
  // Rooms only, the second list alone.
  modals_.On<TForm_KO1>([&](TForm_KO1& editor) {
    Fill(editor, 1, QStringLiteral("B"), {}, QStringLiteral("102"), {});
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
  });
  form.Add_Action->trigger();
  // Proves that both editors really opened; the expectations inside a callback that never ran
  // would be skipped unnoticed.
  EXPECT_EQ(modals_.Pending(), 0u);

  ASSERT_EQ(KO_Rows(), 2);
  // Two rows match, and the expected text is that of the first by AA: position 3, symbol M, no
  // rooms (0 and 0), access 2 for Breakfast.
  EXPECT_EQ(Row(QStringLiteral("select POS_IDX, SYMBOL, ROOM1_AA, ROOM2_AA, ACCESS_IDX from KO_DATA order by AA")),
            QStringLiteral("3|M|0|0|2"));
  // The unused parts are stored differently: a room left empty as 0, an access left empty as -1.
  EXPECT_EQ(Row(QStringLiteral("select ROOM1_AA, ROOM2_AA, ACCESS_IDX from KO_DATA where SYMBOL = 'B'")),
            QStringLiteral("0|%1|-1").arg(room102_->AA));
  ASSERT_TRUE(KO_List);
  ASSERT_EQ(KO_List->size(), 2);
  EXPECT_GT(KO_List->at(0)->AA, 0);
  EXPECT_TRUE(form.Grid1->isVisible());
  // The grid keeps the order of entry, not of position: 3 stands above 1. An empty room or access
  // is shown as a single space.
  EXPECT_EQ(Grid_Row(form, 1), (QStringList{"3", "M", " ", " ", "Breakfast"}));
  EXPECT_EQ(Grid_Row(form, 2), (QStringList{"1", "B", " ", "102", " "}));
}

TEST_F(KoWindowsTest, TheEditorRefusesInItsOrderAndStaysOpen) {
  struct Case {
    const char* what;
    const char* symbol;
    const char* room1;
    const char* room2;
    const char* access;
    const char* refusal;  // "" accepted
  };
  // The first two cases break more than one rule at once, so the message shown tells which check
  // ran first: same rooms, then the symbol, then access against rooms.
  const Case cases[] = {
      {"the same room twice before an empty symbol", "", "101", "101", "", "Selected rooms are same."},
      {"an empty symbol before access and rooms", "", "101", "", "Parking", "Symbol cannot be empty."},
      {"access and rooms", "X", "", "102", "Parking",
       "Both Access and Rooms selected.\rClear one of them\r(click on title of the components)"},
      {"only the second room", "X", "", "102", "", ""},
      {"two rooms", "X", "101", "102", "", ""},
      {"access alone", "X", "", "", "Lunch", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the messages of earlier cases would still be counted in the comparison below.
    dialogs_.fake.clear();
    TForm_KO1 form;
    ASSERT_TRUE(testkit::Show_Active(&form));
    Fill(form, 1, QString::fromUtf8(c.symbol), QString::fromLatin1(c.room1), QString::fromLatin1(c.room2),
         QString::fromLatin1(c.access));
    QTest::mouseClick(form.OkBtn, Qt::LeftButton);
    const bool refused = *c.refusal != 0;
    EXPECT_EQ(Messages(), refused ? QStringList{QStringLiteral("Error|") + QString::fromUtf8(c.refusal) + "|16"}
                                  : QStringList{});
    EXPECT_EQ(form.isVisible(), refused);
    // A refused editor has not been finished, so its result is still the initial 0.
    EXPECT_EQ(form.result(), refused ? 0 : int(QDialog::Accepted));
  }
}

TEST_F(KoWindowsTest, ClickingATitleClearsItsField) {
  TForm_KO1 form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  Fill(form, 1, QStringLiteral("Q"), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("Dinner"));
  QTest::mouseClick(form.Symbol_Label, Qt::LeftButton);
  QTest::mouseClick(form.Rooms_Label, Qt::LeftButton);
  // The Rooms title clears the first room only; the second room and the access (4 for Dinner) stay
  // until their own titles are clicked.
  EXPECT_EQ(form.Values(), (TKO1_Values{1, QString(), 0, room102_->AA, 4}));
  QTest::mouseClick(form.Room2_Label, Qt::LeftButton);
  QTest::mouseClick(form.Access_Label, Qt::LeftButton);
  EXPECT_EQ(form.Values(), (TKO1_Values{1, QString(), 0, 0, -1}));
  // Escape closes it.
  Key_At(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(KoWindowsTest, EditingShowsTheRowAndWritesItBack) {
  // TKO_Rec takes the rooms before the symbol, while TKO1_Values takes the symbol before the
  // rooms.
  TKO_Rec* row = Insert_KO_Data(TKO_Rec{0, 2, room101_->AA, room102_->AA, QLatin1Char('C'), -1});
  ASSERT_TRUE(row);
  TKO_Rec* unknown_access = Insert_KO_Data(TKO_Rec{0, 1, 0, 0, QLatin1Char('U'), 14});
  ASSERT_TRUE(unknown_access);
  TForm_KO_Data form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  // The grid shows an access number it has no name for as the number with "unknown", so it differs
  // from a row without access.
  EXPECT_EQ(Grid_Row(form, 2), (QStringList{"1", "U", " ", " ", "14 unknown"}));
  // The edit action works on the grid's current row, here the one with symbol C.
  form.Grid1->SetRow(1);
  modals_.On<TForm_KO1>([&](TForm_KO1& editor) {
    EXPECT_EQ(editor.Values(), (TKO1_Values{2, QStringLiteral("C"), room101_->AA, room102_->AA, -1}));
    // The rooms give way to an access kind: clicked clear first.
    QTest::mouseClick(editor.Rooms_Label, Qt::LeftButton);
    // Both rooms have to go: with either one left, the editor would refuse the access kind and
    // stay open.
    QTest::mouseClick(editor.Room2_Label, Qt::LeftButton);
    editor.Select_Access_Box->setCurrentIndex(editor.Select_Access_Box->findText(QStringLiteral("ACCESS2")));
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
  });
  form.Edit_Action->trigger();
  // Looked up by the AA the row had before, so this also shows that editing updates the row in
  // place; ACCESS2 is stored as 7.
  EXPECT_EQ(Row(QStringLiteral("select POS_IDX, SYMBOL, ROOM1_AA, ROOM2_AA, ACCESS_IDX from KO_DATA where AA = ?"),
                {row->AA}),
            QStringLiteral("2|C|0|0|7"));
  EXPECT_EQ(Grid_Row(form, 1), (QStringList{"2", "C", " ", " ", "ACCESS2"}));
  // An access kind the editor does not know shows none.
  form.Grid1->SetRow(2);
  modals_.On<TForm_KO1>([&](TForm_KO1& editor) {
    EXPECT_EQ(editor.Select_Access_Box->currentIndex(), -1);
    Key_At(&editor, Qt::Key_Escape);
  });
  form.Edit_Action->trigger();
  // The editor showed no access for this row, yet leaving by Escape keeps the stored 14 instead of
  // writing -1.
  EXPECT_EQ(Count(QStringLiteral("select ACCESS_IDX from KO_DATA where AA = ?"), {unknown_access->AA}), 14);
}

TEST_F(KoWindowsTest, DeletingAsksWithNoPreselectedAndTheLastRowHidesTheGrid) {
  ASSERT_TRUE(Insert_KO_Data(TKO_Rec{0, 1, room101_->AA, 0, QLatin1Char('D'), -1}));
  TForm_KO_Data form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  form.Grid1->SetRow(1);
  dialogs_.fake.answer(mrNo);
  form.Delete_Action->trigger();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Erase|Erase selected record ?|292")});
  EXPECT_EQ(KO_Rows(), 1);
  dialogs_.fake.answer(mrYes);
  // No row is selected again: after the refused deletion the same row is still the current one.
  form.Delete_Action->trigger();
  EXPECT_EQ(KO_Rows(), 0);
  EXPECT_TRUE(KO_List->isEmpty());
  EXPECT_EQ(form.Data_Rows(), 0);
  EXPECT_FALSE(form.Grid1->isVisible());
}

TEST_F(KoWindowsTest, WithTheDatabaseLostEveryActionOnlyTellsSo) {
  ASSERT_TRUE(Insert_KO_Data(TKO_Rec{0, 1, room101_->AA, 0, QLatin1Char('L'), -1}));
  TForm_KO_Data form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  form.Grid1->SetRow(1);
  {
    // The inner block ends the loss before the row count below, which needs the database again.
    TDatabase_Lost lost;
    // No editor callback is queued, since adding and editing are expected to stop at the message
    // before an editor opens.
    for (QAction* action : {form.Add_Action, form.Edit_Action, form.Delete_Action}) action->trigger();
  }
  const QString box = Lang_Table[2] + QLatin1Char('|') + Lang_Table[115] + QStringLiteral("|16");
  EXPECT_EQ(Messages(), (QStringList{box, box, box}));
  EXPECT_EQ(KO_Rows(), 1);
  EXPECT_EQ(form.Data_Rows(), 1);
  EXPECT_EQ(KO_List->size(), 1);
}

}  // namespace
}  // namespace zento::pms_windows_test

namespace zento::pms_windows_test {
namespace {

// A key request of the PMS whose KO names the symbol of a row made in the editor gets
// that row's room as an extra room of its key.
TEST_F(KoWindowsTest, AKeyRequestNamingTheNewSymbolGetsItsExtraRoom) {
  room101_->PMS_ENABLED = true;
  Settings.FIAS_CKEYS = true;
  Settings.PMS_KR_KO = true;
  testkit::ScopedFakeKeyWriter writers;
  // Matches the KC2 of the requests sent below.
  writers.fake.encoder_id[0] = 2;
  TPms_Link_Harness pms;
  // The link is started before the row exists, so the request below succeeds only if the link sees
  // rows added while it runs.
  ASSERT_TRUE(pms.Start());
  ASSERT_TRUE(pms.Ready());

  TForm_KO_Data form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  modals_.On<TForm_KO1>([&](TForm_KO1& editor) {
    Fill(editor, 1, QStringLiteral("V"), QStringLiteral("102"), {}, {});
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
  });
  form.Add_Action->trigger();
  ASSERT_EQ(KO_Rows(), 1);

  // The request itself names only room 101; room 102 can come from nowhere but the row with symbol
  // V.
  pms.pms.sendRecord(QStringLiteral("KR|KC2|RN101|KOV|WSFRONT1|G#55|"));
  // The request travels over a socket, so last_request is read only after the fake writer has
  // recorded the call.
  ASSERT_TRUE(testkit::simWaitUntil(
      [&] { return !writers.fake.calls().filter(QStringLiteral("Start_Fias_Key_Request")).isEmpty(); }, 5000));
  const std::string extra = Fias_Get_String(writers.fake.last_request, fias_offset::Extra_Rooms, fias_length::Extra_Rooms);
  EXPECT_EQ(QString::fromStdString(extra), QStringLiteral("102"));
  // A symbol no row names is refused.
  pms.pms.clearReceived();
  pms.pms.sendRecord(QStringLiteral("KR|KC2|RN101|KOZ|WSFRONT1|G#56|"));
  // The answer repeats the request's KC, WS and G# fields; G#56 ties it to this request and not to
  // the earlier G#55.
  EXPECT_EQ(pms.Received(1), QStringList{QStringLiteral("KA|KC2|ASUR|CTKO field - Symbol not found|WSFRONT1|G#56|")});
}

}  // namespace
}  // namespace zento::pms_windows_test
