#pragma once
// TStation_Form: the main window as the main station runs it. It is TForm1 with the
// program's parts above the window: the adapters that answer the lower folders' services
// with the window's objects, the desk encoders with the key writers, and the workstation
// server. It fills TForm1's Station calls with them and installs their services through
// the program's install table (station/station_services.h): the adapters before the
// window is made ("Adapters") and with it ("Window"), the key writers with the encoders,
// the link's services with the link, the workstation push with the workstation server;
// each goes again where its owner goes, in the order of "destroy.log".

#include <memory>

#include "mainwindow/form1.h"
#include "people/people_services.h"
#include "station/adapters/desk_operator_rights.h"
#include "station/adapters/station_admin_windows.h"
#include "station/adapters/station_arrival_key_wizard.h"
#include "station/adapters/station_arrival_peers.h"
#include "station/adapters/station_operator_peers.h"
#include "station/adapters/station_email_account.h"
#include "station/adapters/station_splash_window.h"
#include "station/adapters/station_status.h"
#include "station/adapters/station_debug_log.h"
#include "station/adapters/station_device_windows.h"
#include "station/adapters/station_key_card_windows.h"
#include "station/adapters/station_main_window.h"
#include "station/adapters/station_message_box.h"
#include "station/adapters/station_packet_debug.h"
#include "station/adapters/station_people_windows.h"
#include "station/adapters/station_radius_notices.h"
#include "station/adapters/station_room_windows.h"
#include "station/adapters/station_sel_bro.h"
#include "station/adapters/station_window_handles.h"
#include "station/station_services.h"

namespace zento {

class TStation_Encoders;
class TWorkstation_Link;

namespace station_form {

// The adapters that need no window, made (and installed) before the main window is, so
// that they answer while it is made and while it goes.
class TAdapters {
 protected:
  // services null: a table of the window's own.
  explicit TAdapters(TStation_Services* services);
  ~TAdapters();
  TAdapters(const TAdapters&) = delete;
  TAdapters& operator=(const TAdapters&) = delete;

  std::unique_ptr<TStation_Services> own_services_;
  TStation_Services& services_;
  TStation_Debug_Log debug_log_;
  TStation_Message_Box message_box_;
  TStation_Radius_Notices radius_notices_;
  TStation_Window_Handles window_handles_;
  TStation_Key_Card_Windows key_card_windows_;
  TStation_Sel_Bro sel_bro_;
  TStation_Device_Windows device_windows_;
  TPeople_Arrival_List arrival_list_;
  TPeople_Staff_Members staff_members_;
  TStation_Arrival_Peers arrival_peers_;
  TStation_Operator_Peers operator_peers_;
  TStation_Splash_Window splash_window_;
  TStation_Email_Account email_account_;
  TStation_Packet_Debug_Opener packet_debug_opener_;
  TStation_Device_Picker device_picker_;
  TStation_Packet_Debug_Window packet_debug_window_;
  TStation_Room_Windows room_windows_;
  TStation_Device_Editor_Window device_editor_window_;
  TStation_People_Windows people_windows_;
  TStation_Admin_Windows admin_windows_;
  TStation_Arrival_Key_Wizard arrival_key_wizard_{key_card_windows_};
};

}  // namespace station_form

class TStation_Form final : private station_form::TAdapters, public TForm1 {
 public:
  // A window with an install table of its own (the PMS interfaces are then not the
  // table's).
  TStation_Form();
  // services: the program's install table; it outlives the window.
  explicit TStation_Form(TStation_Services& services);
  // The link, the workstation server and the encoders go if the destruction did not
  // take them; then the window's services.
  ~TStation_Form() override;

  TStation_Key_Card_Windows& Station_Key_Card_Windows() { return key_card_windows_; }
  // Between creation step 29 and destruction step 9; null otherwise.
  TStation_Encoders* Encoders() const { return encoders_.get(); }
  // From stage two step 12 to destruction step 3; null otherwise.
  TWorkstation_Link* Workstation_Link() const { return workstation_link_.get(); }

 private:
  void Install_Window_Services();
  void Fill_Station_Calls();
  void Create_Encoder_Links();
  void Free_Encoder_Links(const std::function<void(const QString& text)>& step);
  void Start_Workstation_Link();
  void Stop_Workstation_Link();

  std::unique_ptr<TStation_Main_Window> main_window_;
  std::unique_ptr<TDesk_Operator_Rights> operator_rights_;
  // What the about box tells of the listeners, the PMS link and the encoders.
  TStation_Status_Adapter station_status_;
  std::unique_ptr<TStation_Encoders> encoders_;
  std::unique_ptr<TWorkstation_Link> workstation_link_;
};

}  // namespace zento
