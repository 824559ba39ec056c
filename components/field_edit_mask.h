#pragma once
// The edit mask a field gives the line edit that edits it: translated with the regional
// time and date separators, set only when it changes (a new input mask rewrites the
// edit's text), and the edit's text read back through it.

#include <QString>

#include "components/edit_mask_logic.h"

class QLineEdit;

namespace zento {

class TField_Edit_Mask {
 public:
  // An empty mask takes the edit's mask away.
  void Apply(QLineEdit& edit, const QString& mask);
  // The edit's text as the program reads it: the plain text without a mask.
  QString Text_Of(const QLineEdit& edit) const;

 private:
  QString source_;
  TEditMask mask_;
};

}  // namespace zento
