#pragma once
// For tests that look at a one-line answer itself: asked through TypedValue_Ask like any
// question, read as the text typed, unchanged and never refused.
#include <optional>
#include <string>

#include "core/typed_number.h"

inline TypedReader<std::string> AsTyped_Reader() {
  return TypedRead_By<std::string>(TypedKind::Text, [](const std::string& typed) { return std::optional(typed); });
}

// `ask`'s question with `caption` and `initial`: the answer as typed, nullopt on Cancel.
inline std::optional<std::string> AsTyped_Ask(const TypedAsk& ask, const std::string& caption,
                                              const std::string& initial, const std::string& note = "") {
  return TypedValue_Ask(ask, AsTyped_Reader(), caption, note, initial, 1, TypedKeeps::OldValue)
      .Either([](const std::string& typed) { return std::optional(typed); }, [] { return std::optional<std::string>(); });
}
