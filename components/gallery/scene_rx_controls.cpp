// The shadowed labels, the three kinds of check list and the speed buttons.
#include <QPainter>

#include "components/form_base.h"
#include "components/rx_check_list_box.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The parent owns the label, as Qt parents do, so a caller that needs no more settings can drop
// the returned pointer. The shadow is left as the control has it by default, which is how the
// first label is shown.
TRxLabel* Label(QWidget* parent, const char* name, const QString& caption, QPoint at) {
  auto* label = new TRxLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setPointSize(11);
  font.setBold(true);
  label->setFont(font);
  label->SetCaption(caption);
  label->move(at);
  return label;
}

// The items go in before the list is returned, so the indexes 0 to 3 that Build passes to
// SetChecked, SetState and SetItemEnabled name existing rows.
TRxCheckListBox* List(QWidget* parent, const char* name, TCheckKind kind, QRect geometry) {
  auto* list = new TRxCheckListBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems({QStringLiteral("Δωμάτια"), QStringLiteral("Κλειδιά"), QStringLiteral("Πελάτες"),
                  QStringLiteral("Συναγερμοί")});
  list->SetCheckKind(kind);
  list->SetAllowGrayed(true);
  list->setGeometry(geometry);
  return list;
}

// Draws a triangle pointing right, its tip at (12, 8) and its back edge from (4, 3) to (4, 13), on
// a magenta ground. The pen is off because the default black one would add an outline in a third
// colour.
QPixmap Arrow_Glyph() {
  QPixmap strip(16, 16);
  strip.fill(QColor(255, 0, 255));
  QPainter painter(&strip);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 128));
  const QPoint points[] = {{4, 3}, {12, 8}, {4, 13}};
  painter.drawPolygon(points, 3);
  return strip;
}

TRxSpeedButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  button->setGeometry(geometry);
  return button;
}

// The form owns every control through its parent pointer, so the raw pointers here are only for
// settings. Run_Loaded_Steps comes last, when all the controls exist and have their properties.
std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->resize(520, 300);
  form->setWindowTitle(QStringLiteral("Labels, check lists and speed buttons"));

  Label(form.get(), "ShadowLabel", QStringLiteral("Shadow up-left"), {10, 10});
  TRxLabel* lower = Label(form.get(), "LowerRightLabel", QStringLiteral("Shadow 2 down-right"), {180, 10});
  lower->SetShadowSize(2);
  lower->SetShadowPos(spRightBottom);
  lower->SetShadowColor(clGray);
  TRxLabel* disabled = Label(form.get(), "DisabledLabel", QStringLiteral("Disabled"), {380, 10});
  disabled->SetShadowSize(0);
  disabled->setEnabled(false);

  // This list shows four looks at once: item 0 checked, item 1 grayed, item 2 left as it was added
  // and item 3 disabled.
  TRxCheckListBox* boxes = List(form.get(), "CheckBoxes", ckCheckBoxes, {10, 45, 160, 90});
  boxes->SetChecked(0, true);
  boxes->SetState(1, cbGrayed);
  boxes->SetItemEnabled(3, false);
  TRxCheckListBox* radios = List(form.get(), "RadioButtons", ckRadioButtons, {180, 45, 160, 90});
  radios->SetChecked(2, true);
  TRxCheckListBox* marks = List(form.get(), "CheckMarks", ckCheckMarks, {350, 45, 160, 90});
  marks->SetChecked(0, true);
  marks->SetState(2, cbGrayed);

  TRxSpeedButton* raised = Button(form.get(), "RaisedBtn", QStringLiteral("Raised"), {10, 150, 90, 30});
  raised->SetGlyph(Arrow_Glyph());
  raised->SetLayout(blGlyphLeft);
  Button(form.get(), "FlatBtn", QStringLiteral("Flat"), {110, 150, 90, 30})->SetFlat(true);
  // The three buttons stand at x 210, 242 and 274, 30 wide with gaps of 2, so the last ends at
  // 304, before the next button at 320. They share one group index and also one object name, so
  // the name does not tell them apart.
  for (int i = 0; i < 3; ++i) {
    TRxSpeedButton* grouped = Button(form.get(), "GroupBtn", QString::number(i + 1), {210 + i * 32, 150, 30, 30});
    grouped->SetGroupIndex(1);
    if (i == 1) grouped->SetDown(true);
  }
  TRxSpeedButton* off = Button(form.get(), "DisabledBtn", QStringLiteral("Off"), {320, 150, 90, 30});
  off->SetGlyph(Arrow_Glyph());
  off->SetLayout(blGlyphLeft);
  off->setEnabled(false);
  // No layout is set here, so the button shows the default one; it is 50 high against 30 for the
  // others.
  TRxSpeedButton* top = Button(form.get(), "GlyphTopBtn", QStringLiteral("Top"), {420, 150, 60, 50});
  top->SetGlyph(Arrow_Glyph());

  Run_Loaded_Steps(form.get());
  return form;
}

// Build is passed as a function and not called here, because this object is constructed during
// static initialisation and a widget needs the application object first.
const gallery::Scene_Registrar registrar{"rx_controls", "shadowed labels, check lists and speed buttons", Build};

}  // namespace
}  // namespace zento
