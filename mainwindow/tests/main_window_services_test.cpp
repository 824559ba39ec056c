// The main window answers for itself to the folders below from its making to its end,
// through its adapters, and the neutral answers hold again once it is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "core/services/debug_log.h"
#include "core/services/main_window.h"
#include "database/services/message_box.h"
#include "database/services/radius_notices.h"
#include "mainwindow/form1.h"

namespace zento {
namespace {

TEST(MainWindowServicesTest, TheMainWindowAnswersForItsLifeOnly) {
  int argc = 1;
  char name[] = "mainwindow_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  {
    TForm1 form;
    EXPECT_NE(Installed<TDebugLogService>(), nullptr);
    EXPECT_NE(Installed<TMainWindowService>(), nullptr);
    EXPECT_NE(Installed<TRadiusNoticesService>(), nullptr);
    ASSERT_NE(Installed<TMessageBoxService>(), nullptr);
    // The offscreen platform shows no box that nobody could close: the text goes to the
    // error output and the box counts as answered.
    EXPECT_EQ(Message_Box().Show_Message(QStringLiteral("text"), QStringLiteral("caption"), Msg_Icon_Info),
              QMessageBox::Ok);
    EXPECT_EQ(Main_Window().Floor_Filter(), -1);
  }
  EXPECT_EQ(Installed<TDebugLogService>(), nullptr);
  EXPECT_EQ(Installed<TMainWindowService>(), nullptr);
  EXPECT_EQ(Installed<TRadiusNoticesService>(), nullptr);
  EXPECT_EQ(Installed<TMessageBoxService>(), nullptr);
  EXPECT_EQ(Message_Box().Show_Message(QStringLiteral("text"), QStringLiteral("caption"), Msg_Icon_Info), 0);
}

}  // namespace
}  // namespace zento
