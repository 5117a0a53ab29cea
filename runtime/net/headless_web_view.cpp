/*
 * Keeps the views' state in shared records so that it can still be read after a view is gone. A
 * load or a scripted navigation only joins the pending queue; pump() then looks up the live view
 * for each entry, which updates its record and calls its listener. The factory owns the records
 * and holds plain pointers to the live views, which add and remove themselves, so it must outlive
 * every view it made.
 */
#include "runtime/net/headless_web_view.h"

#include <algorithm>

namespace wh {

class HeadlessWebViews::View : public WebView {
  public:
    View(HeadlessWebViews& owner, std::shared_ptr<HeadlessViewRecord> record)
        : owner_(owner), record_(std::move(record)) {
        owner_.live_.push_back(this);
    }
    ~View() override {
        record_->disposed = true;
        record_->shown = false;
        // Takes the pointer out of the factory's list, so that a pump in progress finds no view
        // for the reports still left.
        std::erase(owner_.live_, this);
    }
    void setViewport(const Rect& r) override { record_->viewport = r; }
    Rect viewport() const override { return record_->viewport; }
    void show() override {
        record_->shown = true;
        ++record_->shows;
    }
    void hide() override { record_->shown = false; }
    bool shown() const override { return record_->shown; }
    void load(const std::string& address) override { visit(address, address); }
    void loadBlank() override { visit("about:blank", "about:blank"); }
    void loadLocalPage(const std::string& text) override { visit("local:" + text, "about:blank"); }
    std::string location() const override { return record_->location; }
    void onLocationChange(LocationListener listener) override { listener_ = std::move(listener); }
    void onLoadFailed(FailureListener listener) override { failure_ = std::move(listener); }

    const HeadlessViewRecord& record() const { return *record_; }
    // A failed load leaves the recorded location as it was. For a move, the location is set before
    // the listener runs, so a listener that asks for it sees the new address. Nothing here touches
    // the view after a listener returns, since it may be gone by then.
    void report(const Pending& p) {
        // Copies: a listener may dispose this view.
        if (p.failed) {
            const FailureListener failure = failure_;
            if (failure) failure(p.location.address);
            return;
        }
        record_->location = p.location.address;
        const LocationListener listener = listener_;
        if (listener) listener(p.location);
    }

  private:
    // The load is logged at once, but the location changes only when the next pump reports it. A
    // local page is logged with its text and yet arrives at "about:blank".
    void visit(const std::string& logged, const std::string& address) {
        record_->loads.push_back(logged);
        owner_.navigate(*record_, address, false);
    }
    HeadlessWebViews& owner_;
    std::shared_ptr<HeadlessViewRecord> record_;
    LocationListener listener_;
    FailureListener failure_;
};

std::unique_ptr<WebView> HeadlessWebViews::create() {
    auto record = std::make_shared<HeadlessViewRecord>();
    records_.push_back(record);
    return std::make_unique<View>(*this, record);
}

bool HeadlessWebViews::queue(const HeadlessViewRecord& record, Pending pending) {
    for (const auto& r : records_) {
        // Records are matched by identity, not by content, so a copy of a record finds no view.
        if (r.get() != &record || r->disposed) continue;
        pending.record = r;
        pending_.push_back(std::move(pending));
        return true;
    }
    return false;
}

bool HeadlessWebViews::navigate(const HeadlessViewRecord& record, const std::string& address,
                                bool userInitiated) {
    return queue(record, {{}, {address, userInitiated, userInitiated ? address : ""}});
}

bool HeadlessWebViews::failLoad(const HeadlessViewRecord& record, const std::string& address) {
    return queue(record, {{}, {address, false, ""}, true});
}

void HeadlessWebViews::pump() {
    // Takes the whole batch first: a listener that loads another page adds to the emptied queue,
    // and that report waits for the next pump instead of growing the vector being walked.
    std::vector<Pending> now = std::move(pending_);
    pending_.clear();
    for (const Pending& p : now) {
        const auto record = p.record.lock();
        if (!record || record->disposed) continue;
        // A listener may dispose views: look the view up afresh for each report.
        auto it = std::find_if(live_.begin(), live_.end(),
                               [&](View* v) { return &v->record() == record.get(); });
        if (it != live_.end()) (*it)->report(p);
    }
}

int HeadlessWebViews::shownCount() const {
    return static_cast<int>(
        std::count_if(live_.begin(), live_.end(), [](View* v) { return v->shown(); }));
}

int HeadlessWebViews::liveCount() const {
    return static_cast<int>(live_.size());
}

}  // namespace wh
