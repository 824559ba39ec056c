// The workstation's arriving groups window with two groups and their customers, and the
// group and customer editors, on a model filled as records 8 and 9 fill it.
#include <QLineEdit>

#include "components/gallery/gallery_scenes.h"
#include "components/my_edit.h"
#include "workstation/people/form_group_cs.h"
#include "workstation/people/form_groups_cs.h"
#include "workstation/people/form_pelatis_cs.h"
#include "workstation/room_records.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace {

using namespace zento::ws;

// Fills the model with four rooms and two groups of customers, then opens the groups window or one
// of its two editors on it. Each builder calls Model first, which starts again from an empty
// model, so the scenes do not depend on the order they are opened in. The forms get default-made
// links, with nothing of a station behind them.
void Model() {
  Reset_Server_Options();
  Server_Options.CLONE_ENAB = true;
  Model_Done(true);
  Model_Init();
  for (int i = 0; i < 4; ++i) {
    zento::TSrv_Room image;
    image.AA = i + 1;
    image.ROOM_NAME = 101 + i;
    image.IO_Image_Mask = 0;
    Apply_Room_Record(image);
  }
  // Relies on the loop above having added AA 2, which is room 102; the result is used without a
  // null check.
  Get_Room_By_AA(2)->Decoded[DS_IS_RENTED] = 1;
  // The list owns the record. The pointer returned stays good when the list grows, as only the
  // owning pointers move.
  const auto group = [](int32_t aa, const char* name, bool pms) {
    auto g = New_Group_Rec();
    g->AA = aa;
    g->ONOMA = QString::fromLatin1(name);
    g->IS_AUTO_PMS = pms;
    g->HMERA_IN = 46152;
    g->HMERA_OUT = 46155;
    g->ORA_IN = 0.5;
    g->ORA_OUT = 0.5;
    Groups_List.Items.push_back(std::move(g));
    return Groups_List.Items.back().get();
  };
  const auto cust = [](TGroup_Rec* g, int32_t aa, const char* name, int32_t room, bool share, int32_t pms) {
    auto c = New_Arrival_Cust_Rec();
    c->AA = aa;
    c->GROUP_AA = g->AA;
    c->ONOMA = QString::fromLatin1(name);
    c->ATOMA = 2;
    c->ROOM_AA = room;
    c->IS_SHARE = share;
    c->PMS_AA = pms;
    c->HMERA_IN = 46152;
    c->HMERA_OUT = 46155;
    // Gives each customer a different key: customer 50 gets 500, customer 51 gets 510.
    c->KEYS[0] = aa * 10;
    g->Customers.push_back(std::move(c));
  };
  TGroup_Rec* tour = group(5, "TOUR ATHENS", false);
  // The first two customers share the room of AA 1, so both carry the share flag; the third has AA
  // 2 alone.
  cust(tour, 50, "SMITH JOHN", 1, true, 0);
  cust(tour, 51, "SMITH MARY", 1, true, 0);
  cust(tour, 52, "BROWN ANN", 2, false, 0);
  TGroup_Rec* pms = group(6, "x", true);
  // Only the customer of the automatic group has a PMS number; the others pass 0.
  cust(pms, 60, "MUELLER HANS", 3, false, 12345);
}

std::unique_ptr<QWidget> Groups() {
  Model();
  auto form = std::make_unique<TForm_Groups>(TGroups_Links{});
  form->Load_Tree();
  return form;
}

std::unique_ptr<QWidget> Group_Editor() {
  Model();
  auto form = std::make_unique<TForm_Group>(TArrival_Editor_Links{});
  form->Preset_New();
  // Set after Preset_New, so that the preset cannot replace the name.
  form->MyDBEdit1->setText(QStringLiteral("TOUR ATHENS"));
  return form;
}

std::unique_ptr<QWidget> Cust_Editor() {
  Model();
  auto form = std::make_unique<TForm_Pelatis_CS>(TArrival_Editor_Links{});
  // Group 5 and its name match the first group of Model. The later of the two dates is passed
  // first.
  form->Prepare_New(5, 46155, 46152, QStringLiteral("TOUR ATHENS"));
  return form;
}

const zento::gallery::Scene_Registrar groups_registrar{"ws_groups", "the arriving groups and their customers", Groups};
const zento::gallery::Scene_Registrar group_registrar{"ws_group_editor", "a new arrival group", Group_Editor};
const zento::gallery::Scene_Registrar cust_registrar{"ws_cust_editor", "a new customer of a group", Cust_Editor};

}  // namespace
