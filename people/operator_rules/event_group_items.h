#pragma once
// The event groups an operator (and an e-mail recipient group) chooses to see: item n of
// the check list is bit n of the GS_SHOW mask. The main station lists all 30 groups; the
// workstations list the first 28 and store bits 28..31 as 0.

#include <QList>
#include <QString>

#include <cstdint>

namespace zento {

constexpr int GS_Group_Count = 30;              // items of the station's lists
constexpr int GS_Group_Count_Workstation = 28;  // items of the workstation's list

// The caption of group bit 0..29 in a language (0 English, 1 Greek, 2 German): bits
// 0..27 are texts of the language tables, 28 "Disconnected" in the three languages, 29
// "Make my room" in every language; empty outside 0..29.
QString GS_Group_Text(int bit, int language);
// The captions of the first count groups (count 28 or 30), in bit order.
QList<QString> GS_Group_Texts(int count, int language);

// The ticks of the first count items as a mask (item n = bit n); items past count or past
// the list's end are 0.
uint32_t GS_Mask_Of_Checks(const QList<bool>& checks, int count);
// The ticks of the first count items of a mask.
QList<bool> GS_Checks_Of_Mask(uint32_t mask, int count);

}  // namespace zento
