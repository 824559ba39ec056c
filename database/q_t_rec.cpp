#include "database/q_t_rec.h"

#include "database/data_module.h"

namespace zento {

TQ_T_rec::TQ_T_rec(bool auto_commit) {
  if (!dm1 || !dm1->New_Query_And_Trans(auto_commit, query, transaction)) Release();
}

TQ_T_rec::~TQ_T_rec() { Release(); }

void TQ_T_rec::Release() {
  if (query) query->Close();
  if (transaction && transaction->isActive()) transaction->commit();
  query.reset();
  transaction.reset();
}

}  // namespace zento
