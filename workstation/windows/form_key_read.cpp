/*
 * Runs the key-reading wizard as a window over its logic object, which decides what is shown.
 * Show_Key_Read_Wizard_CS makes the form on first use, gives it its pictures and runs it modally.
 * Button clicks go to the logic, and its View_Changed callback leads to Show_View, which copies
 * the view to the widgets. On closing, the window position goes to the ini file, from which the
 * constructor restores it.
 */
#include "workstation/windows/form_key_read.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <memory>

#include "components/my_jv_ht_label.h"
#include "mainwindow/views/grid_images.h"

namespace zento::ws {

namespace {
// Owned here and kept between runs. A widget must not outlive the QApplication, so
// Free_Key_Read_Form has to run before that goes.
std::unique_ptr<TForm_key_read> Read_Form;
}  // namespace

TForm_key_read::TForm_key_read(const QString& ini_path, QWidget* parent)
    : TKey_Wizard_Frame(parent), ini_path_(ini_path) {
  setObjectName(QStringLiteral("Form_key_read"));
  SelectBox->hide();  // one encoder on a workstation
  Back_Btn->hide();
  logic_.Restore(ini_path_);
  Restore_Placement();
  logic_.View_Changed = [this] { Show_View(); };
  logic_.Close_Window = [this] { done(Rejected); };
  connect(Next_Btn, &QPushButton::clicked, this, [this] { logic_.Next_Click(); });
  // The logic learns of the click before reject(), because its Can_Close answers whether the
  // wizard may close.
  connect(Close_Btn, &QPushButton::clicked, this, [this] {
    logic_.Close_Click();
    reject();
  });
}

int TForm_key_read::Show_Modal() {
  // Must precede exec(), which returns only once the wizard has closed.
  logic_.Prepare();
  return exec();
}

void TForm_key_read::Show_View() {
  const TWs_Key_Read_View& view = logic_.View();
  setWindowTitle(view.caption);
  Bima_Label->setText(QString::number(view.step));
  Label1->SetCaption(view.label1);
  Label5->setText(view.label5);
  Show_Bar(view.bar, view.bar_max, view.bar_position);
  Show_Summary(view.summary, view.summary_shown);
  if (!view.summary_shown) {
    Prosbasi_Label->setText(view.access_text);
  }
  Next_Btn->setText(view.next_caption);
  Next_Btn->setEnabled(view.next_enabled);
  Close_Btn->setText(view.close_caption);
  Close_Btn->setEnabled(view.close_enabled);
  Focus(view.next_focused ? keycards::TWizard_Focus::Next : keycards::TWizard_Focus::None);
}

void TForm_key_read::Wizard_Shown() {
  logic_.Shown();
  Show_View();
}

void TForm_key_read::Wizard_Closed() {
  logic_.Set_Modal_Result(true);
  logic_.Closed(ini_path_);
  // The placement in "Layouts.ini" [QUARLEN]; a file that cannot be written is ignored.
  QSettings file(ini_path_, QSettings::IniFormat);
  file.setValue(QStringLiteral("QUARLEN/Form_key_read.Left"), x());
  file.setValue(QStringLiteral("QUARLEN/Form_key_read.Top"), y());
}

void TForm_key_read::Restore_Placement() {
  QSettings file(ini_path_, QSettings::IniFormat);
  bool left_ok = false, top_ok = false;
  const int left = file.value(QStringLiteral("QUARLEN/Form_key_read.Left")).toInt(&left_ok);
  const int top = file.value(QStringLiteral("QUARLEN/Form_key_read.Top")).toInt(&top_ok);
  // A missing or non-numeric entry fails toInt, so without both numbers the default position
  // stays.
  if (left_ok && top_ok) move(left, top);
}

void Show_Key_Read_Wizard_CS(const QString& ini_path) {
  if (!Read_Form) {
    Read_Form = std::make_unique<TForm_key_read>(ini_path);
    const TGrid_Images& images = Grid_Images();
    // These point to the shared image lists and copy nothing, so the lists must outlive the form.
    Read_Form->Images = {&images.IMG_24, &images.IMG_25, &images.IMG_7x12, &images.IMG_23x15, &images.IMG_16};
  }
  Read_Form->Show_Modal();
}

TForm_key_read* Key_Read_Form() { return Read_Form.get(); }
void Free_Key_Read_Form() { Read_Form.reset(); }

}  // namespace zento::ws
