// The workstation's login window at rest and waiting for the station's answer, and the
// on-screen display over the main window.
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include "components/gallery/gallery_scenes.h"
#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "workstation/client_settings.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/login_form.h"
#include "workstation/windows/osd.h"
#include "workstation/ws_model.h"

namespace {

// Shows the login window at rest and waiting, and an on-screen notice over the main window. The
// login forms get a send function that reports success and sends nothing, so no answer ever comes
// and the waiting state holds. The notice is started by a timer, after its builder has returned.
std::unique_ptr<QWidget> Build_Login() {
  auto form = std::make_unique<zento::ws::TLogin_Form>([](const zento::TReq_Bytes&) { return true; }, 0);
  form->MyEdit1->SetText(QStringLiteral("maria"));
  return form;
}

std::unique_ptr<QWidget> Build_Login_Waiting() {
  auto form = std::make_unique<zento::ws::TLogin_Form>([](const zento::TReq_Bytes&) { return true; }, 1);
  form->MyEdit1->SetText(QStringLiteral("maria"));
  form->MyEdit2->SetText(QStringLiteral("secret"));
  // Both fields are filled before the click, which starts the login with what they hold.
  form->OkBtn->Click();
  // A still picture: the bar stands where it would after two seconds.
  form->Timer1->stop();
  // Set once the timer is stopped, or the next tick could move it. At 20 for two seconds, the bar
  // gains 10 a second.
  form->Bar1->setValue(20);
  return form;
}

std::unique_ptr<QWidget> Build_OSD() {
  static QTemporaryDir dir;
  zento::ws::Model_Init();
  auto form = std::make_unique<zento::ws::TForm1>(dir.path() + QLatin1Char('/'));
  form->Connect_Label->setText(QStringLiteral("Waiting for connection"));
  form->resize(1270, 1000);  // under the notice: only its text is seen
  // The form is the parent and deletes the display, so the plain pointer needs no cleanup here.
  auto* osd = new zento::ws::TOSD(form.get());
  osd->Set_Placement(3);
  osd->Set_Alignment(2);
  osd->Set_Colour(QColor(255, 0, 0));
  QFont font = osd->Text_Font();
  // Three times the label's size: 9 points would give 27. The label's font must be sized in
  // points, as Qt returns -1 for one sized in pixels.
  font.setPointSizeF(form->Label8->font().pointSizeF() * 3);
  osd->Set_Font(&font, false);
  // With osd as the context object, Qt drops the call if the window is closed within the 300 ms,
  // so the captured pointer is not used after deletion.
  QTimer::singleShot(300, osd, [osd] { osd->Show(QStringLiteral("[ZENTO Client]\rRoom 101: customer on hold"), 60000); });
  return form;
}

const zento::gallery::Scene_Registrar login_registrar{"ws_login", "the operator login, at rest", Build_Login};
const zento::gallery::Scene_Registrar login_waiting_registrar{"ws_login_waiting",
                                                              "the operator login waiting for the answer, in Greek",
                                                              Build_Login_Waiting};
const zento::gallery::Scene_Registrar osd_registrar{"ws_osd", "a notice of the on-screen display over the main window",
                                                    Build_OSD};

}  // namespace
