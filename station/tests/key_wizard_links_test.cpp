// What the main window knows of the key wizards: the key read window of the station's
// window handles is the read wizard's published handle, the popups' editing-window guard
// sees either wizard, and the key buttons hold the auto-logout while their wizard runs.
#include <gtest/gtest.h>

#include <QApplication>

#include "components/rx_speed_button.h"
#include "core/settings.h"
#include "devicelink/services/window_handles.h"
#include "keycards/form_key_read_logic.h"
#include "keycards/form_key_write_logic.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_popup_logic.h"
#include "mainwindow/station_flags.h"
#include "station/adapters/station_key_card_windows.h"
#include "station/adapters/station_window_handles.h"
#include "station/station_services.h"
#include "testkit/fakes/fake_key_card_windows.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class KeyWizardLinksTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    keycards::Key_Read_Wizard_Window = No_Window;
    keycards::Key_Write_Wizard_Window = No_Window;
  }
  void TearDown() override {
    keycards::Key_Read_Wizard_Window = No_Window;
    keycards::Key_Write_Wizard_Window = No_Window;
    Reset_Settings();
  }
};

// The handles are installed with the main window's services and follow the wizard.
TEST_F(KeyWizardLinksTest, TheKeyReadWindowIsTheReadWizardWhileItIsShown) {
  {
    TStation_Services services;
    TStation_Window_Handles handles;
    services.Providers.Window_Handles = &handles;
    services.Install_Step(TStation_Step::Adapters);
    EXPECT_EQ(Window_Handles().Key_Read_Window(), No_Window);
    keycards::TKey_Read_Wizard_Logic wizard;
    wizard.Prepare();
    wizard.Shown();
    EXPECT_EQ(Window_Handles().Key_Read_Window(), wizard.handle());
    // The write wizard is not a key read window.
    keycards::Key_Read_Wizard_Window = No_Window;
    keycards::Key_Write_Wizard_Window = wizard.handle();
    EXPECT_EQ(Window_Handles().Key_Read_Window(), No_Window);
    EXPECT_EQ(Window_Handles().Settings_Window(), No_Window);
  }
  EXPECT_EQ(Installed<TWindowHandlesService>(), nullptr);
}

// Each window that keeps the popups from raising the program and moving the grid's row.
TEST_F(KeyWizardLinksTest, TheEditingWindowGuardSeesEitherKeyWizard) {
  testkit::ScopedFakeWindowHandles handles;
  testkit::ScopedFake<testkit::FakeMainWindowFlags, TMainWindowFlagsService> flags;
  // The station's key card windows tell whether a wizard is shown.
  TStation_Key_Card_Windows key_cards;
  TService_Install<TKeyCardWindowsService> key_cards_installed{key_cards};
  struct Case {
    const char* name;
    WindowHandle read_wizard, write_wizard, settings;
    bool network_setup;
    bool open;
  };
  const Case cases[] = {
      {"nothing open", No_Window, No_Window, No_Window, false, false},
      {"read wizard", 41, No_Window, No_Window, false, true},
      {"write wizard", No_Window, 42, No_Window, false, true},
      {"settings window", No_Window, No_Window, 43, false, true},
      {"network setup", No_Window, No_Window, No_Window, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keycards::Key_Read_Wizard_Window = c.read_wizard;
    keycards::Key_Write_Wizard_Window = c.write_wizard;
    handles.fake.settings_window = c.settings;
    flags.fake.network_setup = c.network_setup;
    EXPECT_EQ(Editing_Window_Open(), c.open);
  }
}

// The wizard windows record whether the auto-logout was held while they ran.
class Modal_Recording_Windows : public testkit::FakeKeyCardWindows {
 public:
  QList<bool> held;
  void Show_Key_Read_Wizard() override {
    held << Station_Flags().Modal_Window_Open();
    FakeKeyCardWindows::Show_Key_Read_Wizard();
  }
  void Show_Key_Write_Wizard() override {
    held << Station_Flags().Modal_Window_Open();
    FakeKeyCardWindows::Show_Key_Write_Wizard();
  }
};

TEST_F(KeyWizardLinksTest, TheKeyButtonsHoldTheAutoLogoutWhileTheirWizardRuns) {
  Settings.CONTR_YES = true;
  Modal_Recording_Windows windows;
  TService_Install<TKeyCardWindowsService> installed{windows};
  TRoom_Grids grids{TRoom_Grids::TLinks{}};
  grids.Set_Key_Buttons(true, false);
  grids.BTN_KEY_READ->click();
  grids.BTN_KEY_WRITE->click();
  EXPECT_EQ(windows.calls(), QStringList({"Show_Key_Read_Wizard()", "Show_Key_Write_Wizard()"}));
  EXPECT_EQ(windows.held, QList<bool>({true, true}));
  EXPECT_FALSE(Station_Flags().Modal_Window_Open());
}

}  // namespace
}  // namespace zento
