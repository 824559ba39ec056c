// The main window's keys and its language texts: the decisions as a table (the debug
// panel's key sequence, the balloons, the key slots), then keys typed at the window on
// the offscreen platform (the staff walks of a small hotel, a consumed key never reaching
// the focused field, the debug panel making the special devices give way), and the texts
// a language item puts on a sample of the window's controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/notices/wake_up.h"
#include "mainwindow/wake_up_panel_logic.h"
#include "platform/date_time.h"
#include "core/settings.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/views/events_grid.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_keys_logic.h"
#include "mainwindow/grid_balloons.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/station_wake_ups.h"
#include "mainwindow/wake_up_panel.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

using A = TWindow_Key_Action;

// ===== the decisions

TEST(Form1KeysLogicTest, TheDebugPanelSequenceOpensOnlyWithAltFiveThreeThree) {
  // The sequence remembers how far 5 3 3 has come. A wrong 5 clears it, is left to the focused
  // control and does not count as a new first digit: after 5 3 5 the whole 5 3 3 has to be typed
  // again, as the last case does. A 3 out of turn is used up without any progress.
  struct Case {
    const char* name;
    std::vector<int> alt_digits;  // typed with Alt, the panel closed
    std::vector<bool> consumed;
    bool opens;                   // the last key opens the panel
  } const cases[] = {
      {"5 3 3 opens", {5, 3, 3}, {true, true, true}, true},
      {"5 3 5 starts again and lets the last 5 go on", {5, 3, 5}, {true, true, false}, false},
      {"5 5: the second 5 goes on", {5, 5}, {true, false}, false},
      {"3 alone is used up but opens nothing", {3, 3, 3}, {true, true, true}, false},
      {"after 5 3 5 the next 5 starts a new sequence", {5, 3, 5, 5, 3, 3}, {true, true, false, true, true, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The progress lives in this object between calls, so a case needs a fresh one.
    TDebug_Key_Sequence sequence;
    TWindow_Key last;
    for (size_t i = 0; i < c.alt_digits.size(); ++i) {
      // The cases use two digits only; whatever is not 5 is typed as 3.
      last = Form_Window_Key(c.alt_digits[i] == 5 ? Qt::Key_5 : Qt::Key_3, Qt::AltModifier, {}, sequence);
      EXPECT_EQ(last.Consumed, c.consumed[i]) << "key " << i;
      // Holds for keys that go on to the focused control as well: hiding these balloons does not
      // depend on the key being used up.
      EXPECT_TRUE(last.Hide_Facilities_And_Guests);
    }
    EXPECT_EQ(last.Action == A::Open_Debug_Panel, c.opens);
  }
  // Open already: the sequence ends without opening it again.
  TDebug_Key_Sequence sequence;
  TWindow_Key_Facts open;
  // The panel's state comes in as a fact from the caller; the sequence itself does not know it.
  open.Debug_Panel_Open = true;
  for (int key : {Qt::Key_5, Qt::Key_3, Qt::Key_3})
    EXPECT_NE(Form_Window_Key(key, Qt::AltModifier, open, sequence).Action, A::Open_Debug_Panel);
}

TEST(Form1KeysLogicTest, EachKeyAsTheWindowShowsIt) {
  TWindow_Key_Facts none;
  TWindow_Key_Facts facs;  // the facilities balloon shows
  // The two flags are separate facts and the caller sets both. The arrows look at the first one,
  // Esc at the second, which is why the staff balloon below reacts to Esc but not to Left.
  facs.Cool_Facs_Shown = facs.Any_Balloon_Shown = true;
  TWindow_Key_Facts staff;  // only the staff balloon shows
  staff.Any_Balloon_Shown = true;
  TWindow_Key_Facts open;
  open.Debug_Panel_Open = true;
  const Qt::KeyboardModifiers plain = Qt::NoModifier;
  // The expected key reads as action, used up, and hide the facilities and guests balloons.
  // {Prev_Key_Slot, true, false} thus means that the arrow is taken from the field and the balloon
  // stays open for the next step.
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    TWindow_Key_Facts facts;
    TWindow_Key expected;
  } const cases[] = {
      {"F4", Qt::Key_F4, plain, none, {A::Prev_Cleaner, true, true}},
      {"F6", Qt::Key_F6, plain, none, {A::Next_Cleaner, true, true}},
      {"F7", Qt::Key_F7, plain, none, {A::Prev_Maintainer, true, true}},
      {"F9", Qt::Key_F9, plain, facs, {A::Next_Maintainer, true, true}},
      {"Ctrl+F4 is not a walk", Qt::Key_F4, Qt::ControlModifier, none, {A::None, false, true}},
      {"Esc over the staff balloon", Qt::Key_Escape, plain, staff, {A::Hide_Balloons, true, true}},
      {"Esc with no balloon goes on", Qt::Key_Escape, plain, none, {A::None, false, true}},
      {"Left over the facilities: the slot before, the balloon stays", Qt::Key_Left, plain, facs,
       {A::Prev_Key_Slot, true, false}},
      {"Right of the number pad", Qt::Key_Right, Qt::KeypadModifier, facs, {A::Next_Key_Slot, true, false}},
      {"Left without the balloon goes on", Qt::Key_Left, plain, staff, {A::None, false, true}},
      {"Shift+Left is no slot step", Qt::Key_Left, Qt::ShiftModifier, facs, {A::None, false, true}},
      {"Alt+F12 closes the open panel", Qt::Key_F12, Qt::AltModifier, open, {A::Close_Debug_Panel, true, true}},
      {"Alt+F12 with the panel closed goes on", Qt::Key_F12, Qt::AltModifier, none, {A::None, false, true}},
      {"Alt+F11 while open", Qt::Key_F11, Qt::AltModifier, open, {A::Show_Paranoia_Box, true, true}},
      {"Alt+F11 while closed", Qt::Key_F11, Qt::AltModifier, none, {A::None, false, true}},
      {"F12 without Alt", Qt::Key_F12, plain, open, {A::None, false, true}},
      {"a letter", Qt::Key_A, plain, facs, {A::None, false, true}},
      {"Shift alone leaves the balloons", Qt::Key_Shift, Qt::ShiftModifier, facs, {A::None, false, false}},
      {"Alt alone leaves the balloons", Qt::Key_Alt, Qt::AltModifier, facs, {A::None, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh sequence for each row, so that no key depends on the one before it.
    TDebug_Key_Sequence sequence;
    const TWindow_Key got = Form_Window_Key(c.key, c.modifiers, c.facts, sequence);
    // Compared as numbers so that a failure prints readable values for the enum.
    EXPECT_EQ(static_cast<int>(got.Action), static_cast<int>(c.expected.Action));
    EXPECT_EQ(got.Consumed, c.expected.Consumed);
    EXPECT_EQ(got.Hide_Facilities_And_Guests, c.expected.Hide_Facilities_And_Guests);
  }
}

// ===== keys typed at the window

class Form1KeysTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Settings.TEMP_SHOW = true;
    Set_Language(LANG_ENGLISH);
    saved_folder_ = Program_Folder;
    // The window gets an empty temporary folder instead of the program's own. The slash is added
    // because QTemporaryDir::path() ends without one.
    Program_Folder = dir_.path() + QLatin1Char('/');
  }
  void TearDown() override {
    // The window goes first, since it shows rooms that the next call deletes.
    form_.reset();
    Reset_Global_Lists();  // the rooms and the wake-up calls are the lists' own
    Set_Language(LANG_ENGLISH);
    Program_Folder = saved_folder_;
    Reset_Settings();
  }
  // A room of the grid; inside / outside: the reader states (2 cleaner, 3 maintainer).
  TRoom* Add_Room(int number, uint8_t inside = 0, uint8_t outside = 0) {
    TRoom* room = New_Room_Rec();
    room->AA = number;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->OROFOS = 1;
    {
      // The guard lives only to the closing brace, so the live data is released before the room
      // becomes reachable through the lists.
      auto live = room->Lock_Live();
      live->INSIDE_KIND = inside;
      live->OUTSIDE_KIND = outside;
    }
    // Both lists hold the same pointer, so a test must not delete the room it gets back.
    Rooms_List.Add(room);
    Grid_Rooms_List.Add(room);
    return room;
  }
  // 101 nobody, 102 a maintainer at the door, 103 a cleaner inside, 104 a maintainer inside.
  void Small_Hotel() {
    // The grid's row 0 is not a room, so these rooms stand in rows 1 to 4 in this order: the
    // maintainers in rows 2 and 4, the cleaner in row 3.
    Add_Room(101);
    Add_Room(102, 0, 3);
    Add_Room(103, 2, 0);
    Add_Room(104, 3, 0);
  }
  void Open_Form() {
    form_ = std::make_unique<TForm1>();
    form_->resize(1300, 900);
    // Fills the grid from the global lists, so a test adds its rooms before it opens the form.
    form_->Room_Grids().Update_Room_Grid_Rows(false, true);
    // Without an active window no field can hold the focus, and the typed keys would not take
    // their usual way.
    ASSERT_TRUE(testkit::Show_Active(form_.get()));
  }
  // As typed: the key reaches the widget with the focus.
  void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus may be nowhere or in another window; then the form itself gets the key.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == form_.get() ? focus : form_.get(), static_cast<Qt::Key>(key),
                    modifiers);
  }
  TRoom_Grids& Grids() const { return form_->Room_Grids(); }
  void Show_Facilities_Of_Row(int row) {
    // Row 1 is the first room. The double click goes to the viewport because the cell rectangle is
    // in its coordinates.
    TLive_Grid& grid = *Grids().Grid1;
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, row).center());
  }

  QTemporaryDir dir_;
  QString saved_folder_;
  testkit::ScopedFakeWindowHandles handles_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(Form1KeysTest, TheFunctionKeysWalkTheRoomsWhoseReadersHoldACleanerOrAMaintainer) {
  struct Case {
    const char* name;
    int key;
    // F9 finds row 2, then row 4. The third press finds nothing further and stays on 4, and the
    // fourth begins again at 2. F7 walks the same rows from the other end, and with a single
    // cleaner both directions stay on row 3.
    std::vector<int> rows;  // the current row after each press
  } const cases[] = {
      // Past the last one the selection stays and the next press starts over.
      {"F9 maintainers forward", Qt::Key_F9, {2, 4, 4, 2}},
      {"F7 maintainers back", Qt::Key_F7, {4, 2, 2, 4}},
      {"F6 the one cleaner", Qt::Key_F6, {3, 3}},
      {"F4 the one cleaner", Qt::Key_F4, {3, 3}},
  };
  // Built once for all the cases, because the rooms belong to the global lists and outlive the
  // form.
  Small_Hotel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, so that the walk starts without the row the previous one ended on.
    Open_Form();
    for (size_t i = 0; i < c.rows.size(); ++i) {
      Type(c.key);
      EXPECT_EQ(Grids().Grid1->Row(), c.rows[i]) << "press " << i + 1;
    }
    form_.reset();
  }
}

TEST_F(Form1KeysTest, ASlotStepOrEscIsUsedUpBeforeTheFocusedFieldSeesIt) {
  TRoom* room = Add_Room(101);
  // Slot 1 gets one facility and slot 2 gets three, so the length of the balloon's list tells
  // which slot it shows.
  Set_FAC_Flag(room->Slot(1).FAC, 25, true);
  for (int flag : {17, 24, 15}) Set_FAC_Flag(room->Slot(2).FAC, flag, true);
  Add_Room(102);
  Open_Form();
  TMyEdit& search = *Grids().Search_Edit;
  search.setText(QStringLiteral("abc"));
  search.setFocus();
  // The cursor stands at the end, where a Right arrow could not move it anyway. The two Left
  // presses are the real proof: had the field seen them, the cursor would be at 1.
  search.setCursorPosition(3);
  // The focus arrives through the event loop, so it is waited for and not assumed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return search.hasFocus(); }));
  // The field keeps the focus while the balloon opens (the grid leaving the focus would
  // close it).
  Grids().Grid1->setFocusPolicy(Qt::NoFocus);
  Show_Facilities_Of_Row(1);
  ASSERT_TRUE(search.hasFocus());
  ASSERT_TRUE(Grids().Cool_Facs->isVisible());
  ASSERT_EQ(Grids().Cool_Facs->ListBox1->count(), 1);

  Type(Qt::Key_Right);
  EXPECT_TRUE(Grids().Cool_Facs->isVisible());
  EXPECT_EQ(Grids().Cool_Facs->ListBox1->count(), 3) << "slot 2";
  Type(Qt::Key_Left);
  // The first Left goes from slot 2 to slot 1, the second wraps round to the last slot, 7. Tag
  // holds the number of the slot shown.
  Type(Qt::Key_Left);
  EXPECT_EQ(Grids().Cool_Facs->Tag, 7) << "from slot 1 back to slot 7";
  EXPECT_EQ(search.cursorPosition(), 3) << "the field never saw the arrows";

  Type(Qt::Key_Escape);
  EXPECT_FALSE(Grids().Cool_Facs->isVisible());
  // The counter-check: with the balloon gone the same key moves the cursor from 3 to 2, so the
  // field was able to receive arrows all along.
  Type(Qt::Key_Left);
  EXPECT_EQ(search.cursorPosition(), 2) << "without the balloon the arrow is the field's";
}

TEST_F(Form1KeysTest, TheDebugPanelOpensOverTheSpecialDevicesAndAnyKeyClosesTheFacilities) {
  Add_Room(101);
  Open_Form();
  // Shown by hand, so that there is a panel which has to give way when the debug panel opens.
  Grids().Special_Panel->show();
  Show_Facilities_Of_Row(1);
  ASSERT_TRUE(Grids().Cool_Facs->isVisible());
  // The first digit of the sequence closes the balloon already, long before the debug panel opens.
  Type(Qt::Key_5, Qt::AltModifier);
  EXPECT_FALSE(Grids().Cool_Facs->isVisible()) << "a used key closes the facilities balloon too";
  Type(Qt::Key_3, Qt::AltModifier);
  Type(Qt::Key_3, Qt::AltModifier);
  // The keys below act only while the panel is open, so there is no point in going on without it.
  ASSERT_TRUE(form_->Panel2->Is_Open());
  EXPECT_TRUE(form_->Panel2->isVisible());
  EXPECT_FALSE(Grids().Special_Panel->isVisible());
  Type(Qt::Key_F11, Qt::AltModifier);
  EXPECT_TRUE(form_->Panel2->Paranoia_Check->isVisible());
  Type(Qt::Key_F12, Qt::AltModifier);
  EXPECT_FALSE(form_->Panel2->Is_Open());
  EXPECT_FALSE(form_->Panel2->isVisible());
}

// ===== the language texts

TEST_F(Form1KeysTest, ALanguageItemPutsItsTextsOnTheWindowsControls) {
  // The call has to be in the list before the wake-up panel is set up, since the table below reads
  // that panel's first row.
  Add_Wake_Up_Call(Add_Room(101), Encode_Time(6, 30, 0), true, QStringLiteral("coffee"));
  Sort_Wake_Up_List();
  // Two found devices give the number in the "2 new devices" hint, which shows that the count is
  // put into the text of each language.
  for (int aa : {901, 902}) {
    TRoom* found = New_Room_Rec();
    found->AA = aa;
    New_Devices_List.Add(found);
  }
  Open_Form();
  form_->Wake_Ups().Setup_Wakeup_Panel(true);
  // No language item has been triggered yet, so the first round of texts is applied by hand.
  form_->Apply_Language_Texts();
  QAbstractButton* new_rooms = form_->BTN_NEW_ROOMS;
  TRoom_Grids& grids = Grids();
  TDebug_Panel& debug = *form_->Panel2;
  const auto gs_clear = [this] {
    return form_->GS_Grid->findChild<QAction*>(QStringLiteral("GS_Clear_Item"))->text();
  };
  const auto wake_up_caption = [this] { return form_->Wake_Ups().Panel4()->Wk_Caption_Label->text(); };
  // A call's row says its days in the language too, without waiting for a refresh.
  const auto daily_call = [this] { return form_->Wake_Ups().Panel_Logic().Rows().at(0).Cells[2]; };
  const auto events_title = [this] { return form_->GS_Grid->parentWidget()->windowTitle(); };
  // The text is a function and not a stored string: it reads the control anew at each call, so one
  // table serves all four rounds.
  struct Control {
    const char* name;
    std::function<QString()> text;
    const char16_t* english;
    const char16_t* greek;
    const char16_t* german;
  } const controls[] = {
      {"BTN_DELETE hint", [&] { return grids.BTN_DELETE->toolTip(); }, u"Delete room", u"Διαγραφή δωματίου",
       u"Zimmer loeschen"},
      {"TBX_Rooms_Asc", [&] { return grids.TBX_Rooms_Asc->text(); }, u"Rooms ascending", u"Δωμάτια αύξουσα",
       u"Zimmer aufsteigend"},
      {"TBX_Cust_Desc hint", [&] { return grids.TBX_Cust_Desc->toolTip(); }, u"Customers descending",
       u"Πελάτες φθίνουσα", u"Gaeste absteigend"},
      {"TBXItem1", [&] { return grids.TBXItem1->text(); }, u"No filter", u"Χωρίς φίλτρο", u"Kein Filter"},
      {"Orofos_Edit", [&] { return grids.Orofos_Edit->prefix(); }, u"Floor: ", u"Όροφος: ", u"Etage: "},
      {"Label4", [&] { return grids.Label4->text(); }, u"Find Customer", u"Αναζήτ. πελάτη", u"Suche Gast"},
      {"Staff_Hint surname", [&] { return grids.Staff_Hint->Staff_Surname_Caption->text(); }, u"Surname:",
       u"Επώνυμο:", u"Nachname:"},
      {"Cool_Facs title", [&] { return grids.Cool_Facs->Label1->text(); }, u"Facilities", u"Παροχές",
       u"Ausstattung"},
      {"GS_Clear_Item", gs_clear, u"Clear events", u"Διαγραφή συμβάντων", u"Ereignisse loeschen"},
      {"last line", [&] { return debug.Last_Line_Check->text(); }, u"last line", u"τελευταία γραμμή",
       u"letzte Zeile"},
      {"Hide", [&] { return debug.LbSpeedButton3->Caption(); }, u"Hide", u"Κρύψτο", u"Hide"},
      {"Wk_Caption_Label", wake_up_caption, u"Wake up", u"Αφυπνίσεις", u"Weckrufe"},
      // The short part of a hint beside the button, the long part in the hint panel.
      {"BTN_NEW_ROOMS hint", [&] { return new_rooms->toolTip(); }, u"2 new devices", u"2 νέες συσκευές",
       u"2 neue Geraete"},
      {"BTN_NEW_ROOMS long hint", [&] { return new_rooms->statusTip(); }, u"List of new devices",
       u"Λίστα νέων συσκευών", u"Liste der neuen Geraete"},
      {"BOOK_BTN hint", [this] { return form_->BOOK_BTN->toolTip(); }, u"Event log", u"Βιβλίο συμβάντων",
       u"Ereignisprotokoll"},
      {"CONFIGURE_BTN hint", [this] { return form_->CONFIGURE_BTN->toolTip(); }, u"Settings", u"Ρυθμίσεις",
       u"Einstellungen"},
      {"Staff_List_Item", [this] { return form_->Staff_List_Item->text(); }, u"Staff", u"Προσωπικό", u"Personal"},
      {"daily call", daily_call, u"Daily", u"Καθημερινά", u"Taeglich"},
      {"events title", events_title, u"Events", u"Συμβάντα", u"Ereignisse"},
      {"BTN_CLOCK hint", [this] { return form_->BTN_CLOCK->toolTip(); }, u"Wake up", u"Αφυπνίσεις", u"Weckrufe"},
  };
  const auto expect_all = [&](int language) {
    for (const Control& control : controls) {
      // The language is a plain index into this table's columns: 0 English, 1 Greek, anything else
      // German.
      const char16_t* expected = language == 0 ? control.english : language == 1 ? control.greek : control.german;
      EXPECT_EQ(control.text(), QString::fromUtf16(expected)) << control.name << " in language " << language;
    }
  };
  expect_all(0);
  // Only the menu item is triggered, without a call of Apply_Language_Texts, so the item has to
  // bring the texts to the controls itself.
  form_->Lang_Greek_Item->trigger();
  expect_all(1);
  // German follows Greek directly, so even "Hide", spelled as in English, has to be written again
  // to pass.
  form_->Lang_Deutsch_Item->trigger();
  expect_all(2);
  // Going back to English shows that a switch replaces the texts completely, including the number
  // in the devices hint and the days in the wake-up row.
  form_->Lang_English_Item->trigger();
  expect_all(0);
}

}  // namespace
}  // namespace zento
