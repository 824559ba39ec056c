#include "database/fb/fb_statement_cache.h"

#include "database/fb/fb_status.h"

namespace zento {

void FbPreparedStatement::release() {
  if (statement) {
    FbStatus status;
    statement->free(status.get());  // releases the statement on success
    if (status.failed()) statement->release();
  }
  if (input) input->release();
  if (output) output->release();
  *this = FbPreparedStatement();
}

std::optional<FbPreparedStatement> FbStatementCache::take(const QByteArray& text) {
  const auto found = byText_.find(text);
  if (found == byText_.end()) {
    ++misses_;
    return std::nullopt;
  }
  ++hits_;
  FbPreparedStatement prepared = found.value()->second;
  order_.erase(found.value());
  byText_.erase(found);
  return prepared;
}

void FbStatementCache::put(const QByteArray& text, FbPreparedStatement prepared) {
  if (capacity_ == 0) {
    prepared.release();
    return;
  }
  if (const auto found = byText_.find(text); found != byText_.end()) {
    found.value()->second.release();
    order_.erase(found.value());
    byText_.erase(found);
  }
  order_.emplace_front(text, prepared);
  byText_.insert(text, order_.begin());
  while (order_.size() > capacity_) {
    byText_.remove(order_.back().first);
    order_.back().second.release();
    order_.pop_back();
  }
}

void FbStatementCache::clear() {
  for (Entry& entry : order_) entry.second.release();
  order_.clear();
  byText_.clear();
}

}  // namespace zento
