// The life of a connection thread: creation on the main thread, the run with its own
// event loop and socket, the socket events, the end by request (Kill_Thread), by the
// peer or by silence; Synchronize.

#include "devicelink/connection/client_thread.h"

#include <QAbstractSocket>
#include <QMetaObject>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <exception>

#include <unistd.h>

#include "core/routines/date_routines.h"
#include "core/events/event_codes.h"
#include "core/rooms/room_change_mask.h"
#include "core/settings.h"
#include "core/routines/winsock_error_text.h"
#include "devicelink/connection/client_thread_impl.h"
#include "devicelink/services/packet_debug_window.h"
#include "devicelink/services/window_handles.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/socket_errors.h"

namespace zento {

namespace {

// Runs a handler of the thread's event loop; nothing thrown leaves it.
template <class Fn>
void Guarded(TClientThread& thread, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    thread.Log(QStringLiteral("Client Socket BgEception: ") + QString::fromLocal8Bit(error.what()));
  } catch (...) {
    thread.Log(QStringLiteral("Client Socket BgEception: unknown exception"));
  }
}

}  // namespace

intptr_t TSync_Receiver::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  if (msg != WM_SYNCHRONIZE || wParam == 0) return 0;
  (*reinterpret_cast<const std::function<void()>*>(wParam))();
  return 1;
}

TClientThread::Impl::Impl(TClientThread& thread, qintptr handle)
    : self(thread), socket_handle(handle) {
  last_data_tick = Get_Tick_Count();
}

bool TClientThread::Impl::moveState(TLink_State from, TLink_State to) {
  return state.compare_exchange_strong(from, to);
}

bool TClientThread::Impl::advanceState(TLink_State below, TLink_State to) {
  for (TLink_State now = state.load(); now < below;) {
    if (state.compare_exchange_weak(now, to)) return true;
  }
  return false;
}

bool TClientThread::Impl::isConnected() const {
  const TLink_State now = state.load();
  return now == TLink_State::Silent || now == TLink_State::Answering || now == TLink_State::Ending;
}

TClientThread::TClientThread(qintptr socket_handle) : d(std::make_unique<Impl>(*this, socket_handle)) {
  setStackSize(Stack_Size);
}

TClientThread::~TClientThread() {
  if (isRunning()) {
    Kill_Thread();
    waitForThreadEnd(this);
  }
  d->callDestroyOnce();
}

void TClientThread::Set_Room(TRoom* room) { d->room.store(room); }
TRoom* TClientThread::Room() const { return d->room.load(); }

bool TClientThread::Is_Upgrading() const { return d->wait_kind.load() == WAIT_UPGRADE; }
bool TClientThread::No_Data() const { return d->state.load() != TLink_State::Answering; }

std::optional<uint8_t> TClientThread::Last_Status_Z3() const {
  const int16_t z3 = d->last_status_z3.load();
  if (z3 < 0) return std::nullopt;
  return static_cast<uint8_t>(z3);
}

TPacketo& TClientThread::Pckt() { return d->pckt; }
TPacketo& TClientThread::Prev_Pckt() { return d->prev_pckt; }
bool TClientThread::Prev_Pckt_Flag() const { return d->prev_pckt_flag; }
const TPLC_Packeto& TClientThread::PLC_Pckt() const { return d->plc_pckt; }

void TClientThread::Set_Byte_Writer(Byte_Writer writer) {
  if (writer)
    d->moveState(TLink_State::Created, TLink_State::Silent);
  else
    d->state = TLink_State::Created;
  d->writer = std::move(writer);
}
void TClientThread::Data_Arrived(const QByteArray& bytes) { d->dataArrived(bytes); }
bool TClientThread::Loop_Pass() { return d->loopPass(); }

void TClientThread::Synchronize(const std::function<void()>& fn) {
  if (!fn) return;
  if (QThread::currentThread() == d->sync.thread()) {
    try {
      fn();
    } catch (const std::exception& error) {
      qWarning("Synchronize: the call failed: %s", error.what());
    } catch (...) {
      qWarning("Synchronize: the call failed");
    }
    return;
  }
  // Blocks until the main thread has run it; answers at once without running it while the
  // main thread waits for this thread to end (platform/messages.h).
  SendMessage(d->sync.handle(), WM_SYNCHRONIZE, reinterpret_cast<uintptr_t>(&fn), 0);
}

void TClientThread::Kill_Thread() {
  // A connection that has not closed yet is ending; one that has stays as it is.
  d->advanceState(TLink_State::Ending, TLink_State::Ending);
  d->wait_kind = WAIT_PLAIN;
  d->upgrade_idx = 0;
  d->repeat_idx = 0;
  std::lock_guard lock(d->context_lock);
  if (d->loop_context) {
    Impl* impl = d.get();
    QMetaObject::invokeMethod(d->loop_context, [impl] { impl->closeByRequest(); }, Qt::QueuedConnection);
  }
}

void TClientThread::run() {
  try {
    d->runConnection();
  } catch (const std::exception& error) {
    Log(QStringLiteral("Client Socket BgEception: ") + QString::fromLocal8Bit(error.what()));
  } catch (...) {
    Log(QStringLiteral("Client Socket BgEception: unknown exception"));
  }
  d->callDestroyOnce();
}

void TClientThread::Impl::runConnection() {
  QTcpSocket tcp;
  if (socket_handle < 0 || !tcp.setSocketDescriptor(socket_handle)) {
    // The descriptor was not taken over: it is still ours to close.
    if (socket_handle >= 0) ::close(static_cast<int>(socket_handle));
    self.Log(QStringLiteral("Thread: the accepted connection could not be taken over: ") + tcp.errorString());
    return;
  }
  QObject context;
  QTimer timer;
  timer.setInterval(Loop_Interval_Ms);
  socket = &tcp;
  writer = [&tcp](const QByteArray& bytes) { tcp.write(bytes); };
  // Connected, and silent until the controller sends (unless the end came first).
  advanceState(TLink_State::Ending, TLink_State::Silent);
  last_data_tick = Get_Tick_Count();

  QObject::connect(&tcp, &QTcpSocket::readyRead, &context,
                   [this, &tcp] { Guarded(self, [&] { dataArrived(tcp.readAll()); }); });
  QObject::connect(&tcp, &QTcpSocket::disconnected, &context, [this] { Guarded(self, [&] { connectionClosed(); }); });
  QObject::connect(&tcp, &QAbstractSocket::errorOccurred, &context,
                   [this, &tcp](QAbstractSocket::SocketError error) {
                     Guarded(self, [&] {
                       self.Log(WinSock_Error_Text(Socket_Error_From_Qt(error)));
                       tcp.abort();
                       connectionClosed();
                     });
                   });
  QObject::connect(&timer, &QTimer::timeout, &context, [this] {
    Guarded(self, [&] {
      if (!loopPass()) endLoop();
    });
  });
  {
    std::lock_guard lock(context_lock);
    loop_context = &context;
  }

  if (state.load() < TLink_State::Ending) {
    Guarded(self, [&] {
      TRoom* r = room.load();
      if (!r) return;
      // A room learns its clean state at connect (bit 7 marks the state sent at connect).
      if (r->XPORT_TYPE == XPORT_ROOM && Settings.CONTR_YES) {
        bool need_clean = false;
        self.Synchronize([&] {
          if (room.load() == r) need_clean = r->NEED_CLEAN;
        });
        self.SEND_DIRTY(static_cast<uint8_t>((need_clean ? 1 : 0) + 128), 1, 1);
      }
      PostMessage(Window_Handles().Device_Editor_Window(), WM_DEVICE_STATE, static_cast<uintptr_t>(r->AA), 4);
    });
    timer.start();
    self.exec();
  }

  timer.stop();
  {
    std::lock_guard lock(context_lock);
    loop_context = nullptr;
  }
  // The end of the loop closes the connection without the close handler.
  QObject::disconnect(&tcp, nullptr, &context, nullptr);
  tcp.abort();
  advanceState(TLink_State::Closed, TLink_State::Closed);
  writer = nullptr;
  socket = nullptr;
}

void TClientThread::Impl::connectionClosed() {
  // Handled once, whichever way the connection closed.
  if (!advanceState(TLink_State::Closed, TLink_State::Closed)) return;
  if (TRoom* r = room.load()) {
    Post_Main(WM_ROOM_CHANGED, Room_Param(r), CHANGED_NAMES | CHANGED_DIRTY);
    self.Save_Gegonos(r->AA, EV_DISCONNECTED, 0, QString(), QString());
    PostMessage(Window_Handles().Device_Editor_Window(), WM_DEVICE_STATE, static_cast<uintptr_t>(r->AA), 3);
  }
  wait_kind = WAIT_PLAIN;
  upgrade_idx = 0;
  repeat_idx = 0;
  self.quit();
}

void TClientThread::Impl::closeByRequest() {
  Guarded(self, [&] {
    if (socket) socket->abort();
    connectionClosed();
  });
  self.quit();
}

void TClientThread::Impl::endLoop() { self.quit(); }

void TClientThread::Impl::send(const QByteArray& bytes) {
  if (writer) writer(bytes);
}

void TClientThread::Impl::callDestroyOnce() {
  if (state.exchange(TLink_State::Destroyed) != TLink_State::Destroyed && self.FOn_Destroy) self.FOn_Destroy();
}

void TClientThread::Impl::setLastDataTick(uint32_t tick) {
  const uint32_t previous = last_data_tick.exchange(tick);
  if (previous == tick) return;
  TRoom* r = room.load();
  if (r && Debug_Window_Shows(r->AA))
    PostMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_TCP_TIME, static_cast<uintptr_t>(r->AA),
                static_cast<intptr_t>(previous));
}

}  // namespace zento
