/*
 * Holds the one shared environment; without a Language function, Language_Flag answers.
 */
#include "workstation/staff/ws_staff_env.h"

#include "workstation/client_settings.h"

namespace zento::ws {

TWs_Staff_Env Ws_Staff_Env;

int TWs_Staff_Env::Lang() const { return Language ? Language() : Language_Flag; }

}  // namespace zento::ws
