/*
 * Emits, moves and draws 2D particles, and keeps the shared list of enabled emitters. Update
 * passes the scaled frame time to Simulate, which ages and moves the live particles and then lets
 * AdvanceEmission walk the cycle and add new ones through Emit and EmitOne. Play, Stop and Clear
 * gather their targets with ActiveTree and change each emitter's own state. Draw serves emitters
 * on a canvas and DrawWorldParticles the others; both build a map to the screen and hand it to
 * DrawParticles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

// ------------------------------------------------------------ scene data

template <>
struct FieldTraits<FloatRange> {
  static constexpr const char* kKind = "number or [min, max]";
  static bool Read(FloatRange& out, const json& j, LoadContext&) {
    if (j.is_number()) {
      out = FloatRange(j.get<float>());
      return true;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    // The order of the two numbers is not checked here, because Pick sorts the ends before it
    // draws a value.
    out = FloatRange(j[0].get<float>(), j[1].get<float>());
    return true;
  }
  static void Copy(FloatRange& d, const FloatRange& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<ParticleBurst> {
  static constexpr const char* kKind = "burst ({\"time\": s, \"count\": n} or [s, n])";
  static bool Read(ParticleBurst& out, const json& j, LoadContext&) {
    const json* t = nullptr;
    const json* n = nullptr;
    if (j.is_array() && j.size() == 2) {
      t = &j[0];
      n = &j[1];
    } else if (j.is_object() && j.contains("time") && j.contains("count")) {
      t = &j["time"];
      n = &j["count"];
    } else {
      return false;
    }
    // The count is range-checked as a long long before it is narrowed to int. A fractional form
    // such as 5.0 is refused, since the JSON library stores it as a float.
    if (!t->is_number() || !n->is_number_integer() || n->get<long long>() < 0 || n->get<long long>() > 1000000) return false;
    out.time = t->get<float>();
    out.count = n->get<int>();
    return true;
  }
  static void Copy(ParticleBurst& d, const ParticleBurst& s, const CloneContext&) { d = s; }
};

// The label lists of the two enums follow the order of the enumerators in the header, so keep both
// in step when adding a value.
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Enum("simulationSpace", &ParticleSystem::simulationSpace, {"Local", "World"})
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Enum("shape", &ParticleSystem::shape, {"Point", "Circle", "Cone"})
      .Field("radius", &ParticleSystem::radius)
      .Field("angle", &ParticleSystem::angle)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
      .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}

void RegisterParticleComponents() { RegisterComponent<ParticleSystem>("ParticleSystem"); }

// ------------------------------------------------------------ listing

namespace {

// Marks an emitter that is not in the list; it equals the initial value of slot_ in the header.
constexpr size_t kNoSlot = static_cast<size_t>(-1);

// The list holds plain pointers and owns nothing, so an emitter must take itself out before it
// dies.
std::vector<ParticleSystem*>& Listed() {
  static std::vector<ParticleSystem*> list;
  return list;
}

// Keeps the x and y parts of the matrix's x axis, y axis and translation rows, and drops z.
Affine2 AffineOf(const Mat4& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]}; }

// Orthographic cameras map the z = 0 plane affinely, so three points give the map.
Affine2 CameraAffine(const Camera& cam) {
  // The images of the two unit steps become the axes and the image of the origin the offset. With
  // orthographicSize 5 on a screen 1000 pixels high, an unrotated camera gives 100 pixels per
  // unit, so x is (100, 0) and y is (0, 100).
  Vec3 o = cam.WorldToScreenPoint({0, 0, 0});
  Vec3 x = cam.WorldToScreenPoint({1, 0, 0}) - o;
  Vec3 y = cam.WorldToScreenPoint({0, 1, 0}) - o;
  return {x.x, x.y, y.x, y.y, o.x, o.y};
}

// Ends given the wrong way round still work: [5, 2] picks between 2 and 5.
float Pick(RandomStream& rng, const FloatRange& r) { return rng.Range(std::min(r.min, r.max), std::max(r.min, r.max)); }

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Listed(); }

ParticleSystem::ParticleSystem() { raycastTarget = false; }

// Covers an emitter destroyed while still listed. Closing the gap moves later entries down by one,
// so their stored slots are rewritten: without slot 1 of four, the old slots 2 and 3 become 1 and
// 2.
ParticleSystem::~ParticleSystem() {
  if (slot_ == kNoSlot) return;
  auto& l = Listed();
  l.erase(l.begin() + static_cast<std::ptrdiff_t>(slot_));
  for (size_t i = slot_; i < l.size(); ++i) l[i]->slot_ = i;
  slot_ = kNoSlot;
}

// ------------------------------------------------------------ lifecycle

void ParticleSystem::OnEnable() {
  Graphic::OnEnable();
  if (slot_ == kNoSlot) {
    slot_ = Listed().size();
    Listed().push_back(this);
  }
  // Play also reaches child emitters, so a child may be started by its parent and again by its own
  // OnEnable; PlaySelf ignores the second call.
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Graphic::OnDisable();
  // Listed in enable order (world emitters with equal sortingOrder draw in it), so erase in place.
  if (slot_ != kNoSlot) {
    auto& l = Listed();
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(slot_));
    for (size_t i = slot_; i < l.size(); ++i) l[i]->slot_ = i;
    slot_ = kNoSlot;
  }
  // Reactivation starts afresh, as a newly shown effect would.
  StopSelf();
  particles_.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// ------------------------------------------------------------ control

std::vector<ParticleSystem*> ParticleSystem::ActiveTree() {
  // The walk starts at the children, so this emitter is entered by hand and comes first.
  std::vector<ParticleSystem*> tree{this};
  for (auto& child : gameObject()->children()) child->GetComponentsInChildren<ParticleSystem>(tree, false);
  return tree;
}

void ParticleSystem::Play() {
  for (ParticleSystem* ps : ActiveTree()) ps->PlaySelf();
}

void ParticleSystem::Stop() {
  for (ParticleSystem* ps : ActiveTree()) ps->StopSelf();
}

void ParticleSystem::Clear() {
  for (ParticleSystem* ps : ActiveTree()) {
    ps->particles_.clear();
    // An emitter that is still emitting stays in play and refills. One whose emission has ended
    // has nothing left to show, so it stops counting as playing.
    if (!ps->emitting_) ps->playing_ = false;
  }
}

// After Stop a new cycle can begin at once, beside the particles still finishing. After a
// non-looping cycle ends by itself, playing_ holds until the last particle dies, and Play does
// nothing until then.
void ParticleSystem::PlaySelf() {
  if (playing_) return;  // a second Play must not restart the cycle or repeat its bursts
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // Works on a sorted copy because AdvanceEmission moves through the bursts with one forward
  // index. Changes to bursts during play take effect at the next Play that starts a cycle.
  cycleBursts_ = bursts;
  std::stable_sort(cycleBursts_.begin(), cycleBursts_.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  rng_.Seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : Random::NextSeed());
}

void ParticleSystem::StopSelf() {
  emitting_ = false;
  playing_ = false;
}

void ParticleSystem::Emit(int count) {
  // The room left may be negative when maxParticles was lowered below the live count; the loop
  // then emits nothing.
  count = std::min(count, maxParticles - particleCount());
  for (int i = 0; i < count; ++i) EmitOne();
}

// ------------------------------------------------------------ simulation

void ParticleSystem::EmitOne() {
  // The random draws below run in a fixed order: shape, lifetime, speed, size. Reordering them, or
  // adding one, changes the pattern a given randomSeed produces.
  if (particleCount() >= maxParticles) return;
  Vec2 pos, dir;
  switch (shape) {
    case Shape::Point: {
      float a = rng_.Range(0.0f, 360.0f) * kDeg2Rad;
      dir = {std::cos(a), std::sin(a)};
      break;
    }
    case Shape::Circle: {
      float a = rng_.Range(0.0f, 360.0f) * kDeg2Rad;
      dir = {std::cos(a), std::sin(a)};
      // A random value of 0.25 lands at half the radius, and that inner disc holds a quarter of
      // the area.
      pos = dir * (radius * std::sqrt(rng_.Value()));  // uniform over the disc
      break;
    }
    case Shape::Cone: {
      float a = rng_.Range(-angle, angle) * kDeg2Rad;
      // Angle 0 points along +y and positive angles lean towards -x: 25 degrees gives about
      // (-0.42, 0.91).
      dir = {-std::sin(a), std::cos(a)};
      pos = {rng_.Range(-radius, radius), 0};
      break;
    }
  }
  Particle p;
  // The floor keeps age / lifetime defined in CurrentSize and CurrentColor.
  p.lifetime = std::max(Pick(rng_, startLifetime), 1e-4f);
  float speed = Pick(rng_, startSpeed);
  p.startSize = Pick(rng_, startSize);
  p.startColor = startColor;
  if (simulationSpace == SimulationSpace::World) {
    p.position = gameObject()->TransformPoint(Vec3(pos)).xy();
    // The direction is only rotated, so the object's scale moves the spawn point but does not
    // change the speed.
    p.velocity = (gameObject()->rotation() * Vec3(dir)).xy() * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::AdvanceEmission(double dt) {
  // The lower bound gives every pass of the loop a cycle with some length to advance through, even
  // for a duration of 0.
  const double cycle = std::max(duration, 0.01f);
  double remaining = dt;
  for (int guard = 0; emitting_ && remaining > 0 && guard < 10000; ++guard) {
    // Each step stops at the end of the cycle, so a long frame is split. With a cycle of 5, time
    // 4.9 and dt 0.3, the steps are 0.1 and then 0.2 in the next cycle.
    double step = std::min(remaining, cycle - time_);
    double end = time_ + step;
    // A burst fires once the step reaches its time, so one at 0 fires in the first step. One later
    // than the cycle's length is not reached.
    while (nextBurst_ < cycleBursts_.size() && cycleBursts_[nextBurst_].time <= end + 1e-9) {
      Emit(cycleBursts_[nextBurst_].count);
      ++nextBurst_;
    }
    emitCarry_ += std::max(rateOverTime, 0.0f) * step;
    // At 10 per second and 0.016 s frames the carry grows by 0.16; the seventh frame reaches 1.12,
    // emits one particle and keeps 0.12.
    double whole = std::floor(emitCarry_ + 1e-9);  // sums of frame steps land a hair under whole counts
    emitCarry_ -= whole;
    // Limited before the cast so that a huge rate cannot overflow int. The surplus has already
    // left the carry and is not made up later.
    Emit(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
    time_ = end;
    remaining -= step;
    if (time_ >= cycle - 1e-9) {
      if (looping) {
        time_ = 0;
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;  // frozen at time scale 0
  // Survivors are packed towards the front in place. Their order is kept, and with it the order in
  // which they are drawn.
  size_t kept = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position: from rest with gravity -10 and dt 0.1, velocity becomes -1
    // and the particle moves -0.1.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  // Emission comes after the movement, so new particles are first shown at age 0 where they were
  // emitted.
  if (emitting_) AdvanceEmission(dt);
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World) return Vec3(p.position);
  return gameObject()->TransformPoint(Vec3(p.position));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  // The multipliers may exceed 1; only the life fraction is clamped. A startSize of 2 with
  // multipliers (1, 0) gives 1 at half life.
  return p.startSize * LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, Clamp01(p.age / p.lifetime));
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  return p.startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
}

// ------------------------------------------------------------ drawing

void ParticleSystem::DrawParticles(Renderer& r, const Affine2& toScreen, float alpha, const Color* override) const {
  Sprite* s = sprite.get();
  Texture* tex = s ? s->texture.get() : nullptr;
  Rect uv = s ? s->uv() : Rect(0, 0, 1, 1);
  // Size is the height of the quad and the sprite's proportions set its width: a 2:1 sprite at
  // size 1 is drawn 2 wide and 1 high.
  float aspect = s && s->rect.height > 0 ? s->rect.width / s->rect.height : 1;
  for (const Particle& p : particles_) {
    float size = CurrentSize(p);
    if (size <= 0) continue;
    Color c = CurrentColor(p);
    // The override replaces the colour but keeps the particle's own alpha as a factor, so a shadow
    // fades with its particle.
    if (override) c = {override->r, override->g, override->b, override->a * c.a};  // shadow passes
    c.a *= alpha;
    if (c.a <= 0) continue;
    Rect local(-size * aspect / 2, -size / 2, size * aspect, size);
    r.DrawQuad(tex, toScreen * Affine2::Translate(p.position), local, uv, c);
  }
}

void ParticleSystem::Draw(const GraphicDraw& d) {
  if (!d.renderer || particles_.empty()) return;
  Affine2 toScreen = d.toScreen;
  // toScreen maps this object's local space; world particles go through world -> local first.
  if (simulationSpace == SimulationSpace::World) toScreen = d.toScreen * AffineOf(gameObject()->worldToLocal());
  DrawParticles(*d.renderer, toScreen, d.alpha, d.colorOverride);
}

void DrawWorldParticles(Renderer& r, const Camera& camera) {
  std::vector<ParticleSystem*> list;
  for (ParticleSystem* ps : ParticleSystem::All())
    if (!ps->particles_.empty() && !ps->canvas()) list.push_back(ps);
  // The stable sort keeps enable order among emitters with equal sortingOrder.
  std::stable_sort(list.begin(), list.end(),
                   [](const ParticleSystem* a, const ParticleSystem* b) { return a->sortingOrder < b->sortingOrder; });
  Affine2 worldToScreen = CameraAffine(camera);
  for (ParticleSystem* ps : list) {
    Affine2 m = ps->simulationSpace == ParticleSystem::SimulationSpace::World
                    ? worldToScreen
                    : worldToScreen * AffineOf(ps->gameObject()->localToWorld());
    ps->DrawParticles(r, m, 1, nullptr);
  }
}

}  // namespace eng
