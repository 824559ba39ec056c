#pragma once
// The analyzers that cut an encoder's byte stream into frames. TFramedReceiverAnalyzer
// takes frames of a fixed length L: the start byte, the data, (with the checksum on) the
// 8-bit sum at L-2 and the end byte at L-1; the sum covers bytes 0..L-3, or 1..L-3 once
// Sum_From_Start is false. The desk encoders speak L = 31, 0xAA ... 0xBB, the sum of
// bytes 1..28.
//
// Qt-free on purpose: it takes bytes straight from a device, and a fuzz target can build
// it on its own. One thread uses an analyzer.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace zento {

class TReceiverAnalyzer {
 public:
  // A good frame: its bytes (frame length) and the analyzer that found it.
  using Frame_Callback = std::function<void(TReceiverAnalyzer& sender, const std::vector<uint8_t>& frame)>;

  TReceiverAnalyzer(uint16_t frame_length, bool checksum_on)
      : Checksum_On(checksum_on), Frame_Length(frame_length) {}
  virtual ~TReceiverAnalyzer() = default;

  // The checksum of the frame at the head of the queue.
  virtual uint8_t Checksum() const = 0;
  // Delivers every good frame in the queue and drops what cannot start one; a part of a
  // frame stays until the rest arrives.
  virtual void Analyse() = 0;

  // Appends and analyses.
  void Add_String(std::string_view text);
  void Add_Bytes(const uint8_t* bytes, std::size_t count);
  // Appends without analysing, for an owner that analyses at a time of its own.
  void Queue_Bytes(const uint8_t* bytes, std::size_t count);

  std::size_t Queued() const { return Queue.size(); }
  void Clear_Queue() { Queue.clear(); }

  bool Checksum_On;
  uint16_t Frame_Length;
  Frame_Callback OnFrame;

 protected:
  std::deque<uint8_t> Queue;
};

class TFramedReceiverAnalyzer : public TReceiverAnalyzer {
 public:
  TFramedReceiverAnalyzer(uint16_t frame_length, bool checksum_on, uint8_t end_byte,
                          uint8_t start_byte)
      : TReceiverAnalyzer(frame_length, checksum_on), End_Byte(end_byte), Start_Byte(start_byte) {}

  // The sum (mod 256) of bytes 0..L-3 of the queue, or 1..L-3 without Sum_From_Start;
  // 0 when L cannot hold a sum (below 3, or below 4 without the start byte) or the queue
  // holds less than a frame.
  uint8_t Checksum() const override;
  void Analyse() override;
  // Drops the bytes before the first start byte (all of them when there is none).
  void Drop_To_Start();

  uint8_t End_Byte;
  uint8_t Start_Byte;
  bool Sum_From_Start = true;
};

}  // namespace zento
