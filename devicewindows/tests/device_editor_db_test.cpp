// An automation controller's editor saved on a copy of the template database: its output
// rule in IOS_SLAVE, its rooms in AUTO_REL (the old rows gone), an output's name in
// IO_NAMES, its number in ROOMS and the rename event in NEW_LOG, read back.

#include <gtest/gtest.h>

#include <QVariantList>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_value.h"
#include "devicewindows/device_editor_logic.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class DeviceEditorDatabaseTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    QString why;
    ASSERT_TRUE(database_.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&database_.module());
    started_ = true;
    DB_INIT = true;
  }
  void TearDown() override {
    DB_INIT = false;
    if (started_) Remove<TDataModuleService>(&database_.module());
    Free_Global_Lists();
  }
  // A record saved to ROOMS (its AA given by the database) and listed.
  TRoom* Saved(int32_t number, int16_t kind) {
    TRoom* room = New_Room_Rec();
    room->ROOM_NAME = number;
    room->XPORT_TYPE = kind;
    room->AA = dm1->Save_Room(room);
    EXPECT_GT(room->AA, 0);
    Rooms_List.Add(room);
    if (kind > 0) Devices_List.Add(room);
    return room;
  }
  // The first row of the query: a list of its columns, or the value of a single one.
  QVariant Row(const char* sql, const FbParams& params) { return dm1->QFind(QString::fromLatin1(sql), params, true); }

  testkit::TemplateDataModule database_;
  testkit::ScopedFakeDialogs dialogs_;
  bool started_ = false;
};

TEST_F(DeviceEditorDatabaseTest, OpenByTheFireAlarmsOfTwoRooms) {
  TRoom* r101 = Saved(101, XPORT_ROOM);
  TRoom* r102 = Saved(102, XPORT_ROOM);
  TRoom* r103 = Saved(103, XPORT_ROOM);
  TRoom* device = Saved(12, XPORT_AUTOMATION);
  dm1->Save_Room_IOs(device, 0);
  // An old link of OUT1 to room 103.
  TDevice_Editor_Load load = Device_Editor_Load_Of(*device, TDevice_Editor::Automation);
  TDevice_Editor_Save save;
  save.Header = load.Header;
  save.Pages = load.Pages;
  for (int slot = 1; slot <= 9; ++slot) save.Names[static_cast<std::size_t>(slot - 1)] = Slot_Caption(slot);
  save.Rooms[0] = {r103->AA};
  ASSERT_TRUE(Apply_Device_Editor(*device, load, save).Applied());
  ASSERT_EQ(Row("select count(*) from AUTO_REL where A_AA = ?", {device->AA}).toInt(), 1);

  load = Device_Editor_Load_Of(*device, TDevice_Editor::Automation);
  save.Pages = load.Pages;
  save.Pages[0].Radio = Auto_Room_Alarms;
  save.Pages[0].Alarms = {false, true, false, false, false, false};
  save.Rooms[0] = {r101->AA, r102->AA};
  save.Names[1] = QStringLiteral("Pump");
  save.Header.Number = 13;
  ASSERT_TRUE(Apply_Device_Editor(*device, load, save).Applied());

  const QVariantList rule =
      Row("select IO_KIND, IO_MULTI_FLAG from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = 3", {device->AA}).toList();
  ASSERT_EQ(rule.size(), 2);
  EXPECT_EQ(rule[0].toInt(), 8);
  EXPECT_EQ(rule[1].toInt(), 2);
  EXPECT_EQ(Row("select count(*) from AUTO_REL where A_AA = ? and WHICH_IO = 3 and ROOM_DB_AA in (?, ?)",
                {device->AA, r101->AA, r102->AA})
                .toInt(),
            2);
  EXPECT_EQ(Row("select count(*) from AUTO_REL where A_AA = ?", {device->AA}).toInt(), 2)
      << "the old row of room 103 is gone";
  EXPECT_EQ(Row("select NAME from IO_NAMES where ROOM_DB_AA = ? and IO_IDX = 1", {device->AA}).toString(),
            QStringLiteral("Pump"));
  EXPECT_EQ(Row("select ROOM_NAME from ROOMS where AA = ?", {device->AA}).toInt(), 13);
  EXPECT_EQ(Row("select DATA0 from NEW_LOG where ROOM_AA = ? and GEGONOS = 19", {device->AA}).toString(),
            QStringLiteral("old number: 12"));
}

}  // namespace
}  // namespace zento
