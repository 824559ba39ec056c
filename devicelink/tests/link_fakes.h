#pragma once
// Every service that the room controller network asks of the windows and subsystems
// above it, as a recording fake installed for the lifetime of the object: the main
// window's flags and debug log, the window handles, the settings, packet debug, device
// editor and "In rooms" windows, the key writers, the PMS link and the arrival list.

#include "core/services/service_slot.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_device_editor_window.h"
#include "testkit/fakes/fake_in_rooms_window.h"
#include "testkit/fakes/fake_key_writer.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_packet_debug_window.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_settings_window.h"
#include "testkit/fakes/fake_window_handles.h"

namespace zento::testkit {

class LinkFakes {
 public:
  FakeMainWindowFlags flags;
  FakeDebugLog debug_log;
  FakeWindowHandles handles;
  FakeSettingsWindow settings_window;
  FakePacketDebugWindow packet_debug;
  FakeDeviceEditorWindow device_editor;
  FakeInRoomsWindow in_rooms;
  FakeKeyWriter writers;
  FakePmsInterfaces pms;
  FakeArrivalList arrivals;

 private:
  TService_Install<TMainWindowFlagsService> flags_installed_{flags};
  TService_Install<TDebugLogService> debug_log_installed_{debug_log};
  TService_Install<TWindowHandlesService> handles_installed_{handles};
  TService_Install<TSettingsWindowService> settings_window_installed_{settings_window};
  TService_Install<TPacketDebugWindowService> packet_debug_installed_{packet_debug};
  TService_Install<TDeviceEditorWindowService> device_editor_installed_{device_editor};
  TService_Install<TInRoomsWindowService> in_rooms_installed_{in_rooms};
  TService_Install<TKeyWriterService> writers_installed_{writers};
  TService_Install<TPmsInterfacesService> pms_installed_{pms};
  TService_Install<TArrivalListService> arrivals_installed_{arrivals};
};

}  // namespace zento::testkit
