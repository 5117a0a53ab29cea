/*
 * Answers lookups by walking the parts in the order they were added and stopping at the first that
 * has the name, so an earlier part hides a later one. Clips come from make(), which finds the
 * symbol's document, creates an empty clip and lets the document fill it. The callback from
 * factory() brings nested instances back into make(), with making_ holding the names on the
 * current path and one error list passed all the way down.
 */
#include "runtime/content/library.h"

#include <algorithm>

namespace wh {

Library::Library(const ClassRegistry& registry, AudioOutput& audio)
    : registry_(registry), audio_(audio) {}

void Library::addPart(std::shared_ptr<const LibraryPart> part) {
    // Parts are compared by pointer: one added again keeps its first place in the search order,
    // and null is ignored.
    if (part && std::find(parts_.begin(), parts_.end(), part) == parts_.end())
        parts_.push_back(std::move(part));
}

void Library::clear() {
    parts_.clear();
    // The bare pointer keeps no document alive, so it must not outlast the parts, which own
    // theirs.
    stage_ = nullptr;
}

const SvgDocument* Library::findSymbol(std::string_view name) const {
    for (const auto& part : parts_) {
        auto it = part->symbols.find(name);
        if (it != part->symbols.end()) return it->second;
    }
    return nullptr;
}

// This search is separate from findSymbol's, so a symbol drawn in one part can take its class from
// another.
const ClassBinding* Library::binding(std::string_view symbol) const {
    for (const auto& part : parts_) {
        auto it = part->classes.find(symbol);
        if (it != part->classes.end()) return &it->second;
    }
    return nullptr;
}

bool Library::exists(std::string_view name) const {
    for (const auto& part : parts_) {
        if (part->symbols.count(name) || part->sounds.count(name) || part->bitmaps.count(name))
            return true;
    }
    return false;
}

std::unique_ptr<Clip> Library::make(std::string_view symbol,
                                    std::vector<ContentError>& errors) const {
    const SvgDocument* document = findSymbol(symbol);
    // An unknown name adds nothing to `errors`; the caller sees only the nullptr.
    if (!document) return nullptr;
    // If A holds B and B holds A, making_ is [A, B] when A is asked for again, and the message
    // ends in "A -> B -> A".
    if (std::find(making_.begin(), making_.end(), symbol) != making_.end()) {
        std::string chain;
        for (const auto& name : making_) chain += name + " -> ";
        ContentError error;
        error.file = document->file().string();
        error.element = "use";
        error.message =
            "instances lead back to the symbol being made: " + chain + std::string(symbol);
        errors.push_back(std::move(error));
        return nullptr;
    }

    std::unique_ptr<Clip> clip;
    if (const ClassBinding* bound = binding(symbol)) {
        clip = registry_.make(*bound);
        if (!clip) {
            ContentError error;
            error.file = document->file().string();
            error.element = "symbol";
            error.message = "class \"" + bound->className + "\" made nothing for symbol \"" +
                            bound->symbol + "\"" +
                            (bound->form.empty() ? "" : " (form \"" + bound->form + "\")");
            errors.push_back(std::move(error));
            return nullptr;
        }
    } else {
        clip = std::make_unique<Clip>();
    }

    // The name is listed only while its instances are being placed. It is popped before `ok` is
    // tested, so a failed symbol does not look like a cycle later, and two siblings may use the
    // same symbol.
    making_.emplace_back(symbol);
    bool ok = document->instantiate(symbol, *clip, factory(errors), errors);
    making_.pop_back();
    if (!ok) return nullptr;
    return clip;
}

// The callback holds a reference to `errors`, so it must not be kept after the list is gone.
InstanceFactory Library::factory(std::vector<ContentError>& errors) const {
    return [this, &errors](std::string_view symbol) { return make(symbol, errors); };
}

void Library::report(const std::vector<ContentError>& errors) const {
    if (!sink_) return;
    for (const auto& error : errors) sink_(error);
}

std::unique_ptr<Clip> Library::createClip(std::string_view name,
                                          std::vector<ContentError>& errors) const {
    return make(name, errors);
}

std::unique_ptr<Clip> Library::createClip(std::string_view name) const {
    std::vector<ContentError> errors;
    auto clip = make(name, errors);
    report(errors);
    return clip;
}

std::shared_ptr<Sound> Library::createSound(std::string_view name) const {
    for (const auto& part : parts_) {
        auto it = part->sounds.find(name);
        // Each call makes a new Sound around the sample held by the part.
        if (it != part->sounds.end()) return std::make_shared<Sound>(audio_, it->second);
    }
    return nullptr;
}

std::shared_ptr<BitmapData> Library::bitmap(std::string_view name) const {
    for (const auto& part : parts_) {
        auto it = part->bitmaps.find(name);
        if (it != part->bitmaps.end()) return it->second;
    }
    return nullptr;
}

std::unique_ptr<Container> Library::createStage(std::vector<ContentError>& errors) const {
    if (!stage_) return nullptr;
    // The stage root is not entered in making_; each symbol placed on it starts its own chain
    // through factory().
    return stage_->instantiateRoot(factory(errors), errors);
}

std::unique_ptr<Container> Library::createStage() const {
    std::vector<ContentError> errors;
    auto stage = createStage(errors);
    report(errors);
    return stage;
}

namespace {

template <class Map>
void collectKeys(const Map& map, std::set<std::string>& out) {
    for (const auto& entry : map) out.insert(entry.first);
}

}  // namespace

// The set both merges names that several parts share and puts them in order.
std::vector<std::string> Library::symbolNames() const {
    std::set<std::string> names;
    for (const auto& part : parts_) collectKeys(part->symbols, names);
    return {names.begin(), names.end()};
}

std::vector<std::string> Library::soundNames() const {
    std::set<std::string> names;
    for (const auto& part : parts_) collectKeys(part->sounds, names);
    return {names.begin(), names.end()};
}

// The linear search removes repeats without losing the lookup order, which a set of pointers would
// not keep.
std::vector<const SvgDocument*> Library::documents() const {
    std::vector<const SvgDocument*> out;
    for (const auto& part : parts_)
        for (const auto& doc : part->documents)
            if (std::find(out.begin(), out.end(), doc.get()) == out.end()) out.push_back(doc.get());
    return out;
}

// Samples are compared by pointer, so one registered under two names is listed once.
std::vector<std::shared_ptr<SoundSample>> Library::samples() const {
    std::vector<std::shared_ptr<SoundSample>> out;
    for (const auto& part : parts_)
        for (const auto& entry : part->sounds)
            if (std::find(out.begin(), out.end(), entry.second) == out.end())
                out.push_back(entry.second);
    return out;
}

}  // namespace wh
