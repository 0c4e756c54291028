#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which generation's files a path names: both read level files of the same name in their own
// formats, so each has its own root.
enum class ResourceRoot { Main, Classic };

// Text and bytes by resource path without extension ("Data/level1"). Roots are searched in
// order: each overlay (--assets, in the order given), then the shipped base. Main reads a root
// itself, Classic its "classic/" subfolder. Within a root the first existing file wins:
//   text:  <path>.json, <path>.txt, <path>.bytes, <path>
//   bytes: <path>.bytes, <path>.png, <path>.jpg, <path>
// Misses are never cached, so a missing path answers nullopt each time. Set up the roots at
// start-up, before reading from other threads.
class Resources final {
 public:
  Resources() = delete;

  static void SetBaseDirectory(const std::filesystem::path& base);
  static void AddOverlay(const std::filesystem::path& root);

  static std::optional<std::string> LoadText(std::string_view path, ResourceRoot root = ResourceRoot::Main);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path,
                                                            ResourceRoot root = ResourceRoot::Main);
  // Exists and Resolve accept a file of either kind: the text candidates, then .png and .jpg.
  static bool Exists(std::string_view path, ResourceRoot root = ResourceRoot::Main);
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      ResourceRoot root = ResourceRoot::Main);

  // Forgets the base and the overlays.
  static void Reset();
};

} // namespace engine
