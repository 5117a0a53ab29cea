/*
 * Turns a package folder and the packages it includes into one Package, or into a list of faults
 * and no package. Package::load runs a PackageLoader, which reads a manifest and then its
 * documents, includes, sounds, bitmaps and class bindings, recursing for the includes. A fault
 * seldom stops the work: faults pile up in the shared error list, and the growth of that list
 * decides whether a part, and in the end the whole load, is kept. Bindings are checked after the
 * recursion, and only then do the parts go to the library in lookup order.
 */
#include "runtime/content/package.h"

#include <algorithm>
#include <map>

#include "runtime/content/image_budget.h"
#include "runtime/content/package_path.h"
#include "runtime/device/small_file.h"
#include "runtime/render/png.h"

namespace wh {

namespace fs = std::filesystem;

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A null part records that loading failed; includes holds only the children that loaded.
struct LoadedPart {
    std::shared_ptr<LibraryPart> part;
    Manifest manifest;
    fs::path folder;
    std::vector<std::string> includes;  // names, in manifest order
};

// Loads one package and, recursively, what it includes; each package once per load.
class PackageLoader {
  public:
    PackageLoader(const fs::path& root, const ClassRegistry& registry, AudioOutput& audio,
                  std::vector<ContentError>& errors)
        : root_(root), registry_(registry), audio_(audio), errors_(errors) {}

    // After Missing or Cycle the caller must report the reason left in its fault string; after
    // Failed the faults are already in errors_.
    enum class Status { Loaded, Missing, Cycle, Failed };

    Status load(const std::string& name, std::string& fault, bool withStage) {
        // A finished package is not read again, whatever withStage says. If b and c both include
        // d, the second request is answered from parts_, and a failed d does not repeat its
        // faults.
        if (parts_.count(name)) return parts_[name].part ? Status::Loaded : Status::Failed;
        // A package enters parts_ only once its read has returned, so one still being read is
        // found here. If a includes b and b includes a, the chain reads a -> b -> a; without this
        // test the recursion would not end.
        for (const auto& open : stack_) {
            if (open == name) {
                fault = "include cycle: ";
                for (const auto& step : stack_) fault += step + " -> ";
                fault += name;
                return Status::Cycle;
            }
        }
        // Missing is not remembered in parts_, so each manifest that names an absent package gets
        // its own fault.
        auto folder = resolvePackageFolder(root_, name, fault);
        if (!folder) return Status::Missing;

        stack_.push_back(name);
        LoadedPart loaded = read(name, *folder, withStage);
        stack_.pop_back();
        bool ok = loaded.part != nullptr;
        parts_[name] = std::move(loaded);
        return ok ? Status::Loaded : Status::Failed;
    }

    const LoadedPart& part(const std::string& name) { return parts_.at(name); }
    // Points into a document owned by the package's part, so use it only when the load added no
    // faults: a part dropped by read takes its documents with it.
    const SvgDocument* stage() const { return stage_; }

    // The package and its includes in lookup order: depth first, each once.
    void lookupOrder(const std::string& name, std::vector<std::string>& out) {
        // The first visit fixes the position: with a including b and c, and both including d, the
        // order is a, b, d, c.
        if (std::find(out.begin(), out.end(), name) != out.end()) return;
        auto it = parts_.find(name);
        if (it == parts_.end() || !it->second.part) return;
        out.push_back(name);
        for (const auto& child : it->second.includes) lookupOrder(child, out);
    }

    // Every binding must name a symbol that the package or its includes define.
    void checkBindings() {
        // Each package is checked against its own lookup order, so an included package cannot bind
        // a symbol that only its includer defines.
        for (const auto& [name, loaded] : parts_) {
            if (!loaded.part) continue;
            std::vector<std::string> order;
            lookupOrder(name, order);
            for (const auto& [symbol, binding] : loaded.part->classes) {
                bool found = false;
                for (const auto& other : order)
                    if (parts_.at(other).part->symbols.count(symbol)) found = true;
                if (!found)
                    fault(manifestLabel(name), "\"classes\"." + inQuotes(symbol) +
                                                   ": no symbol of this name in the library");
            }
        }
    }

    std::string manifestLabel(const std::string& name) const { return name + "/package.json"; }

    void fault(const std::string& file, const std::string& message, int line = 0) {
        ContentError error;
        error.file = file;
        error.line = line;
        error.message = message;
        errors_.push_back(std::move(error));
    }

  private:
    LoadedPart read(const std::string& name, const fs::path& folder, bool withStage) {
        std::size_t before = errors_.size();
        const std::string label = manifestLabel(name);
        LoadedPart loaded;
        loaded.folder = folder;
        auto manifest = readManifest(folder, label, errors_);
        if (!manifest) return loaded;
        loaded.manifest = std::move(*manifest);
        const Manifest& m = loaded.manifest;
        auto part = std::make_shared<LibraryPart>();
        part->package = name;

        // Library names are unique within a package, whatever their kind.
        std::map<std::string, std::string> kinds;
        // The first claimant keeps the name; a later one is reported and left out. Callers claim
        // only after the item has loaded, so a file that failed does not occupy its name.
        auto claim = [&](const std::string& itemName, const std::string& what) {
            auto [it, fresh] = kinds.emplace(itemName, what);
            if (!fresh)
                fault(label,
                      inQuotes(itemName) + ": the name of both " + it->second + " and " + what);
            return fresh;
        };

        std::vector<std::pair<std::string, std::string>> documents;  // key, path
        if (withStage && !m.stage.empty()) documents.emplace_back("\"stage\"", m.stage);
        for (std::size_t i = 0; i < m.library.size(); ++i) {
            // Read again, the stage's symbols would clash with themselves. The index still counts
            // the skipped entry, so faults give the position in the manifest.
            if (withStage && m.library[i] == m.stage) continue;  // read once
            documents.emplace_back("\"library\"[" + std::to_string(i) + "]", m.library[i]);
        }
        for (const auto& [key, relative] : documents) {
            std::string why;
            auto file = resolveInside(folder, relative, why);
            if (!file) {
                fault(label, key + ": " + inQuotes(relative) + ": " + why);
                continue;
            }
            const SmallFile text = readSmallFile(*file, kSvgFileLimit);
            if (text.status != SmallFile::Status::Read) {
                fault(label,
                      key + ": " + inQuotes(relative) + ": " + fileFault(text, kSvgFileLimit));
                continue;
            }
            // Charged before the parse, so a document whose images do not fit the shared budget is
            // refused unparsed.
            if (!images_.chargeImagesOf(text.bytes, file->parent_path(), why)) {
                fault(label, key + ": " + inQuotes(relative) + ": " + why);
                continue;
            }
            auto document = SvgDocument::parse(text.bytes, *file, errors_);
            if (!document) continue;
            for (const auto& symbol : document->symbolNames())
                if (claim(symbol, "a symbol of " + relative))
                    part->symbols[symbol] = document.get();
            if (key == "\"stage\"") stage_ = document.get();
            // The move leaves the document at its address, so the raw pointers in symbols and
            // stage_ stay valid while the part owns it.
            part->documents.push_back(std::move(document));
        }

        for (std::size_t i = 0; i < m.include.size(); ++i) {
            const std::string& child = m.include[i];
            std::string key = "\"include\"[" + std::to_string(i) + "]";
            std::string why;
            // Includes are loaded without their stage, so stage_ remains that of the outermost
            // package.
            switch (load(child, why, false)) {
                case Status::Loaded:
                    loaded.includes.push_back(child);
                    break;
                case Status::Missing:
                    fault(label, key + ": " + inQuotes(child) + ": " + why);
                    break;
                case Status::Cycle:
                    fault(label, key + ": " + why);
                    break;
                case Status::Failed:
                    break;  // its own faults are reported already
            }
        }

        for (const auto& [soundName, relative] : m.sounds) {
            std::string key = "\"sounds\"." + inQuotes(soundName);
            std::string why;
            auto file = resolveInside(folder, relative, why);
            if (!file) {
                fault(label, key + ": " + inQuotes(relative) + ": " + why);
                continue;
            }
            auto sample = audio_.load(soundName, *file, why);
            if (!sample) {
                fault(label, key + ": " + why);
                continue;
            }
            if (claim(soundName, "a sound")) part->sounds[soundName] = std::move(sample);
        }

        for (const auto& [bitmapName, relative] : m.bitmaps) {
            std::string key = "\"bitmaps\"." + inQuotes(bitmapName);
            std::string why;
            auto file = resolveInside(folder, relative, why);
            if (!file) {
                fault(label, key + ": " + inQuotes(relative) + ": " + why);
                continue;
            }
            if (!images_.charge(*file, why)) {
                fault(label, key + ": " + inQuotes(relative) + ": " + why);
                continue;
            }
            auto pixels = readPng(*file, why);
            if (!pixels) {
                fault(label, key + ": " + why);
                continue;
            }
            if (claim(bitmapName, "a bitmap")) part->bitmaps[bitmapName] = std::move(pixels);
        }

        // Whether the symbol exists is left to checkBindings, because lookupOrder needs this
        // package in parts_, where load puts it only after read returns.
        for (const auto& [symbol, binding] : m.classes) {
            if (!registry_.has(binding.className)) {
                fault(label, "\"classes\"." + inQuotes(symbol) + ".\"class\": unknown class " +
                                 inQuotes(binding.className));
                continue;
            }
            part->classes[symbol] = binding;
        }

        // Faults of includes read during this call count too: if errors_ held 2 entries at the
        // start and holds 3 now, the part is dropped.
        if (errors_.size() == before) loaded.part = std::move(part);
        return loaded;
    }

    const fs::path& root_;
    const ClassRegistry& registry_;
    AudioOutput& audio_;
    std::vector<ContentError>& errors_;
    std::map<std::string, LoadedPart> parts_;
    std::vector<std::string> stack_;
    const SvgDocument* stage_ = nullptr;  // the loaded package's stage document
    ImageBudget images_;                  // the package's and its includes' images together
};

}  // namespace

Package::Package(const ClassRegistry& registry, AudioOutput& audio)
    : audio_(audio), library_(registry, audio) {}

Package::~Package() {
    unload();
}

std::unique_ptr<Package> Package::load(const fs::path& ressourcesRoot, std::string_view name,
                                       const ClassRegistry& registry, AudioOutput& audio,
                                       std::vector<ContentError>& errors) {
    // The caller's list may already hold faults, so success is judged by growth, not by emptiness.
    std::size_t before = errors.size();
    PackageLoader loader(ressourcesRoot, registry, audio, errors);
    std::string packageName(name);
    std::string why;
    // Failed goes on to checkBindings, so binding faults of the packages that did load are
    // reported as well. Cycle cannot come back here, as the stack is empty for the outermost name.
    if (loader.load(packageName, why, true) == PackageLoader::Status::Missing) {
        loader.fault(packageName, "cannot load the package from " +
                                      (ressourcesRoot / packageName).string() + ": " + why);
        return nullptr;
    }
    loader.checkBindings();
    if (errors.size() != before) return nullptr;

    std::unique_ptr<Package> package(new Package(registry, audio));
    package->name_ = packageName;
    package->folder_ = loader.part(packageName).folder;
    package->manifest_ = loader.part(packageName).manifest;
    loader.lookupOrder(packageName, package->packages_);
    // Parts are shared, so they outlive the loader, which is destroyed on return.
    for (const auto& part : package->packages_) package->library_.addPart(loader.part(part).part);
    package->library_.setStage(loader.stage());
    return package;
}

void Package::unload() {
    if (!loaded_) return;
    loaded_ = false;
    // Samples are found through the library, so they must be stopped before it is cleared.
    for (const auto& sample : library_.samples()) audio_.stopSample(*sample);
    library_.clear();
}

}  // namespace wh
