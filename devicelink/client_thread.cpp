// Placeholder bodies so that the library links while the connection thread is being
// written; every body is replaced by the real one.
#include "devicelink/client_thread.h"

namespace zento {

// Holds the little state these bodies keep: a socket handle, a room pointer and the packets lent
// out by reference. Apart from the room link, the packet accessors, Synchronize and
// Save_List_To_Log, the methods do nothing or answer a constant, so a command given here is
// neither queued nor sent. No lock guards the state.
struct TClientThread::Impl {
  qintptr socket_handle = -1;
  // Borrowed: null until Set_Room is called, and not freed here.
  TRoom* room = nullptr;
  TPacketo pckt;
  TPacketo prev_pckt;
  bool prev_pckt_flag = false;
  TPLC_Packeto plc_pckt;
};

TClientThread::TClientThread(qintptr socket_handle) : d(std::make_unique<Impl>()) {
  d->socket_handle = socket_handle;
}
// Defaulted here, where Impl is complete, because unique_ptr needs the whole type to delete it.
TClientThread::~TClientThread() = default;

void TClientThread::Set_Room(TRoom* room) { d->room = room; }
TRoom* TClientThread::Room() const { return d->room; }
void TClientThread::Kill_Thread() {}
bool TClientThread::Is_Upgrading() const { return false; }
bool TClientThread::No_Data() const { return true; }
void TClientThread::Send_Command1(const TBase_Packeto&) {}
void TClientThread::Send_Command2(uint8_t, uint8_t) {}
void TClientThread::SEND_SAVE_ID() {}
void TClientThread::SEND_READ_PLC() {}
void TClientThread::SEND_WRITE_PLC(const TPLC_Packeto&) {}
bool TClientThread::SEND_FIRMWARE_UPGRADE() { return false; }
void TClientThread::SEND_WRITE_KEY(int, int, const TPacketo&) {}
void TClientThread::SEND_CLEAR_KEYS() {}
void TClientThread::SEND_MAKE_MY_ROOM() {}
void TClientThread::SEND_DIRTY(uint8_t, uint8_t, uint8_t) {}
int TClientThread::Queued_Commands() const { return 0; }
void TClientThread::Set_Gpio_State(uint8_t) {}
uint8_t TClientThread::Gpio_State() const { return 0; }
void TClientThread::Reset_Gpio_Tries() {}
// A constant, so Reset_Gpio_Tries does not change what a caller reads.
int TClientThread::Gpio_Tries() const { return 3; }
bool TClientThread::Gpio_Delay_Done() { return true; }
bool TClientThread::Gpio_Answer_Timeout() { return false; }
void TClientThread::Set_Last_Gpio_Tick(uint32_t) {}
void TClientThread::Stamp_Gpio_Tick() {}
bool TClientThread::Gpio_Answered() const { return false; }
void TClientThread::Set_Gpio_Answered(bool) {}
// Refers into Impl: what the caller writes stays for the next reader, and the reference ends with
// the thread object.
TPacketo& TClientThread::Pckt() { return d->pckt; }
TPacketo& TClientThread::Prev_Pckt() { return d->prev_pckt; }
bool TClientThread::Prev_Pckt_Flag() const { return d->prev_pckt_flag; }
// Runs fn on the calling thread before returning, so whatever fn captured by reference is filled
// in by then. An empty fn throws std::bad_function_call.
void TClientThread::Synchronize(const std::function<void()>& fn) { fn(); }
void TClientThread::Log(const QString&) {}
// The caller hands the list over for good, so it is freed even though no event is stored.
void TClientThread::Save_List_To_Log(TGegonos_List*& list) { Free_Gegonos_List(list); }
bool TClientThread::Set_Clean_Room_Status(uint8_t) { return false; }
void TClientThread::Save_Minibar_Alarm() {}
void TClientThread::Save_Need_Service() {}
void TClientThread::Save_Key_Local(int) {}
void TClientThread::Send_Fias_Room_Status(int) {}
void TClientThread::Move_OnHold_Customers() {}
void TClientThread::Add_To_In_Rooms() {}
void TClientThread::Remove_From_In_Rooms() {}
void TClientThread::Save_Gegonos(int32_t, uint8_t, int32_t, const QString&, const QString&) {}
void TClientThread::Set_Saved_Id(bool) {}
const TPLC_Packeto& TClientThread::PLC_Pckt() const { return d->plc_pckt; }
void TClientThread::run() {}

}  // namespace zento
