#pragma once
// Component registry: each component type registers its name, a factory, its
// scene-data fields and the methods that scene data (buttons, animation
// events, messages) may call by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/TypeKey.h"

namespace eng {

class Component;
class SceneObject;
class Object;
struct LoadContext;

/// Argument of a by-name call from data or code.
struct MessageArg {
  enum class Kind { None, Int, Float, String, Bool, Object } kind = Kind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  SceneObject* obj = nullptr;
};

/// Remaps references while a tree is copied (template object -> its copy).
struct CloneContext {
  std::unordered_map<const Object*, Object*> map;
  template <class T> T* Remap(T* p) const {
    if (!p) return p;
    auto it = map.find(static_cast<const Object*>(p));
    return it == map.end() ? p : static_cast<T*>(it->second);
  }
};

struct FieldInfo {
  std::string name;
  std::string kind;  // readable type name for error messages
  std::function<bool(Component*, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component*, const Component*, const CloneContext&)> copy;
};

struct MethodInfo {
  std::string name;
  MessageArg::Kind arg = MessageArg::Kind::None;
  std::function<void(Component*, const MessageArg&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  TypeKey typeKey = kNoTypeKey;  // TypeKeyOf<the component class>
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  int order = 0;  // lower runs first (creation and every update phase)
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  TypeInfo& Add(TypeInfo info);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* Find(TypeKey key) const;
  std::vector<const TypeInfo*> All() const;
  void Clear();

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<TypeInfo*> byKey_;  // indexed by TypeKey
};

/// Invokes a registered method on one component; false when it has none of that name.
bool InvokeMethod(Component* c, std::string_view method, const MessageArg& arg);

}  // namespace eng
