#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/services/json_lines_analytics.hpp"

namespace engine::testing {

// An analytics event's parameter as text: a string as it is, a whole number in decimal; "?"
// for another kind, "<absent>" when the event has no such key.
inline std::string Param(const JsonLinesAnalytics::Event& event, const std::string& key) {
  for (const auto& p : event.parameters) {
    if (p.key != key) continue;
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* i = std::get_if<std::int32_t>(&p.value)) return std::to_string(*i);
    return "?";
  }
  return "<absent>";
}

} // namespace engine::testing
