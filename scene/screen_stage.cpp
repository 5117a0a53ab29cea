/*
 * Makes a screen's stage content from its package's library and decides whether the screen gets
 * it. The Package overload passes its library and name to the Library one, which creates the
 * stage, turns away a missing one or, when asked, one made in part, and then runs the caller's
 * check. Such a check can be built from missingNamed(), whose result listed() joins into one
 * message.
 */
#include "scene/screen_stage.h"

#include "runtime/content/package.h"

namespace wh {

std::vector<std::string> missingNamed(const Container& stage, const std::vector<NamedNeed>& needs) {
    std::vector<std::string> missing;
    for (const NamedNeed& need : needs) {
        const DisplayObject* object = stage.getChildByName(need.name);
        if (object && need.fits(*object)) continue;
        missing.push_back(*need.kind ? std::string(need.name) + " (" + need.kind + ")"
                                     : std::string(need.name));
    }
    return missing;
}

std::string listed(std::string head, const std::vector<std::string>& names) {
    for (const std::string& n : names) head += " " + n;
    return head;
}

std::unique_ptr<Container> screenStage(const Package& package, const StageCheck& check,
                                       PartStage part, std::string& error) {
    return screenStage(package.library(), package.name(), check, part, error);
}

std::unique_ptr<Container> screenStage(const Library& library, const std::string& packageName,
                                       const StageCheck& check, PartStage part,
                                       std::string& error) {
    // Told faults go where the library reports the faults of what it makes.
    std::vector<ContentError> faults;
    // The second form leaves `faults` empty, so under PartStage::Told the test below lets a partly
    // made stage through.
    std::unique_ptr<Container> content =
        part == PartStage::Refused ? library.createStage(faults) : library.createStage();
    auto refuse = [&](const std::string& what) {
        error = "package " + packageName + what;
        for (const ContentError& f : faults) error += "; " + f.text();
        return nullptr;
    };
    if (!content) return refuse(" has no stage");
    // Refused for what stopped it, not for what it then lacks.
    if (!faults.empty()) return refuse("'s stage cannot be made");
    if (check) {
        if (std::string refusal = check(*content); !refusal.empty()) {
            error = std::move(refusal);
            return nullptr;
        }
    }
    // `error` is left as it was on success, so a caller must test the pointer, not the text.
    return content;
}

}  // namespace wh
