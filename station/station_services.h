#pragma once
// The main station's install table: every service the program installs for the folders
// below, in the order of the start, each in the step of the start that makes its
// provider. The shutdown takes the steps out in reverse (the rows of a step in reverse
// too), each where its provider goes:
//
//   Program       main(), before the main window       .. after the window went
//   Adapters      before the main window is made       .. after it went
//   Window        the main window made                 .. the main window goes
//   Database      the data module connected            .. destruction step 11
//   Encoders      creation step 29, the key writers    .. destruction step 9
//   Link_Flags    stage two, the controller link       .. its threads ended
//   Device_Link   with it, the link to its threads     .. first thing at the link's stop
//   Workstations  stage two step 12                    .. destruction step 3
//
// The providers are their owners' objects (the program entry, the adapters of the
// station's window, station/adapters/, the database, the encoders, the link); the table
// only installs and removes them. A row whose provider is null installs nothing. The
// adapters that need no window answer while it is made and while it goes. Main thread.

#include <cstddef>
#include <utility>
#include <vector>

namespace zento {

class TArrivalKeyWizardService;
class TArrivalListService;
class TArrivalPeersService;
class TPeopleWindowsService;
class TSplashWindowService;
class TStationStatusService;
class TTestMailService;
class TEmailSettingsWindowService;
class TOperatorPeersService;
class TAdminWindowsService;
class TStaffPickerService;
class TDataModuleService;
class TDebugLogService;
class TDeviceEditorWindowService;
class TDeviceLinkService;
class TDeviceWindowsService;
class TDevicePickerService;
class TKeyCardWindowsService;
class TKeyWriterService;
class TMainWindowFlagsService;
class TMainWindowService;
class TMessageBoxService;
class TOnHoldPopupService;
class TOperatorRightsService;
class TPacketDebugOpenerService;
class TPacketDebugWindowService;
class TPmsInterfacesService;
class TRadiusNoticesService;
class TRoomWindowsService;
class TSelBroService;
class TSettingsWindowService;
class TStaffMembersService;
class TWindowHandlesService;
class TWorkstationPushService;

enum class TStation_Step { Program, Adapters, Window, Database, Encoders, Link_Flags, Device_Link, Workstations };

// Who answers each service while its step is installed.
struct TStation_Providers {
  TPmsInterfacesService* Pms_Interfaces = nullptr;
  TDebugLogService* Debug_Log = nullptr;
  TMessageBoxService* Message_Box = nullptr;
  TRadiusNoticesService* Radius_Notices = nullptr;
  TWindowHandlesService* Window_Handles = nullptr;
  TKeyCardWindowsService* Key_Card_Windows = nullptr;
  TSelBroService* Sel_Bro = nullptr;
  TDeviceWindowsService* Device_Windows = nullptr;
  TArrivalListService* Arrival_List = nullptr;
  TStaffMembersService* Staff_Members = nullptr;
  TArrivalPeersService* Arrival_Peers = nullptr;
  TOnHoldPopupService* On_Hold_Popup = nullptr;
  TPacketDebugOpenerService* Packet_Debug_Opener = nullptr;
  TDevicePickerService* Device_Picker = nullptr;
  TPacketDebugWindowService* Packet_Debug_Window = nullptr;
  TRoomWindowsService* Room_Windows = nullptr;
  TDeviceEditorWindowService* Device_Editor_Window = nullptr;
  TPeopleWindowsService* People_Windows = nullptr;
  TOperatorPeersService* Operator_Peers = nullptr;
  TSplashWindowService* Splash_Window = nullptr;
  TTestMailService* Test_Mail = nullptr;
  TEmailSettingsWindowService* Email_Settings_Window = nullptr;
  TStaffPickerService* Staff_Picker = nullptr;
  TAdminWindowsService* Admin_Windows = nullptr;
  TSettingsWindowService* Settings_Window = nullptr;  // the firmware image for upgrades
  TArrivalKeyWizardService* Arrival_Key_Wizard = nullptr;
  TMainWindowService* Main_Window = nullptr;
  TOperatorRightsService* Operator_Rights = nullptr;
  TStationStatusService* Station_Status = nullptr;
  TDataModuleService* Data_Module = nullptr;
  TKeyWriterService* Key_Writers = nullptr;
  TMainWindowFlagsService* Main_Window_Flags = nullptr;
  TDeviceLinkService* Device_Link = nullptr;
  TWorkstationPushService* Workstation_Push = nullptr;
};

class TStation_Services {
 public:
  // One row of the table: the service's name and its step.
  struct TRow_Info {
    const char* Service;
    TStation_Step Step;
  };
  // The table's rows in install order.
  static std::vector<TRow_Info> Table();

  TStation_Services() = default;
  // What is still installed goes, in reverse; what was left installed stays.
  ~TStation_Services();
  TStation_Services(const TStation_Services&) = delete;
  TStation_Services& operator=(const TStation_Services&) = delete;

  TStation_Providers Providers;

  // The step's providers of Providers are installed, in the table's order (a step that is
  // installed already is taken out first).
  void Install_Step(TStation_Step step);
  // The step's services go, in reverse; each only while its provider is still the one
  // installed (a later provider, a test's fake say, stays).
  void Remove_Step(TStation_Step step);
  // The step's services stay installed for the rest of the program: a thread that outlived
  // its bounded wait may still ask them. Nothing removes them afterwards.
  void Leave_Installed(TStation_Step step);
  bool Step_Installed(TStation_Step step) const;
  // The names of the services this table installed and has not yet removed, in install
  // order.
  std::vector<const char*> Installed_Services() const;

 private:
  // Rows of the table with the provider each installed, in install order.
  std::vector<std::pair<std::size_t, void*>> installed_;
};

}  // namespace zento
