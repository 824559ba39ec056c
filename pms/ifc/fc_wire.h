#pragma once
// The records of the links to other FIAS interfaces where they meet Qt: texts in and out
// of Windows-1253, the log text of a record, and a record's frame on a socket.

#include <QString>

#include "pms/ifc/fc_record.h"

class QTcpSocket;

namespace zento {

// A text field as QString, and a QString stored cut to the field's width.
QString FC_Get_Text(const FC_Rec& rec, std::size_t offset, std::size_t max_length);
void FC_Set_Text(FC_Rec& rec, std::size_t offset, std::size_t max_length, const QString& text);

// "id: GI<br>crc: 5A<br>DA_TI: 17/12/2026 12:00:00<br>WS: NAME", a GC with its arrival and
// departure after it: the record as the debug log shows it.
QString FC_Record_Text(const FC_Rec& rec);

// Reads what the socket has (at most 1000 bytes) into the buffer and hands every complete,
// valid record on.
void FC_Frame_Receive(QTcpSocket& socket, TFC_Frame_Buffer& buffer, const FC_Trace& trace,
                      const FC_Record_Handler& handler);
constexpr qint64 FC_Max_Read = 1000;

// Writes the check sum into the record and its frame into the socket in one piece; false
// when the socket did not take all of it.
bool FC_Send_Frame(QTcpSocket& socket, FC_Rec& rec);

}  // namespace zento
