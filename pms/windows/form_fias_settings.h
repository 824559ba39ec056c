#pragma once
// TForm_Fias_Settings: "Fias Extra Settings (technician only)", the fine settings of the
// PMS link (form_fias_settings_logic.h): which optional fields it asks the PMS for, its log
// switches, its LA handling, its time-outs and key-answer options. It opens with the
// current values; "KO Settings" (the KO list, form_ko_data.h) is enabled exactly while
// "KO Field in Key Request (KO)" is ticked; "Save" sets and stores every value in table
// order and closes; "[Esc] Close" and Escape close without saving.

#include <QRect>

#include <array>

#include "pms/windows/form_fias_settings_logic.h"
#include "pms/windows/pms_dialog.h"

namespace zento {

class TMyCheckBox;
class TMyLabel;
class TMyRxSpinEdit;
class TRxSpeedButton;

class TForm_Fias_Settings : public TPms_Dialog {
 public:
  explicit TForm_Fias_Settings(QWidget* parent = nullptr);
  ~TForm_Fias_Settings() override;

  void FIAS_Need_KO_FieldChange();
  void KO_Settings_BtnClick();
  void Btn_OkClick();
  void Btn_CancelClick() { reject(); }

  // What the controls hold, in table order.
  TFias_Setting_Values Values() const;

  // The control of table entry i: a check box, or for the three time-outs a spin edit.
  TMyCheckBox* Check(int i) const { return checks_[std::size_t(i)]; }
  TMyRxSpinEdit* Edit(int i) const { return edits_[std::size_t(i)]; }
  TMyCheckBox* FIAS_Need_KO_Field = nullptr;
  TRxSpeedButton* KO_Settings_Btn = nullptr;
  TRxSpeedButton* Btn_Ok = nullptr;
  TRxSpeedButton* Btn_Cancel = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  void FormCreate();

  std::array<TMyCheckBox*, Fias_Setting_Count> checks_{};
  std::array<TMyRxSpinEdit*, Fias_Setting_Count> edits_{};
};

// Makes the window, places it beside rect of owner, shows it modally and frees it.
void Show_Fias_Settings(QWidget* owner, const QRect& rect);

}  // namespace zento
