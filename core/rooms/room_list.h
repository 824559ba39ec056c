#pragma once
// TRoomList: a list of room records (rooms and special devices) with the look-ups the
// program makes over it. Rooms_List, Grid_Rooms_List, Devices_List and New_Devices_List
// are such lists (core/rooms/global_lists.h).
//
// Threads: every look-up here takes the list's reader lock (see core/rooms/my_thread_list.h),
// so the connection threads may call them while the main thread changes the list. The
// fields they compare (AA, kind, number, letter, key ids and owner flags) are main-thread
// fields: the main thread sets them before a record enters a list, or changes them under
// the list's writeGuard(). The network address is the exception: TRoom keeps it atomic,
// and any thread may read it.
//
// A device kind of -1 means any kind where a look-up says so. A look-up that gives an
// index gives -1 with no record.

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

#include "core/rooms/my_thread_list.h"
#include "core/rooms/room.h"

namespace zento {

constexpr int Any_Kind = -1;

class TRoomList : public TMyThreadList<TRoom> {
 public:
  explicit TRoomList(bool locked = false);
  ~TRoomList();

  // Binary search of a list sorted by ascending AA: true and the index of the record
  // with that AA, or false and the index at which such a record is to be inserted.
  bool Find_Index_By_AA(int32_t aa, int& index) const;

  // First record with that AA and kind (-1 any).
  TRoom* Find_By_AA_Idx(int32_t aa, int kind, int& index) const;
  TRoom* Find_By_AA(int32_t aa, int kind) const;

  // First record with that number and letter (any kind), skipping the record whose AA
  // is aa when aa is not 0, or skipping the given record.
  TRoom* Find_By_Number_Except_AA(int32_t number, char letter, int32_t aa) const;
  TRoom* Find_By_Number_Except(int32_t number, char letter, const TRoom* skip) const;

  // First record with that number, letter and exactly that kind.
  TRoom* Find_By_Number_Kind_Idx(int32_t number, char letter, int kind, int& index) const;
  TRoom* Find_By_Number_Kind(int32_t number, char letter, int kind) const;

  // The first record of exactly that kind with the key id in one of its slots 1..7 that
  // it owns; its family room instead when it has a family parent that is let. A key id
  // of 0 or less finds nothing. The index is the found record's.
  TRoom* Find_By_Key_Idx(int32_t key_id, int kind, int& index) const;
  TRoom* Find_By_Key(int32_t key_id, int kind) const;

  // First record with that address and kind (-1 any). These answer through an index of
  // the addresses, built again when the list changed and brought up to date with the
  // records whose address changed, so they cost a hash look-up, and agree with a walk
  // over the list in order.
  TRoom* Find_By_IP_Idx(uint32_t ip, int kind, int& index) const;
  TRoom* Find_By_IP(uint32_t ip, int kind) const;
  TRoom* Find_By_MAC_Idx(uint32_t mac_low, uint32_t mac_high, int kind, int& index) const;
  TRoom* Find_By_MAC(uint32_t mac_low, uint32_t mac_high, int kind) const;
  // How often the address index was built from the whole list: records appended join it
  // without a build, so that a list that grows one record at a time (the newly found
  // devices) stays a hash look-up.
  uint64_t Address_Index_Builds() const;

 private:
  struct AddressIndex;
  // Brings the index up to date; called under the reader lock with index_lock_ held.
  void Refresh_Address_Index() const;
  // The walk that the IP and MAC look-ups share (defined where they are).
  template <class Key, class ChainsOf, class KeyOf>
  TRoom* Find_By_Address(Key key, int kind, int& index, ChainsOf chains_of, KeyOf key_of) const;

  mutable std::mutex index_lock_;
  mutable std::unique_ptr<AddressIndex> index_;
};

// --- look-ups over the global lists

// Binary search of Rooms_List (see TRoomList::Find_Index_By_AA).
bool Find_Room_Index_By_AA(int32_t aa, int& index);
// The record of Rooms_List with that AA (and its index, -1 none), or none.
TRoom* Find_Room_By_AA_Idx(int32_t aa, int& index);
TRoom* Get_Room_By_AA(int32_t aa);

// Index in Grid_Rooms_List of the first room (kind 0) whose guest name begins with the
// text, compared in upper case; -1 none.
int Find_Grid_Row_By_Customer(const QString& text);
// Index in Grid_Rooms_List of the first record with that room number; -1 none.
int Find_Grid_Row_By_Number(int32_t number);

// The most records New_Devices_List takes: the first found stay, and a host that answers
// the MAC query with ever new MACs grows it no further.
constexpr int New_Devices_Limit = 1000;

// The record of New_Devices_List (kind 0) with that MAC, or a new record with that MAC
// added to the list; either way its IP becomes ip. None when the MAC is not listed and
// the list holds New_Devices_Limit records. Main thread.
TRoom* Get_MAC_Device(uint32_t ip, uint32_t mac_low, uint32_t mac_high);

}  // namespace zento
