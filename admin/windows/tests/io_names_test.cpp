// The IO names and PLC IO names windows: the rows in the room grid's column order, the
// empty-row refusal, the kept access names, and the PLC names as stored (database rows
// read back).

#include <gtest/gtest.h>

#include "admin/windows/form_io_names.h"
#include "admin/windows/form_io_names_logic.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "core/events/language.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Tests the windows that rename room channels, access devices and PLC inputs and outputs. The main
// difficulty is numbering: edits are indexed from 0, rows count from 1, and the first three rows
// show channels 3, 1 and 2. The logic test pins that mapping and the text rules, then the fixture
// tests type into real forms, press OK and compare Settings with the database rows. An empty room
// channel name refuses the whole save, an empty access name keeps its old value, and an empty PLC
// name is stored.
TEST(IONamesLogic, RowsFollowTheGridColumnsAndEmptyRowsAreFound) {
  EXPECT_EQ(IO_Channel_Of_Row(1), 3);
  EXPECT_EQ(IO_Channel_Of_Row(2), 1);
  EXPECT_EQ(IO_Channel_Of_Row(3), 2);
  EXPECT_EQ(IO_Channel_Of_Row(7), 7);
  // Rows 5 and 9 are empty. The first one is reported, counted from 1, and 0 means that none is
  // empty.
  std::array<QString, IO_Name_Rows> rows{"a", "b", "c", "d", "", "f", "g", "h", ""};
  EXPECT_EQ(First_Empty_IO_Row(rows), 5);
  rows[4] = "e";
  rows[8] = "i";
  EXPECT_EQ(First_Empty_IO_Row(rows), 0);
  EXPECT_EQ(IO_Name_Empty_Text(0, 5), "You can't leave the \"Caption of IO5 field\" empty");
  EXPECT_EQ(IO_Name_Empty_Text(1, 2), "Δε μπορείτε να αφήσετε την \"Ονομασία πεδίου IO2\" κενή");
  // Spaces are trimmed before the cut, so they do not use up any of the 20 places: the result runs
  // from a to t.
  EXPECT_EQ(PLC_Name_Stored("  abcdefghijklmnopqrstuvwxy "), "abcdefghijklmnopqrst");
  EXPECT_EQ(PLC_Names_Texts(0).Inputs_Heading, "Είσοδοι");
  EXPECT_EQ(IO_Names_Texts(0).Inputs_Heading, "Room IO Names");
}

class IONamesTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
  }
  void TearDown() override {
    Remove<TDataModuleService>(&module.module());
    Reset_Settings();
  }
  QVariant str_var(const QString& name) {
    return module.module().QFind(QStringLiteral("select VAR_VALUE from STR_VARS where VAR_NAME = ?"), {name}, true);
  }
  QVariant int_var(const QString& name) {
    return module.module().QFind(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = ?"), {name}, true);
  }
  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(IONamesTest, RowOneIsChannelThreeBesideItsLogBox) {
  Settings.IO3_SAVE_L = true;
  TForm_io_names form;
  EXPECT_EQ(form.in_edit[0]->text(), "VALVES (OUT1)");
  EXPECT_EQ(form.in_edit[1]->text(), "LIGHTS (OUT2)");
  EXPECT_EQ(form.in_edit[2]->text(), "PAY-TV (OUT3)");
  EXPECT_TRUE(form.IO3_savelog_Check->isChecked());
  EXPECT_FALSE(form.IO1_savelog_Check->isChecked());
  // Equal y positions show that each log box sits beside its own channel's row and not in channel
  // order.
  EXPECT_EQ(form.IO3_savelog_Check->y(), form.in_edit[0]->y());
  EXPECT_EQ(form.IO1_savelog_Check->y(), form.in_edit[1]->y());
  form.in_edit[0]->setText("BOILER");
  form.IO3_savelog_Check->setChecked(false);
  form.IO1_savelog_Check->setChecked(true);
  form.out_edit[0]->setText("");           // cleared: kept
  form.out_edit[4]->setText("KIOSK-LONGNAME");  // cut to 13
  form.Btn_OkClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Row 1 was edited, so the new name must land on channel 3. Its log flag goes the same way.
  EXPECT_EQ(Settings.IO_Kind_Names[3], "BOILER");
  EXPECT_FALSE(Settings.IO3_SAVE_L);
  EXPECT_TRUE(Settings.IO1_SAVE_L);
  EXPECT_EQ(Settings.Device_Kind_Names[5], "ACCESS1");
  // The 14 characters lose their last one. Edit 4 feeds both Device_Kind_Names[9] and S_Names[5],
  // so the two have to agree.
  EXPECT_EQ(Settings.Device_Kind_Names[9], "KIOSK-LONGNAM");
  EXPECT_EQ(Settings.S_Names[5], "KIOSK-LONGNAM");
  EXPECT_EQ(str_var("SPAIR_L").toString(), "BOILER");
  EXPECT_EQ(str_var("S5").toString(), "KIOSK-LONGNAM");
  EXPECT_EQ(int_var("IO1_SAVE_L").toInt(), 1);
}

TEST_F(IONamesTest, AnEmptyRowShowsItsNumberAndSavesNothing) {
  const QVariant before = str_var("IONAME_5");
  TForm_io_names form;
  // A valid change in another row, made to show that the refusal stops the whole save and not just
  // the empty row.
  form.in_edit[0]->setText("CHANGED");
  form.in_edit[4]->setText("");
  form.Btn_OkClick();
  EXPECT_NE(form.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|You can't leave the \"Caption of IO5 field\" empty|64");
  EXPECT_EQ(Settings.IO_Kind_Names[3], "VALVES (OUT1)");
  EXPECT_EQ(str_var("IONAME_5"), before);
  EXPECT_NE(str_var("SPAIR_L").toString(), "CHANGED");
}

TEST_F(IONamesTest, PLCNamesAreTrimmedAndCutToTwenty) {
  TForm_plc_io_names form;
  EXPECT_EQ(form.in_edit[0]->text(), "1");
  // The edit takes 25 characters while a name keeps 20, so the 25 typed below reach the save and
  // are cut there.
  EXPECT_EQ(form.in_edit[0]->maxLength(), 25);
  form.in_edit[0]->setText(QString(25, QLatin1Char('x')));
  form.out_edit[7]->setText("");
  form.out_edit[2]->setText("  pump  ");
  form.Btn_OkClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(str_var("PLC_IN1").toString(), QString(20, QLatin1Char('x')));
  EXPECT_EQ(str_var("PLC_OUT8").toString(), "");
  EXPECT_EQ(str_var("PLC_OUT3").toString(), "pump");
  // The settings array counts from 1, so edit 7 belongs to entry 8.
  EXPECT_EQ(Settings.PLC_OUT[8], "");
}

}  // namespace
}  // namespace zento
