/*
 * Turns each interstitial request into an event carrying its placement, then answers false
 * whatever the listeners do.
 */
#include "framework/services/ad_manager.hpp"

#include "engine/util/process_static.hpp"

engine::Event<const std::string&>& ADManager::onInterRequested() {
  return engine::ProcessStatic<ADManager, engine::Event<const std::string&>>();
}

bool ADManager::ShowInter(const std::string& position) {
  onInterRequested().Raise(position);
  return false;
}
