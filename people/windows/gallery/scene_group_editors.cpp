// The group editor and the customer editor as the groups window opens them: a new group,
// a group being edited, a group another operator holds, and a new customer of a group.
// Without a database the scenes write their values into the controls (the bound name
// edit stays empty without a row).
#include "components/db_date_edit.h"
#include "components/gallery/gallery_scenes.h"
#include "components/my_db_edit.h"
#include "components/my_label.h"
#include "components/rx_db_combo_box.h"
#include "components/time_edit.h"
#include "people/windows/form_group.h"
#include "people/windows/form_pelatis.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build_Group(TArrival_Editor_Mode mode) {
  auto form = std::make_unique<TForm_Group>();
  form->Set_Mode(mode);
  if (mode != TArrival_Editor_Mode::New) {
    form->DBEdit1->SetText(QStringLiteral("ALPHA TOURS"));
    form->DBDateEdit1->SetDate(QDate(2026, 12, 19));
    form->DBDateEdit2->SetDate(QDate(2026, 12, 23));
  }
  form->TimeEdit1->SetTextNoEvent(QStringLiteral("14:00"));
  form->TimeEdit2->SetTextNoEvent(QStringLiteral("12:00"));
  return form;
}

std::unique_ptr<QWidget> Build_New_Customer() {
  auto form = std::make_unique<TForm_Pelatis>();
  form->Set_Mode(TArrival_Editor_Mode::New);
  form->GroupName_Label->SetCaption(QStringLiteral("ALPHA TOURS"));
  form->RoomsCombo->SetItems({QStringLiteral("101+102"), QStringLiteral("103"), QStringLiteral("201")});
  form->DBDateEdit1->SetDate(QDate(2026, 12, 19));
  form->DBDateEdit2->SetDate(QDate(2026, 12, 23));
  return form;
}

const gallery::Scene_Registrar new_group{"group_editor_new", "group editor: a new group with the hotel's times",
                                         [] { return Build_Group(TArrival_Editor_Mode::New); }};
const gallery::Scene_Registrar edit_group{"group_editor_edit", "group editor: a group being edited",
                                          [] { return Build_Group(TArrival_Editor_Mode::Edit); }};
const gallery::Scene_Registrar locked_group{"group_editor_locked", "group editor: a group another operator holds",
                                            [] { return Build_Group(TArrival_Editor_Mode::Locked); }};
const gallery::Scene_Registrar new_customer{"customer_editor_new", "customer editor: a new customer of a group",
                                            Build_New_Customer};

}  // namespace
}  // namespace zento
