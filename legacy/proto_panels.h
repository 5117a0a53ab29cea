#pragma once
// The two panels of the prototype level: the start panel, which holds the screen until the
// player starts, and the panel of options, win and loss, whose buttons resume, replay, go home,
// go on or quit. They are placed in the editor and are no actors; their buttons are plain
// buttons (no press play, no sound) reporting to the panel.

#include <string_view>

#include "legacy/proto_actor.h"
#include "runtime/display/clip.h"

namespace wh {

// `ProtoBeginPanel`: its child `btn` starts play when released.
class ProtoBeginPanel : public Clip {
  public:
    DisplayObject* btn() const { return getChildByName("btn"); }
    // The panel's first frame: it listens for the release of its button.
    void attach(ProtoHost* host);
    // The release: the panel stops listening, lets go of the screen (`SCREENSTATE` false),
    // resumes it and takes itself off the display.
    void mouse_up();
    void detachInput();

  private:
    ProtoHost* host_ = nullptr;
};

// What the panel of options, win and loss was opened with; its frames are in this order.
enum class PanelChoice { options, win, loose };

// `ProtoMultiPanel`: three frames (options, win, loss) and four buttons.
class ProtoMultiPanel : public Clip {
  public:
    DisplayObject* home_btn() const { return getChildByName("home_btn"); }
    DisplayObject* quit_btn() const { return getChildByName("quit_btn"); }
    DisplayObject* replay_btn() const { return getChildByName("replay_btn"); }
    DisplayObject* multi_btn() const { return getChildByName("multi_btn"); }

    PanelChoice choice = PanelChoice::options;

    // The panel's first frame: it stops on its first frame, hidden.
    void attach(ProtoHost* host);
    // Opens the panel: the screen is paused and held, the panel shown on top with the frame of
    // `choice` and its buttons listening (the go-on button not on the loss panel).
    void init(PanelChoice opened);
    // Closes it: hidden, its buttons deaf, the screen let go.
    void kill();
    // The presses of its buttons.
    void Home();
    void Quit();
    void Replay();
    void Multi();
    // Whether its buttons listen now.
    bool listening() const { return listening_; }
    void detachInput();

  private:
    ProtoHost* host_ = nullptr;
    bool listening_ = false;
};

}  // namespace wh
