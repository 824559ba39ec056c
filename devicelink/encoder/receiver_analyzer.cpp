/*
 * Input from Add_Bytes, Add_String and Queue_Bytes ends in one queue, and Analyse cuts
 * fixed-length frames off its head. A frame is known by position alone: the start byte in front,
 * the end byte and, when it is on, the checksum at the tail. OnFrame runs inside Analyse, on the
 * caller's thread.
 */
#include "devicelink/encoder/receiver_analyzer.h"

namespace zento {

void TReceiverAnalyzer::Add_String(std::string_view text) {
  Add_Bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void TReceiverAnalyzer::Add_Bytes(const uint8_t* bytes, std::size_t count) {
  Queue_Bytes(bytes, count);
  Analyse();
}

void TReceiverAnalyzer::Queue_Bytes(const uint8_t* bytes, std::size_t count) {
  if (bytes == nullptr) return;
  Queue.insert(Queue.end(), bytes, bytes + count);
}

uint8_t TFramedReceiverAnalyzer::Checksum() const {
  const std::size_t first = Sum_From_Start ? 0 : 1;
  if (Frame_Length < first + 3 || Queue.size() < Frame_Length) return 0;
  unsigned sum = 0;
  for (std::size_t i = first; i + 2 < Frame_Length; ++i) sum += Queue[i];
  return static_cast<uint8_t>(sum);
}

void TFramedReceiverAnalyzer::Drop_To_Start() {
  while (!Queue.empty() && Queue.front() != Start_Byte) Queue.pop_front();
}

void TFramedReceiverAnalyzer::Analyse() {
  const std::size_t length = Frame_Length;
  if (length == 0) return;
  while (Queue.size() >= length) {
    Drop_To_Start();
    if (Queue.empty()) return;
    while (Queue.size() >= length && Queue.front() == Start_Byte) {
      const bool good = Queue[length - 1] == End_Byte &&
                        (!Checksum_On || length < 2 || Queue[length - 2] == Checksum());
      // Only the start byte goes, not a whole length, since a real frame may begin inside a false
      // one: a stray 0xAA four bytes ahead of a frame costs just those four bytes.
      if (!good) {
        Queue.pop_front();
        continue;
      }
      std::vector<uint8_t> frame(Queue.begin(), Queue.begin() + static_cast<std::ptrdiff_t>(length));
      Queue.erase(Queue.begin(), Queue.begin() + static_cast<std::ptrdiff_t>(length));
      // The frame is out of the queue before the callback runs, so that a callback that
      // adds bytes (or clears the queue) finds it consistent.
      if (OnFrame) OnFrame(*this, frame);
    }
  }
}

}  // namespace zento
