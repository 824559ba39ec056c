#pragma once
// The schema a new database starts from: the domains, the base tables ROOMS, STAFF and
// LOG, the four settings tables and the first rows, at version Schema_Version_Baseline.
// The version steps (schema_steps.h) build everything else on top of it, the same way
// they bring an old installation's database up to date.

#include "database/fb/fb_error.h"

namespace zento {

class FbAttachment;

// Runs the baseline script on a new, empty database: the definitions in one transaction,
// then the rows in a second. False (with the error) when a statement fails; the caller
// then drops the half-made file.
bool createBaselineSchema(FbAttachment& attachment, FbError* error = nullptr);

}  // namespace zento
