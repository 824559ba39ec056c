// The captioned popup panel on a borderless popup form, as the wake-up popup uses it, and
// one with its title bar at the left.
#include "components/ex_form.h"
#include "components/jv_outlook_panel.h"
#include "components/my_label.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TExForm>();
  form->setWindowFlag(Qt::FramelessWindowHint);
  form->resize(570, 200);

  auto* top = new TJvOutlookPanel(form.get());
  top->setObjectName(QStringLiteral("OutlookPanel1"));
  top->move(0, 0);
  top->Title().SetCaption(QStringLiteral("Αφύπνιση 07:30"));
  auto* text = new TMyLabel(top);
  text->setObjectName(QStringLiteral("Label1"));
  text->SetCaption(QStringLiteral("Room 101: wake-up call"));
  text->setGeometry(10, 40, 250, 20);
  QPalette pal = text->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  text->setPalette(pal);

  auto* left = new TJvOutlookPanel(form.get());
  left->setObjectName(QStringLiteral("OutlookPanel2"));
  left->move(290, 0);
  left->resize(280, 200);
  left->Title().SetPosition(tpLeft);
  left->SetColor(clSilver);
  auto* note = new TMyLabel(left);
  note->SetCaption(QStringLiteral("Title bar at the left"));
  note->setGeometry(30, 40, 200, 20);
  return form;
}

const gallery::Scene_Registrar registrar{"popup_panel", "captioned popup panels on a borderless form", Build};

}  // namespace
}  // namespace zento
