// The caption panel: gradient title bars in both directions, a plain raised panel with its
// caption, and panels a shade lighter and darker than their parent.
#include "components/form_base.h"
#include "components/my_label.h"
#include "components/panel_as_caption.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The panel belongs to its Qt parent, so the returned pointer is only for further settings and
// must not be deleted by the caller.
TPanelAsCaption* Panel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new TPanelAsCaption(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(geometry);
  return panel;
}

TMyLabel* Title(QWidget* parent, const QString& text, TColor colour) {
  auto* label = new TMyLabel(parent);
  label->SetCaption(text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, To_QColor(colour));
  label->setPalette(pal);
  // Takes the width from the parent as it is now, so the panel needs its geometry before its
  // title: a 420 wide panel gives a label of 400, with 10 free on each side. Later resizing does
  // not move the label.
  label->setGeometry(10, 8, parent->width() - 20, 22);
  label->SetAsCaption(true);
  return label;
}

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->resize(440, 300);
  form->setWindowTitle(QStringLiteral("Caption panel"));

  auto* vertical = Panel(form.get(), "TitlePanel", {10, 10, 420, 40});
  vertical->SetGradient(true);
  vertical->SetStartColor(clNavy);
  vertical->SetEndColor(clSkyBlue);
  vertical->SetSteps(32);
  Title(vertical, QStringLiteral("Επιλογή δωματίων"), clWhite);

  auto* horizontal = Panel(form.get(), "GradientPanel", {10, 60, 420, 40});
  horizontal->SetGradient(true);
  horizontal->SetDirection(gdHorizontal);
  horizontal->SetStartColor(clOlive);
  horizontal->SetEndColor(clCream);
  horizontal->SetSteps(16);
  Title(horizontal, QStringLiteral("Ρυθμίσεις (16 bands, left to right)"), clBlack);

  // Sets no colours of its own, so the four bands show the panel's default start and end colours.
  auto* four = Panel(form.get(), "FourSteps", {10, 110, 100, 100});
  four->SetGradient(true);
  four->SetGradientNoBorder(false);
  four->SetSteps(4);

  auto* plain = Panel(form.get(), "PlainPanel", {120, 110, 310, 40});
  plain->SetCaption(QStringLiteral("Plain panel"));
  plain->SetColor(Rgb_Color(100, 150, 200));
  auto* base = Panel(form.get(), "ShadeBase", {120, 160, 310, 50});
  base->SetColor(Rgb_Color(100, 150, 200));
  base->SetBevelOuter(bvLowered);
  // A child of the base panel and not of the form, so its shade is reckoned from the base's
  // colour. The two children span 5 to 150 and 160 to 305 of the 310 wide base, which leaves the
  // base colour visible around and between them for comparison.
  auto* lighter = Panel(base, "Lighter", {5, 5, 145, 40});
  lighter->SetCaption(QStringLiteral("+20 %"));
  lighter->SetParentColorPercent(20);
  auto* darker = Panel(base, "Darker", {160, 5, 145, 40});
  darker->SetCaption(QStringLiteral("-20 %"));
  darker->SetParentColorPercent(-20);

  // The edge case of the gradient: it is switched on but has no bands to draw, and the caption
  // says what the picture should show.
  auto* no_steps = Panel(form.get(), "NoSteps", {10, 220, 420, 40});
  no_steps->SetGradient(true);
  no_steps->SetSteps(0);
  no_steps->SetCaption(QStringLiteral("Gradient with 0 steps: a plain panel"));
  return form;
}

// Constructing this object is what enters the scene in the gallery's list. No step is given for
// after showing, since the panels need neither focus nor a popup.
const gallery::Scene_Registrar registrar{"caption_panel", "gradient caption panels, shades of the parent", Build};

}  // namespace
}  // namespace zento
