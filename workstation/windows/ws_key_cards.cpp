/*
 * Binds one key writer to the encoders, the station link and the popups through callbacks, and
 * publishes it as a service for as long as this object lives.
 */
#include "workstation/windows/ws_key_cards.h"

#include "core/services/service_slot.h"
#include "keycards/windows/form_key_card.h"
#include "keycards/windows/form_write_key_msg.h"
#include "workstation/server_link.h"
#include "workstation/windows/ws_key_card.h"
#include "workstation/ws_encoders.h"

namespace zento::ws {

TWs_Key_Cards::TWs_Key_Cards(TWs_Encoders& encoders, TServer_Link& link)
    : writer_(std::make_unique<TClient_key_writer>(&encoders)) {
  // The callbacks hold the link by reference, so it must outlive this object.
  writer_->Link_Connected_Fn = [&link] { return link.Connected(); };
  writer_->Send_Request_Fn = [&link](const TReq_Bytes& request) { return link.Send_Request_Rec(request); };
  writer_->Show_Write_Key_Msg_Fn = [](int i, int n) { keycards::Show_Write_Key_Msg(i, n); };
  writer_->Hide_Write_Key_Msg_Fn = [] { keycards::Hide_Write_Key_Msg(); };
  writer_->Show_Key_Card_Fn = [](const TPacketo& key) { Show_Key_Card_CS(key); };
  Install<TWs_Key_Writer_Service>(writer_.get());
}

TWs_Key_Cards::~TWs_Key_Cards() {
  // The service is withdrawn before the writer dies, so the slot never points at a destroyed
  // writer.
  Remove<TWs_Key_Writer_Service>(writer_.get());
  writer_.reset();
  keycards::Free_Key_Card();
  keycards::Free_Write_Key_Msg();
}

}  // namespace zento::ws
