#pragma once
// TCustomComboEdit: a single-line edit with a small button inside its right edge that
// runs a handler (a file dialog) or drops a popup window down under the edit. The base of
// the file-name, numeric and date edits; it carries the input convention of the own
// controls (input_convention.h), with the popup's differences: Enter closes an open popup
// taking its value before it acts, Escape closes it without, the arrows move the focus
// only while it is closed (and only with UpDown, which is off here by default).

#include <QKeyCombination>
#include <QLineEdit>
#include <QPixmap>
#include <QPainter>
#include <QPointer>
#include <QVariant>

#include "components/color_logic.h"
#include "components/custom_combo_edit_logic.h"
#include "components/input_convention.h"
#include "components/notify_event.h"

namespace zento {

class TEditButton;
class TPopupWindow;

class TCustomComboEdit : public QLineEdit, public TInputConvention {
  Q_OBJECT

 public:
  explicit TCustomComboEdit(QWidget* parent = nullptr);
  ~TCustomComboEdit() override;

  // The button: its width (0 hides it), glyph and the key that clicks it.
  int ButtonWidth() const { return button_width_; }
  void SetButtonWidth(int width);
  TGlyphKind GlyphKind() const { return glyph_kind_; }
  void SetGlyphKind(TGlyphKind kind);
  void SetGlyph(const QPixmap& glyph);  // switches to gkCustom
  QKeyCombination ClickKey() const { return click_key_; }
  void SetClickKey(QKeyCombination key) { click_key_ = key; }
  QString ButtonHint() const;
  void SetButtonHint(const QString& hint);
  TEditButton* Button() const { return button_; }

  // ReadOnly: nothing may be changed; DirectInput off: only the button or popup changes
  // the text. The edit window is read-only while either says so. The data-aware edits
  // answer their data link's flag.
  virtual bool ReadOnly() const { return read_only_; }
  virtual void SetReadOnly(bool read_only);
  bool DirectInput() const { return direct_input_; }
  void SetDirectInput(bool direct_input);
  bool Button_Ignores_ReadOnly = false;

  // The popup opens whenever the edit takes the focus (with Always_Except_First: except
  // the first time).
  bool AlwaysDropDown = false;
  bool Always_Except_First = false;
  TPopupAlign PopupAlign = epaRight;

  TNotifyEvent OnButtonClick;
  TNotifyEvent OnChange;

  TPopupWindow* Popup() const { return popup_; }
  bool GetPopupVisible() const;
  // Selects the whole text only with direct input.
  void SelectAll();

  virtual void OpenPopup(bool lock_text);
  virtual void ClosePopup(bool accept);
  // What a press on the button does (ClickKey too).
  virtual void ButtonClicked();

 protected:
  // The class's own glyph for gkDefault (none in the base).
  virtual QPixmap DefaultGlyph() const { return {}; }
  // Descendants that have a popup create it and hand it over here.
  void SetPopup(TPopupWindow* popup);
  // The data-aware edits keep the edit window read-only while their record is not being
  // edited, whatever ReadOnly says.
  void Set_Inner_Read_Only(bool value);

  virtual void ShowPopup(QPoint origin);
  virtual void HidePopup();
  virtual void PopupTextChanged();
  virtual bool ApprovePopupValue(const QVariant&) { return true; }
  virtual void WritePopupValue(const QVariant& value);
  virtual QVariant ReadPopupValue() const;
  virtual void PopupChange() {}
  virtual void TakeValue(const QVariant& value);
  // The text changed (not by the popup's own writing): fires OnChange.
  virtual void Change();
  // A paste the rules allowed (keys and context menu); the numeric edit checks the result.
  virtual void Paste_Text() { paste(); }

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Convention_Read_Only() const override { return ReadOnly(); }
  bool Convention_Popup_Open() const override { return GetPopupVisible(); }
  void Convention_Close_Popup() override { ClosePopup(true); }

 private:
  void Place_Button();
  void Rebuild_Glyph();
  void Update_Window_Read_Only();
  bool May_Paste() const;
  bool May_Cut() const;
  bool Inside_Popup_Family(QObject* object) const;

  TEditButton* button_;
  TPopupWindow* popup_ = nullptr;
  int button_width_ = 21;
  TGlyphKind glyph_kind_ = gkDefault;
  QPixmap custom_glyph_;
  QKeyCombination click_key_{Qt::AltModifier, Qt::Key_Down};
  bool read_only_ = false;
  bool inner_read_only_ = false;
  bool direct_input_ = true;
  bool opened_by_focus_ = false;
  bool focused_once_ = false;
  bool filtering_ = false;  // the press filter of an open popup is installed
  bool taking_value_ = false;
  bool leaving_ = false;  // losing the focus
};

}  // namespace zento

namespace zento {

// Paints the text of a combo edit whose own window does not draw it (the numeric edit
// without the focus): the edit's frame and colour, then the text at the family's
// margins and alignment.
void Paint_Combo_Text(TCustomComboEdit& edit, QPainter& painter, const QString& text,
                      Qt::Alignment alignment);

}  // namespace zento

namespace zento {

// A value the family refuses (an invalid file name, a number outside its range): an
// error box with the refusal's text through the dialog seam.
void Show_Refusal(const QString& text);

}  // namespace zento
