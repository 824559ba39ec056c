#pragma once
// The output exchange of one room connection with its room's module (the I/O state
// datagram on UDP 30704 and the module's answer), stepped by the main timer and moved on
// by the answers: idle, waiting for an answer, or backing off before the next try. Each
// connection thread has one, made fresh with the thread (three tries, not answered yet)
// and kept by the module link (TGpio_Exchanges) until the thread ends. Main thread.

#include <cstdint>
#include <unordered_map>

namespace zento {

class TClientThread;
struct TRoom;

class TGpio_Exchange {
 public:
  // Answers awaited for this long after a datagram, ms.
  static constexpr uint32_t Gpio_Timeout_Ms = 6000;
  static constexpr int Gpio_Tries_Per_Answer = 3;

  // room_aa: the room the packet debug window is told about.
  explicit TGpio_Exchange(int32_t room_aa);

  // 0 idle and 1 waiting stamp the exchange tick; 2 backs off a random 1..9 ticks and
  // takes one try.
  void Set_Gpio_State(uint8_t state);
  uint8_t Gpio_State() const { return state_; }
  void Reset_Gpio_Tries() { tries_ = Gpio_Tries_Per_Answer; }
  int Gpio_Tries() const { return tries_; }
  // Ticks of back-off left.
  int Gpio_Delay() const { return delay_; }
  // Counts the back-off down one tick; true once it has run out.
  bool Gpio_Delay_Done();
  // More than Gpio_Timeout_Ms passed since the last exchange tick.
  bool Gpio_Answer_Timeout();
  // A new exchange tick; the packet debug window showing the room hears of the old one.
  void Set_Last_Gpio_Tick(uint32_t tick);
  uint32_t Last_Gpio_Tick() const { return last_tick_; }
  void Stamp_Gpio_Tick();
  // The module has answered a datagram of this connection.
  bool Gpio_Answered() const { return answered_; }
  void Set_Gpio_Answered(bool answered) { answered_ = answered; }

 private:
  int32_t room_aa_;
  uint32_t last_tick_;
  int32_t delay_ = 0;
  uint8_t state_ = 0;
  bool answered_ = false;
  int32_t tries_ = Gpio_Tries_Per_Answer;
};

// The exchanges of the connection threads, each made on first use.
class TGpio_Exchanges {
 public:
  // The exchange of the room's connection thread; null for a room without one.
  TGpio_Exchange* Of(const TRoom* room);
  // The thread ends: its exchange goes with it (a later thread may get its address).
  void Forget(const TClientThread* thread) { exchanges_.erase(thread); }
  int Count() const { return static_cast<int>(exchanges_.size()); }

 private:
  std::unordered_map<const TClientThread*, TGpio_Exchange> exchanges_;
};

}  // namespace zento
