#pragma once
// The staff member editor's rules over plain values, shared with the workstation's own
// editor: which facility pictures a member's flag word shows and in what order, the text
// of his access names, and the duplicate-number message with its kind word. No live
// model and no data module here.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace zento {

// Flag n (13..30) of a staff member's flag word is its bit n - 3.
constexpr bool Staff_Flag_Set(int32_t prosbasi, int flag) {
  return flag >= 13 && flag <= 30 && (static_cast<uint32_t>(prosbasi) >> (flag - 3) & 1u) != 0;
}

// The facilities shown, in the order shown, each with its picture of the 25-pixel
// facility pictures: air condition, parking, breakfast, lunch, dinner.
struct TStaff_Facility {
  int Flag;
  int Picture;
};
inline constexpr std::array<TStaff_Facility, 5> Staff_Facilities{{{24, 8}, {20, 0}, {15, 5}, {14, 6}, {13, 7}}};
// The pictures of the facilities set, in that order.
QList<int> Staff_Facility_Pictures(int32_t prosbasi);

// The access row: the main door's name for flag 25 and the five access names (flags
// 26..30), joined by ","; before the name of flag 28, 29 or 30 that would take the text
// past 40 characters a line break ("<br>") is put, once. Empty when none is set.
struct TStaff_Access_Text {
  QString Html;
  int Line_Breaks = 0;
};
TStaff_Access_Text Staff_Access_Text(int32_t prosbasi, const QString& main_door,
                                     const std::array<QString, 5>& access_names);

// The kind word after a member's names: " (cleaner)", " (maintainer)" or nothing, with
// "Noname" in front (or alone) when he has neither surname nor name; in the language
// given (0 English, 1 Greek, 2 German).
QString Staff_Kind_Word(uint8_t kind, const QString& surname, const QString& name, int language);
// "The employee code, should be unique among other employees.\rThis code belongs to
// employee: " and the member's surname, name and kind word, in the language given.
QString Staff_Duplicate_Message(int language, const QString& surname, const QString& name, uint8_t kind);

}  // namespace zento
