#pragma once
// A simulated desk card encoder in memory, under the real USB encoder thread or HID
// receiver (it is their transport). It holds the card lying on it (20 key bytes, or none)
// and answers the frames written to it as the encoder does:
//   'n' (write): the echo of the frame, then 'o' with the bytes now on the card, or 'r'
//                with a non-zero parameter when told to fail;
//   'l' (read):  the echo, then 'm' with the card, or 'r' without one.
// Present_Card sends 'p' with the card. Silent, it does and answers nothing; slow, it
// keeps its answers until Release.
//
// Threads: the owner writes from its thread, the test drives it from its own; the answers
// are fed to the transport's input under its lock.

#include <QByteArray>
#include <QMutex>
#include <QList>

#include <array>
#include <cstdint>
#include <optional>

#include "testkit/fakes/fake_encoder_transport.h"

namespace zento::testkit {

class SimEncoder : public FakeEncoderTransport {
 public:
  using Card = std::array<uint8_t, 20>;
  using FakeEncoderTransport::FakeEncoderTransport;

  // --- the test's side
  void Put_Card(const Card& card);
  void Take_Card();
  std::optional<Card> Card_On() const;
  // The next writes fail with 'r' and this parameter (0: they succeed again).
  void Fail_Writes(uint8_t parameter);
  void Set_Silent(bool silent);
  void Set_Slow(bool slow);
  // Sends the answers kept while slow.
  void Release();
  // A card laid on the encoder: 'p' with its bytes.
  void Present_Card(const Card& card);
  // The frames of a command written so far.
  int Frames_Written(uint8_t command) const;

  // --- the transport
  bool Send_Bytes(const QByteArray& bytes) override;

  // A frame of the command with the card's bytes in D1..D20 and the parameter.
  static QByteArray Frame(uint8_t command, const Card& card, uint8_t parameter = 0);

 private:
  void Answer(const QByteArray& frame);
  void Out(const QByteArray& frame);

  mutable QMutex lock_;
  std::optional<Card> card_;
  uint8_t fail_ = 0;
  bool silent_ = false;
  bool slow_ = false;
  QList<QByteArray> kept_;
  QByteArray pending_;  // bytes written that make no whole frame yet
};

}  // namespace zento::testkit
