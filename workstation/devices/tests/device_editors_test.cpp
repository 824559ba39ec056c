// The workstation's device editors over a model filled as the station's records fill it:
// what Save sends (request 22 in its parts), the hand switch with its answer and its wait,
// the number check and the edit rights.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <span>

#include "components/rx_switch.h"
#include "platform/message_ids.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/devices/device_frame_cs.h"
#include "workstation/room_records.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/upload_images.h"
#include "wsserver/wire/upload_parts.h"

namespace zento::ws {
namespace {

// Chosen clear of the other AAs in these tests (10 and 100 to 130), so Add never updates a room
// when the device is meant; Device_AA + 1 can stand for a device that is not shown.
constexpr int32_t Device_AA = 900;

// Each test fills the model and cur_room_data through Add, Device and Entry, then builds an editor
// whose links write into the fixture instead of a socket. An editor gathers its values in Open_On,
// so the records must be in place before that call. What Save or a switch sends is read back from
// sent, and message boxes from boxes.
class DeviceEditorTest : public testkit::QtAppTest {
 protected:
  // The options, the language, the model and cur_room_data are globals that outlive a test, so
  // each is put back to a known state here. Without that, rule entries or grid options of an
  // earlier test would reach the next editor.
  void SetUp() override {
    Reset_Server_Options();
    Server_Options.MOD_KIND = 1;
    Language_Flag = 0;
    Monitor_IO = false;
    Normal_IO = false;
    Model_Done(true);
    Model_Init();
    Reset_Cur_Room_Data(0);
    cur_room_data.IO_Records = {};
    // Marks the record as already answered by the station; the station tests wait for this same
    // flag before they open the editor.
    cur_room_data.Has_Data = true;
  }
  void TearDown() override { Model_Done(true); }

  // Goes through Apply_Room_Record, the way a received record enters the model, rather than
  // building a TRoom by hand. A second call with the same AA within one model is therefore not a
  // way to get a second room. Letter 0 means no letter.
  static TRoom* Add(int32_t aa, int32_t number, int16_t kind, uint8_t letter = 0) {
    TSrv_Room image;
    image.Sub_Code = ROOM_REC_NEW;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.RLETTER = letter;
    image.XPORT_TYPE = kind;
    image.IO_Image_Mask = 0;
    return Apply_Room_Record(image).Room;
  }
  // Number 50 without a letter collides with none of the rooms the tests add. The link is set to
  // connected because a hand switch sends nothing otherwise, and Room_AA ties cur_room_data, with
  // the entries written by Entry, to this device.
  static TRoom* Device(int16_t kind) {
    TRoom* device = Add(Device_AA, 50, kind);
    device->Link = ROOM_LINK_CONNECTED;
    device->CUSTOMER_NAME = QStringLiteral("GATE");
    cur_room_data.Room_AA = Device_AA;
    return device;
  }
  // Record 12's rule entry of output io.
  static void Entry(int io, const TSrv_Output& output) {
    // Outputs count from 1 and records from 0, so output 3 goes to IO_Records[2]. The fields are
    // written as wire bytes, which makes the editor decode them as it would a received record.
    Put_Fields(std::span<uint8_t>(cur_room_data.IO_Records[static_cast<std::size_t>(io - 1)]), 0,
               Output_Setting_Fields<TSrv_Output>, output);
  }

  // The lambdas hold the fixture's this pointer, so the editor must not outlive the test body. The
  // rights are captured by copy, since the parameter is gone once this returns. The default set
  // holds both edit rights, 5 for the special editor and 7 for the automation editor.
  std::unique_ptr<TDevice_Frame_CS> Editor(TDevice_Editor editor, std::set<int> rights = {5, 7}) {
    TDevice_Frame_Links links;
    links.Send_Request = [this](const TReq_Bytes& r) {
      sent.push_back(r);
      return true;
    };
    links.Send_Room_Cmd = [this](int32_t aa, uint8_t command, uint8_t) {
      commands.push_back({aa, command});
      return true;
    };
    links.Is_Action_Allowed = [rights](int id) { return rights.count(id) > 0; };
    // Caption and text are joined into one string, so a test can compare both at once.
    links.Show_Message = [this](const QString& text, const QString& caption, int) { boxes.push_back(caption + ": " + text); };
    return std::make_unique<TDevice_Frame_CS>(editor, links);
  }
  // Byte 0 names the request and byte 1 the part; matching parts keep the order in which they were
  // sent.
  std::vector<TReq_Bytes> Of(uint8_t sub_code) const {
    std::vector<TReq_Bytes> parts;
    for (const TReq_Bytes& r : sent)
      if (r[0] == REQ_DEVICE_UPLOAD && r[1] == sub_code) parts.push_back(r);
    return parts;
  }

  std::vector<TReq_Bytes> sent;
  std::vector<std::pair<int32_t, int>> commands;
  QStringList boxes;
};

// Twelve requests are expected: one header, two linked-room parts because 31 rooms do not fit in
// one part of 30, and nine outputs. Rules and names take different routes: a rule travels with the
// output its page shows, a name with the output that has the page's own number.
TEST_F(DeviceEditorTest, AutomationSaveSendsHeaderLinkedRoomsAndOutputsInOrder) {
  TRoom* device = Device(2);
  std::vector<int32_t> rooms;
  // One room more than a part can hold, which forces a second part. AAs and numbers rise together,
  // so the sorted room list has the same order as this vector, and the comparisons of the two
  // parts below rely on that.
  for (int i = 0; i < 31; ++i) rooms.push_back(Add(100 + i, 101 + i, 0)->AA);
  TSrv_Output couple;
  couple.IO_KIND = 2;  // a stored 2 opens on the couple radio
  Entry(1, couple);
  TSrv_Output follow;
  follow.IO_KIND = 9;
  follow.IO_PRE_EXEC = 3;  // output 3 is page OUT1
  Entry(5, follow);
  auto editor = Editor(TDevice_Editor::Automation);
  editor->Open_On(device, 0);
  EXPECT_TRUE(editor->Out[1].Radios[Auto_Magnet]->isChecked());  // page OUT2 shows output 1
  // The record stores output 3, but the spin box counts pages, and output 3 is shown on page OUT1,
  // hence 1.
  EXPECT_EQ(editor->Out[4].Out_Spin->value(), 1);
  // Output 2 is page OUT3: tick every room there.
  editor->Out[2].Radios[Auto_Valve]->setChecked(true);
  editor->List_Button(3, 0);
  editor->IO_Name[0]->setText(QStringLiteral("VALVE"));
  // The spaces at both ends must be gone when the name is sent: 6 characters remain, as the length
  // byte shows.
  editor->CustomerEdit->setText(QStringLiteral(" GATE 2 "));
  editor->Disable_Boxes[0]->setCurrentIndex(1);  // fire "YES"
  editor->Ok_BtnClick();

  ASSERT_EQ(sent.size(), 12u);
  EXPECT_EQ(sent[0][1], DEVICE_PART_HEADER);
  EXPECT_EQ(sent[1][1], DEVICE_PART_LINKED_ROOMS);
  EXPECT_EQ(sent[2][1], DEVICE_PART_LINKED_ROOMS);
  // The outputs follow the header and the two room parts, so output io sits at index 2 + io:
  // output 1 at 3 and output 9 at 11. Byte 2 repeats the output number.
  for (int io = 1; io <= 9; ++io) {
    EXPECT_EQ(sent[static_cast<std::size_t>(2 + io)][1], DEVICE_PART_AUTOMATION_OUTPUT);
    EXPECT_EQ(sent[static_cast<std::size_t>(2 + io)][2], io);
  }
  const TDevice_Header_Req header = Decode_Device_Header_Req(sent[0]);
  EXPECT_EQ(header.Name, "GATE 2");
  EXPECT_EQ(sent[0][6], 6);  // the length byte of string[30] at [6]
  EXPECT_EQ(header.SET_FLAGS, 2);  // the fire bit only
  const TLinked_Rooms_Part first = Decode_Linked_Rooms_Part(sent[1]);
  const TLinked_Rooms_Part second = Decode_Linked_Rooms_Part(sent[2]);
  EXPECT_TRUE(first.First);
  // The list number is the output, 2, and not the page OUT3 on which the rooms were ticked.
  EXPECT_EQ(first.List, 2);
  EXPECT_EQ(first.Rooms, std::vector<int32_t>(rooms.begin(), rooms.begin() + 30));
  // Only the first part carries the flag; the second holds the 31st room as a continuation of the
  // same list.
  EXPECT_FALSE(second.First);
  EXPECT_EQ(second.Rooms, std::vector<int32_t>{rooms.back()});
  const TReq_Bytes& out1 = sent[3];
  EXPECT_EQ(out1[21], 1);  // the couple radio
  // The name was typed on page OUT1, whose rule belongs to output 3, yet it is carried by output
  // 1's part. The couple radio in that same part comes from page OUT2.
  EXPECT_EQ(Decode_Automation_Output_Req(out1).Name, "VALVE");
  const TReq_Bytes& out5 = sent[7];
  // A word with the low byte first; it holds the page number 1 from the spin box, not the stored
  // output number 3.
  EXPECT_EQ(out5[52] | (out5[53] << 8), 1);
  EXPECT_EQ(Decode_Automation_Output_Req(out5).Kind, 9);
  // Index 4 is output 2, whose valve radio was chosen on page OUT3.
  EXPECT_EQ(Decode_Automation_Output_Req(sent[4]).Kind, 4);
}

// The room exists and is a candidate but is left unticked, so an output with an empty list must
// produce no part at all. With no stored rules, the nine outputs are sent as manual.
TEST_F(DeviceEditorTest, AutomationSaveWithoutTickedRoomsSendsNoLinkedRooms) {
  TRoom* device = Device(2);
  Add(100, 101, 0);
  auto editor = Editor(TDevice_Editor::Automation);
  editor->Open_On(device, 0);
  editor->Ok_BtnClick();
  EXPECT_EQ(Of(DEVICE_PART_HEADER).size(), 1u);
  EXPECT_TRUE(Of(DEVICE_PART_LINKED_ROOMS).empty());
  EXPECT_EQ(Of(DEVICE_PART_AUTOMATION_OUTPUT).size(), 9u);
  for (const TReq_Bytes& r : Of(DEVICE_PART_AUTOMATION_OUTPUT)) EXPECT_EQ(r[3], 1) << "the manual radio";
}

// Output 3 is shown on page OUT1, so the stored 8 is looked for in Out[0]. The special editor
// sends no linked rooms, which leaves one header and nine outputs, ten requests in all.
TEST_F(DeviceEditorTest, SpecialDeviceOpensAStoredKind8AsSwitchAndSavesFlagsZero) {
  TRoom* device = Device(5);
  TSrv_Output stored;
  stored.IO_KIND = 8;
  Entry(3, stored);
  auto editor = Editor(TDevice_Editor::Special);
  editor->Open_On(device, 0);
  EXPECT_TRUE(editor->Out[0].Radios[0]->isChecked());
  editor->Ok_BtnClick();
  ASSERT_EQ(sent.size(), 10u);
  EXPECT_EQ(Decode_Device_Header_Req(sent[0]).SET_FLAGS, 0);
  for (std::size_t i = 1; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i][1], DEVICE_PART_OUTPUT);
    EXPECT_EQ(Decode_Device_Output_Req(sent[i]).Kind, 0);
  }
}

TEST_F(DeviceEditorTest, ActivationRadioOnlyForAccessDevices) {
  const std::vector<std::pair<int16_t, bool>> cases{{3, false}, {4, false}, {5, true}, {9, true}};
  for (const auto& [kind, shown] : cases) {
    // Device uses the same AA for each kind, so the model is rebuilt to start each case with a new
    // record. The editor of the previous case is already destroyed here, at the end of its loop
    // pass.
    Model_Done(true);
    Model_Init();
    TRoom* device = Device(kind);
    auto editor = Editor(TDevice_Editor::Special);
    editor->Open_On(device, 0);
    for (const TOutput_Page_Controls& page : editor->Out)
      EXPECT_EQ(!page.Radios[4]->isHidden(), shown) << "kind " << kind;
  }
}

TEST_F(DeviceEditorTest, FirstPageFollowsTheClickedColumn) {
  Normal_IO = true;
  Server_Options.Temperature_Column = true;
  // The column numbers in the cases below hold for this pair of options, so the columns are laid
  // out again after setting them and before the editor opens.
  Set_Grid_Columns();
  TRoom* device = Device(5);
  auto editor = Editor(TDevice_Editor::Special);
  // Columns 12 to 20 stand for OUT1 to OUT9, so the index is the column less 12: 14 gives 2 and 20
  // gives 8. Column 11 gives index 9, the page after the nine outputs.
  const std::vector<std::pair<int, int>> cases{{11, 9}, {12, 0}, {20, 8}, {14, 2}};
  for (const auto& [column, index] : cases) {
    editor->Open_On(device, column);
    EXPECT_EQ(editor->IO_Panel->currentIndex(), index) << "column " << column;
  }
  editor->IO_Panel->setCurrentIndex(4);
  // Column 30 matches no rule, so the page picked by hand just before has to survive another
  // Open_On.
  editor->Open_On(device, 30);
  EXPECT_EQ(editor->IO_Panel->currentIndex(), 4) << "keeps the last page";
}

TEST_F(DeviceEditorTest, SwitchSendsOneOutputAndTheAnswerOrTheEighthTickEndsTheWait) {
  TRoom* device = Device(2);
  device->IO_On_Mask = 0x004;  // output 3 on
  auto editor = Editor(TDevice_Editor::Automation);
  editor->Open_On(device, 0);
  ASSERT_TRUE(editor->Out[0].Switch->StateOn());  // page OUT1 is output 3
  // Setting the state from here acts like a user's click and sends the request, unlike the states
  // the editor loads on opening, which leave sent empty.
  editor->Out[1].Switch->SetStateOn(true);          // page OUT2: output 1
  ASSERT_EQ(sent.size(), 1u);
  const TSet_Outputs_Req request = Decode_Set_Outputs(sent[0]);
  EXPECT_EQ(request.Room_AA, Device_AA);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(request.Flags[static_cast<std::size_t>(i)], i == 0);
    // The eight other outputs are unflagged and carry -1, so the request cannot be read as
    // switching them off.
    EXPECT_EQ(request.States[static_cast<std::size_t>(i)], i == 0 ? 1 : -1);
  }
  EXPECT_TRUE(editor->Waiting_Answer());
  EXPECT_FALSE(editor->Ok_Btn->isEnabled());
  // Another device's answer changes nothing; this one's ends the wait.
  editor->handleMessage(WM_ROOM_IO_UPDATE, Device_AA + 1, 0);
  // A wParam of 0 names no device and must not end the wait either.
  editor->handleMessage(WM_ROOM_IO_UPDATE, 0, 0);
  EXPECT_TRUE(editor->Waiting_Answer());
  // 0x005 has bits 0 and 2 set, so outputs 1 and 3 are on, which are pages OUT2 and OUT1.
  editor->handleMessage(WM_ROOM_IO_UPDATE, Device_AA, 0x005);
  EXPECT_FALSE(editor->Waiting_Answer());
  EXPECT_TRUE(editor->Out[1].Switch->StateOn());
  EXPECT_TRUE(editor->Ok_Btn->isEnabled());

  // Silence: the switches go back to the device's mask after 8 ticks.
  editor->Out[2].Switch->SetStateOn(true);  // output 2
  // Seven ticks, one short of the limit, must leave the wait running; the eighth below ends it.
  for (int tick = 1; tick < Switch_Wait_Ticks; ++tick) editor->Timer1Timer();
  EXPECT_TRUE(editor->Waiting_Answer());
  editor->show();
  editor->Timer1Timer();
  EXPECT_FALSE(editor->Waiting_Answer());
  // Output 2 is bit 1, which is clear both in the device's mask 0x004 and in the last answer
  // 0x005, so the switch falls back to off.
  EXPECT_FALSE(editor->Out[2].Switch->StateOn());
  // Comparing the whole list also proves that the answered switch and the first seven ticks raised
  // no message.
  EXPECT_EQ(boxes, QStringList{QStringLiteral("ATTENTION: Automation device does not respond.")});
  editor->hide();
}

TEST_F(DeviceEditorTest, NoSwitchRequestWhileTheDeviceIsNotConnected) {
  TRoom* device = Device(5);
  device->Link = ROOM_LINK_SILENT;
  auto editor = Editor(TDevice_Editor::Special);
  editor->Open_On(device, 0);
  // The handler is called directly, so its own check of the link is what holds the request back,
  // whatever the switch control allows.
  editor->IO_Switched(1, true);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(editor->Waiting_Answer());
}

// A number counts as taken only together with its letter: 101 B belongs to room 10, while 101 C is
// free. The refused Save must leave the editor usable, and the final count of 10 covers both
// attempts, so the first one sent nothing.
TEST_F(DeviceEditorTest, DuplicateNumberShowsTheMessageAndSendsNothing) {
  Add(10, 101, 0, 'B');
  TRoom* device = Device(5);
  auto editor = Editor(TDevice_Editor::Special);
  editor->Open_On(device, 0);
  editor->RoomEdit->setValue(101);
  editor->Room_Letter->setText(QStringLiteral("B"));
  editor->Ok_BtnClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(QStringLiteral("The device number already exists."))) << boxes[0].toStdString();
  editor->Room_Letter->setText(QStringLiteral("C"));
  editor->Ok_BtnClick();
  EXPECT_EQ(sent.size(), 10u);
}

TEST_F(DeviceEditorTest, WithoutItsRightTheSpecialEditorKeepsRulesAndNumberLocked) {
  TRoom* device = Device(5);
  // Right 7 belongs to the automation editor and must not open the special one, which asks for
  // right 5.
  auto editor = Editor(TDevice_Editor::Special, {7});
  editor->Open_On(device, 0);
  // Written as a function because it is checked twice. The end of a switch wait enables controls
  // again, and that step must respect the missing right just as opening does.
  const auto locked = [&] {
    for (const TOutput_Page_Controls& page : editor->Out)
      for (QRadioButton* radio : page.Radios)
        if (radio->isEnabled()) return false;
    return !editor->RoomEdit->isEnabled() && !editor->Room_Letter->isEnabled() && !editor->TabSheet_Others->isEnabled();
  };
  EXPECT_TRUE(locked());
  editor->Out[0].Switch->ReadOnly = false;
  editor->IO_Switched(1, true);
  editor->handleMessage(WM_ROOM_IO_UPDATE, Device_AA, 1);
  EXPECT_TRUE(locked()) << "after a switch answer";
}

// A sync for another device is ignored. One for this device puts up the panel first and keeps the
// window open; Timer2 then closes it. The window has to be shown beforehand for the visibility
// checks to mean anything.
TEST_F(DeviceEditorTest, SyncClosesAtOnceOrAfterTheClosingPanel) {
  TRoom* device = Device(2);
  auto editor = Editor(TDevice_Editor::Automation);
  editor->Open_On(device, 0);
  editor->show();
  editor->handleMessage(WM_SYNC_CAME, Device_AA + 1, 0);
  EXPECT_TRUE(editor->PROTEL_STOP_PANEL->isHidden());
  editor->handleMessage(WM_SYNC_CAME, Device_AA, 0);
  EXPECT_FALSE(editor->PROTEL_STOP_PANEL->isHidden());
  EXPECT_TRUE(editor->PROTEL_STOP_PANEL->text().startsWith(QStringLiteral("CLOSING AUTOMATION WINDOW\nSYNC IN PROGRESS")));
  EXPECT_TRUE(editor->isVisible());
  editor->Timer2Timer();
  EXPECT_FALSE(editor->isVisible());
}

// Save's parts as the station assembles and decodes them.
TEST_F(DeviceEditorTest, TheStationDecodesWhatAutomationSaveSends) {
  TRoom* device = Device(2);
  std::vector<int32_t> rooms;
  for (int i = 0; i < 31; ++i) rooms.push_back(Add(100 + i, 101 + i, 0)->AA);
  TSrv_Output couple;
  couple.IO_KIND = 2;
  Entry(1, couple);
  TSrv_Output follow;
  follow.IO_KIND = 9;
  follow.IO_PRE_EXEC = 5;
  Entry(4, follow);
  auto editor = Editor(TDevice_Editor::Automation);
  editor->Open_On(device, 0);
  editor->Out[2].Radios[Auto_Valve]->setChecked(true);  // output 2
  editor->List_Button(3, 0);
  editor->IO_Name[0]->setText(QStringLiteral(" VALVE "));
  editor->CustomerEdit->setText(QStringLiteral(" GATE 2 "));
  editor->Disable_Boxes[0]->setCurrentIndex(1);
  editor->Temp_Edit->setValue(1.5);
  editor->Ok_BtnClick();

  TDevice_Upload upload;
  std::vector<TUpload_Step> steps;
  for (const TReq_Bytes& part : sent) steps.push_back(Add_Device_Part(upload, part));
  ASSERT_EQ(steps.back(), TUpload_Step::Complete);
  // Twelve parts are sent: the first eleven are only collected, and the last output completes the
  // upload.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), TUpload_Step::Buffered), 11);
  const TDevice_Header header = Decode_Device_Header(upload.Header);
  EXPECT_EQ(header.Device_AA, Device_AA);
  EXPECT_EQ(header.Name, "GATE 2");
  EXPECT_EQ(header.ROOM_NAME, 50);
  EXPECT_DOUBLE_EQ(header.TEMP_OFS, 1.5);
  EXPECT_EQ(header.SET_FLAGS, 2);
  EXPECT_EQ(upload.Lists[1], rooms);
  for (int io = 1; io <= 9; ++io) {
    // Lists are indexed by output less 1; only output 2 had rooms ticked, and they must not spill
    // into another list.
    if (io != 2) {
      EXPECT_TRUE(upload.Lists[static_cast<std::size_t>(io - 1)].empty()) << io;
    }
  }
  const TDevice_Output_Block out1 = Decode_Automation_Block(upload.Blocks[0]);
  // A stored 2 opens on the couple radio, and the station reads that radio back as kind 7, so
  // opening and saving changes the stored number.
  EXPECT_EQ(out1.Kind, 7);
  EXPECT_EQ(out1.Name, "VALVE");  // typed on page OUT1, carried by output 1's part
  EXPECT_EQ(Decode_Automation_Block(upload.Blocks[1]).Kind, 4);
  const TDevice_Output_Block out4 = Decode_Automation_Block(upload.Blocks[3]);
  EXPECT_EQ(out4.Kind, 9);
  // Output 5 is shown on page OUT5, so here the page number and the output number agree.
  EXPECT_EQ(out4.Room_Output, 5);
  EXPECT_EQ(Decode_Automation_Block(upload.Blocks[8]).Kind, 0);
}

// Nothing is edited between opening and Save, so each value checked has gone from the stored
// record to the page and through the station's decoder. Only the stored 8 changes, to kind 0.
TEST_F(DeviceEditorTest, TheStationDecodesWhatSpecialDeviceSaveSends) {
  TRoom* device = Device(5);
  TSrv_Output stored;
  stored.IO_KIND = 8;
  Entry(3, stored);
  TSrv_Output thermostat;
  thermostat.IO_KIND = 3;
  thermostat.IO_THERMO_KIND = 1;
  thermostat.IO_THERMO_LIMIT = 215;
  thermostat.IO_STOP_BY_DOOR = true;
  Entry(1, thermostat);
  TSrv_Output key;
  key.IO_KIND = 5;
  key.IO_KEY_KIND = 2;
  key.IO_KEY_DELAY = 40;
  Entry(6, key);
  auto editor = Editor(TDevice_Editor::Special);
  editor->Open_On(device, 0);
  editor->Ok_BtnClick();
  TDevice_Upload upload;
  // Starts as Ignored, so a Save that sends nothing fails the check below.
  TUpload_Step last = TUpload_Step::Ignored;
  for (const TReq_Bytes& part : sent) last = Add_Device_Part(upload, part);
  ASSERT_EQ(last, TUpload_Step::Complete);
  EXPECT_EQ(Decode_Device_Header(upload.Header).SET_FLAGS, 0);
  EXPECT_EQ(Decode_Device_Block(upload.Blocks[2]).Kind, 0);
  const TDevice_Output_Block out1 = Decode_Device_Block(upload.Blocks[0]);
  EXPECT_EQ(out1.Kind, 3);
  EXPECT_EQ(out1.Thermo_Kind_Inverted, 0);  // "Heating" off
  EXPECT_EQ(out1.Thermo_Limit, 215);
  EXPECT_TRUE(out1.Stop_By_Door);
  const TDevice_Output_Block out6 = Decode_Device_Block(upload.Blocks[5]);
  EXPECT_EQ(out6.Kind, 5);
  // The single stored key kind 2 becomes two flags on the wire, both set.
  EXPECT_TRUE(out6.Key_A && out6.Key_B);
  EXPECT_EQ(out6.Key_Delay, 40);
}

// A round trip alone would miss an offset that is wrong in the same way in encoder and decoder, so
// some bytes are also checked at fixed positions. These differ between the two parts: Cooling is
// byte 29 in the automation part and byte 26 in the special one.
TEST(DeviceUploadRequestsTest, PartsRoundTripWithTheirExtraBytes) {
  TDevice_Output_Req block;
  block.Kind = 8;
  block.Manual = false;
  block.Open_At = 0.25;
  block.Close_At = 0.5;
  block.Magnet_1 = true;
  block.Open_Minutes = 12;
  block.Flags_Word = 1;
  block.Thermo_Kind_Inverted = 0;
  block.Cooling = true;
  block.Thermo_Limit = 215;
  block.Key_A = true;
  block.Asterisk = true;
  block.AMEA_Flag = 0x0A;
  block.Key_Delay = 30;
  block.Multi_Flag = 0x21;
  block.Room_Output = 4;
  block.Timer_Effective = 1;
  block.Pre_Wait_Minutes = 7;
  block.Name = "VALVE";
  const TReq_Bytes rec = Encode_Automation_Output_Req(6, block);
  EXPECT_EQ(rec[0], REQ_DEVICE_UPLOAD);
  EXPECT_EQ(rec[1], DEVICE_PART_AUTOMATION_OUTPUT);
  EXPECT_EQ(rec[2], 6);
  EXPECT_EQ(rec[44], 1);  // the alarms radio
  EXPECT_EQ(rec[29], 1);  // "Cooling"
  EXPECT_EQ(Decode_Automation_Output_Req(rec), block);

  TDevice_Output_Req special;
  special.Kind = 4;
  special.Manual = true;  // the switch on
  special.Cooling = true;
  special.Stop_By_Door = true;
  special.Flags_Word = 1;
  special.Name = "DOOR";
  const TReq_Bytes part = Encode_Device_Output_Req(2, special);
  EXPECT_EQ(part[1], DEVICE_PART_OUTPUT);
  EXPECT_EQ(part[3], 1);
  EXPECT_EQ(part[31], 1);  // the activation radio
  EXPECT_EQ(part[26], 1);  // "Cooling"
  EXPECT_EQ(Decode_Device_Output_Req(part), special);
}

}  // namespace
}  // namespace zento::ws
