/*
 * Couples the two simulators: accepted frames from the link are encoded again for the encoder, and
 * its output returns as raw bytes through On_Data when polled, after each such frame or by the 20
 * ms timer.
 */
#include "testkit/sim_network_encoder.h"

namespace zento::testkit {

SimNetworkEncoder::SimNetworkEncoder(const QHostAddress& own_address, QObject* parent)
    : QObject(parent), controller_(own_address) {
  encoder_.On_Data = [this](const QByteArray& chunk) { controller_.sendRaw(chunk); };
  encoder_.Open_Link();
  connect(&controller_, &SimRoomController::frameReceived, this, [this](const SimPacket& packet) {
    if (packet.x != 'n' && packet.x != 'l') return;
    encoder_.Send_Bytes(simFrame(packet));
    pass_answers();
  });
  poll_.setInterval(20);
  connect(&poll_, &QTimer::timeout, this, [this] { pass_answers(); });
  poll_.start();
}

// The callback captures this, so it is cleared before the members are destroyed.
SimNetworkEncoder::~SimNetworkEncoder() { encoder_.On_Data = nullptr; }

void SimNetworkEncoder::pass_answers() { encoder_.Poll(0); }

}  // namespace zento::testkit
