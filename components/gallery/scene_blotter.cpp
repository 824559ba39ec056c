// The blotter: the framed panel of most windows with its lines and corner ornaments, one
// without outline and corners, and one with a stepped right side.
#include "components/form_base.h"
#include "components/mei_blotter.h"
#include "components/my_label.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

TmeiBlotter* Blotter(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
  auto* blotter = new TmeiBlotter(parent);
  blotter->setObjectName(QString::fromLatin1(name));
  blotter->setGeometry(geometry);
  auto* label = new TMyLabel(blotter);
  label->SetCaption(text);
  label->setGeometry(20, 20, geometry.width() - 40, 20);
  return blotter;
}

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->resize(520, 330);
  form->setWindowTitle(QStringLiteral("Blotter"));
  QPalette pal = form->palette();
  pal.setColor(QPalette::Window, To_QColor(Rgb_Color(100, 150, 200)));
  form->setPalette(pal);

  auto* main = Blotter(form.get(), "MainBlotter", {10, 10, 300, 200}, QStringLiteral("Corners, lines, +20 %"));
  main->SetParentColorPercent(20);

  auto* plain = Blotter(form.get(), "PlainBlotter", {320, 10, 190, 200}, QStringLiteral("No outline, no corners"));
  plain->SetDontRect(true);
  plain->SetCornerUpLeft(false);
  plain->SetCornerBotLeft(false);
  plain->SetCornerUpRight(false);
  plain->SetCornerBotRight(false);
  plain->SetParentColorPercent(-20);

  auto* stepped = Blotter(form.get(), "SteppedBlotter", {10, 220, 500, 100}, QStringLiteral("Stepped right side"));
  Tblotter_inner_line_type right = stepped->InnerRight();
  right.Semi = true;
  right.Semi_Z = 40;
  right.Semi_look_end = true;
  right.From_begin = true;  // a whole-side setting takes only with Visible, From_begin or To_end changed
  stepped->SetInnerRight(right);
  stepped->SetBevelOuter(bvNone);
  stepped->SetParentColorPercent(40);
  return form;
}

const gallery::Scene_Registrar registrar{"blotter", "framed panels with their corners and lines", Build};

}  // namespace
}  // namespace zento
