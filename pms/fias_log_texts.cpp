/*
 * Builds the debug log lines for records of the PMS link. The packet lines show a record's raw
 * bytes, while Fias_Parser_Line reads the fields of a parsed FIAS_Rec and lets Fias_Kind_Name
 * decide which kinds get a summary. Text from the PMS is escaped piece by piece before it is put
 * between the colour tags, so the tags themselves stay intact.
 */
#include "pms/fias_log_texts.h"

#include "core/routines/peer_text.h"
#include "core/routines/text_routines.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"

namespace zento {
namespace {

namespace off = fias_offset;
namespace len = fias_length;

QString Tag(const char* colour) { return Font_Color_Tag(QString::fromLatin1(colour)); }
QString Black() { return Tag("clBlack"); }
// The colour tags are not closed here; each coloured piece ends by switching back to black.
QString Blue_Name(const char* name) { return Tag("clBlue") + QString::fromLatin1(name) + Black(); }

QString Field_Text(const FIAS_Rec& rec, std::size_t offset, std::size_t length) {
  return Cp1253_Decode(QByteArray::fromStdString(Fias_Get_String(rec, offset, length)));
}

// A letter of 0 means that the room has none: 101 with 'A' gives "101A", 101 with 0 gives "101".
QString Room_Text(int32_t number, uint8_t letter) {
  QString text = QString::number(number);
  if (letter != 0) text += QChar(letter);
  return text;
}

}  // namespace

QString Fias_Day_Text(TDateTime day) {
  int y = 0, m = 0, d = 0;
  Decode_Date(day, y, m, d);
  return QString::asprintf("%02d/%02d/%04d", d, m, y);
}

QString Fias_Text(QByteArrayView text) { return Cp1253_Decode(text); }

QString Fias_Out_Packet_Line(QByteArrayView text, const QString& suffix) {
  return Tag("clBlue") + QStringLiteral("{out packet}") + Black() + QStringLiteral(": ") + Escape_Peer_Bytes(text) + suffix;
}

QString Fias_In_Packet_Line(QByteArrayView text) {
  return Tag("clMaroon") + QStringLiteral("{inpckt}") + Black() + QLatin1Char(' ') + Escape_Peer_Bytes(text);
}

QString Fias_Kind_Name(int kind) {
  switch (kind) {
    case FIAS_GI: return QStringLiteral("Check In");
    case FIAS_GO: return QStringLiteral("Check Out");
    case FIAS_GC: return QStringLiteral("Guest Change");
    case FIAS_KR: return QStringLiteral("Key Request");
    case FIAS_KA: return QStringLiteral("Key Answer");
    case FIAS_KD: return QStringLiteral("key Delete");
    case FIAS_RE: return QStringLiteral("Room Data");
    case FIAS_NS: return QStringLiteral("Night Audit Start");
    case FIAS_NE: return QStringLiteral("Night Audit End");
    default: return QString();
  }
}

QString Fias_Parser_Line(const FIAS_Rec& rec) {
  const int kind = rec[off::Kind];
  const QString name = Fias_Kind_Name(kind);
  // An empty name is the sign for a kind without a summary, so a kind added to Fias_Kind_Name gets
  // a parser line as well.
  if (name.isEmpty()) return QString();
  // The two flags overlap but differ: a check-out shows its sharing but no dates, a key request
  // its dates but no sharing. Key answer, key delete, room data and the night audit kinds match
  // neither and show their name alone.
  const bool guest = kind == FIAS_GI || kind == FIAS_GO || kind == FIAS_GC;
  const bool dated = kind == FIAS_GI || kind == FIAS_GC || kind == FIAS_KR;
  QString text = QStringLiteral("<b>") + Tag("clRed") + name + Black() + QStringLiteral("</b>");
  if (guest) {
    text += rec[off::Share] ? QStringLiteral(", GSY=") + Tag("clRed") + QStringLiteral("Sharing") + Black()
                            : QStringLiteral(", GSN=\"No Sharing\"");
  }
  if (dated) {
    // A date of 0 is left out of the line.
    if (const double ga = Fias_Get_Double(rec, off::Arrival); ga != 0)
      text += QStringLiteral(", <b>") + Blue_Name("GA") + QStringLiteral("</b> (Arrival Date)=") + Fias_Day_Text(ga);
    if (const double gd = Fias_Get_Double(rec, off::Departure); gd != 0)
      text += QStringLiteral(", <b>") + Blue_Name("GD") + QStringLiteral("</b> (Departure Date)=") + Fias_Day_Text(gd);
  }
  if (kind == FIAS_KR) {
    text += QStringLiteral(", <b>") + Blue_Name("K#") + QStringLiteral("</b> (Key count)=") +
            Escape_Peer_Text(Field_Text(rec, off::Key_Count, len::Key_Count));
    // The key type is one byte. For 0 an empty string is used, so that no null character gets into
    // the line.
    const QString key_type = rec[off::Key_Type] ? QString(QChar(rec[off::Key_Type])) : QString();
    text += QStringLiteral(", <b>") + Blue_Name("KT") + QStringLiteral("</b> (Key type)=") + Escape_Peer_Text(key_type);
    // SI and KO appear only when filled, while the key count and key type are always printed.
    if (const QString si = Field_Text(rec, off::Extra_Rooms, len::Extra_Rooms); !si.isEmpty())
      text += QStringLiteral(", <b>") + Blue_Name("SI") + QStringLiteral("</b> ") + Escape_Peer_Text(si);
    if (const QString ko = Field_Text(rec, off::Key_Options, len::Key_Options); !ko.isEmpty())
      text += QStringLiteral(", <b>") + Blue_Name("KO") + QStringLiteral("</b> (Key options)=") + Escape_Peer_Text(ko);
  }
  // The old room is shown only when its number is above 0, as for a guest who moves from one room
  // to another.
  if ((kind == FIAS_GI || kind == FIAS_GC) && Fias_Get_Int32(rec, off::Old_Room) > 0)
    text += QStringLiteral(", <b>") + Blue_Name("RO") + QStringLiteral("</b>=") +
            Escape_Peer_Text(Room_Text(Fias_Get_Int32(rec, off::Old_Room), rec[off::Old_Letter]));
  if (guest || kind == FIAS_KR)
    text += QStringLiteral(", <b>") + Blue_Name("RN") + QStringLiteral("</b>=") +
            Escape_Peer_Text(Room_Text(Fias_Get_Int32(rec, off::Room_Number), rec[off::Room_Letter]));
  return Tag("clRed") + QStringLiteral("{PARSER}") + Black() + QLatin1Char(' ') + text;
}

}  // namespace zento
