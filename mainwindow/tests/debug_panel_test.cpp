// The debug panel of the main window: what reaches its list, its limit, the saved list
// and the room filter (the keys and the right that open it on the station's window:
// station/tests/debug_panel_form_test.cpp).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "components/my_jv_ht_label.h"
#include "components/my_jvht_list_box.h"
#include "components/rx_speed_button.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/debug_panel.h"
#include "platform/cp1253.h"
#include "testkit/fakes/fake_device_picker.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Drives a real debug panel, with its check boxes, list and buttons, against a temporary folder. A
// test opens the panel, feeds it lines with Add_Debug_Line and reads the outcome from the list,
// the saved files or Station_Flags(), the state shared with code outside the panel. That state
// outlives a panel, so TearDown destroys the panel and then sets the room filter back to -1, which
// stands for no filter. The device picker and the packet window are replaced by fakes that record
// their calls.
class DebugPanelTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    panel_ = std::make_unique<TDebug_Panel>(Station_Flags(), folder_.path() + QLatin1Char('/'));
  }
  void TearDown() override {
    panel_.reset();
    Station_Flags().Set_Debug_Room_Filter(-1);
  }
  QStringList Files() const { return QDir(folder_.path()).entryList(QDir::Files); }

  QTemporaryDir folder_;
  std::unique_ptr<TDebug_Panel> panel_;
};

TEST_F(DebugPanelTest, AClosedPanelKeepsNoLineWhateverItsBoxesSay) {
  panel_->Log_Clients_Check->setChecked(true);
  panel_->Add_Debug_Line(QStringLiteral("Room 101 connected"), 7, 0);
  EXPECT_EQ(panel_->Memo1->Count(), 0);
  panel_->Open_Panel();
  EXPECT_TRUE(Station_Flags().Debug_Panel_Shown());
  panel_->Add_Debug_Line(QStringLiteral("Room 101 connected"), 7, 0);
  panel_->Add_Debug_Line(QStringLiteral("client hello"), -1, 5);
  EXPECT_EQ(panel_->Memo1->Count(), 2);
  // Hiding the panel stops new lines but does not empty the list: the two lines taken while it was
  // open are still counted below.
  panel_->LbSpeedButton3->Click();
  EXPECT_FALSE(Station_Flags().Debug_Panel_Shown());
  EXPECT_FALSE(panel_->isVisible());
  panel_->Add_Debug_Line(QStringLiteral("Room 101 connected"), 7, 0);
  EXPECT_EQ(panel_->Memo1->Count(), 2);
}

TEST_F(DebugPanelTest, TheLineAfterFiveHundredEmptiesTheListFirstAndTheLastLineFollows) {
  panel_->Open_Panel();
  for (int i = 0; i < 501; ++i) panel_->Add_Debug_Line(QStringLiteral("line %1").arg(i), -1, 0);
  ASSERT_EQ(panel_->Memo1->Count(), 501);
  EXPECT_EQ(panel_->Memo1->ItemIndex(), 500);
  panel_->Add_Debug_Line(QStringLiteral("line 501"), -1, 0);
  ASSERT_EQ(panel_->Memo1->Count(), 1);
  EXPECT_EQ(panel_->Memo1->Item(0), u"line 501");
  EXPECT_EQ(panel_->Memo1->ItemIndex(), 0);
}

TEST_F(DebugPanelTest, ADoubleClickSavesThePlainTextOwnerOnlyAndAnEmptyListWritesNothing) {
  panel_->Open_Panel();
  const QDateTime at(QDate(2026, 4, 1), QTime(8, 9, 10));
  // An empty list counts as success although no file is written.
  EXPECT_TRUE(panel_->Save_And_Clear(at));
  EXPECT_TRUE(Files().isEmpty());

  // The tags must go before the entities are decoded. In the other order &lt;dead&gt; would turn
  // into <dead> and be removed as a tag, while the saved text has to keep it.
  panel_->Add_Debug_Line(QStringLiteral("<b>Δωμάτιο</b> 101 <font color=\"clRed\">&lt;dead&gt;"), 7, 0);
  panel_->Add_Debug_Line(QStringLiteral("second"), 7, 0);
  EXPECT_TRUE(panel_->Save_And_Clear(at));
  EXPECT_EQ(panel_->Memo1->Count(), 0);
  ASSERT_EQ(Files(), QStringList{QStringLiteral("20260401_080910.txt")});
  QFile file(folder_.filePath(Files().first()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(Cp1253_Decode(file.readAll()), u"Δωμάτιο 101 <dead>\nsecond\n");
  EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

  // Through the list itself.
  panel_->Add_Debug_Line(QStringLiteral("third"), 7, 0);
  panel_->show();
  QTest::mouseDClick(panel_->Memo1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(panel_->Memo1->Count(), 0);
  // Two files, so the double click saved under a name other than the one made from `at`.
  EXPECT_EQ(Files().size(), 2);
}

TEST_F(DebugPanelTest, TheRoomFilterFollowsThePickedDeviceUntilAllIsPressed) {
  testkit::ScopedFakeDevicePicker picker;
  testkit::ScopedFakePacketDebugOpener opener;
  panel_->Open_Panel();

  // The fake has no device set yet, which acts as a picker closed without a choice: the filter
  // stays at -1 and no packet window opens.
  panel_->LbSpeedButton1->Click();  // closed without a choice
  EXPECT_EQ(Station_Flags().Debug_Room_Filter(), -1);
  EXPECT_TRUE(opener.fake.calls().isEmpty());

  picker.fake.pick_aa = 7;
  // The caption is rich text, so the angle brackets of the name have to arrive escaped inside the
  // bold tags.
  picker.fake.pick_name = QStringLiteral("Room <101>");
  panel_->LbSpeedButton1->Click();
  EXPECT_EQ(Station_Flags().Debug_Room_Filter(), 7);
  EXPECT_EQ(panel_->Label10->Caption(), u"<b>Room &lt;101&gt;</b>");
  EXPECT_EQ(opener.fake.calls(), QStringList{QStringLiteral("Show_Debug_Pkt(7)")});
  // Both calls carry -1, the filter in force at each of the two clicks.
  EXPECT_EQ(picker.fake.calls(), QStringList({QStringLiteral("Select_Debug_Device(-1)"),
                                              QStringLiteral("Select_Debug_Device(-1)")}));
  panel_->Add_Debug_Line(QStringLiteral("Room 102 connected"), 8, 0);
  panel_->Add_Debug_Line(QStringLiteral("Room 101 connected"), 7, 0);
  ASSERT_EQ(panel_->Memo1->Count(), 1);
  EXPECT_EQ(panel_->Memo1->Item(0), u"Room 101 connected");

  panel_->LbSpeedButton2->Click();
  EXPECT_EQ(Station_Flags().Debug_Room_Filter(), -1);
  EXPECT_EQ(panel_->Label10->Caption(), u"All");
  // With no device picked the label holds a word of the interface, so it changes with the language
  // as the buttons do.
  panel_->Apply_Language(1);
  EXPECT_EQ(panel_->LbSpeedButton3->Caption(), u"Κρύψτο");
  EXPECT_EQ(panel_->Label10->Caption(), u"Όλα");
}

TEST_F(DebugPanelTest, TheBoxesOtherFoldersReadFollowTheirCheckBoxes) {
  panel_->Log_FIAS_Check->setChecked(true);
  panel_->Gpio_Ping_Check->setChecked(true);
  EXPECT_TRUE(Station_Flags().FIAS_Log_Checked());
  EXPECT_TRUE(Station_Flags().Gpio_Ping_Checked());
  // Ping and pong are separate flags; checking one must leave the other off.
  EXPECT_FALSE(Station_Flags().Gpio_Pong_Checked());
  panel_->Log_FIAS_Check->setChecked(false);
  EXPECT_FALSE(Station_Flags().FIAS_Log_Checked());
  // TearDown resets only the room filter, so the ping box is unchecked here.
  panel_->Gpio_Ping_Check->setChecked(false);
}

}  // namespace
}  // namespace zento
