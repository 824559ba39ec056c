// The life of a connection thread: creation on the main thread, the run with its socket,
// the socket events, the end by request (Kill_Thread), by the peer or by silence;
// Synchronize.
//
// The thread runs no event loop: it waits on its socket and on its waiter (woken by the
// senders and Kill_Thread) until the next pass that has work, so that a connection holds
// one descriptor, its socket, and an idle one wakes only for the no-data check.

#include "devicelink/connection/client_thread.h"

#include <QThread>

#include <cerrno>
#include <exception>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/routines/date_routines.h"
#include "core/events/event_codes.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "core/link_settings.h"
#include "core/routines/winsock_error_text.h"
#include "devicelink/connection/client_thread_impl.h"
#include "devicelink/services/packet_debug_window.h"
#include "devicelink/services/window_handles.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/no_event_loop.h"
#include "platform/socket_errors.h"
#include "platform/thread_handover.h"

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
    : self(thread), socket_handle(handle), fd(static_cast<int>(handle)) {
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
  // Made on the main thread: a new connection starts with the settings as they are now,
  // also where they were changed without a publication since.
  Publish_Link_Settings();
  setStackSize(Stack_Size);
  setEventDispatcher(new NoEventLoopDispatcher);
}

TClientThread::~TClientThread() {
  if (isRunning()) {
    Kill_Thread();
    waitForThreadEnd(this);
  } else if (!isFinished()) {
    // Never started: the thread's end, which frees its dispatcher, never came.
    delete eventDispatcher();
  }
  d->callDestroyOnce();
}

void TClientThread::Set_Room(TRoom* room) { d->room.store(room); }
TRoom* TClientThread::Room() const { return d->room.load(); }

bool TClientThread::Is_Upgrading() const { return d->wait_kind.load() == WAIT_UPGRADE; }
bool TClientThread::Upgrade_Finished() const { return d->upgrade_finished.load(); }
bool TClientThread::No_Data() const { return d->state.load() != TLink_State::Answering; }

bool TClientThread::Is_Ending() const { return d->state.load() >= TLink_State::Ending; }

std::optional<uint8_t> TClientThread::Last_Status_Z3() const {
  const int16_t z3 = d->last_status_z3.load();
  if (z3 < 0) return std::nullopt;
  return static_cast<uint8_t>(z3);
}

uint32_t TClientThread::Last_Data_Tick() const { return d->last_data_tick.load(); }

TPacketo& TClientThread::Pckt() { return d->pckt; }
TPacketo& TClientThread::Prev_Pckt() { return d->prev_pckt; }
bool TClientThread::Prev_Pckt_Flag() const { return d->prev_pckt_flag; }
const TPLC_Packeto& TClientThread::PLC_Pckt() const { return d->plc_pckt; }

void TClientThread::Clear_PLC_Pckt() { d->plc_pckt.Clear(); }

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
  d->waiter.wake();
}

void TClientThread::run() {
  const Thread_End_Hand_Over hand_over(this);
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
  if (socket_handle < 0) {
    self.Log(QStringLiteral("Thread: the accepted connection could not be taken over: no socket"));
    return;
  }
  fd = static_cast<int>(socket_handle);
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    self.Log(QStringLiteral("Thread: the accepted connection could not be taken over: ") +
             WinSock_Error_Text(Socket_Error_From_Errno(errno)));
    ::close(fd);
    fd = -1;
    return;
  }
  waiter.attach();
  writer = [this](const QByteArray& bytes) {
    outgoing += bytes;
    flushOutgoing();
  };
  // Connected, and silent until the controller sends (unless the end came first).
  advanceState(TLink_State::Ending, TLink_State::Silent);
  last_data_tick = Get_Tick_Count();

  if (state.load() < TLink_State::Ending) {
    Guarded(self, [&] {
      TRoom* r = room.load();
      if (!r) return;
      // A room learns its clean state at connect (bit 7 marks the state sent at connect).
      if (r->XPORT_TYPE == XPORT_ROOM && Link_Settings()->CONTR_YES) {
        bool need_clean = false;
        self.Synchronize([&] {
          if (room.load() == r) need_clean = r->NEED_CLEAN;
        });
        self.SEND_DIRTY(static_cast<uint8_t>((need_clean ? 1 : 0) + 128), 1, 1);
      }
      PostMessage(Window_Handles().Device_Editor_Window(), WM_DEVICE_STATE, static_cast<uintptr_t>(r->AA), 4);
    });
    // A key package that starts to wait wakes the loop.
    TRoom* const registered = room.load();
    if (registered) registered->HAS_PACKAGES.Register_Waiter(&waiter);
    loop();
    if (registered) registered->HAS_PACKAGES.Unregister_Waiter(&waiter);
  }

  // The end of the loop closes the connection without the close handler.
  advanceState(TLink_State::Closed, TLink_State::Closed);
  writer = nullptr;
  waiter.detach();
  ::close(fd);
  fd = -1;
}

void TClientThread::Impl::loop() {
  // When the last pass was counted: the passes go by with the time, whether or not the
  // thread woke for them.
  uint32_t counted_at = Get_Tick_Count();
  for (;;) {
    if (state.load() >= TLink_State::Ending) {
      // Kill_Thread: the connection closes as the peer's close would close it.
      if (state.load() == TLink_State::Ending) Guarded(self, [&] { connectionClosed(); });
      return;
    }
    bool go_on = true;
    Guarded(self, [&] {
      serviceQueue();
      const uint32_t passes = Ticks_Since(counted_at) / static_cast<uint32_t>(Loop_Interval_Ms);
      if (passes > 0) {
        counted_at += passes * static_cast<uint32_t>(Loop_Interval_Ms);
        go_on = countPasses(passes);
      }
    });
    if (!go_on || state.load() >= TLink_State::Closed) return;
    int wait_ms = msUntilWork(counted_at);
    // Work that the pass could not do (a package that cannot go yet) is looked at again
    // on the next pass, not at once.
    if (wait_ms == 0 && !waiting) wait_ms = Loop_Interval_Ms;
    const short events = static_cast<short>(POLLIN | (outgoing.isEmpty() ? 0 : POLLOUT));
    short revents = 0;
    const SocketWaiter::Result result = waiter.wait(fd, events, wait_ms, revents);
    if (result == SocketWaiter::Result::Failed) {
      socketFailed(errno);
      return;
    }
    if (result != SocketWaiter::Result::Ready) continue;
    if ((revents & POLLOUT) && !flushOutgoing()) return;
    if ((revents & (POLLIN | POLLHUP | POLLERR)) && !readSocket()) return;
  }
}

bool TClientThread::Impl::readSocket() {
  // What one wake-up takes at most before its frames are handled and the socket polled
  // again: a controller that floods does not hold its thread, nor grow its reader.
  constexpr std::size_t Most_Per_Wake = 64 * 1024;
  char buffer[4096];
  std::size_t taken = 0;
  // Handles the frames of what was taken; false once the connection closed meanwhile.
  const auto handleTaken = [&] {
    if (taken > 0) Guarded(self, [&] { handleFrames(); });
    taken = 0;
    return state.load() < TLink_State::Closed;
  };
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      Guarded(self, [&] { bytesArrived(buffer, static_cast<std::size_t>(got)); });
      taken += static_cast<std::size_t>(got);
      if (state.load() >= TLink_State::Closed) return false;
      if (static_cast<size_t>(got) < sizeof buffer || taken >= Most_Per_Wake) return handleTaken();
      continue;
    }
    if (got == 0) {
      if (!handleTaken()) return false;
      Guarded(self, [&] { connectionClosed(); });
      return false;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return handleTaken();
    const int error = errno;
    if (!handleTaken()) return false;
    socketFailed(error);
    return false;
  }
}

bool TClientThread::Impl::flushOutgoing() {
  while (!outgoing.isEmpty() && fd >= 0) {
    const ssize_t sent = ::send(fd, outgoing.constData(), static_cast<size_t>(outgoing.size()), MSG_NOSIGNAL);
    if (sent > 0) {
      outgoing.remove(0, static_cast<qsizetype>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;  // the rest goes once it can
    socketFailed(errno);
    return false;
  }
  return true;
}

bool TClientThread::Impl::socketHasInput() const {
  if (fd < 0) return false;
  char byte;
  return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) >= 0;
}

void TClientThread::Impl::socketFailed(int errno_value) {
  // The error is logged and the connection closed.
  Guarded(self, [&] {
    self.Log(WinSock_Error_Text(Socket_Error_From_Errno(errno_value)));
    connectionClosed();
  });
}

void TClientThread::Impl::connectionClosed() {
  // Handled once, whichever way the connection closed.
  if (!advanceState(TLink_State::Closed, TLink_State::Closed)) return;
  if (TRoom* r = room.load()) {
    Post_Main(WM_ROOM_CHANGED, Room_Message_Param(r), CHANGED_NAMES | CHANGED_DIRTY);
    self.Save_Gegonos(r->AA, EV_DISCONNECTED, 0, QString(), QString());
    PostMessage(Window_Handles().Device_Editor_Window(), WM_DEVICE_STATE, static_cast<uintptr_t>(r->AA), 3);
  }
  wait_kind = WAIT_PLAIN;
  upgrade_idx = 0;
  repeat_idx = 0;
}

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
