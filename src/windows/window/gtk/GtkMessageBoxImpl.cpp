#include "windows/window/gtk/GtkMessageBoxImpl.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

#include "platform/glib/GLibHolders.h"

namespace windows::window::gtk {

namespace {

/// Used when the display names no monitor, which an X server always has.
constexpr int SCREEN_WIDTH_WHEN_UNKNOWN = 1024;
constexpr int SCREEN_HEIGHT_WHEN_UNKNOWN = 768;
/// The room between the text and the edges of its area, in pixels.
constexpr int TEXT_MARGIN = 6;

/// Destroys a window and drops the reference taken when it was made, so that a
/// window destroyed by someone else meanwhile is still safe to touch.
struct WindowDestroyer {
    void operator()(GtkWidget* window) const {
        gtk_widget_destroy(window);
        g_object_unref(window);
    }
};
using OwnedWindow = std::unique_ptr<GtkWidget, WindowDestroyer>;

/// What Ctrl+C copies when the user has not selected a part of the text.
struct CopySource {
    std::string text;
    GtkTextView* view;  // borrowed: a child of the box
};

/// GTK takes UTF-8 only; a byte that is not (a file name from a hostile mail,
/// say) must not blank the whole report, so it becomes U+FFFD.
std::string validUtf8(const std::string& bytes) {
    const platform::glib::OwnedString valid(
        g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())));
    return valid.get();
}

/// The window of ours that has the focus, so the box stays above it; none
/// when the user is elsewhere.
GtkWindow* activeWindow() {
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* active = nullptr;
    for (GList* item = windows; item != nullptr && active == nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_is_active(window) && gtk_widget_get_visible(GTK_WIDGET(window))) {
            active = window;
        }
    }
    g_list_free(windows);
    return active;
}

/// Whether `text` holds a run without a space longer than
/// LONGEST_WORD_CHARACTERS bytes: an encoded block or a damaged file's bytes
/// rather than words.
bool holdsBlock(const std::string& text) {
    std::size_t run = 0;
    for (const char byte : text) {
        run = g_ascii_isspace(byte) ? 0 : run + 1;
        if (run > GtkMessageBoxImpl::LONGEST_WORD_CHARACTERS) {
            return true;
        }
    }
    return false;
}

/// The screen's work area, where the box must fit.
GdkRectangle screenArea() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    GdkRectangle area{0, 0, 0, 0};
    if (monitor != nullptr) {
        gdk_monitor_get_workarea(monitor, &area);
    }
    if (area.width <= 0 || area.height <= 0) {
        area.width = SCREEN_WIDTH_WHEN_UNKNOWN;
        area.height = SCREEN_HEIGHT_WHEN_UNKNOWN;
    }
    return area;
}

/// The size `text` takes in `view` when it wraps at TEXT_WIDTH_CHARACTERS,
/// both bounded by a share of the screen. A text view reports no height for
/// a text it has not laid out yet, so the box measures it the same way.
GdkRectangle textSize(GtkWidget* view, const std::string& text, PangoWrapMode wrap) {
    PangoContext* context = gtk_widget_get_pango_context(view);
    PangoFontMetrics* metrics =
        pango_context_get_metrics(context, pango_context_get_font_description(context), nullptr);
    const int characterWidth = pango_font_metrics_get_approximate_char_width(metrics) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);

    const GdkRectangle screen = screenArea();
    const double share = GtkMessageBoxImpl::MAXIMUM_TEXT_SHARE;
    GdkRectangle size{0, 0, 0, 0};
    size.width = std::min(GtkMessageBoxImpl::TEXT_WIDTH_CHARACTERS * characterWidth,
                          static_cast<int>(screen.width * share));
    PangoLayout* layout = gtk_widget_create_pango_layout(view, text.c_str());
    pango_layout_set_width(layout, size.width * PANGO_SCALE);
    pango_layout_set_wrap(layout, wrap);
    int layoutWidth = 0;
    pango_layout_get_pixel_size(layout, &layoutWidth, &size.height);
    g_object_unref(layout);
    size.height = std::min(size.height, static_cast<int>(screen.height * share));
    return size;
}

/// A read-only text holding `text` as plain text, wrapped, in a scroller as
/// high as the text up to a share of the screen, scrolling beyond it. A text
/// view rather than a label: a label lays a long text out many times over
/// while it looks for its width, which takes seconds for a few thousand lines.
GtkWidget* newTextArea(const std::string& text, GtkTextView** view) {
    GtkWidget* textView = gtk_text_view_new();
    GtkTextView* shown = GTK_TEXT_VIEW(textView);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(shown), text.c_str(), -1);
    gtk_text_view_set_editable(shown, FALSE);
    gtk_text_view_set_cursor_visible(shown, FALSE);
    gtk_text_view_set_accepts_tab(shown, FALSE);
    // Long paths and addresses have no spaces; they break anywhere rather than
    // widen the box. Looking for a word's end at every line of a long block
    // takes seconds, so a text holding one breaks at any character.
    const bool block = holdsBlock(text);
    gtk_text_view_set_wrap_mode(shown, block ? GTK_WRAP_CHAR : GTK_WRAP_WORD_CHAR);
    gtk_text_view_set_left_margin(shown, TEXT_MARGIN);
    gtk_text_view_set_right_margin(shown, TEXT_MARGIN);
    gtk_text_view_set_top_margin(shown, TEXT_MARGIN);
    gtk_text_view_set_bottom_margin(shown, TEXT_MARGIN);
    const GdkRectangle size =
        textSize(textView, text, block ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    gtk_widget_set_size_request(textView, size.width + 2 * TEXT_MARGIN, -1);

    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(scroller);
    gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_min_content_height(scrolled, size.height + 2 * TEXT_MARGIN);
    // A scroll bar that shows only under the pointer would hide that there is more to read.
    gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
    gtk_scrolled_window_set_shadow_type(scrolled, GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scroller), textView);
    gtk_widget_show_all(scroller);
    *view = shown;
    return scroller;
}

/// Puts the text area where the dialog's own labels were; those cannot scroll.
void replaceMessageArea(GtkMessageDialog* dialog, GtkWidget* textArea) {
    GtkWidget* area = gtk_message_dialog_get_message_area(dialog);
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* item = children; item != nullptr; item = item->next) {
        gtk_widget_set_no_show_all(GTK_WIDGET(item->data), TRUE);
        gtk_widget_hide(GTK_WIDGET(item->data));
    }
    g_list_free(children);
    gtk_box_pack_start(GTK_BOX(area), textArea, TRUE, TRUE, 0);
}

/// The message dialog draws no icon of its own in this GTK; the theme's
/// picture of the kind makes an error look like one.
void showIconKind(GtkMessageDialog* dialog, MessageBoxIcon icon) {
    const char* name = icon == MessageBoxIcon::Error ? "dialog-error" : "dialog-information";
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
    gtk_message_dialog_set_image(dialog, image);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(image);
    gtk_window_set_icon_name(GTK_WINDOW(dialog), name);
}

/// Ctrl+C (and Ctrl+Insert) copy the whole text, as the reports promise,
/// unless the user has selected a part of it in the focused text: then the
/// text view copies that part itself.
gboolean onKeyPress(GtkWidget* dialog, GdkEventKey* event, gpointer data) {
    const auto* source = static_cast<const CopySource*>(data);
    const guint key = gdk_keyval_to_lower(event->keyval);
    if ((event->state & GDK_CONTROL_MASK) == 0 || (key != GDK_KEY_c && key != GDK_KEY_Insert)) {
        return FALSE;
    }
    if (gtk_window_get_focus(GTK_WINDOW(dialog)) == GTK_WIDGET(source->view) &&
        gtk_text_buffer_get_has_selection(gtk_text_view_get_buffer(source->view))) {
        return FALSE;
    }
    GtkClipboard* clipboard = gtk_widget_get_clipboard(dialog, GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, source->text.c_str(), -1);
    // A report is often the program's last word; a clipboard manager keeps it after we end.
    gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    return TRUE;
}

}  // namespace

GtkMessageBoxImpl::GtkMessageBoxImpl(MessageBoxPresenter& withoutDisplay)
    : _withoutDisplay(withoutDisplay) {}

void GtkMessageBoxImpl::show(const std::string& caption, const std::string& text,
                             MessageBoxIcon icon) {
    if (!gtk_init_check(nullptr, nullptr)) {
        _withoutDisplay.show(caption, text, icon);
        return;
    }
    // Declared before the box, so it outlives every signal the box can send.
    CopySource copySource{validUtf8(text), nullptr};
    const GtkMessageType kind =
        icon == MessageBoxIcon::Error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
    GtkWindow* parent = activeWindow();
    OwnedWindow dialog(
        gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, kind, GTK_BUTTONS_OK, nullptr));
    g_object_ref(dialog.get());
    GtkWindow* window = GTK_WINDOW(dialog.get());
    GtkMessageDialog* messageDialog = GTK_MESSAGE_DIALOG(dialog.get());
    gtk_window_set_title(window, validUtf8(caption).c_str());
    gtk_window_set_keep_above(window, TRUE);
    gtk_window_set_position(window,
                            parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_OK);
    showIconKind(messageDialog, icon);
    // Giving the box its own picture made it a box of no kind; the kind is
    // what assistive technology reads out, so it is set again.
    g_object_set(messageDialog, "message-type", kind, nullptr);

    replaceMessageArea(messageDialog, newTextArea(copySource.text, &copySource.view));
    // OK has the focus, as in every message box: Enter and Space close it.
    gtk_widget_grab_focus(
        gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_OK));
    g_signal_connect(dialog.get(), "key-press-event", G_CALLBACK(onKeyPress), &copySource);

    gtk_window_present(window);
    gtk_dialog_run(GTK_DIALOG(dialog.get()));
}

}  // namespace windows::window::gtk
