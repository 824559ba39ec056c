/*
 * Builds a snapshot of the station's connections for display by calling the adapter's read
 * functions when asked. Each function is tested before it is called, so an unset one gives an
 * empty text, no port or no writers instead of an exception. Nothing is kept between two calls.
 */
#include "station/adapters/station_status.h"

#include "devicelink/network/module_link.h"
#include "keycards/key_writer.h"
#include "keycards/key_writer_logic.h"
#include "keycards/key_writers.h"

namespace zento {

namespace {

QString Port_Text(const std::optional<uint16_t>& port) { return port ? QString::number(*port) : QStringLiteral("0"); }

}  // namespace

QList<TEncoder_Status> Configured_Encoders(const keycards::TKey_Writers& writers) {
  QList<TEncoder_Status> encoders;
  for (int index = 1; index <= 2; ++index) {
    const keycards::Tkey_writer* writer = writers.Writer(index);
    if (!writer) continue;
    const keycards::TEncoder_Config& encoder = writer->Logic().Encoder();
    // A -1 in either field leaves the encoder out, while a number of 0 is still listed: selector 1
    // with number 0 gives a line.
    if (encoder.selector == -1 || encoder.number == -1) continue;
    encoders.append({writer->Logic().Device_Name(), encoder.number});
  }
  return encoders;
}

TStation_Status TStation_Status_Adapter::Station_Status() const {
  TStation_Status status;
  const auto label = [this](int index) { return State_Label ? State_Label(index) : QString(); };
  const auto text = [](const std::function<QString()>& read) { return read ? read() : QString(); };
  const std::optional<uint16_t> room_port = Room_Controller_Port ? Room_Controller_Port() : std::nullopt;
  status.Room_Controllers = {label(0), QStringLiteral(" TCP ") + Port_Text(room_port)};
  status.Module_Discovery = {label(1), QStringLiteral(" UDP ") + text(Module_Discovery_Address) + QLatin1Char(':') +
                                           QString::number(Module_Discovery_Port)};
  status.Module_IO = {label(2), QStringLiteral(" UDP ") + text(Module_IO_Address) + QLatin1Char(':') +
                                    QString::number(Module_Gpio_Port)};
  // The two servers differ when they have no port: the room controllers' line reads " TCP 0",
  // while the workstations' entry is left unfilled and only the flag tells that there is no
  // server.
  const std::optional<uint16_t> workstation_port = Workstation_Port ? Workstation_Port() : std::nullopt;
  status.Workstation_Server_Exists = workstation_port.has_value();
  if (workstation_port) status.Workstations = {label(3), QStringLiteral(" TCP ") + QString::number(*workstation_port)};
  status.Fias_Hint_Text = text(Fias_Hint_Text);
  if (keycards::TKey_Writers* writers = Key_Writers ? Key_Writers() : nullptr) {
    status.No_Key_Writer_Configured = writers->No_Key_Writer_Configured();
    status.Encoders = Configured_Encoders(*writers);
  }
  return status;
}

}  // namespace zento
