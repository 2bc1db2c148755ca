/*
 * Keeps one TypeInfo per name and finds it again by name, C++ type or type key. byName_ owns the
 * entries, while byType_ and byKey_ hold plain pointers to them, so Clear empties all three
 * together. InvokeMethod goes from a component to its TypeInfo and on to the method of the given
 * name.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace eng {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  TypeInfo* raw = nullptr;
  auto it = byName_.find(info.name);
  if (it != byName_.end()) {
    // Registering twice (tests set up the registry repeatedly) replaces the entry in place.
    *it->second = std::move(info);
    raw = it->second.get();
  } else {
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    raw = owned.get();
    // `info` has been moved from, so the key is read through `raw`, which still points at the same
    // heap object after `owned` is moved.
    byName_.emplace(raw->name, std::move(owned));
  }
  byType_[raw->type] = raw;
  if (raw->typeKey != kNoTypeKey) {
    // Key 5 with 3 slots grows the table to 6. Skipped keys hold null, which Find returns as not
    // registered.
    if (byKey_.size() <= raw->typeKey) byKey_.resize(raw->typeKey + 1, nullptr);
    byKey_[raw->typeKey] = raw;
  }
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(TypeKey key) const { return key < byKey_.size() ? byKey_[key] : nullptr; }

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

void TypeRegistry::Clear() {
  byName_.clear();
  byType_.clear();
  byKey_.clear();
}

bool InvokeMethod(Component* c, std::string_view method, const MessageArg& arg) {
  const TypeInfo* t = c ? c->typeInfo() : nullptr;
  if (!t) return false;
  const MethodInfo* m = t->FindMethod(method);
  if (!m) return false;
  // The kind of `arg` is not compared with m->arg here; the stored wrapper converts it.
  m->invoke(c, arg);
  return true;
}

}  // namespace eng
