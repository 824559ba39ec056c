// The write-key wizard's pages, checks and reactions, on key writers whose encoder and
// rooms answer as the test says.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/key_kind_names.h"
#include "core/keys/key_shares.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/form_key_write_logic.h"
#include "keycards/tests/key_writer_fixture.h"
#include "platform/message_ids.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_message_box.h"

namespace zento::keycards {
namespace {

// Drives the wizard with real writer logic on test ports. The tests play the encoder and the
// room's controller themselves: they tick the writer, hand it echo and confirmation frames, and
// let the reports it posts reach the wizard. Rights and the staff picker are replaced by the
// members below, which a test may change at any moment because the hooks read them at each call.
class KeyWriteWizardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Ensure_Test_App(); }
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Reset_Key_Kind_Names();
    Language_Index = 0;
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Settings.DEF_PROSBA = 0x023;
    room = Add_Room(7, 101);
    // The port knows rooms by AA, so the connected room is 7 and not its number 101.
    port.connected_rooms << 7;
    wizard.Writers = {&writer, &second};
    wizard.Is_Allowed = [this](int right) { return rights.contains(right); };
    // A picked value of 0 or less plays a cancelled picker: the filter is still recorded, but the
    // id stays untouched and the answer is false.
    wizard.Pick_Staff = [this](int32_t& id, int filter) {
      picker_filters << filter;
      if (picked <= 0) return false;
      id = picked;
      return true;
    };
  }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Settings();
    Language_Index = 0;
  }
  static TRoom* Add_Room(int32_t aa, int32_t number, int16_t kind = XPORT_ROOM) {
    TRoom* r = New_Room_Rec();
    r->AA = aa;
    r->ROOM_NAME = number;
    r->XPORT_TYPE = kind;
    r->TITLE = QString::number(number);
    Rooms_List.Add(r);
    return r;
  }
  // Runs the posted reports of the writer.
  static void Deliver() {
    // The writer's reports are posted, so the wizard has not seen them until events are processed.
    // Several rounds also pick up what is posted while an earlier round runs.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // Plain mode up to the kind page.
  void To_Kind_Page() {
    wizard.Prepare_Plain();
    wizard.Next_Click();
  }
  // Plain mode up to the room page with the kind.
  void To_Room_Page(int kind) {
    // Meant for kinds that need a room or device. Others, such as a master key, leave the kind
    // page for a different one.
    To_Kind_Page();
    wizard.Kind_Radio_Click(kind);
    wizard.Next_Click();
  }
  // The position in the wizard's own list, which need not match Rooms_List; -1 when the wizard
  // does not offer the room.
  int Room_Line(const TRoom* r) const { return static_cast<int>(wizard.Room_List().indexOf(const_cast<TRoom*>(r))); }
  // The writer sends the frame, the encoder echoes and confirms it.
  void Card_Written() {
    // The frame goes out within two ticks, and the echo must repeat it. No answer of a room's
    // controller is played here, so this completes writes that end with the card; a key that must
    // also reach a room needs On_Xport_Answer afterwards.
    writer.Timer_Tick();
    writer.Timer_Tick();
    TPacketo echo;
    echo.Assign(port.sent.last());
    writer.On_Quarlen_Answer(&echo, 0);
    TPacketo ok;
    ok.Assign(port.sent.last());
    ok.Set_Byte(Pos_X, 'o');
    writer.On_Quarlen_Ok(&ok, 0);
    Deliver();
  }

  QSet<int> rights{23, 24, 25, 36};
  int32_t picked = 0;
  QList<int> picker_filters;
  testkit::ScopedFakeMessageBox boxes;
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  // Ports come before the writers that refer to them, and the writers before the wizard that
  // points to them, so that destruction runs from user to used.
  TestKeyWriterPort port, second_port;
  TKey_Writer_Logic writer{port, TEncoder_Config{1, 0, false}};
  TKey_Writer_Logic second{second_port, TEncoder_Config{-1, -1, false}};
  TKey_Write_Wizard_Logic wizard;
  TRoom* room = nullptr;
};

// One usable encoder, room 101 with three persons: the kind page comes right after the
// welcome, the facilities carry DEF_PROSBA, the room's controller gets the key and the
// wizard shows the written card; "New >" leads to the kind page with the choices kept.
TEST_F(KeyWriteWizardTest, PlainWriteWithOneEncoder) {
  wizard.Prepare_Plain();
  EXPECT_EQ(wizard.Page(), 1);
  EXPECT_EQ(wizard.View().next_caption, u"Next >");
  wizard.Next_Click();
  EXPECT_EQ(wizard.Page(), 100);
  EXPECT_TRUE(wizard.View().radios);
  EXPECT_FALSE(wizard.View().back_shown);
  EXPECT_EQ(wizard.View().label2, u"1. Usb Quarlen");
  wizard.Kind_Radio_Click(0);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 150);
  EXPECT_EQ(wizard.View().label1, u"<b><u>Register key to room number</u></b>");
  EXPECT_EQ(wizard.View().label2, u"1. Usb Quarlen\rCustomer Key 1");
  EXPECT_TRUE(wizard.View().persons);
  wizard.Room_Line_Chosen(Room_Line(room));
  // Choosing a room sets two persons by itself; the test then changes that to three, to find the 3
  // again in the frame sent to the room.
  EXPECT_EQ(wizard.Persons(), 2);
  wizard.Persons_Changed(3);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 111);
  // DEF_PROSBA is 0x023, binary 10 0011, so bits 0, 1 and 5 are set and items 0, 1 and 5 are
  // ticked.
  TAccess_Items expected{};
  expected[0] = expected[1] = expected[5] = true;
  EXPECT_EQ(wizard.Access_Ticked(), expected);
  EXPECT_EQ(wizard.Back_Page(), 150);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 199);
  EXPECT_EQ(wizard.View().label2, u"1. Usb Quarlen\rCustomer Key 1 [101]");
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 2);
  EXPECT_TRUE(writer.Is_Busy());
  EXPECT_EQ(writer.Caller_Window(), wizard.handle());
  // While the writer works, an ordinary close is refused; passing true overrides that.
  EXPECT_FALSE(wizard.Can_Close(false));
  EXPECT_TRUE(wizard.Can_Close(true));

  writer.Timer_Tick();
  writer.Timer_Tick();
  Deliver();
  EXPECT_EQ(wizard.View().label1, u"Waiting answer from <b>QUARLEN</b>");
  EXPECT_EQ(wizard.View().label1_place, TLabel1_Place::Person_Top);
  EXPECT_EQ(wizard.View().label5, u"65541");  // the new key id, 0x00010005
  EXPECT_FALSE(wizard.Can_Close(false));
  TPacketo echo;
  echo.Assign(port.sent.last());
  writer.On_Quarlen_Answer(&echo, 0);
  TPacketo ok;
  ok.Assign(port.sent.last());
  ok.Set_Byte(Pos_X, 'o');
  writer.On_Quarlen_Ok(&ok, 0);
  // The encoder's confirmation does not end the job: the key now goes to the room's controller,
  // once.
  EXPECT_EQ(port.argsOf(QStringLiteral("Send_Write_Key")).size(), 1);
  // The number of persons travels in the upper four bits of this byte, so shifting by 4 gives back
  // the 3 chosen above.
  EXPECT_EQ(port.pushed.last().Get_Byte(Pos_D1 + 17) >> 4, 3);
  // The controller of room AA 7 answers. The checks after it expect the id in the room's first
  // slot and the writer free again.
  writer.On_Xport_Answer(1, 7);
  Deliver();
  EXPECT_EQ(room->Slot(1).KEY, 0x00010005);
  const QString label1 = wizard.View().label1;
  EXPECT_TRUE(label1.startsWith(u"<b><u>Writing complete.</b></u><br><br><b><font color=\"clBlue\">KEY 1</b>"));
  EXPECT_TRUE(label1.contains(u"<br><b>CUSTOMER</b>"));
  EXPECT_TRUE(label1.contains(u"<br>Room number: <b>101</b>"));
  EXPECT_TRUE(label1.contains(u"<br>Customers of room: <b>3</b>"));
  EXPECT_TRUE(wizard.View().summary_shown);
  EXPECT_EQ(wizard.View().summary.person_image, 1);
  EXPECT_EQ(wizard.View().next_caption, u"New >");
  EXPECT_TRUE(wizard.View().next_enabled);
  EXPECT_TRUE(wizard.Can_Close(false));
  // The written card is shown without building a new page: Page() already names where "New >" will
  // lead.
  EXPECT_EQ(wizard.Page(), 100);
  EXPECT_EQ(wizard.View().page, 2);  // the step label still shows the page last built
  EXPECT_FALSE(writer.Is_Busy());

  wizard.Next_Click();
  EXPECT_EQ(wizard.View().page, 100);
  EXPECT_EQ(wizard.Key_Kind(), 0);
  EXPECT_EQ(wizard.View().focus, TWizard_Focus::Kind_Radio);
  EXPECT_EQ(wizard.View().label2, u"1. Usb Quarlen");

  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Layouts.ini"));
  wizard.Shown();
  EXPECT_EQ(Key_Write_Wizard_Window.load(), wizard.handle());
  wizard.Closed(ini);
  EXPECT_EQ(Key_Write_Wizard_Window.load(), No_Window);
  QSettings file(ini, QSettings::IniFormat);
  EXPECT_EQ(file.value(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX")).toInt(), 0);
  // With one usable encoder the choice page never appeared, so no line was chosen and -1 is
  // stored.
  EXPECT_EQ(file.value(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX")).toInt(), -1);
  TKey_Write_Wizard_Logic restored;
  file.setValue(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX"), 9);
  // Kind 9 differs from the 0 saved above, so a match can come from the file alone. The sync
  // matters, because Restore is given just the path and must find the value on disk.
  file.sync();
  restored.Restore(ini);
  EXPECT_EQ(restored.Key_Kind(), 9);
}

// Every check of the Next button, with its text and caption in English and Greek.
TEST_F(KeyWriteWizardTest, NextChecks) {
  // A second usable encoder, needed by M1: with a single one the wizard skips the page where a
  // line is chosen.
  TKey_Writer_Logic other{second_port, TEncoder_Config{2, 0, true}};
  // The text is compared as a beginning, and in the English run only; the Greek run checks the
  // caption.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* english;
    const char* english_caption;
    const char* greek_caption;
  };
  const Case cases[] = {
      {"M1 no encoder line",
       [&] {
         wizard.Writers = {&writer, &other};
         wizard.Prepare_Plain();
         wizard.Next_Click();
         wizard.Encoder_Line_Chosen(-1);
       },
       "You have to select a QUARLEN device", "ATTENTION", "ΠΡΟΣΟΧΗ"},
      {"M2 no kind", [&] { To_Kind_Page(); }, "You have to select key kind", "ATTENTION", "ΠΡΟΣΟΧΗ"},
      {"M3 no shop device", [&] { To_Room_Page(Kind_Shop); }, "You have to select a device", "ATTENTION", "ΠΡΟΣΟΧΗ"},
      {"M4 no room line",
       [&] {
         // The room page opens with a line already chosen, so the missing choice has to be made by
         // clearing it. M6 to M8 rely on that same preselected room.
         To_Room_Page(0);
         wizard.Room_Line_Chosen(-1);
       },
       "You have to select a room number", "ATTENTION", "ΠΡΟΣΟΧΗ"},
      {"M5 nothing to copy",
       [&] {
         // The copy box is ticked although no card has been read, so there is no id to write.
         To_Kind_Page();
         wizard.Kind_Radio_Click(0);
         wizard.Clone_Check_Changed(true);
         wizard.Next_Click();
       },
       "There is no valid key. Cannot proceed", "ERROR", "ΛΑΘΟΣ"},
      {"M6 shared slot",
       [&] {
         // Kind 0 uses slot 1. Its share list names room 9 beside room 7, so replacing the key
         // would also affect a door the user did not choose.
         room->Slot(1).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{7, 9});
         To_Room_Page(0);
       },
       "Το κλειδί της επιλεγμένης θέσης, ανοίγει και άλλα δωμάτια.", "ERROR", "ΛΑΘΟΣ"},
      {"M7 a guest holds the emergency key",
       [&] {
         // The same id, 5006, sits in the reserved slot and in the guest's own keys. That match is
         // what shows the emergency key has been handed to a customer.
         Settings.PROT_SYNC = Settings.FIAS_CKEYS = true;
         room->IS_RENTED = true;
         room->Slot(Reserved_Key_Slot).KEY = 5006;
         room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
         TPMS_Guest_Ptr guest = New_PMS_Guest(4711, QStringLiteral("Guest"), 7, 0, 0, 0);
         guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{5006});
         room->PMS_GUESTS->Guests.push_back(std::move(guest));
         To_Room_Page(11);
       },
       "Customer key found at \"Εmergency Key\" position. Cannot proceed", "ERROR", "ΛΑΘΟΣ"},
      {"M8 the PMS controls the room",
       [&] {
         // Kind 1 is an ordinary customer key, which is refused in a room under PMS control.
         Settings.PROT_SYNC = Settings.FIAS_CKEYS = true;
         room->PMS_ENABLED = true;
         To_Room_Page(1);
       },
       "Room is controlled by PMS System. Cannot proceed\r(except for \"Emergency Key\" - if not already given to a "
       "customer)",
       "ERROR", "ΛΑΘΟΣ"},
  };
  for (const Case& c : cases) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (language ? " Greek" : " English"));
      Language_Index = static_cast<uint8_t>(language);
      // Each case runs once per language on the same room and wizard. Settings, guests, share list
      // and the PMS flag are put back first, or a refusal arranged by an earlier case could answer
      // in place of the one under test.
      Reset_Settings();
      Settings.HOTEL = {0x11, 0x22, 0x33};
      room->PMS_GUESTS.reset();
      room->PMS_ENABLED = false;
      room->Slot(1).SHARE_LIST.reset();
      wizard.Writers = {&writer, &second};
      boxes.fake.clear();
      c.arrange();
      // Taken after the arrangement, so the check below proves that a refused Next does not move
      // the wizard.
      const int page = wizard.Page();
      wizard.Next_Click();
      EXPECT_EQ(wizard.Page(), page);
      const QStringList messages = boxes.fake.messages();
      ASSERT_EQ(messages.size(), 1);
      // The fake records a box as caption, text and flags with a bar between them.
      const QStringList parts = messages[0].split(u'|');
      EXPECT_EQ(parts[0], QString::fromUtf8(language ? c.greek_caption : c.english_caption));
      if (language == 0) {
        EXPECT_TRUE(parts[1].startsWith(QString::fromUtf8(c.english))) << parts[1].toStdString();
      }
      EXPECT_EQ(parts[2], u"64");
    }
  }
}

// The writer's reports: the result codes of 1639 as the wizard shows them.
TEST_F(KeyWriteWizardTest, WriterReports) {
  // The state and the code are the two parameters of the error message. Codes that build a page of
  // their own leave page 2; those with page 0 change the text on it.
  struct Case {
    const char* name;
    int kind;
    uintptr_t state;
    int code;
    int page;            // the page built, 0 none
    const char* label;   // Label1 ends with it, or Label3 for code 6
  };
  const Case cases[] = {
      {"room time-out", 0, STATE_SEND_CMD_TO_XPORT, 6, 0, " * ERROR WHILE UPDATING ROOM * "},
      {"device time-out", 7, STATE_SEND_CMD_TO_XPORT, 6, 0, " * ERROR WHILE UPDATING DEVICE * "},
      {"no echo", 0, STATE_SEND_CMD_TO_QUARLEN, 7, 21, "<font color=\"clRed\"><b>QUARLEN</b> does not respond …"},
      {"no confirmation", 0, STATE_ANAMENETAI, 8, 31, "<font color=\"clRed\">Writing key failed …"},
      {"lost between keys", 0, STATE_SMALL_DELAY, 9, 31, "Writing key failed …"},
      {"write failed", 0, STATE_EGGRAFI_APETYXE, 10, 31, "Writing key failed …"},
      {"shared slot", 0, STATE_IDLE, 27, 31, "Writing key failed …"},
      {"busy", 0, STATE_IDLE, 28, 32, "<font color=\"clRed\">QUARLEN is BUSY"},
      {"encoder not found", 0, STATE_IDLE, 1, 0, "<font color=\"clRed\">Quarlen <b>not found"},
      {"encoder not alive", 0, STATE_IDLE, 2, 0, "<font color=\"clRed\">Quarlen <b>not</b> alive"},
      {"no usable encoder", 0, STATE_IDLE, 3, 0, "<font color=\"clRed\">Quarlen <b>not</b> alive"},
      {"room not found", 0, STATE_IDLE, 4, 0, "The selected room (101) <br>is <b>not found"},
      {"room not connected", 0, STATE_IDLE, 5, 0, "The selected room (101)  <br>is <b>not</b> connected"},
  };
  Add_Room(8, 55, XPORT_SHOP);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    To_Room_Page(c.kind);
    wizard.Room_Line_Chosen(0);
    wizard.Next_Click();
    // Two clicks lead from the room page to the insert-key page, for a customer key by way of the
    // facilities.
    wizard.Next_Click();
    ASSERT_EQ(wizard.Page(), 199);
    wizard.Next_Click();
    ASSERT_EQ(wizard.Page(), 2);
    // The last Next started a real job. It is given up and its posted reports are delivered first,
    // so that the report sent below is the last word on what the wizard shows.
    writer.Release_Write(wizard.handle());
    Deliver();
    wizard.handleMessage(WM_WRITE_KEY_ERROR, c.state, c.code);
    if (c.page) {
      EXPECT_EQ(wizard.Page(), c.page);
      EXPECT_EQ(wizard.View().next_caption, u"Repeat");
      // After a failure, Repeat returns to the insert-key page with the choices kept, while Back
      // goes to the choice of kind.
      EXPECT_EQ(wizard.Next_Page(), 199);
      EXPECT_EQ(wizard.Back_Page(), 100);
      EXPECT_TRUE(wizard.View().back_shown);
    } else {
      EXPECT_EQ(wizard.Page(), 2);
    }
    const QString text = c.code == 6 ? wizard.View().label3 : wizard.View().label1;
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.label)) || text.contains(QString::fromUtf8(c.label)))
        << text.toStdString();
    EXPECT_TRUE(wizard.View().next_enabled);
    // After a room or device time-out the close button may still be disabled; for all the other
    // codes it must be usable.
    EXPECT_TRUE(wizard.View().close_enabled || c.code == 6);
    EXPECT_EQ(wizard.View().label3_shown, c.code == 6);
  }

  // 1640 drives the bar; 1641 shows the key id only for kinds with a key id.
  wizard.handleMessage(WM_WRITE_KEY_PROGRESS, 1, 8);
  EXPECT_TRUE(wizard.View().bar);
  EXPECT_EQ(wizard.View().bar_max, 8);
  // The first parameter selects what is set: 1 the bar's maximum, 2 its position. So (1, 8) and
  // then (2, 5) show 5 of 8.
  wizard.handleMessage(WM_WRITE_KEY_PROGRESS, 2, 5);
  EXPECT_EQ(wizard.View().bar_position, 5);
  // Kinds 3, 5 and 6 must not show the id, the other five must. The id -2 is shown with its sign.
  for (int kind : {0, 2, 3, 5, 6, 7, 8, 12}) {
    wizard.Kind_Radio_Click(kind);
    wizard.handleMessage(WM_WRITE_KEY_NUMBER, 16, -2);
    const bool shown = wizard.View().label5 == u"-2";
    EXPECT_EQ(shown, (kind <= 2 || kind >= 7)) << kind;
    // Puts another id in the label first. The report after it has 15 in place of 16 as its first
    // parameter, and its 99 must not be shown.
    wizard.handleMessage(WM_WRITE_KEY_NUMBER, 16, 1);
    wizard.handleMessage(WM_WRITE_KEY_NUMBER, 15, 99);
    EXPECT_NE(wizard.View().label5, u"99");
  }
}

// Cleaner, maintainer and network keys pick their member; cancelling stays on the kind
// page. A master key goes straight to the insert-key page.
TEST_F(KeyWriteWizardTest, StaffPickerAndMasterKey) {
  // The wizard looks the picked member up in this list, so 57 is accepted, while 99 is refused
  // even though the picker reported success.
  auto* staff = new TStaffRec;
  staff->AA = 57;
  Staff_List.Add(staff);
  for (int kind : {3, 4, 8}) {
    SCOPED_TRACE(kind);
    picker_filters.clear();
    picked = 0;
    To_Kind_Page();
    wizard.Kind_Radio_Click(kind);
    wizard.Next_Click();
    EXPECT_EQ(wizard.Page(), 100);
    picked = 99;  // no such member
    wizard.Next_Click();
    EXPECT_EQ(wizard.Page(), 100);
    picked = 57;
    wizard.Next_Click();
    EXPECT_EQ(wizard.Page(), 111);
    EXPECT_EQ(wizard.Chosen_Staff(), 57);
    // The picker was opened three times, for the cancel, for 99 and for 57, each time with the
    // filter of the kind: 1 for kind 3, 2 for kind 4 and 3 for kind 8.
    EXPECT_EQ(picker_filters, (QList<int>(3, kind == 3 ? 1 : kind == 4 ? 2 : 3)));
    EXPECT_EQ(wizard.Back_Page(), 100);
  }
  To_Kind_Page();
  // A master key belongs to no room or member, so room, staff and facility pages are skipped and
  // the writer gets room AA 0.
  wizard.Kind_Radio_Click(Kind_Programming);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Page(), 199);
  wizard.Next_Click();
  EXPECT_EQ(writer.Kind(), Kind_Programming);
  EXPECT_EQ(writer.Room_AA(), 0);
}

// The rights: the wizard offers only the kinds they allow, and a remembered kind 11 under
// right 24 leaves the kind page with no kind.
TEST_F(KeyWriteWizardTest, RightsOnTheKindPage) {
  rights = {24};
  // Chosen before the wizard is prepared, as if remembered from an earlier use. The kind page must
  // drop it, because right 24 alone does not allow it.
  wizard.Kind_Radio_Click(11);
  To_Kind_Page();
  EXPECT_EQ(wizard.Key_Kind(), Kind_None);
  EXPECT_FALSE(wizard.Enables().radio[11]);
  EXPECT_TRUE(wizard.Enables().radio[Kind_Cleaner]);
  EXPECT_FALSE(wizard.Enables().radio[Kind_Network]);
  EXPECT_FALSE(wizard.Enables().clone_check);
  // A picture of a slot whose radio is disabled does nothing.
  wizard.Key_Picture_Click(6);
  EXPECT_EQ(wizard.Key_Kind(), Kind_None);
  // Pictures count key slots from 1 and customer kinds count from 0, so picture 2 selects kind 1.
  wizard.Key_Picture_Click(2);
  EXPECT_EQ(wizard.Key_Kind(), 1);

  rights = {25};
  Settings.CLONE_ENAB = true;
  wizard.Kind_Radio_Click(Kind_Shop);
  To_Kind_Page();
  EXPECT_TRUE(wizard.Enables().clone_check);
  // Ticking the copy box moves the choice from the shop kind to kind 0 and disables the shop's
  // radio.
  wizard.Clone_Check_Changed(true);
  EXPECT_EQ(wizard.Key_Kind(), 0);
  EXPECT_FALSE(wizard.Enables().radio[Kind_Shop]);
  // The right alone is not enough: without CLONE_ENAB the copy box is disabled again.
  Settings.CLONE_ENAB = false;
  To_Kind_Page();
  EXPECT_FALSE(wizard.Enables().clone_check);
}

// Customer mode never shows the room page and returns the key id and access word; clone
// mode shows the copied id and writes a copy of it.
TEST_F(KeyWriteWizardTest, CustomerAndCloneModes) {
  // The caller fixes the room by its AA 7 and asks for key 2, which becomes kind 1. The number of
  // persons cannot be edited, and Next goes straight to the facilities.
  wizard.Prepare_Customer(7, 3, 2, 55);
  EXPECT_EQ(wizard.Key_Kind(), 1);
  EXPECT_FALSE(wizard.View().persons_enabled);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 111);
  EXPECT_EQ(wizard.Back_Page(), 10);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 199);
  EXPECT_EQ(wizard.View().label2, u"1. Usb Quarlen\rCustomer Key 2 [101]");
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 2);
  Card_Written();
  // The key is saved with the arrival entry and nothing is sent to a room's controller, so the
  // encoder's confirmation completes the write.
  EXPECT_EQ(port.argsOf(QStringLiteral("Save_Arrival_Key")).size(), 1);
  EXPECT_TRUE(port.argsOf(QStringLiteral("Send_Write_Key")).isEmpty());
  EXPECT_TRUE(wizard.Key_Written());
  // What the opener reads back: the new id and the access word, which is still DEF_PROSBA because
  // no facility was changed.
  EXPECT_EQ(wizard.Result_Key_Id(), 0x00010005u);
  EXPECT_EQ(wizard.Result_Access(), 0x023);
  EXPECT_FALSE(wizard.View().next_shown);
  EXPECT_EQ(wizard.View().focus, TWizard_Focus::Close);

  // The copied access word 0x021 has bits 0 and 5 and so differs from DEF_PROSBA's 0x023; finding
  // it on the card proves that it came from the original key.
  wizard.Prepare_Clone(2, 1, 777, 0x021);
  EXPECT_TRUE(wizard.Clone_Check());
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 199);
  EXPECT_EQ(wizard.View().label5, u"777");
  EXPECT_FALSE(wizard.View().back_shown);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 2);
  Card_Written();
  ASSERT_FALSE(port.sent.isEmpty());
  // The copy carries the original's id 777, not a newly made one such as 0x00010005.
  EXPECT_EQ(port.sent.last().Get_Magic_Number(), 777u);
  EXPECT_EQ(Packet_Access_Bits(port.sent.last()), 0x021);
  EXPECT_EQ(wizard.View().label5, u"777");
  EXPECT_TRUE(wizard.View().summary.clone_marker_shown);
  EXPECT_EQ(wizard.Clone_Marker(), 0);
}

// Without a configured encoder the wizard can only be closed; with encoders configured but
// none usable the insert-key page leads to the same end page.
TEST_F(KeyWriteWizardTest, NoUsableEncoder) {
  // The encoder is configured but does not work, so the pages still open. The kind page names no
  // encoder, and the lack of one stops the wizard only after the insert-key page.
  port.encoder_check = -2;
  To_Kind_Page();
  EXPECT_EQ(wizard.Page(), 100);
  EXPECT_TRUE(wizard.View().label2.isEmpty());
  wizard.Kind_Radio_Click(Kind_Programming);
  wizard.Next_Click();
  wizard.Next_Click();
  EXPECT_EQ(wizard.Page(), 2);
  EXPECT_EQ(wizard.View().label1, u"Πρέπει να ρυθμίσετε το/τα QUARLEN");
  EXPECT_FALSE(wizard.View().next_shown);
  EXPECT_TRUE(wizard.Can_Close(false));
  // Now no writer has an encoder number, and preparing the wizard is enough to show the same text,
  // with Close as the focus.
  writer.Set_Number(-1);
  wizard.Prepare_Plain();
  EXPECT_EQ(wizard.View().label1, u"Πρέπει να ρυθμίσετε το/τα QUARLEN");
  EXPECT_EQ(wizard.View().focus, TWizard_Focus::Close);
}

}  // namespace
}  // namespace zento::keycards
