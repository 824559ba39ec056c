// The "Login" window of the main station: with a name and a password typed, and its
// second page for the built-in operator's first password.
#include "components/my_edit.h"
#include "mainwindow/login_form.h"
#include "mainwindow/services/login_data.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// Operators of the scene: "admin" without a password yet, nobody else.
class TScene_Login_Data final : public TLogin_Data {
 public:
  Tdm1::TLogin_Result Check_Login(const QString& name, const QString&) override {
    Tdm1::TLogin_Result result;
    if (name == QStringLiteral("admin")) {
      result.Code = Tdm1::TLogin_Code::New_Password_Needed;
      result.Is_Admin = true;
      result.User_Name = name;
    }
    return result;
  }
  bool Set_Operator_Password(int32_t, const QString&) override { return false; }
  void Load_User_Rights() override {}
  void Clear_User_Access() override {}
  bool Is_Allowed(int) const override { return false; }
};

TScene_Login_Data scene_data;

std::unique_ptr<QWidget> Build_Login() {
  auto form = std::make_unique<TLogin_Form>(scene_data);
  form->MyEdit1->SetText(QStringLiteral("maria"));
  form->MyEdit2->SetText(QStringLiteral("secret"));
  return form;
}

std::unique_ptr<QWidget> Build_New_Password() {
  auto form = std::make_unique<TLogin_Form>(scene_data);
  form->MyEdit1->SetText(QStringLiteral("admin"));
  form->OkBtnClick();
  form->MyEdit1->SetText(QStringLiteral("newpw"));
  return form;
}

const gallery::Scene_Registrar login{"login", "name and password typed, the name field focused", Build_Login};
const gallery::Scene_Registrar new_password{"login_new_password",
                                            "the built-in operator's first password", Build_New_Password};

}  // namespace
}  // namespace zento
