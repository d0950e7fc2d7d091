#pragma once
// The statements a connection has prepared, kept by their text so that the
// next run of the same text neither translates nor prepares it again. Bounded:
// past the limit the statement used least recently goes. Internal to
// src/platform/db.

#include <QHash>
#include <QString>
#include <functional>
#include <list>
#include <optional>

namespace db {

template <typename Entry>
class StatementCache {
 public:
  // release: called for each entry that leaves the cache (evicted, erased or
  // cleared), before it is destroyed.
  explicit StatementCache(size_t capacity, std::function<void(Entry&)> release = {})
      : capacity_(capacity), release_(std::move(release)) {}
  ~StatementCache() { clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The entry for the key, now the most recently used; null when absent.
  Entry* find(const QString& key) {
    auto it = index_.constFind(key);
    if (it == index_.constEnd()) return nullptr;
    auto node = *it;
    if (node != lru_.begin()) lru_.splice(lru_.begin(), lru_, node);
    return &node->second;
  }

  Entry& insert(const QString& key, Entry entry) {
    erase(key);
    lru_.emplace_front(key, std::move(entry));
    index_.insert(key, lru_.begin());
    while (lru_.size() > capacity_) {
      auto last = std::prev(lru_.end());
      index_.remove(last->first);
      if (release_) release_(last->second);
      lru_.erase(last);
    }
    return lru_.front().second;
  }

  // Takes the entry for the key out of the cache as it is (not released):
  // whoever takes it finalizes it or inserts it again. Null when absent.
  std::optional<Entry> take(const QString& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    auto node = *it;
    index_.erase(it);
    std::optional<Entry> out(std::move(node->second));
    lru_.erase(node);
    return out;
  }

  void erase(const QString& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    auto node = *it;
    index_.erase(it);
    if (release_) release_(node->second);
    lru_.erase(node);
  }

  void clear() {
    if (release_)
      for (auto& e : lru_) release_(e.second);
    lru_.clear();
    index_.clear();
  }

  template <typename Visit>
  void forEach(Visit visit) const {
    for (const auto& e : lru_) visit(e.first, e.second);
  }

  size_t size() const { return lru_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  using Node = std::pair<QString, Entry>;
  size_t capacity_;
  std::function<void(Entry&)> release_;
  std::list<Node> lru_;
  QHash<QString, typename std::list<Node>::iterator> index_;
};

}  // namespace db
