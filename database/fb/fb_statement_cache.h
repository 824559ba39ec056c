#pragma once
// The statements an attachment has prepared and no statement object uses at the moment,
// kept by their SQL text so that a routine called again does not prepare again. Bounded:
// past the capacity the statement used longest ago is freed first. A statement is taken
// out while a statement object uses it (two objects of one text each get their own) and
// put back when that object lets it go.
//
// Data definition invalidates what was prepared before it (and a kept statement would
// keep its tables in use), so the attachment clears the cache before any of it runs.

#include <QByteArray>
#include <QHash>

#include <cstddef>
#include <list>
#include <optional>

namespace Firebird {
class IMessageMetadata;
class IStatement;
}  // namespace Firebird

namespace zento {

// One prepared statement of the client with what its prepare found out. Holds one
// reference to each of its objects.
struct FbPreparedStatement {
  Firebird::IStatement* statement = nullptr;
  Firebird::IMessageMetadata* input = nullptr;
  Firebird::IMessageMetadata* output = nullptr;
  unsigned type = 0;
  unsigned flags = 0;

  // Frees the statement on the client and drops the references; empty afterwards.
  void release();
};

class FbStatementCache {
 public:
  static constexpr std::size_t Default_Capacity = 128;

  explicit FbStatementCache(std::size_t capacity = Default_Capacity) : capacity_(capacity) {}
  ~FbStatementCache() { clear(); }
  FbStatementCache(const FbStatementCache&) = delete;
  FbStatementCache& operator=(const FbStatementCache&) = delete;

  // The kept statement of this text, taken out of the cache; nothing when none is kept.
  std::optional<FbPreparedStatement> take(const QByteArray& text);
  // Keeps a statement no object uses any more as the newest; an older one of the same
  // text, and the oldest past the capacity, are freed.
  void put(const QByteArray& text, FbPreparedStatement prepared);
  // Frees every kept statement.
  void clear();

  std::size_t size() const { return order_.size(); }
  std::size_t capacity() const { return capacity_; }
  // Statements taken out of the cache and statements prepared because none was kept,
  // since the attachment was made (for measurements and tests).
  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }

 private:
  using Entry = std::pair<QByteArray, FbPreparedStatement>;
  std::list<Entry> order_;  // newest first
  QHash<QByteArray, std::list<Entry>::iterator> byText_;
  std::size_t capacity_;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
};

}  // namespace zento
