/*
 * Builds the modal FIAS settings window from the table in form_fias_settings_logic, so row i,
 * entry i of checks_ or edits_ and value i of TFias_Setting_Values belong to the same setting. The
 * constructor lays out the rows, wires the handlers and has FormCreate fill the controls from the
 * globals. Ticking a box or typing a time-out changes no global until Btn_OkClick passes Values()
 * to Fias_Setting_Save. The KO button follows its check box through FIAS_Need_KO_FieldChange.
 */
#include "pms/windows/form_fias_settings.h"

#include <QKeyEvent>

#include <algorithm>
#include <vector>

#include "components/loading_state.h"
#include "components/my_check_box.h"
#include "components/my_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "pms/windows/form_ko_data.h"

namespace zento {
namespace {

constexpr int Fias_Row_Height = 22;
constexpr int Fias_Number_Left = 8;
constexpr int Fias_Control_Left = 36;
constexpr int Fias_Edit_Left = 250;
constexpr int Fias_Min_Marker_Left = 360;
constexpr int Fias_Top = 10;

TMyLabel* Fias_Label(QWidget* parent, const QString& name, const QString& caption, int x, int y) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(name);
  label->SetCaption(caption);
  label->adjustSize();
  label->move(x, y + (Fias_Row_Height - label->height()) / 2);
  return label;
}

}  // namespace

TForm_Fias_Settings::TForm_Fias_Settings(QWidget* parent) : TPms_Dialog(parent) {
  setObjectName(QStringLiteral("Form_Fias_Settings"));
  setWindowTitle(QStringLiteral("Fias Extra Settings (technician only)"));
  int y = Fias_Top;
  int number = 0;
  // The markers stand right of the widest check box, whatever the font makes of it.
  std::vector<TMyLabel*> markers;
  int marker_left = Fias_Min_Marker_Left;
  // Rows are 24 pixels apart, starting at 10: entry 9 sits at 226, and after the twenty entries y
  // is 490, from which the buttons below take their place.
  for (int i = 0; i < Fias_Setting_Count; ++i, y += Fias_Row_Height + 2) {
    const TFias_Setting_Control& c = Fias_Setting_Controls()[std::size_t(i)];
    const QString hint = Fias_Setting_Hint(i);
    if (c.Flag) {
      // Counts the check boxes alone, so the numbers skip the time-outs: entry 10 shows "11)" and
      // entry 14, after three edits, shows "12)".
      ++number;
      Fias_Label(this, QStringLiteral("Number_Label%1").arg(number), QStringLiteral("%1)").arg(number),
                 Fias_Number_Left, y);
      auto* box = new TMyCheckBox(QString::fromLatin1(c.Caption), this);
      box->setObjectName(QString::fromLatin1(c.Control));
      box->move(Fias_Control_Left, y);
      // The widest box so far decides: a size hint of 380 gives 36 + 380 + 8 = 424, while one of
      // 200 leaves the minimum of 360.
      marker_left = std::max(marker_left, Fias_Control_Left + box->sizeHint().width() + 8);
      box->setToolTip(hint);
      checks_[std::size_t(i)] = box;
    } else {
      TMyLabel* label = Fias_Label(this, QString::fromLatin1(c.Control) + QStringLiteral("_Label"),
                                   QString::fromLatin1(c.Caption), Fias_Control_Left, y);
      label->setToolTip(hint);
      auto* edit = new TMyRxSpinEdit(this);
      edit->setObjectName(QString::fromLatin1(c.Control));
      edit->SetAllow_Negatives(false);
      edit->Increment = 100;
      edit->setGeometry(Fias_Edit_Left, y, 100, Fias_Row_Height);
      edits_[std::size_t(i)] = edit;
    }
    if (Fias_Setting_Needs_Restart(i)) {
      TMyLabel* marker = Fias_Label(this, QStringLiteral("Marker_Label%1").arg(i), QStringLiteral("*"),
                                    Fias_Min_Marker_Left, y);
      marker->setToolTip(hint);
      markers.push_back(marker);
    }
  }
  // The boxes get a common width that ends 4 pixels before the markers: with marker_left 424 it is
  // 384, from 36 to 420. Entries with an edit have no box here.
  for (TMyCheckBox* box : checks_)
    if (box) box->resize(marker_left - Fias_Control_Left - 4, Fias_Row_Height);
  // The markers were made at a provisional x, because their column is known only after the last
  // box has been measured.
  for (TMyLabel* marker : markers) marker->move(marker_left, marker->y());
  // Found by the object name taken from the table, so this must follow the loop, and the text must
  // match the table's Control name; the pointer is dereferenced just below.
  FIAS_Need_KO_Field = findChild<TMyCheckBox*>(QStringLiteral("FIAS_Need_KO_Field"));
  KO_Settings_Btn = new TRxSpeedButton(this);
  KO_Settings_Btn->setObjectName(QStringLiteral("KO_Settings_Btn"));
  KO_Settings_Btn->SetCaption(QStringLiteral("KO Settings"));
  KO_Settings_Btn->setGeometry(marker_left + 16, FIAS_Need_KO_Field->y(), 100, Fias_Row_Height);
  y += 8;
  Btn_Ok = new TRxSpeedButton(this);
  Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
  Btn_Ok->SetCaption(QStringLiteral("Save"));
  Btn_Ok->setGeometry(Fias_Control_Left, y, 120, 28);
  Btn_Cancel = new TRxSpeedButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->SetCaption(QStringLiteral("[Esc] Close"));
  Btn_Cancel->setGeometry(Fias_Edit_Left, y, 120, 28);
  setFixedSize(marker_left + 124, y + 40);

  KO_Settings_Btn->OnClick = [this](QObject*) { KO_Settings_BtnClick(); };
  Btn_Ok->OnClick = [this](QObject*) { Btn_OkClick(); };
  Btn_Cancel->OnClick = [this](QObject*) { Btn_CancelClick(); };
  for (const char* name : {"FIAS_Need_KO_Field", "FIAS_Need_SI_Field", "FIAS_GI_NEED_WS_Field", "FIAS_GO_NEED_WS_Field",
                           "FIAS_GC_NEED_WS_Field"})
    findChild<TMyCheckBox*>(QString::fromLatin1(name))->OnChanged = [this](QObject*) { FIAS_Need_KO_FieldChange(); };
  Run_Loaded_Steps(this);
  FormCreate();
}

TForm_Fias_Settings::~TForm_Fias_Settings() = default;

void TForm_Fias_Settings::FormCreate() {
  const TFias_Setting_Values values = Fias_Setting_Current();
  for (int i = 0; i < Fias_Setting_Count; ++i) {
    if (checks_[std::size_t(i)]) checks_[std::size_t(i)]->SetChecked(values[std::size_t(i)] != 0);
    if (edits_[std::size_t(i)]) edits_[std::size_t(i)]->SetAsInteger(values[std::size_t(i)]);
  }
  // Sets the button for the loaded value directly instead of relying on SetChecked to raise
  // OnChanged.
  FIAS_Need_KO_FieldChange();
}

void TForm_Fias_Settings::FIAS_Need_KO_FieldChange() {
  KO_Settings_Btn->setEnabled(FIAS_Need_KO_Field->Checked());
}

void TForm_Fias_Settings::KO_Settings_BtnClick() { Show_KO_Data(this, KO_Settings_Btn->geometry()); }

TFias_Setting_Values TForm_Fias_Settings::Values() const {
  TFias_Setting_Values values{};
  // Exactly one of the two arrays has a control at each index, so a null box means that the entry
  // is an edit.
  for (int i = 0; i < Fias_Setting_Count; ++i)
    values[std::size_t(i)] = checks_[std::size_t(i)] ? int32_t(checks_[std::size_t(i)]->Checked())
                                                     : int32_t(edits_[std::size_t(i)]->AsInteger());
  return values;
}

void TForm_Fias_Settings::Btn_OkClick() {
  // Without a ready database nothing is set or stored, and the window stays open with the entries
  // as typed.
  if (!Database_Ready()) return;
  Fias_Setting_Save(Values());
  accept();
}

bool TForm_Fias_Settings::Form_Key(QKeyEvent* key) {
  if (key->key() != Qt::Key_Escape || !Btn_Cancel->isEnabled()) return false;
  reject();
  return true;
}

void Show_Fias_Settings(QWidget* owner, const QRect& rect) {
  TForm_Fias_Settings form(owner);
  form.Place_At(owner, rect, 0, pmDropDown);
  form.exec();
}

}  // namespace zento
