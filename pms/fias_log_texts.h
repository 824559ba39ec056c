#pragma once
// The debug-log lines of the PMS link (each goes out behind "FIAS_Socket: "): a record
// sent, a record received and the summary of a record that parsed, with the colour tags
// of the log-line markup.

#include <QByteArrayView>
#include <QString>

#include "core/frames/fias_record.h"
#include "platform/date_time.h"

namespace zento {

// A day as "dd/mm/yyyy".
QString Fias_Day_Text(TDateTime day);

// A record text (8-bit) as log text.
QString Fias_Text(QByteArrayView text);

// "{out packet}: " + text + suffix; the record's text (which carries fields of the PMS)
// with its control characters escaped and a bound on its length.
QString Fias_Out_Packet_Line(QByteArrayView text, const QString& suffix = QString());
// "{inpckt} " + text, escaped the same way.
QString Fias_In_Packet_Line(QByteArrayView text);
// "Check In" .. "Night Audit End" for the kinds that have a summary; "" for the others.
QString Fias_Kind_Name(int kind);
// "{PARSER} " + the summary of the record; "" for the link and sync records, which
// have none.
QString Fias_Parser_Line(const FIAS_Rec& rec);

}  // namespace zento
