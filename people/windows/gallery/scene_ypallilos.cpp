// The staff member editor: a new member with the kind choice, and a cleaner with a
// network key, facilities and access names.
#include "components/gallery/gallery_scenes.h"
#include "core/guests/staff.h"
#include "core/keys/fac_flags.h"
#include "core/settings.h"
#include "people/windows/form_ypallilos.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build_New_Member() { return std::make_unique<TForm_ypallilos>(nullptr, nullptr, true, 1); }

std::unique_ptr<QWidget> Build_Member() {
  // The record comes from New_Staff_Rec, so the shared pointer is given Free_Staff_Rec as its
  // deleter in place of a plain delete.
  auto staff = std::shared_ptr<TStaffRec>(New_Staff_Rec(), Free_Staff_Rec);
  staff->AA = 7;
  staff->SURNAME = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ");
  staff->NAME = QStringLiteral("ΜΑΡΙΑ");
  staff->KIND = 1;
  staff->IS_SUPERVISOR = 1;
  staff->KEY1 = 0x123456;
  for (int flag : {24, 20, 15, 13, 25, 26, 27, 28, 30}) Set_FAC_Flag(staff->PROSBASI, flag, true);
  // Settings is global, so these names stay set after the window is gone.
  Settings.S_Names[1] = QStringLiteral("POOL ENTRANCE");
  Settings.S_Names[2] = QStringLiteral("GYM");
  Settings.S_Names[3] = QStringLiteral("GARAGE LEVEL");
  auto form = std::make_unique<TForm_ypallilos>(nullptr, staff.get(), false, 0);
  // The form gets only a plain pointer. The empty handler exists for its captured copy of staff,
  // which keeps the record alive until the form is destroyed; without it the record would be freed
  // when this function returns.
  QObject::connect(form.get(), &QObject::destroyed, [staff] {});
  return form;
}

const gallery::Scene_Registrar new_member{"ypallilos_new", "staff member editor: a new member, kind choice",
                                          Build_New_Member};
const gallery::Scene_Registrar member{"ypallilos", "staff member editor: a cleaner with a key, facilities and access",
                                      Build_Member};

}  // namespace
}  // namespace zento
