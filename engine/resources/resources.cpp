/*
 * Finds files by trying each root with each suffix and taking the first regular file. The roots
 * sit in one process-wide record that the setters fill and Reset empties. Loading, existence tests
 * and path resolution share this search; they differ in the suffixes they try and in whether they
 * read the file found.
 */
#include "engine/resources/resources.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/util/process_static.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Roots {
  std::optional<fs::path> base;
  std::vector<fs::path> overlays;
};

Roots& GetRoots() { return ProcessStatic<Roots>(ResetStep::Resources, &Resources::Reset); }

// The empty suffix comes last, so a path that already has its extension is still found, but
// "a.json" is first tried as "a.json.json".
constexpr std::array<std::string_view, 4> kTextSuffixes{".json", ".txt", ".bytes", ""};
constexpr std::array<std::string_view, 4> kByteSuffixes{".bytes", ".png", ".jpg", ""};
constexpr std::array<std::string_view, 6> kAnySuffixes{".json", ".txt", ".bytes", ".png", ".jpg", ""};

std::vector<fs::path> SearchRoots(ResourceRoot root) {
  const Roots& roots = GetRoots();
  std::vector<fs::path> result;
  auto add = [&](const fs::path& dir) {
    // With overlay "mod" and base "data", Classic searches mod/classic and then data/classic.
    result.push_back(root == ResourceRoot::Classic ? dir / "classic" : dir);
  };
  for (const auto& overlay : roots.overlays) {
    add(overlay);
  }
  if (roots.base) {
    add(*roots.base);
  }
  return result;
}

template <std::size_t N>
std::optional<fs::path> Find(std::string_view path, ResourceRoot root,
                             const std::array<std::string_view, N>& suffixes) {
  // Resource paths are relative to a root; an absolute one would escape every root.
  if (path.empty() || fs::path(path).is_absolute()) {
    return std::nullopt;
  }
  // Roots are the outer loop, so an overlay's .txt wins over the base's .json even though .json
  // comes first within a root.
  for (const auto& dir : SearchRoots(root)) {
    for (std::string_view suffix : suffixes) {
      fs::path candidate = dir / (std::string(path) + std::string(suffix));
      std::error_code ec;
      // The overload with an error code answers false for an entry that is missing or cannot be
      // examined, where the other one could throw and end the search.
      if (fs::is_regular_file(candidate, ec)) {
        return candidate;
      }
    }
  }
  return std::nullopt;
}

template <class Container>
std::optional<Container> ReadAll(const fs::path& file) {
  // Binary mode stops the platform from translating line endings, which would corrupt images and
  // other raw data.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    return std::nullopt;
  }
  return data;
}

} // namespace

void Resources::SetBaseDirectory(const std::filesystem::path& base) { GetRoots().base = base; }

void Resources::AddOverlay(const std::filesystem::path& root) { GetRoots().overlays.push_back(root); }

std::optional<std::string> Resources::LoadText(std::string_view path, ResourceRoot root) {
  auto file = Find(path, root, kTextSuffixes);
  if (!file) {
    return std::nullopt;
  }
  // The result is also nullopt when the file was found but cannot be opened; an empty file gives
  // an empty string instead.
  return ReadAll<std::string>(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path, ResourceRoot root) {
  auto file = Find(path, root, kByteSuffixes);
  if (!file) {
    return std::nullopt;
  }
  return ReadAll<std::vector<std::uint8_t>>(*file);
}

bool Resources::Exists(std::string_view path, ResourceRoot root) {
  return Find(path, root, kAnySuffixes).has_value();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, ResourceRoot root) {
  return Find(path, root, kAnySuffixes);
}

void Resources::Reset() {
  GetRoots() = Roots{};
}

} // namespace engine
