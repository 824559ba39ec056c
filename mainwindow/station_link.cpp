#include "mainwindow/station_link.h"

#include "core/routines/address_routines.h"
#include "core/rooms/global_lists.h"
#include "core/routines/ip_change_notify_thread.h"
#include "devicelink/network/station_device_link.h"
#include "devicelink/network/station_sockets.h"
#include "mainwindow/station_flags.h"
#include "platform/local_addresses.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

void Refresh_Local_Addresses() {
  QList<Tip_and_subnet> addresses;
  Fill_IP_List(addresses, /*with_loopback=*/true);
  Local_IP_List.clear();
  for (const Tip_and_subnet& address : addresses) Local_IP_List << IP_Int_To_Str(address.address);
}

TStation_Link::TStation_Link(TStation_Window* window, TService_Table table)
    : sockets_(std::make_unique<TStation_Sockets>(window)), table_(std::move(table)) {}

TStation_Link::~TStation_Link() { Stop(); }

void TStation_Link::Start() {
  if (started_ || !sockets_) return;
  started_ = true;
  TStation_Flags& flags = Station_Flags();
  flags.Set_Program_Closing(false);
  device_link_ = std::make_unique<TStation_Device_Link>(sockets_->Server());
  if (table_.Started) {
    table_.Started(flags, *device_link_);
  } else {
    Install<TMainWindowFlagsService>(&flags);
    Install<TDeviceLinkService>(device_link_.get());
  }
  Refresh_Local_Addresses();
  address_watch_ = TIPChangeNotifyThread::Create([](TIPChangeNotifyThread*) { Refresh_Local_Addresses(); },
                                                 sockets_.get());
  PostMessage(sockets_->handle(), WM_OPEN_TCP_SERVER, 0, 0);
  PostMessage(sockets_->handle(), WM_OPEN_GPIO, 0, 0);
}

bool TStation_Link::Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (!sockets_ || !TStation_Sockets::Handles(msg)) return false;
  sockets_->handleMessage(msg, wParam, lParam);
  return true;
}

void TStation_Link::Stop_Address_Watch() {
  if (address_watch_) address_watch_->Stop();
  address_watch_ = nullptr;
}

void TStation_Link::Set_Program_Closing() {
  if (started_) Station_Flags().Set_Program_Closing(true);
  Stop_Address_Watch();
}

bool TStation_Link::Stop(int wait_ms) {
  if (!sockets_) return true;
  Set_Program_Closing();
  // The core model asks nothing more of threads that are about to end.
  if (device_link_) {
    if (table_.Stopping)
      table_.Stopping();
    else
      Remove<TDeviceLinkService>(device_link_.get());
    device_link_.reset();
  }
  sockets_->Close_Sockets();
  const bool all_ended = sockets_->Kill_All_Threads(wait_ms);
  // The address watch is a child of the sockets object: it ends with it.
  sockets_.reset();
  // A thread that outlived the wait may still read the flags: they stay installed (the
  // object lives as long as the program).
  if (started_) {
    if (table_.Stopped)
      table_.Stopped(all_ended);
    else if (all_ended)
      Remove<TMainWindowFlagsService>(&Station_Flags());
  }
  return all_ended;
}

}  // namespace zento
