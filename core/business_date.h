#pragma once
// The business date: the day the hotel's PMS reports while the PMS link is on, else today.

#include "platform/date_time.h"

namespace zento {

// The whole day (midnight) of Settings.FIAS_DATE while Settings.PROT_SYNC is on and the
// PMS has sent a date; else of today.
TDateTime Business_Date();

}  // namespace zento
