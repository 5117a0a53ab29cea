/*
 * Builds the trivia screen from a loaded package, or says why it cannot. The stage content is
 * checked first, then the question bank is read from the package's folder, and the sounds and sky
 * are fetched once both have passed. The registered factory does this for the package it is handed
 * and turns a failure into a trace line and a null screen.
 */
#include "screens/trivia/trivia_registration.h"

#include "runtime/content/package.h"
#include "runtime/device/device.h"
#include "runtime/host/application.h"
#include "scene/package_symbols.h"
#include "scene/screen_stage.h"
#include "screens/trivia/trivia_content.h"

namespace wh {

namespace {

// The faults joined after `what`, for one trace line.
std::string refusal(const std::string& what, const std::vector<std::string>& faults) {
    std::string out = what;
    for (const std::string& f : faults) out += "; " + f;
    return out;
}

}  // namespace

std::unique_ptr<TriviaScreen> makeTriviaScreen(Package& package, const TriviaServices& services,
                                               std::string& error) {
    const Library& library = package.library();
    auto check = [&package](const Container& content) -> std::string {
        const std::vector<std::string> faults = triviaStageFaults(content);
        // An empty result stands for a stage without faults; otherwise all faults go into one
        // message.
        return faults.empty() ? std::string()
                              : refusal("package " + package.name() + " is no quiz", faults);
    };
    std::unique_ptr<Container> content = screenStage(package, check, PartStage::Told, error);
    if (!content) return nullptr;
    QuestionBankRead bank = readQuestionBankFile(package.folder());
    if (!bank.faults.empty()) {
        error = refusal("package " + package.name() + " has no sound question bank", bank.faults);
        return nullptr;
    }
    TriviaLibrary sounds{library.createSound("ButtonHit"), library.createSound("MagicChime"),
                         library.createSound("TickTock"), library.bitmap("Sky")};
    return std::make_unique<TriviaScreen>(std::move(content),
                                          std::make_unique<PackageSymbols>(library),
                                          std::move(sounds), std::move(bank.bank), services);
}

void registerTriviaScreen(ScreenRegistry& registry, TriviaServices services) {
    // The services are captured by value, so the factory can outlive this call; the pointers
    // inside them must stay valid for as long as it may run.
    registry.add("TriviaScreen", [services](Package& package) -> std::unique_ptr<LoadedScreen> {
        std::string error;
        auto screen = makeTriviaScreen(package, services, error);
        if (!screen && services.trace) services.trace->line("trivia: " + error);
        return screen;
    });
}

void registerTriviaScreen(ScreenRegistry& registry, Runtime& runtime) {
    TriviaServices services;
    // These are addresses of the runtime's own members, so the runtime must outlive the use of the
    // registered factory and its screens.
    services.timer = &runtime.timer;
    services.random = &runtime.random;
    services.trace = &runtime.trace;
    registerTriviaScreen(registry, services);
}

}  // namespace wh
