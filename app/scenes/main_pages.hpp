#pragma once

#include "engine/core/transform.hpp"
#include "game/screens/main_pages/main_gallery_page.hpp"
#include "game/screens/main_pages/main_home_page.hpp"

namespace app {

// The main window's home and gallery pages, each a "home page" or "gallery page" object that
// fills content. Both are built off: the window initialises and shows them as pages.
Test_Version::_MainHomePage* PlaceHomePage(engine::Transform* content);
Test_Version::_MainGalleryPage* PlaceGalleryPage(engine::Transform* content);

// Where the gallery reads its chapters.
inline constexpr const char* kChapterListPath = "chapterInfos";

} // namespace app
