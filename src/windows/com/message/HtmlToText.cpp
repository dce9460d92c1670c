/*
 * Turns HTML into readable text. libxml2 parses it leniently into a tree, and a loop without
 * recursion walks the nodes in document order. TextCollector folds the white space of text nodes
 * and puts line breaks around block elements. Hidden elements are skipped with their whole
 * subtree. Empty input, or input longer than INT_MAX, gives an empty string.
 */
#include "windows/com/message/HtmlToText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <array>
#include <climits>
#include <cstring>
#include <memory>

#include "windows/com/message/GMimeLibrary.h"

namespace windows::com::message {

namespace {

// Recover from broken markup, report no errors or warnings, fetch nothing from the network, and
// drop text nodes that hold only blanks.
constexpr int PARSE_OPTIONS = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_NOBLANKS;

/// Elements whose content is never shown as text.
constexpr std::array<const char*, 5> HIDDEN_ELEMENTS = {"script", "style", "head", "title",
                                                        "noscript"};

/// Elements that start and end a line of their own.
constexpr std::array<const char*, 30> BLOCK_ELEMENTS = {
    "address", "article", "aside", "blockquote", "br",      "center", "dd", "div", "dl",     "dt",
    "footer",  "form",    "h1",    "h2",         "h3",      "h4",     "h5", "h6",  "header", "hr",
    "li",      "ol",      "p",     "pre",        "section", "table",  "td", "th",  "tr",     "ul"};

// A linear, case-insensitive search, since tag names may come in any case.
template <std::size_t N>
bool isOneOf(const xmlChar* name, const std::array<const char*, N>& names) {
    for (const char* candidate : names) {
        if (xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(candidate)) == 0) {
            return true;
        }
    }
    return false;
}

struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

/// Collects text with folded white space and at most one blank line in a row.
class TextCollector {
public:
    void addText(const char* text) {
        for (const char* position = text; *position != '\0'; ++position) {
            const unsigned char byte = static_cast<unsigned char>(*position);
            if (byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f') {
                // A space is only remembered, never written at once, so no space appears at a line
                // start or at the end; for example, "a  \n b" gives "a b".
                _pendingSpace = !_text.empty() && _text.back() != '\n';
            } else {
                if (_pendingSpace) {
                    _text.push_back(' ');
                    _pendingSpace = false;
                }
                _text.push_back(static_cast<char>(byte));
            }
        }
    }

    // Drops any pending space and never writes two newlines in a row, so nested or adjacent blocks
    // yield a single break.
    void addLineBreak() {
        _pendingSpace = false;
        if (!_text.empty() && _text.back() != '\n') {
            _text.push_back('\n');
        }
    }

    // Strips the trailing newlines that closing blocks leave; _text is moved from afterwards.
    std::string take() {
        while (!_text.empty() && _text.back() == '\n') {
            _text.pop_back();
        }
        return std::move(_text);
    }

private:
    std::string _text;
    bool _pendingSpace = false;
};

}  // namespace

std::string htmlToText(std::string_view html) {
    ensureMailLibrariesInitialised();
    // libxml2 takes the size as an int.
    if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::string();
    }
    std::unique_ptr<xmlDoc, DocumentFree> document(htmlReadMemory(
        html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", PARSE_OPTIONS));
    if (!document) {
        return std::string();
    }
    // Walked without recursion: the parser's own depth limit bounds the tree,
    // but a walk that does not use the stack cannot overflow it either way.
    TextCollector collector;
    xmlNode* node = xmlDocGetRootElement(document.get());
    while (node != nullptr) {
        bool descend = false;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr) {
                collector.addText(reinterpret_cast<const char*>(node->content));
            }
        } else if (node->type == XML_ELEMENT_NODE && !isOneOf(node->name, HIDDEN_ELEMENTS)) {
            if (isOneOf(node->name, BLOCK_ELEMENTS)) {
                // This is the break before the block's content; its closing break comes when the
                // walk leaves the block.
                collector.addLineBreak();
            }
            // Hidden elements, comments and other node types are neither emitted nor entered.
            descend = node->children != nullptr;
        }
        if (descend) {
            node = node->children;
            continue;
        }
        // Climb until a next sibling exists, closing each block left behind.
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            // A null parent, or the document node (not an element), ends the walk.
            if (node == nullptr || node->type != XML_ELEMENT_NODE) {
                node = nullptr;
                break;
            }
            // Each block the walk climbs out of is closed; leaving the last <li> of a <ul> closes
            // both.
            if (isOneOf(node->name, BLOCK_ELEMENTS)) {
                collector.addLineBreak();
            }
        }
        if (node != nullptr) {
            // The finished node has a sibling, so close it here if it is a block; a <br/> gets
            // breaks both on entry and here, which addLineBreak collapses into one.
            if (node->type == XML_ELEMENT_NODE && isOneOf(node->name, BLOCK_ELEMENTS)) {
                collector.addLineBreak();
            }
            node = node->next;
        }
    }
    return collector.take();
}

}  // namespace windows::com::message
