/*
 * Wires the read-key wizard's controls to logic_ and paints its state back. Clicks and encoder
 * choices go into the logic, and its View_Changed callback runs Show_View, which sets the controls
 * from one view. Show_Modal hands over the writers before Prepare, then blocks in exec until the
 * window closes.
 */
#include "keycards/wizards/form_key_read.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "components/my_jv_ht_label.h"

namespace zento::keycards {

TForm_key_read::TForm_key_read(const QString& ini_path, QWidget* parent)
    : TKey_Wizard_Frame(parent), ini_path_(ini_path) {
  setObjectName(QStringLiteral("Form_key_read"));
  logic_.Restore(ini_path_);
  logic_.View_Changed = [this] { Show_View(); };
  connect(Next_Btn, &QPushButton::clicked, this, [this] { logic_.Next_Click(); });
  connect(Back_Btn, &QPushButton::clicked, this, [this] { logic_.Back_Click(); });
  connect(Close_Btn, &QPushButton::clicked, this, [this] {
    // The logic hears of the press before reject ends the modal loop.
    logic_.Close_Click();
    reject();
  });
  connect(SelectBox, &QComboBox::currentIndexChanged, this, [this](int index) { logic_.Encoder_Line_Chosen(index); });
}

int TForm_key_read::Show_Modal(const TWizard_Writers& writers) {
  logic_.Writers = writers;
  logic_.Prepare();
  return exec();
}

void TForm_key_read::Show_View() {
  const TKey_Read_View& view = logic_.View();
  setWindowTitle(view.caption);
  Bima_Label->setText(QString::number(view.page));
  Label1->SetCaption(view.label1);
  Label5->setText(view.label5);
  // The lines are refreshed only for a view that shows the box; a hidden box keeps its old ones.
  if (view.select_box) Show_Encoder_Lines(logic_.Encoder_Lines(), logic_.Encoder_Index());
  SelectBox->setVisible(view.select_box);
  Show_Bar(view.bar, view.bar_max, view.bar_position);
  Show_Summary(view.summary, view.summary_shown);
  Back_Btn->setText(view.back_caption);
  Back_Btn->setVisible(view.back_shown);
  Next_Btn->setText(view.next_caption);
  Next_Btn->setEnabled(view.next_enabled);
  Close_Btn->setText(view.close_caption);
  Close_Btn->setEnabled(view.close_enabled);
  Focus(view.focus);
}

void TForm_key_read::Wizard_Shown() {
  logic_.Shown();
  Show_View();
}

void TForm_key_read::Wizard_Closed() {
  // The result is set before Closed, which gets the same ini path that Restore read.
  logic_.Set_Modal_Result(true);
  logic_.Closed(ini_path_);
}

}  // namespace zento::keycards
