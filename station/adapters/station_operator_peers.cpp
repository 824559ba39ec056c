/*
 * Hands operator data to the workstation server, asked for anew at each call; without one the
 * sends do nothing.
 */
#include "station/adapters/station_operator_peers.h"

#include "wsserver/tcp_dm.h"
#include "wsserver/workstation_server.h"

namespace zento {

void TStation_Operator_Peers::Send_User_Rec_To_All(const std::array<uint8_t, 128>& block, int32_t extra) {
  if (TWorkstation_Server* server = Current()) server->Send_User_Rec_To_All(block, extra);
}

bool TStation_Operator_Peers::Workstation_Server_Exists() const {
  const TWorkstation_Server* server = Current();
  // The server object alone is not enough: its Server(), which Send_User_Energeies sends through,
  // must be there too.
  return server && server->Server();
}

void TStation_Operator_Peers::Send_User_Energeies(int32_t user_aa) {
  if (TWorkstation_Server* server = Current())
    if (Ttcp_dm* tcp = server->Server()) tcp->Send_User_Energeies(user_aa);
}

}  // namespace zento
