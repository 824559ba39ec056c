/*
 * Shows a small modal dialog in which the operator picks a group of rooms and a state, and turns
 * both selections into one number. Show_Sel_Bro makes the window once, then for each showing calls
 * Prepare, places the window, runs it and reads Result. Prepare sets result_ to cancelled and only
 * OkBtnClick overwrites it, so every other way of closing counts as a cancel. Keys reach
 * FormKeyDown through the event filter on the children or through the window's own keyPressEvent.
 */
#include "mainwindow/views/sel_bro_form.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

#include "components/mei_blotter.h"
#include "components/my_custom_list_box.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "mainwindow/views/sel_bro_logic.h"

namespace zento {

namespace {

// The one window of the run; it goes with the main window it was made over.
QPointer<TForm_Sel_Bro> Sel_Bro_Form_Of_Run;

// With x at 14 and 126 and a width of 100, the buttons leave 14 pixels free at each side of the
// 240 pixel window.
TRxSpeedButton* Sel_Bro_Button(QWidget* parent, const char* name, const QPixmap& glyph, int x) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  if (!glyph.isNull()) button->SetGlyph(glyph);
  button->SetLayout(blGlyphLeft);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setGeometry(x, 150, 100, 28);
  return button;
}

}  // namespace

TForm_Sel_Bro::TForm_Sel_Bro(QWidget* parent, const TSel_Bro_Glyphs& glyphs) : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Form_Sel_Bro"));
  setFixedSize(240, 190);
  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->setGeometry(0, 0, width(), height());
  Label1 = new TMyLabel(meiBlotter1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(14, 15, 120, 18);  // on the state combo's middle
  Label2 = new TMyLabel(meiBlotter1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(14, 38, 210, 18);  // under the combo, whose place follows Label1
  L = new TMyListBox(meiBlotter1);
  L->setObjectName(QStringLiteral("L"));
  L->setGeometry(14, 58, 120, 86);
  ComboBox1 = new QComboBox(meiBlotter1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(142, 12, 86, 24);
  OkBtn = Sel_Bro_Button(meiBlotter1, "OkBtn", glyphs.Ok, 14);
  CancelBtn = Sel_Bro_Button(meiBlotter1, "CancelBtn", glyphs.Cancel, 126);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn->OnClick = [this](QObject*) { CancelBtnClick(); };
  // A key press goes to the focused child first; without the filter the window would see it only
  // if that child let it through.
  for (QWidget* child : {static_cast<QWidget*>(L), static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(OkBtn),
                         static_cast<QWidget*>(CancelBtn)})
    child->installEventFilter(this);
}

void TForm_Sel_Bro::Prepare() {
  const TSel_Bro_Texts texts = Sel_Bro_Texts(Active_Language());
  Label1->SetCaption(texts.Label1);
  Label1->resize(std::max(1, QFontMetrics(Label1->font()).horizontalAdvance(texts.Label1)), Label1->height());
  // QRect::right() is the last pixel inside, hence the + 1: a label at 14 with width 40 ends at
  // 53, and the combo starts at 56.
  ComboBox1->move(Label1->geometry().right() + 1 + 2, ComboBox1->y());
  Label2->SetCaption(texts.Label2);
  // Read before the items are replaced, so the group chosen last time is offered again; the state
  // goes back to the first item.
  const int group = L->ItemIndex();
  L->SetItems(texts.Groups);
  L->SetItemIndex(group);
  ComboBox1->clear();
  ComboBox1->addItems(texts.States);
  // Wide enough for the longest state of the language ("Schmutzig").
  ComboBox1->resize(std::max(86, ComboBox1->sizeHint().width()), ComboBox1->height());
  ComboBox1->setCurrentIndex(0);
  OkBtn->SetCaption(texts.Ok);
  CancelBtn->SetCaption(texts.Cancel);
  result_ = Sel_Bro_Cancelled;
}

void TForm_Sel_Bro::OkBtnClick() {
  result_ = Sel_Bro_Result(L->ItemIndex(), ComboBox1->currentIndex());
  accept();
}

void TForm_Sel_Bro::CancelBtnClick() { reject(); }

bool TForm_Sel_Bro::FormKeyDown(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OkBtnClick();
      return true;
    case Qt::Key_Escape:
      CancelBtnClick();
      return true;
    default:
      return false;
  }
}

// Returning true keeps the key from the child: Enter chooses OK even while CancelBtn has the
// focus.
bool TForm_Sel_Bro::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
  return TDialogBase::eventFilter(watched, event);
}

void TForm_Sel_Bro::keyPressEvent(QKeyEvent* event) {
  if (FormKeyDown(event->key()))
    event->accept();
  else
    TDialogBase::keyPressEvent(event);
}

int Show_Sel_Bro(QWidget* owner, const QRect& rect, const TSel_Bro_Glyphs& glyphs) {
  // The QPointer turns null when the main window deletes its child, so a later call makes a new
  // window instead of using a dead one.
  if (!Sel_Bro_Form_Of_Run) Sel_Bro_Form_Of_Run = new TForm_Sel_Bro(owner ? owner->window() : nullptr, glyphs);
  TForm_Sel_Bro* form = Sel_Bro_Form_Of_Run;
  form->Prepare();
  if (owner) Place_Form_At_Rect(owner, rect, form, 0, 0);
  form->exec();
  return form->Result();
}

}  // namespace zento
