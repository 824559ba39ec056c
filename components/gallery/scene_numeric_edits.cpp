// Scene "numeric_edits": currency edits without the focus (display format), focused
// (plain edit text), disabled, and a numeric edit with its button.


#include "components/custom_num_edit.h"
#include "components/form_base.h"
#include "components/gallery/gallery_scenes.h"
#include "components/loading_state.h"

namespace {

using namespace zento;

// Passes the same two last arguments for all rows, so the fields of the scene line up.
void Add_Row(QWidget* form, int y, const QString& caption, QWidget* field) {
  zento::gallery::Place_Row(form, y, caption, field, 205, 160);
}

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->setWindowTitle("Numeric edits");
  form->resize(400, 230);

  auto* price = new TCurrencyEdit(form.get());
  price->setObjectName("PriceEdit");
  // The part before the semicolon formats positive amounts and the part after it negative ones,
  // which the refund below uses. The comma asks for thousands grouping and 0.00 for two decimals.
  price->SetDisplayFormat(QString::fromUtf8(",0.00 €;-,0.00 €"));
  price->SetValue(1234.5);
  Add_Row(form.get(), 12, "Left: display format", price);

  auto* refund = new TCurrencyEdit(form.get());
  refund->setObjectName("RefundEdit");
  refund->SetDisplayFormat(QString::fromUtf8(",0.00 €;-,0.00 €"));
  refund->SetValue(-87.25);
  Add_Row(form.get(), 46, "Left: negative", refund);

  // Gets no display format, as it is the field that shows its plain edit text. Shown looks it up
  // by the object name set here.
  auto* deposit = new TCurrencyEdit(form.get());
  deposit->setObjectName("DepositEdit");
  deposit->SetValue(2500.75);
  Add_Row(form.get(), 80, "Focused: plain edit text", deposit);

  auto* disabled = new TCurrencyEdit(form.get());
  disabled->setObjectName("DisabledEdit");
  disabled->SetDisplayFormat(QString::fromUtf8(",0.00 €;-,0.00 €"));
  disabled->SetValue(50);
  disabled->setEnabled(false);
  Add_Row(form.get(), 114, "Disabled", disabled);

  auto* nights = new TCustomNumEdit(form.get());
  nights->setObjectName("NightsEdit");
  nights->SetDecimalPlaces(0);
  // The minimum is set before the value, and 3 lies above it, so the limit has no reason to change
  // the value.
  nights->SetMinValue(1);
  nights->SetValue(3);
  Add_Row(form.get(), 148, "Numeric edit with its button", nights);

  auto* centred = new TCurrencyEdit(form.get());
  centred->setObjectName("CentredEdit");
  centred->SetAlignment(Qt::AlignHCenter);
  centred->SetValue(19.9);
  Add_Row(form.get(), 182, "Centred", centred);

  // Placed after the last row, so that it runs with all fields created and filled.
  Run_Loaded_Steps(form.get());
  return form;
}

// Sets the focus once the window exists on screen; with DepositEdit focused, the other fields
// remain in their left state. If the name is not found, the focus stays as it was.
void Shown(QWidget& window) {
  window.activateWindow();
  if (auto* deposit = window.findChild<TCurrencyEdit*>("DepositEdit")) deposit->setFocus();
}

const zento::gallery::Scene_Registrar registrar{
    "numeric_edits", "currency edits left, focused, disabled, centred; a numeric edit", Build,
    Shown};

}  // namespace
