// "Create virtual rooms" through the settings window on a copy of the template database:
// each new room stored with the MAC 0x1000:AA of its own row, and a save that fails
// part-way keeping the rooms made before it with the window's message.

#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "admin/windows/form_settings.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class VirtualRoomsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    saved_ = Settings;
    Reset_Settings();
    Reset_Global_Lists();
    QString why;
    ASSERT_TRUE(module_.start(&why)) << why.toStdString();
  }
  void TearDown() override {
    form_.reset();
    Free_Global_Lists();
    Settings = saved_;
  }

  // fail_at: the save call (1-based) that fails; 0 none. Each room is saved twice.
  void Create(int count, int fail_at) {
    TSettings_Form_Hooks hooks;
    hooks.Save_Room = [this, fail_at](TRoom* room) -> int32_t {
      ++saves_;
      if (saves_ == fail_at) return -1;
      return module_.module().Save_Room(room);
    };
    hooks.Sort_Grid = [this] { ++sorts_; };
    hooks.Message = [this](const QString& text, const QString&) { messages_ << text; };
    form_ = std::make_unique<TForm_Settings>(hooks, 0);
    form_->show();
    form_->Virtual_Rooms_Edit->setValue(count);
    auto* button = form_->findChild<QPushButton*>(QStringLiteral("Create_Virtual_Btn"));
    ASSERT_NE(button, nullptr);
    button->click();
  }
  std::vector<TRoom*> Virtual_Rooms() const {
    std::vector<TRoom*> out;
    for (TRoom* room : Rooms_List.RawList())
      if (room->IS_VIRTUAL) out.push_back(room);
    return out;
  }
  // The stored MAC of a room, both halves in one number.
  int64_t Stored_Mac(int32_t aa) {
    bool ok = false;
    const QVariant mac = module_.module().QFind(QStringLiteral("select MAC from ROOMS where AA = ?"), {aa}, false,
                                                false, &ok);
    EXPECT_TRUE(ok);
    return mac.toLongLong();
  }
  int Stored_Virtual_Rooms() {
    return module_.module().QFind(QStringLiteral("select count(*) from ROOMS where IS_VIRTUAL <> 0")).toInt();
  }

  testkit::TemplateDataModule module_;
  std::unique_ptr<TForm_Settings> form_;
  int saves_ = 0;
  int sorts_ = 0;
  QStringList messages_;
  TSettings saved_;
};

TEST_F(VirtualRoomsWindowTest, EachRoomIsStoredWithTheMacOfItsRow) {
  const int before = Stored_Virtual_Rooms();
  Create(3, 0);
  EXPECT_EQ(form_->Virtual_Rooms_Edit->value(), 0);
  const std::vector<TRoom*> rooms = Virtual_Rooms();
  ASSERT_EQ(rooms.size(), 3u);
  for (const TRoom* room : rooms) {
    SCOPED_TRACE(room->AA);
    EXPECT_GT(room->AA, 0);
    EXPECT_EQ(room->MAC_High(), 0x1000u);
    EXPECT_EQ(room->MAC_Low(), static_cast<uint32_t>(room->AA));
    EXPECT_EQ(Stored_Mac(room->AA), (int64_t{0x1000} << 32) | room->AA);
  }
  EXPECT_NE(rooms[0]->AA, rooms[1]->AA);
  EXPECT_EQ(Stored_Virtual_Rooms(), before + 3);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Created 3 new Virtual rooms.\n(They need room name)")});
  EXPECT_TRUE(form_->Rooms_Created());
  EXPECT_EQ(sorts_, 1);
}

TEST_F(VirtualRoomsWindowTest, AFailedSecondRoomKeepsTheFirst) {
  const int before = Stored_Virtual_Rooms();
  Create(3, 3);  // the first save of the second room
  const std::vector<TRoom*> rooms = Virtual_Rooms();
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(Stored_Mac(rooms[0]->AA), (int64_t{0x1000} << 32) | rooms[0]->AA);
  EXPECT_EQ(Stored_Virtual_Rooms(), before + 1);
  EXPECT_EQ(saves_, 3);  // nothing tried after the failure
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Error while creating room #2")});
  EXPECT_FALSE(form_->Rooms_Created());
  EXPECT_EQ(sorts_, 0);
}

}  // namespace
}  // namespace zento
