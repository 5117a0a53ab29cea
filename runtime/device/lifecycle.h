#pragma once
// Lifecycle controls. BasicLifecycle keeps the state (frame rate, keep-awake, exit request,
// browser requests) without touching the system, for the headless host; SdlLifecycle also
// applies it through SDL.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/device/device.h"
#include "runtime/device/documents.h"

namespace wh {

class BasicLifecycle : public Lifecycle {
  public:
    explicit BasicLifecycle(std::filesystem::path documents, double framesPerSecond = 32)
        : documents_(std::move(documents)), frameRate_(framesPerSecond) {}

    // Rates that are not positive and finite are ignored.
    void setFrameRate(double framesPerSecond) override;
    double frameRate() const override { return frameRate_; }
    void setKeepAwake(bool awake) override;
    void exit() override { ++exitRequests_; }
    std::filesystem::path documentsFolder() const override { return documents_; }
    // Refuses (returns false) anything but an http or https address.
    bool openInBrowser(const std::string& url) override;

    void useDeviceScreen() override { screenAsked_ = true; }
    // Whether the game asked for the device's screen since the last call.
    bool takeScreenRequest() { return std::exchange(screenAsked_, false); }

    bool keepAwake() const { return keepAwake_; }
    bool exitRequested() const { return exitRequests_ > 0; }
    // How many times the game asked to exit.
    int exitRequests() const { return exitRequests_; }
    const std::vector<std::string>& openedAddresses() const { return opened_; }

    // The calls an observer is told of, after they took effect.
    enum class Call { FrameRate, KeepAwake };
    // Tells `observer` of every frame-rate and keep-awake call (tests check their order against
    // other calls); an empty function stops telling.
    void observe(std::function<void(Call)> observer) { observer_ = std::move(observer); }

  protected:
    virtual void applyKeepAwake(bool) {}
    virtual bool launchBrowser(const std::string&) { return true; }

  private:
    std::filesystem::path documents_;
    double frameRate_;
    bool keepAwake_ = false;
    bool screenAsked_ = false;
    int exitRequests_ = 0;
    std::vector<std::string> opened_;
    std::function<void(Call)> observer_;
};

class SdlLifecycle : public BasicLifecycle {
  public:
    using BasicLifecycle::BasicLifecycle;

  protected:
    void applyKeepAwake(bool awake) override;             // screen saver off / on
    bool launchBrowser(const std::string& url) override;  // SDL_OpenURL
};

}  // namespace wh
