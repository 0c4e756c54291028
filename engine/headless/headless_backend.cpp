#include "engine/headless/headless_backend.hpp"
