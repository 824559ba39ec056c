#pragma once
// The station's side of the room window's Internet panel: the credentials made and
// deleted through the edit layer (core/edits/net_credentials.h) with the data module's
// AUTH_NET writes and RADIUS notices (Tdm1::Insert_Auth_Net, Delete_Auth_Net), and the
// values the guest sheets' report variables read. Main thread.

#include <QString>

#include "core/edits/net_credentials.h"
#include "roomwindows/room_internet_rules.h"

namespace zento {

struct TRoom;

TNet_Credentials_Result Make_Room_Net_Credentials(TRoom* room, const QString& customer, const QString& number_text,
                                                  const QString& letter_text);
bool Delete_Room_Net_Credentials(TRoom* room);

// The room's values and the INTER_* settings.
TInternet_Report_Values Internet_Report_Values_Of(const TRoom& room, int language, const QString& number_text,
                                                  const QString& letter_text, const QString& customer);

}  // namespace zento
