// A module found on the LAN, numbered and saved by the new-devices window on a copy of the
// template database: its ROOMS row with the new AA, number and MAC, and the room-created
// event with its MAC in both texts; the window closes with a saved room.

#include <gtest/gtest.h>

#include <QVariantList>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "roomwindows/form_new_rooms.h"
#include "roomwindows/form_new_rooms_logic.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class NewRoomsDatabaseTest : public testkit::QtAppTest {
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

  testkit::TemplateDataModule database_;
  testkit::ScopedFakeDialogs dialogs_;
  bool started_ = false;
};

TEST_F(NewRoomsDatabaseTest, AFoundModuleSavedAsARoomGetsItsRowAndItsEvent) {
  TRoom* entry = Get_MAC_Device(0xC0A80014, 0x22334455, 0x0011);
  ASSERT_NE(entry, nullptr);
  Name_New_Device(entry, 105, 0);
  TForm_New_Rooms form;
  form.show();
  form.Btn_Save1Click();
  ASSERT_TRUE(dialogs_.fake.messages().isEmpty()) << dialogs_.fake.messages().join(u'\n').toStdString();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Outcome().Code, 1);
  ASSERT_GT(entry->AA, 0);
  EXPECT_EQ(Get_Room_By_AA(entry->AA), entry);

  const QVariantList row =
      dm1->QFind(QStringLiteral("select ROOM_NAME, MAC, XPORT_TYPE from ROOMS where AA = ?"), {entry->AA}, true).toList();
  ASSERT_EQ(row.size(), 3);
  EXPECT_EQ(row[0].toInt(), 105);
  EXPECT_EQ(row[1].toLongLong(), 0x001122334455LL);
  EXPECT_EQ(row[2].toInt(), 0);
  const QVariantList event =
      dm1->QFind(QStringLiteral("select GEGONOS, DATA0, DATA1 from NEW_LOG where ROOM_AA = ?"), {entry->AA}, true).toList();
  ASSERT_EQ(event.size(), 3);
  EXPECT_EQ(event[0].toInt(), 16);
  EXPECT_EQ(event[1].toString(), QStringLiteral("MAC: 00-11-22-33-44-55"));
  EXPECT_EQ(event[2].toString(), QStringLiteral("MAC: 00-11-22-33-44-55"));
}

}  // namespace
}  // namespace zento
