#include "database/batch_queue.h"

#include "database/fb/fb_error.h"
#include "database/fb/fb_transaction.h"

namespace zento {

bool Run_In_Own_Transaction(FbTransaction& transaction, const std::function<bool(FbError& error)>& execute,
                            FbError& error) {
  error.clear();
  if (transaction.start() && execute(error) && transaction.commit()) return true;
  if (!error.isSet()) error = transaction.lastError();
  if (transaction.isActive()) transaction.rollback();
  return false;
}

}  // namespace zento
