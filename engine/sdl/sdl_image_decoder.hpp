#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/image_decoder.hpp"

namespace engine {

// Decodes pictures with SDL's image library; needs no window or video subsystem.
class SdlImageDecoder final : public ImageDecoder {
 public:
  std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes) override;
};

} // namespace engine
