#include "devicelink/network/station_socket_errors.h"

#include <array>

#include "core/events/language.h"
#include "core/routines/winsock_error_text.h"
#include "platform/socket_errors.h"

namespace zento {

namespace {

// The "port occupied" text of languages 0 English, 1 Greek, 2 German, with the port at %1.
const std::array<QString, Language_Count>& Port_In_Use_Texts() {
  static const std::array<QString, Language_Count> texts{
      QStringLiteral("TCP or UDP port: %1 seems to be occupied by another\rprogram. Select "
                     "some other port number from Settings!"),
      QStringLiteral("Η θύρα επικοινωνίας με αριθμό: %1\rφαίνεται να είναι κατειλημμένη από "
                     "άλλη εφαρμογή.\rΕπιλέξτε κάποια άλλη από τις ρυθμίσεις!"),
      QStringLiteral("Die Schnittstelle mit der Nummer %1\rscheint von einer anderen Anwendung "
                     "besetzt zu sein.\rBitte waehlen sie eine andere Einstellung!")};
  return texts;
}

}  // namespace

QString Station_Socket_Error_Text(int code, int port, const QString& description) {
  if (code == socket_error::Address_In_Use)
    return Port_In_Use_Texts()[Effective_Language(Language_Index)].arg(port);
  return description.isEmpty() ? WinSock_Error_Text(code) : WinSock_Error_Text(code, description);
}

QString Station_Socket_Error_Caption(const QString& suffix) { return Lang_Table[LANG_ERROR] + suffix; }

}  // namespace zento
