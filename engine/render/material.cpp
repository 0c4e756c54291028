/*
 * Stores shader values by name in two separate maps, so one name can hold both a float and a
 * vector. Reading an unset name gives a default and adds no entry.
 */
#include "engine/render/material.hpp"

namespace engine {

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

// operator[] needs the map's own key type, hence the string built here; lookups compare the view
// directly.
void Material::SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }

Vector4 Material::GetVector(std::string_view property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vector4{} : it->second;
}

void Material::SetVector(std::string_view property, Vector4 value) { vectors_[std::string(property)] = value; }

bool Material::HasProperty(std::string_view property) const {
  return floats_.count(property) != 0 || vectors_.count(property) != 0;
}

} // namespace engine
