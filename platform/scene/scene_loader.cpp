#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

constexpr int kMaxTemplateDepth = 8;
// Nesting past this is not counted toward the load's progress.
constexpr std::size_t kMaxCountDepth = 256;

bool IsCommentKey(const std::string& k) { return k == "comment" || (k.size() >= 2 && k[0] == '/' && k[1] == '/'); }

std::string EscapePointerToken(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

bool ReadVec3(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    out = Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}

}  // namespace

std::string LoadError::message() const {
    std::string m = file;
    if (!pointer.empty()) m += ": at " + pointer;
    m += ": expected " + expected;
    return m;
}

SceneBuild::SceneBuild(Engine& engine, std::string file, int buildIndex)
    : engine_(engine), file_(std::move(file)), buildIndex_(buildIndex) {}

SceneBuild::~SceneBuild() = default;

std::size_t SceneBuild::CountObjects(const nlohmann::json& list, TemplatePath& path) const {
    if (!list.is_array()) return 0;
    std::size_t n = 0;
    for (const auto& o : list) n += 1 + CountDescendants(o, path);
    return n;
}

// What an object builds below itself: its template's children (through the
// whole template chain) and its own. A template met again on its own path is
// a cycle the build reports; the count goes no further there.
std::size_t SceneBuild::CountDescendants(const nlohmann::json& node, TemplatePath& path) const {
    if (!node.is_object() || path.size() > kMaxCountDepth) return 0;
    std::size_t n = 0;
    if (auto t = node.find("template"); t != node.end() && t->is_string() && templates_.is_object()) {
        if (auto def = templates_.find(t->get<std::string>()); def != templates_.end()) {
            const nlohmann::json* d = &*def;
            if (std::find(path.begin(), path.end(), d) == path.end()) {
                path.push_back(d);
                n += CountDescendants(*d, path);
                path.pop_back();
            }
        }
    }
    if (auto c = node.find("children"); c != node.end()) {
        path.push_back(nullptr);  // one level deeper
        n += CountObjects(*c, path);
        path.pop_back();
    }
    return n;
}

bool SceneBuild::Parse(LoadError& err) {
    err = LoadError{file_, "", ""};
    std::ifstream in(file_);
    if (!in) {
        err.expected = "a readable scene file (it cannot be opened)";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        doc_ = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        err.expected = std::string("well-formed JSON (") + e.what() + ")";
        return false;
    }
    if (!doc_.is_object()) {
        err.pointer = "/";
        err.expected = "an object with \"name\" and \"objects\"";
        return false;
    }
    for (auto& [k, v] : doc_.items()) {
        if (k != "name" && k != "objects" && k != "templates" && !IsCommentKey(k)) {
            err.pointer = "/" + EscapePointerToken(k);
            err.expected = "one of \"name\", \"objects\", \"templates\" (unknown key)";
            return false;
        }
    }
    std::string name = "Scene";
    if (doc_.contains("name")) {
        if (!doc_["name"].is_string()) {
            err.pointer = "/name";
            err.expected = "a string";
            return false;
        }
        name = doc_["name"].get<std::string>();
    }
    if (!doc_.contains("objects") || !doc_["objects"].is_array()) {
        err.pointer = "/objects";
        err.expected = "a list of objects";
        return false;
    }
    if (doc_.contains("templates")) {
        templates_ = doc_["templates"];
        if (!templates_.is_object()) {
            err.pointer = "/templates";
            err.expected = "an object of named templates";
            return false;
        }
    }
    scene_ = std::make_unique<Scene>(engine_, name, buildIndex_);
    TemplatePath path;
    total_ = CountObjects(doc_["objects"], path);
    const auto& objs = doc_["objects"];
    for (std::size_t i = objs.size(); i-- > 0;)
        stack_.push_back(Frame{nullptr, &objs[i], "/objects/" + std::to_string(i), nullptr});
    return true;
}

bool SceneBuild::Expand(const nlohmann::json& node, const std::string& pointer, nlohmann::json& out,
                        LoadError& err, int depth) {
    if (!node.contains("template")) {
        out = node;
        return true;
    }
    const auto& t = node["template"];
    if (!t.is_string()) {
        err = {file_, pointer + "/template", "the name of a template (a string)"};
        return false;
    }
    const std::string tname = t.get<std::string>();
    if (!templates_.is_object() || !templates_.contains(tname) || !templates_[tname].is_object()) {
        err = {file_, pointer + "/template", "a template defined under /templates, but \"" + tname + "\" is not"};
        return false;
    }
    if (depth >= kMaxTemplateDepth) {
        err = {file_, pointer + "/template", "templates nested at most " + std::to_string(kMaxTemplateDepth) + " deep"};
        return false;
    }
    nlohmann::json base;
    if (!Expand(templates_[tname], "/templates/" + EscapePointerToken(tname), base, err, depth + 1)) return false;
    // The instance's own keys win; its components and children come after the template's.
    for (auto& [k, v] : node.items()) {
        if (k == "template") continue;
        if ((k == "components" || k == "children") && base.contains(k) && base[k].is_array() && v.is_array()) {
            for (const auto& e : v) base[k].push_back(e);
        } else {
            base[k] = v;
        }
    }
    base.erase("template");
    out = std::move(base);
    return true;
}

bool SceneBuild::BuildOne(Frame& f, LoadError& err) {
    const std::string& ptr = f.pointer;
    if (!f.node->is_object()) {
        err = {file_, ptr, "an object"};
        return false;
    }
    // Objects without a template are read in place; a merged one is kept alive
    // for its children.
    std::shared_ptr<const nlohmann::json> holder = f.holder;
    const nlohmann::json* nodePtr = f.node;
    if (f.node->contains("template")) {
        auto merged = std::make_shared<nlohmann::json>();
        if (!Expand(*f.node, ptr, *merged, err, 0)) return false;
        holder = merged;
        nodePtr = merged.get();
    }
    const nlohmann::json& node = *nodePtr;

    for (auto& [k, v] : node.items()) {
        static const char* kKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
        bool known = IsCommentKey(k);
        for (const char* kk : kKeys) known = known || k == kk;
        if (!known) {
            err = {file_, ptr + "/" + EscapePointerToken(k),
                   "an object key (name, tag, active, position, rotation, scale, components, children, template)"};
            return false;
        }
    }
    std::string name = "Object";
    if (node.contains("name")) {
        if (!node["name"].is_string()) {
            err = {file_, ptr + "/name", "a string"};
            return false;
        }
        name = node["name"].get<std::string>();
    }
    SceneObject& obj = scene_->CreateObject(name, f.parent);
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) {
            err = {file_, ptr + "/tag", "a string"};
            return false;
        }
        obj.SetTag(node["tag"].get<std::string>());
    }
    Vec3 v;
    if (node.contains("position")) {
        if (!ReadVec3(node["position"], v)) {
            err = {file_, ptr + "/position", "a list of 3 numbers"};
            return false;
        }
        obj.transform().SetLocalPosition(v);
    }
    if (node.contains("rotation")) {
        if (!ReadVec3(node["rotation"], v)) {
            err = {file_, ptr + "/rotation", "a list of 3 numbers (Euler degrees)"};
            return false;
        }
        obj.transform().SetLocalEulerAngles(v);
    }
    if (node.contains("scale")) {
        if (!ReadVec3(node["scale"], v)) {
            err = {file_, ptr + "/scale", "a list of 3 numbers"};
            return false;
        }
        obj.transform().SetLocalScale(v);
    }

    if (node.contains("components")) {
        const auto& comps = node["components"];
        if (!comps.is_array()) {
            err = {file_, ptr + "/components", "a list of components"};
            return false;
        }
        const TypeRegistry& reg = TypeRegistry::Global();
        for (std::size_t ci = 0; ci < comps.size(); ++ci) {
            const std::string cptr = ptr + "/components/" + std::to_string(ci);
            const auto& cj = comps[ci];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                err = {file_, cptr, "a component with a \"type\" name"};
                return false;
            }
            const std::string tname = cj["type"].get<std::string>();
            const TypeDesc* desc = reg.Find(tname);
            std::unique_ptr<Component> comp = reg.Create(tname);
            if (!desc || !comp) {
                err = {file_, cptr + "/type", "a registered component type, but \"" + tname + "\" is not one"};
                return false;
            }
            bool enabled = true;
            for (auto& [fk, fv] : cj.items()) {
                if (fk == "type" || IsCommentKey(fk)) continue;
                const std::string fptr = cptr + "/" + EscapePointerToken(fk);
                if (fk == "enabled") {
                    if (!fv.is_boolean()) {
                        err = {file_, fptr, "true or false"};
                        return false;
                    }
                    enabled = fv.get<bool>();
                    continue;
                }
                const FieldDesc* fd = desc->FindField(fk);
                if (!fd) {
                    err = {file_, fptr, "a field of " + tname + ", but \"" + fk + "\" is not one"};
                    return false;
                }
                if (fd->kind == FieldKind::Object || fd->kind == FieldKind::ObjectList) {
                    // Shape now, target later: the object may come further down the file.
                    const bool shapeOk = fd->kind == FieldKind::Object ? (fv.is_string() || fv.is_null()) : fv.is_array();
                    if (!shapeOk) {
                        err = {file_, fptr,
                               fd->kind == FieldKind::Object ? "an object path (a string) or null" : "a list of object paths"};
                        return false;
                    }
                    refs_.push_back(FieldFix{comp.get(), desc, fk, fv, fptr});
                    continue;
                }
                std::string bad = fd->set(comp.get(), fv, {});
                if (!bad.empty()) {
                    err = {file_, fptr, bad};
                    return false;
                }
            }
            Component* raw = obj.AddComponent(std::move(comp));
            if (!enabled) raw->SetEnabled(false);
        }
    }

    if (node.contains("active")) {
        if (!node["active"].is_boolean()) {
            err = {file_, ptr + "/active", "true or false"};
            return false;
        }
        if (!node["active"].get<bool>()) obj.SetActive(false);
    }

    ++built_;
    if (node.contains("children")) {
        const auto& kids = node["children"];
        if (!kids.is_array()) {
            err = {file_, ptr + "/children", "a list of objects"};
            return false;
        }
        for (std::size_t i = kids.size(); i-- > 0;)
            stack_.push_back(Frame{holder, &kids[i], ptr + "/children/" + std::to_string(i), &obj});
    }
    return true;
}

SceneBuild::Status SceneBuild::Build(int budget, LoadError& err) {
    while (!stack_.empty() && budget-- > 0) {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        if (!BuildOne(f, err)) return Status::Failed;
    }
    return stack_.empty() ? Status::Done : Status::More;
}

bool SceneBuild::Finish(LoadError& err) {
    Scene* scene = scene_.get();
    RefResolver resolve = [scene](std::string_view path) -> std::optional<ObjectRef> {
        std::string p(path);
        if (!p.empty() && p.front() == '/') p.erase(0, 1);
        SceneObject* o = p.find('/') == std::string::npos ? nullptr : scene->Lookup(p);
        if (!o) {
            for (SceneObject* r : scene->roots())
                if (r->name() == p) { o = r; break; }
        }
        if (!o) return std::nullopt;
        return ObjectRef(o);
    };
    for (auto& fix : refs_) {
        const FieldDesc* fd = fix.type->FindField(fix.field);
        std::string bad = fd->set(fix.component, fix.value, resolve);
        if (!bad.empty()) {
            err = {file_, fix.pointer, bad};
            return false;
        }
    }
    refs_.clear();
    return true;
}

std::unique_ptr<Scene> SceneBuild::TakeScene() { return std::move(scene_); }

float SceneBuild::progress() const {
    if (total_ == 0) return 1.0f;
    return static_cast<float>(built_) / static_cast<float>(total_);
}

std::unique_ptr<Scene> LoadSceneFile(Engine& engine, const std::string& file, int buildIndex, LoadError& err) {
    SceneBuild b(engine, file, buildIndex);
    if (!b.Parse(err)) return nullptr;
    SceneBuild::Status st;
    while ((st = b.Build(1 << 20, err)) == SceneBuild::Status::More) {
    }
    if (st == SceneBuild::Status::Failed) return nullptr;
    if (!b.Finish(err)) return nullptr;
    return b.TakeScene();
}

}  // namespace rm
