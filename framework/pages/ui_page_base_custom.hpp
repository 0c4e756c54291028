#pragma once

#include "framework/pages/ui_page_base.hpp"

// The first generation's page base: the fields and behaviour of the second generation's.
class UIPageBase_Custom : public VelmoUtils::UIPageBase {};
