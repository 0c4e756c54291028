#pragma once

#include <optional>
#include <string>

// Both generations' backgrounds: a sprite decoded from the image bytes under a resource path.
// nullopt when there is nothing to decode; the loader itself reports why, in one error line.
std::optional<std::string> LoadBackgroundSprite(const std::string& path);
