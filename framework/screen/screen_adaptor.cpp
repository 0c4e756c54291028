/*
 * Asks the engine for 60 frames per second at wake-up.
 */
#include "framework/screen/screen_adaptor.hpp"

#include "engine/core/application.hpp"

void ScreenAdaptor::Awake() { engine::Application::SetTargetFrameRate(kTargetFrameRate); }
