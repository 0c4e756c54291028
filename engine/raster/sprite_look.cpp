/*
 * Turns a sprite path into a shape and a colour. FromPath returns the look registered for the
 * whole path if there is one; otherwise it splits the path with Words and matches the words
 * against the keyword lists, shape first and then colour. PanelShapeOf matches words the same way
 * but does not consult the registered looks.
 */
#include "engine/raster/sprite_look.hpp"

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "engine/render/sprites.hpp"

namespace engine {
namespace {

constexpr Color kNeutralGrey{0.62f, 0.63f, 0.66f, 1.0f};

struct NamedColor {
  std::string_view word;
  Color color;
};

// The order counts when a word fits two entries: "redblue" starts with one and ends with the
// other, and red is found first.
constexpr std::array<NamedColor, 10> kColors{{
    {"red", {0.90f, 0.20f, 0.22f, 1.0f}},
    {"yellow", {0.98f, 0.84f, 0.18f, 1.0f}},
    {"blue", {0.20f, 0.46f, 0.95f, 1.0f}},
    {"green", {0.24f, 0.78f, 0.32f, 1.0f}},
    {"purple", {0.64f, 0.30f, 0.86f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"black", {0.10f, 0.10f, 0.12f, 1.0f}},
    {"grey", {0.50f, 0.50f, 0.52f, 1.0f}},
    {"gray", {0.50f, 0.50f, 0.52f, 1.0f}},
    {"orange", {1.0f, 0.56f, 0.12f, 1.0f}},
}};

constexpr std::array<std::string_view, 2> kCircleWords{"bubble", "ball"};
// Words that merely start or end with a keyword match too, so "crossbar" is a rectangle.
constexpr std::array<std::string_view, 5> kRectangleWords{"wall", "bar", "board", "background", "rect"};

// A word names the keyword when it is the keyword or starts or ends with it, so run-together
// names ("bluebubble", "healthbar") count. "ground" words are not round.
bool Names(std::string_view word, std::string_view keyword) {
  if (word.size() < keyword.size()) return false;
  if (word.starts_with(keyword)) return true;
  if (!word.ends_with(keyword)) return false;
  // Keeps "background" and "playground" from passing as "round", while "rounded" was already
  // accepted by its start.
  return !(keyword == "round" && word.ends_with("ground"));
}

template <class Words>
bool AnyNames(const std::vector<std::string>& words, const Words& keywords) {
  for (const std::string& word : words) {
    for (std::string_view keyword : keywords) {
      if (Names(word, keyword)) return true;
    }
  }
  return false;
}

using NamedLooks = std::map<std::string, SpriteLook, std::less<>>;

// The transparent std::less<> lets Named search with a string_view without building a string.
NamedLooks& Registered() { return ProcessStatic<SpriteLook, NamedLooks>(); }

} // namespace

void SpriteLook::RegisterNamed(std::string path, SpriteLook look) {
  // Has to come before the next line, which moves path away.
  Sprites::Add(path);
  Registered()[std::move(path)] = std::move(look);
}

// The pointer leads into the map: adding other paths leaves it valid, and registering the same
// path again changes the look behind it.
const SpriteLook* SpriteLook::Named(std::string_view path) {
  const NamedLooks& looks = Registered();
  auto it = looks.find(path);
  return it == looks.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLook::NamedPaths() {
  std::vector<std::string> paths;
  for (const auto& [path, look] : Registered()) paths.push_back(path);
  return paths;
}

std::vector<std::string> SpriteLook::Words(std::string_view path) {
  std::vector<std::string> words;
  std::string current;
  char previous = '\0';
  for (char c : path) {
    // The character tests are undefined for negative values, which a plain char can hold.
    auto uc = static_cast<unsigned char>(c);
    if (!std::isalpha(uc)) {
      if (!current.empty()) words.push_back(std::move(current));
      // A moved-from string has unspecified contents, so it is emptied before the next word.
      current.clear();
    } else {
      // A run of capitals is not split: "HPBar" becomes "hpbar", which still matches "bar" by its
      // end.
      if (std::isupper(uc) && std::islower(static_cast<unsigned char>(previous)) && !current.empty()) {
        words.push_back(std::move(current));
        current.clear();
      }
      current.push_back(static_cast<char>(std::tolower(uc)));
    }
    previous = c;
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

SpriteLook SpriteLook::FromPath(std::string_view path) {
  if (const SpriteLook* named = Named(path)) return *named;
  std::vector<std::string> words = Words(path);
  SpriteLook look;
  // Circle words are tried first, so "Ball/wall" is a circle, as is a path with no shape word by
  // the default of look.
  if (AnyNames(words, kCircleWords)) {
    look.shape = Shape::Circle;
  } else if (AnyNames(words, std::array<std::string_view, 1>{"arrow"})) {
    look.shape = Shape::Triangle;
  } else if (AnyNames(words, kRectangleWords)) {
    look.shape = Shape::Rectangle;
  }
  look.color = kNeutralGrey;
  // Walks backwards so the last colour wins: "Red/BlueBubble" gives bubble, then blue, and stops
  // there.
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    for (const NamedColor& named : kColors) {
      if (Names(*word, named.word)) {
        look.color = named.color;
        return look;
      }
    }
  }
  return look;
}

SpriteLook::PanelShape SpriteLook::PanelShapeOf(std::string_view path) {
  std::vector<std::string> words = Words(path);
  // Tested before "round", so a path with both words becomes an ellipse.
  if (AnyNames(words, std::array<std::string_view, 1>{"circle"})) return PanelShape::Circle;
  if (AnyNames(words, std::array<std::string_view, 1>{"round"})) return PanelShape::Rounded;
  return PanelShape::Rectangle;
}

} // namespace engine
