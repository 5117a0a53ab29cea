#pragma once
// Registers the trivia screen under the name the trivia package's manifest gives in "screen".

#include <memory>
#include <string>

#include "game/screen_registry.h"
#include "screens/trivia/trivia_screen.h"

namespace wh {

struct Runtime;

// Registers "TriviaScreen": made from a loaded package's stage content, its library and its
// question bank. A package whose stage lacks a named instance the quiz needs, or whose bank is
// not sound, is refused (the factory traces why and makes nothing).
void registerTriviaScreen(ScreenRegistry& registry, TriviaServices services);
// The same with the timer, random source and trace of a host's runtime.
void registerTriviaScreen(ScreenRegistry& registry, Runtime& runtime);

// Makes the trivia screen of a loaded package; nullptr (with `error` set) when its content is
// not a sound quiz.
std::unique_ptr<TriviaScreen> makeTriviaScreen(Package& package, const TriviaServices& services,
                                               std::string& error);

}  // namespace wh
