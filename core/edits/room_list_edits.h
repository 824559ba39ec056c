#pragma once
// The edits that reach several rooms at once, from the room window's group sheet and
// from a workstation's room-list requests: one room's output rules copied to others, key
// options, floor, PMS flag and temperature offset; and a room's outputs switched by hand.
// Each room of a list counts once; AAs of no room are skipped. A workstation's edit needs
// the edit right of every kind of record in its list.
//
// Main thread.

#include <array>
#include <cstdint>
#include <vector>

#include "core/edits/edit_caller.h"

namespace zento {

struct TRoom;

// The rooms of the AAs, each once, without `except`.
std::vector<TRoom*> Rooms_Of_List(const std::vector<int32_t>& aas, const TRoom* except = nullptr);

// The edit right of every kind of record among the AAs (unknown AAs count as rooms): the
// first one the operator lacks, 0 when he holds them all.
int Missing_Edit_Right(const std::vector<int32_t>& aas, const TEdit_Caller& caller);

// The output rules of the source room copied to every listed room but itself: for each
// of the nine outputs its kind, times, limits, flags, countdowns, key kind and delay, and
// the follow-me flag (outputs 1..8; output 9 never follows). An output whose kind changed
// starts its countdowns again. Each target is saved with its outputs, and its module is
// sent the source's states of the outputs that are now manual. The room grid repaints its
// output columns when it shows them (MON_IO). switches: the positions of the room window's
// own switches, which the outputs that become manual take (none: the source's IO_ON).
TEdit_Result Copy_Output_Rules(int32_t source_aa, const std::vector<int32_t>& target_aas, const TEdit_Caller& caller,
                               const std::array<bool, 9>* switches = nullptr);

// FAC1 of every listed room takes the word's wheelchair flag, key type (unless
// with_key_type is false: each room keeps its own) and flags 1..8; a changed room is
// saved and announced.
TEdit_Result Set_Rooms_Key_Options(int32_t word, const std::vector<int32_t>& aas, const TEdit_Caller& caller,
                                   bool with_key_type = true);
// The floor, the PMS flag (announced) and the temperature offset (announced when asked:
// the room window's copy does, a workstation's request not) of the listed rooms; a
// changed room is saved.
TEdit_Result Set_Rooms_Floor(int32_t floor, const std::vector<int32_t>& aas, const TEdit_Caller& caller);
TEdit_Result Set_Rooms_PMS_Enabled(bool enabled, const std::vector<int32_t>& aas, const TEdit_Caller& caller);
TEdit_Result Set_Rooms_Temp_Offset(double offset, const std::vector<int32_t>& aas, const TEdit_Caller& caller,
                                   bool announce = false);

// Outputs switched by hand: every output whose flag is set takes its wanted state (0 off,
// 1 on, another value keeps it); one switched off or on becomes manual (kind 0). The
// module is sent the states at once.
TEdit_Result Set_Room_Outputs(int32_t room_aa, const std::array<bool, 9>& flags, const std::array<int32_t, 9>& states,
                              const TEdit_Caller& caller);

}  // namespace zento
