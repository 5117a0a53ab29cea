#pragma once
// A package's library: the symbols of its SVG documents, its sounds and its bitmaps, by name,
// followed by those of the packages it includes. Screens create what they need from it by name.
//
// Lookup order: the package's own items first, then each included package (depth first, in
// manifest order), so a package can replace shared art or rebind a shared symbol. A symbol bound
// in "classes" is made through the ClassRegistry (by the first binding found in that order), then
// filled with the symbol's frames; nested instances are made the same way.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/content_error.h"
#include "runtime/content/svg_document.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace wh {

// What one package brings to a library. Built by Package::load.
struct LibraryPart {
    std::string package;                                  // package name
    std::vector<std::unique_ptr<SvgDocument>> documents;  // stage and library documents
    std::map<std::string, const SvgDocument*, std::less<>> symbols;
    std::map<std::string, std::shared_ptr<SoundSample>, std::less<>> sounds;
    std::map<std::string, std::shared_ptr<BitmapData>, std::less<>> bitmaps;
    std::map<std::string, ClassBinding, std::less<>> classes;
};

class Library {
  public:
    // The registry and the audio output must outlive the library.
    Library(const ClassRegistry& registry, AudioOutput& audio);

    // True for the name of a symbol, sound or bitmap.
    bool exists(std::string_view name) const;

    // A new instance of a symbol (a compiled class when the symbol is bound); nullptr when the
    // name is no symbol or the symbol cannot be made. Faults go to `errors`, or to the error
    // sink in the overloads without it.
    std::unique_ptr<Clip> createClip(std::string_view name,
                                     std::vector<ContentError>& errors) const;
    std::unique_ptr<Clip> createClip(std::string_view name) const;
    // A sound to play; nullptr when the name is no sound.
    std::shared_ptr<Sound> createSound(std::string_view name) const;
    // The shared pixels of a bitmap; nullptr when the name is no bitmap.
    std::shared_ptr<BitmapData> bitmap(std::string_view name) const;
    // The stage document's content with its instances made like createClip's; nullptr when the
    // package has no stage.
    std::unique_ptr<Container> createStage(std::vector<ContentError>& errors) const;
    std::unique_ptr<Container> createStage() const;
    bool hasStage() const { return stage_ != nullptr; }
    // The stage document itself (its page size, its named instances); nullptr without a stage.
    const SvgDocument* stageDocument() const { return stage_; }
    // Every SVG document of the library (own and included), each once, in lookup order.
    std::vector<const SvgDocument*> documents() const;

    // The binding used for a symbol, or nullptr when it is made as a plain Clip.
    const ClassBinding* binding(std::string_view symbol) const;
    // Every symbol and sound name, each once, sorted.
    std::vector<std::string> symbolNames() const;
    std::vector<std::string> soundNames() const;

    // Where faults of the overloads without an error list go (by default they are dropped).
    void setErrorSink(std::function<void(const ContentError&)> sink) { sink_ = std::move(sink); }

    // Building, used by Package: parts are searched in the order they are added.
    void addPart(std::shared_ptr<const LibraryPart> part);
    void setStage(const SvgDocument* stage) { stage_ = stage; }
    // Every sound sample of every part (each once).
    std::vector<std::shared_ptr<SoundSample>> samples() const;
    // Forgets every part: nothing exists afterwards.
    void clear();

  private:
    const SvgDocument* findSymbol(std::string_view name) const;
    std::unique_ptr<Clip> make(std::string_view symbol, std::vector<ContentError>& errors) const;
    InstanceFactory factory(std::vector<ContentError>& errors) const;
    void report(const std::vector<ContentError>& errors) const;

    const ClassRegistry& registry_;
    AudioOutput& audio_;
    std::vector<std::shared_ptr<const LibraryPart>> parts_;
    const SvgDocument* stage_ = nullptr;
    std::function<void(const ContentError&)> sink_;
    // Symbols being made right now, innermost last: an instance chain that leads back to one of
    // them is refused instead of recursing for ever.
    mutable std::vector<std::string> making_;
};

}  // namespace wh
