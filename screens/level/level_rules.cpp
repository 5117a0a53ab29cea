// The rules of play: picking up, dropping and penning sheep, hits and the spare heart, bombs,
// the win and the loss.

#include <algorithm>

#include "game/save_record.h"
#include "screens/level/level_screen.h"

namespace wh {

void LevelScreen::action() {
    if (Glued_) {
        Actor* sheep = Glued_;
        Glued_ = nullptr;
        if (inShape(goal_, sheep->x, sheep->y)) Sheep_Collect(*sheep);
        return;
    }
    const DisplayObject* reach = hero_->barrier();
    if (!reach) return;
    for (Actor* sheep : std::vector<Actor*>(scene_->reg_sheep)) {
        if (inShape(reach, sheep->x, sheep->y)) {
            Glued_ = sheep;
            if (sheepblah) sheepblah->play();
            return;
        }
    }
}

void LevelScreen::Heart_Loose() {
    if (_isDead || _isWon) return;  // the attempt is over: no hit counts any more
    hero_->hurt();
    if (Glued_) {
        Actor* sheep = Glued_;
        Glued_ = nullptr;
        if (inShape(goal_, sheep->x, sheep->y)) Sheep_Collect(*sheep);
        if (_isWon) return;  // penning the last sheep won: the hit costs nothing any more
    }
    --healthbar;
    health_->showFrame(nullptr);
    if (healthbar < 0) {
        Hero_Die();
    } else if (healthbar == 0) {
        knockOutHeart();
        health_->showIdleFrame(0);
    } else {
        health_->showIdleFrame(healthbar);
    }
    life_->hit_hero();
}

void LevelScreen::knockOutHeart() {
    Actor& heart = *heart_;
    Scene& sc = *scene_;
    // The knock-out is authoritative: whatever the heart was doing (a catch still playing), it
    // is listed exactly once in each registry it runs in and starts running afresh.
    std::erase_if(sc.reg_garbage, [&](const GarbageEntry& e) { return e.clp == &heart; });
    for (auto* list : {&sc.reg_, &sc.reg_dynamic, &sc.reg_mobile}) {
        std::erase(*list, &heart);
        list->push_back(&heart);
    }
    heart.zstp = &heart.IDL;
    heart.player = PlayMode::rR;
    heart.current = 1;
    heart.playhead = 1;
    heart.busy = 32;
    heart.x = hero_->x;
    heart.y = hero_->y;
    heart.visible = true;
}

void LevelScreen::Heart_Win() {
    ++healthbar;
    health_->showIdleFrame(healthbar);
    life_->hit_hero();
}

void LevelScreen::Bomb_Check(const DisplayObject& blastArea) {
    if (_isDead || _isWon) return;
    const DisplayObject* reach = hero_->barrier();
    if (!reach || !blastArea.hitTestObject(*reach)) return;
    Heart_Loose();
    playSound(SoundField::dogwhimper);
}

void LevelScreen::Hero_Die() {
    if (_isDead || _isWon) return;
    _isDead = true;
    stopLoop(ticktock, ticktockloop);
    SCREENSTATE = true;
    Pause();
    ticker_._isTicking = false;
    _isCollecting = false;
    buttons_.Listeners_Set({btn_home_, btn_play_, btn_replay_});
    for (const char* n : {"btn_gear", "ico_gear", "btn_action", "ico_action"}) {
        if (DisplayObject* o = objectNamed(n)) o->visible = false;
    }
    if (mydat && level_ == mydat->avail) {
        btn_play_->visible = false;
        no_play_->visible = true;
    }
    hero_->die();
    if (std::find(scene_->reg_fixed.begin(), scene_->reg_fixed.end(), hero_) ==
        scene_->reg_fixed.end()) {
        scene_->reg_fixed.push_back(hero_);
    }
    showPausePanel();
}

void LevelScreen::Sheep_Collect(Actor& sheep) {
    if (magicchime) magicchime->play();
    auto& sheepList = scene_->reg_sheep;
    auto it = std::find(sheepList.begin(), sheepList.end(), &sheep);
    if (it == sheepList.end()) return;
    sheepList.erase(it);
    if (sheepList.empty() && !_isWon && !_isDead) win();
}

void LevelScreen::win() {
    _isWon = true;
    _isCollecting = true;
    SCREENSTATE = true;
    ticker_.beginCountUp();
    const int left = ticker_.ticker_time;
    if (LevelRecord* rec = mydat->levelRecord(level_)) {
        // The time used is the next attempt's limit; a limit never drops to nothing.
        rec->clock = std::max(1, ticker_.ticker_ceil - left);
        rec->score = addToScore(rec->score, left);
    }
    mydat->score = addToScore(mydat->score, left);
    if (level_ == mydat->avail) mydat->avail = std::min(mydat->avail + 1, kLevelCount);
    Pause();
    APPSTATE = AppState::GAME_SAVE;
    buttons_.Listeners_Set({btn_home_, btn_play_, btn_replay_});
    hud_score->visible = true;
    moveInto(*hud_score, {"clock", "clock0", "clock1", "clock2", "clock3"});
    hud_game->visible = false;
}

}  // namespace wh
