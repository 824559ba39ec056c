#pragma once
// The data-aware combo box. TCustomDBComboBox binds a combo box to a field: it shows the
// field's value as its selected item (or its text), puts the record into edit state when
// the operator changes it, writes the field when the record is posted or the combo box is
// left, and frames itself from the first change of an edit until the record is posted or
// cancelled (Shape1_Visible). TRxDBComboBox stores other values than it shows: with
// EnableValues, the item at index i stands for Values[i].
//
// It carries the input convention (input_convention.h) with the combo box's variant: the
// moves by Enter and the arrows are posted, Left and Right step through the items while
// UpDown is on, Escape closes an open list, runs its handler otherwise, and always shows
// the field's value again.

#include <QComboBox>
#include <QStringList>

#include "components/db_control.h"
#include "components/input_convention.h"
#include "components/rx_db_combo_box_logic.h"

namespace zento {

class TCustomDBComboBox : public QComboBox,
                          public TInputConvention,
                          public TDBControl,
                          public TModified_Control {
  Q_OBJECT

 public:
  explicit TCustomDBComboBox(QWidget* parent = nullptr);
  ~TCustomDBComboBox() override;

  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool value) { link_.ReadOnly = value; }
  // A stored value matches an item (or value) only with the same case.
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool value) { case_sensitive_ = value; }
  TComboBoxStyle Style() const { return style_; }
  virtual void SetStyle(TComboBoxStyle style);
  QStringList Items() const;
  // Replaces the items and shows the field's value among them.
  void SetItems(const QStringList& items);
  int ItemIndex() const { return currentIndex(); }
  QString Text() const { return currentText(); }
  QString GetDataField() const { return DataField(); }

  // The value stored for what the combo box shows, and the other way round.
  virtual QString ComboValue() const;
  virtual void SetComboValue(const QString& value);

  // Sets or clears the mark of the operator's change and shows or hides the frame.
  void ShowFocusShape(bool value);
  bool Modified_Mark() const { return modified_; }
  bool Has_Modified_Mark() const override { return modified_; }
  void Reset_Modified_Mark() override { ShowFocusShape(false); }

  TNotifyEvent OnChange;
  TNotifyEvent OnClick;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  void showPopup() override;
  void hidePopup() override;

 protected:
  // What the combo box holds, for the value rules.
  TComboState State_Of(bool enable_values, const QStringList& values) const;
  // Shows the field's value (a changed field, another record, other items or values).
  void Data_Change();
  // Shows value by the value rules of that state: no operator change.
  void Show_Value(const QString& value, const TComboState& state);

  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool Convention_Popup_Open() const override;
  void Convention_Close_Popup() override { hidePopup(); }
  bool Convention_Read_Only() const override { return link_.ReadOnly; }

 private:
  void Update_Data();
  void Editing_Change();
  void Operator_Changed();
  void Operator_Selected(int index);
  void Edit_Text_Changed();
  void Select_All_Text();
  void Update_Frame();

  TComboBoxStyle style_ = csDropDownList;
  bool case_sensitive_ = false;
  bool modified_ = false;
  bool setting_ = false;  // the combo box shows a value itself: no operator change
  int last_index_ = -1;
};

class TRxDBComboBox : public TCustomDBComboBox {
  Q_OBJECT

 public:
  explicit TRxDBComboBox(QWidget* parent = nullptr);

  // The stored values of the items, index for index.
  QStringList Values() const { return values_; }
  void SetValues(const QStringList& values);
  // On: the combo box stores Values (and is a drop-down list); off: the item texts.
  bool EnableValues() const { return enable_values_; }
  void SetEnableValues(bool value);

  void SetStyle(TComboBoxStyle style) override;
  QString ComboValue() const override;
  void SetComboValue(const QString& value) override;

 private:
  QStringList values_;
  bool enable_values_ = true;
};

}  // namespace zento
