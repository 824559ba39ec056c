/*
 * Drives one client socket by Qt signals: openSocket makes a fresh one, its return to the
 * unconnected state leads to onUnconnected, and reconnect_timer_ leads back to openSocket unless
 * the user closed the link. Received bytes go through reader_, and each frame it yields is
 * recorded, counted, signalled and then looked up in answers_. status_ feeds both the timed
 * reports and the trailing bytes of echoed answers. silent_ holds back answers and timed reports,
 * but not direct sends.
 */
#include "testkit/sim_room_controller.h"

#include "testkit/sim_wait.h"

namespace zento::testkit {

SimRoomController::SimRoomController(const QHostAddress& own_address, QObject* parent)
    : QObject(parent), own_address_(own_address) {
  // A command without an entry in answers_ gets no reply, so only the echoed ones are entered.
  for (uint8_t command : {Sim_Write_Key, Sim_Clear_Keys, Sim_Dirty, Sim_Save_Id, Sim_Make_My_Room})
    setAnswer(command, SimAnswer::Echo);
  reconnect_timer_.setSingleShot(true);
  connect(&reconnect_timer_, &QTimer::timeout, this, &SimRoomController::openSocket);
  // Two timers let the first report have its own delay; the periodic one starts when it fires.
  // Both keep running while silent_ is set, so reports resume on the same beat afterwards.
  status_first_timer_.setSingleShot(true);
  connect(&status_first_timer_, &QTimer::timeout, this, [this] {
    if (!silent_) sendStatus();
    status_timer_.start(status_interval_ms_);
  });
  connect(&status_timer_, &QTimer::timeout, this, [this] {
    if (!silent_) sendStatus();
  });
}

SimRoomController::~SimRoomController() {
  if (socket_) {
    // Detached before the abort, whose state change would otherwise run onUnconnected and emit
    // signals from an object being destroyed. The shared count of open links is therefore lowered
    // by hand below.
    socket_->disconnect(this);
    socket_->abort();
  }
  if (was_connected_ && counters_ != nullptr) --counters_->connected;
}

// --- Link ---

void SimRoomController::connectToStation(const QHostAddress& station, quint16 port) {
  station_ = station;
  station_port_ = port;
  user_closed_ = false;
  openSocket();
}

void SimRoomController::openSocket() {
  reconnect_timer_.stop();
  if (socket_) {
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
  }
  socket_ = new QTcpSocket(this);
  connect(socket_, &QTcpSocket::connected, this, &SimRoomController::onConnected);
  connect(socket_, &QTcpSocket::readyRead, this, &SimRoomController::onReadyRead);
  // A refused or timed-out attempt also ends in UnconnectedState but never emits disconnected, so
  // watching the state lets retries cover both cases.
  connect(socket_, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::UnconnectedState) onUnconnected();
  });
  connect(socket_, &QTcpSocket::errorOccurred, this,
          [this, socket = socket_.data()] { last_error_ = socket->errorString(); });
  // The own address first, so that the station sees this controller's address.
  if (!socket_->bind(own_address_, 0)) {
    last_error_ = socket_->errorString();
    // A failed bind changes no socket state, so onUnconnected will not run and the retry has to be
    // started here.
    if (reconnect_ms_ > 0 && !user_closed_) reconnect_timer_.start(reconnect_ms_);
    return;
  }
  socket_->connectToHost(station_, station_port_);
}

bool SimRoomController::isConnected() const {
  return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void SimRoomController::onConnected() {
  // Every write goes out as it is, so that a split frame arrives in two parts.
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  was_connected_ = true;
  ++connect_count_;
  if (counters_ != nullptr) {
    ++counters_->connects;
    ++counters_->connected;
  }
  emit connected();
}

void SimRoomController::onUnconnected() {
  // Only a link that had come up counts as a disconnect; a failed attempt goes straight to the
  // retry.
  if (was_connected_) {
    was_connected_ = false;
    ++disconnect_count_;
    if (counters_ != nullptr) --counters_->connected;
    emit disconnected();
  }
  // A frame half received from the last link is no frame on the next one.
  reader_ = SimFrameReader();
  if (reconnect_ms_ > 0 && !user_closed_) reconnect_timer_.start(reconnect_ms_);
}

void SimRoomController::disconnectFromStation() {
  // Set before closing, because the state change may call onUnconnected at once, which would start
  // a reconnect.
  user_closed_ = true;
  reconnect_timer_.stop();
  if (socket_) socket_->disconnectFromHost();
}

void SimRoomController::abortConnection() {
  user_closed_ = true;
  reconnect_timer_.stop();
  if (socket_) socket_->abort();
}

// --- Status reports ---

void SimRoomController::startStatus(int interval_ms, int first_ms) {
  status_interval_ms_ = interval_ms;
  // Ends a running series, so that the old beat does not mix with the new one. With interval 1000
  // and first 200, reports come at 200, 1200, 2200 ms.
  status_timer_.stop();
  status_first_timer_.start(first_ms < 0 ? interval_ms : first_ms);
}

void SimRoomController::stopStatus() {
  status_first_timer_.stop();
  status_timer_.stop();
}

// --- Sending ---

void SimRoomController::writeNow(const QByteArray& bytes) {
  if (!isConnected() || bytes.isEmpty()) return;
  socket_->write(bytes);
  socket_->flush();
}

void SimRoomController::sendPacket(const SimPacket& packet) {
  // Checked here as well as in writeNow, so that a frame that was not written is not counted as
  // sent.
  if (!isConnected()) return;
  writeNow(simFrame(packet));
  ++frames_sent_;
  if (counters_ != nullptr) ++counters_->frames_sent;
}

void SimRoomController::sendRaw(const QByteArray& bytes) { writeNow(bytes); }

void SimRoomController::sendSplit(const QByteArray& bytes, int first_size, int pause_ms) {
  writeNow(bytes.left(first_size));
  const QByteArray rest = bytes.mid(first_size);
  // Ten bytes with first_size 3 go out as 3 and then 7. Anything sent during the pause lands
  // between them, and the rest is dropped if the link is down by then.
  QTimer::singleShot(pause_ms, this, [this, rest] { writeNow(rest); });
}

// --- Answers ---

void SimRoomController::setAnswer(uint8_t command, SimAnswer how) {
  if (how == SimAnswer::Silent) {
    answers_.erase(command);
    return;
  }
  // status_ is read when the command arrives, so a later setStatus also changes the echoes.
  answers_[command] = [this](const SimPacket& received) {
    SimPacket reply = status_;
    reply.x = received.x;
    reply.y = received.y;
    reply.d = received.d;
    return std::optional<SimPacket>(reply);
  };
}

void SimRoomController::setAnswerFunction(uint8_t command, AnswerFunction answer) {
  answers_[command] = std::move(answer);
}

void SimRoomController::answer(const SimPacket& command) {
  if (silent_) return;
  const auto found = answers_.find(command.x);
  if (found == answers_.end()) return;
  const std::optional<SimPacket> reply = found->second(command);
  if (!reply) return;
  if (answer_delay_ms_ <= 0) {
    sendPacket(*reply);
    return;
  }
  // The reply is already built and only its sending waits; setting silent_ during the delay does
  // not hold it back.
  const SimPacket later = *reply;
  QTimer::singleShot(answer_delay_ms_, this, [this, later] { sendPacket(later); });
}

// --- Receiving ---

void SimRoomController::onReadyRead() {
  const QByteArray bytes = socket_->readAll();
  // Taken before any slot runs, so slow handlers do not shift it; frames from one read share this
  // time.
  const auto now = std::chrono::steady_clock::now();
  if (recording_) received_bytes_ += bytes;
  emit bytesReceived(bytes);
  reader_.append(bytes);
  while (const std::optional<SimPacket> packet = reader_.next()) {
    if (recording_) received_.append({*packet, now});
    if (counters_ != nullptr) ++counters_->frames_received;
    emit frameReceived(*packet);
    answer(*packet);
  }
}

int SimRoomController::receivedCount(uint8_t command) const {
  int n = 0;
  for (const Received& r : received_)
    if (r.packet.x == command) ++n;
  return n;
}

std::optional<SimPacket> SimRoomController::lastReceived(uint8_t command) const {
  for (auto it = received_.crbegin(); it != received_.crend(); ++it)
    if (it->packet.x == command) return it->packet;
  return std::nullopt;
}

void SimRoomController::clearReceived() {
  received_.clear();
  received_bytes_.clear();
}

// --- Waits ---

bool SimRoomController::waitForConnected(int timeout_ms) {
  return simWaitUntil([this] { return isConnected(); }, timeout_ms);
}

bool SimRoomController::waitForDisconnected(int timeout_ms) {
  return simWaitUntil([this] { return !isConnected(); }, timeout_ms);
}

// Counts frames recorded since the last clearReceived, not new arrivals: two earlier frames
// already satisfy n = 2. With recording off the count does not grow.
bool SimRoomController::waitForFrames(int n, int timeout_ms) {
  return simWaitUntil([this, n] { return receivedCount() >= n; }, timeout_ms);
}

bool SimRoomController::waitForCommand(uint8_t command, int timeout_ms, int count) {
  return simWaitUntil([this, command, count] { return receivedCount(command) >= count; }, timeout_ms);
}

}  // namespace zento::testkit
