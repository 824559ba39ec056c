// The fault dialog and the maintenance page over a store of faults in memory: what is
// stored, asked and sent.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <vector>

#include "components/date_edit.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_blabi1_cs.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"

using namespace zento;
using namespace zento::ws;

namespace {

// REPAIRS in memory.
struct Memory_Faults {
  // Keyed by AA, so Read walks the faults in ascending AA, and a fault stored later comes after
  // the ones stored before it.
  std::map<int32_t, TRepair_Row> rows;
  // The next free AA, taken by Insert and by the fixture's Stored alike so that their keys cannot
  // collide. Clearing rows does not set it back: a fault stored after a clear gets a new AA, not
  // the old one again.
  int32_t next = 1;
  // Each filter that Read was given, oldest first. The size tells how often the page listed anew,
  // and back() shows the dates it asked for last.
  std::vector<TRepairs_Filter> reads;
  // Builds the callbacks over this object. They capture this, so the struct must stay alive and in
  // its place while a form can still call the store. A test may replace a single callback in the
  // returned value to make that one operation fail.
  TFaults_Store Store() {
    TFaults_Store store;
    // Notes the filter, then selects by room and by the fixed state alone. From and Until are
    // recorded but do not narrow the result, so the tests check them through reads and not through
    // the row count.
    store.Read = [this](const TRepairs_Filter& filter, std::vector<TRepair_Row>& out) {
      reads.push_back(filter);
      out.clear();
      for (const auto& [aa, row] : rows)
        if (row.ROOM_DB_AA == filter.Room_AA && (filter.Fixed != TRepairs_Fixed::No || !row.IS_FIXED)) out.push_back(row);
      return true;
    };
    // Looks up by AA and ignores the room, the first argument. An AA that is not in the map gives
    // nullopt, which is how a fault deleted in the meantime looks to the dialog.
    store.Find = [this](int32_t, int32_t aa) -> std::optional<TRepair_Row> {
      const auto found = rows.find(aa);
      if (found == rows.end()) return std::nullopt;
      return found->second;
    };
    // The AA of the row passed in is overwritten in a copy, and the new key is returned. With an
    // empty store the first insert returns 1 and the second 2.
    store.Insert = [this](const TRepair_Row& row) {
      TRepair_Row stored = row;
      stored.AA = next++;
      rows[stored.AA] = stored;
      return stored.AA;
    };
    // Writes the whole row under its AA and always reports success. The index operator would also
    // create a row for an unknown AA, so the count of rows shows whether an edit hit an existing
    // fault.
    store.Update = [this](const TRepair_Row& row) {
      rows[row.AA] = row;
      return true;
    };
    // True when a row went away; an unknown AA erases nothing and gives false.
    store.Delete = [this](int32_t aa) { return rows.erase(aa) == 1; };
    // Takes the room's faults whether fixed or not, and reports success even when the room had
    // none.
    store.Delete_Room = [this](int32_t room_aa) {
      std::erase_if(rows, [room_aa](const auto& entry) { return entry.second.ROOM_DB_AA == room_aa; });
      return true;
    };
    return store;
  }
};

// Fixture for the dialog alone: it gives a test a fresh room model, the faults in memory and faked
// message boxes. The model, the server options, the room data and the test clock are shared by the
// whole process, so SetUp and TearDown put them back around each test.
class FaultsTest : public ::testing::Test {
 protected:
  // The application object comes first because Qt widgets cannot be created without it. The model
  // is closed before it is opened, so that a test does not start on rooms left by an earlier one.
  void SetUp() override {
    testkit::Test_Application();
    Reset_Server_Options();
    Model_Done(true);
    Model_Init();
    cur_room_data = TCur_Room_Data{};
  }
  // The clock is reset here for every test, though few set it, so a fixed time cannot leak into
  // the next one even when a test stops at a failed assertion.
  void TearDown() override {
    Reset_Test_Clock();
    Model_Done(true);
  }
  // Enters the room as a server record would, through Apply_Room_Record. The tests keep the
  // pointer and change the room's state through it while the window is open.
  static TRoom* Add(int32_t aa, int32_t number) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    return Apply_Room_Record(image).Room;
  }
  // Puts a fault straight into the map, past the store's Insert. It is reported on 5 March 2026 at
  // 10:00 and has no date of repair, even when fixed is true. The result is a copy: a test that
  // changes it must write it back into rows.
  TRepair_Row Stored(int32_t room_aa, const QString& text, bool fixed = false) {
    TRepair_Row row;
    row.ROOM_DB_AA = room_aa;
    row.DATE_CREATED = Encode_Date_Time(2026, 3, 5, 10, 0, 0);
    row.PERIGRAFI = text;
    row.IS_FIXED = fixed;
    row.AA = faults_.next++;
    faults_.rows[row.AA] = row;
    return row;
  }
  // Acts on the fault dialog once it runs modally.
  static void When_Dialog_Shows(std::function<void(TForm_Blabi1_CS&)> act) {
    // The timer fires once an event loop runs, which is the loop of the modal dialog itself. So
    // this must be called before the call that opens the dialog, and act must close the dialog, or
    // that call would not return.
    QTimer::singleShot(0, [act] {
      // Up to 100 tries with 10 ms between them, about one second. After that it gives up without
      // a failure, and the test's own expectations have to notice that act did not run.
      for (int i = 0; i < 100; ++i) {
        // With no modal window the cast gets a null pointer and yields null, and another kind of
        // window yields null too; both mean waiting for the next try.
        if (auto* form = dynamic_cast<TForm_Blabi1_CS*>(QApplication::activeModalWidget())) {
          act(*form);
          return;
        }
        // Waits by processing events, so the dialog can go on opening in the meantime; a plain
        // sleep would hold it up.
        QTest::qWait(10);
      }
    });
  }

  Memory_Faults faults_;
  // Stands in for the message boxes while the test lives: answer() sets the button that the next
  // question returns, and calls() keeps what was asked.
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(FaultsTest, EscapeAfterAChangeAsksAndCancelKeepsNoDiscardsYesStores) {
  const TRepair_Row row = Stored(101, QStringLiteral("lamp"));
  // The answers are the Windows button codes: 2 Cancel, 7 No, 6 Yes. Yes has to be the last case
  // because it is the one that changes the stored row; the two before it expect "lamp" still in
  // place.
  struct Case {
    int answer;
    bool open_after;
    QString stored;
  } const cases[] = {{2, true, QStringLiteral("lamp")}, {7, false, QStringLiteral("lamp")}, {6, false, QStringLiteral("lamp broken")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TForm_Blabi1_CS form(faults_.Store(), row, false, QStringLiteral("Room: 101"), 0);
    form.show();
    form.MyDBEdit4->setFocus();
    // Setting the text leaves the cursor at its end, so the keys that follow append to it and
    // reach the dialog as a user's typing does.
    form.MyDBEdit4->setText(QStringLiteral("lamp"));
    QTest::keyClicks(form.MyDBEdit4, QStringLiteral(" broken"));
    // The answer must be ready before the key goes out, because the question is asked and answered
    // inside keyClick.
    dialogs_.fake.answer(c.answer);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("You've made changes. Would you like to save ?")));
    EXPECT_EQ(form.isVisible(), c.open_after);
    EXPECT_EQ(faults_.rows[row.AA].PERIGRAFI, c.stored);
  }
}

TEST_F(FaultsTest, TheRestitutionTickFillsNowItsLabelEmptiesItAndATypedDayTakesTheTimeOfDay) {
  // Holds the clock at 9 March 2026, 14:30, so that both the day filled by the tick and the time
  // added to a typed day are known.
  Set_Test_Now(Encode_Date_Time(2026, 3, 9, 14, 30, 0));
  const TRepair_Row row = Stored(101, QStringLiteral("tap"));
  TForm_Blabi1_CS form(faults_.Store(), row, false, QString(), 0);
  form.show();
  form.MyDBCheckBox1->click();
  EXPECT_EQ(form.DBDateEdit2->Date(), QDate(2026, 3, 9));
  // A click on the label empties the date but leaves the tick, which is why the fault is stored
  // below as fixed and yet without a date of repair.
  QTest::mouseClick(form.Label4, Qt::LeftButton);
  EXPECT_FALSE(form.DBDateEdit2->Date().isValid());
  form.DBDateEdit1->setFocus();
  // Everything is selected first so that the typed day replaces the old one instead of being mixed
  // into it.
  form.DBDateEdit1->selectAll();
  QTest::keyClicks(form.DBDateEdit1, QStringLiteral("07/03/2026"));
  QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
  ASSERT_EQ(form.result(), QDialog::Accepted);
  const TRepair_Row& saved = faults_.rows[row.AA];
  EXPECT_TRUE(saved.IS_FIXED);
  EXPECT_FALSE(saved.DATE_FIXED.has_value());
  ASSERT_TRUE(saved.DATE_CREATED);
  // The day is the typed 7 March, and the time is the clock's 14:30, not the 10:00 the fault was
  // stored with. The value is a floating point number, so it is compared with a small tolerance.
  EXPECT_NEAR(*saved.DATE_CREATED, Encode_Date_Time(2026, 3, 7, 14, 30, 0), 1e-6);
}

TEST_F(FaultsTest, EditingADeletedFaultShowsNothingAndANewOneClosedUntouchedStoresNothing) {
  bool fixed = false;
  // No fault has the AA 77, so Find returns nothing and the call must come back by itself. Nothing
  // is scheduled to close a dialog here: if one opened, the test would hang on it.
  EXPECT_FALSE(Edit_Fault(nullptr, {}, faults_.Store(), 101, 77, QString(), 0, fixed));
  When_Dialog_Shows([](TForm_Blabi1_CS& form) { QTest::mouseClick(form.Close_Btn, Qt::LeftButton); });
  int32_t aa = 0;
  EXPECT_FALSE(New_Fault(nullptr, {}, faults_.Store(), 101, QString(), 0, fixed, aa));
  EXPECT_TRUE(faults_.rows.empty());
  // Closing an untouched dialog must not ask about saving either, so the count of messages stays
  // at zero.
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 0);
}

TEST_F(FaultsTest, TheOpeningFocusIsTheControlOfTheGridsFieldAndANewFaultsDescription) {
  const TRepair_Row row = Stored(101, QStringLiteral("lamp"));
  // Pairs a field name of the grid with the control that should have the focus. The last two cases
  // cover the fallback: an empty name and a field without a control of its own both lead to the
  // description.
  struct Case {
    const char* field;
    const char* control;
  } const cases[] = {{"DATE_CREATED", "DBDateEdit1"}, {"DATE_FIXED", "DBDateEdit2"}, {"IS_FIXED", "MyDBCheckBox1"},
                     {"PERIGRAFI", "MyDBEdit4"},      {"", "MyDBEdit4"},            {"ROOM_DB_AA", "MyDBEdit4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    QString focused;
    When_Dialog_Shows([&focused](TForm_Blabi1_CS& form) {
      // Asks the form and not the application for its focus widget, since the form remembers it
      // even when its window is not the active one.
      focused = form.focusWidget() ? form.focusWidget()->objectName() : QString();
      QTest::mouseClick(form.Close_Btn, Qt::LeftButton);
    });
    bool fixed = false;
    // The dialog is closed without a change, so the edit reports false in every case, whichever
    // control had the focus.
    EXPECT_FALSE(Edit_Fault(nullptr, {}, faults_.Store(), 101, row.AA, QString(), 0, fixed, QLatin1String(c.field)));
    EXPECT_EQ(focused, QLatin1String(c.control));
  }
  // A new fault opens on its description whatever field is named.
  TForm_Blabi1_CS form(faults_.Store(), TRepair_Row{}, true, QString(), 0, nullptr, QStringLiteral("DATE_FIXED"));
  form.show();
  EXPECT_EQ(form.focusWidget(), form.MyDBEdit4);
}

TEST_F(FaultsTest, ASaveTheDatabaseRefusesKeepsTheDialogAndItsInputWithTheDescriptionFocused) {
  const TRepair_Row row = Stored(101, QStringLiteral("lamp"));
  TFaults_Store refusing = faults_.Store();
  // Only Update is replaced; the other callbacks still work on faults_, so the row there shows
  // that nothing was written.
  refusing.Update = [](const TRepair_Row&) { return false; };
  TForm_Blabi1_CS form(refusing, row, false, QString(), 0, nullptr, QStringLiteral("DATE_CREATED"));
  form.show();
  // Makes sure the focus starts on another control. Without this, finding it on the description
  // after the refused save would prove nothing.
  EXPECT_EQ(form.focusWidget(), form.DBDateEdit1);
  form.MyDBEdit4->setText(QStringLiteral("lamp broken"));
  form.MyDBCheckBox1->click();
  QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.focusWidget(), form.MyDBEdit4);
  EXPECT_EQ(form.MyDBEdit4->text(), QStringLiteral("lamp broken"));
  EXPECT_EQ(faults_.rows[row.AA].PERIGRAFI, QStringLiteral("lamp"));
  // The input still counts as changed: closing asks, and No discards.
  dialogs_.fake.answer(7);
  QTest::mouseClick(form.Close_Btn, Qt::LeftButton);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("You've made changes.")));
  EXPECT_FALSE(form.isVisible());
}

// Adds the room window, opened on its maintenance page, and a record of the requests it sends. The
// faults, dialogs and model come from the base fixture.
class MaintenancePageTest : public FaultsTest {
 protected:
  // Can be called again within a test: the assignment destroys the former window and puts the new
  // one in its place. Requests are recorded and reported as sent, and sent_ is not cleared here,
  // so a test that counts them per case has to clear it itself.
  void Open(TRoom* room) {
    TRoom_CS_Link link;
    link.Send_Request = [this](const TReq_Bytes& rec) {
      sent_.push_back(rec);
      return true;
    };
    link.Faults = faults_.Store();
    form_ = std::make_unique<TForm_a_room_CS>(link);
    ASSERT_TRUE(form_->Prepare(room, 7, 0));  // column 7: "Maintenance"
    form_->show();
  }
  // The window goes first, because it works on a room of the model that the base TearDown closes.
  void TearDown() override {
    form_.reset();
    FaultsTest::TearDown();
  }
  std::vector<TReq_Bytes> sent_;
  std::unique_ptr<TForm_a_room_CS> form_;
};

TEST_F(MaintenancePageTest, ANewUnfixedFaultAsksForServiceUnlessTheRoomNeedsItOrItIsFixed) {
  TRoom* room = Add(101, 101);
  Open(room);
  EXPECT_EQ(form_->Current_Tab(), Tab_Maintenance);
  When_Dialog_Shows([](TForm_Blabi1_CS& form) {
    form.MyDBEdit4->setText(QStringLiteral("door"));
    QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
  });
  form_->Fault_Add();
  ASSERT_EQ(faults_.rows.size(), 1u);
  ASSERT_EQ(sent_.size(), 1u);
  // The request names the room by its AA, 101, and is compared whole with what the encoder makes
  // for that one room.
  EXPECT_EQ(sent_[0], Encode_Service({101}));
  EXPECT_EQ(form_->Faults_Grid->rowCount(), 1);

  // From here on two more faults are saved and neither may send a request: the first because the
  // room already needs service, the second because it is ticked as fixed before it is saved. So
  // there are three rows at the end, but still the one request.
  room->Decoded[DS_NEED_SERVICE] = 1;
  When_Dialog_Shows([](TForm_Blabi1_CS& form) { QTest::mouseClick(form.SaveBtn, Qt::LeftButton); });
  form_->Fault_Add();
  room->Decoded[DS_NEED_SERVICE] = 0;
  When_Dialog_Shows([](TForm_Blabi1_CS& form) {
    form.MyDBCheckBox1->click();
    QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
  });
  form_->Fault_Add();
  EXPECT_EQ(faults_.rows.size(), 3u);
  EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(MaintenancePageTest, AnEditedFaultAsksForServiceByTheSameRuleAsANewOne) {
  // A request is expected when the fault is saved, ends up unfixed and the room does not need
  // service yet. The tick toggles the stored state: "fixed again undone" starts as true, becomes
  // false and asks, while "ticked fixed" goes from false to true and does not.
  struct Case {
    const char* what;
    bool stored_fixed;  // before the edit
    bool toggle_fixed;
    bool needs_service;
    bool save;
    bool asks;
  } const cases[] = {
      {"saved unfixed", false, false, false, true, true},
      {"fixed again undone", true, true, false, true, true},
      {"ticked fixed", false, true, false, true, false},
      {"still fixed", true, false, false, true, false},
      {"room needs service", false, false, true, true, false},
      {"closed, changes discarded", false, false, false, false, false},
  };
  TRoom* room = Add(101, 101);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows and requests are emptied per case, so the counts below belong to this case alone. The
    // new fault gets a higher AA than the last, hence the lookup by row.AA.
    faults_.rows.clear();
    const TRepair_Row row = Stored(101, QStringLiteral("tap"), c.stored_fixed);
    room->Decoded[DS_NEED_SERVICE] = c.needs_service ? 1 : 0;
    sent_.clear();
    Open(room);
    ASSERT_EQ(form_->Faults_Grid->rowCount(), 1);
    // Makes the fault the current one for Fault_Edit. Column 2 is the description.
    form_->Faults_Grid->setCurrentCell(0, 2);
    const Case now = c;
    When_Dialog_Shows([now](TForm_Blabi1_CS& form) {
      form.MyDBEdit4->setFocus();
      // Moves the cursor to the end without selecting anything, so " drips" is added to "tap" and
      // does not replace it.
      form.MyDBEdit4->end(false);
      QTest::keyClicks(form.MyDBEdit4, QStringLiteral(" drips"));
      if (now.toggle_fixed) form.MyDBCheckBox1->click();
      QTest::mouseClick(now.save ? form.SaveBtn : form.Close_Btn, Qt::LeftButton);
    });
    // An answer is set just for the case that closes with changes, since saving asks nothing.
    if (!c.save) dialogs_.fake.answer(7);  // the close question: no
    form_->Fault_Edit();
    EXPECT_EQ(faults_.rows[row.AA].PERIGRAFI, c.save ? QStringLiteral("tap drips") : QStringLiteral("tap"));
    if (c.asks) {
      ASSERT_EQ(sent_.size(), 1u);
      EXPECT_EQ(sent_[0], Encode_Service({101}));
    } else {
      EXPECT_TRUE(sent_.empty());
    }
  }
}

TEST_F(MaintenancePageTest, TheFilterRefusesFromAfterToAndAltDeleteTakesTheRoomsFaultsOnly) {
  TRoom* room = Add(101, 101);
  Stored(101, QStringLiteral("a"));
  Stored(101, QStringLiteral("b"), true);
  Stored(102, QStringLiteral("other room"));
  Open(room);
  EXPECT_EQ(form_->Faults_Grid->rowCount(), 2);
  // Leaves out fault "b", which is fixed, so the list goes from two rows to one. Room 102's fault
  // was never in it.
  form_->Faults_Unfixed->click();
  EXPECT_EQ(form_->Faults_Grid->rowCount(), 1);
  form_->Faults_From->SetDate(QDate(2026, 3, 6));
  form_->Faults_To->SetDate(QDate(2026, 3, 5));
  // From is 6 March and To is 5 March, so the refresh must fail with a message and leave the old
  // list standing.
  EXPECT_FALSE(form_->Refresh_Faults());
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("\"FROM\" should not be greater than \"UNTIL\"")));
  EXPECT_EQ(form_->Faults_Grid->rowCount(), 1);  // kept
  // Equal dates are the border case: 5 March to 5 March is accepted.
  form_->Faults_From->SetDate(QDate(2026, 3, 5));
  ASSERT_TRUE(form_->Refresh_Faults());
  ASSERT_TRUE(faults_.reads.back().From && faults_.reads.back().Until);
  EXPECT_EQ(*faults_.reads.back().From, *faults_.reads.back().Until);  // one day, the filter counts it whole

  const int asked = dialogs_.fake.count(QStringLiteral("Message_Dialog"));
  dialogs_.fake.answer(6);
  // With Alt one question covers the whole room. Fault "b" goes too, although the unfixed filter
  // hides it from the list, and just the fault of room 102 is left.
  form_->Fault_Delete(Qt::AltModifier);
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), asked + 1);
  ASSERT_EQ(faults_.rows.size(), 1u);
  EXPECT_EQ(faults_.rows.begin()->second.ROOM_DB_AA, 102);
  // Deleting faults never asks for service.
  EXPECT_TRUE(sent_.empty());
}

TEST_F(MaintenancePageTest, ThePrintPreviewsTheListedFaultsTitledByTheRoomAndAltOpensThePageOptions) {
  TRoom* room = Add(101, 101);
  Stored(101, QStringLiteral("Tap drips"));
  Stored(101, QStringLiteral("Lamp broken"), true);
  Stored(102, QStringLiteral("Other room"));
  // Catches the report instead of showing it, and must be in place before the print button is
  // clicked.
  testkit::ScopedFakeReportPrinters printers;
  Open(room);
  form_->Fault_Print(Qt::ShiftModifier);  // another modifier: nothing
  EXPECT_TRUE(printers.fake.calls().isEmpty());
  QTest::mouseClick(form_->Fault_Print_Btn, Qt::LeftButton);
  ASSERT_EQ(printers.fake.count(QStringLiteral("Preview_Pages")), 1);
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("faults.pdf"));
  QString why;
  // The faked preview shows no text, so the report it received is exported to a PDF and the words
  // are read back from there.
  ASSERT_TRUE(Export_Report_Pdf(printers.fake.last_report, pdf, &why)) << why.toStdString();
  const QString text = test::Pdf_Page_Texts(pdf, &why).join(QLatin1Char('\f'));
  ASSERT_FALSE(text.isEmpty()) << why.toStdString();
  for (const char* expected : {"Room: 101", "Tap drips", "Lamp broken"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Other room")));

  // Alt, and the button's context-menu item, open the page options and print nothing.
  QStringList opened;
  // Schedules one look at the modal window, notes its class name and closes it. It has to be
  // called anew before each step that opens the options, because the timer fires once and the
  // opening call waits until the window is closed.
  const auto close_options = [&opened] {
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened << QString::fromLatin1(modal->metaObject()->className());
        modal->close();
      }
    });
  };
  close_options();
  form_->Fault_Print(Qt::AltModifier);
  ASSERT_EQ(form_->Fault_Print_Btn->actions().size(), 1);
  close_options();
  form_->Fault_Print_Btn->actions().first()->trigger();
  // Two windows were noted, one for Alt and one for the menu item, while the number of previews is
  // still the one from the first click.
  EXPECT_EQ(opened.size(), 2);
  EXPECT_EQ(printers.fake.count(QStringLiteral("Preview_Pages")), 1);

  // A room without faults previews nothing.
  Open(Add(103, 103));
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 0);
  QTest::mouseClick(form_->Fault_Print_Btn, Qt::LeftButton);
  EXPECT_EQ(printers.fake.count(QStringLiteral("Preview_Pages")), 1);
}

TEST_F(MaintenancePageTest, EditingFromTheGridFocusesTheSelectedColumnsControl) {
  TRoom* room = Add(101, 101);
  Stored(101, QStringLiteral("a"));
  Open(room);
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 1);
  // Columns: reported, fixed, description, restituted.
  const char* const controls[] = {"DBDateEdit1", "DBDateEdit2", "MyDBEdit4", "MyDBCheckBox1"};
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    form_->Faults_Grid->setCurrentCell(0, column);
    QString focused;
    When_Dialog_Shows([&focused](TForm_Blabi1_CS& form) {
      focused = form.focusWidget() ? form.focusWidget()->objectName() : QString();
      QTest::mouseClick(form.Close_Btn, Qt::LeftButton);
    });
    // The dialog is closed with no change made, so no question comes up and the same fault serves
    // all four columns.
    form_->Fault_Edit();
    EXPECT_EQ(focused, QLatin1String(controls[column]));
  }
}

TEST_F(MaintenancePageTest, TheSelectedFaultsDatesShowUnderTheFilter) {
  TRoom* room = Add(101, 101);
  Stored(101, QStringLiteral("open"));
  TRepair_Row fixed = Stored(101, QStringLiteral("fixed"), true);
  fixed.DATE_CREATED = Encode_Date_Time(2026, 3, 6, 9, 30, 0);
  fixed.DATE_FIXED = Encode_Date_Time(2026, 3, 7, 12, 15, 0);
  // Stored returned a copy, so the changed dates have to be written back, and before Open, which
  // fills the grid from the store.
  faults_.rows[fixed.AA] = fixed;
  Open(room);
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 2);
  // No row has been selected by the test yet: the labels show the first fault as soon as the
  // window is open. Its restitution is empty since Stored gives no date of repair.
  EXPECT_EQ(form_->Faults_Reported_Label->Caption(), QStringLiteral("Reported: <b>05/03/2026 10:00</b>"));
  EXPECT_EQ(form_->Faults_Restitution_Label->Caption(), QStringLiteral("Restitution: <b></b>"));
  form_->Faults_Grid->selectRow(1);
  EXPECT_EQ(form_->Faults_Reported_Label->Caption(), QStringLiteral("Reported: <b>06/03/2026 09:30</b>"));
  EXPECT_EQ(form_->Faults_Restitution_Label->Caption(), QStringLiteral("Restitution: <b>07/03/2026 12:15</b>"));
  // A list without rows shows no dates.
  faults_.rows.clear();
  ASSERT_TRUE(form_->Refresh_Faults());
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 0);
  EXPECT_EQ(form_->Faults_Reported_Label->Caption(), QStringLiteral("Reported: <b></b>"));
}

TEST_F(MaintenancePageTest, TheDateCaptionsEmptyTheirDateAndAPickedDateMustKeepTheOrder) {
  TRoom* room = Add(101, 101);
  Stored(101, QStringLiteral("a"));
  Open(room);
  form_->Faults_From->SetDate(QDate(2026, 3, 1));
  form_->Faults_To->SetDate(QDate(2026, 3, 5));
  // The captions are found by their object names, so renaming the buttons in the window makes
  // these lookups return null and the assertions below stop the test.
  auto* from_caption = form_->findChild<QPushButton*>(QStringLiteral("Faults_From_Caption"));
  auto* to_caption = form_->findChild<QPushButton*>(QStringLiteral("Faults_To_Caption"));
  ASSERT_NE(from_caption, nullptr);
  ASSERT_NE(to_caption, nullptr);
  EXPECT_EQ(from_caption->text(), QStringLiteral("from"));
  EXPECT_EQ(to_caption->text(), QStringLiteral("to"));

  // A "from" after "to" is refused, one before it is taken and lists anew.
  QDate picked(2026, 3, 6);
  bool action = true;
  // Calls the handler directly, as if the day had been picked. The handler answers through action:
  // false refuses the day. With To on 5 March, the 6th is refused and the 2nd is accepted.
  form_->Faults_From->OnAcceptDate(form_->Faults_From, picked, action);
  EXPECT_FALSE(action);
  picked = QDate(2026, 3, 2);
  action = true;
  form_->Faults_From->OnAcceptDate(form_->Faults_From, picked, action);
  EXPECT_TRUE(action);
  // Counted after the handler has returned, because the new listing is put off until events are
  // processed; the extra read shows up only after processEvents.
  std::size_t reads = faults_.reads.size();
  QCoreApplication::processEvents();
  EXPECT_EQ(faults_.reads.size(), reads + 1);
  // The same rule from the other side: 28 February lies before the "from" date, so it is refused
  // as "to".
  picked = QDate(2026, 2, 28);
  action = true;
  form_->Faults_To->OnAcceptDate(form_->Faults_To, picked, action);
  EXPECT_FALSE(action);

  // Enter on "to" lists anew.
  reads = faults_.reads.size();
  QTest::keyClick(form_->Faults_To, Qt::Key_Return);
  EXPECT_EQ(faults_.reads.size(), reads + 1);

  // A click on a caption empties its date and lists at once, so the last filter has no From but
  // still has Until. The second caption then removes that as well.
  QTest::mouseClick(from_caption, Qt::LeftButton);
  EXPECT_FALSE(form_->Faults_From->Date().isValid());
  ASSERT_FALSE(faults_.reads.empty());
  EXPECT_FALSE(faults_.reads.back().From);
  EXPECT_TRUE(faults_.reads.back().Until);
  QTest::mouseClick(to_caption, Qt::LeftButton);
  EXPECT_FALSE(faults_.reads.back().Until);
  // An empty date's caption lists nothing anew.
  reads = faults_.reads.size();
  QTest::mouseClick(to_caption, Qt::LeftButton);
  EXPECT_EQ(faults_.reads.size(), reads);
}

}  // namespace
