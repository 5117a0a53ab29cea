#pragma once
// Web views without a window, for tests: each view keeps a record of what was asked of it
// (viewport, shown, every load, disposal) that outlives it, and a test scripts navigations,
// reported at the next pump() as a real view reports them.

#include <memory>
#include <string>
#include <vector>

#include "runtime/net/web_view.h"

namespace wh {

struct HeadlessViewRecord {
    Rect viewport;
    bool shown = false;
    bool disposed = false;
    // Every load in order: the address, "about:blank", or "local:" + the text of a local page.
    std::vector<std::string> loads;
    std::string location;
    int shows = 0;
};

class HeadlessWebViews : public WebViews {
  public:
    std::unique_ptr<WebView> create() override;
    void pump() override;

    // Every view made so far, disposed ones included, in the order made.
    const std::vector<std::shared_ptr<HeadlessViewRecord>>& views() const { return records_; }
    // Views still alive and shown.
    int shownCount() const;
    int liveCount() const;

    // The view of `record` moves to `address`; reported at the next pump (nothing when the
    // view is disposed by then). Returns false when the view is gone.
    bool navigate(const HeadlessViewRecord& record, const std::string& address, bool userInitiated);
    // The view of `record` fails to load `address`; reported at the next pump.
    bool failLoad(const HeadlessViewRecord& record, const std::string& address);

  private:
    class View;
    struct Pending {
        std::weak_ptr<HeadlessViewRecord> record;
        WebLocation location;
        bool failed = false;  // a failed load of location.address, not a move there
    };
    bool queue(const HeadlessViewRecord& record, Pending pending);
    std::vector<std::shared_ptr<HeadlessViewRecord>> records_;
    std::vector<View*> live_;
    std::vector<Pending> pending_;
    friend class View;
};

}  // namespace wh
