// The new-devices window: the numbers an entry may take, what saving an entry as a room
// or as a special device writes, logs and pushes (and what a failed insert leaves), the
// replacement of a saved record's module, the pickers' lists, and the window's naming,
// closing and result codes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "components/my_cur_edit.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/device_kinds.h"
#include "core/events/event_codes.h"
#include "core/rooms/client_notice.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_change_timi.h"
#include "roomwindows/form_change_timi_logic.h"
#include "roomwindows/form_new_rooms.h"
#include "roomwindows/form_new_rooms_logic.h"
#include "roomwindows/form_rooms_e_logic.h"
#include "roomwindows/form_select_device.h"
#include "roomwindows/form_select_device_logic.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// A MAC is held in two parts: the high part has its first two bytes and the low part its last
// four. The tests vary the low part to get a second module.
constexpr uint32_t Mac_Low_Found = 0x22334455;   // 00-11-22-33-44-55
constexpr uint32_t Mac_High_Found = 0x0011;
constexpr uint32_t Ip_Found = 0xC0A80014;        // 192.168.0.20
const QString Mac_Text_Found = QStringLiteral("00-11-22-33-44-55");

// Runs the window and its logic on fresh global lists, with a fake data module, fake message boxes
// and a recorder as the main window. What a save does is read from three places: the lists, the
// events logged through the data module, and the notices pushed to the main window.
class NewRoomsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    DB_INIT = true;
    // The id the next insert hands out. Setting it to 0 makes the insert fail.
    data_.fake.next_new_room_aa = 500;
    setMainWindowHandle(main_window_.handle());
    // A push shows as "sub-code:mask" (the addressing record lives on the sender's stack).
    main_window_.copyWParam(WM_ROOM_TO_CLIENTS, [](uintptr_t notice) {
      const auto* n = reinterpret_cast<const TClient_Notice*>(notice);
      // Packs both numbers into one value, the sub-code in the upper 32 bits: sub-code 2 with mask
      // 3ffff becomes 0x20003FFFF. Pushes() takes them apart again, and uintptr_t has to be 64
      // bits wide for this.
      return static_cast<uintptr_t>(n->Sub_Code) << 32 | static_cast<uint32_t>(n->Mask);
    });
  }
  void TearDown() override {
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    DB_INIT = false;
  }

  static TRoom* Add_Saved(int32_t aa, int32_t number, int kind = XPORT_ROOM, char letter = 0) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->XPORT_TYPE = static_cast<int16_t>(kind);
    room->ROOM_NAME = number;
    room->RLETTER = letter;
    room->TITLE = QString::number(number) + (letter ? QString(QChar(letter)) : QString());
    room->Set_MAC(0x01020300u + static_cast<uint32_t>(aa), 0x0020);
    room->Set_IP(0x0A000000u + static_cast<uint32_t>(aa));
    int index = 0;
    // Only the index is wanted: it is the place that keeps Rooms_List ordered by AA.
    Rooms_List.Find_Index_By_AA(aa, index);
    Rooms_List.Insert(index, room);
    // The same pointer goes into a second list by its kind, rooms into the grid's list and
    // anything else into the devices' list.
    if (kind == XPORT_ROOM) Grid_Rooms_List.Add(room);
    else Devices_List.Add(room);
    return room;
  }
  // Announces a module by its MAC, which gives a new-device entry when no record has that MAC.
  // Another low part gives another entry; the IP may be the same.
  static TRoom* Found(uint32_t mac_low = Mac_Low_Found, uint32_t ip = Ip_Found) {
    return Get_MAC_Device(ip, mac_low, Mac_High_Found);
  }

  // The pushes to the workstations so far: "sub-code:mask:AA".
  QStringList Pushes() {
    // The AA is read from the room when this is called, not when the push was sent, so the pushed
    // rooms must still be alive.
    QStringList out;
    for (const testkit::ReceivedMessage& m : main_window_.of(WM_ROOM_TO_CLIENTS))
      out << QStringLiteral("%1:%2:%3")
                 .arg(m.wParam >> 32)
                 .arg(QString::number(static_cast<uint32_t>(m.wParam), 16))
                 .arg(reinterpret_cast<const TRoom*>(m.lParam)->AA);
    return out;
  }
  // The events logged: "code|text 1|text 2".
  QStringList Events() const {
    // The first argument of Save_Gegonos is left out; the next three are the event code and its
    // two texts.
    QStringList out;
    for (const QStringList& args : data_.fake.argsOf(QStringLiteral("Save_Gegonos")))
      out << args[1] + u'|' + args[2] + u'|' + args[3];
    return out;
  }

  testkit::MessageRecorder main_window_;
  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeDialogs dialogs_;
};

// Number and letter are compared together: 102B is taken while 102 is free, and 101A is free
// beside 101. The parking device's 7 blocks a room as well, so the numbers are shared by all
// kinds.
TEST_F(NewRoomsTest, ANumberIsRefusedWhenASavedRecordOfAnyKindOrAnotherEntryHasIt) {
  Add_Saved(1, 101);
  Add_Saved(2, 7, XPORT_PARKING);
  Add_Saved(3, 102, XPORT_ROOM, 'B');
  TRoom* entry = Found();
  TRoom* other = Found(0x22334466);
  Name_New_Device(other, 300, 0);
  struct Case {
    int32_t number;
    char letter;
    TNew_Number_Check check;
  } const cases[] = {
      {101, 0, TNew_Number_Check::Saved_Record},  {7, 0, TNew_Number_Check::Saved_Record},
      {102, 'B', TNew_Number_Check::Saved_Record}, {102, 0, TNew_Number_Check::Free},
      {101, 'A', TNew_Number_Check::Free},         {300, 0, TNew_Number_Check::New_Device},
      {105, 0, TNew_Number_Check::Free},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Check_New_Device_Number(entry, c.number, c.letter), c.check);
  }
  // An entry does not clash with its own number.
  EXPECT_EQ(Check_New_Device_Number(other, 300, 0), TNew_Number_Check::Free);
  // X is not kept as a letter: the entry ends up with no letter and the plain title.
  Name_New_Device(entry, 105, 'X');
  EXPECT_EQ(entry->RLETTER, 0);
  EXPECT_EQ(entry->TITLE, QStringLiteral("105"));
  EXPECT_EQ(New_Device_Row(*entry), (QStringList{Mac_Text_Found, "192.168.0.20", "105"}));
}

TEST_F(NewRoomsTest, ASavedRoomIsInsertedLoggedShownAndPushedAsNew) {
  // These two enclose the id 500 that the insert will give, so the saved room has to land between
  // them at index 1 and not at the end.
  Add_Saved(400, 101);
  Add_Saved(600, 110);
  TRoom* entry = Found();
  // An entry without a number is turned away before the data module is called.
  EXPECT_EQ(Save_New_Room(entry), TNew_Device_Save::Unnamed);
  EXPECT_TRUE(data_.fake.calls(QStringLiteral("Save_Room")).isEmpty());
  Name_New_Device(entry, 105, 0);
  // A key left in a slot must not follow the module into its new room; the save clears it.
  entry->Slot(7).KEY = 99;
  EXPECT_EQ(Save_New_Room(entry), TNew_Device_Save::Saved);
  EXPECT_EQ(entry->AA, 500);
  EXPECT_EQ(entry->Slot(7).KEY, 0);
  EXPECT_EQ(Rooms_List.IndexOf(entry), 1);  // by AA between 400 and 600
  EXPECT_GE(Grid_Rooms_List.IndexOf(entry), 0);
  EXPECT_FALSE(New_Device_Listed(entry));
  EXPECT_EQ(Events(), (QStringList{QStringLiteral("16|MAC: ") + Mac_Text_Found + "|MAC: " + Mac_Text_Found}));
  EXPECT_EQ(Pushes(), (QStringList{"1:0:500"}));
  // The first save took the entry off the new devices' list, so a second one is refused and cannot
  // insert the room twice.
  EXPECT_EQ(Save_New_Room(entry), TNew_Device_Save::Not_Listed);
}

// With an id of 0 both kinds of save have to back out completely: the entry stays listed, its kind
// is a room's again, SAVED_ID is off, and none of the lists of saved records has it.
TEST_F(NewRoomsTest, AFailedInsertLeavesTheEntryFoundAndNothingLoggedOrPushed) {
  data_.fake.next_new_room_aa = 0;
  TRoom* room_entry = Found();
  TRoom* device_entry = Found(0x22334466);
  Name_New_Device(room_entry, 105, 0);
  Name_New_Device(device_entry, 106, 0);
  EXPECT_EQ(Save_New_Room(room_entry), TNew_Device_Save::Not_Stored);
  EXPECT_EQ(Save_New_Special(device_entry, XPORT_QUARLEN), TNew_Device_Save::Not_Stored);
  for (TRoom* entry : {room_entry, device_entry}) {
    EXPECT_TRUE(New_Device_Listed(entry));
    EXPECT_EQ(entry->XPORT_TYPE, XPORT_ROOM);
    EXPECT_FALSE(entry->SAVED_ID);
    EXPECT_LT(Rooms_List.IndexOf(entry), 0);
  }
  EXPECT_TRUE(Grid_Rooms_List.IsEmpty());
  EXPECT_TRUE(Devices_List.IsEmpty());
  EXPECT_TRUE(Events().isEmpty());
  EXPECT_TRUE(Pushes().isEmpty());
}

// A special device goes into the devices' list and not the grid's. Its event is 42 where a room's
// is 16, and both texts carry the kind and number after the MAC. SAVED_ID is set for QUARLEN but
// not for parking.
TEST_F(NewRoomsTest, ASpecialDeviceTakesItsKindAndIsLoggedWithItsKindTitleAndPushed) {
  struct Case {
    int kind;
    bool saved_id;
    QString title;
  } const cases[] = {{XPORT_QUARLEN, true, "QUARLEN 105"}, {XPORT_PARKING, false, "PARKING 105"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both cases use the same module and number, so the lists, the recorded calls and the messages
    // are emptied between them; otherwise 105 would be taken.
    Reset_Global_Lists();
    data_.fake.clear();
    main_window_.clear();
    TRoom* entry = Found();
    Name_New_Device(entry, 105, 0);
    ASSERT_EQ(Save_New_Special(entry, c.kind), TNew_Device_Save::Saved);
    EXPECT_EQ(entry->XPORT_TYPE, c.kind);
    EXPECT_EQ(entry->SAVED_ID, c.saved_id);
    EXPECT_GE(Devices_List.IndexOf(entry), 0);
    EXPECT_LT(Grid_Rooms_List.IndexOf(entry), 0);
    const QString text = QStringLiteral("MAC: ") + Mac_Text_Found + " <" + c.title + ">";
    EXPECT_EQ(Events(), (QStringList{QStringLiteral("42|") + text + u'|' + text}));
    EXPECT_EQ(Pushes().size(), 1);
  }
}

// The text has one wording for a room's module and one for a device's card. The old record is
// given with its MAC and IP, the new entry with its MAC only.
TEST_F(NewRoomsTest, TheReplacementQuestionNamesTheOldRecordAndBothModules) {
  TRoom* room = Add_Saved(1, 101);
  TRoom* device = Add_Saved(2, 3, XPORT_PARKING);
  TRoom* entry = Found();
  EXPECT_EQ(Replace_Question_Text(*room, *entry, 0),
            QStringLiteral("The existing module of room : 101 (old) with attributes MAC:[00-20-01-02-03-01] and "
                           "IP:[10.0.0.1] is going to be replaced by the selected (new) MAC:[00-11-22-33-44-55].\r"
                           "Do you want to continue?"));
  EXPECT_EQ(Replace_Question_Text(*device, *entry, 0),
            QStringLiteral("The existing card of device PARKING3 (old) with attributes MAC:[00-20-01-02-03-02] and "
                           "IP:[10.0.0.2] is going to be replaced by the selected (new) MAC:[00-11-22-33-44-55].\r"
                           "Do you want to continue?"));
  // A record with the number 0 is named by an empty text and not by "0".
  room->ROOM_NAME = 0;
  EXPECT_TRUE(Replace_Question_Text(*room, *entry, 0).startsWith("The existing module of room :  (old)"));
  EXPECT_EQ(Replace_Caption(0), QStringLiteral("REPLACEMENT"));
}

// The entry takes the place of the old record under the same AA. Unnamed, it inherits number and
// letter, "101B"; named 107 before, it keeps "107" without the old letter.
TEST_F(NewRoomsTest, AReplacingEntryKeepsTheOldAaAndItsOwnNumberOnlyWhenNamedAndADeviceNoKeys) {
  struct Case {
    int32_t own_number;
    QString title;
  } const cases[] = {{0, "101B"}, {107, "107"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own_number);
    Reset_Global_Lists();
    data_.fake.clear();
    main_window_.clear();
    TRoom* old_room = Add_Saved(40, 101, XPORT_ROOM, 'B');
    TRoom* entry = Found();
    if (c.own_number) Name_New_Device(entry, c.own_number, 0);
    // From here on old_room must not be used; the checks look the record up by its AA.
    ASSERT_TRUE(Replace_Saved_Record(old_room, entry));  // old_room is freed
    EXPECT_EQ(entry->AA, 40);
    EXPECT_EQ(entry->TITLE, c.title);
    EXPECT_EQ(entry->MAC_Low(), Mac_Low_Found);
    EXPECT_EQ(entry->IP(), Ip_Found);
    // One record is left in all, so the old one was taken out and not just hidden behind the new
    // one.
    EXPECT_EQ(Rooms_List.Count(), 1);
    EXPECT_EQ(Get_Room_By_AA(40), entry);
    EXPECT_FALSE(New_Device_Listed(entry));
    EXPECT_EQ(Events().size(), 1);
    EXPECT_TRUE(Events()[0].startsWith(QStringLiteral("17|")));
    // A replacement is pushed with sub-code 2 and the mask 3ffff, while a new room goes out with
    // sub-code 1 and the mask 0.
    EXPECT_EQ(Pushes(), (QStringList{QStringLiteral("2:3ffff:40")}));
  }
  // A device's card: the entry becomes the device, keeps no keys and is pushed too.
  Reset_Global_Lists();
  data_.fake.clear();
  main_window_.clear();
  TRoom* old_device = Add_Saved(42, 3, XPORT_PARKING);
  TRoom* card = Found();
  // Set so that the replacement has something to clear: a device keeps no keys.
  card->Slot(1).KEY = 77;
  ASSERT_TRUE(Replace_Saved_Record(old_device, card));
  EXPECT_EQ(card->XPORT_TYPE, XPORT_PARKING);
  EXPECT_EQ(card->Slot(1).KEY, 0);
  EXPECT_GE(Devices_List.IndexOf(card), 0);
  ASSERT_EQ(Events().size(), 1);
  // A device's replacement is logged as 43, a room's as 17.
  EXPECT_TRUE(Events()[0].startsWith(QStringLiteral("43|")));
  EXPECT_EQ(Pushes(), (QStringList{QStringLiteral("2:3ffff:42")}));
  // Nothing for an entry no longer listed.
  TRoom* old_room = Add_Saved(41, 102);
  // A room that was never found as a module. The call has to fail before it touches the old
  // record, which is still in the list under AA 41 afterwards.
  TRoom stray;
  EXPECT_FALSE(Replace_Saved_Record(old_room, &stray));
  EXPECT_EQ(Get_Room_By_AA(41), old_room);
}

// Covers the lists behind the pickers and the small text rules of the number dialog, without
// opening a window. The second argument of the texts picks the language: 0 is English, 1 Greek.
TEST_F(NewRoomsTest, ThePickersListTheirKindsAndSavedRecords) {
  EXPECT_EQ(Device_Kind_Items(0),
            (QStringList{"1. QUARLEN Reception", "2. Automation", "3. Parking", "4. Hotel Main Door", "5. ACCESS1",
                         "6. ACCESS2", "7. ACCESS3", "8. ACCESS4", "9. SHOP"}));
  EXPECT_EQ(Device_Kind_Items(1)[3], QStringLiteral("4. Hotel Κεντρική Είσοδος"));
  // A row counts from 0 and a kind from 1, so row 8 is kind 9; no selected row, -1, gives 0.
  EXPECT_EQ(Device_Kind_Of_Row(0), 1);
  EXPECT_EQ(Device_Kind_Of_Row(8), 9);
  EXPECT_EQ(Device_Kind_Of_Row(-1), 0);

  Add_Saved(1, 110);
  Add_Saved(2, 101);
  // A virtual room has no module to replace, so it is missing from the two rows expected below.
  Add_Saved(3, 200)->IS_VIRTUAL = true;
  Add_Saved(4, 5, XPORT_SHOP);
  const QList<TSaved_Record_Row> rooms = Saved_Record_Rows(true, 0);
  ASSERT_EQ(rooms.size(), 2);
  // The rows go by number and not by AA: 101 with AA 2 comes before 110 with AA 1.
  EXPECT_EQ(rooms[0].Cells, (QStringList{"101", "00-20-01-02-03-02", "10.0.0.2"}));
  EXPECT_EQ(rooms[1].AA, 1);
  const QList<TSaved_Record_Row> devices = Saved_Record_Rows(false, 0);
  ASSERT_EQ(devices.size(), 1);
  EXPECT_EQ(devices[0].Cells[0], QStringLiteral("SHOP5"));
  EXPECT_EQ(Rooms_E_Captions(false, 0).Header[0], QStringLiteral("DEVICE"));

  // The old number is padded with zeros to the given width, 12 at width 4 giving "0012", and a
  // width of 0 pads nothing. The letter Z is dropped while C is shown.
  EXPECT_EQ(Change_Timi_Old_Text(12, 4, 'C'), QStringLiteral("0012C"));
  EXPECT_EQ(Change_Timi_Old_Text(101, 0, 'Z'), QStringLiteral("101"));
  // A small letter is raised to a capital; G is not accepted and gives no letter.
  EXPECT_EQ(Letter_Of_Edit(QStringLiteral("b")), 'B');
  EXPECT_EQ(Letter_Of_Edit(QStringLiteral("G")), 0);
}

// The digit that opened the dialog replaces the old number 12 and is not selected. So the next key
// is added to it, 5 and then 7 giving 57, instead of overwriting it.
TEST_F(NewRoomsTest, TheNumberDialogStartsWithTheTypedDigitAndAnswersOnlyAChange) {
  TChange_Timi_Request request;
  request.Old_Number = 12;
  request.First_Typed = QStringLiteral("5");
  TForm_Change_Timi form(request);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Lets the events queued by showing and activating the form run before the edit is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(form.MyCurEdit1->text(), QStringLiteral("5"));
  EXPECT_FALSE(form.MyCurEdit1->hasSelectedText());
  QTest::keyClick(form.MyCurEdit1, Qt::Key_7);
  EXPECT_EQ(form.Number(), 57);
  form.CharEdit->setText(QStringLiteral("c"));
  EXPECT_EQ(form.Letter(), 'C');
  // A new letter alone counts as a change, even when the number stays 12.
  EXPECT_TRUE(Number_Changed(12, 0, 12, 'C'));
  EXPECT_FALSE(Number_Changed(12, 'C', 12, 'C'));
}

// Follows one naming from the key press to the grid. Row 0 of the grid is the header, so the first
// entry is row 1; column 0 shows its MAC and column 2 its name.
TEST_F(NewRoomsTest, TheWindowListsTheEntriesAndNamesOneFromATypedDigit) {
  Add_Saved(1, 101);
  Found();
  Name_New_Device(Found(0x22334466), 300, 0);
  Found(0x22334477);
  TForm_New_Rooms form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(form.Label3->text(), QStringLiteral("Found: 3"));
  EXPECT_EQ(form.Grid1->Cells(0, 1), Mac_Text_Found);
  EXPECT_EQ(form.Grid1->Cells(2, 1), QString());
  EXPECT_EQ(form.Grid1->Cells(2, 0), QStringLiteral("Room Name"));

  // 101 is a saved room's, 300 another entry's: each refusal reopens the dialog.
  QStringList asked;
  // Answered in turn: the first two are refused and the third is free.
  QList<int32_t> answers{101, 300, 105};
  // Replaces the number dialog. It notes what it was opened with, checks that the Close button is
  // off meanwhile, and returns false once the answers run out, so that the asking cannot go on for
  // ever.
  form.Ask_Number = [&](QWidget*, const QRect&, const TChange_Timi_Request& request, int32_t& number, char& letter) {
    asked << request.First_Typed;
    EXPECT_FALSE(form.Btn_Close->isEnabled());
    if (answers.isEmpty()) return false;
    number = answers.takeFirst();
    letter = 0;
    return true;
  };
  form.Grid1->setFocus();
  QTest::keyClick(form.Grid1, Qt::Key_5);
  // The typed digit is handed over on the first opening only; after a refusal the dialog starts
  // without it.
  EXPECT_EQ(asked, (QStringList{"5", "", ""}));
  const QStringList messages = dialogs_.fake.messages();
  // One message for each refusal, with its own text for a saved record and for another entry of
  // the list.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains("belongs to an existing room or device"));
  EXPECT_TRUE(messages[1].contains("\"New Devices List\""));
  EXPECT_EQ(form.Grid1->Cells(2, 1), QStringLiteral("105"));
  EXPECT_TRUE(form.Btn_Close->isEnabled());
}

// The first window finds no named entry, so it says so and stays open with code 0. The second
// saves the named one and closes, although the unnamed entry is still waiting in the list.
TEST_F(NewRoomsTest, SaveAllSavesTheNamedEntriesAndClosesOrSaysNoneWasNamed) {
  TRoom* named = Found();
  TRoom* unnamed = Found(0x22334466);
  {
    TForm_New_Rooms form;
    form.show();
    form.Btn_Save_AllClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs_.fake.messages(), (QStringList{"ERROR|You didn't set the room names.|64"}));
    EXPECT_EQ(form.Outcome().Code, 0);
  }
  // Named only now, after the first window is gone, so the same two entries serve both halves.
  Name_New_Device(named, 105, 0);
  TForm_New_Rooms form;
  form.show();
  form.Btn_Save_AllClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Outcome().Code, 1);
  EXPECT_EQ(named->AA, 500);
  EXPECT_TRUE(New_Device_Listed(unnamed));
  EXPECT_EQ(Pushes(), (QStringList{"1:0:500"}));
}

// Code tells how the window ended, while Rooms_Saved and Devices_Saved remember what was saved on
// the way. A caller that looked at code 2 alone would miss the saved room.
TEST_F(NewRoomsTest, DeletingTheLastEntryAnswersTwoButStillSaysARoomWasSaved) {
  TRoom* first = Found();
  Found(0x22334466);
  Name_New_Device(first, 105, 0);
  TForm_New_Rooms form;
  form.show();
  form.Grid1->SetRow(1);
  form.Btn_Save1Click();
  // One entry is left, so a single save does not close the window here.
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Outcome().Code, 1);
  EXPECT_EQ(form.Label3->text(), QStringLiteral("Found: 1"));
  form.Del_Sel_BtnClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(New_Devices_List.IsEmpty());
  const TNew_Rooms_Outcome outcome = form.Outcome();
  EXPECT_EQ(outcome.Code, 2);
  EXPECT_TRUE(outcome.Rooms_Saved);
  EXPECT_FALSE(outcome.Devices_Saved);
  // Only the save was logged; deleting an entry from the list writes no event.
  EXPECT_TRUE(data_.fake.calls(QStringLiteral("Save_Gegonos")).size() == 1);
}

// Each of the five buttons checks the connection first: five equal messages come up, no picker is
// opened, and the entry stays listed.
TEST_F(NewRoomsTest, WithoutTheDatabaseNoSaveOrReplaceChangesAnything) {
  Add_Saved(1, 101);
  TRoom* entry = Found();
  Name_New_Device(entry, 105, 0);
  DB_INIT = false;
  TForm_New_Rooms form;
  form.show();
  bool asked = false;
  // Both pickers only note that they were opened. They return usable answers, so a button that
  // went past the check would also go on to save or replace.
  form.Ask_Kind = [&](QWidget*, const QRect&) {
    asked = true;
    return 1;
  };
  form.Ask_Saved = [&](QWidget*, const QRect&, bool) {
    asked = true;
    return Get_Room_By_AA(1);
  };
  form.Btn_Save1Click();
  form.Btn_Save_AllClick();
  form.Btn_Save_SpecialClick();
  form.Btn_ReplaceClick();
  form.Btn_Special_ReplaceClick();
  EXPECT_FALSE(asked);
  EXPECT_EQ(dialogs_.fake.messages().size(), 5);
  for (const QString& message : dialogs_.fake.messages())
    EXPECT_EQ(message, QStringLiteral("DATABASE ERROR|Database connection lost.\rPlease try later.|64"));
  EXPECT_TRUE(New_Device_Listed(entry));
  EXPECT_TRUE(data_.fake.calls(QStringLiteral("Save_Room")).isEmpty());
  EXPECT_TRUE(form.isVisible());
}

// Saves one entry as a device and uses the other to replace room 101, with the pickers answered by
// lambdas and the question by the fake dialogs.
TEST_F(NewRoomsTest, ASpecialSaveAndAReplaceGoThroughTheirPickersAndTheQuestion) {
  Add_Saved(40, 101);
  TRoom* device_entry = Found();
  TRoom* room_entry = Found(0x22334466);
  Name_New_Device(device_entry, 105, 0);
  TForm_New_Rooms form;
  form.show();
  form.Ask_Kind = [](QWidget*, const QRect&) { return XPORT_QUARLEN; };
  form.Grid1->SetRow(1);
  form.Btn_Save_SpecialClick();
  EXPECT_EQ(device_entry->XPORT_TYPE, XPORT_QUARLEN);
  // Code 3 stands for a saved device, 1 for a saved room.
  EXPECT_EQ(form.Outcome().Code, 3);
  EXPECT_EQ(form.Entries(), (QList<TRoom*>{room_entry}));

  bool asked_rooms = false;
  form.Ask_Saved = [&](QWidget*, const QRect&, bool rooms) {
    // Kept to show that this button asks for a saved room and not for a device.
    asked_rooms = rooms;
    return Get_Room_By_AA(40);
  };
  // Refused first: the question was shown, but the entry has to stay in the list so that the same
  // button can be tried again.
  dialogs_.fake.answer(mrNo);
  form.Btn_ReplaceClick();
  EXPECT_TRUE(asked_rooms);
  EXPECT_TRUE(New_Device_Listed(room_entry));
  EXPECT_EQ(dialogs_.fake.messages().last().section(u'|', 0, 0), QStringLiteral("REPLACEMENT"));
  dialogs_.fake.answer(mrYes);
  form.Btn_ReplaceClick();
  EXPECT_FALSE(form.isVisible());
  // The entry now carries the replaced room's AA. It was the last one, so the window closed by
  // itself.
  EXPECT_EQ(room_entry->AA, 40);
  const TNew_Rooms_Outcome outcome = form.Outcome();
  // The code went from 3 to 1 with the later replacement, while both flags stay set.
  EXPECT_EQ(outcome.Code, 1);
  EXPECT_TRUE(outcome.Rooms_Saved);
  EXPECT_TRUE(outcome.Devices_Saved);
}

// OK is refused while the database is away and the picker stays open with its selection, so the
// same click works once it is back. Row 2 answers kind 3, parking.
TEST_F(NewRoomsTest, TheKindPickerNeedsTheDatabaseAndAnswersTheSelectedKind) {
  TForm_Select_Device form;
  form.show();
  EXPECT_EQ(form.L->count(), 9);
  EXPECT_EQ(form.L->currentRow(), 0);
  form.L->setCurrentRow(2);
  DB_INIT = false;
  form.OkBtnClick();
  EXPECT_TRUE(form.isVisible());
  DB_INIT = true;
  form.OkBtnClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Kind(), XPORT_PARKING);
}

}  // namespace
}  // namespace zento
