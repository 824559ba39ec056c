#pragma once
// A network card encoder: a simulated controller on its own loopback address (the
// station knows it as a device of kind 1) carrying the simulated desk encoder. The frames
// the station sends it go to the encoder, and what the encoder answers ('n' echo, 'o',
// 'l' echo, 'm', 'r', a presented card's 'p') goes back on the link.
//
// Event-driven on the thread that owns it, as the controller is.

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "testkit/sim_encoder.h"
#include "testkit/sim_room_controller.h"

namespace zento::testkit {

class SimNetworkEncoder : public QObject {
  Q_OBJECT

 public:
  explicit SimNetworkEncoder(const QHostAddress& own_address, QObject* parent = nullptr);
  ~SimNetworkEncoder() override;

  SimRoomController& controller() { return controller_; }
  // The card on it, its failures, silence and slowness (Release, Present_Card) as on the
  // desk encoder.
  SimEncoder& encoder() { return encoder_; }

 private:
  // Hands what the encoder sent to the link.
  void pass_answers();

  SimRoomController controller_;
  SimEncoder encoder_;
  QTimer poll_{this};  // answers kept while slow, presented cards
};

}  // namespace zento::testkit
