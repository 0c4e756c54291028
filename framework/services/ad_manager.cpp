#include "framework/services/ad_manager.hpp"

bool ADManager::ShowInter(const std::string&) { return false; }
