#pragma once
// TRoom: the record of one guest room or special device (card encoder, automation
// controller, parking, main door, access points, shop), as configured, as let and as
// its controller reports it live.
//
// Threads. A record is made, edited and freed on the main thread, which also builds and
// changes every room list. A room's connection thread and the threads of the rooms
// linked to an automation controller share the record with the main thread, and this is
// the one rule for that sharing:
//   * The live fields are the members of TRoomLive (TRoom::Live). Any thread reads or
//     writes them only while it holds the record's Live_Lock: through Lock_Live() for a
//     short change, or Live_Snapshot() for a consistent copy to read from.
//   * Every other field belongs to the main thread. A connection thread reads only the
//     fields that do not change while its room is connected (AA, number, kind, address),
//     and what it learns about the other fields (a confirmed key write changing a key
//     slot, for example) it hands to the main thread, which applies it.
//   * A thread never holds two records' live locks at once, so there is no lock order.
//   * Other threads find records only through the look-ups of the room lists
//     (core/rooms/room_list.h), which take the list's reader lock; the network address is
//     atomic, so any thread may read it.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/device_kinds.h"
#include "core/keys/key_slot_numbers.h"
#include "core/outputs/io_channel.h"
#include "platform/date_time.h"
#include "platform/socket_waiter.h"

namespace zento {

class TClientThread;
struct TStaffRec;
struct TWake_Up_Rec;
struct TPMS_Guest_List;
struct TRoom;

// The device kinds (XPORT_TYPE): core/device_kinds.h.

// Key_Slot_Count, Valid_Slot, Reserved_Key_Slot: core/keys/key_slot_numbers.h.
constexpr int IO_Count = 9;
constexpr int Multi_IO_Inputs = 6;
constexpr uint8_t No_Key_Slot = 8;  // INSIDE_KEY / OUTSIDE_KEY / SWITCH_KEY: none

// A guard that holds a record's live lock while the live fields are used.
template <class T>
class Locked {
 public:
  Locked(std::mutex& m, T& value) : lock_(m), value_(&value) {}
  T* operator->() const { return value_; }
  T& operator*() const { return *value_; }

 private:
  std::unique_lock<std::mutex> lock_;
  T* value_;
};

// A door watch of the staff or the guest: armed when a key leaves the internal reader.
struct TDoorWatch {
  bool ARMED = false;
  bool RUNNING = false;
  int32_t START_TICK = 0;

  bool operator==(const TDoorWatch&) const = default;
};

// HAS_PACKAGES: key packages wait to be sent to the controller (a main-thread field like
// the packages). It also keeps a hint that the room's connection thread reads without the
// main thread, so that the thread looks at the packages only when one may wait: every
// assignment of true raises it, and so do a key command that leaves a package in its slot
// and the controller's saving of the room's identity. The thread clears it (on the main
// thread) when it found nothing it could send. The connection thread waits without
// waking for the passes of its loop, so a raised hint also wakes the thread that
// registered its waiter here.
class TPackages_Flag {
 public:
  TPackages_Flag& operator=(bool value) {
    value_ = value;
    if (value) Raise_Hint();
    return *this;
  }
  operator bool() const { return value_; }

  void Raise_Hint() {
    hint_.store(true, std::memory_order_release);
    std::lock_guard guard(waiter_lock_);
    if (waiter_) waiter_->wake();
  }
  void Clear_Hint() { hint_.store(false, std::memory_order_release); }
  bool Hint() const { return hint_.load(std::memory_order_acquire); }

  // The room's connection thread registers its waiter while it runs, and takes it back
  // (only when it is still its own: a newer connection may have registered since) before
  // it ends.
  void Register_Waiter(SocketWaiter* waiter) {
    std::lock_guard guard(waiter_lock_);
    waiter_ = waiter;
  }
  void Unregister_Waiter(SocketWaiter* waiter) {
    std::lock_guard guard(waiter_lock_);
    if (waiter_ == waiter) waiter_ = nullptr;
  }

 private:
  bool value_ = false;
  std::atomic<bool> hint_{true};
  std::mutex waiter_lock_;
  SocketWaiter* waiter_ = nullptr;
};

// The fields that a connection thread writes from its controller's reports.
struct TRoomLive {
  // presence at the readers
  uint8_t INSIDE_KIND = 0;   // 0 nobody, 1 guest, 2 cleaner, 3 maintainer, 4 master, 5 other staff
  uint8_t INSIDE_KEY = No_Key_Slot;  // guest: slot 0..6; 7 supervisor cleaner; 8 none
  uint8_t OUTSIDE_KIND = 0;
  uint8_t OUTSIDE_KEY = No_Key_Slot;
  int32_t INSIDE_STAFF_AA = -1;
  int32_t OUTSIDE_STAFF_AA = -1;
  TStaffRec* INSIDE_STAFF = nullptr;
  uint8_t SWITCH_KIND = 0;
  uint8_t SWITCH_KEY = No_Key_Slot;
  int32_t INSIDE_GUEST_AA = -1;   // PMS_AA of the guest whose key is inside, -1 none
  int32_t OUTSIDE_GUEST_AA = -1;

  // alarms and inputs
  bool MINIBAR_INPUT = false;
  bool BALCONY_OPEN = false;
  bool BALCONY_ALARM_CANCELLED = false;
  bool BALCONY_ALARM = false;
  bool OUT_OF_ORDER = false;
  uint8_t NEED_SERVICE = 0;
  bool MINIBAR_ALARM = false;
  bool MINIBAR_ALARM_RAISED = false;
  bool BATH_ALARM = false;
  bool BATH_ALARM_CANCELLED = false;
  bool POWER_DOWN = false;
  bool RADAR_ALARM = false;
  bool RADAR_ALARM_CANCELLED = false;
  bool FIRE_ALARM = false;
  bool FIRE_ALARM_CANCELLED = false;
  bool AMEA_ALARM = false;
  bool AMEA_ALARM_CANCELLED = false;
  bool DND = false;
  bool DOOR_RELAY = false;
  bool AC_RELAY = false;
  bool LIGHTS_RELAY = false;
  bool DND_BY_CLEANER = false;
  bool SERVICE_REQUEST = false;
  bool DOOR_LEFT_OPEN = false;
  bool BALCONY_LEFT_OPEN = false;
  bool AMEA_EMPTY_ROOM = false;
  bool HIGH_TEMPERATURE = false;
  int32_t OPEN_DOOR_WAIT = 0;
  int32_t PMS_OPEN_DOOR_CLIENT = 0;
  int32_t PMS_OPEN_DOOR_WAIT = 0;
  int32_t LAST_KEY_ID = 0;      // key id of the guest key last put into the internal reader
  bool IN_MSG_POPUP = false;    // a guest came in: the main timer shows the room's note (IN_MSG)

  // watches and counters
  TDoorWatch DOOR_WATCH;
  TDoorWatch GUEST_DOOR_WATCH;
  bool BALCONY_WATCH = false;
  uint32_t BALCONY_WATCH_TICK = 0;
  uint8_t BALCONY_COUNT = 0;
  uint8_t DOOR_COUNT = 0;
  uint8_t BALCONY_HISTORY = 0;  // the balcony input of the last four reports, newest in bit 0
  std::array<bool, 2> FRESH_CONNECT{true, true};  // connect guards: [0] balcony, [1] radar
  uint8_t EXIT_DELAY_COUNT = 0;

  // last report
  std::array<uint8_t, 4> LAST_Z{};   // LAST_Z1..LAST_Z4
  QString FIRMWARE = QStringLiteral("???");
  double TEMPERATURE = 0;
  QString TEMPERATURE_TEXT = QStringLiteral("NC");

  // outputs: run state and the multi-condition counters (per output, six inputs)
  std::array<TIO_Run, IO_Count> IO_RUN{};
  std::array<std::array<int32_t, Multi_IO_Inputs>, IO_Count> MULTI_IO_COUNT{};
};

// One key slot (1..7) of a room.
struct TKeySlot {
  int32_t KEY = 0;                              // key id, 0 empty
  std::shared_ptr<QList<int32_t>> SHARE_LIST;   // AAs of the sharing rooms, owner first
  bool OWNER = true;                            // the slot's key belongs to this room
  bool LOCAL = false;                           // KEYn_LOCAL: programmed at the door
  QByteArray PACKAGE;                           // key content waiting to be sent (20 bytes), empty none
  bool PKG_LOCAL = false;                       // PKGn_LOCAL
  QByteArray SENT_PACKAGE;                      // the package last sent for the slot
  TStaffRec* STAFF_OWNER = nullptr;             // the staff member who owns the slot
  int32_t FAC = 0;                              // FACn: facility and access flags
};

struct TRoom {
  TRoom();
  ~TRoom();
  TRoom(const TRoom&) = delete;
  TRoom& operator=(const TRoom&) = delete;

  // identity and address
  int32_t AA = -1;
  bool MODULE_OK = true;
  uint8_t MODULE_PROBLEM = 0;
  int16_t XPORT_TYPE = XPORT_ROOM;
  // The module drives outputs 1..3 only (its discovery reply began with three zero
  // bytes); set from every discovery reply.
  bool PLAIN_MODULE = true;
  // The module's firmware from its last discovery reply: two lower-case hex numbers
  // joined by a point, at most 4 characters; empty until a reply came.
  QString MODULE_FIRMWARE;
  int32_t ROOM_NAME = 0;
  char RLETTER = 0;          // 'A'..'F' or 0
  QString TITLE;
  bool CONNECT_ALLOWED = true;
  int16_t OROFOS = -1;       // floor
  bool SAVED_ID = false;
  bool CLEAR_KEYS_PENDING = false;
  TPackages_Flag HAS_PACKAGES;

  // guest and housekeeping
  QString CUSTOMER_NAME;     // at most 30 characters
  uint8_t ATOMA = 0;         // persons
  bool IS_RENTED = false;
  TDateTime HMERA_TO_FREE = 0;   // departure
  TDateTime HMERA_RENTED = 0;    // arrival
  bool DEPARTURE_PASSED = false;
  bool DEPARTURE_NEAR = false;
  bool NEED_CLEAN = false;
  TDateTime LAST_CLEANED = 0;
  TDateTime LAST_SERVICE = 0;
  // Of a twin room: its clean report ran the departure check, so the twin's next one
  // skips it.
  bool TWIN_CHECK_OUT = false;

  // device link
  TWake_Up_Rec* WAKE_UP = nullptr;   // the call lives in Wake_Up_List
  uint8_t WAKE_STATE = 0;
  QString IN_MSG;
  TClientThread* THREAD = nullptr;   // none: offline

  // facilities and keys
  std::array<TKeySlot, Key_Slot_Count> Key_Slots{};
  double TEMP_OFS = 0;
  // The outputs and the automation links are read by the output rules of the connection
  // threads: the main thread changes them under Outputs_Lock() (core/outputs/io_channel.h).
  std::array<TIO_Channel, IO_Count> IO{};
  std::unique_ptr<QList<TAuto_Rel_Rec>> AUTO_REL;    // of a room: its automation outputs
  std::unique_ptr<TIO_Links> IO_LINKS;               // of an automation controller
  std::unique_ptr<TAuto_Col_Names> AUTO_COL_NAMES;   // of an automation controller
  std::shared_ptr<TPMS_Guest_List> PMS_GUESTS;       // shared by twins and a family's members
  int32_t TWIN_AA = 0;
  TRoom* TWIN = nullptr;
  QString NET_USERNAME;      // at most 16 characters
  QString NET_PASSWORD;      // at most 10 characters

  // connection, family, counters
  int32_t KEY_JOB = -1;
  int32_t DIRTY_BY = 2;      // 1 operator, 2 automatic, 3 network cleaner key, 4 master cleaner key
  uint8_t DIRTY_FLAG = 1;
  uint8_t CLEAN_ROOM_STATUS = 6;
  bool PMS_ENABLED = false;
  bool IS_VIRTUAL = false;   // a family room
  int32_t SET_FLAGS = 1;
  TRoom* FAMILY_PARENT = nullptr;
  std::unique_ptr<QList<TRoom*>> FAMILY_MEMBERS;

  // Network address: IPv4 with the first octet in bits 24..31; the 48-bit MAC as its
  // low 32 bits and its high 16 bits. Any thread may read them; the main thread sets
  // them, and a change is counted (Room_Address_Changes) so that the address indexes
  // of the room lists know to rebuild.
  uint32_t IP() const { return IP_.load(std::memory_order_relaxed); }
  uint32_t MAC_Low() const { return static_cast<uint32_t>(MAC_.load(std::memory_order_relaxed)); }
  uint32_t MAC_High() const { return static_cast<uint32_t>(MAC_.load(std::memory_order_relaxed) >> 32); }
  void Set_IP(uint32_t ip);
  void Set_MAC(uint32_t mac_low, uint32_t mac_high);

  // slot n = 1..7
  TKeySlot& Slot(int n) { return Key_Slots[n - 1]; }
  const TKeySlot& Slot(int n) const { return Key_Slots[n - 1]; }
  // FAC1 also holds the room's own options (twin, wheelchair alarm, key type).
  int32_t& FAC1() { return Key_Slots[0].FAC; }
  int32_t FAC1() const { return Key_Slots[0].FAC; }

  // live fields: see the rule at the top of this file
  Locked<TRoomLive> Lock_Live() { return Locked<TRoomLive>(Live_Lock, Live); }
  TRoomLive Live_Snapshot() const {
    std::lock_guard<std::mutex> g(Live_Lock);
    return Live;
  }

 private:
  mutable std::mutex Live_Lock;
  TRoomLive Live;
  std::atomic<uint32_t> IP_{0};
  std::atomic<uint64_t> MAC_{0};  // high word in bits 32..63, both words as given
};

// How many times any record's address has changed since the program started.
uint64_t Room_Address_Changes();
// The records of changes since..until-1 (counts of Room_Address_Changes), oldest first,
// appended to `changed`: pointers to compare with, never to follow, since a record may
// have gone since. False when those changes are no longer all kept (an index then builds
// again).
bool Rooms_With_Address_Changes(uint64_t since, uint64_t until, std::vector<const TRoom*>& changed);

}  // namespace zento
