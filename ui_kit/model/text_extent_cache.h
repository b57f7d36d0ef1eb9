#pragma once
// The extents of texts once measured, by text and font (face, size, weight): the painters ask
// the same texts at the same sizes again and again (each page of a print, each repaint, each
// fit tried), and shaping a text costs far more than drawing it. A full cache starts afresh,
// so a long run never grows it past its bound. Safe from any thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "ui_kit/model/gdi_types.h"

inline constexpr std::size_t TextExtentCache_MostEntries = 1u << 18;

class TextExtentCache {
 public:
  // The extent of the text in the font, from `measure()` the first time it is asked.
  template <typename Measure>
  Gdi_Size Get(const std::string& text, const Gdi_FontSpec& font, Measure&& measure) {
    Key key{text, font};
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      const auto it = extents_.find(key);
      if (it != extents_.end()) return it->second;
    }
    const Gdi_Size extent = measure();
    const std::lock_guard<std::mutex> lock(mutex_);
    ++misses_;
    if (extents_.size() >= TextExtentCache_MostEntries) extents_.clear();
    extents_.emplace(std::move(key), extent);
    return extent;
  }

  // The measurements made since the start (or the last Clear): what the cache could not answer.
  long long Misses() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return misses_;
  }
  std::size_t Size() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return extents_.size();
  }
  void Clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    extents_.clear();
    misses_ = 0;
  }

 private:
  struct Key {
    std::string text;
    Gdi_FontSpec font;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      std::size_t h = std::hash<std::string>{}(key.text);
      const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
      mix(std::hash<std::string>{}(key.font.face));
      mix(static_cast<std::size_t>(key.font.height));
      mix(static_cast<std::size_t>(key.font.bold) | static_cast<std::size_t>(key.font.italic) << 1 |
          static_cast<std::size_t>(key.font.underline) << 2);
      return h;
    }
  };

  mutable std::mutex mutex_;
  std::unordered_map<Key, Gdi_Size, KeyHash> extents_;
  long long misses_ = 0;
};
