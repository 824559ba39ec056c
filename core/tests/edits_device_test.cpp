// The special device's edit: number, name and flags, its outputs in the layout of its
// kind, an automation controller's links to its rooms and its outputs' names, the right
// of its kind, and when a link list counts as changed.

#include <gtest/gtest.h>

#include <QSet>

#include <vector>

#include "core/edits/device_edit.h"
#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/outputs/auto_links.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_names.h"
#include "core/tests/edits_fixture.h"

namespace zento {
namespace {

class DeviceEditTest : public EditsFixture {
 protected:
  void SetUp() override {
    EditsFixture::SetUp();
    Set_Language(LANG_ENGLISH);
  }
  static TDevice_Edit Edit_Of(const TRoom& device) {
    TDevice_Edit edit;
    edit.Automation = device.XPORT_TYPE == XPORT_AUTOMATION;
    edit.Header.Device_AA = device.AA;
    edit.Header.ROOM_NAME = device.ROOM_NAME;
    edit.Header.RLETTER = static_cast<uint8_t>(device.RLETTER);
    return edit;
  }
  static std::vector<int32_t> Linked(const TRoom* device, int n) {
    std::vector<int32_t> aas;
    for (const TRoom* room : (*device->IO_LINKS)[static_cast<std::size_t>(n - 1)]) aas.push_back(room->AA);
    return aas;
  }
};

TEST_F(DeviceEditTest, ALinkListChangesWhenEitherSideHasARoomTheOtherLacks) {
  TRoom* device = Add_Room(5, 0, XPORT_AUTOMATION);
  for (int32_t aa : {1, 2, 3}) Add_IO_Link(device, 2, Add_Room(aa));
  struct Case {
    std::vector<int32_t> rooms;
    bool changed;
  } const cases[] = {
      {{3, 2, 1}, false}, {{1, 2}, true}, {{1, 2, 3, 4}, true}, {{}, true}, {{1, 1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rooms.size() << " rooms");
    EXPECT_EQ(Link_List_Changed(device, 2, c.rooms), c.changed);
  }
  EXPECT_FALSE(Link_List_Changed(device, 3, {}));
  EXPECT_TRUE(Link_List_Changed(device, 3, {1}));
}

TEST_F(DeviceEditTest, AnAutomationControllerTakesItsHeaderOutputsLinksAndNames) {
  TRoom* device = Add_Room(5, 500, XPORT_AUTOMATION);
  TRoom* first = Add_Room(6);
  Add_Room(7);
  New_IO_Links(device);
  Add_IO_Link(device, 1, first);
  Set_IO_Name(5, 3, QStringLiteral("Lobby"), false);

  TDevice_Edit edit = Edit_Of(*device);
  edit.Header.ROOM_NAME = 501;
  edit.Header.Name = std::string(40, 'x');
  edit.Header.TEMP_OFS = 1.256;
  edit.Header.SET_FLAGS = 0x12;
  TDevice_Output_Block& one = edit.Outputs[0];
  one.Kind = IO_KIND_MULTI;
  one.Multi_Flag = 0x21;
  one.Magnet_1 = true;
  one.Magnet_2 = true;
  one.Room_Output = 1;  // the room's output 1 is its IO 3
  one.Pre_Wait_Minutes = 4;
  one.Stop_By_Door = true;  // not a controller's field
  one.Name = "OUT3";        // the default name is no name
  edit.Outputs[1].Room_Output = 7;
  edit.Outputs[1].Name = "  Pool ";
  edit.Linked_Rooms[0] = {7, 99};
  edit.Linked_Rooms[1] = {6};
  Clear_Calls();

  const TEdit_Result result = Apply_Device_Edit(edit, Workstation({RIGHT_EDIT_AUTOMATION}));
  ASSERT_TRUE(result.Applied());
  EXPECT_EQ(device->ROOM_NAME, 501);
  EXPECT_EQ(device->TITLE, QStringLiteral("501"));
  EXPECT_EQ(device->CUSTOMER_NAME, QString(30, QLatin1Char('x')));
  EXPECT_EQ(device->TEMP_OFS, 1.26);
  EXPECT_EQ(device->SET_FLAGS, 0x12);
  EXPECT_EQ(data_.fake.saved_events, QStringList{QStringLiteral("5:%1:old number: 500").arg(EV_ROOM_RENAMED)});
  const TIO_Channel& io = device->IO[0];
  EXPECT_EQ(io.IO_KIND, IO_KIND_MULTI);
  EXPECT_EQ(io.IO_MULTI_FLAG, 0x21);
  EXPECT_EQ(io.IO_MAG_KIND, 3);
  EXPECT_EQ(io.IO_PRE_EXEC, 3);
  EXPECT_EQ(io.IO_PRE_WAIT, 4);
  EXPECT_FALSE(io.IO_STOP_BY_DOOR);
  EXPECT_EQ(device->IO[1].IO_PRE_EXEC, 7);
  EXPECT_EQ(Linked(device, 1), (std::vector<int32_t>{7}));
  EXPECT_EQ(Linked(device, 2), (std::vector<int32_t>{6}));
  // Output 1 is IO 3, output 2 IO 1.
  EXPECT_EQ(Find_IO_Name(5, 3), nullptr);
  ASSERT_NE(Find_IO_Name(5, 1), nullptr);
  EXPECT_EQ(Find_IO_Name(5, 1)->NAME, QStringLiteral("Pool"));
  const QStringList saved = data_.fake.calls();
  for (const char* call : {"Save_Room(5)", "Save_Room_IOs(5, 0)", "Save_Auto_Rel(5)"})
    EXPECT_TRUE(saved.contains(QString::fromLatin1(call))) << call;
  EXPECT_EQ(Take_Room_Changes(), QStringList{QStringLiteral("5:%1").arg(Edited_Device_Changes, 0, 16)});
}

TEST_F(DeviceEditTest, AnyOtherDeviceTakesItsOwnLayoutAndEveryKindItsOwnRight) {
  TRoom* reader = Add_Room(5, 0, XPORT_ACCESS1);
  TRoom* controller = Add_Room(6, 0, XPORT_AUTOMATION);
  TDevice_Edit edit = Edit_Of(*reader);
  edit.Outputs[0].Stop_By_Door = true;
  edit.Outputs[0].Magnet_1 = true;  // a controller's field
  ASSERT_TRUE(Apply_Device_Edit(edit, Station()).Applied());
  EXPECT_TRUE(reader->IO[0].IO_STOP_BY_DOOR);
  EXPECT_EQ(reader->IO[0].IO_MAG_KIND, 0);
  EXPECT_EQ(data_.fake.calls(QStringLiteral("Save_Auto_Rel")), QStringList{});

  struct Case {
    TRoom* device;
    QSet<int> rights;
    TEdit_Outcome outcome;
  } const cases[] = {
      {reader, {RIGHT_EDIT_DEVICE}, TEdit_Outcome::Applied},
      {reader, {RIGHT_EDIT_ROOM, RIGHT_EDIT_AUTOMATION}, TEdit_Outcome::Refused},
      {controller, {RIGHT_EDIT_AUTOMATION}, TEdit_Outcome::Applied},
      {controller, {RIGHT_EDIT_ROOM, RIGHT_EDIT_DEVICE}, TEdit_Outcome::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << c.device->AA << " with " << c.rights.size() << " rights");
    TDevice_Edit named = Edit_Of(*c.device);
    named.Header.Name = "Gate";
    c.device->CUSTOMER_NAME.clear();
    EXPECT_EQ(Apply_Device_Edit(named, Workstation(c.rights)).Outcome, c.outcome);
    EXPECT_EQ(c.device->CUSTOMER_NAME.isEmpty(), c.outcome == TEdit_Outcome::Refused);
  }
  // The controller's layout names a controller only.
  edit.Automation = true;
  EXPECT_EQ(Apply_Device_Edit(edit, Station()).Outcome, TEdit_Outcome::Not_Found);
  edit.Header.Device_AA = 99;
  edit.Automation = false;
  EXPECT_EQ(Apply_Device_Edit(edit, Station()).Outcome, TEdit_Outcome::Not_Found);
}

}  // namespace
}  // namespace zento
