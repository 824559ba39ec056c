#pragma once
// What the about box tells of the running station (mainwindow/services/station_status.h),
// read from the main window's objects when it asks: its four state labels with the
// listeners' endpoints, the workstation server, the PMS link's text and the key writers'
// encoders. The station form fills the reads; an empty one reads as nothing there.
// Main thread.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "mainwindow/services/station_status.h"

namespace zento {

namespace keycards {
class TKey_Writers;
}

class TStation_Status_Adapter final : public TStationStatusService {
 public:
  TStation_Status Station_Status() const override;

  // The caption of the main window's state label 0..3 (room controller server, module
  // discovery socket, module I/O socket, workstation server).
  std::function<QString(int label)> State_Label;
  // The room controller server's port; none while the station's link is not made.
  std::function<std::optional<uint16_t>()> Room_Controller_Port;
  // The module sockets' local addresses.
  std::function<QString()> Module_Discovery_Address;
  std::function<QString()> Module_IO_Address;
  // The workstation server's port; none while there is no workstation server.
  std::function<std::optional<uint16_t>()> Workstation_Port;
  std::function<QString()> Fias_Hint_Text;
  // The key writers; none before the encoders are made.
  std::function<keycards::TKey_Writers*()> Key_Writers;
};

// The writers' encoder lines: each writer that exists, with a device selector and an
// encoder number other than -1.
QList<TEncoder_Status> Configured_Encoders(const keycards::TKey_Writers& writers);

}  // namespace zento
