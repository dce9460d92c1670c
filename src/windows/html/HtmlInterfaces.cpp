/*
 * Defines the defaulted virtual destructors of the five HTML interfaces out of line, so each has a
 * single definition in one source file.
 */
#include "windows/html/DataExchange.h"
#include "windows/html/HtmlDialog.h"
#include "windows/html/HtmlDialogContent.h"
#include "windows/html/HtmlDocument.h"
#include "windows/html/LinkOpener.h"

namespace windows::html {

DataExchange::~DataExchange() = default;
HtmlDialog::~HtmlDialog() = default;
HtmlDialogContent::~HtmlDialogContent() = default;
HtmlDocument::~HtmlDocument() = default;
LinkOpener::~LinkOpener() = default;

}  // namespace windows::html
