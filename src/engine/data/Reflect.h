/*
 * Turns member pointers into FieldInfo and MethodInfo entries whose lambdas read, copy or call a
 * component known only as Component*. RegisterComponent adds the TypeInfo to the registry first,
 * then lets T::Reflect fill it through a TypeBuilder, which picks FieldTraits by the member's type
 * at compile time. Plain values are stored as they are read, while object references are queued in
 * LoadContext::deferred and must be resolved once every object of the document exists. Copying
 * passes a CloneContext through the same traits, so references can be redirected to the copied
 * objects.
 */
#pragma once
// Field reflection helpers for component registration. Include only from .cpp
// files (pulls in the JSON library).
//
//   void Reflect(eng::TypeBuilder<Tool>& t) {
//     t.Field("speed", &Tool::speed).Field("targets", &Tool::targets).Method("Use", &Tool::Use);
//   }
#include <nlohmann/json.hpp>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/data/LoadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

namespace eng {

using json = nlohmann::json;

/// How one field type is read from scene data and copied by Instantiate.
/// Specialise for new field types (assets do, in their own headers).
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kKind = std::is_integral_v<T> ? "integer" : "number";
  // A number the field cannot hold (out of range, or an overflowing literal
  // read as infinity) is refused rather than wrapped or carried along.
  static bool Read(T& out, const json& j, LoadContext&) {
    if constexpr (std::is_integral_v<T>) {
      // Must come before the is_number_integer test, which is also true for unsigned values; a
      // number above the long long range would wrap there. For a 32-bit int field, 3000000000 is
      // above 2147483647 and is refused here.
      if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
      } else if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if constexpr (std::is_signed_v<T>) {
          if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
              v > static_cast<long long>(std::numeric_limits<T>::max()))
            return false;
        } else {
          // The sign is tested first, because casting -1 to unsigned would turn it into a huge
          // positive number.
          if (v < 0 || static_cast<unsigned long long>(v) > std::numeric_limits<T>::max()) return false;
        }
      } else {
        // A number with a fraction or exponent is stored as floating point, so even 2.0 is refused
        // for an integer field.
        return false;
      }
    } else {
      // Integers pass too, so 3 is valid for a float field. The limit is that of T: 1e39 fits a
      // double field but not a float one.
      if (!j.is_number()) return false;
      double d = j.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    }
    out = j.get<T>();
    return true;
  }
  static void Copy(T& d, const T& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<bool> {
  static constexpr const char* kKind = "boolean";
  static bool Read(bool& out, const json& j, LoadContext&) {
    // Only true and false pass; 0 and 1 are numbers in JSON and are refused.
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
  static void Copy(bool& d, const bool& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr const char* kKind = "string";
  static bool Read(std::string& out, const json& j, LoadContext&) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
  static void Copy(std::string& d, const std::string& s, const CloneContext&) { d = s; }
};

/// A finite number a float holds (false for anything else, an overflowing literal too).
bool ReadFloat(float& out, const json& j);
bool ReadVec2(Vec2& out, const json& j);
// Takes two or three numbers; with two, z becomes 0.
bool ReadVec3(Vec3& out, const json& j);
// Takes a hex string or an array of three or four numbers. Without a fourth, alpha is 1, so [1, 0,
// 0] gives {1, 0, 0, 1}. Array values are not clamped.
bool ReadColor(Color& out, const json& j);

template <>
struct FieldTraits<Vec2> {
  static constexpr const char* kKind = "[x, y]";
  static bool Read(Vec2& out, const json& j, LoadContext&) { return ReadVec2(out, j); }
  static void Copy(Vec2& d, const Vec2& s, const CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Vec3> {
  static constexpr const char* kKind = "[x, y, z]";
  static bool Read(Vec3& out, const json& j, LoadContext&) { return ReadVec3(out, j); }
  static void Copy(Vec3& d, const Vec3& s, const CloneContext&) { d = s; }
};
// Each key has two or four numbers, never three, so tangents are given as a pair or not at all. An
// empty array gives a curve built from no keys.
bool ReadCurve(AnimationCurve& out, const json& j);

template <>
struct FieldTraits<AnimationCurve> {
  static constexpr const char* kKind = "curve ([[time, value(, inTangent, outTangent)], ...])";
  static bool Read(AnimationCurve& out, const json& j, LoadContext&) { return ReadCurve(out, j); }
  static void Copy(AnimationCurve& d, const AnimationCurve& s, const CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Color> {
  static constexpr const char* kKind = "colour (\"#RRGGBB[AA]\" or [r, g, b, a])";
  static bool Read(Color& out, const json& j, LoadContext&) { return ReadColor(out, j); }
  static void Copy(Color& d, const Color& s, const CloneContext&) { d = s; }
};

/// Object references: an object path in the same document; null for none.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr const char* kKind = "object path";
  static bool Read(Ref<T>& out, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    // Taken now, because ctx.objectPath may name another object by the time the deferred step
    // runs.
    std::string where = ctx.Where();
    Ref<T>* target = &out;
    LoadContext* c = &ctx;
    // Captures raw pointers to the field and to the context, so both must stay at their addresses
    // until the deferred list has run. The path and location are captured as copies.
    ctx.deferred.push_back([target, path, where, c] {
      SceneObject* o = c->resolve ? c->resolve(path) : nullptr;
      if (!o) {
        c->errors.push_back(where + ": reference \"" + path + "\" names no object");
        return;
      }
      if constexpr (std::is_same_v<T, SceneObject>) {
        *target = o;
      } else {
        T* comp = o->GetComponent<T>();
        if (!comp) {
          c->errors.push_back(where + ": reference \"" + path + "\" has no component of the needed type");
          return;
        }
        *target = comp;
      }
    });
    // True means only that the value is a string. A path that names no object, or an object
    // without a T, shows up later in ctx.errors and leaves the reference as it was.
    return true;
  }
  // A reference to an object inside the copied tree becomes its copy; one to an object outside the
  // map keeps pointing at the original, and null stays null.
  static void Copy(Ref<T>& d, const Ref<T>& s, const CloneContext& ctx) { d = ctx.Remap(s.get()); }
};

/// Assets: a resource path string; null or "" for none.
template <class T>
struct FieldTraits<AssetRef<T>> {
  static constexpr const char* kKind = "resource path";
  static bool Read(AssetRef<T>& out, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out = AssetRef<T>();
      return true;
    }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    // Stores the path without loading; the asset is loaded when the field is first used. The
    // resource entry below keeps its own copy of the path, so its existence test does not depend
    // on this field.
    out = AssetRef<T>(path);
    if (!path.empty())
      ctx.resources.push_back({ResourceTraits<T>::kKind, path, ctx.Where(), [path] { return Resources::Exists<T>(path); }});
    return true;
  }
  // Copies the loaded pointer along with the path, so a copy made after the first use shares the
  // same asset.
  static void Copy(AssetRef<T>& d, const AssetRef<T>& s, const CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kKind = "list";
  static bool Read(std::vector<T>& out, const json& j, LoadContext& ctx) {
    if (!j.is_array()) return false;
    // Deferred reference writes point into the vector: size it once, never grow it later.
    out.clear();
    out.resize(j.size());
    // Each element goes through the traits of its own type, so lists of references or of lists
    // work too. The first bad element makes the whole field fail.
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldTraits<T>::Read(out[i], j[i], ctx)) return false;
    return true;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneContext& ctx) {
    d.clear();
    d.resize(s.size());
    // Copies element by element rather than by assigning the vector, so that references in the
    // list are remapped one at a time.
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
  }
};

// Fills a TypeInfo owned by someone else, which must outlive the builder. Entries are appended in
// call order, and the methods return the builder so that calls can be chained.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& Field(const char* name, F C::*member) {
    // The member may be declared in a base C of T. The lambdas cast to T without a run-time check,
    // so they must be given only components that are a T.
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<F>::kKind;
    f.read = [member](Component* c, const json& j, LoadContext& ctx) {
      return FieldTraits<F>::Read(static_cast<T*>(c)->*member, j, ctx);
    };
    f.copy = [member](Component* d, const Component* s, const CloneContext& ctx) {
      FieldTraits<F>::Copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A number field that must lie above `floor` (a size that divides, say).
  template <class F, class C>
  TypeBuilder& FieldAbove(const char* name, F C::*member, F floor) {
    static_assert(std::is_base_of_v<C, T> && std::is_arithmetic_v<F>);
    // Field supplies the name and the copy function; the description and the reader of the entry
    // just added are then replaced.
    Field(name, member);
    FieldInfo& f = info_.fields.back();
    std::ostringstream kind;
    kind << "a finite number above " << floor;
    f.kind = kind.str();
    f.read = [member, floor](Component* c, const json& j, LoadContext& ctx) {
      // Reads into a local first, so a refused number leaves the member unchanged. The floor
      // itself is excluded: with floor 0, 0 is refused and 0.5 is taken.
      F v{};
      if (!FieldTraits<F>::Read(v, j, ctx) || !(v > floor)) return false;
      static_cast<T*>(c)->*member = v;
      return true;
    };
    return *this;
  }

  /// An enum field given in data by member name (exact case) or number.
  template <class E, class C>
  TypeBuilder& Enum(const char* name, E C::*member, std::vector<std::string> names) {
    FieldInfo f;
    f.name = name;
    f.kind = "enum";
    f.read = [member, names](Component* c, const json& j, LoadContext&) {
      // The position in `names` is the enum value, so the enumerators must count up from 0 in the
      // same order. With names {"Off", "On"}, both 1 and "On" give value 1, while 2 and "on" are
      // refused.
      if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v >= static_cast<int>(names.size())) return false;
        static_cast<T*>(c)->*member = static_cast<E>(v);
        return true;
      }
      if (!j.is_string()) return false;
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == j.get<std::string>()) {
          static_cast<T*>(c)->*member = static_cast<E>(i);
          return true;
        }
      return false;
    };
    f.copy = [member](Component* d, const Component* s, const CloneContext&) {
      static_cast<T*>(d)->*member = static_cast<const T*>(s)->*member;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The parameter type of the member function picks the overload, which fixes the argument kind
  // recorded for the method and the conversion its wrapper applies.
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*fn)()) {
    return AddMethod(name, MessageArg::Kind::None, [fn](Component* c, const MessageArg&) {
      Call(c, [&] { return (static_cast<T*>(c)->*fn)(); });
    });
  }
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*fn)(int)) {
    return AddMethod(name, MessageArg::Kind::Int, [fn](Component* c, const MessageArg& a) {
      // A float argument is cut toward zero, so 2.7 calls the method with 2. Kinds other than
      // Float use `i`, which is 0 unless set.
      int v = a.kind == MessageArg::Kind::Float ? static_cast<int>(a.f) : a.i;
      Call(c, [&] { return (static_cast<T*>(c)->*fn)(v); });
    });
  }
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*fn)(float)) {
    return AddMethod(name, MessageArg::Kind::Float, [fn](Component* c, const MessageArg& a) {
      float v = a.kind == MessageArg::Kind::Int ? static_cast<float>(a.i) : a.f;
      Call(c, [&] { return (static_cast<T*>(c)->*fn)(v); });
    });
  }
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*fn)(bool)) {
    return AddMethod(name, MessageArg::Kind::Bool, [fn](Component* c, const MessageArg& a) {
      // An int counts as true when it is not 0; other kinds use `b`, which is false unless set.
      bool v = a.kind == MessageArg::Kind::Int ? a.i != 0 : a.b;
      Call(c, [&] { return (static_cast<T*>(c)->*fn)(v); });
    });
  }
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*fn)(const std::string&)) {
    return AddMethod(name, MessageArg::Kind::String, [fn](Component* c, const MessageArg& a) {
      // The string is passed whatever the kind, so a call without an argument hands over the
      // default empty one.
      Call(c, [&] { return (static_cast<T*>(c)->*fn)(a.s); });
    });
  }
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*fn)(std::string)) {
    return AddMethod(name, MessageArg::Kind::String, [fn](Component* c, const MessageArg& a) {
      Call(c, [&] { return (static_cast<T*>(c)->*fn)(a.s); });
    });
  }
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*fn)(SceneObject*)) {
    return AddMethod(name, MessageArg::Kind::Object, [fn](Component* c, const MessageArg& a) {
      // `obj` is null unless the caller set it, so a method bound this way must accept null.
      Call(c, [&] { return (static_cast<T*>(c)->*fn)(a.obj); });
    });
  }

  /// Adds the fields and methods a base class reflects.
  template <class Base>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
    // The base builder writes into the same TypeInfo. FindField and FindMethod return the first
    // match, so an entry T added before Inherit wins over a base entry of the same name. An Order
    // call in the base also sets T's order, so T's own Order must come after Inherit to win.
    TypeBuilder<Base> base(info_);
    Base::Reflect(base);
    return *this;
  }

  /// Lower runs earlier in creation and in every update phase.
  TypeBuilder& Order(int order) {
    info_.order = order;
    return *this;
  }

 private:
  template <class F>
  static void Call(Component* c, F&& f) {
    using R = decltype(f());
    // Must be decided at compile time, since a void result could not be passed to StartRoutine.
    // Results other than a Routine are dropped.
    if constexpr (std::is_same_v<R, Routine>) {
      c->StartRoutine(f());  // routine methods bound in data start as routines on the bound component
    } else {
      f();
    }
  }
  TypeBuilder& AddMethod(const char* name, MessageArg::Kind k, std::function<void(Component*, const MessageArg&)> fn) {
    MethodInfo m;
    m.name = name;
    m.arg = k;
    m.invoke = std::move(fn);
    info_.methods.push_back(std::move(m));
    return *this;
  }
  TypeInfo& info_;
};

/// Registers T under `name`; T must have `static void Reflect(TypeBuilder<T>&)`
/// (it may call Base::Reflect through Inherit).
template <class T>
TypeInfo& RegisterComponent(const char* name) {
  TypeInfo info;
  info.name = name;
  info.type = typeid(T);
  info.typeKey = TypeKeyOf<T>();
  info.create = [] { return std::unique_ptr<Component>(new T()); };
  // Added before Reflect runs, because the builder must write into the entry the registry keeps.
  // On a second registration this fresh `info` with empty lists replaces the old contents, so
  // fields and methods are not listed twice.
  TypeInfo& added = TypeRegistry::Get().Add(std::move(info));
  TypeBuilder<T> b(added);
  T::Reflect(b);
  return added;
}

}  // namespace eng
