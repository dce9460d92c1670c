#include <cstdio>

#include "Commands.h"
#include "MessageFiles.h"
#include "windows/com/message/MessageImpl.h"
#include "windows/com/message/WideText.h"

namespace tools {

namespace {

constexpr const char* ATTACHMENT_SEPARATOR = "; ";

void printField(const char* label, const std::wstring& value) {
    std::printf("%s %s\n", label, windows::com::message::utf8FromWide(value).c_str());
}

}  // namespace

int runShow(Arguments& arguments) {
    const auto files = arguments.rest();
    if (files.size() != 1) {
        throw UsageError("show needs one FILE");
    }
    std::string bytes;
    if (!withMessageFile(files.front(), [&](const std::string& read) { bytes = read; })) {
        return 1;
    }
    // What the training dialog shows: the headers, the attachment names and
    // the text body, derived from the HTML when there is no plain text.
    windows::com::message::MessageImpl message(bytes);
    message.setAutoGenerateTextBody(true);
    std::wstring attachments;
    for (const std::wstring& name : message.getAttachmentNames()) {
        if (!attachments.empty()) {
            attachments += windows::com::message::wideFromUtf8(ATTACHMENT_SEPARATOR);
        }
        attachments += name;
    }
    printField("From:", message.getFrom());
    printField("To:", message.getTo());
    printField("Subject:", message.getSubject());
    printField("Attachments:", attachments);
    std::printf("\n%s\n", windows::com::message::utf8FromWide(message.getTextBody()).c_str());
    return 0;
}

}  // namespace tools
