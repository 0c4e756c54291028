#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Demangled name of a type with its namespaces dropped ("VelmoUtils::Foo<Bar>" -> "Foo<Bar>"),
// the way the game names objects after their component type.
std::string ShortTypeName(const std::type_info& type);
// Demangled name with namespaces, for error lines.
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ShortTypeName(typeid(T));
}

} // namespace engine
