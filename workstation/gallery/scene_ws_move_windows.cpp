// The workstation's move-customer dialog for a PMS guest with his keys underlined, and the
// PMS customers of a twin room, on a model filled as the station's records fill it.
#include "components/gallery/gallery_scenes.h"
#include "workstation/people/form_room_pms_custs_cs.h"
#include "workstation/people/form_select_to_move_cs.h"
#include "workstation/room_records.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace {

using namespace zento::ws;

// Sends a record with only its identity and an empty I/O mask through Apply_Room_Record, then
// writes the two decoded flags straight into the room it returns. The pointer is used unchecked,
// so the model must already be initialised and accept the record.
TRoom* Add(int32_t aa, int32_t number, bool pms, bool rented) {
  zento::TSrv_Room image;
  image.AA = aa;
  image.ROOM_NAME = number;
  image.IO_Image_Mask = 0;
  TRoom* room = Apply_Room_Record(image).Room;
  room->Decoded[DS_PMS_ENABLED] = pms;
  room->Decoded[DS_IS_RENTED] = rented;
  return room;
}

// Model_Done runs before Model_Init so rooms of a scene built earlier don't stay in the shared
// model, and the options are reset before PROT_SYNC is set, or the reset would undo it.
TRoom* Model() {
  Reset_Server_Options();
  Server_Options.PROT_SYNC = true;
  Model_Done(true);
  Model_Init();
  TRoom* source = Add(1, 101, true, true);
  // Gives AAs 10 to 27 and numbers 102 to 119. Every third room from 102 (102, 105, 108) lacks
  // PMS, and every fourth (102, 106, 110) is rented, so 102 is both rented and without PMS.
  for (int i = 0; i < 18; ++i) Add(10 + i, 102 + i, i % 3 != 0, i % 4 == 0);
  // Keys sit in slots 1, 2 and 5. The guests below name their keys by these same numbers, so a
  // change here must be made there too.
  source->Key_Id = {601, 602, 0, 0, 605, 0, 0};
  source->pSharing = std::make_shared<TSharers>();
  const auto guest = [&](int32_t pms_aa, const char* name, std::vector<int32_t> keys) {
    auto sharer = std::make_unique<TSharer>();
    sharer->PMS_AA = pms_aa;
    sharer->NAME = QString::fromLatin1(name);
    // Times are day counts with the time of day as the fraction: .5 is noon and .45 is 10:48.
    sharer->Arrival = 46000.5;
    sharer->Departure = 46003.45;
    sharer->Room_AA = 1;
    sharer->Keys = std::move(keys);
    source->pSharing->push_back(std::move(sharer));
  };
  guest(12345, "SMITH JOHN", {602, 605});
  guest(12346, "SMITH MARY", {601});
  return source;
}

std::unique_ptr<QWidget> Move_Dialog() {
  // 12345 has to be the PMS_AA of a guest that Model adds; here it picks the one with keys 602 and
  // 605.
  auto form = std::make_unique<TForm_select_to_move_form_CS>(Model(), 12345, TMove_Links{});
  form->Fill_Target_Rooms();
  return form;
}

std::unique_ptr<QWidget> PMS_Custs() { return std::make_unique<TForm_Room_pms_custs_CS>(Model(), TMove_Links{}); }

const zento::gallery::Scene_Registrar move_registrar{"ws_move_customer", "moving one PMS guest to another room",
                                                     Move_Dialog};
const zento::gallery::Scene_Registrar custs_registrar{"ws_room_pms_custs", "the PMS customers of a room",
                                                      PMS_Custs};

}  // namespace
