/*
 * Shows a modal list of device kinds and returns the chosen one as a number. Button, double click
 * and Enter all lead to OkBtnClick, which turns the list row into a kind and closes the window;
 * Cancel and Esc close it without a choice.
 */
#include "roomwindows/form_select_device.h"

#include <QKeyEvent>
#include <QListWidget>

#include "components/loading_state.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "roomwindows/form_select_device_logic.h"

namespace zento {

namespace {

constexpr int Select_Device_Width = 240;
constexpr int Select_Device_Info_Box = 64;

}  // namespace

TForm_Select_Device::TForm_Select_Device(QWidget* parent) : TRoom_Dialog(parent) {
  setObjectName(QStringLiteral("Form_Select_Device"));
  const int language = Active_Language();
  const TSelect_Device_Captions captions = Select_Device_Captions(language);
  setWindowTitle(captions.Title);

  Title_Label = new TMyLabel(this);
  Title_Label->setObjectName(QStringLiteral("Title_Label"));
  Title_Label->SetCaption(captions.Title);
  Title_Label->setAlignment(Qt::AlignCenter);
  Title_Label->setGeometry(6, 4, Select_Device_Width - 12, 20);
  L = new QListWidget(this);
  L->setObjectName(QStringLiteral("L"));
  L->addItems(Device_Kind_Items(language));
  // Starts on the first kind, so Enter works without a click beforehand.
  L->setCurrentRow(0);
  L->setGeometry(6, 26, Select_Device_Width - 12, 200);
  QObject::connect(L, &QListWidget::itemDoubleClicked, this, [this] { OkBtnClick(); });
  OkBtn = new TRxSpeedButton(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->SetCaption(captions.Select);
  OkBtn->setGeometry(6, 232, 110, 30);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(captions.Cancel);
  CancelBtn->setGeometry(Select_Device_Width - 6 - 110, 232, 110, 30);
  CancelBtn->OnClick = [this](QObject*) { reject(); };
  setFixedSize(Select_Device_Width, 268);
  Run_Loaded_Steps(this);
}

TForm_Select_Device::~TForm_Select_Device() = default;

void TForm_Select_Device::OkBtnClick() {
  // Without the database the window stays open and kind_ is left as it was.
  if (!Database_Ready(Select_Device_Info_Box)) return;
  // A row can be current without being selected, for instance after Ctrl and a click took the
  // selection off. It then counts as no row, -1, and the window is accepted all the same.
  kind_ = Device_Kind_Of_Row(L->currentItem() && L->currentItem()->isSelected() ? L->currentRow() : -1);
  accept();
}

bool TForm_Select_Device::Form_Key(QKeyEvent* key) {
  // Combinations with Ctrl or Alt are left unhandled, while Shift makes no difference here.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    OkBtnClick();
    return true;
  }
  return false;
}

int Select_Device_Kind(QWidget* owner, const QRect& rect) {
  TForm_Select_Device form(owner);
  form.Place_At(owner, rect, 0, 0);
  // -1 lies outside the kinds Save_New_Special takes, so a cancelled choice cannot save anything.
  if (form.exec() != QDialog::Accepted) return -1;
  return form.Kind();
}

}  // namespace zento
