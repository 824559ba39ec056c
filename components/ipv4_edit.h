#pragma once
// TIPv4_Edit: the field of an IPv4 address, a TMyEdit that takes only what can become one
// (ipv4_edit_logic.h): digits and dots, four parts of 0..255.

#include "components/my_edit.h"

namespace zento {

class TIPv4_Edit : public TMyEdit {
 public:
  explicit TIPv4_Edit(QWidget* parent = nullptr);

  // The address in its plain form; empty while the text is not a whole address.
  QString Address() const;
};

}  // namespace zento
