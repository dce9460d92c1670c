#pragma once

#include <cstddef>
#include <string>

#include "windows/window/MessageBoxPresenter.h"

namespace windows::window::gtk {

/// Message boxes on the desktop: a GTK message dialog with the caption, the
/// error or information icon and one OK button, modal, kept above the other
/// windows and raised. The text is plain (never markup), can be selected, and
/// Ctrl+C copies all of it while nothing in it is selected, as the reports ask
/// the user to do; a text taller or wider than a share of the screen wraps
/// and scrolls inside the box.
/// Bytes that are not UTF-8 show as replacement characters.
///
/// Where no display can be opened the box goes to the presenter given for
/// that case instead, so a report is never lost.
class GtkMessageBoxImpl : public MessageBoxPresenter {
public:
    /// The share of the screen's width and height that the text may take.
    static constexpr double MAXIMUM_TEXT_SHARE = 0.6;
    /// The text wraps at this many characters.
    static constexpr int TEXT_WIDTH_CHARACTERS = 80;
    /// A text with a run longer than this without a space wraps at any
    /// character, not only between words.
    static constexpr std::size_t LONGEST_WORD_CHARACTERS = 4 * TEXT_WIDTH_CHARACTERS;

    /// `withoutDisplay` is not owned.
    explicit GtkMessageBoxImpl(MessageBoxPresenter& withoutDisplay);

    GtkMessageBoxImpl(const GtkMessageBoxImpl&) = delete;
    GtkMessageBoxImpl& operator=(const GtkMessageBoxImpl&) = delete;

    void show(const std::string& caption, const std::string& text, MessageBoxIcon icon) override;

private:
    MessageBoxPresenter& _withoutDisplay;
};

}  // namespace windows::window::gtk
