#pragma once
// The rules of the time field (TTimeEdit) without widgets: the text is "hh:mm" or
// "hh:mm:ss" with the regional time separator, each part two characters at a fixed place
// (hour 0-1, minute 3-4, second 6-7), a missing digit a blank.

#include <QChar>
#include <QString>

#include <array>

#include "platform/date_time.h"

namespace zento {

enum TTimePart : int { Part_Hour = 0, Part_Minute = 1, Part_Second = 2 };

struct TTimeBounds {
  int min = 0;
  int max = 0;
};

// The part's value in range: unchanged when the minimum equals the maximum (an unbounded
// part), the minimum when it lies outside, else unchanged. Stepping past the maximum
// therefore wraps to the minimum and stepping below the minimum stays there.
int Check_Time_Part(int value, const TTimeBounds& bounds);

// The part's number in text; the part's minimum when its two characters are no number
// (leading blanks are allowed, trailing ones are not).
int Read_Time_Part(const QString& text, TTimePart part, int minimum);

// The part under a caret position: 0 to 2 the hour, 3 to 5 the minute, beyond the second.
TTimePart Time_Part_At(int caret);

// The text of the parts: each number with a leading 0 when it is 9 or less, the second
// only with seconds.
QString Time_Text(const std::array<int, 3>& parts, bool need_seconds, QChar separator);

// The text with half-typed parts repaired: a blank first digit becomes 0, then a blank
// second digit takes the first one's place behind a 0 ("7 " -> "07", "  " -> "00").
QString Repair_Time_Text(const QString& text, bool need_seconds);

// The time of a text of parts in range (the time separator between them); 0 (midnight)
// when it is no valid time of day.
TDateTime Time_Of_Text(const QString& text, QChar separator);

// The characters the field takes: digits, the time separator and control characters other
// than Enter; with the editor off, nothing of code 32 or above and no Backspace.
bool Is_Valid_Time_Char(QChar c, QChar separator, bool editor_enabled);

}  // namespace zento
