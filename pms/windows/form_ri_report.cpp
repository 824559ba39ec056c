/*
 * Builds a display of the fields another interface asked for. The constructor does all the work:
 * it sets the two labels side by side, then makes a group box for each entry of RI_Report_Groups
 * and fills it with a check box per field. The Fias_RI_Obj is read only during construction, so an
 * open window does not follow later changes to it.
 */
#include "pms/windows/form_ri_report.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "components/loading_state.h"
#include "components/my_check_box.h"
#include "components/my_jv_ht_label.h"
#include "components/window_helpers.h"

namespace zento {
namespace {

constexpr int RI_Boxes_Per_Row = 8;

}  // namespace

TForm_RI_Report::TForm_RI_Report(const Fias_RI_Obj& ri, QWidget* parent) : TPms_Dialog(parent) {
  setObjectName(QStringLiteral("Form_RI_Report"));
  setWindowTitle(QStringLiteral("Client Asked Fields (RI)"));
  auto* layout = new QVBoxLayout(this);
  auto* labels = new QHBoxLayout;
  Family_Label = new TMyJvHTLabel(this);
  Family_Label->setObjectName(QStringLiteral("Family_Label"));
  Family_Label->SetCaption(RI_Family_Text(ri));
  Vendor_Label = new TMyJvHTLabel(this);
  Vendor_Label->setObjectName(QStringLiteral("Vendor_Label"));
  Vendor_Label->SetCaption(RI_Vendor_Text(ri));
  labels->addWidget(Family_Label);
  labels->addSpacing(30);
  labels->addWidget(Vendor_Label);
  labels->addStretch(1);
  layout->addLayout(labels);

  const auto groups = RI_Report_Groups(ri);
  for (int g = 0; g < RI_Report_Group_Count; ++g) {
    const TRI_Group& group = groups[std::size_t(g)];
    auto* box = new QGroupBox(group.Title, this);
    box->setObjectName(group.Title + QStringLiteral("_Group"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < int(group.Boxes.size()); ++i) {
      const TRI_Box& field = group.Boxes[std::size_t(i)];
      auto* check = new TMyCheckBox(field.Caption, box);
      // Built from the caption, not the field id: the name of a TEMPERATURE box ends in "_%T".
      check->setObjectName(group.Title + QLatin1Char('_') + field.Caption);
      check->setToolTip(field.Hint);
      check->SetChecked(field.Checked);
      check->SetReadOnly(true);
      // Keeps Tab and mouse clicks from moving the focus onto a box that cannot be changed.
      check->setFocusPolicy(Qt::NoFocus);
      // Fills row by row: box 9 goes to row 1, column 1, and a group of 15 takes one row of eight
      // and one of seven.
      grid->addWidget(check, i / RI_Boxes_Per_Row, i % RI_Boxes_Per_Row);
    }
    // Disabling a group box in Qt disables the check boxes inside it too.
    box->setEnabled(group.Active);
    layout->addWidget(box);
    Groups[std::size_t(g)] = box;
  }
  Run_Loaded_Steps(this);
}

TForm_RI_Report::~TForm_RI_Report() = default;

bool TForm_RI_Report::Form_Key(QKeyEvent* key) {
  // Escape with Shift is not used here; if it reaches TPms_Dialog::keyPressEvent, it is accepted
  // there and the window stays open.
  if (key->key() != Qt::Key_Escape || key->modifiers().testFlag(Qt::ShiftModifier)) return false;
  reject();
  return true;
}

void Show_RI_Report(QWidget* owner, const QRect& rect, const Fias_RI_Obj& ri) {
  TForm_RI_Report form(ri, owner);
  form.Place_At(owner, rect, 0, pmDropDown);
  form.exec();
}

}  // namespace zento
