#include "keycards/encoder_setup_logic.h"

#include <QSet>

#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"

namespace zento::keycards {

namespace {

QString Coloured(const char* colour, const QString& text) {
  return QStringLiteral("<b><font color=\"%1\">%2</font>").arg(QLatin1String(colour), text);
}

}  // namespace

TEncoder_Row_Label Encoder_Row_Label(const TEncoder_Row& row) {
  TEncoder_Row_Label label;
  if (row.id <= 0 || row.selector < 0) {
    label.html = Coloured("red", QStringLiteral("** NONE **"));
    return label;
  }
  if (row.selector == 0) {
    label.html = Coloured("blue", row.hid ? QStringLiteral("HID Quarlen") : QStringLiteral("USB Quarlen"));
    label.tag = 0;
    label.radio = row.hid ? TEncoder_Row_Label::Hid : TEncoder_Row_Label::Usb;
    return label;
  }
  label.tag = row.selector;
  if (const TRoom* device = Devices_List.Find_By_AA(row.selector, Any_Kind)) {
    label.html = QStringLiteral("<b>") + Room_Kind_Title(device, Active_Language()) + QLatin1Char(' ') +
                 Get_Room_Number_Str(device);
    label.radio = TEncoder_Row_Label::Network;
  } else {
    label.html = Coloured("red", QStringLiteral("** NOT FOUND **"));
  }
  return label;
}

void Choose_Local(std::array<TEncoder_Row, 2>& rows, int index, bool hid) {
  TEncoder_Row& chosen = rows[index];
  TEncoder_Row& other = rows[1 - index];
  chosen.selector = 0;
  chosen.hid = hid;
  if (other.selector == 0 && other.hid == hid) other.selector = -1;
}

QString Validate_Ids(const std::array<TEncoder_Row, 2>& rows, const QList<int32_t>& terminal_ids) {
  const int32_t a = rows[0].id, b = rows[1].id;
  if (a > 0 && b > 0 && a == b) return QStringLiteral("Πρέπει να δηλώσετε διαφορετικά ID.");
  if (a > 0 && terminal_ids.contains(a)) return QStringLiteral("Το QUARLEN A έχει ίδιο ID με κάποιο τερματικό.");
  if (b > 0 && terminal_ids.contains(b)) return QStringLiteral("Το QUARLEN B έχει ίδιο ID με κάποιο τερματικό.");
  QSet<int32_t> seen;
  for (int32_t id : terminal_ids) {
    if (id <= 0) continue;
    if (seen.contains(id)) return QStringLiteral("Τα ID των τερματικών πρέπει να είναι διαφορετικά.");
    seen.insert(id);
  }
  return {};
}

QList<TEncoder_Row> Quarlen_Rows(const std::array<TEncoder_Row, 2>& rows) {
  QList<TEncoder_Row> out;
  for (const TEncoder_Row& row : rows)
    if (row.id > 0) out << row;
  return out;
}

int32_t Default_Facilities_Mask(const std::array<bool, 12>& checked) {
  int32_t mask = 0;
  for (int i = 0; i < 12; ++i)
    if (checked[i]) mask |= 1 << i;
  return mask;
}

QStringList Facility_Items(int language) {
  const bool greek = language == 1;
  QStringList items{QStringLiteral("air condition"), QStringLiteral("parking")};
  if (greek)
    items << QStringLiteral("πρωινό") << QStringLiteral("γεύμα") << QStringLiteral("βραδινό")
          << QStringLiteral("κεντρική είσοδος");
  else
    items << QStringLiteral("breakfast") << QStringLiteral("lunch") << QStringLiteral("dinner")
          << QStringLiteral("main door");
  for (int i = 1; i <= 5; ++i) items << QStringLiteral("access ") + Settings.S_Names[i];
  items << Text_Of_Language({"automation access", "πρόσβαση αυτοματισμού", "Automatisierung Zugang"}, language);
  return items;
}

}  // namespace zento::keycards
