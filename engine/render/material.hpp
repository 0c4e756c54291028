#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/vector.hpp"

namespace engine {

// Named shader properties of a renderer or a UI graphic, as the game sets them ("_Fill",
// "_Ratio", "_Radius", "_ScreenClipRect", "_MainTex" offset). Drawing reads what it knows.
class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  Vector4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 value);
  bool HasProperty(std::string_view property) const;

  Vector2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  Vector2 mainTextureOffset_;
};

} // namespace engine
