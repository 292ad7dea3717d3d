/*
 * Builds a Scene from a JSON scene file, the files it includes and the templates they define, in
 * steps a caller can spread over several frames. Parse or ParseText reads the files, and Start
 * checks them as a whole, counts the objects to come and puts the root objects on a stack. Build
 * then takes objects off that stack, and BuildOne creates each one, looks its keys up through its
 * layers of templates and pushes its children. References between objects wait in a list until
 * Finish, when every target exists, and TakeScene hands the result over. The stack, layers and
 * references point into the parsed documents, so these must live until Finish is done. Failures
 * carry the file and the JSON pointer of the value at fault.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/json_reader.h"
#include "platform/core/printable.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

using Json = JsonNode;

bool IsCommentKey(std::string_view k) { return k == "comment" || (k.size() >= 2 && k[0] == '/' && k[1] == '/'); }

// BuildOne refuses an object with a key that is not listed here, so a new key has to be added here
// and to the error text there as well as being read.
bool IsObjectKey(std::string_view k) {
    static const char* const kKeys[] = {"name",  "tag",        "active",   "position", "rotation",
                                        "scale", "components", "children", "template"};
    for (const char* kk : kKeys)
        if (k == kk) return true;
    return IsCommentKey(k);
}

// Counts saturate just past the limit, so no file can overflow them.
std::uint64_t AddCapped(std::uint64_t a, std::uint64_t b) { return std::min(a + b, kMaxSceneObjects + 1); }

}  // namespace

// With the pointer "/objects/2/name" this gives "level.json: at /objects/2/name: expected a
// string". The middle part is left out when the pointer is empty, as when the file as a whole is
// at fault.
std::string LoadError::message() const {
    std::string m = file;
    if (!pointer.empty()) m += ": at " + pointer;
    m += ": expected " + expected;
    return m;
}

SceneBuild::SceneBuild(Engine& engine, std::string file, int buildIndex)
    : engine_(engine), file_(std::move(file)), buildIndex_(buildIndex) {}

// Defined here, where Scene is a complete type, because the unique_ptr to it has to be able to
// delete it.
SceneBuild::~SceneBuild() = default;

// Records where a node came from as an index to its parent, so the pointer text is put together
// only if an error needs it. Indexes stay good while paths_ grows. A node with a parent takes the
// parent's file, and the file argument counts only for roots and templates.
std::size_t SceneBuild::AddPath(std::size_t parent, std::size_t index, PathNode::Kind kind, std::uint32_t file) {
    if (parent != kNone) file = paths_[parent].file;
    paths_.push_back(PathNode{parent, index, kind, file});
    return paths_.size() - 1;
}

// Collects the nodes from the leaf up, then writes them from the root down. Child 0 of root object
// 2 reads "/objects/2/children/0", and child 1 of a template named tree reads
// "/templates/tree/children/1".
std::string SceneBuild::PointerOf(std::size_t path) const {
    std::vector<const PathNode*> chain;
    for (std::size_t p = path; p != kNone; p = paths_[p].parent) chain.push_back(&paths_[p]);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PathNode& n = **it;
        switch (n.kind) {
            case PathNode::Root: out += "/objects/" + std::to_string(n.index); break;
            case PathNode::Template: out += "/templates/" + PointerToken(templateNames_[n.index]); break;
            case PathNode::Child: out += "/children/" + std::to_string(n.index); break;
        }
    }
    return out;
}

// The file comes from the path node and not from file_, so a mistake in an included file is
// reported against that file. The path must be a real index, not kNone.
LoadError SceneBuild::Error(std::size_t path, const std::string& suffix, std::string expected) const {
    return LoadError{files_[paths_[path].file], PointerOf(path) + suffix, std::move(expected)};
}

bool SceneBuild::Parse(LoadError& err) {
    err = LoadError{file_, "", ""};
    docs_.clear();
    docs_.push_back(std::make_unique<JsonDocument>());
    // docs_ and files_ share their indexes: a file's number finds both its document and its name.
    // The top file is number 0, which AddFile relies on to tell it from an included one.
    files_.assign(1, file_);
    JsonProblem problem;
    if (!ReadJsonDocument(file_, *docs_[0], problem)) {
        err = {file_, problem.pointer, problem.expected};
        return false;
    }
    return Start(err);
}

// Like Parse, but the top document comes from memory. file_ still names it in errors, and its
// folder is still where includes are looked for on disk.
bool SceneBuild::ParseText(const std::string& text, LoadError& err) {
    err = LoadError{file_, "", ""};
    docs_.clear();
    docs_.push_back(std::make_unique<JsonDocument>());
    files_.assign(1, file_);
    JsonProblem problem;
    if (!ParseJsonDocument(text, *docs_[0], problem)) {
        err = {file_, problem.pointer, problem.expected};
        return false;
    }
    return Start(err);
}

namespace {

// A path inside the scenes folder, as its parts from there; false for one
// that is absolute or climbs out of the folder.
bool JoinInside(const std::string& folder, std::string_view rel, std::string& out) {
    // The split below knows only '/', so a backslash, which Windows takes as a separator too,
    // would pass as part of a name. A null character would end the path early in system calls.
    if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string_view::npos ||
        rel.find('\0') != std::string_view::npos)
        return false;
    std::vector<std::string_view> parts;
    std::string_view f = folder;
    auto split = [&](std::string_view text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('/', start), text.size());
            const std::string_view part = text.substr(start, end - start);
            start = end + 1;
            if (part.empty() || part == ".") continue;
            // Each ".." takes back one part, including parts of the starting folder. From
            // "levels/one", "../shared/trees.json" becomes "levels/shared/trees.json", while
            // "../../../x.json" has nothing left to take back at the third step and is refused.
            if (part == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
        return true;
    };
    if (!split(f) || !split(rel) || parts.empty()) return false;
    out.clear();
    for (std::string_view p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return true;
}

// "levels/one.json" gives "levels". A name with no slash gives the empty string, which stands for
// the scenes folder itself.
std::string FolderOf(const std::string& rel) {
    const std::size_t slash = rel.rfind('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

}  // namespace

// The half that Parse and ParseText share. The order matters: templates are indexed only when all
// files are read, as any file may define them, and the count needs the templates' own counts. The
// Scene is created last, so a file refused by these checks never makes one.
bool SceneBuild::Start(LoadError& err) {
    const Json& doc = docs_[0]->root();
    if (!doc.is_object()) {
        err = {file_, "/", "an object with \"name\" and \"objects\""};
        return false;
    }
    std::string name = "Scene";
    if (const Json* n = doc.find("name")) {
        if (!n->is_string()) {
            err = {file_, "/name", "a string"};
            return false;
        }
        name = std::string(n->str());
    }
    const Json* objs = doc.find("objects");
    // The top file may do without objects of its own if it includes other files, but an "objects"
    // that is present has to be a list.
    if ((!objs && !doc.find("include")) || (objs && !objs->is_array())) {
        err = {file_, "/objects", "a list of objects"};
        return false;
    }
    parts_.clear();
    templateFiles_.clear();
    openFiles_.clear();
    if (!AddFile(0, "", 0, err)) return false;
    if (!IndexTemplates(err) || !CountAll(err)) return false;
    scene_ = std::make_unique<Scene>(engine_, name, buildIndex_);
    // Pushed last to first, because Build takes from the back. With objects A and B in one file
    // and C in the next, the stack is filled C, B, A and they are built A, B, C.
    for (std::size_t p = parts_.size(); p-- > 0;) {
        const Part& part = parts_[p];
        for (std::size_t i = part.objects->size(); i-- > 0;)
            stack_.push_back(Frame{&(*part.objects)[i], AddPath(kNone, i, PathNode::Root, part.file), nullptr, 0});
    }
    return true;
}

// A file's includes first, each whole and in order, then its own templates and objects.
bool SceneBuild::AddFile(std::uint32_t file, const std::string& folder, int depth, LoadError& err) {
    // This reference stays valid while includes add to docs_, since the vector holds pointers and
    // the documents themselves do not move.
    const Json& doc = docs_[file]->root();
    const std::string where = files_[file];  // a copy: reading an include adds to files_
    if (!doc.is_object()) {
        err = {where, "", "an object with \"objects\", \"templates\" or \"include\""};
        return false;
    }
    const bool top = file == 0;
    for (const JsonMember* m = doc.members(); m != doc.members_end(); ++m) {
        const std::string_view k = m->key;
        if ((k == "name" && top) || k == "objects" || k == "templates" || k == "include" || IsCommentKey(k)) continue;
        err = {where, "/" + PointerToken(k),
               top ? "one of \"name\", \"objects\", \"templates\", \"include\" (unknown key)"
                   : "one of \"objects\", \"templates\", \"include\" in an included file (the scene's name is "
                     "its top file's)"};
        return false;
    }
    // Until the pop below, this file counts as open. An include that leads back to an open file is
    // a loop, while one that names a closed file is a repeat, and ReadInclude reports the two
    // differently.
    openFiles_.push_back(file);
    if (const Json* inc = doc.find("include")) {
        if (!inc->is_array()) {
            err = {where, "/include", "a list of scene files to include"};
            return false;
        }
        for (std::size_t i = 0; i < inc->size(); ++i)
            if (!ReadInclude(file, folder, i, (*inc)[i], depth, err)) return false;
    }
    openFiles_.pop_back();
    // Only noted here. The templates are read once all files are in, so an object can use one from
    // a file that is included later.
    if (doc.find("templates")) templateFiles_.push_back(file);
    if (const Json* objs = doc.find("objects")) {
        if (!objs->is_array()) {
            err = {where, "/objects", "a list of objects"};
            return false;
        }
        // Added after the includes have added theirs. If the top file includes a and b, and a
        // includes c, the objects come in the order c, a, b, top.
        parts_.push_back(Part{file, objs});
    }
    return true;
}

// Takes one entry of an include list through its checks, reads the file and passes it to AddFile,
// which comes back here for that file's own includes. The folder is the including file's, relative
// to the scenes folder.
bool SceneBuild::ReadInclude(std::uint32_t from, const std::string& folder, std::size_t slot, const Json& entry,
                             int depth, LoadError& err) {
    const std::string where = files_[from];
    const std::string at = "/include/" + std::to_string(slot);
    if (!entry.is_string()) {
        err = {where, at, "the path of a scene file (a string)"};
        return false;
    }
    std::string rel;
    if (!JoinInside(folder, entry.str(), rel)) {
        err = {where, at, "a path relative to this file that stays inside the scenes folder, but " +
                              Quoted(entry.str()) + " does not"};
        return false;
    }
    // The folder of the top file is the scenes folder. It is empty when file_ is a bare name, and
    // the relative path is then used as it is.
    const std::filesystem::path root = std::filesystem::path(file_).parent_path();
    const std::string path = root.empty() ? rel : (root / rel).string();
    // This has to come before the search of files_ below, since an open file is in that list too
    // and would be reported as a mere repeat. If level.json includes a.json and that includes
    // level.json, the message reads "level.json" includes "a.json" includes "level.json".
    for (std::size_t i = 0; i < openFiles_.size(); ++i) {
        if (files_[openFiles_[i]] != path) continue;
        std::string chain;
        for (std::size_t j = i; j < openFiles_.size(); ++j) chain += Quoted(files_[openFiles_[j]]) + " includes ";
        err = {where, at, "files that never include themselves, but " + chain + Quoted(path)};
        return false;
    }
    if (std::find(files_.begin(), files_.end(), path) != files_.end()) {
        err = {where, at, "each file included once, but " + Quoted(path) + " is already part of the scene"};
        return false;
    }
    // The top file has depth 0, so with a depth limit of 3 a file at depth 3 is still read and one
    // at depth 4 is not. The limit on files counts the top file as well.
    if (depth + 1 > kMaxIncludeDepth || files_.size() >= kMaxSceneFiles) {
        err = {where, at, "files included at most " + std::to_string(kMaxIncludeDepth) + " deep and at most " +
                              std::to_string(kMaxSceneFiles) + " files in a scene"};
        return false;
    }
    // Taken before the two pushes, so it is the index that both the document and the name are
    // about to get.
    const auto file = static_cast<std::uint32_t>(files_.size());
    docs_.push_back(std::make_unique<JsonDocument>());
    files_.push_back(path);
    JsonProblem problem;
    if (!ReadJsonDocument(path, *docs_[file], problem)) {
        // A file that is not there is the including file's fault; a broken one is its own.
        std::error_code ec;
        if (problem.pointer.empty() && !std::filesystem::is_regular_file(path, ec)) {
            err = {where, at, "a scene file to include, but " + Quoted(path) + " cannot be read: " + problem.expected};
        } else {
            err = {path, problem.pointer, problem.expected};
        }
        return false;
    }
    // The folder passed on is that of rel, not of the path on disk, so the next JoinInside still
    // measures from the scenes folder.
    return AddFile(file, FolderOf(rel), depth + 1, err);
}

// Finds every template a template's objects use, refuses a template that ends
// up inside itself (by any number of steps), and counts what each one adds.
bool SceneBuild::IndexTemplates(LoadError& err) {
    for (std::uint32_t file : templateFiles_) {
        const Json* it = docs_[file]->root().find("templates");
        if (!it->is_object()) {
            err = {files_[file], "/templates", "an object of named templates"};
            return false;
        }
        for (const JsonMember* m = it->members(); m != it->members_end(); ++m) {
            // Ids run on across all files, so template names share one space. An id is the index
            // into templateNames_, templateDefs_, templatePaths_ and later templateKids_, which
            // must stay in step.
            const std::size_t id = templateNames_.size();
            if (auto seen = templateIds_.find(m->key); seen != templateIds_.end()) {
                err = {files_[file], "/templates/" + PointerToken(m->key),
                       "a template name of its own, but " + Quoted(m->key) + " is already a template of " +
                           Quoted(files_[paths_[templatePaths_[seen->second]].file])};
                return false;
            }
            templateIds_.emplace(m->key, id);
            templateNames_.push_back(m->key);
            templateDefs_.push_back(&m->value);
            templatePaths_.push_back(AddPath(kNone, id, PathNode::Template, file));
        }
    }
    const std::size_t n = templateNames_.size();
    std::vector<std::vector<std::size_t>> uses(n);
    std::vector<const Json*> walk;
    for (std::size_t id = 0; id < n; ++id) {
        walk.assign(1, templateDefs_[id]);
        while (!walk.empty()) {
            const Json* node = walk.back();
            walk.pop_back();
            if (!node->is_object()) continue;
            if (const Json* t = node->find("template"); t && t->is_string()) {
                // An unknown template name is passed over here. ResolveLayers refuses it when an
                // object that uses it is built, so one inside a template that nothing uses goes
                // unreported.
                if (auto used = templateIds_.find(t->str()); used != templateIds_.end())
                    uses[id].push_back(used->second);
            }
            if (const Json* kids = node->find("children"); kids && kids->is_array())
                for (const Json& k : *kids) walk.push_back(&k);
        }
    }

    // Depth-first over the uses with an explicit stack; finishing order puts
    // every template after the ones it uses.
    enum : std::uint8_t { Unseen, Open, Done };
    // Open means on the current path, so meeting an Open template closes a loop. Meeting a Done
    // one is plain sharing, as when two templates both use a third, and it is not walked again.
    std::vector<std::uint8_t> state(n, Unseen);
    std::vector<std::size_t> order;
    struct Step {
        std::size_t id;
        std::size_t next;
    };
    std::vector<Step> path;
    for (std::size_t start = 0; start < n; ++start) {
        if (state[start] != Unseen) continue;
        state[start] = Open;
        path.push_back({start, 0});
        while (!path.empty()) {
            Step& top = path.back();
            if (top.next == uses[top.id].size()) {
                state[top.id] = Done;
                order.push_back(top.id);
                path.pop_back();
                continue;
            }
            // The step moves on before anything is pushed, because a push can reallocate path and
            // leave top dangling.
            const std::size_t used = uses[top.id][top.next++];
            if (state[used] == Open) {
                std::size_t from = 0;
                while (path[from].id != used) ++from;
                // Only the part of the path inside the loop is named. With a, b, c on the path and
                // c using b, from is 1 and the text reads "b" uses "c", which uses "b".
                std::string cycle = Quoted(templateNames_[used]);
                for (std::size_t i = from; i < path.size(); ++i) {
                    const std::size_t to = i + 1 < path.size() ? path[i + 1].id : used;
                    cycle += std::string(i == from ? " uses " : ", which uses ") + Quoted(templateNames_[to]);
                }
                err = Error(templatePaths_[used], "", "templates that never contain themselves, but " + cycle);
                return false;
            }
            if (state[used] == Unseen) {
                state[used] = Open;
                path.push_back({used, 0});
            }
        }
    }

    templateKids_.assign(n, KidCount{});
    // In this order the counts BaseKids and SubtreeCount look up are already there. Say A has two
    // plain children: its count is 2. B is based on A and adds a child that uses A: 2 + (1 + 2) =
    // 5. An object made from B then counts 6, itself included.
    for (std::size_t id : order) {
        const Json& def = *templateDefs_[id];
        // A template that is not an object keeps its empty count, and ResolveLayers refuses it if
        // something uses it.
        if (!def.is_object()) continue;
        KidCount k = BaseKids(def);
        if (const Json* kids = def.find("children")) {
            if (kids->is_array()) {
                std::uint64_t objects = k.list ? k.objects : 0;
                for (const Json& c : *kids) objects = AddCapped(objects, SubtreeCount(c));
                k = {true, objects};
            } else {
                // A "children" that is not a list wipes out what the base had, just as Merge does
                // when the object is built.
                k = {};
            }
        }
        templateKids_[id] = k;
    }
    return true;
}

// What a node inherits from the template it names. A missing, malformed or unknown name gives an
// empty count and no error, since ResolveLayers does the reporting.
SceneBuild::KidCount SceneBuild::BaseKids(const Json& node) const {
    const Json* t = node.find("template");
    if (!t || !t->is_string() || templateKids_.empty()) return {};
    auto id = templateIds_.find(t->str());
    return id == templateIds_.end() ? KidCount{} : templateKids_[id->second];
}

// Counts a node and all it will expand to, without expanding it. Children from a template are
// added as a number already worked out, and only those written in the document are walked.
// Templates that each hold two of the one before double at every level, yet the work stays in line
// with the size of the files.
std::uint64_t SceneBuild::SubtreeCount(const Json& root) const {
    std::uint64_t total = 0;
    std::vector<const Json*> walk{&root};
    while (!walk.empty()) {
        const Json* node = walk.back();
        walk.pop_back();
        // A node that is not an object still counts as one, and BuildOne refuses it when its turn
        // comes.
        total = AddCapped(total, 1);
        if (!node->is_object()) continue;
        const KidCount base = BaseKids(*node);
        const Json* kids = node->find("children");
        if (!kids) {
            total = AddCapped(total, base.objects);
        } else if (kids->is_array()) {
            if (base.list) total = AddCapped(total, base.objects);
            for (const Json& k : *kids) walk.push_back(&k);
        }
    }
    return total;
}

// Refuses a scene that is too large before any object exists. The total is also what progress()
// divides by, so the counting has to follow the same merging rules as BuildOne, or progress would
// not end at 1.
bool SceneBuild::CountAll(LoadError& err) {
    total_ = 0;
    for (const Part& part : parts_)
        for (const Json& o : *part.objects) total_ = AddCapped(total_, SubtreeCount(o));
    if (total_ > kMaxSceneObjects) {
        err = {file_, "/objects", "a scene of at most " + std::to_string(kMaxSceneObjects) +
                                      " objects, templates included, but this one has more"};
        return false;
    }
    return true;
}

// Fills layers_ with the object first, then its template, then that template's own base, and so
// on. The chain ends because IndexTemplates has refused loops. The result holds until the next
// object is resolved, and the rest of BuildOne reads from it.
bool SceneBuild::ResolveLayers(const Frame& f, LoadError& err) {
    layers_.clear();
    layers_.push_back(Layer{f.node, f.path});
    for (;;) {
        const Layer& top = layers_.back();
        const Json* t = top.node->find("template");
        if (!t) return true;
        if (!t->is_string()) {
            err = Error(top.path, "/template", "the name of a template (a string)");
            return false;
        }
        const std::string_view tname = t->str();
        auto id = templateIds_.find(tname);
        if (id == templateIds_.end() || !templateDefs_[id->second]->is_object()) {
            err = Error(top.path, "/template", "a template defined under /templates, but " + Quoted(tname) + " is not");
            return false;
        }
        // The object itself takes one place in layers_. With a limit of 2, the object and two
        // templates make 3, and 3 > 2 refuses a third template.
        if (layers_.size() > static_cast<std::size_t>(kMaxTemplateBase)) {
            err = Error(top.path, "/template", "templates based on one another at most " +
                                                   std::to_string(kMaxTemplateBase) + " deep");
            return false;
        }
        layers_.push_back(Layer{templateDefs_[id->second], templatePaths_[id->second]});
    }
}

// The layer nearest the object wins, and its value is taken whole: a position on an instance
// replaces all three numbers of the template's. The layer index comes back too, so an error can
// point to where the value was written.
SceneBuild::Found SceneBuild::Lookup(const char* key) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (const Json* v = layers_[i].node->find(key)) return {v, i};
    }
    return {nullptr, kNone};
}

// The template's list comes first and the instance's after it; a value that is
// not a list replaces whatever was there (and is refused when built).
void SceneBuild::Merge(const char* key, MergedList& out) const {
    out.items.clear();
    out.notAList = kNone;
    // Runs from the furthest base to the object, so a template's [a, b] and an instance's [c] give
    // a, b, c. Each item keeps its layer and its place in its own list, so an error in c names
    // index 0 of the instance and not index 2.
    for (std::size_t li = layers_.size(); li-- > 0;) {
        const Json& n = *layers_[li].node;
        const Json* it = n.find(key);
        if (!it) continue;
        if (it->is_array()) {
            if (out.notAList != kNone) out.items.clear();
            out.notAList = kNone;
            for (std::size_t i = 0; i < it->size(); ++i) out.items.push_back(Item{&(*it)[i], li, i});
        } else {
            out.items.clear();
            // Remembers which layer to blame. A list in a layer nearer the object clears this
            // again.
            out.notAList = li;
        }
    }
}

// A list of n numbers a float holds, read straight from the document; false
// for anything else, which the registry then reads and explains.
static bool PlainFloats(const JsonNode& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    // All the numbers are checked before one is written, so out is untouched when this returns
    // false.
    for (std::size_t i = 0; i < n; ++i) {
        const JsonNode& e = j[i];
        if (!e.is_number()) return false;
        const double d = e.number();
        // Written as a negated range so that NaN fails as well. The limit lies a little below the
        // largest float, about 3.4e38.
        if (!(d >= -3.0e38 && d <= 3.0e38)) return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const JsonNode& e = j[i];
        // Integers are cast from their own type because that rounds once. Going through a double
        // could round a large 64-bit integer twice.
        out[i] = e.type() == JsonNode::Type::Float      ? static_cast<float>(e.number())
                 : e.type() == JsonNode::Type::Unsigned ? static_cast<float>(e.unsigned_integer())
                                                        : static_cast<float>(e.integer());
    }
    return true;
}

// Creates the components of all layers, the furthest template's first. Entries of the same type in
// a template and an instance are not combined: each makes its own component. Fields are set before
// the component joins the object, so their values are in place by the time it is attached.
bool SceneBuild::AddComponents(SceneObject& obj, LoadError& err) {
    Merge("components", merged_);
    if (merged_.notAList != kNone) {
        err = Error(layers_[merged_.notAList].path, "/components", "a list of components");
        return false;
    }
    const TypeRegistry& reg = TypeRegistry::Global();
    for (const Item& item : merged_.items) {
        const std::size_t path = layers_[item.layer].path;
        // Spelled out only for an error.
        auto where = [&] { return "/components/" + std::to_string(item.index); };
        const Json& cj = *item.node;
        const Json* type = cj.find("type");
        if (!cj.is_object() || !type || !type->is_string()) {
            err = Error(path, where(), "a component with a \"type\" name");
            return false;
        }
        const std::string_view tname = type->str();
        const TypeDesc* desc = reg.Find(tname);
        std::unique_ptr<Component> comp = desc ? reg.Create(tname) : nullptr;
        if (!desc || !comp) {
            err = Error(path, where() + "/type", "a registered component type, but " + Quoted(tname) + " is not one");
            return false;
        }
        bool enabled = true;
        for (const JsonMember* m = cj.members(); m != cj.members_end(); ++m) {
            const std::string_view fk = m->key;
            const Json& fv = m->value;
            if (fk == "type" || IsCommentKey(fk)) continue;
            auto field = [&] { return where() + "/" + PointerToken(fk); };
            if (fk == "enabled") {
                if (!fv.is_boolean()) {
                    err = Error(path, field(), "true or false");
                    return false;
                }
                enabled = fv.boolean();
                continue;
            }
            const FieldDesc* fd = desc->FindField(fk);
            if (!fd) {
                err = Error(path, field(), "a field of " + std::string(tname) + ", but " + Quoted(fk) + " is not one");
                return false;
            }
            if (fd->kind == FieldKind::Object || fd->kind == FieldKind::ObjectList) {
                // Shape now, target later: the object may come further down the file.
                const bool shapeOk = fd->kind == FieldKind::Object ? (fv.is_string() || fv.is_null()) : fv.is_array();
                if (!shapeOk) {
                    err = Error(path, field(),
                                fd->kind == FieldKind::Object ? "an object path (a string) or null" : "a list of object paths");
                    return false;
                }
                // Moving the component into its object later does not change its address, so this
                // pointer stays good. If a later key of the same component is refused, though, the
                // component is freed while its entry stays, so Finish must not follow a failed
                // build.
                refs_.push_back(FieldFix{comp.get(), desc, fd, fk, &fv, path, item.index});
                continue;
            }
            // One json value per field descriptor serves every component that sets the field.
            // AssignTo has to overwrite it whole, or something from the component before would
            // carry over.
            nlohmann::json& value = fieldValues_[fd];
            fv.AssignTo(value);
            // No resolver is passed, since object references were put aside above. The component
            // has no owner yet, so a setter must not reach for its game object.
            std::string bad = fd->set(comp.get(), value, {});
            if (!bad.empty()) {
                err = Error(path, field(), bad);
                return false;
            }
        }
        Component* raw = obj.AddComponent(std::move(comp));
        // Done after attaching, because until then the component has no object to refer to.
        if (!enabled) raw->SetEnabled(false);
    }
    return true;
}

// Creates one object, sets it up and queues its children; it does not recurse, so nesting in the
// file does not deepen the call stack.
bool SceneBuild::BuildOne(const Frame& f, LoadError& err) {
    if (!f.node->is_object()) {
        err = Error(f.path, "", "an object");
        return false;
    }
    // Roots have depth 0, so a limit of 10 would allow an object ten levels below its root and
    // refuse the eleventh.
    if (f.depth > kMaxObjectDepth) {
        err = Error(f.path, "", "objects nested at most " + std::to_string(kMaxObjectDepth) + " deep");
        return false;
    }
    if (!ResolveLayers(f, err)) return false;
    // Every layer is checked, so a stray key in a template is reported at the template. A template
    // that nothing uses is not checked for them.
    for (const Layer& l : layers_) {
        for (const JsonMember* m = l.node->members(); m != l.node->members_end(); ++m) {
            if (!IsObjectKey(m->key)) {
                err = Error(l.path, "/" + PointerToken(m->key),
                            "an object key (name, tag, active, position, rotation, scale, components, children, template)");
                return false;
            }
        }
    }
    // A string key's value, null when absent; false when it is not a string.
    auto stringKey = [&](const char* key, const Json*& out) {
        const Found found = Lookup(key);
        out = nullptr;
        if (!found.value) return true;
        if (!found.value->is_string()) {
            err = Error(layers_[found.layer].path, std::string("/") + key, "a string");
            return false;
        }
        out = found.value;
        return true;
    };
    const Json* name = nullptr;
    if (!stringKey("name", name)) return false;
    SceneObject& obj = scene_->CreateObject(name ? std::string(name->str()) : std::string("Object"), f.parent);
    const Json* tag = nullptr;
    if (!stringKey("tag", tag)) return false;
    if (tag) obj.SetTag(std::string(tag->str()));

    struct VecKey {
        const char* key;
        const char* note;
        void (Transform::*set)(const Vec3&);
    };
    static const VecKey kVecKeys[] = {
        {"position", "", &Transform::SetLocalPosition},
        {"rotation", " (Euler degrees)", &Transform::SetLocalEulerAngles},
        {"scale", "", &Transform::SetLocalScale},
    };
    for (const VecKey& vk : kVecKeys) {
        const Found found = Lookup(vk.key);
        if (!found.value) continue;
        Vec3 v;
        // The quick way for a plain list of three numbers. It writes three floats starting at v.x,
        // so Vec3 must keep x, y and z next to each other. What it turns down goes through json
        // below, which either reads it or says what is wrong.
        if (PlainFloats(*found.value, &v.x, 3)) {
            (obj.transform().*vk.set)(v);
            continue;
        }
        std::string bad = SetFloats(&v.x, 3, found.value->ToJson());
        if (!bad.empty()) {
            err = Error(layers_[found.layer].path, std::string("/") + vk.key, bad + vk.note);
            return false;
        }
        (obj.transform().*vk.set)(v);
    }

    if (!AddComponents(obj, err)) return false;

    // Comes after the components, so they are on the object when it is switched off. Only false
    // needs a call. As Lookup stops at the nearest layer, true on an instance overrides false in
    // its template.
    if (const Found active = Lookup("active"); active.value) {
        if (!active.value->is_boolean()) {
            err = Error(layers_[active.layer].path, "/active", "true or false");
            return false;
        }
        if (!active.value->boolean()) obj.SetActive(false);
    }

    ++built_;
    // Uses the same merged_ that AddComponents filled, so the components must be finished with
    // before this line.
    Merge("children", merged_);
    if (merged_.notAList != kNone) {
        err = Error(layers_[merged_.notAList].path, "/children", "a list of objects");
        return false;
    }
    // Pushed in reverse, so the first child is on top and is built with everything below it before
    // the second. The parent pointer stays good because the scene holds its objects by unique_ptr.
    for (std::size_t i = merged_.items.size(); i-- > 0;) {
        const Item& item = merged_.items[i];
        // The parent path is that of the layer the child was written in, so a child from a
        // template is reported under "/templates/" and not under the object that uses it.
        const std::size_t path = AddPath(layers_[item.layer].path, item.index, PathNode::Child);
        stack_.push_back(Frame{item.node, path, &obj, f.depth + 1});
    }
    return true;
}

// The budget is a number of objects. Five objects with a budget of 2 give More, More and Done; a
// budget of 0 builds nothing. After Failed the caller has to stop, since the refused object is
// already off the stack and another call would carry on without it.
SceneBuild::Status SceneBuild::Build(int budget, LoadError& err) {
    while (!stack_.empty() && budget-- > 0) {
        // A copy, since BuildOne pushes children onto the same stack and could move its storage.
        const Frame f = stack_.back();
        stack_.pop_back();
        if (!BuildOne(f, err)) return Status::Failed;
    }
    return stack_.empty() ? Status::Done : Status::More;
}

// Fills in the references put aside by AddComponents. Call it once Build has returned Done,
// because a reference may name any object in the scene, including one built last.
bool SceneBuild::Finish(LoadError& err) {
    Scene* scene = scene_.get();
    RefResolver resolve = [scene](std::string_view path) -> std::optional<ObjectRef> {
        std::string p(path);
        if (!p.empty() && p.front() == '/') p.erase(0, 1);
        // A name without a slash is matched against roots only, whereas Lookup would take the
        // first object of that name at any level. So "Player" and "/Player" both mean the root,
        // and a deeper object needs its full path.
        SceneObject* o = p.find('/') == std::string::npos ? nullptr : scene->Lookup(p);
        if (!o) {
            // Also reached when a path with slashes leads nowhere, which lets a root whose own
            // name holds a slash be found.
            for (SceneObject* r : scene->roots())
                if (r->name() == p) { o = r; break; }
        }
        if (!o) return std::nullopt;
        return ObjectRef(o);
    };
    for (auto& fix : refs_) {
        std::string bad = fix.field->set(fix.component, fix.value->ToJson(), resolve);
        if (!bad.empty()) {
            err = Error(fix.path, "/components/" + std::to_string(fix.slot) + "/" + PointerToken(fix.name), bad);
            return false;
        }
    }
    refs_.clear();
    return true;
}

// Gives up ownership and leaves scene_ null, so it comes last and yields the scene once.
std::unique_ptr<Scene> SceneBuild::TakeScene() { return std::move(scene_); }

// The share of objects built, such as 30 of 120 giving 0.25. It reaches 1 before Finish has run,
// and an empty scene reads as 1 instead of dividing by zero.
float SceneBuild::progress() const {
    if (total_ == 0) return 1.0f;
    return static_cast<float>(built_) / static_cast<float>(total_);
}

// Loads a scene in one go, running the steps in their required order. It returns null on failure,
// with the reason in err.
std::unique_ptr<Scene> LoadSceneFile(Engine& engine, const std::string& file, int buildIndex, LoadError& err) {
    SceneBuild b(engine, file, buildIndex);
    if (!b.Parse(err)) return nullptr;
    SceneBuild::Status st;
    // Each turn builds up to 1,048,576 objects, and the loop goes on only while some are left.
    while ((st = b.Build(1 << 20, err)) == SceneBuild::Status::More) {
    }
    if (st == SceneBuild::Status::Failed) return nullptr;
    if (!b.Finish(err)) return nullptr;
    return b.TakeScene();
}

}  // namespace rm
