/*
 * Runs two dialogs that edit names: one for the input channels and access outputs, one for the PLC
 * inputs and outputs. Both constructors build numbered edits from Settings; Save copies the texts
 * back to Settings, asks dm1 to store them and closes the window only if that worked. The first
 * dialog also refuses an empty input name before it changes anything, and passes its values
 * through Apply_IO_Names. Rows count from 1 while the edit lists count from 0, so row n is entry n
 * - 1.
 */
#include "admin/windows/form_io_names.h"

#include <QKeyEvent>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"

namespace zento {

namespace {

TMyLabel* New_Label(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(name);
  label->SetCaption(text);
  label->setGeometry(geometry);
  return label;
}

// The trim mode is the caller's choice: the first form passes trim_str_none, the PLC form
// trim_str_both.
TMyEdit* New_Edit(QWidget* parent, const QString& name, int max_length, my_trim_type trim, QRect geometry) {
  auto* edit = new TMyEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(max_length);
  edit->SetHowToTrim(trim);
  edit->setGeometry(geometry);
  return edit;
}

TRxSpeedButton* New_Button(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->setGeometry(geometry);
  return button;
}

// Without dm1 there is no error to ask for, so the box comes up with an empty text.
void Show_Save_Error() {
  const QString why = dm1 ? dm1->Last_Settings_Error().message() : QString();
  Msg_Box(why, QString(), Msg_Icon_Error);
}

// Returns true when the key is dealt with, also when the button is disabled or hidden and nothing
// closes. The caller must then not pass the event on, as QDialog closes on Esc by itself. Esc with
// a modifier counts as any other key.
bool Esc_Closes(QKeyEvent* event, TRxSpeedButton* cancel, QDialog* dialog) {
  if (event->modifiers() != Qt::NoModifier || event->key() != Qt::Key_Escape) return false;
  if (cancel->isEnabled() && cancel->isVisible()) dialog->reject();
  return true;
}

// Edits are 24 high, so this step leaves 4 pixels between them: rows 1, 2 and 3 start at 32, 60
// and 88.
constexpr int Row_Step = 28;

}  // namespace

TForm_io_names::TForm_io_names(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_io_names"));
  setWindowTitle(QStringLiteral("IO Names"));
  const TIO_Names_Texts texts = IO_Names_Texts(Language_Index);
  Label1 = New_Label(this, QStringLiteral("Label1"), texts.Inputs_Heading, {12, 8, 260, 20});
  Label10 = New_Label(this, QStringLiteral("Label10"), texts.Outputs_Heading, {490, 8, 200, 20});
  for (int row = 1; row <= IO_Name_Rows; ++row) {
    const int y = 32 + (row - 1) * Row_Step;
    New_Label(this, QStringLiteral("in_label%1").arg(row), QStringLiteral("%1:").arg(row), {12, y + 3, 24, 20});
    TMyEdit* edit = New_Edit(this, QStringLiteral("in_edit%1").arg(row), IO_Name_Width, trim_str_none, {38, y, 140, 24});
    // Rows do not follow the channel numbers: the log boxes below sit at rows 1, 2 and 3 for
    // channels 3, 1 and 2. The index therefore has to go through IO_Channel_Of_Row.
    edit->SetTextNoEvent(Settings.IO_Kind_Names[static_cast<std::size_t>(IO_Channel_Of_Row(row))]);
    in_edit << edit;
  }
  // Uses the same formula for the top as the edits, so that a box lines up with its row. It holds
  // texts by reference and must not outlive the constructor.
  const auto save_check = [this, &texts](const QString& name, int row, bool checked) {
    auto* check = new TMyCheckBox(texts.Save_To_Log, this);
    check->setObjectName(name);
    check->setGeometry(190, 32 + (row - 1) * Row_Step, 170, 24);
    check->setChecked(checked);
    return check;
  };
  IO3_savelog_Check = save_check(QStringLiteral("IO3_savelog_Check"), 1, Settings.IO3_SAVE_L);
  IO1_savelog_Check = save_check(QStringLiteral("IO1_savelog_Check"), 2, Settings.IO1_SAVE_L);
  IO2_savelog_Check = save_check(QStringLiteral("IO2_savelog_Check"), 3, Settings.IO2_SAVE_L);
  // Two lines: the bracketed part under the rest.
  Pay_tv_auto_off_Check = new TMyCheckBox(QString(texts.Auto_Off).replace(QStringLiteral(" ("), QStringLiteral("\n(")), this);
  // The box covers 116 to 156, beside rows 4 and 5, so a log box added for either row would run
  // into it.
  Pay_tv_auto_off_Check->setObjectName(QStringLiteral("Pay_tv_auto_off_Check"));
  // Under the box of row 3, whose channel (2) it switches off.
  Pay_tv_auto_off_Check->setGeometry(190, 32 + 3 * Row_Step, 290, 40);
  Pay_tv_auto_off_Check->setChecked(Settings.IO2_AUTO_O);
  for (int row = 1; row <= Access_Name_Rows; ++row) {
    const int y = 32 + (row - 1) * Row_Step;
    New_Label(this, QStringLiteral("out_label%1").arg(row), QStringLiteral("%1:").arg(row), {490, y + 3, 24, 20});
    TMyEdit* edit =
        New_Edit(this, QStringLiteral("out_edit%1").arg(row), IO_Name_Width, trim_str_none, {516, y, 140, 24});
    // Row 1 is entry 5 of Device_Kind_Names, row 2 entry 6. Btn_OkClick relies on the same offset
    // of 4.
    edit->SetTextNoEvent(Settings.Device_Kind_Names[static_cast<std::size_t>(4 + row)]);
    out_edit << edit;
  }
  // The buttons go below the last input row; their height of 30 and a margin of 12 make the 42
  // added for the window height.
  const int y = 32 + IO_Name_Rows * Row_Step + 12;
  Btn_Ok = New_Button(this, QStringLiteral("Btn_Ok"), texts.Save, {410, y, 120, 30});
  Btn_Cancel = New_Button(this, QStringLiteral("Btn_Cancel"), texts.Close, {536, y, 120, 30});
  Btn_Ok->OnClick = [this](QObject*) { Btn_OkClick(); };
  Btn_Cancel->OnClick = [this](QObject*) { reject(); };
  setFixedSize(670, y + 42);
  Run_Loaded_Steps(this);
}

void TForm_io_names::Btn_OkClick() {
  std::array<QString, IO_Name_Rows> rows;
  for (int i = 0; i < IO_Name_Rows; ++i) rows[static_cast<std::size_t>(i)] = in_edit[i]->Text();
  // Gives the number of the first empty row, or 0 if there is none, hence the - 1 for the edit.
  // The check stands before the first write to Settings, so a refusal leaves the names there as
  // they were.
  if (const int empty = First_Empty_IO_Row(rows)) {
    Msg_Box(IO_Name_Empty_Text(Language_Index, empty), IO_Names_Texts(Language_Index).Error_Caption, Msg_Icon_Info);
    in_edit[empty - 1]->setFocus();
    return;
  }
  std::array<QString, Access_Name_Rows> access;
  for (int i = 0; i < Access_Name_Rows; ++i) access[static_cast<std::size_t>(i)] = out_edit[i]->Text();
  // Starts from the current names, so entries that Apply_IO_Names leaves alone are written back
  // unchanged.
  TIO_Names_Values values{Settings.IO_Kind_Names, {}, Settings.IO2_AUTO_O, Settings.Device_Kind_Names};
  // The flags are indexed by channel, not by row: slot 0 is a filler, and slots 1 to 3 are read
  // back below for IO1 to IO3.
  Apply_IO_Names(values, rows, {false, IO1_savelog_Check->isChecked(), IO2_savelog_Check->isChecked(),
                                IO3_savelog_Check->isChecked()},
                 Pay_tv_auto_off_Check->isChecked(), access);
  // Save_IO_Settings() takes no arguments, so Settings must hold the new values before it is
  // called.
  Settings.IO_Kind_Names = values.Channel_Names;
  Settings.IO1_SAVE_L = values.Save_To_Log[1];
  Settings.IO2_SAVE_L = values.Save_To_Log[2];
  Settings.IO3_SAVE_L = values.Save_To_Log[3];
  Settings.IO2_AUTO_O = values.IO2_Auto_Off;
  Settings.Device_Kind_Names = values.Device_Kind_Names;
  // S_Names holds the access names a second time, counted from 1, so S_Names[1] repeats entry 5;
  // the two must change together.
  for (int i = 1; i <= Access_Name_Rows; ++i)
    Settings.S_Names[static_cast<std::size_t>(i)] = values.Device_Kind_Names[static_cast<std::size_t>(4 + i)];
  // A failed store is shown and keeps the window open (the names stay in memory).
  if (!dm1 || !dm1->Save_IO_Settings()) {
    Show_Save_Error();
    return;
  }
  accept();
}

void TForm_io_names::keyPressEvent(QKeyEvent* event) {
  if (Esc_Closes(event, Btn_Cancel, this)) return;
  TDialogBase::keyPressEvent(event);
}

// One loop builds both columns, so inputs and outputs have the same number of rows. PLC_IN and
// PLC_OUT are indexed by the row itself, from 1, with no mapping to channels as in the other form.
TForm_plc_io_names::TForm_plc_io_names(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_plc_io_names"));
  setWindowTitle(QStringLiteral("PLC IO Names"));
  const TIO_Names_Texts texts = PLC_Names_Texts(Language_Index);
  Label1 = New_Label(this, QStringLiteral("Label1"), texts.Inputs_Heading, {12, 8, 200, 20});
  Label10 = New_Label(this, QStringLiteral("Label10"), texts.Outputs_Heading, {250, 8, 200, 20});
  for (int row = 1; row <= PLC_Name_Rows; ++row) {
    const int y = 32 + (row - 1) * Row_Step;
    New_Label(this, QStringLiteral("in_label%1").arg(row), QStringLiteral("%1:").arg(row), {12, y + 3, 24, 20});
    TMyEdit* in = New_Edit(this, QStringLiteral("in_edit%1").arg(row), PLC_Name_Typed, trim_str_both, {38, y, 190, 24});
    in->SetTextNoEvent(Settings.PLC_IN[static_cast<std::size_t>(row)]);
    in_edit << in;
    New_Label(this, QStringLiteral("out_label%1").arg(row), QStringLiteral("%1:").arg(row), {250, y + 3, 24, 20});
    TMyEdit* out =
        New_Edit(this, QStringLiteral("out_edit%1").arg(row), PLC_Name_Typed, trim_str_both, {276, y, 190, 24});
    out->SetTextNoEvent(Settings.PLC_OUT[static_cast<std::size_t>(row)]);
    out_edit << out;
  }
  const int y = 32 + PLC_Name_Rows * Row_Step + 12;
  Btn_Ok = New_Button(this, QStringLiteral("Btn_Ok"), texts.Save, {220, y, 120, 30});
  Btn_Cancel = New_Button(this, QStringLiteral("Btn_Cancel"), texts.Close, {346, y, 120, 30});
  Btn_Ok->OnClick = [this](QObject*) { Btn_OkClick(); };
  Btn_Cancel->OnClick = [this](QObject*) { reject(); };
  setFixedSize(480, y + 42);
  Run_Loaded_Steps(this);
}

// Each text passes through PLC_Name_Stored, so Settings may hold something other than what was
// typed. A failed store leaves the window open for another try.
void TForm_plc_io_names::Btn_OkClick() {
  for (int row = 1; row <= PLC_Name_Rows; ++row) {
    Settings.PLC_IN[static_cast<std::size_t>(row)] = PLC_Name_Stored(in_edit[row - 1]->Text());
    Settings.PLC_OUT[static_cast<std::size_t>(row)] = PLC_Name_Stored(out_edit[row - 1]->Text());
  }
  if (!dm1 || !dm1->Save_PLC_Names()) {
    Show_Save_Error();
    return;
  }
  accept();
}

void TForm_plc_io_names::keyPressEvent(QKeyEvent* event) {
  if (Esc_Closes(event, Btn_Cancel, this)) return;
  TDialogBase::keyPressEvent(event);
}

// The form is placed before exec(), which returns only once the window has closed. The result is
// true only when Btn_OkClick reached accept(), that is, after the store succeeded.
bool Show_IO_Names(QWidget* owner, const QRect& rect) {
  TForm_io_names form(owner);
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  return form.exec() == QDialog::Accepted;
}

// The caller gets no result, so it cannot tell a save from a cancel by this call.
void Show_PLC_IO_Names(QWidget* owner, const QRect& rect) {
  TForm_plc_io_names form(owner);
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  form.exec();
}

}  // namespace zento
