#pragma once
// The PMS icon's three pictures of the status bar, our own drawings (20x20): PMS_IMG the
// link ready (or not used), PMS_ACTIVE_IMG a record just came, PMS_INACTIVE_IMG the link
// is not ready.

#include <QPixmap>
#include <QString>

#include "core/services/pms_interfaces.h"

namespace zento {

QPixmap Pms_Status_Picture(TPms_Picture picture);
// "PMS_IMG", "PMS_ACTIVE_IMG", "PMS_INACTIVE_IMG"; empty for none.
QString Pms_Status_Picture_Name(TPms_Picture picture);

}  // namespace zento
