#pragma once
// The network setup window's socket of the setup port: a UDP socket bound to this
// computer's chosen address and port 30718, handing every datagram that arrives to the
// session (form_xport_data_logic.h) with its sender and its destination.

#include <QObject>
#include <QString>

#include "devicewindows/form_xport_data_logic.h"

class QUdpSocket;

namespace zento {

class TXport_Setup_Socket final : public QObject, public TXport_Setup_Port {
 public:
  explicit TXport_Setup_Socket(QObject* parent = nullptr);
  ~TXport_Setup_Socket() override;

  // The session the datagrams and read errors go to; none drops them.
  void Attach(TXport_Setup* session) { session_ = session; }

  // The setup port of the modules.
  static constexpr uint16_t Port = 30718;

  int Open(const QString& local_address) override;
  void Close() override;
  bool Is_Open() const override;
  QString Local_Address() const override;
  int Send_To(uint32_t address, const QByteArray& bytes) override;
  int Broadcast(const QByteArray& bytes) override;

 private:
  void Read();
  int Send(uint32_t address, const QByteArray& bytes);

  QUdpSocket* socket_;
  TXport_Setup* session_ = nullptr;
  QString local_address_;
};

}  // namespace zento
