/*
 * Limits typing to text that can still grow into an IPv4 address, by a validator that the edit
 * owns.
 */
#include "components/ipv4_edit.h"

#include "components/ipv4_edit_logic.h"

#include <QValidator>

namespace zento {

namespace {

class TIPv4_Validator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (!IPv4_Text_Acceptable(input)) return Invalid;
    // "10.1" is Intermediate: it may stand but is not complete.
    return Is_IPv4_Address(input) ? Acceptable : Intermediate;
  }
};

}  // namespace

TIPv4_Edit::TIPv4_Edit(QWidget* parent) : TMyEdit(parent) {
  setValidator(new TIPv4_Validator(this));
  // Four parts of three digits and three dots: 12 + 3.
  setMaxLength(15);
}

QString TIPv4_Edit::Address() const { return Normal_IPv4_Address(Text()); }

}  // namespace zento
