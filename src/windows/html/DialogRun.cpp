#include "windows/html/DialogRun.h"

#include <map>
#include <string>
#include <utility>

#include "exceptions/Exception.h"
#include "windows/html/DataExchangeImpl.h"
#include "windows/html/HtmlDialogException.h"
#include "windows/html/HtmlDialogImpl.h"
#include "windows/html/KeyFilter.h"
#include "windows/html/ModalResult.h"
#include "windows/html/PageWaits.h"
#include "windows/html/ResourceScheme.h"

namespace windows::html {

namespace {

constexpr const char* REPORTING_FILE = "windows/html/DialogRun";

/// The name under which the page's events reach the host.
constexpr const char* PAGE_EVENTS = "zsPage";

/// Reports a click with the ids of the element and its ancestors (a handler
/// bound to an element hears clicks on what it contains), and a change with
/// the id of the changed element alone.
constexpr const char* PAGE_EVENT_SCRIPT = R"JS(
(function () {
  function send(type, ids) {
    if (ids.length) window.webkit.messageHandlers.zsPage.postMessage({type: type, ids: ids});
  }
  document.addEventListener('click', function (event) {
    if (event.button !== 0) return;
    var ids = [];
    for (var e = event.target instanceof Element ? event.target : event.target.parentElement;
         e; e = e.parentElement) {
      if (e.id) ids.push(e.id);
    }
    send('click', ids);
  }, true);
  document.addEventListener('change', function (event) {
    if (event.target instanceof Element && event.target.id) send('change', [event.target.id]);
  }, true);
})();
)JS";

constexpr guint RIGHT_BUTTON = 3;

/// How often a run brings its page back after the web process ended.
constexpr int MAX_RESTARTS = 3;

/// The runs open now by window handle, to find a parent's frame and browser.
std::map<window::WindowHandle, DialogRun*>& openRuns() {
    static std::map<window::WindowHandle, DialogRun*> runs;
    return runs;
}

std::string stringProperty(JSCValue* object, const char* name) {
    platform::glib::Object<JSCValue> value(jsc_value_object_get_property(object, name));
    if (!value || !jsc_value_is_string(value.get())) {
        return std::string();
    }
    platform::glib::OwnedString text(jsc_value_to_string(value.get()));
    return text.get();
}

}  // namespace

DialogRun::DialogRun(HtmlDialogImpl& owner) : _owner(owner) {
    if (gdk_display_get_default() == nullptr) {
        throw HtmlDialogException("The dialog cannot be shown: there is no display to show it on.");
    }
    const auto parent = openRuns().find(owner._parent);
    DialogRun* parentRun = parent != openRuns().end() ? parent->second : nullptr;
    // Any open dialog's web process will do: one process less, and a
    // dialog opened over another is ready sooner.
    DialogRun* related = parentRun != nullptr
                             ? parentRun
                             : (openRuns().empty() ? nullptr : openRuns().rbegin()->second);

    _dialog = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(_dialog), owner._frame.caption);
    gtk_window_set_modal(GTK_WINDOW(_dialog), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(_dialog), FALSE);
    if (parentRun != nullptr) {
        gtk_window_set_transient_for(GTK_WINDOW(_dialog), parentRun->window());
        gtk_window_set_position(GTK_WINDOW(_dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(GTK_WINDOW(_dialog), GTK_WIN_POS_CENTER);
    }

    // One content manager per browser: its messages do not say which
    // browser sent them.
    _contentManager.reset(webkit_user_content_manager_new());
    WebKitUserScript* script =
        webkit_user_script_new(PAGE_EVENT_SCRIPT, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(_contentManager.get(), script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler(_contentManager.get(), PAGE_EVENTS);
    g_signal_connect(_contentManager.get(), "script-message-received::zsPage",
                     G_CALLBACK(onScriptMessage), this);

    // Our pages are small and static: drawing without the GPU compositor
    // costs nothing visible and keeps the web process smaller.
    platform::glib::Object<WebKitSettings> settings(webkit_settings_new());
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings.get(), FALSE);
    if (related != nullptr) {
        _view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related->_view,
                                             "user-content-manager", _contentManager.get(),
                                             "settings", settings.get(), nullptr));
    } else {
        _view = WEBKIT_WEB_VIEW(g_object_new(
            WEBKIT_TYPE_WEB_VIEW, "web-context", programWebContext(), "user-content-manager",
            _contentManager.get(), "settings", settings.get(), nullptr));
    }
    gtk_widget_set_size_request(GTK_WIDGET(_view), owner._frame.width, owner._frame.height);
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(_dialog));
    gtk_container_set_border_width(GTK_CONTAINER(area), 0);
    gtk_box_set_spacing(GTK_BOX(area), 0);
    gtk_box_pack_start(GTK_BOX(area), GTK_WIDGET(_view), TRUE, TRUE, 0);
    gtk_widget_show(GTK_WIDGET(_view));
    // Keys go to the page from the start, as in any dialog.
    gtk_widget_grab_focus(GTK_WIDGET(_view));

    g_signal_connect(_dialog, "key-press-event", G_CALLBACK(onKeyPress), this);
    g_signal_connect(_dialog, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(_dialog, "response", G_CALLBACK(onResponse), this);
    g_signal_connect(_dialog, "unmap", G_CALLBACK(onUnmap), this);
    g_signal_connect(_view, "button-press-event", G_CALLBACK(onButton), this);
    g_signal_connect(_view, "button-release-event", G_CALLBACK(onButton), this);
    g_signal_connect(_view, "context-menu", G_CALLBACK(onContextMenu), this);
    g_signal_connect(_view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(_view, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(_view, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(_view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);

    _bridge = std::make_unique<ScriptBridge>(_view);
    _document = std::make_unique<HtmlDocumentImpl>(_view, *_bridge);
    _handle = owner._services.windows.addWindow(owner);
    openRuns()[_handle] = this;
}

DialogRun::~DialogRun() {
    *_alive = false;
    openRuns().erase(_handle);
    _owner._services.windows.removeWindow(_handle);
    g_signal_handlers_disconnect_by_data(_contentManager.get(), this);
    g_signal_handlers_disconnect_by_data(_view, this);
    g_signal_handlers_disconnect_by_data(_dialog, this);
    gtk_widget_destroy(_dialog);
}

int DialogRun::run() {
    guarded("HtmlDialogImpl::onOpening", __LINE__, [this] { _owner._content.onOpening(_owner); });
    if (_earlyResult) {
        return *_earlyResult;
    }
    const std::string address = std::string(RESOURCE_SCHEME) + "://" + RESOURCE_AUTHORITY + "/" +
                                std::to_string(_owner._page);
    webkit_web_view_load_uri(_view, address.c_str());
    if (_hidden) {
        // gtk_dialog_run shows the frame; a dialog that hid itself while
        // opening goes back out of sight as soon as its loop runs.
        later([this] { gtk_widget_hide(_dialog); });
    }
    _running = true;
    const int response = gtk_dialog_run(GTK_DIALOG(_dialog));
    _running = false;
    // Responses below 0 are the toolkit's own (the frame went away).
    return response >= 0 ? response : IDCANCEL;
}

void DialogRun::end(int result) {
    if (_running) {
        gtk_dialog_response(GTK_DIALOG(_dialog), result);
    } else if (!_earlyResult) {
        _earlyResult = result;
    }
}

bool DialogRun::exchange(ExchangeDirection direction) {
    if (!_loaded) {
        return false;
    }
    DataExchangeImpl exchange(direction);
    _owner._content.doDataExchange(exchange);
    const ScriptBridge::Answer answer =
        _bridge->call(DataExchangeImpl::EXCHANGE_SCRIPT,
                      ScriptBridge::stringArguments({{"direction", exchange.directionName()},
                                                     {"operations", exchange.operations()}}));
    if (!answer) {
        return false;
    }
    exchange.apply(answer.get());
    return true;
}

HtmlDocument* DialogRun::document() { return _loaded ? _document.get() : nullptr; }

void DialogRun::show(window::ShowCommand command) {
    _hidden = command == window::ShowCommand::Hide;
    if (_hidden) {
        gtk_widget_hide(_dialog);
        return;
    }
    gtk_widget_show(_dialog);
    if (command == window::ShowCommand::Normal) {
        gtk_window_present(GTK_WINDOW(_dialog));
    }
}

void DialogRun::okCommand() {
    guarded("HtmlDialogImpl::onOk", __LINE__, [this] { _owner._content.onOk(_owner); });
}

void DialogRun::cancelCommand() {
    guarded("HtmlDialogImpl::onCancel", __LINE__, [this] { _owner._content.onCancel(_owner); });
}

void DialogRun::later(std::function<void()> work) {
    std::weak_ptr<bool> alive = _alive;
    runOutsidePageWaits([alive, work = std::move(work)] {
        if (const auto running = alive.lock(); running && *running) {
            work();
        }
    });
}

void DialogRun::guarded(const char* method, int line, const std::function<void()>& work) {
    try {
        work();
    } catch (const exceptions::Exception& error) {
        _owner._services.exceptionReporter.reportException(error, {method, REPORTING_FILE, line});
    } catch (...) {
        _owner._services.catchAllReporter.reportCatchAll({method, REPORTING_FILE, line});
    }
}

void DialogRun::documentComplete() {
    _loaded = true;
    guarded("HtmlDialogImpl::onDocumentComplete", __LINE__,
            [this] { _owner._content.onDocumentComplete(_owner); });
    guarded("HtmlDialogImpl::eventMap", __LINE__,
            [this] { _eventMap = _owner._content.eventMap(); });
    guarded("HtmlDialogImpl::DoDataExchange", __LINE__,
            [this] { exchange(ExchangeDirection::IntoPage); });
    ++_completedLoads;
}

void DialogRun::pageEvent(ElementEvent event, const std::vector<std::string>& ids) {
    // A handler may navigate or end the dialog; the map it was chosen from
    // is copied first.
    std::vector<std::function<void(HtmlDialog&)>> handlers;
    for (const std::string& id : ids) {
        for (const EventBinding& binding : _eventMap) {
            if (binding.elementId == id && binding.event == event) {
                handlers.push_back(binding.handler);
            }
        }
    }
    for (const auto& handler : handlers) {
        guarded("HtmlDialogImpl::onEvent", __LINE__, [&] { handler(_owner); });
    }
}

void DialogRun::openOutside(const std::string& address) {
    guarded("HtmlDialogImpl::openLink", __LINE__, [&] { _owner._services.links.open(address); });
}

gboolean DialogRun::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* run = static_cast<DialogRun*>(data);
    // Keys the page leaves alone come back to the frame a second time; only
    // the ones taken here act, and those never reach the page at all.
    switch (keyActionFor(event->keyval)) {
        case KeyAction::PassOn:
            return FALSE;
        case KeyAction::Swallow:
            return TRUE;
        case KeyAction::Ok:
            run->later([run] { run->okCommand(); });
            return TRUE;
        case KeyAction::Cancel:
            run->later([run] { run->cancelCommand(); });
            return TRUE;
    }
    return FALSE;
}

gboolean DialogRun::onDelete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* run = static_cast<DialogRun*>(data);
    run->later([run] { run->cancelCommand(); });
    return TRUE;
}

void DialogRun::onResponse(GtkDialog* dialog, gint response, gpointer) {
    // The toolkit answers the close box itself (a response below 0) before
    // our delete handler runs; only endDialog ends a run.
    if (response < 0) {
        g_signal_stop_emission_by_name(dialog, "response");
    }
}

void DialogRun::onUnmap(GtkWidget* widget, gpointer data) {
    // gtk_dialog_run ends its loop when the frame is unmapped; a dialog
    // hidden on purpose (the main window in the tray) keeps running.
    if (static_cast<DialogRun*>(data)->_hidden) {
        g_signal_stop_emission_by_name(widget, "unmap");
    }
}

gboolean DialogRun::onButton(GtkWidget*, GdkEventButton* event, gpointer) {
    return event->button == RIGHT_BUTTON ? TRUE : FALSE;
}

gboolean DialogRun::onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                  WebKitHitTestResult*, gpointer) {
    return TRUE;
}

gboolean DialogRun::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        return FALSE;
    }
    auto* run = static_cast<DialogRun*>(data);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string address = uri != nullptr ? uri : "";
    platform::glib::OwnedString schemeText(g_uri_parse_scheme(address.c_str()));
    const std::string scheme = schemeText ? schemeText.get() : "";
    if (scheme == RESOURCE_SCHEME && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    // Only a link the user follows leaves for the desktop; a frame, a
    // script or a form of the page pointing out goes nowhere.
    if (webkit_navigation_action_get_navigation_type(action) ==
            WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
        (scheme == "http" || scheme == "https" || scheme == "mailto")) {
        run->later([run, address] { run->openOutside(address); });
    }
    return TRUE;
}

void DialogRun::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_FINISHED) {
        auto* run = static_cast<DialogRun*>(data);
        run->later([run] { run->documentComplete(); });
    }
}

gboolean DialogRun::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                 gpointer data) {
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        error->domain == WEBKIT_POLICY_ERROR) {
        return FALSE;
    }
    auto* run = static_cast<DialogRun*>(data);
    const std::string message = std::string("The page ") + (uri != nullptr ? uri : "") +
                                " could not be shown.\n" + error->message;
    run->later([run, message] {
        run->guarded("HtmlDialogImpl::onLoadFailed", __LINE__,
                     [&] { throw HtmlDialogException(message); });
    });
    return FALSE;
}

void DialogRun::onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                       gpointer data) {
    // The page went blank with its process; loading it again brings it back
    // with the members' values (document complete fills it). A page that
    // takes its process down every time is not loaded for ever.
    auto* run = static_cast<DialogRun*>(data);
    if (++run->_restarts <= MAX_RESTARTS) {
        webkit_web_view_reload(view);
    }
}

void DialogRun::onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                gpointer data) {
    auto* run = static_cast<DialogRun*>(data);
    JSCValue* message = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_object(message)) {
        return;
    }
    const std::string type = stringProperty(message, "type");
    if (type != "click" && type != "change") {
        return;
    }
    std::vector<std::string> ids;
    platform::glib::Object<JSCValue> list(jsc_value_object_get_property(message, "ids"));
    if (list && jsc_value_is_array(list.get())) {
        platform::glib::Object<JSCValue> length(
            jsc_value_object_get_property(list.get(), "length"));
        const int count = length ? jsc_value_to_int32(length.get()) : 0;
        for (int i = 0; i < count; ++i) {
            platform::glib::Object<JSCValue> id(
                jsc_value_object_get_property_at_index(list.get(), static_cast<guint>(i)));
            if (id && jsc_value_is_string(id.get())) {
                platform::glib::OwnedString text(jsc_value_to_string(id.get()));
                ids.emplace_back(text.get());
            }
        }
    }
    const ElementEvent event = type == "click" ? ElementEvent::Click : ElementEvent::Change;
    run->later([run, event, ids] { run->pageEvent(event, ids); });
}

}  // namespace windows::html
