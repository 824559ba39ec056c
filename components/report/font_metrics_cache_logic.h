#pragma once
// The metrics of the fonts a report uses, the last few kept: a grid printout has a font
// or two for each column, and measuring with a font's metrics is far cheaper than making
// them again for every text.

#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <vector>

namespace zento {

class TFontMetricsCache {
 public:
  const QFontMetricsF& Of(const QFont& font) {
    for (const Entry& entry : entries_)
      if (entry.font == font) return *entry.metrics;
    if (entries_.size() >= 16) entries_.erase(entries_.begin());
    entries_.push_back({font, std::make_unique<QFontMetricsF>(font)});
    return *entries_.back().metrics;
  }

 private:
  struct Entry {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
  };
  std::vector<Entry> entries_;
};

}  // namespace zento
