#pragma once
// The layouts that a request and a server record share: an arriving group (request 26,
// record 8), an arriving customer (request 27, record 9) and an operator entry (request 11,
// record 19) sit at the same offsets both ways, so each is one table over any struct with
// those members. Free of Qt.

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "wsserver/wire/wire_fields.h"

namespace zento {

// Both: the group's or customer's AA at [2]; byte 1 is the request's action or the
// record's status.
template <class Person>
inline constexpr auto Arrival_AA_Fields = Wire_Table(Int32_Field("AA", 2, &Person::AA));

// [2..74]
template <class Group>
inline constexpr auto Arrival_Group_Fields = std::tuple_cat(Arrival_AA_Fields<Group>, Wire_Table(
    Double_Field("HMERA_IN", 6, &Group::HMERA_IN),
    Double_Field("HMERA_OUT", 14, &Group::HMERA_OUT),
    Text_Field("ONOMA", 22, 35, &Group::ONOMA),
    Double_Field("ORA_IN", 58, &Group::ORA_IN),
    Double_Field("ORA_OUT", 66, &Group::ORA_OUT),
    Flag_Field("IS_AUTO_PMS", 74, &Group::IS_AUTO_PMS)));
constexpr std::size_t Arrival_Group_First = 2;
constexpr std::size_t Arrival_Group_Last = 74;

// The fields of [2..119] that the workstation fills in a request; record 9 adds the rest.
template <class Cust>
inline constexpr auto Arrival_Cust_Fields = std::tuple_cat(Arrival_AA_Fields<Cust>, Wire_Table(
    Int32_Field("GROUP_AA", 6, &Cust::GROUP_AA),
    Double_Field("HMERA_IN", 10, &Cust::HMERA_IN),
    Double_Field("HMERA_OUT", 18, &Cust::HMERA_OUT),
    Text_Field("ONOMA", 26, 30, &Cust::ONOMA),
    Int32_Field("ATOMA", 57, &Cust::ATOMA),
    Int32_Field("ROOM_AA", 61, &Cust::ROOM_AA),
    Int32_Field("PMS_AA", 100, &Cust::PMS_AA),
    Flag_Field("IS_SHARE", 118, &Cust::IS_SHARE)));
// The span of the customer record: a request's is carried back in its answer.
constexpr std::size_t Arrival_Cust_First = 2;
constexpr std::size_t Arrival_Cust_Last = 120;

// An operator entry of 32 bytes: at [2] of request 11, from [3] in record 19. The members
// are named by the caller, as the request and the record name them differently.
constexpr std::size_t Operator_Entry_Size = 32;
template <class Entry, class Name, class Password, class Flag>
constexpr auto Operator_Entry_Layout(int32_t Entry::*aa, Name Entry::*user_name, Password Entry::*password,
                                     Flag Entry::*is_admin, Flag Entry::*is_erased, int32_t Entry::*gs_show) {
  return Wire_Table(Int32_Field("AA", 0, aa), Text_Field("USERNAME", 4, 10, user_name),
                    Text_Field("PSWD", 15, 10, password), Flag_Field("IS_ADMIN", 26, is_admin),
                    Flag_Field("IS_ERASED", 27, is_erased), Int32_Field("GS_SHOW", 28, gs_show));
}

}  // namespace zento
