// The program's install table: each step installs its providers, the shutdown takes them
// out step by step in reverse, what outlived its wait stays, a provider installed meanwhile
// by someone else is never taken out, and the station's window goes through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/services/device_link.h"
#include "core/services/key_writer.h"
#include "core/services/main_window.h"
#include "core/services/main_window_flags.h"
#include "core/services/pms_interfaces.h"
#include "core/services/workstation_push.h"
#include "mainwindow/services/key_card_windows.h"
#include "mainwindow/services/operator_rights.h"
#include "station/station_form.h"
#include "station/station_services.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/fakes/fake_key_writer.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// One provider of each step but the window's adapters, which need no others.
struct Station_Providers_Fixture {
  testkit::FakePmsInterfaces pms;
  testkit::FakeDebugLog debug_log;
  testkit::FakeMainWindow main_window;
  testkit::FakeDataModule data_module;
  testkit::FakeKeyWriter key_writer;
  testkit::FakeMainWindowFlags flags;
  testkit::FakeDeviceLink device_link;
  testkit::FakeWorkstationPush push;

  void Fill(TStation_Providers& providers) {
    providers.Pms_Interfaces = &pms;
    providers.Debug_Log = &debug_log;
    providers.Main_Window = &main_window;
    providers.Data_Module = &data_module;
    providers.Key_Writers = &key_writer;
    providers.Main_Window_Flags = &flags;
    providers.Device_Link = &device_link;
    providers.Workstation_Push = &push;
  }
  // Which of the steps' services are installed now, each as the provider of this fixture.
  std::vector<bool> Installed_Now() const {
    return {Installed<TPmsInterfacesService>() == &pms,     Installed<TDebugLogService>() == &debug_log,
            Installed<TMainWindowService>() == &main_window, Installed<TDataModuleService>() == &data_module,
            Installed<TKeyWriterService>() == &key_writer,   Installed<TMainWindowFlagsService>() == &flags,
            Installed<TDeviceLinkService>() == &device_link, Installed<TWorkstationPushService>() == &push};
  }
};

const TStation_Step Start_Order[] = {TStation_Step::Program,  TStation_Step::Adapters,   TStation_Step::Window,
                                     TStation_Step::Database, TStation_Step::Encoders,   TStation_Step::Link_Flags,
                                     TStation_Step::Device_Link, TStation_Step::Workstations};

std::vector<std::string> Names(const std::vector<const char*>& names) { return {names.begin(), names.end()}; }

TEST(StationServicesTest, TheStartInstallsStepByStepAndTheShutdownTakesThemOutInReverse) {
  Station_Providers_Fixture fixture;
  TStation_Services services;
  fixture.Fill(services.Providers);
  const int steps = static_cast<int>(std::size(Start_Order));
  for (int i = 0; i < steps; ++i) {
    SCOPED_TRACE(i);
    services.Install_Step(Start_Order[i]);
    std::vector<bool> expected(steps, false);
    for (int j = 0; j <= i; ++j) expected[j] = true;
    EXPECT_EQ(fixture.Installed_Now(), expected);
  }
  // In the table's order; the adapters without a provider installed nothing.
  EXPECT_EQ(Names(services.Installed_Services()),
            std::vector<std::string>({"pms interfaces", "debug log", "main window", "data module", "key writers",
                                      "main window flags", "device link", "workstation push"}));
  for (int i = steps - 1; i >= 0; --i) {
    SCOPED_TRACE(i);
    services.Remove_Step(Start_Order[i]);
    EXPECT_FALSE(services.Step_Installed(Start_Order[i]));
    std::vector<bool> expected(steps, false);
    for (int j = 0; j < i; ++j) expected[j] = true;
    EXPECT_EQ(fixture.Installed_Now(), expected);
  }
  EXPECT_TRUE(services.Installed_Services().empty());
}

TEST(StationServicesTest, WhatIsLeftGoesWithTheTableButNotWhatOutlivedItsWait) {
  Station_Providers_Fixture fixture;
  {
    TStation_Services services;
    fixture.Fill(services.Providers);
    for (TStation_Step step : Start_Order) services.Install_Step(step);
    services.Remove_Step(TStation_Step::Workstations);
    services.Remove_Step(TStation_Step::Device_Link);
    // A connection thread outlived the bounded wait: the flags it reads stay.
    services.Leave_Installed(TStation_Step::Link_Flags);
  }
  EXPECT_EQ(fixture.Installed_Now(), std::vector<bool>({false, false, false, false, false, true, false, false}));
  Remove<TMainWindowFlagsService>(&fixture.flags);
}

TEST(StationServicesTest, AProviderInstalledMeanwhileStaysAndAStepInstalledAgainTakesTheNewOne) {
  Station_Providers_Fixture fixture;
  TStation_Services services;
  fixture.Fill(services.Providers);
  services.Install_Step(TStation_Step::Adapters);
  {
    // A test's fake over the table's provider is not the table's to take out.
    testkit::ScopedFakeDebugLog later;
    services.Remove_Step(TStation_Step::Adapters);
    EXPECT_EQ(Installed<TDebugLogService>(), &later.fake);
  }
  EXPECT_EQ(Installed<TDebugLogService>(), nullptr);

  // The database's module changes between two installs: the second is installed, and its
  // removal leaves nothing of the first.
  services.Install_Step(TStation_Step::Database);
  testkit::FakeDataModule second;
  services.Providers.Data_Module = &second;
  services.Install_Step(TStation_Step::Database);
  EXPECT_EQ(Installed<TDataModuleService>(), &second);
  EXPECT_EQ(Names(services.Installed_Services()), std::vector<std::string>({"data module"}));
  services.Remove_Step(TStation_Step::Database);
  EXPECT_EQ(Installed<TDataModuleService>(), nullptr);
}

// The station's window: its adapters from before it is made, its own with it, all of them
// gone with it; the program's step stays the program's.
TEST(StationServicesTest, TheStationsWindowInstallsItsServicesThroughTheTableAndTakesThemAlong) {
  testkit::Test_Application();
  testkit::FakePmsInterfaces pms;
  TStation_Services services;
  services.Providers.Pms_Interfaces = &pms;
  services.Install_Step(TStation_Step::Program);
  {
    TStation_Form form(services);
    EXPECT_EQ(Names(services.Installed_Services()),
              std::vector<std::string>({"pms interfaces", "debug log", "message box", "radius notices",
                                        "window handles", "key card windows", "sel bro window", "device windows",
                                        "arrival list", "staff members", "arrival peers", "room notice popup",
                                        "packet debug opener", "device picker", "packet debug window", "room windows",
                                        "device editor window", "people windows", "operator peers", "splash window",
                                        "test mail", "email settings window", "staff picker", "admin windows",
                                        "settings window",
                                        "arrival key wizard",
                                        "main window",
                                        "operator rights", "station status"}));
    EXPECT_EQ(Installed<TKeyCardWindowsService>(), &form.Station_Key_Card_Windows());
    EXPECT_NE(Installed<TOperatorRightsService>(), nullptr);
  }
  EXPECT_EQ(Names(services.Installed_Services()), std::vector<std::string>({"pms interfaces"}));
  EXPECT_EQ(Installed<TKeyCardWindowsService>(), nullptr);
  EXPECT_EQ(Installed<TOperatorRightsService>(), nullptr);
  EXPECT_EQ(Installed<TMainWindowService>(), nullptr);
  EXPECT_EQ(Installed<TPmsInterfacesService>(), &pms);
}

}  // namespace
}  // namespace zento
