#include "platform/local_addresses.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <algorithm>

namespace zento {

namespace {

constexpr uint32_t Loopback_Address = 0x7F000001;  // 127.0.0.1

QList<Tip_and_subnet>& ownList() {
  static QList<Tip_and_subnet> list;
  return list;
}

QList<Tip_and_subnet> readAddresses(bool with_loopback) {
  QList<Tip_and_subnet> found;
  const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& interface : interfaces) {
    const bool running = interface.flags().testFlag(QNetworkInterface::IsRunning);
    bool first_of_interface = true;
    const QList<QNetworkAddressEntry> entries = interface.addressEntries();
    for (const QNetworkAddressEntry& entry : entries) {
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      Tip_and_subnet item;
      item.address = entry.ip().toIPv4Address();
      item.mask = entry.netmask().toIPv4Address();
      if (first_of_interface) item.type |= IP_Type_Primary;
      if (!entry.isPermanent()) item.type |= IP_Type_Dynamic;
      if (!running) item.type |= IP_Type_Disconnected;
      first_of_interface = false;
      if (item.address == Loopback_Address && !with_loopback) continue;
      found.append(item);
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Tip_and_subnet& a, const Tip_and_subnet& b) { return a.address < b.address; });
  return found;
}

}  // namespace

QList<Tip_and_subnet>& IP_List() {
  static const bool filled = [] {
    Fill_IP_List(ownList(), false);
    return true;
  }();
  (void)filled;
  return ownList();
}

void Fill_IP_List(QList<Tip_and_subnet>& list, bool with_loopback) {
  QList<Tip_and_subnet> found = readAddresses(with_loopback);
  ownList().clear();
  list = std::move(found);
}

void Free_IP_List_Items(bool free_list) {
  ownList().clear();
  if (free_list) ownList().squeeze();
}

}  // namespace zento
