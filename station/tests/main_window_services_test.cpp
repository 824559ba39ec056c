// The main window answers for itself to the folders below from its making to its end,
// through its adapters, and the neutral answers hold again once it is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>

#include "core/services/debug_log.h"
#include "core/services/main_window.h"
#include "database/services/message_box.h"
#include "database/services/radius_notices.h"
#include "components/msg_box_logic.h"
#include "components/wait_window.h"
#include "station/station_form.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

TEST(MainWindowServicesTest, TheMainWindowAnswersForItsLifeOnly) {
  testkit::Test_Application();
  {
    TStation_Form form;
    EXPECT_NE(Installed<TDebugLogService>(), nullptr);
    EXPECT_NE(Installed<TMainWindowService>(), nullptr);
    EXPECT_NE(Installed<TRadiusNoticesService>(), nullptr);
    ASSERT_NE(Installed<TMessageBoxService>(), nullptr);
    // The offscreen platform shows no box that nobody could close: the text goes to the
    // error output and the box counts as answered.
    EXPECT_EQ(Message_Box().Show_Message(QStringLiteral("text"), QStringLiteral("caption"), Msg_Icon_Info),
              mrOk);
    EXPECT_EQ(Main_Window().Floor_Filter(), -1);

    // The schema upgrade's windows are the program's own wait window.
    Message_Box().Show_Wait(QStringLiteral("Upgrading database to version 60"), QStringLiteral("Please wait..."));
    ASSERT_NE(Wait_Window(), nullptr);
    EXPECT_EQ(Wait_Window()->windowTitle(), u"Please wait...");
    Message_Box().Close_Wait();
    EXPECT_EQ(Wait_Window(), nullptr);
    Message_Box().Show_Progress(QStringLiteral("Μετατροπή δεδομένων2"), QStringLiteral("Περιμένετε..."), 3);
    ASSERT_NE(Wait_Window(), nullptr);
    ASSERT_NE(Wait_Window()->Bar(), nullptr);
    EXPECT_EQ(Wait_Window()->Bar()->maximum(), 3);
    Message_Box().Step_Progress();
    Message_Box().Step_Progress();
    EXPECT_EQ(Wait_Window()->Bar()->value(), 2);
    Message_Box().Close_Progress();
    EXPECT_EQ(Wait_Window(), nullptr);

    // The boxes go through the dialog seam: a test answerer sees them.
    testkit::ScopedFakeDialogs dialogs;
    dialogs.fake.answer(mrCancel);
    EXPECT_EQ(Message_Box().Show_Message(QStringLiteral("Lost"), QStringLiteral("ERROR"), Msg_Icon_Error), mrCancel);
    Main_Window().Show_Debug_Info(QStringLiteral("key[Key_Num_Label.Tag]=0"));
    EXPECT_EQ(dialogs.fake.messages(), QStringList({"ERROR|Lost|16", "|key[Key_Num_Label.Tag]=0|64"}));
  }
  EXPECT_EQ(Installed<TDebugLogService>(), nullptr);
  EXPECT_EQ(Installed<TMainWindowService>(), nullptr);
  EXPECT_EQ(Installed<TRadiusNoticesService>(), nullptr);
  EXPECT_EQ(Installed<TMessageBoxService>(), nullptr);
  EXPECT_EQ(Message_Box().Show_Message(QStringLiteral("text"), QStringLiteral("caption"), Msg_Icon_Info), 0);
}

}  // namespace
}  // namespace zento
