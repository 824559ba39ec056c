#include "testkit/sim_encoder.h"

#include "core/frames/packeto.h"

namespace zento::testkit {

namespace {

SimEncoder::Card Card_Of(const QByteArray& frame) {
  SimEncoder::Card card{};
  for (int i = 0; i < 20; ++i) card[i] = static_cast<uint8_t>(frame[Pos_D1 + i]);
  return card;
}

}  // namespace

QByteArray SimEncoder::Frame(uint8_t command, const Card& card, uint8_t parameter) {
  TPacketo packet;
  packet.Set_Byte(Pos_X, command);
  packet.Set_Byte(Pos_Y, parameter);
  for (int i = 0; i < 20; ++i) packet.Set_Byte(Pos_D1 + i, card[i]);
  return packet.Frame_Str();
}

void SimEncoder::Put_Card(const Card& card) {
  QMutexLocker lock(&lock_);
  card_ = card;
}

void SimEncoder::Take_Card() {
  QMutexLocker lock(&lock_);
  card_.reset();
}

std::optional<SimEncoder::Card> SimEncoder::Card_On() const {
  QMutexLocker lock(&lock_);
  return card_;
}

void SimEncoder::Fail_Writes(uint8_t parameter) {
  QMutexLocker lock(&lock_);
  fail_ = parameter;
}

void SimEncoder::Set_Silent(bool silent) {
  QMutexLocker lock(&lock_);
  silent_ = silent;
}

void SimEncoder::Set_Slow(bool slow) {
  QMutexLocker lock(&lock_);
  slow_ = slow;
}

void SimEncoder::Release() {
  QList<QByteArray> kept;
  {
    QMutexLocker lock(&lock_);
    kept.swap(kept_);
  }
  for (const QByteArray& frame : kept) Feed(frame);
}

void SimEncoder::Present_Card(const Card& card) { Feed(Frame('p', card)); }

int SimEncoder::Frames_Written(uint8_t command) const {
  int n = 0;
  for (const QByteArray& frame : Written_Frames()) n += static_cast<uint8_t>(frame[Pos_X]) == command ? 1 : 0;
  return n;
}

bool SimEncoder::Send_Bytes(const QByteArray& bytes) {
  if (!FakeEncoderTransport::Send_Bytes(bytes)) return false;
  QList<QByteArray> frames;
  {
    QMutexLocker lock(&lock_);
    pending_ += bytes;
    // Resynchronise on the start byte, as the encoder's own parser does.
    while (!pending_.isEmpty() && static_cast<uint8_t>(pending_[0]) != Frame_Start_Byte) pending_.remove(0, 1);
    while (pending_.size() >= qsizetype(Frame_Size)) {
      frames << pending_.left(Frame_Size);
      pending_.remove(0, Frame_Size);
    }
  }
  for (const QByteArray& frame : frames) Answer(frame);
  return true;
}

void SimEncoder::Out(const QByteArray& frame) {
  {
    QMutexLocker lock(&lock_);
    if (silent_) return;
    if (slow_) {
      kept_ << frame;
      return;
    }
  }
  Feed(frame);
}

void SimEncoder::Answer(const QByteArray& frame) {
  {
    QMutexLocker lock(&lock_);
    if (silent_) return;  // a silent encoder does nothing at all
  }
  const auto command = static_cast<uint8_t>(frame[Pos_X]);
  if (command == 'n') {
    Out(frame);
    uint8_t fail = 0;
    Card written = Card_Of(frame);
    {
      QMutexLocker lock(&lock_);
      fail = fail_;
      if (!fail) card_ = written;
    }
    Out(fail ? Frame('r', written, fail) : Frame('o', written));
  } else if (command == 'l') {
    Out(frame);
    const std::optional<Card> card = Card_On();
    Out(card ? Frame('m', *card) : Frame('r', Card{}, 0));
  }
}

}  // namespace zento::testkit
