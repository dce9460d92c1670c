/*
 * Drives an HTML dialog from test steps that run inside the dialog's own modal loop. whenLoaded()
 * polls on a 10 ms GLib timeout until the dialog reports a completed load, then runs the steps
 * with a driver bound to that dialog. Element queries and clicks go through the script bridge,
 * while keys, mouse buttons and the close box are sent as GDK events straight into GTK's event
 * handling. Waits pump the main loop up to a time limit, so page work keeps running while a step
 * waits.
 */
#include "support/HtmlDialogDriver.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "support/MainLoop.h"
#include "windows/html/ModalResult.h"

namespace tests::support {

namespace {

using windows::html::ScriptBridge;

// Limit for waitForLoads and waitUntil; the first load has its own, longer LOAD_TIMEOUT_MS of
// 20000.
constexpr std::chrono::milliseconds WAIT_TIMEOUT{8000};
constexpr guint POLL_MS = 10;
/// Time for the page to draw after its last change, before a screenshot.
constexpr std::chrono::milliseconds DRAW_TIME{300};

// Made on the heap in whenLoaded and owned by the timeout until it removes itself. waitedMs counts
// ticks of POLL_MS, so 2000 ticks reach 20000 ms however long each tick really took.
struct PendingSteps {
    windows::html::HtmlDialogImpl* dialog;
    std::function<void(HtmlDialogDriver&)> steps;
    int waitedMs = 0;
};

gboolean pollLoaded(gpointer data) {
    auto* pending = static_cast<PendingSteps*>(data);
    if (pending->dialog->completedLoads() == 0) {
        pending->waitedMs += POLL_MS;
        if (pending->waitedMs < HtmlDialogDriver::LOAD_TIMEOUT_MS) {
            return G_SOURCE_CONTINUE;
        }
        ADD_FAILURE() << "the dialog's page did not load";
        // Cancelling ends the modal loop, so doModal returns.
        pending->dialog->endDialog(windows::html::IDCANCEL);
        // Freed here because the source is removed and will not fire again.
        delete pending;
        return G_SOURCE_REMOVE;
    }
    // Frees the pending steps on every way out, including after a catch.
    std::unique_ptr<PendingSteps> owned(pending);
    HtmlDialogDriver driver(*owned->dialog);
    // Nothing may unwind through the toolkit's frames below this callback.
    try {
        owned->steps(driver);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the steps threw: " << error.what();
        // Ends the modal loop after a failed step.
        owned->dialog->endDialog(windows::html::IDCANCEL);
    } catch (...) {
        ADD_FAILURE() << "the steps threw";
        owned->dialog->endDialog(windows::html::IDCANCEL);
    }
    return G_SOURCE_REMOVE;
}

GdkDevice* keyboard() {
    return gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default()));
}

GdkDevice* pointer() {
    return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}

void sendKey(GdkWindow* window, GdkEventType type, guint keyval) {
    GdkEvent* event = gdk_event_new(type);
    // The event holds its own reference to the window, which gdk_event_free drops again.
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.send_event = FALSE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // Takes the keycode and group from the first keymap entry for the keyval; with no entry they
    // stay at zero.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                          keyval, &keys, &count) &&
        count > 0) {
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        event->key.group = static_cast<guint8>(keys[0].group);
    }
    g_free(keys);
    // Key events come from the seat's keyboard, and button events below from its pointer.
    gdk_event_set_device(event, keyboard());
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void sendButton(GdkWindow* window, GdkEventType type, guint button, double x, double y) {
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.time = GDK_CURRENT_TIME;
    event->button.button = button;
    // The coordinates are used as given, in the event window's own space.
    event->button.x = x;
    event->button.y = y;
    gdk_event_set_device(event, pointer());
    gtk_main_do_event(event);
    gdk_event_free(event);
}

}  // namespace

void HtmlDialogDriver::whenLoaded(windows::html::HtmlDialogImpl& dialog,
                                  std::function<void(HtmlDialogDriver&)> steps) {
    // Polling starts now, so this must be called before doModal; the PendingSteps is freed by
    // pollLoaded.
    g_timeout_add(POLL_MS, pollLoaded, new PendingSteps{&dialog, std::move(steps)});
}

HtmlDialogDriver::HtmlDialogDriver(windows::html::HtmlDialogImpl& dialog)
    : _dialog(dialog), _bridge(dialog.webView()) {}

bool HtmlDialogDriver::click(const std::string& elementId) {
    // Existence is checked first because post returns no answer, so a missing element would
    // otherwise pass unnoticed.
    const ScriptBridge::Answer found =
        _bridge.call("return document.getElementById(id) !== null;",
                     ScriptBridge::stringArguments({{"id", elementId}}));
    if (!found || !jsc_value_to_boolean(found.get())) {
        return false;
    }
    // post does not wait, so a click whose handler opens a nested modal dialog does not block this
    // step.
    _bridge.post("document.getElementById(id).click();",
                 ScriptBridge::stringArguments({{"id", elementId}}));
    return true;
}

void HtmlDialogDriver::key(unsigned int keyval) {
    // Keys go to the frame's window; buttons go to the web view's window.
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(_dialog.frame()));
    sendKey(window, GDK_KEY_PRESS, keyval);
    sendKey(window, GDK_KEY_RELEASE, keyval);
}

void HtmlDialogDriver::button(const std::string& elementId, unsigned int button) {
    const ScriptBridge::Answer middle = _bridge.call(
        "var r = document.getElementById(id).getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2];",
        ScriptBridge::stringArguments({{"id", elementId}}));
    // A missing element returns from here and sends no events.
    ASSERT_TRUE(middle) << "no element " << elementId;
    windows::html::ScriptBridge::Answer x(jsc_value_object_get_property_at_index(middle.get(), 0));
    windows::html::ScriptBridge::Answer y(jsc_value_object_get_property_at_index(middle.get(), 1));
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(_dialog.webView()));
    sendButton(window, GDK_BUTTON_PRESS, button, jsc_value_to_double(x.get()),
               jsc_value_to_double(y.get()));
    sendButton(window, GDK_BUTTON_RELEASE, button, jsc_value_to_double(x.get()),
               jsc_value_to_double(y.get()));
}

void HtmlDialogDriver::closeBox() {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    // A delete event at the frame, as the close box sends it.
    event->any.window =
        GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(_dialog.frame()))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

std::optional<std::string> HtmlDialogDriver::value(const std::string& elementId) {
    return stringAnswer("var e = document.getElementById(id); return e ? String(e.value) : null;",
                        elementId);
}

std::optional<std::string> HtmlDialogDriver::text(const std::string& elementId) {
    return stringAnswer("var e = document.getElementById(id); return e ? e.textContent : null;",
                        elementId);
}

std::optional<bool> HtmlDialogDriver::checked(const std::string& elementId) {
    const auto answer = stringAnswer(
        "var e = document.getElementById(id); return e ? String(e.checked) : null;", elementId);
    if (!answer) {
        return std::nullopt;
    }
    // An element without a checked property gives "undefined", which reads as false.
    return *answer == "true";
}

std::optional<std::string> HtmlDialogDriver::evaluate(const std::string& body) {
    const ScriptBridge::Answer answer = _bridge.call(body, nullptr);
    if (!answer) {
        return std::nullopt;
    }
    // Objects become JSON, so [1, 2] gives "[1,2]"; other values become their string form, so true
    // gives "true".
    gchar* text = jsc_value_is_object(answer.get()) ? jsc_value_to_json(answer.get(), 0)
                                                    : jsc_value_to_string(answer.get());
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

bool HtmlDialogDriver::waitForLoads(int count) {
    // Compared with >=, so a count already reached returns at once.
    return waitUntil([&] { return _dialog.completedLoads() >= count; });
}

bool HtmlDialogDriver::waitUntil(const std::function<bool()>& done) {
    return pumpUntil(done, WAIT_TIMEOUT);
}

void HtmlDialogDriver::screenshot(const std::string& name) {
    // Lets the page draw before the frame is read.
    pumpFor(DRAW_TIME);
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(_dialog.frame()));
    const int scale = gdk_window_get_scale_factor(window);
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                    gdk_window_get_height(window));
    ASSERT_NE(picture, nullptr) << "the frame could not be read";
    const std::filesystem::path folder = ZS_SCREENS_DIR;
    std::filesystem::create_directories(folder);
    const std::string file =
        (folder / (name + (scale > 1 ? "@" + std::to_string(scale) + "x" : "") + ".png")).string();
    GError* error = nullptr;
    const gboolean saved = gdk_pixbuf_save(picture, file.c_str(), "png", &error, nullptr);
    g_object_unref(picture);
    // Shows GDK's error text when there is one, else the file name.
    EXPECT_TRUE(saved) << (error != nullptr ? error->message : file);
    if (error != nullptr) {
        g_error_free(error);
    }
}

std::optional<std::string> HtmlDialogDriver::stringAnswer(const std::string& body,
                                                          const std::string& elementId) {
    const ScriptBridge::Answer answer =
        _bridge.call(body, ScriptBridge::stringArguments({{"id", elementId}}));
    // Any answer that is not a string, such as the null for a missing element, gives nothing.
    if (!answer || !jsc_value_is_string(answer.get())) {
        return std::nullopt;
    }
    gchar* text = jsc_value_to_string(answer.get());
    std::string result = text;
    g_free(text);
    return result;
}

}  // namespace tests::support
