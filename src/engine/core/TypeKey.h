#pragma once
// TypeKey: a small integer per C++ type, handed out on first use, so
// component lookups compare integers instead of walking RTTI. CastTable<T>
// remembers, per concrete component type, whether it is a T and where the T
// part sits, so a lookup by a base class or an interface costs one table
// read after the first time a pair is seen.
//
// Main thread only: the tables grow while the scene is being walked.
#include <cstdint>
#include <typeindex>
#include <vector>

namespace eng {

using TypeKey = std::uint32_t;
/// No type: a component not attached to an object yet. Real keys start at 1.
constexpr TypeKey kNoTypeKey = 0;

namespace detail {
TypeKey NewTypeKey();
/// The key of a concrete type known only at run time (components attached without their static type).
TypeKey TypeKeyOfRtti(std::type_index type);
}  // namespace detail

/// The key of T; the same value for the whole process.
template <class T>
TypeKey TypeKeyOf() {
  static const TypeKey key = detail::NewTypeKey();
  return key;
}

namespace detail {

/// Per queried type T: for each concrete key, "not learnt yet", "not a T",
/// or the byte offset from the object's Object base to its T part.
template <class T>
struct CastTable {
  static constexpr std::int32_t kUnknown = INT32_MIN;
  static constexpr std::int32_t kNotA = INT32_MIN + 1;
  static std::vector<std::int32_t>& Row() {
    static std::vector<std::int32_t> row;
    return row;
  }
};

}  // namespace detail
}  // namespace eng
