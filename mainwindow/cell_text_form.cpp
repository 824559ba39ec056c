/*
 * Builds a frameless dialog with two line edits and runs it to its end inside one call.
 * Edit_Cell_Text checks the device and column, fills the edits from the device's caption entry,
 * places the form and waits in exec. The device is const here: accepted text goes back through the
 * two string references, and storing it is left to the caller.
 */
#include "mainwindow/cell_text_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "components/my_edit.h"
#include "components/window_helpers.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/room.h"

namespace zento {

namespace {

QString Cell_Text_Word(int language, const char16_t* en, const char16_t* el, const char16_t* de) {
  // 0 is English and 2 German; other values, not just 1, give Greek.
  return QString::fromUtf16(language == 0 ? en : language == 2 ? de : el);
}

}  // namespace

TForm_cell_text::TForm_cell_text(QWidget* parent, int language)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Form_cell_text"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 8);
  Label13 = new QLabel(Cell_Text_Word(language, u"Cell text", u"Μήνυμα κελιού", u"Zelle Text"), this);
  Label13->setObjectName(QStringLiteral("Label13"));
  QFont bold = Label13->font();
  bold.setBold(true);
  Label13->setFont(bold);
  Label11 = new QLabel(Cell_Text_Word(language, u"Line1", u"Γραμμή1", u"Zeile1"), this);
  Label11->setObjectName(QStringLiteral("Label11"));
  Label12 = new QLabel(Cell_Text_Word(language, u"Line2", u"Γραμμή2", u"Zeile2"), this);
  Label12->setObjectName(QStringLiteral("Label12"));
  Line1_Edit = new TMyEdit(this);
  Line1_Edit->setObjectName(QStringLiteral("Line1_Edit"));
  Line1_Edit->setMaxLength(Caption_Max_Length);
  Line2_Edit = new TMyEdit(this);
  Line2_Edit->setObjectName(QStringLiteral("Line2_Edit"));
  Line2_Edit->setMaxLength(Caption_Max_Length);
  ok_cell_btn = new QPushButton(Cell_Text_Word(language, u"OK", u"Εντάξει", u"OK"), this);
  ok_cell_btn->setObjectName(QStringLiteral("ok_cell_btn"));
  cancel_cell_btn = new QPushButton(Cell_Text_Word(language, u"Cancel", u"Ακυρο", u"Cancel"), this);
  cancel_cell_btn->setObjectName(QStringLiteral("cancel_cell_btn"));
  grid->addWidget(Label13, 0, 0, 1, 2);
  grid->addWidget(Label11, 1, 0);
  grid->addWidget(Line1_Edit, 1, 1);
  grid->addWidget(Label12, 2, 0);
  grid->addWidget(Line2_Edit, 2, 1);
  // Made without a parent; addLayout below hands it to the grid.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_cell_btn);
  buttons->addWidget(cancel_cell_btn);
  grid->addLayout(buttons, 3, 0, 1, 2);
  // The clicks end exec with Accepted or Rejected, which is how Edit_Cell_Text tells them apart.
  connect(ok_cell_btn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_cell_btn, &QPushButton::clicked, this, &QDialog::reject);
}

// line2 comes before line1 in the parameter list; both are QString references, so a swapped call
// would compile and exchange the captions.
bool Edit_Cell_Text(QWidget* owner, const QRect& rect, const TRoom* device, QString& line2, QString& line1, int col,
                    int language) {
  // Column is called below with no further check, so the range has to be settled here.
  if (!device || col < First_Caption_Column || col > Last_Caption_Column) return false;
  TForm_cell_text form(owner, language);
  // A device without a caption table opens the form with no preset text.
  if (device->AUTO_COL_NAMES) {
    const TAuto_Col_Name& caption = device->AUTO_COL_NAMES->Column(col);
    form.Line1_Edit->SetTextNoEvent(caption.LINE1);
    form.Line2_Edit->SetTextNoEvent(caption.LINE2);
  }
  form.adjustSize();
  if (owner) Place_Form_At_Rect(owner, rect, &form, 0, 0);
  // On Cancel both strings keep what the caller put in them.
  if (form.exec() != QDialog::Accepted) return false;
  line1 = form.Line1_Edit->Text();
  line2 = form.Line2_Edit->Text();
  return true;
}

}  // namespace zento
