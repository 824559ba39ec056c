#include "core/business_date.h"

#include "core/settings.h"

namespace zento {

TDateTime Business_Date() { return Settings.PROT_SYNC ? Date_Of(Settings.FIAS_DATE) : Date(); }

}  // namespace zento
