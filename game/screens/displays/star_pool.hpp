#pragma once

#include "framework/pools/velmo_object_pool.hpp"

// The UI stars that _StarCreater throws out; its template is a star with an image. Shared with
// the first generation's screens, so outside either namespace.
class StarPool final : public VelmoUtils::ObjectPool<StarPool> {};
