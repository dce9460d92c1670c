#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/glib/GLibHolders.h"
#include "windows/html/DataExchange.h"
#include "windows/html/ElementEvent.h"
#include "windows/html/HtmlDocumentImpl.h"
#include "windows/html/ScriptBridge.h"
#include "windows/window/ShowCommand.h"
#include "windows/window/WindowHandle.h"

namespace windows::html {

class HtmlDialogImpl;

/// One modal run of an HtmlDialogImpl: the frame, its browser and their
/// signals, from the frame's opening to its end. The owner outlives it.
class DialogRun {
public:
    /// Opens the frame and its browser and gives the window its handle.
    /// Throws HtmlDialogException when there is no display.
    explicit DialogRun(HtmlDialogImpl& owner);
    /// Forgets the handle and destroys the frame; page work still queued
    /// for this run is dropped.
    ~DialogRun();

    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;

    /// The content's opening, the first page, then the modal loop; the result.
    int run();
    void end(int result);
    bool exchange(ExchangeDirection direction);
    HtmlDocument* document();
    window::WindowHandle handle() const { return _handle; }
    GtkWindow* window() const { return GTK_WINDOW(_dialog); }
    WebKitWebView* view() const { return _view; }
    void show(window::ShowCommand command);

    /// How many pages have loaded and had their map bound and their exchange run.
    int completedLoads() const { return _completedLoads; }

    /// The OK and Cancel commands: the content's onOk and onCancel.
    void okCommand();
    void cancelCommand();

private:
    static gboolean onKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer run);
    static gboolean onDelete(GtkWidget* widget, GdkEvent* event, gpointer run);
    static void onResponse(GtkDialog* dialog, gint response, gpointer run);
    static void onUnmap(GtkWidget* widget, gpointer run);
    static gboolean onButton(GtkWidget* widget, GdkEventButton* event, gpointer run);
    static gboolean onContextMenu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent* event,
                                  WebKitHitTestResult* hit, gpointer run);
    static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer run);
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer run);
    static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri,
                                 GError* error, gpointer run);
    static void onWebProcessTerminated(WebKitWebView* view,
                                       WebKitWebProcessTerminationReason reason, gpointer run);
    static void onScriptMessage(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                                gpointer run);

    /// Runs `work` from its own idle source outside every wait for a page,
    /// unless this run has ended by then.
    void later(std::function<void()> work);
    /// Runs `work`, reporting what it throws under `method`.
    void guarded(const char* method, int line, const std::function<void()>& work);
    void documentComplete();
    void pageEvent(ElementEvent event, const std::vector<std::string>& ids);
    void openOutside(const std::string& address);

    HtmlDialogImpl& _owner;
    GtkWidget* _dialog = nullptr;    // owned: the toplevel, destroyed with the run
    WebKitWebView* _view = nullptr;  // owned by _dialog
    platform::glib::Object<WebKitUserContentManager> _contentManager;
    std::unique_ptr<ScriptBridge> _bridge;
    std::unique_ptr<HtmlDocumentImpl> _document;
    std::vector<EventBinding> _eventMap;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // queued work holds it weakly
    window::WindowHandle _handle = 0;
    bool _loaded = false;
    bool _running = false;
    bool _hidden = false;
    std::optional<int> _earlyResult;
    int _completedLoads = 0;
    int _restarts = 0;
};

}  // namespace windows::html
