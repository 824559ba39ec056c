#include "core/business_date.h"

#include "core/settings.h"

namespace zento {

// Until the PMS sends its first business date (FIAS_DATE still 0) the computer's date
// stands in: day 0 (30 Dec 1899) would make every departure lie ahead and every guest
// count as staying.
TDateTime Business_Date() {
  return Settings.PROT_SYNC && Settings.FIAS_DATE != 0 ? Date_Of(Settings.FIAS_DATE) : Date();
}

}  // namespace zento
