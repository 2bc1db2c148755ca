/*
 * Turns JSON scene and prefab text into trees of SceneObjects, and checks the documents in the
 * data folder by building them the same way. BuildNode recurses through a document; a node with a
 * "prefab" key goes to InstancePrefabNode, which clones the loaded prefab and patches the copy.
 * The LoadContext passed along collects errors, the path of the object being built and callbacks
 * to run later. Those callbacks run only once the tree is complete and ctx.resolve is set, so they
 * can look up objects anywhere in it.
 */
#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/Reflect.h"

namespace eng {
namespace {

// Limits the recursion of BuildNode within one document: depths 0 to 200 are built and a node at
// depth 201 is refused. Each prefab file starts again at 0.
constexpr int kMaxDepth = 200;

// Prefab files being loaded right now, to refuse a prefab that contains itself.
std::set<std::string>& LoadingPrefabs() {
  // One set for the whole process, because each prefab decode makes its own LoadContext and a
  // nested load could not see the outer ones through it.
  static std::set<std::string> loading;
  return loading;
}

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

void ApplyNodeKeys(SceneObject* obj, const json& node, LoadContext& ctx);
void ApplyComponentFields(Component* c, const TypeInfo* t, const json& fields, LoadContext& ctx);
std::unique_ptr<SceneObject> BuildNode(const json& node, LoadContext& ctx, const std::string& parentPath, int depth);

// Serves new components, prefab overrides and "rect" alike. Each key stands alone: an unknown name
// or a value of the wrong kind adds an error, and the other fields are still applied.
void ApplyComponentFields(Component* c, const TypeInfo* t, const json& fields, LoadContext& ctx) {
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    if (key == "enabled") {
      if (!it->is_boolean()) {
        ctx.Error(t->name + ".enabled: expected boolean");
        continue;
      }
      c->SetEnabled(it->get<bool>());
      continue;
    }
    const FieldInfo* f = t->FindField(key);
    if (!f) {
      ctx.Error(t->name + ": unknown field \"" + key + "\"");
      continue;
    }
    if (!f->read(c, *it, ctx)) ctx.Error(t->name + "." + key + ": expected " + f->kind);
  }
}

Component* AddComponentNode(SceneObject* obj, const json& cj, LoadContext& ctx) {
  if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
    ctx.Error("a component needs a \"type\" string");
    return nullptr;
  }
  std::string type = cj["type"].get<std::string>();
  const TypeInfo* t = TypeRegistry::Get().Find(type);
  if (!t) {
    ctx.Error("unknown component type \"" + type + "\"");
    return nullptr;
  }
  Component* c = obj->AddComponent(t->create(), t);
  ApplyComponentFields(c, t, cj, ctx);
  return c;
}

// Applies the keys that plain nodes, prefab uses and overrides have in common. An absent key
// leaves the object's value as it is, so a patch on a cloned prefab changes only what it names.
void ApplyNodeKeys(SceneObject* obj, const json& node, LoadContext& ctx) {
  if (node.contains("name")) {
    if (node["name"].is_string()) obj->SetName(node["name"].get<std::string>());
    else ctx.Error("name: expected string");
  }
  if (node.contains("tag")) {
    if (node["tag"].is_string()) obj->SetTag(node["tag"].get<std::string>());
    else ctx.Error("tag: expected string");
  }
  if (node.contains("layer")) {
    const json& l = node["layer"];
    // The range is tested in the wide type before the cast, since 4294967296 would otherwise
    // narrow to 0 in a 32-bit int and pass. Negative and fractional numbers are not unsigned to
    // the JSON library, so -1 and 2.0 both reach the error.
    if (l.is_number_unsigned() && l.get<unsigned long long>() < static_cast<unsigned long long>(Layers::kCount)) {
      obj->layer = static_cast<int>(l.get<unsigned long long>());
    } else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0) {
      obj->layer = Layers::NameToLayer(l.get<std::string>());
    } else {
      ctx.Error("layer: expected a layer number 0.." + std::to_string(Layers::kCount - 1) + " or a layer name");
    }
  }
  if (node.contains("active")) {
    if (node["active"].is_boolean()) obj->SetActive(node["active"].get<bool>());
    else ctx.Error("active: expected boolean");
  }
  // Position, rotation and scale come from one place: the node itself, or its "transform" object
  // when there is one, and then the same keys on the node are ignored.
  const json* tr = &node;
  if (node.contains("transform")) {
    if (!node["transform"].is_object()) ctx.Error("transform: expected object");
    else tr = &node["transform"];
  }
  const json& t = *tr;
  if (t.contains("position")) {
    Vec3 v;
    if (ReadVec3(v, t["position"])) obj->SetLocalPosition(v);
    else ctx.Error("position: expected [x, y] or [x, y, z]");
  }
  if (t.contains("rotation")) {
    Vec3 v;
    float degrees = 0;
    if (ReadFloat(degrees, t["rotation"])) obj->SetLocalEulerAngles({0, 0, degrees});
    else if (ReadVec3(v, t["rotation"])) obj->SetLocalEulerAngles(v);
    else ctx.Error("rotation: expected degrees or [x, y, z]");
  }
  if (t.contains("scale")) {
    Vec3 v{1, 1, 1};
    float s = 1;
    // Here 2 gives (2, 2, 2) and [2, 3] gives (2, 3, 1). The two-number case must come before the
    // general one, which would take z from whatever ReadVec3 leaves there.
    if (ReadFloat(s, t["scale"])) {
      obj->SetLocalScale({s, s, s});
    } else if (t["scale"].is_array() && t["scale"].size() == 2 && ReadVec3(v, t["scale"])) {
      obj->SetLocalScale({v.x, v.y, 1});
    } else if (ReadVec3(v, t["scale"])) {
      obj->SetLocalScale(v);
    } else {
      ctx.Error("scale: expected a number or [x, y(, z)]");
    }
  }
  if (node.contains("rect")) {
    const json& r = node["rect"];
    const TypeInfo* rt = TypeRegistry::Get().Find("RectTransform");
    if (!rt) {
      ctx.Error("rect given but no RectTransform type is registered");
    } else if (!r.is_object()) {
      ctx.Error("rect: expected object");
    } else {
      Component* c = obj->GetComponentByTypeName("RectTransform");
      if (!c) c = obj->AddComponent(rt->create(), rt);
      ApplyComponentFields(c, rt, r, ctx);
    }
  }
}

// Patches one object inside a freshly cloned prefab. "components" is keyed by type name and edits
// components the target already has, while "addComponents" is a list that attaches new ones. The
// caller sets ctx.objectPath to the target's path first, and children built here hang their paths
// from it.
void ApplyOverride(SceneObject* target, const json& patch, LoadContext& ctx, int depth) {
  if (!patch.is_object()) {
    ctx.Error("override: expected object");
    return;
  }
  ApplyNodeKeys(target, patch, ctx);
  if (patch.contains("components")) {
    const json& comps = patch["components"];
    if (!comps.is_object()) {
      ctx.Error("override components: expected {\"Type\": {fields}}");
    } else {
      for (auto it = comps.begin(); it != comps.end(); ++it) {
        Component* c = target->GetComponentByTypeName(it.key());
        const TypeInfo* t = TypeRegistry::Get().Find(it.key());
        if (!c || !t) {
          ctx.Error("override: no component \"" + it.key() + "\" on this object");
          continue;
        }
        if (!it->is_object()) {
          ctx.Error("override " + it.key() + ": expected object");
          continue;
        }
        ApplyComponentFields(c, t, *it, ctx);
      }
    }
  }
  if (patch.contains("addComponents")) {
    if (!patch["addComponents"].is_array()) ctx.Error("addComponents: expected list");
    else
      for (auto& cj : patch["addComponents"]) AddComponentNode(target, cj, ctx);
  }
  if (patch.contains("children")) {
    if (!patch["children"].is_array()) {
      ctx.Error("children: expected list");
    } else {
      std::string base = ctx.objectPath;
      for (auto& ch : patch["children"]) {
        auto child = BuildNode(ch, ctx, base, depth + 1);
        ctx.objectPath = base;
        if (child) target->AppendChild(std::move(child));
      }
    }
  }
}

// Works in a fixed order: clone, the node's own keys, overrides, extra components, extra children.
// Overrides run before the node's own additions, so they reach only what the prefab holds or
// another override has added. `path` is the parent's path, not this object's.
std::unique_ptr<SceneObject> InstancePrefabNode(const json& node, LoadContext& ctx, const std::string& path, int depth) {
  if (!node["prefab"].is_string()) {
    ctx.Error("prefab: expected a resource path string");
    return nullptr;
  }
  std::string res = node["prefab"].get<std::string>();
  // Must come before Resources::Load, which could otherwise start building the same file again and
  // recurse without end. If A uses B and B uses A, A is still in the set while B is built, so B's
  // node for A is refused.
  if (LoadingPrefabs().count(Resources::Locate<Prefab>(res))) {
    ctx.Error("prefab \"" + res + "\" contains itself");
    return nullptr;
  }
  auto prefab = Resources::Load<Prefab>(res);
  if (!prefab || !prefab->root) {
    ctx.Error("prefab \"" + res + "\" cannot be loaded");
    return nullptr;
  }
  ctx.resources.push_back({"prefab", res, ctx.Where(), [res] { return Resources::Exists<Prefab>(res); }});
  Engine* e = Engine::Current();
  if (!e) {
    ctx.Error("prefab \"" + res + "\" needs a running engine");
    return nullptr;
  }
  // The loaded Prefab is a shared template, so everything below works on a clone and leaves the
  // template unchanged.
  auto obj = e->CloneDetached(prefab->root.get());
  ApplyNodeKeys(obj.get(), node, ctx);
  // BuildNode set the path from the node's "name" or the default "GameObject". Without a "name"
  // the clone can carry another one, so the path is worked out again from the object.
  ctx.objectPath = JoinPath(path, obj->name());
  if (node.contains("overrides")) {
    const json& ov = node["overrides"];
    if (!ov.is_object()) {
      ctx.Error("overrides: expected {\"Child/Path\": {...}}");
    } else {
      for (auto it = ov.begin(); it != ov.end(); ++it) {
        SceneObject* target = it.key().empty() ? obj.get() : obj->FindChild(it.key());
        // Worked out on each pass because an override with the empty key patches the root and may
        // rename it.
        std::string base = JoinPath(path, obj->name());
        ctx.objectPath = it.key().empty() ? base : base + "/" + it.key();
        if (!target) {
          ctx.Error("override names no object inside prefab \"" + res + "\"");
          continue;
        }
        ApplyOverride(target, *it, ctx, depth);
      }
    }
  }
  ctx.objectPath = JoinPath(path, obj->name());
  if (node.contains("components")) {
    if (!node["components"].is_array()) ctx.Error("components: expected list");
    else
      for (auto& cj : node["components"]) AddComponentNode(obj.get(), cj, ctx);
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) {
      ctx.Error("children: expected list");
    } else {
      std::string base = ctx.objectPath;
      for (auto& ch : node["children"]) {
        auto child = BuildNode(ch, ctx, base, depth + 1);
        ctx.objectPath = base;
        if (child) obj->AppendChild(std::move(child));
      }
    }
  }
  return obj;
}

// Builds one node and everything below it. Null means this node could not be built; a caller
// working through a list leaves it out and carries on with its siblings.
std::unique_ptr<SceneObject> BuildNode(const json& node, LoadContext& ctx, const std::string& parentPath, int depth) {
  if (depth > kMaxDepth) {
    ctx.Error("objects nested too deeply");
    return nullptr;
  }
  if (!node.is_object()) {
    ctx.objectPath = parentPath;
    ctx.Error("an object node must be a JSON object");
    return nullptr;
  }
  std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
  ctx.objectPath = JoinPath(parentPath, name);
  if (node.contains("prefab")) return InstancePrefabNode(node, ctx, parentPath, depth);
  auto obj = std::make_unique<SceneObject>(name);
  ApplyNodeKeys(obj.get(), node, ctx);
  std::string here = ctx.objectPath;
  if (node.contains("components")) {
    if (!node["components"].is_array()) {
      ctx.Error("components: expected list");
    } else {
      for (auto& cj : node["components"]) {
        ctx.objectPath = here;
        AddComponentNode(obj.get(), cj, ctx);
      }
    }
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) {
      ctx.Error("children: expected list");
    } else {
      for (auto& ch : node["children"]) {
        auto child = BuildNode(ch, ctx, here, depth + 1);
        ctx.objectPath = here;
        if (child) obj->AppendChild(std::move(child));
      }
    }
  }
  ctx.objectPath = here;
  return obj;
}

bool ParseDocument(const std::string& text, json& out, LoadContext& ctx) {
  std::string why;
  out = ParseJson(text, &why);
  if (!out.is_discarded()) return true;
  ctx.objectPath = "";
  ctx.Error(why);
  return false;
}

void RunDeferred(LoadContext& ctx) {
  // The list is moved out first, so a callback that adds to ctx.deferred does not disturb the loop
  // that is running it.
  auto deferred = std::move(ctx.deferred);
  ctx.deferred.clear();
  for (auto& d : deferred) d();
}

}  // namespace

// Errors are kept on the prefab as well as logged, because ValidateAll reads them later from the
// loaded Prefab. With no root the result is null and they are only logged.
std::shared_ptr<Prefab> ResourceTraits<Prefab>::Decode(const std::string& file, std::string bytes) {
  auto p = std::make_shared<Prefab>();
  p->file = file;
  LoadContext ctx;
  ctx.file = file;
  p->root = SceneLoader::BuildPrefabText(bytes, ctx);
  p->errors = ctx.errors;
  for (auto& e : ctx.errors) Log::Error(e);
  if (!p->root) return nullptr;
  return p;
}

namespace SceneLoader {

bool BuildSceneText(const std::string& text, LoadContext& ctx, std::vector<std::unique_ptr<SceneObject>>& roots) {
  json doc;
  if (!ParseDocument(text, doc, ctx)) return false;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.Error("a scene document needs an \"objects\" list");
    return false;
  }
  for (auto& node : doc["objects"]) {
    auto obj = BuildNode(node, ctx, "", 0);
    if (obj) roots.push_back(std::move(obj));
  }
  // The first name picks a root and FindChild gets the rest: "Canvas/Panel/Title" tries
  // "Panel/Title" below each root named "Canvas" until one has it. The lambda refers to the
  // caller's list, so ctx.resolve is cleared below before that list can go away.
  ctx.resolve = [&roots](const std::string& path) -> SceneObject* {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r.get();
      if (SceneObject* f = r->FindChild(path.substr(slash + 1))) return f;
    }
    return nullptr;
  };
  RunDeferred(ctx);
  ctx.resolve = nullptr;
  return true;
}

std::unique_ptr<SceneObject> BuildPrefabText(const std::string& text, LoadContext& ctx) {
  json doc;
  if (!ParseDocument(text, doc, ctx)) return nullptr;
  // InstancePrefabNode compares this set with what Resources::Locate returns, so ctx.file must be
  // spelled the same way. The entry is erased even when the build fails, or later uses of the
  // prefab would be refused as cycles.
  LoadingPrefabs().insert(ctx.file);
  auto root = BuildNode(doc, ctx, "", 0);
  LoadingPrefabs().erase(ctx.file);
  if (!root) return nullptr;
  SceneObject* r = root.get();
  ctx.resolve = [r](const std::string& path) -> SceneObject* {
    if (path.empty() || path == ".") return r;
    return r->FindChild(path);
  };
  RunDeferred(ctx);
  ctx.resolve = nullptr;
  return root;
}

bool BuildScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots) {
  std::string file = Resources::Locate("scenes/", {".scene.json"}, name);
  if (file.empty()) {
    Log::Error("no scene file for \"", name, "\" in ", Resources::DataDir(), "/scenes");
    return false;
  }
  auto text = Resources::ReadFile(file);
  if (!text) return false;
  LoadContext ctx;
  ctx.file = file;
  bool ok = BuildSceneText(*text, ctx, roots);
  for (auto& e : ctx.errors) Log::Error(e);
  return ok;
}

// A failure before the array check leaves `names` untouched; a bad entry stops with the earlier
// names already added. An empty array succeeds here, and ValidateAll reports it itself.
bool ReadBuildList(std::vector<std::string>& names, std::string& error) {
  std::string file = Resources::DataDir() + "/scenes/build.json";
  std::string why;
  auto text = Resources::ReadFile(file, Resources::kMaxDocumentBytes, why);
  if (!text) {
    error = "cannot read " + file + ": " + why;
    return false;
  }
  json doc = ParseJson(*text, &why);
  if (doc.is_discarded()) {
    error = file + ": " + why;
    return false;
  }
  if (!doc.is_array()) {
    error = file + ": expected a list of scene names";
    return false;
  }
  names.clear();
  for (auto& n : doc) {
    if (!n.is_string()) {
      error = file + ": every entry must be a scene name string";
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  return true;
}

// Builds each document as a real load would and throws the objects away, keeping the messages. A
// document that uses prefabs needs a current Engine here too, because InstancePrefabNode clones
// through it.
std::vector<std::string> ValidateAll() {
  std::vector<std::string> problems;
  std::set<std::string> seen;  // a prefab used in many places reports its problems once
  auto report = [&](const std::string& line) {
    if (seen.insert(line).second) problems.push_back(line);
  };
  auto check = [&](LoadContext& ctx) {
    for (auto& e : ctx.errors) report(e);
    for (auto& r : ctx.resources) {
      if (r.exists && !r.exists()) report(r.where + ": missing " + r.kind + " resource \"" + r.path + "\"");
      // A prefab's own problems, as met while it was loaded for this document:
      // a cycle through several prefabs shows only there.
      if (r.kind == "prefab")
        if (auto p = Resources::Load<Prefab>(r.path))
          for (auto& e : p->errors) report(e);
    }
  };
  const std::string buildFile = Resources::DataDir() + "/scenes/build.json";
  std::vector<std::string> build;
  std::string err;
  if (!ReadBuildList(build, err)) problems.push_back(err);
  else if (build.empty()) problems.push_back(buildFile + ": the build list names no scene, so no run can start");
  for (auto& name : build)
    if (Resources::Locate("scenes/", {".scene.json"}, name).empty())
      problems.push_back(buildFile + ": scene \"" + name + "\" has no file");
  for (const std::string& f : Resources::DataFiles({".scene.json", ".prefab.json"})) {
    std::string why;
    auto text = Resources::ReadFile(f, Resources::kMaxDocumentBytes, why);
    if (!text) {
      problems.push_back(f + ": cannot be read: " + why);
      continue;
    }
    LoadContext ctx;
    ctx.file = f;
    if (f.ends_with(".scene.json")) {
      std::vector<std::unique_ptr<SceneObject>> roots;
      BuildSceneText(*text, ctx, roots);
    } else {
      BuildPrefabText(*text, ctx);
    }
    check(ctx);
  }
  return problems;
}

}  // namespace SceneLoader

// Needs a current engine as well as a loadable prefab; when either is absent the result is null.
SceneObject* InstantiatePrefab(const std::string& path, SceneObject* parent) {
  auto prefab = Resources::Load<Prefab>(path);
  if (!prefab || !prefab->root) return nullptr;
  Engine* e = Engine::Current();
  return e ? e->Instantiate(prefab->root.get(), parent) : nullptr;
}

}  // namespace eng
