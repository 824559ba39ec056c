#pragma once
// SQL literals written by the program itself: for statements whose values the program
// made (numbers, dates, flags, names of its own) and for showing a statement in a log.
// Values that come from outside (peers, cards, files, operators) go to the database as
// bound parameters, never through these texts.

#include <QChar>
#include <QString>

#include "platform/date_time.h"

namespace zento {

// Every apostrophe doubled.
QString SQL_Escape(const QString& text);
// The text between apostrophes. It does NOT escape: only for program-made text that
// holds no apostrophe.
QString SQL_Quote(const QString& text);
// "null" for the empty text, else the escaped text between apostrophes: O'Neil gives
// 'O''Neil'.
QString SQL_Str(const QString& text);
// "null" for character 0, else the one-character text as SQL_Str writes it.
QString SQL_Char(QChar ch);

// "m/d/yyyy", "h:n:s" and "m/d/yyyy h:n:s" with "/" and ":" whatever the regional
// separators; between apostrophes with `quote`. Seconds are whole.
QString SQL_Date(TDateTime date, bool quote);
QString SQL_Time(TDateTime time, bool quote);
QString SQL_DateTime(TDateTime value, bool quote);

// The normalised value in its 15-digit text with "." for the decimal separator.
QString Float_To_Dot_Str(double value);

int Bool_To_Int(bool value);
QString Bool_To_Int_Str(bool value);

// A condition on a date field for a period; a date of 0 is not given. With
// `whole_days` the period runs from the start of the first day to the end of the last.
// `description` gets the period in Greek ("από 05/03/2024 μέχρι 07/03/2024"); both are
// empty when neither date is given.
QString SQL_Date_Range_Desc(const QString& field, bool whole_days, TDateTime from, TDateTime to,
                            QString& description);
QString SQL_Date_Range(const QString& field, bool whole_days, TDateTime from, TDateTime to);

}  // namespace zento
