#include "mainwindow/ifc_forwarding.h"

#include "core/services/pms_interfaces.h"
#include "core/settings.h"

namespace zento {

void TIfc_Forwarding::Start() {
  if (started_ || !Settings.DO_FC) return;
  started_ = true;
  Pms_Interfaces().Open_IFC_DB();
}

void TIfc_Forwarding::Stop() {
  if (!started_) return;
  started_ = false;
  Pms_Interfaces().Close_IFC_DB();
}

}  // namespace zento
