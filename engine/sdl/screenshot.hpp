#pragma once

#include <string>

namespace engine {

// Draws the current scene at Screen's size, off screen, and writes it as a PNG file. Needs
// no window or display. False with an error line when the file cannot be written.
bool SaveScreenshot(const std::string& pngPath);

} // namespace engine
