#include "runtime/net/webkit_views.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>

#include "runtime/net/engine_signals.h"
#include "runtime/net/viewport.h"

namespace wh {

namespace {

// Iterations of GLib's main context in one pump at most, so a busy page cannot hold a frame.
constexpr int kMaxIterationsPerPump = 500;

Display* asDisplay(void* d) {
    return static_cast<Display*>(d);
}

}  // namespace

class WebKitViews::View : public WebView {
  public:
    View(WebKitViews& owner, int id) : owner_(owner), id_(id) {
        window_ = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
        gtk_window_set_focus_on_map(GTK_WINDOW(window_), FALSE);
        gtk_widget_add_events(window_, GDK_LEAVE_NOTIFY_MASK);
        view_ = WEBKIT_WEB_VIEW(
            webkit_web_view_new_with_context(static_cast<WebKitWebContext*>(owner_.context_)));
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
        g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailure), this);
        g_signal_connect(view_, "create", G_CALLBACK(onCreate), this);
        g_signal_connect(view_, "button-press-event", G_CALLBACK(onButtonPress), this);
        g_signal_connect(window_, "leave-notify-event", G_CALLBACK(onLeave), this);

        // A child of the game window from the start: the window manager never sees it.
        gtk_widget_realize(window_);
        xid_ = gdk_x11_window_get_xid(gtk_widget_get_window(window_));
        place();
        XReparentWindow(asDisplay(owner_.xdisplay_), xid_, owner_.gameWindow_, placed_.x,
                        placed_.y);
        owner_.views_[id_] = this;
    }

    ~View() override {
        // Leaving the map first means that reports still queued for this id are dropped by pump().
        // The focus is handed back while the X window still exists, and the handlers are cut off
        // before the destruction can emit further signals.
        owner_.views_.erase(id_);
        giveFocusBack();
        g_signal_handlers_disconnect_by_data(view_, this);
        g_signal_handlers_disconnect_by_data(window_, this);
        gtk_widget_destroy(window_);
    }

    void setViewport(const Rect& stageRect) override {
        viewport_ = stageRect;
        place();
    }
    Rect viewport() const override { return viewport_; }
    void show() override {
        if (shown_) return;
        shown_ = true;
        place();
        gtk_widget_show_all(window_);
        XRaiseWindow(asDisplay(owner_.xdisplay_), xid_);
    }
    void hide() override {
        if (!shown_) return;
        shown_ = false;
        giveFocusBack();
        gtk_widget_hide(window_);
    }
    bool shown() const override { return shown_; }
    void load(const std::string& address) override {
        webkit_web_view_load_uri(view_, address.c_str());
    }
    void loadBlank() override { webkit_web_view_load_uri(view_, "about:blank"); }
    void loadLocalPage(const std::string& text) override {
        webkit_web_view_load_html(view_, localPageHtml(text).c_str(), "about:blank");
    }
    std::string location() const override {
        const char* uri = webkit_web_view_get_uri(view_);
        return uri ? uri : "";
    }
    void onLocationChange(LocationListener listener) override { listener_ = std::move(listener); }
    void onLoadFailed(FailureListener listener) override { failure_ = std::move(listener); }

    void report(const WebLocation& location) {
        // A copy: the listener may dispose this view.
        const LocationListener listener = listener_;
        if (listener) listener(location);
    }
    void reportFailure(const std::string& address) {
        const FailureListener failure = failure_;
        if (failure) failure(address);
    }
    // Places the window at the viewport (again when the window's geometry changed).
    void place() {
        const PixelRect px = stageToWindowPixels(viewport_, owner_.geometry_);
        if (px == placed_ && sized_) return;
        placed_ = px;
        sized_ = true;
        gtk_window_resize(GTK_WINDOW(window_), px.width, px.height);
        gtk_window_move(GTK_WINDOW(window_), px.x, px.y);
        if (GdkWindow* w = gtk_widget_get_window(window_))
            gdk_window_move_resize(w, px.x, px.y, px.width, px.height);
    }
    unsigned long xid() const { return xid_; }

  private:
    // Only the main frame's loads come here, each right after its own navigation decision. A
    // load is the player's when the decision just before it was the player's click and it
    // arrives at that click's address or where the server redirected it.
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
        auto* v = static_cast<View*>(self);
        if (event == WEBKIT_LOAD_STARTED) {
            v->playerLoad_ = std::move(v->clicked_);
            v->clicked_.clear();
            v->redirects_.clear();
        } else if (event == WEBKIT_LOAD_COMMITTED) {
            const char* uri = webkit_web_view_get_uri(view);
            const std::string address = uri ? uri : "";
            const bool player =
                !v->playerLoad_.empty() &&
                (address == v->playerLoad_ || std::find(v->redirects_.begin(), v->redirects_.end(),
                                                        address) != v->redirects_.end());
            v->owner_.queueReport(v->id_, {address, player, player ? v->playerLoad_ : ""});
            v->playerLoad_.clear();
            v->redirects_.clear();
        }
    }

    // A refused certificate ends here too, after its own signal.
    static gboolean onLoadFailure(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                  gpointer self) {
        // A load that another replaced, or that became a download, is no failure of the page.
        if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
            g_error_matches(error, WEBKIT_POLICY_ERROR,
                            WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
            return FALSE;
        auto* v = static_cast<View*>(self);
        if (!v->failure_) return FALSE;  // WebKit's own error text
        v->owner_.queueFailure(v->id_, uri ? uri : "");
        return TRUE;  // the listener shows what it chooses
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self) {
        auto* v = static_cast<View*>(self);
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
            type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
            return FALSE;
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
        const bool byPlayer = webkit_navigation_action_is_user_gesture(action) &&
                              (kind == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                               kind == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED);
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const std::string address = uri ? uri : "";
        if (webkit_navigation_action_is_redirect(action)) {
            if (!v->playerLoad_.empty()) v->redirects_.push_back(address);
            return FALSE;
        }
        // Every decision spends the click before it: a click in an inner frame, or one whose
        // load never started, leaves nothing for a navigation the page's script makes later.
        v->clicked_ = byPlayer ? address : "";
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // No second window: the address is reported as where this view was sent.
            v->clicked_.clear();
            v->owner_.queueReport(v->id_, {address, byPlayer, byPlayer ? address : ""});
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;  // WebKit's own decision: load it
    }

    // Returning no widget refuses a page's request for a new web view, such as a script's
    // window.open.
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
        return nullptr;
    }

    // FALSE lets the click go on to the page. The event's time orders the focus change: the X
    // server ignores a request older than the last focus change.
    static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
        auto* v = static_cast<View*>(self);
        // The player clicked into the page: the keyboard comes here until the pointer leaves.
        XSetInputFocus(asDisplay(v->owner_.xdisplay_), v->xid_, RevertToParent, event->time);
        v->focused_ = true;
        return FALSE;
    }

    static gboolean onLeave(GtkWidget*, GdkEventCrossing* event, gpointer self) {
        // An inferior crossing means that the pointer went into a child of this window, so it is
        // still over the page and the keyboard stays.
        if (event->detail != GDK_NOTIFY_INFERIOR) static_cast<View*>(self)->giveFocusBack();
        return FALSE;
    }

    // Does nothing unless a click took the focus before, so leaving, hiding and destroying can
    // each call it.
    void giveFocusBack() {
        if (!focused_) return;
        focused_ = false;
        Display* d = asDisplay(owner_.xdisplay_);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        // The focus may have moved elsewhere since the click, for instance to another program; it
        // is returned to the game only if this window still has it.
        if (focus == xid_) XSetInputFocus(d, owner_.gameWindow_, RevertToParent, CurrentTime);
    }

    WebKitViews& owner_;
    int id_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    unsigned long xid_ = 0;
    Rect viewport_{0, 0, 1, 1};
    PixelRect placed_;
    bool sized_ = false;
    bool shown_ = false;
    bool focused_ = false;
    std::string clicked_;     // the address of the player's click decided last, until it loads
    std::string playerLoad_;  // the address of the player's click the running load started from
    std::vector<std::string> redirects_;  // where the server sent that load on
    LocationListener listener_;
    FailureListener failure_;
};

std::unique_ptr<WebKitViews> WebKitViews::create(SDL_Window* gameWindow, FrameSize frame,
                                                 std::string& error) {
    if (!gameWindow) {
        error = "web views need the game window";
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(gameWindow, &info) || info.subsystem != SDL_SYSWM_X11) {
        error = "web views need the game window on X11";
        return nullptr;
    }
    EngineSignals engineSignals;
    static bool gtkReady = false;
    if (!gtkReady) {
        gdk_set_allowed_backends("x11");
        if (!gtk_init_check(nullptr, nullptr)) {
            error = "GTK could not open the display for web views";
            return nullptr;
        }
        gtkReady = true;
    }
    std::unique_ptr<WebKitViews> views(new WebKitViews());
    views->gameWindow_ = info.info.x11.window;
    views->xdisplay_ = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    views->geometry_ = WindowGeometry{Letterbox(frame, frame), stageOffset(frame), {}};
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    views->context_ = context;
    engineSignals.guardWhatTheEngineTook();
    return views;
}

WebKitViews::~WebKitViews() {
    // Views must be gone first; their windows are children of the game window.
    if (context_) g_object_unref(static_cast<WebKitWebContext*>(context_));
    // Lets GLib finish work that is already waiting, with the same limit as a pump, so that
    // shutting down cannot hang on it.
    for (int i = 0; i < kMaxIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

std::unique_ptr<WebView> WebKitViews::create() {
    // Ids only count up and are not reused, so a late report for a destroyed view cannot reach a
    // newer one.
    return std::make_unique<View>(*this, nextId_++);
}

// Signal handlers queue instead of calling the listener, so a listener cannot destroy a view while
// WebKit is still inside that view's signal.
void WebKitViews::queueReport(int id, WebLocation location) {
    reports_.emplace_back(id, std::move(location));
}

void WebKitViews::queueFailure(int id, std::string address) {
    failures_.emplace_back(id, std::move(address));
}

void WebKitViews::pump() {
    for (int i = 0; i < kMaxIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    for (auto& [id, view] : views_) view->place();
    XFlush(asDisplay(xdisplay_));
    // Listeners may dispose views or make new ones: each report looks its view up afresh.
    std::vector<std::pair<int, WebLocation>> now = std::move(reports_);
    reports_.clear();
    for (const auto& [id, location] : now) {
        auto it = views_.find(id);
        if (it != views_.end()) it->second->report(location);
    }
    std::vector<std::pair<int, std::string>> failed = std::move(failures_);
    failures_.clear();
    for (const auto& [id, address] : failed) {
        auto it = views_.find(id);
        if (it != views_.end()) it->second->reportFailure(address);
    }
}

unsigned long WebKitViews::nativeWindowOf(const WebView& view) {
    const auto* v = dynamic_cast<const View*>(&view);
    return v ? v->xid() : 0;
}

}  // namespace wh
