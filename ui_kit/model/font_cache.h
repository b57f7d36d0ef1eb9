#pragma once
// The policy of the process-wide font cache, kept apart from the fonts themselves so that
// it is tested without a display: at most 31 fonts, found by descriptor (face without
// regard to letter case), the least recently used dropped first. Last use is whole seconds
// of Time_Now, so tests fix it with Time_SetNowFunction. UI thread only, no lock.
#include <algorithm>
#include <vector>

#include "core/time_value.h"
#include "ui_kit/model/gdi_types.h"

inline constexpr int FontCache_MaxFonts = 31;

template <typename Font>
class Gdi_FontCacheList {
 public:
  struct Entry {
    Gdi_FontSpec spec;
    Font font;
    TimeValue last_use = 0;
  };

  // The cached font of the descriptor, made by `create(spec)` when missing. A full cache
  // first drops its two least recently used fonts.
  template <typename Create>
  Font Get(const Gdi_FontSpec& spec, Create&& create) {
    Trim();
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return Gdi_FontSpec_Matches(e.spec, spec); });
    if (it == entries_.end()) {
      entries_.push_back(Entry{spec, create(spec), 0});
      it = entries_.end() - 1;
    }
    it->last_use = Time_Now();
    return it->font;
  }

  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  void Trim() {
    if (static_cast<int>(entries_.size()) < FontCache_MaxFonts) return;
    DropLeastRecentlyUsed();
    while (static_cast<int>(entries_.size()) >= FontCache_MaxFonts - 1) DropLeastRecentlyUsed();
  }
  // The earliest last use; among equal moments the one nearest the head.
  void DropLeastRecentlyUsed() {
    auto oldest = std::min_element(
        entries_.begin(), entries_.end(),
        [](const Entry& a, const Entry& b) { return a.last_use < b.last_use; });
    if (oldest != entries_.end()) entries_.erase(oldest);
  }

  std::vector<Entry> entries_;
};
