/*
 * Joins the main window to the program's services and to the parts that live only for a while: the
 * encoders, the workstation server and the device link. The adapters are installed first, then the
 * window's own services, and the remaining parts install theirs when they start. For each part the
 * pointer goes into the providers table before its install step runs, and the step is removed
 * before the object is freed. The window reaches the parts through handlers that look them up at
 * each call, so a part that is not running gives an empty answer.
 */
#include "station/station_form.h"

#include <QCheckBox>
#include <QLabel>

#include <array>
#include <optional>

#include "core/rooms/global_lists.h"
#include "devicelink/encoder/comport_thread.h"
#include "devicelink/network/station_device_link.h"
#include "devicelink/network/station_sockets.h"
#include "devicelink/outputs/io_outputs.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_writers.h"
#include "components/my_jv_ht_label.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/views/grid_layout_logic.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/login_logic.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/station_flags.h"
#include "pms/fias_link_display.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_outputs_logic.h"
#include "roomwindows/form_debug_pkt.h"
#include "station/station_encoders.h"
#include "station/workstation_link.h"
#include "wsserver/tcp_dm.h"
#include "wsserver/workstation_server.h"

namespace zento {

namespace station_form {

// Without a given table the form makes its own. own_services_ must be initialised before
// services_, because the reference is bound to it in that case. The provider pointers are filled
// before Install_Step, and some adapters serve two slots, such as email_account_ and
// people_windows_.
TAdapters::TAdapters(TStation_Services* services)
    : own_services_(services ? nullptr : std::make_unique<TStation_Services>()),
      services_(services ? *services : *own_services_) {
  TStation_Providers& providers = services_.Providers;
  providers.Debug_Log = &debug_log_;
  providers.Message_Box = &message_box_;
  providers.Radius_Notices = &radius_notices_;
  providers.Window_Handles = &window_handles_;
  providers.Key_Card_Windows = &key_card_windows_;
  providers.Sel_Bro = &sel_bro_;
  providers.Device_Windows = &device_windows_;
  providers.Arrival_List = &arrival_list_;
  providers.Staff_Members = &staff_members_;
  providers.Arrival_Peers = &arrival_peers_;
  providers.Operator_Peers = &operator_peers_;
  providers.Splash_Window = &splash_window_;
  providers.Test_Mail = &email_account_;
  providers.Email_Settings_Window = &email_account_;
  providers.On_Hold_Popup = &arrival_peers_;
  providers.Packet_Debug_Opener = &packet_debug_opener_;
  providers.Device_Picker = &device_picker_;
  providers.Packet_Debug_Window = &packet_debug_window_;
  providers.Room_Windows = &room_windows_;
  providers.Device_Editor_Window = &device_editor_window_;
  providers.People_Windows = &people_windows_;
  providers.Staff_Picker = &people_windows_;
  providers.Admin_Windows = &admin_windows_;
  providers.Settings_Window = &admin_windows_.Rom_Image();
  providers.Arrival_Key_Wizard = &arrival_key_wizard_;
  services_.Install_Step(TStation_Step::Adapters);
}

// Removes just the Adapters step. The Window step has already been taken out by the body of
// ~TStation_Form, which runs before this base's destructor.
TAdapters::~TAdapters() { services_.Remove_Step(TStation_Step::Adapters); }

}  // namespace station_form

// The form with a service table of its own, for use without the program's table; the other
// constructor shares the caller's, which must outlive the form.
TStation_Form::TStation_Form() : TAdapters(nullptr) {
  Install_Window_Services();
  Fill_Station_Calls();
}

TStation_Form::TStation_Form(TStation_Services& services) : TAdapters(&services) {
  Install_Window_Services();
  Fill_Station_Calls();
}

// The stops come first because they may still need the handlers and services of this form. The
// handler sets are emptied afterwards: they are shared objects whose lambdas capture this form,
// and would otherwise point to a window that is gone.
TStation_Form::~TStation_Form() {
  // TForm1's own end, while the parts above it are still here: the PMS link, the timers,
  // the workstation server, the room connection threads; then the encoders.
  Stop_PMS_Link();
  Stop_Timers();
  Stop_Workstation_Server();
  Stop_Station_Link();
  // The step handler does nothing here but has to be callable, since Free_Encoder_Links calls it
  // without a test and an empty std::function would throw.
  Free_Encoder_Links([](const QString&) {});
  // The packet debug window goes once no connection thread sends to it any more.
  Debug_Pkt_Station = {};
  delete Debug_Pkt_Form();
  Free_Room_Window();
  Room_Window_Station = {};
  Room_Outputs_Station = {};
  Station = {};
  // The log adapter belongs to the TAdapters base and is destroyed after this body, so it lets go
  // of Panel2 before the window's parts go.
  debug_log_.Attach_Panel(nullptr);
  services_.Remove_Step(TStation_Step::Window);
}

// Makes the main window adapter and the operator rights, sets their handlers, and only then enters
// them in the table and installs the Window step, so that whoever finds these services finds them
// complete.
void TStation_Form::Install_Window_Services() {
  // The core model's main window: the grids' refreshes and the room-state routines.
  main_window_ = std::make_unique<TStation_Main_Window>(handle(), Room_Reactions());
  main_window_->On_Room_Rows_Changed = [this] { Room_Grids().Update_Room_Grid_Rows(true, true); };
  main_window_->On_Device_Rows_Changed = [this] {
    Room_Grids().Update_Special_Grid_Rows();
    if (Devices_List.Count() == 0) Room_Grids().Special_Panel->hide();
  };
  main_window_->On_Rebuild_Room_Grid = [this] { Room_Grids().Setup_Room_Grid(false); };
  main_window_->On_Repaint_Room_Grid = [this] { Room_Grids().Update_Room_Grid_Rows(false, true); };
  main_window_->Alarm_Sounds = [this] { return &Desk().Alarm_Sounds(); };
  // A click on a room of the in-house window selects its row in the room grid.
  people_windows_.Select_Room_Row = [this](TRoom* room) { Room_Grids().Select_Room_Row(room->AA); };
  // The rights of the operator logged in at this station, with the login window.
  operator_rights_ = std::make_unique<TDesk_Operator_Rights>(Desk().Login());
  debug_log_.Attach_Panel(Panel2);
  // A device chosen in the packet debug window filters the debug panel's lines too.
  Debug_Pkt_Station.Device_Chosen = [this](int32_t aa, const QString& name) { Panel2->Show_Debug_Device(aa, name); };
  // The room window opens on the output page of the clicked output column.
  Room_Window_Station.Grid_IO_Columns = [this] {
    // Maps outputs 1 to 9 to places 0 to 8, each holding the grid column that shows the output. If
    // column 7 shows output 3, columns[2] becomes 7. Columns without an output in that range are
    // skipped, and an output with no column keeps 0. Should two columns show the same output, the
    // later one stays.
    std::array<int, 9> columns{};
    const TGrid_Layout& layout = Room_Grids().Layout();
    for (int col = 0; col < Room_Col_Count(layout); ++col)
      if (const int output = Room_Output_Of_Column(layout, col); output >= 1 && output <= 9)
        columns[static_cast<std::size_t>(output - 1)] = col;
    return columns;
  };
  // The room window's switches and group copy send on the station's module socket.
  Room_Outputs_Station.Send_IO_States = [this](TRoom* room, const TIO_States& states) {
    // With the station link down there is no module socket, and the request is dropped without a
    // message.
    if (TStation_Sockets* link = Station_Link() ? Station_Link()->Sockets() : nullptr)
      Send_IO_States(link->Modules(), room, states, true, false);
  };
  services_.Providers.Main_Window = main_window_.get();
  services_.Providers.Operator_Rights = operator_rights_.get();
  services_.Providers.Station_Status = &station_status_;
  services_.Install_Step(TStation_Step::Window);
}

// These handlers are set once, while the workstation link, the encoders and the device sockets
// come and go later. Each lambda therefore captures the form and asks for the part when called; a
// pointer kept from here would be null or out of date.
void TStation_Form::Fill_Station_Calls() {
  arrival_peers_.Workstation_Count = [this] {
    // Two things can be missing: the link itself, or the port server inside it. Both count as no
    // connected workstations.
    const Ttcp_dm* server = workstation_link_ ? workstation_link_->Server().Server() : nullptr;
    return server ? server->Connected_Count() : 0;
  };
  arrival_peers_.Minima_Show = [this] { return Layouts().Minima_Show; };
  email_account_.Notices = [this]() -> TEmail_Notices* {
    return &Desk().Email_Notices();
  };
  admin_windows_.Main_Calls.Keep_Fias_Settings = [this] { Keep_Fias_Settings(); };
  admin_windows_.Main_Calls.Lower_Countdown = [this](int auto_secs) { Desk().Login().Lower_Countdown(auto_secs); };
  admin_windows_.Main_Calls.Redraw_Title_Row = [this] { Redraw_Title_Row(); };
  admin_windows_.Main_Calls.Notices = [this]() -> TEmail_Notices* { return &Desk().Email_Notices(); };
  operator_peers_.Server = [this]() -> TWorkstation_Server* {
    return workstation_link_ ? &workstation_link_->Server() : nullptr;
  };
  station_status_.State_Label = [this](int label) { return Panel2->State_Labels[label]->Caption(); };
  // Handlers below hold their own copy of this lookup, so it stays usable after this method
  // returns. It gives null both without a station link and when the link has no sockets.
  const auto sockets = [this]() -> TStation_Sockets* { return Station_Link() ? Station_Link()->Sockets() : nullptr; };
  station_status_.Room_Controller_Port = [sockets]() -> std::optional<uint16_t> {
    if (TStation_Sockets* link = sockets()) return link->Server().Port();
    return std::nullopt;
  };
  station_status_.Module_Discovery_Address = [sockets] {
    TStation_Sockets* link = sockets();
    return link ? link->Modules().UDP_Local_Address() : QString();
  };
  station_status_.Module_IO_Address = [sockets] {
    TStation_Sockets* link = sockets();
    return link ? link->Modules().GPIO_Local_Address() : QString();
  };
  station_status_.Workstation_Port = [this]() -> std::optional<uint16_t> {
    const Ttcp_dm* server = workstation_link_ ? workstation_link_->Server().Server() : nullptr;
    if (server) return server->Server_Port();
    return std::nullopt;
  };
  station_status_.Fias_Hint_Text = [] { return FIAS_Hint_Text().Text; };
  station_status_.Key_Writers = [this]() -> keycards::TKey_Writers* { return encoders_ ? &encoders_->Writers() : nullptr; };
  Station.Create_Encoder_Links = [this] { Create_Encoder_Links(); };
  Station.Free_Encoder_Links = [this](const std::function<void(const QString&)>& step) { Free_Encoder_Links(step); };
  Station.Update_Key_Buttons = [this] {
    if (encoders_) encoders_->Update_Key_Buttons();
  };
  Station.Set_Key_Card_Inject = [](bool inject) { keycards::Key_Card_Inject = inject; };
  Station.Start_Workstation_Server = [this] { Start_Workstation_Link(); };
  Station.Stop_Workstation_Server = [this] { Stop_Workstation_Link(); };
  // Without a workstation link the answer is false, the message counts as not handled.
  Station.Workstation_Message = [this](unsigned msg, uintptr_t wParam, intptr_t lParam) {
    return workstation_link_ && workstation_link_->Handle_Message(msg, wParam, lParam);
  };
  Station.Workstation_Server_State = [this]() -> std::optional<TStation_Calls::TServer_State> {
    if (!workstation_link_) return std::nullopt;
    const TWorkstation_Server& server = workstation_link_->Server();
    return TStation_Calls::TServer_State{server.Terminals_Server_State_Text(), server.Terminals_Server_Hint()};
  };
  // Tells a link that exists from one whose port server has been made too;
  // Workstation_Server_State above needs only the link.
  Station.Workstation_Port_Made = [this] { return workstation_link_ && workstation_link_->Server().Server(); };
  Station.Log_Workstations = [this] {
    if (!workstation_link_) return;
    if (const Ttcp_dm* server = workstation_link_->Server().Server()) server->Log_Terminals();
  };
  Station.Reopen_Workstation_Server = [this] {
    if (workstation_link_) workstation_link_->Server().Reopen();
  };
  // The link's flags and its link to the threads, through the table.
  Station.Link_Services.Started = [this](TStation_Flags& flags, TStation_Device_Link& device_link) {
    services_.Providers.Main_Window_Flags = &flags;
    services_.Providers.Device_Link = &device_link;
    services_.Install_Step(TStation_Step::Link_Flags);
    services_.Install_Step(TStation_Step::Device_Link);
  };
  Station.Link_Services.Stopping = [this] {
    services_.Remove_Step(TStation_Step::Device_Link);
    services_.Providers.Device_Link = nullptr;
  };
  Station.Link_Services.Stopped = [this](bool all_ended) {
    // A thread that outlived the wait may still read the flags: they stay (the object
    // lives as long as the program).
    if (all_ended)
      services_.Remove_Step(TStation_Step::Link_Flags);
    else
      services_.Leave_Installed(TStation_Step::Link_Flags);
  };
}

// A second call keeps the running encoders. By_Owner leaves the installing of the writers' service
// to the table, which is why Key_Writers is set and the Encoders step installed right after. The
// image, log and button handlers are still unset while the constructor runs; TStation_Encoders
// tests each one before calling it.
void TStation_Form::Create_Encoder_Links() {
  if (encoders_) return;
  // The USB encoder thread, the HID receiver and the key writers, on the real transports;
  // without a device they run and wait for one.
  encoders_ = std::make_unique<TStation_Encoders>(nullptr, nullptr, keycards::TInstall_Service::By_Owner);
  services_.Providers.Key_Writers = &encoders_->Writers();
  services_.Install_Step(TStation_Step::Encoders);
  encoders_->Show_Usb_Image = [this](int image) { Show_Device_Image(Quarlen_Img, image); };
  encoders_->Show_Hid_Image = [this](int image) { Show_Device_Image(Hid_Img, image); };
  encoders_->Log_Usb_Quarlen = [this] { return Panel2->Log_Usb_Check->isChecked(); };
  encoders_->Show_Key_Buttons = [this](const TKey_Buttons& buttons) {
    Room_Grids().Set_Key_Buttons(buttons.key_write, buttons.special);
  };
  // The wizards and the encoder setup on the writers.
  key_card_windows_.Attach_Writers(&encoders_->Writers(), Program_Folder + QStringLiteral("Layouts.ini"));
}

// Reports progress through step around the wait for the USB thread. That wait has no time limit,
// unlike the 5 seconds in ~TStation_Encoders, which then finds the thread already ended. The
// wizards and the service table both point to the writers, so they let go before encoders_ is
// freed. Without encoders the wait is skipped and step is not called.
void TStation_Form::Free_Encoder_Links(const std::function<void(const QString& text)>& step) {
  // 7, 8. the USB thread: waited for when it runs
  if (encoders_ && encoders_->Usb().isRunning()) {
    encoders_->Usb().Stop();
    step(QStringLiteral("  After USB Thread.Terminate ["));
    encoders_->Usb().wait();
    step(QStringLiteral("  After USB Thread.waitFor ["));
  }
  // 9. the HID receiver, with the key writers (the wizards on them go first)
  key_card_windows_.Attach_Writers(nullptr, QString());
  services_.Remove_Step(TStation_Step::Encoders);
  services_.Providers.Key_Writers = nullptr;
  encoders_.reset();
}

// Does nothing when the link already exists. The link gets a lookup for the sockets, not a
// pointer, because the station link can start or stop independently of it.
void TStation_Form::Start_Workstation_Link() {
  if (workstation_link_) return;
  workstation_link_ = std::make_unique<TWorkstation_Link>(
      [this] { return Station_Link() ? Station_Link()->Sockets() : nullptr; });
  services_.Providers.Workstation_Push = &workstation_link_->Server();
  services_.Install_Step(TStation_Step::Workstations);
}

// The reverse of the start: the push service leaves the table first, so that nothing finds the
// server there while it stops, and the link is freed only after its Stop. A second call returns at
// once.
void TStation_Form::Stop_Workstation_Link() {
  if (!workstation_link_) return;
  services_.Remove_Step(TStation_Step::Workstations);
  services_.Providers.Workstation_Push = nullptr;
  workstation_link_->Stop();
  workstation_link_.reset();
}

}  // namespace zento
