#pragma once
// The legacy host run headless with the real packages (ressources/level_0 and level1), as a
// player would: a scripted clock, recorded sound, scripted mouse, touch and keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "legacy/legacy_classes.h"
#include "legacy/legacy_host.h"
#include "runtime/content/class_registry.h"
#include "runtime/host/headless_host.h"
#include "runtime/input/input.h"

namespace wh::test {

inline DeviceFacts phone(int width, int height, bool touch = false) {
    DeviceFacts facts;
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.cpuArchitecture = "ARM";
    if (touch) {
        facts.touchscreenType = "finger";
        facts.supportsTouchEvents = true;
        facts.maxTouchPoints = 2;
    }
    return facts;
}

// The hero steps onto a sheep of the field that it can still collect (none when none is left).
inline void stepOntoASheep(PrototypeLevelScreen& field) {
    for (const ProtoActor* a : field.view().scene->reg_dynamic) {
        if (dynamic_cast<const ProtoSheep*>(a) && !a->busy && a->visible) {
            field.forTestPlaceHero(a->x, a->y);
            return;
        }
    }
}

struct LegacyRun {
    explicit LegacyRun(const DeviceFacts& facts = {}, int avail = 62,
                       std::filesystem::path root = std::filesystem::path(WH_SOURCE_DIR) /
                                                    "ressources")
        : host(facts) {
        registerLegacyClasses(classes);
        LegacySetup setup;
        setup.ressourcesRoot = std::move(root);
        setup.classes = &classes;
        setup.avail = avail;
        setup.openMakerPage = [this] { ++makerPages; };
        legacy = std::make_unique<LegacyHost>(setup);
        host.random().setFallback(0.5);
        host.start(*legacy);
        host.activate();
    }
    ~LegacyRun() { legacy.reset(); }  // the screen leaves the stage before the host goes

    // Runs frames until `done` holds (checked before each frame); false after `limit` frames.
    bool until(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            host.step();
        }
        return done();
    }
    bool menuPlaying() {
        return until([this] {
            auto* m = legacy->menu();
            return m && m->ready() && m->APPSTATE == LegacyState::GAME_PLAY;
        });
    }
    // Until the menu's pan has stopped on both axes.
    bool panStopped() {
        return until([this] {
            auto* m = legacy->menu();
            return m && m->view().xmap == 0 && m->view().ymap == 0;
        });
    }
    bool levelReady() {
        return until([this] { return legacy->level() && legacy->level()->ready(); });
    }
    // A mouse click in the middle of the object's visible content.
    void click(const DisplayObject& object) {
        const Rect b = object.getBounds(nullptr);
        const double x = b.x + b.width / 2;
        const double y = b.y + b.height / 2;
        host.mouse(MouseKind::Down, x, y);
        host.mouse(MouseKind::Up, x, y);
    }
    // A click on a menu button where its frame shows (its hidden hit area may be larger).
    void clickButton(const MenuActor& button) {
        ASSERT_NE(button.visual, nullptr) << button.name;
        click(*button.visual);
    }

    HeadlessHost host;
    ClassRegistry classes;
    std::unique_ptr<LegacyHost> legacy;
    int makerPages = 0;
};

}  // namespace wh::test
