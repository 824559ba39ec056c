#pragma once
// A data module on a copy of the template database (the program's own schema at the
// current version), with the global lists made empty before and after each test.

#include "database/schema_upgrade.h"
#include "database/tests/data_module_fixture.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "testkit/temp_database.h"

namespace zento::test {

class TemplateModuleTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    Reset_Global_Lists();
    QString why;
    ASSERT_TRUE(copy.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(QFile::copy(copy.path(), databaseFile()));
    QFile::setPermissions(databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    start();
    ASSERT_EQ(module->Start_Version(), Schema_Version_Current) << readErrorLog().toStdString();
  }
  void TearDown() override {
    DataModuleTest::TearDown();
    Reset_Global_Lists();
  }

  // A record in Rooms_List (and, for a device kind, Devices_List).
  TRoom* addRecord(int32_t aa, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->XPORT_TYPE = kind;
    Rooms_List.Add(room);
    if (kind != XPORT_ROOM) Devices_List.Add(room);
    return room;
  }

  void exec(const QString& sql, const FbParams& params = {}) {
    ASSERT_TRUE(module->Exec_In_Trans(sql, params)) << sql.toStdString();
  }
  int count(const QString& sql, const FbParams& params = {}) {
    return module->QFind(sql, params).toInt();
  }

  testkit::TempDatabase copy;
};

}  // namespace zento::test
