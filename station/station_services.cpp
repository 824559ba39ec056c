/*
 * Puts service providers in place and takes them out again by walking one constant table, where
 * each row ties a service to a provider pointer and a step of the start. Install_Step passes the
 * step's non-null pointers to Install and records each in installed_, as the row's index with the
 * pointer used. Remove_Step and the destructor work from that record, backwards, and not from
 * Providers, which may have changed since. Leave_Installed drops entries of the record and removes
 * nothing. The compiler checks that the steps never go backwards in the table.
 */
#include "station/station_services.h"

#include <algorithm>
#include <iterator>

#include "core/services/arrival_list.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/services/device_link.h"
#include "core/services/key_writer.h"
#include "core/services/main_window.h"
#include "core/services/main_window_flags.h"
#include "core/services/pms_interfaces.h"
#include "core/services/service_slot.h"
#include "core/services/staff_members.h"
#include "core/services/workstation_push.h"
#include "database/services/message_box.h"
#include "database/services/radius_notices.h"
#include "devicelink/services/device_editor_window.h"
#include "devicelink/services/packet_debug_window.h"
#include "devicelink/services/settings_window.h"
#include "devicelink/services/window_handles.h"
#include "mainwindow/services/admin_windows.h"
#include "mainwindow/services/closing_popups.h"
#include "mainwindow/services/device_picker.h"
#include "mainwindow/services/device_windows.h"
#include "mainwindow/services/key_card_windows.h"
#include "mainwindow/services/operator_rights.h"
#include "mainwindow/services/packet_debug_opener.h"
#include "mainwindow/services/room_windows.h"
#include "mainwindow/services/sel_bro_window.h"
#include "mainwindow/services/splash_window.h"
#include "mainwindow/services/station_status.h"
#include "mainwindow/services/email_settings_window.h"
#include "mainwindow/services/test_mail.h"
#include "keycards/services/staff_picker.h"
#include "mainwindow/services/people_windows.h"
#include "people/services/arrival_key_wizard.h"
#include "people/services/arrival_peers.h"
#include "people/services/operator_peers.h"

namespace zento {

namespace {

// A row with its service type erased: both function pointers look the same for every row, so
// unrelated service classes fit in one constexpr array. The pointer that install returns may go
// only to the same row's remove, which alone knows the type behind it.
struct TRow {
  const char* service;
  TStation_Step step;
  // Installs the row's provider when there is one; returns it.
  void* (*install)(const TStation_Providers& providers);
  void (*remove)(void* provider);
};

// Neither lambda captures anything, which is what lets them convert to the plain function pointers
// of TRow. The provider's member pointer is therefore a template argument and not a parameter. Its
// type is S* of the same S, so a row that pairs a service with another service's provider does not
// compile.
template <class S, S* TStation_Providers::*Provider>
constexpr TRow Row(const char* service, TStation_Step step) {
  return {service, step,
          [](const TStation_Providers& providers) -> void* {
            S* provider = providers.*Provider;
            if (provider) Install<S>(provider);
            // Goes out as an S* turned into void*, and remove casts it back to S*; a cast to
            // another base of the provider could give a wrong address. Null tells Install_Step
            // that there is nothing to record.
            return provider;
          },
          [](void* provider) { Remove<S>(static_cast<S*>(provider)); }};
}

using P = TStation_Providers;
using Step = TStation_Step;

// The table, in install order; the steps follow the start.
constexpr TRow Install_Table[] = {
    // The PMS interfaces outlive the window that steps and frees the link.
    Row<TPmsInterfacesService, &P::Pms_Interfaces>("pms interfaces", Step::Program),
    // The main window's adapters: those that need no window, from before it is made to
    // after it went, then those on its objects, for its life.
    Row<TDebugLogService, &P::Debug_Log>("debug log", Step::Adapters),
    Row<TMessageBoxService, &P::Message_Box>("message box", Step::Adapters),
    Row<TRadiusNoticesService, &P::Radius_Notices>("radius notices", Step::Adapters),
    Row<TWindowHandlesService, &P::Window_Handles>("window handles", Step::Adapters),
    Row<TKeyCardWindowsService, &P::Key_Card_Windows>("key card windows", Step::Adapters),
    Row<TSelBroService, &P::Sel_Bro>("sel bro window", Step::Adapters),
    Row<TDeviceWindowsService, &P::Device_Windows>("device windows", Step::Adapters),
    // The guests and the staff: the arrival list with its room notice, the staff list.
    Row<TArrivalListService, &P::Arrival_List>("arrival list", Step::Adapters),
    Row<TStaffMembersService, &P::Staff_Members>("staff members", Step::Adapters),
    Row<TArrivalPeersService, &P::Arrival_Peers>("arrival peers", Step::Adapters),
    Row<TOnHoldPopupService, &P::On_Hold_Popup>("room notice popup", Step::Adapters),
    // The packet debug window and its device picker.
    Row<TPacketDebugOpenerService, &P::Packet_Debug_Opener>("packet debug opener", Step::Adapters),
    Row<TDevicePickerService, &P::Device_Picker>("device picker", Step::Adapters),
    Row<TPacketDebugWindowService, &P::Packet_Debug_Window>("packet debug window", Step::Adapters),
    Row<TRoomWindowsService, &P::Room_Windows>("room windows", Step::Adapters),
    Row<TDeviceEditorWindowService, &P::Device_Editor_Window>("device editor window", Step::Adapters),
    Row<TPeopleWindowsService, &P::People_Windows>("people windows", Step::Adapters),
    Row<TOperatorPeersService, &P::Operator_Peers>("operator peers", Step::Adapters),
    Row<TSplashWindowService, &P::Splash_Window>("splash window", Step::Adapters),
    Row<TTestMailService, &P::Test_Mail>("test mail", Step::Adapters),
    Row<TEmailSettingsWindowService, &P::Email_Settings_Window>("email settings window", Step::Adapters),
    Row<TStaffPickerService, &P::Staff_Picker>("staff picker", Step::Adapters),
    Row<TAdminWindowsService, &P::Admin_Windows>("admin windows", Step::Adapters),
    Row<TSettingsWindowService, &P::Settings_Window>("settings window", Step::Adapters),
    Row<TArrivalKeyWizardService, &P::Arrival_Key_Wizard>("arrival key wizard", Step::Adapters),
    Row<TMainWindowService, &P::Main_Window>("main window", Step::Window),
    Row<TOperatorRightsService, &P::Operator_Rights>("operator rights", Step::Window),
    Row<TStationStatusService, &P::Station_Status>("station status", Step::Window),
    // From here on the core model's changes are written through the data module.
    Row<TDataModuleService, &P::Data_Module>("data module", Step::Database),
    Row<TKeyWriterService, &P::Key_Writers>("key writers", Step::Encoders),
    Row<TMainWindowFlagsService, &P::Main_Window_Flags>("main window flags", Step::Link_Flags),
    Row<TDeviceLinkService, &P::Device_Link>("device link", Step::Device_Link),
    Row<TWorkstationPushService, &P::Workstation_Push>("workstation push", Step::Workstations),
};

// The start's order is the table's: a later step never comes before an earlier one.
constexpr bool Steps_In_Order() {
  // The comparison uses the order in which TStation_Step declares its values, so a new step must
  // stand at its right place there too. Equal steps pass. With "data module" (Database, 3) moved
  // before "station status" (Window, 2), 2 < 3 returns false and the build stops.
  for (std::size_t i = 1; i < std::size(Install_Table); ++i)
    if (Install_Table[i].step < Install_Table[i - 1].step) return false;
  return true;
}
static_assert(Steps_In_Order());

}  // namespace

std::vector<TStation_Services::TRow_Info> TStation_Services::Table() {
  std::vector<TRow_Info> rows;
  for (const TRow& row : Install_Table) rows.push_back({row.service, row.step});
  return rows;
}

// Reverses the order in which the rows were really installed, whatever order the steps were called
// in. The record holds raw pointers and keeps no provider alive.
TStation_Services::~TStation_Services() {
  for (auto it = installed_.rbegin(); it != installed_.rend(); ++it) Install_Table[it->first].remove(it->second);
}

void TStation_Services::Install_Step(TStation_Step step) {
  // Without this a second install would record the step's rows twice, and an entry for a replaced
  // provider would remain beside the new one.
  Remove_Step(step);
  for (std::size_t i = 0; i < std::size(Install_Table); ++i) {
    if (Install_Table[i].step != step) continue;
    // The index is kept because it leads back to the row's remove, step and name. With only
    // Debug_Log and Sel_Bro set, the Adapters step records rows 1 and 6.
    if (void* provider = Install_Table[i].install(Providers)) installed_.emplace_back(i, provider);
  }
}

void TStation_Services::Remove_Step(TStation_Step step) {
  // Entries are not erased during this walk, as that would invalidate the vector's iterators; they
  // go together afterwards.
  for (auto it = installed_.rbegin(); it != installed_.rend(); ++it)
    if (Install_Table[it->first].step == step) Install_Table[it->first].remove(it->second);
  // An entry left here would be removed a second time by the destructor.
  Leave_Installed(step);
}

// Erasing keeps the order of the other entries, so later reverse walks stay right. Called on its
// own, it leaves the providers in place, and they must then outlive every use.
void TStation_Services::Leave_Installed(TStation_Step step) {
  std::erase_if(installed_, [step](const auto& entry) { return Install_Table[entry.first].step == step; });
}

// False right after Install_Step too, if all the step's providers were null, and false after
// Leave_Installed, though nothing was removed.
bool TStation_Services::Step_Installed(TStation_Step step) const {
  return std::any_of(installed_.begin(), installed_.end(),
                     [step](const auto& entry) { return Install_Table[entry.first].step == step; });
}

// This is the table's order only as long as the steps were installed in that order.
std::vector<const char*> TStation_Services::Installed_Services() const {
  std::vector<const char*> names;
  for (const auto& entry : installed_) names.push_back(Install_Table[entry.first].service);
  return names;
}

}  // namespace zento
