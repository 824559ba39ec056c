/*
 * Converts between link records and Qt types. Text fields pass through Windows-1253 in both
 * directions, a record is rendered as one line of markup for the log, and frames move between a
 * QTcpSocket and the record code. Nothing is kept here between calls: receive state lives in the
 * caller's buffer.
 */
#include "pms/ifc/fc_wire.h"

#include <QByteArray>
#include <QDateTime>
#include <QTcpSocket>

#include "platform/cp1253.h"
#include "platform/date_time.h"

namespace zento {
namespace {

QString Date_Text(double value) {
  return To_QDateTime(value).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace

QString FC_Get_Text(const FC_Rec& rec, std::size_t offset, std::size_t max_length) {
  return Cp1253_Decode(QByteArray::fromStdString(FC_Get_String(rec, offset, max_length)));
}

// Encoding comes before the cut, so max_length counts Windows-1253 bytes, one per character, and
// not UTF-16 units or UTF-8 bytes.
void FC_Set_Text(FC_Rec& rec, std::size_t offset, std::size_t max_length, const QString& text) {
  const QByteArray bytes = Cp1253_Encode(text);
  FC_Set_String(rec, offset, max_length, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// The check sum is padded to two upper-case hex digits, so 10 shows as 0A.
QString FC_Record_Text(const FC_Rec& rec) {
  const std::string_view name = FC_Kind_Name(rec[fc_offset::Rec_Id]);
  QString text = QStringLiteral("id: ") + QString::fromLatin1(name.data(), qsizetype(name.size())) +
                 QStringLiteral("<br>crc: ") +
                 QStringLiteral("%1").arg(rec[fc_offset::Sum], 2, 16, QLatin1Char('0')).toUpper() +
                 QStringLiteral("<br>DA_TI: ") + Date_Text(FC_Get_Double(rec, fc_offset::DA_TI)) +
                 QStringLiteral("<br>WS: ") + FC_Get_Text(rec, fc_offset::WS, fc_length::WS);
  if (rec[fc_offset::Rec_Id] == FC_GC) {
    text += QStringLiteral("<br>Arrival: ") + Date_Text(FC_Get_Double(rec, fc_offset::gc::DT_Arrived)) +
            QStringLiteral("<br>Departure: ") + Date_Text(FC_Get_Double(rec, fc_offset::gc::DT_Departure));
  }
  return text;
}

// One call makes one read; what exceeds FC_Max_Read stays in the socket for a later call.
void FC_Frame_Receive(QTcpSocket& socket, TFC_Frame_Buffer& buffer, const FC_Trace& trace,
                      const FC_Record_Handler& handler) {
  char data[FC_Max_Read];
  const qint64 count = socket.read(data, FC_Max_Read);
  buffer.Receive(reinterpret_cast<const uint8_t*>(data), static_cast<std::ptrdiff_t>(count), trace, handler);
}

// True means that the socket accepted the whole frame for sending, not that the peer has received
// it.
bool FC_Send_Frame(QTcpSocket& socket, FC_Rec& rec) {
  const FC_Frame frame = FC_Make_Frame(rec);
  const qint64 written = socket.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
  socket.flush();
  return written == qint64(frame.size());
}

}  // namespace zento
