/*
 * Lets the user pick a program file in a modal GTK file dialog. Two filters are attached and the
 * dialog is run. Only an accepted choice that still names a regular file is returned, and the
 * dialog is destroyed whether or not anything was chosen.
 */
#include "products/zezuridozu/gui/ProgramFileChooserImpl.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include "platform/glib/GLibHolders.h"

namespace products::zezuridozu::gui {

namespace {

gboolean isExecutable(const GtkFileFilterInfo* info, gpointer) {
    // A file passes "Executables" only when it has a local name, the user may execute it, and it
    // is not a directory.
    return info->filename != nullptr && access(info->filename, X_OK) == 0 &&
           !g_file_test(info->filename, G_FILE_TEST_IS_DIR);
}

GtkFileFilter* makeFilter(const char* name) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name);
    return filter;
}

}  // namespace

std::optional<std::string> ProgramFileChooserImpl::chooseProgram(GtkWindow* parent) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        "Add File", parent, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
        "_Add", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // Only local files: the protected program is found by its file name.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_current_folder(chooser, START_FOLDER);
    // Added first, so the dialog opens with it; the chooser takes ownership of each filter added
    // to it.
    GtkFileFilter* executables = makeFilter("Executables");
    gtk_file_filter_add_custom(executables, GTK_FILE_FILTER_FILENAME, isExecutable, nullptr,
                               nullptr);
    gtk_file_chooser_add_filter(chooser, executables);
    GtkFileFilter* all = makeFilter("All Files");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, all);

    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // Copied into chosen below, before the owned GLib string goes out of scope.
        const platform::glib::OwnedString fileName(gtk_file_chooser_get_filename(chooser));
        // The chooser can hand back a name that went away meanwhile: only
        // an existing file counts.
        if (fileName && g_file_test(fileName.get(), G_FILE_TEST_IS_REGULAR)) {
            chosen = fileName.get();
        }
    }
    // Destroyed only after the file name was read, since chooser is the same widget.
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace products::zezuridozu::gui
