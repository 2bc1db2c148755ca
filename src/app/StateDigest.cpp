/*
 * Folds the random generator's fingerprint and a depth-first walk of the active and then the
 * persistent scene into one 64-bit hash. Order counts: swapping two differing siblings changes the
 * digest just as moving an object does.
 */
#include "app/StateDigest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

namespace hc {
namespace {

// FNV-1a, fed with length-prefixed names so that no two trees share a byte stream.
class Hash {
 public:
  void Bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    // Hashes the raw bytes, so T must have no padding.
    Bytes(&v, sizeof v);
  }
  void Text(const std::string& s) {
    Value(static_cast<uint64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Floats(std::initializer_list<float> fs) {
    for (float f : fs) {
      uint32_t bits;
      // Exact bits are compared: 0.0 and -0.0 are equal as floats but hash differently.
      std::memcpy(&bits, &f, sizeof bits);
      Value(bits);
    }
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

void Walk(Hash& h, const eng::SceneObject& o, const eng::SceneObject* skip) {
  if (&o == skip) return;
  h.Text(o.name());
  h.Value(o.activeSelf());
  eng::Vec3 p = o.localPosition(), s = o.localScale();
  eng::Quat q = o.localRotation();
  h.Floats({p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z});
  if (auto* rect = o.GetComponent<eng::RectTransform>()) h.Floats({rect->sizeDelta().x, rect->sizeDelta().y});
  // The count marks where the child list ends; without it, A holding B would hash like A followed
  // by its sibling B.
  h.Value(static_cast<uint64_t>(o.childCount()));
  for (auto& child : o.children()) Walk(h, *child, skip);
}

}  // namespace

std::string StateDigest(const eng::Engine& engine, const eng::SceneObject* skip) {
  Hash h;
  h.Value(eng::Random::Fingerprint());
  for (const eng::Scene* scene : {engine.activeScene(), engine.persistentScene()}) {
    if (!scene) continue;
    h.Text(scene->name());
    for (auto& root : scene->roots()) Walk(h, *root, skip);
  }
  char hex[17];
  // Zero padding keeps the text at 16 digits.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.value()));
  return hex;
}

}  // namespace hc
