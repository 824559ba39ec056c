#pragma once
// What the about box tells of the running station, as the main window answers it: the
// state labels of its four listeners with their endpoints, whether the workstation
// server exists, the PMS link's status text and the key writers' encoders. The station
// installs the real one with its main window; without one nothing is listening, no
// encoder is configured and the PMS text is empty. Main thread.

#include <QList>
#include <QString>

#include "core/services/service_slot.h"

namespace zento {

struct TListener_Status {
  QString Label_Text;  // the main window's state label, e.g. 'TCP: <b><font color="clRed">Closed'
  QString Endpoint;    // " TCP 1200", " UDP 0.0.0.0:30718"
};

struct TEncoder_Status {
  QString Device_Name;  // "HID Quarlen", "Usb Quarlen", "Tcp Quarlen", "not used", "???"
  int Encoder_Number = -1;
};

struct TStation_Status {
  TListener_Status Room_Controllers;  // TCP 1200
  TListener_Status Module_Discovery;  // UDP 30718
  TListener_Status Module_IO;         // UDP 30704
  TListener_Status Workstations;      // TCP 4468
  bool Workstation_Server_Exists = false;
  QString Fias_Hint_Text;
  bool No_Key_Writer_Configured = true;
  // The writers that exist with a device selector and an encoder number other than -1.
  QList<TEncoder_Status> Encoders;
};

class TStationStatusService {
 public:
  virtual ~TStationStatusService() = default;
  virtual TStation_Status Station_Status() const = 0;
};

class TNo_Station_Status final : public TStationStatusService {
 public:
  TStation_Status Station_Status() const override { return {}; }
};

inline TStationStatusService& Station_Status() {
  return Installed_Or<TStationStatusService, TNo_Station_Status>();
}

}  // namespace zento
