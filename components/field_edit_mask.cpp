/*
 * Keeps the mask last applied together with its translation, which reading the text back needs.
 */
#include "components/field_edit_mask.h"

#include <QLineEdit>

#include "platform/format_settings.h"

namespace zento {

void TField_Edit_Mask::Apply(QLineEdit& edit, const QString& mask) {
  // source_ starts empty, so an empty mask applied first leaves the edit untouched.
  if (mask == source_) return;
  source_ = mask;
  const auto settings = Format_Settings();
  mask_ = Translate_Edit_Mask(mask, settings->TimeSeparator, settings->DateSeparator);
  edit.setInputMask(mask_.qt_mask);
}

QString TField_Edit_Mask::Text_Of(const QLineEdit& edit) const {
  if (mask_.qt_mask.isEmpty()) return edit.text();
  return Masked_Text(edit.displayText(), mask_);
}

}  // namespace zento
