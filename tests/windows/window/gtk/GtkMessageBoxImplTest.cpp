/*
 * Drives real GTK message boxes on an X display. showAndPress starts a GLib timeout that waits
 * until a mapped, viewable GtkMessageDialog has been up for one poll. It then records the title,
 * kind, icon, modality, window-state atoms, texts and size into a SeenBox, may save a screenshot,
 * moves the pointer onto the box and types keys through xdotool. A second timeout closes any box
 * still open at the deadline. Both timeouts fire inside the main loop that runs while
 * GtkMessageBoxImpl::show is busy. A recording fallback presenter must stay empty, which shows the
 * box reached the display.
 */
#include "windows/window/gtk/GtkMessageBoxImpl.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "fakes/RecordingMessageBox.h"

namespace {

using windows::window::MessageBoxIcon;
using windows::window::gtk::GtkMessageBoxImpl;

/// How long a box may take to open and close before the test gives up on it.
constexpr guint BOX_DEADLINE_MS = 10000;
// How often the driver looks for the box. The first sighting only arms it, so a box is handled one
// poll after it first appears.
constexpr guint POLL_MS = 50;

/// What the test saw of a box while it was open.
struct SeenBox {
    bool opened = false;
    // Set when the deadline timer fired, meaning the test closed the box rather than the pressed
    // keys.
    bool closedByDeadline = false;
    std::string title;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    std::string iconName;
    bool modal = false;
    std::string windowState;         // the _NET_WM_STATE the window manager is asked for
    std::vector<std::string> texts;  // every visible text outside the buttons
    bool readOnlyText = false;       // the text sits in a text view the user cannot change
    bool scrolls = false;            // the text is taller than its view
    // The dialog's size from gtk_window_get_size, checked against the work area stored in screen.
    int width = 0, height = 0;
    // Work area of the monitor showing the box, which excludes space the desktop reserves for
    // panels.
    GdkRectangle screen{0, 0, 0, 0};
};

// Runs a command found on PATH, waits for it to exit, and returns its standard output. A spawn
// failure or an unsuccessful exit status is recorded as a test failure, but whatever output came
// back is still returned.
std::string run(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    // g_spawn_sync needs the argument vector to end with a null pointer.
    arguments.push_back(nullptr);
    gchar* output = nullptr;
    gint status = 0;
    const gboolean ran = g_spawn_sync(nullptr, arguments.data(), nullptr, G_SPAWN_SEARCH_PATH,
                                      nullptr, nullptr, &output, nullptr, &status, nullptr);
    // Output stays null when spawning failed, so an empty string is used instead.
    std::string text = output != nullptr ? output : "";
    g_free(output);
    EXPECT_TRUE(ran && g_spawn_check_wait_status(status, nullptr)) << argv.front() << " failed";
    return text;
}

/// The names in the window's _NET_WM_STATE, which asks the window manager
/// for "modal" and "above", separated by spaces.
std::string windowState(GdkWindow* window) {
    GdkAtom type = GDK_NONE;
    gint format = 0, length = 0;
    guchar* data = nullptr;
    std::string names;
    // Reads at most 64 long units of the ATOM-typed property without deleting it. When the
    // property is missing or has another type, the call fails and an empty string is returned.
    if (gdk_property_get(window, gdk_atom_intern_static_string("_NET_WM_STATE"),
                         gdk_atom_intern_static_string("ATOM"), 0, 64, FALSE, &type, &format,
                         &length, &data)) {
        const auto* atoms = reinterpret_cast<const GdkAtom*>(data);
        // length is in bytes, so dividing by sizeof(GdkAtom) gives the atom count. Each name gets
        // a trailing space, so two atoms give "A B ", and callers search that string with find.
        for (gint index = 0; index < length / static_cast<gint>(sizeof(GdkAtom)); ++index) {
            gchar* name = gdk_atom_name(atoms[index]);
            names += std::string(name) + " ";
            g_free(name);
        }
        g_free(data);
    }
    return names;
}

// Returns a top-level GtkMessageDialog that is both mapped and viewable, or null. If several
// match, the last one in GTK's list wins.
GtkWidget* openMessageDialog() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_mapped(window) &&
            gdk_window_is_viewable(gtk_widget_get_window(window))) {
            found = window;
        }
    }
    // Only the list is freed; the caller does not own the windows it held.
    g_list_free(windows);
    return found;
}

// Walks the widget tree depth-first, collecting the text of every visible label and text view.
// Buttons are skipped together with everything inside them, so button captions never count as
// message text. Hidden widgets are skipped with their children too.
void collectTexts(GtkWidget* widget, SeenBox& seen) {
    if (GTK_IS_BUTTON(widget) || !gtk_widget_is_visible(widget)) {
        return;
    }
    if (GTK_IS_LABEL(widget)) {
        seen.texts.emplace_back(gtk_label_get_text(GTK_LABEL(widget)));
    }
    if (GTK_IS_TEXT_VIEW(widget)) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
        seen.texts.emplace_back(text);
        g_free(text);
        // readOnlyText and scrolls describe the last text view found; with no text view they keep
        // their defaults.
        seen.readOnlyText = !gtk_text_view_get_editable(GTK_TEXT_VIEW(widget));
        // The text view's scrolled-window ancestor supplies the vertical adjustment. An upper
        // bound above the page size means the content is taller than what is visible.
        GtkWidget* scroller = gtk_widget_get_ancestor(widget, GTK_TYPE_SCROLLED_WINDOW);
        GtkAdjustment* vertical =
            gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller));
        seen.scrolls = gtk_adjustment_get_upper(vertical) > gtk_adjustment_get_page_size(vertical);
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* item = children; item != nullptr; item = item->next) {
            collectTexts(GTK_WIDGET(item->data), seen);
        }
        g_list_free(children);
    }
}

// Fills a SeenBox from an open dialog. The icon name is read only when the dialog's image is a
// visible GtkImage, so a box without one records an empty name.
void record(GtkWidget* dialog, SeenBox& seen) {
    seen.opened = true;
    seen.title = gtk_window_get_title(GTK_WINDOW(dialog));
    g_object_get(dialog, "message-type", &seen.type, nullptr);
    // gtk_message_dialog_get_image is deprecated, hence the guard that silences the warning.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* image = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(dialog));
    G_GNUC_END_IGNORE_DEPRECATIONS
    const gchar* iconName = nullptr;
    if (GTK_IS_IMAGE(image) && gtk_widget_is_visible(image)) {
        gtk_image_get_icon_name(GTK_IMAGE(image), &iconName, nullptr);
    }
    seen.iconName = iconName != nullptr ? iconName : "";
    seen.modal = gtk_window_get_modal(GTK_WINDOW(dialog));
    // Only the message area is searched, so the title and the action buttons stay out of texts.
    collectTexts(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)), seen);
    gtk_window_get_size(GTK_WINDOW(dialog), &seen.width, &seen.height);
    GdkWindow* window = gtk_widget_get_window(dialog);
    // This work area is the bound that the size checks compare against.
    gdk_monitor_get_workarea(
        gdk_display_get_monitor_at_window(gdk_window_get_display(window), window), &seen.screen);
    seen.windowState = windowState(window);
}

/// Writes what the box looks like to ZS_SCREENS_DIR/NAME.png, for a person to look at.
void saveScreen(GtkWidget* dialog, const std::string& name) {
    // Creates the folder and its parents on every call.
    g_mkdir_with_parents(ZS_SCREENS_DIR, 0755);
    GdkWindow* window = gtk_widget_get_window(dialog);
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                    gdk_window_get_height(window));
    // ASSERT_NE in a void helper only returns from this helper, so the caller goes on after a
    // failed capture.
    ASSERT_NE(picture, nullptr);
    const std::string path = std::string(ZS_SCREENS_DIR) + "/" + name + ".png";
    EXPECT_TRUE(gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr)) << path;
    g_object_unref(picture);
}

/// Opens a box, records it once it is on the screen, then puts the pointer on
/// it (without a window manager the keyboard follows the pointer) and presses
/// `keys` for real, as xdotool names them. A box still open at the deadline is
/// closed, so a broken key costs a failure, not a hung test.
SeenBox showAndPress(const std::string& caption, const std::string& text, MessageBoxIcon icon,
                     const std::vector<std::string>& keys, const std::string& screenName = "") {
    // State shared by both timeouts through a raw pointer. It lives on this stack frame, so both
    // sources must be gone before the function returns.
    struct Driver {
        std::vector<std::string> keys;
        std::string screenName;
        bool drawn = false;
        SeenBox seen;
    } driver{keys, screenName, false, {}};
    // Poll callback. The first time a dialog is seen, it only sets drawn and waits one more round.
    // On the next round it records the box, may save the screen, runs one xdotool command that
    // moves the pointer to the box's centre and presses each key, then removes itself.
    const guint poll = g_timeout_add(
        POLL_MS,
        [](gpointer data) -> gboolean {
            auto& driver = *static_cast<Driver*>(data);
            GtkWidget* dialog = openMessageDialog();
            if (dialog == nullptr || !driver.drawn) {
                // One more round after it appears, so that it is drawn.
                driver.drawn = dialog != nullptr;
                return G_SOURCE_CONTINUE;
            }
            record(dialog, driver.seen);
            if (!driver.screenName.empty()) {
                saveScreen(dialog, driver.screenName);
            }
            // GDK counts in scaled pixels, xdotool in the screen's own.
            GdkWindow* window = gtk_widget_get_window(dialog);
            const gint scale = gdk_window_get_scale_factor(window);
            gint x = 0, y = 0;
            gdk_window_get_origin(window, &x, &y);
            // Example: origin (100, 50), size 400x200 and scale 2 put the pointer at ((100+200)*2,
            // (50+100)*2) = (600, 300).
            std::vector<std::string> command{"xdotool", "mousemove",
                                             std::to_string((x + driver.seen.width / 2) * scale),
                                             std::to_string((y + driver.seen.height / 2) * scale)};
            for (const std::string& key : driver.keys) {
                // Each key adds its own "key" argument pair, so xdotool presses them one after
                // another in the given order.
                command.insert(command.end(), {"key", key});
            }
            // run blocks until xdotool exits. GTK handles the resulting key events after this
            // callback returns to the loop.
            run(command);
            return G_SOURCE_REMOVE;
        },
        &driver);
    // Deadline callback. It marks the box as closed by the deadline and answers any open dialog
    // with GTK_RESPONSE_NONE. It keeps firing every period until it is removed.
    const guint deadline = g_timeout_add(
        BOX_DEADLINE_MS,
        [](gpointer data) -> gboolean {
            auto& driver = *static_cast<Driver*>(data);
            driver.seen.closedByDeadline = true;
            if (GtkWidget* dialog = openMessageDialog()) {
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NONE);
            }
            return G_SOURCE_CONTINUE;
        },
        &driver);

    tests::fakes::RecordingMessageBox withoutDisplay;
    GtkMessageBoxImpl boxes(withoutDisplay);
    // The timeouts fire only while show is running the GLib main loop. By the time show returns,
    // the box has been handled or never appeared.
    boxes.show(caption, text, icon);

    // The deadline source never removes itself, so it is always still installed here.
    g_source_remove(deadline);
    // The poll source removes itself once it has recorded a box. It is still installed only when
    // no box was seen, and removing an id that is already gone would make GLib warn.
    if (!driver.seen.opened) {
        g_source_remove(poll);
    }
    // A box that reaches the fallback presenter means GTK found no display.
    EXPECT_TRUE(withoutDisplay.boxes.empty()) << "the box did not reach the display";
    return driver.seen;
}

class GtkMessageBoxImplTest : public testing::Test {
protected:
    // GTK is initialised once for the whole suite; without a display the suite fails at setup with
    // the hint shown.
    static void SetUpTestSuite() {
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr))
            << "no display: run under xvfb-run -a dbus-run-session --";
    }
};

// Each row shows one box and presses Return. The key, not the deadline, must close the box. The
// box must carry the caption, the message type and the themed icon matching the MessageBoxIcon. It
// must be modal, with the above and modal window-state atoms, and show exactly one read-only text
// that fits without scrolling.
TEST_F(GtkMessageBoxImplTest, ShowsCaptionIconKindAndPlainReadOnlyTextAndEnterClosesIt) {
    struct Row {
        const char* name;
        const char* screenName;
        MessageBoxIcon icon;
        std::string text;
        std::string shown;
        GtkMessageType type;
        const char* iconName;
    };
    // The first row's text holds markup, an entity, an invalid byte and CR LF pairs. Markup and
    // entity must appear literally, so the text is not parsed as markup. The invalid byte must
    // turn into the sequence given in shown, and the line breaks are kept as written.
    const Row rows[] = {
        {"error with markup and a stray byte", "message-box-error", MessageBoxIcon::Error,
         "Could not save <b>good.dat</b> &amp; \xff.\r\nSystem error message: Disk full\r\n",
         "Could not save <b>good.dat</b> &amp; \xEF\xBF\xBD.\r\nSystem error message: Disk "
         "full\r\n",
         GTK_MESSAGE_ERROR, "dialog-error"},
        {"information", "message-box-information", MessageBoxIcon::Information,
         "Training is now off.", "Training is now off.", GTK_MESSAGE_INFO, "dialog-information"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SeenBox seen = showAndPress("Zorbel Spam Filter Error", row.text, row.icon,
                                          {"Return"}, row.screenName);
        ASSERT_TRUE(seen.opened);
        EXPECT_FALSE(seen.closedByDeadline) << "Enter did not close the box";
        EXPECT_EQ(seen.title, "Zorbel Spam Filter Error");
        EXPECT_EQ(seen.type, row.type);
        EXPECT_EQ(seen.iconName, row.iconName);
        EXPECT_TRUE(seen.modal);
        for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MODAL"}) {
            EXPECT_NE(seen.windowState.find(state), std::string::npos) << seen.windowState;
        }
        // Exactly one text means the message area holds no secondary label or other visible text.
        EXPECT_EQ(seen.texts, std::vector<std::string>{row.shown});
        EXPECT_TRUE(seen.readOnlyText);
        EXPECT_FALSE(seen.scrolls);
    }
}

// Texts far larger than the screen must still give a box inside the monitor's work area, with a
// text view that scrolls. One row has 400 lines of about thirty characters each; the other is a
// single 5000-character word that cannot wrap.
TEST_F(GtkMessageBoxImplTest, LongTextsScrollInsideTheScreen) {
    std::string manyLines;
    for (int line = 1; line <= 400; ++line) {
        manyLines += "Configuration text line " + std::to_string(line) + "\r\n";
    }
    struct Row {
        const char* name;
        const char* screenName;
        std::string text;
        bool scrolls;
    };
    const Row rows[] = {
        {"many lines", "message-box-long", manyLines, true},
        {"one word wider than the screen", "message-box-wide", std::string(5000, 'x'), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SeenBox seen = showAndPress("Zorbel Spam Filter Error", row.text,
                                          MessageBoxIcon::Error, {"Return"}, row.screenName);
        ASSERT_TRUE(seen.opened);
        EXPECT_FALSE(seen.closedByDeadline);
        EXPECT_LE(seen.width, seen.screen.width);
        EXPECT_LE(seen.height, seen.screen.height);
        EXPECT_EQ(seen.scrolls, row.scrolls);
    }
}

// ctrl+c pressed while the box has focus must put the whole text on the clipboard. The clipboard
// is first set to another value, so leftover content cannot pass the check.
TEST_F(GtkMessageBoxImplTest, CtrlCCopiesTheWholeTextForTheMailTheReportAsksFor) {
    const std::string text =
        "An unexpected Exception occured.\nYou can press CTRL+C to copy it. E-mail: a@b.example";
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, "before", -1);
    const SeenBox seen =
        showAndPress("Zorbel Spam Filter Error", text, MessageBoxIcon::Error, {"ctrl+c", "Return"});
    ASSERT_TRUE(seen.opened);
    EXPECT_FALSE(seen.closedByDeadline);
    // Waits for the clipboard contents through the main loop. It returns null if nothing is there,
    // which EXPECT_STREQ reports as a mismatch.
    gchar* copied = gtk_clipboard_wait_for_text(clipboard);
    EXPECT_STREQ(copied, text.c_str());
    g_free(copied);
}

}  // namespace
