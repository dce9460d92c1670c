#include "windows/com/message/MessageImpl.h"

#include <gmime/gmime.h>

#include "exceptions/Assertion.h"
#include "windows/com/message/GMimeLibrary.h"
#include "windows/com/message/HtmlToText.h"
#include "windows/com/message/MessageException.h"
#include "windows/com/message/WideText.h"

namespace windows::com::message {

namespace {

constexpr const char* LOAD_FAILED_TEXT =
    "An exception occured when trying to set the message to the IStream.\n";
constexpr const char* WRITE_FAILED_TEXT =
    "An com exception occured while getting message stream.\n";
constexpr const char* WRITE_FAILED_DESCRIPTION = "The message could not be written out.";
constexpr const char* PARSE_FAILED_DESCRIPTION = "The bytes are not a mail message.";

std::wstring wideFromGMime(const char* utf8) {
    return utf8 == nullptr ? std::wstring() : wideFromUtf8(utf8);
}

bool hasFileName(GMimeObject* part) {
    const char* fileName = g_mime_object_get_content_disposition_parameter(part, "filename");
    if (fileName == nullptr) {
        fileName = g_mime_object_get_content_type_parameter(part, "name");
    }
    return fileName != nullptr;
}

bool isMarkedAttachment(GMimeObject* part) {
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(part);
    return disposition != nullptr && g_mime_content_disposition_is_attachment(disposition);
}

/// The decoded file name of a part: the disposition's filename, else the
/// content type's name (GMime has undone RFC 2231 and RFC 2047 in both).
std::string fileNameOf(GMimeObject* part) {
    const char* fileName = g_mime_object_get_content_disposition_parameter(part, "filename");
    if (fileName == nullptr || *fileName == '\0') {
        fileName = g_mime_object_get_content_type_parameter(part, "name");
    }
    return fileName == nullptr ? std::string() : std::string(fileName);
}

bool isTextOfSubtype(GMimeObject* part, const char* subtype) {
    return GMIME_IS_TEXT_PART(part) && !isMarkedAttachment(part) &&
           g_mime_content_type_is_type(g_mime_object_get_content_type(part), "text", subtype);
}

/// The part's content, transfer encoding and charset undone.
std::wstring textOf(GMimeObject* part) {
    if (part == nullptr) {
        return std::wstring();
    }
    OwnedGString text(g_mime_text_part_get_text(GMIME_TEXT_PART(part)));
    return wideFromGMime(text.get());
}

/// CR LF before the first LF means the message was written with CR LF.
bool usesCrlf(std::string_view raw) {
    const std::size_t lineEnd = raw.find('\n');
    return lineEnd != std::string_view::npos && lineEnd > 0 && raw[lineEnd - 1] == '\r';
}

}  // namespace

MessageImpl::MessageImpl(std::string_view raw) {
    ensureMailLibrariesInitialised();
    _crlfLineEnds = usesCrlf(raw);
    _rawSize = raw.size();
    if (raw.empty()) {
        return;  // no bytes make an empty message, which is no failure
    }
    // Whatever goes wrong while reading, the message still exists (empty),
    // so the request that holds it can go on.
    try {
        load(raw);
    } catch (...) {
        _message.reset();
        exceptions::assertionFailed("false", __FILE__, __LINE__);
    }
}

void MessageImpl::load(std::string_view raw) {
    // One copy into an array of the right size, not a series of doublings.
    GByteArray* bytes = g_byte_array_sized_new(static_cast<guint>(raw.size()));
    g_byte_array_append(bytes, reinterpret_cast<const guint8*>(raw.data()),
                        static_cast<guint>(raw.size()));
    GObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_byte_array(bytes));
    ZS_ASSERT(g_mime_stream_length(stream.get()) == static_cast<gint64>(raw.size()),
              "written == (ULONG)messageStream.size()");
    GObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    _message.reset(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!_message) {
        throw MessageException(std::string(LOAD_FAILED_TEXT) + PARSE_FAILED_DESCRIPTION);
    }
}

MessageImpl::PartWalk MessageImpl::walkParts() const {
    PartWalk walk;
    if (!_message) {
        return walk;
    }
    GMimeObject* top = g_mime_message_get_mime_part(_message.get());
    if (top == nullptr) {
        return walk;
    }
    // Depth first in message order, with a stack of our own so that parts
    // nested thousands deep cannot exhaust the call stack.
    std::vector<PartPlace> pending{{top, nullptr}};
    while (!pending.empty()) {
        const PartPlace place = pending.back();
        pending.pop_back();
        if (GMIME_IS_MULTIPART(place.part)) {
            GMimeMultipart* multipart = GMIME_MULTIPART(place.part);
            for (int index = g_mime_multipart_get_count(multipart) - 1; index >= 0; --index) {
                pending.push_back({g_mime_multipart_get_part(multipart, index), place.part});
            }
            continue;
        }
        if (walk.textBody == nullptr && isTextOfSubtype(place.part, "plain")) {
            walk.textBody = place.part;
        } else if (walk.htmlBody == nullptr && isTextOfSubtype(place.part, "html")) {
            walk.htmlBody = place.part;
        }
        walk.leaves.push_back(place);
    }
    return walk;
}

std::vector<MessageImpl::PartPlace> MessageImpl::attachments() const {
    const PartWalk walk = walkParts();
    std::vector<PartPlace> found;
    for (const PartPlace& leaf : walk.leaves) {
        if (leaf.part == walk.textBody || leaf.part == walk.htmlBody) {
            continue;
        }
        // GMime's own attachment test looks only at the disposition; a part
        // that carries a file name is an attachment however it is marked.
        if (isMarkedAttachment(leaf.part) || hasFileName(leaf.part)) {
            found.push_back(leaf);
        }
    }
    return found;
}

/// An address header as GMime reads it (`addressType` is its
/// GMimeAddressType), decoded; as plain decoded text when it holds no address.
std::wstring MessageImpl::addressHeader(const char* name, int addressType) const {
    if (!_message) {
        return std::wstring();
    }
    const char* raw = g_mime_object_get_header(GMIME_OBJECT(_message.get()), name);
    if (raw == nullptr) {
        return std::wstring();
    }
    InternetAddressList* addresses =
        g_mime_message_get_addresses(_message.get(), static_cast<GMimeAddressType>(addressType));
    OwnedGString text(addresses == nullptr
                          ? nullptr
                          : internet_address_list_to_string(addresses, nullptr, FALSE));
    if (text && *text != '\0') {
        return wideFromUtf8(text.get());
    }
    // A header GMime cannot read as addresses is still shown, decoded as text.
    OwnedGString decoded(g_mime_utils_header_decode_text(nullptr, raw));
    return wideFromGMime(decoded.get());
}

std::wstring MessageImpl::getTo() const { return addressHeader("To", GMIME_ADDRESS_TYPE_TO); }

std::wstring MessageImpl::getFrom() const { return addressHeader("From", GMIME_ADDRESS_TYPE_FROM); }

std::wstring MessageImpl::getSubject() const {
    return _message ? wideFromGMime(g_mime_message_get_subject(_message.get())) : std::wstring();
}

std::wstring MessageImpl::getSender() const {
    return addressHeader("Sender", GMIME_ADDRESS_TYPE_SENDER);
}

std::wstring MessageImpl::getReplyTo() const {
    return addressHeader("Reply-To", GMIME_ADDRESS_TYPE_REPLY_TO);
}

std::wstring MessageImpl::getTextBody() const {
    const PartWalk walk = walkParts();
    if (walk.textBody == nullptr && _autoGenerateTextBody && walk.htmlBody != nullptr) {
        OwnedGString html(g_mime_text_part_get_text(GMIME_TEXT_PART(walk.htmlBody)));
        return html ? wideFromUtf8(htmlToText(html.get())) : std::wstring();
    }
    return textOf(walk.textBody);
}

std::wstring MessageImpl::getHtmlBody() const { return textOf(walkParts().htmlBody); }

void MessageImpl::setSubject(std::wstring_view subject) {
    if (_message) {
        g_mime_message_set_subject(_message.get(), utf8FromWide(subject).c_str(), nullptr);
    }
}

std::vector<std::wstring> MessageImpl::getAttachmentNames() const {
    std::vector<std::wstring> names;
    for (const PartPlace& attachment : attachments()) {
        const std::string name = fileNameOf(attachment.part);
        if (!name.empty()) {
            names.push_back(wideFromUtf8(name));
        }
    }
    return names;
}

void MessageImpl::removeAttachments() {
    for (const PartPlace& attachment : attachments()) {
        if (attachment.parent != nullptr) {
            g_mime_multipart_remove(GMIME_MULTIPART(attachment.parent), attachment.part);
        } else {
            // The whole message is the attachment: what remains is an empty text.
            GObjectRef<GMimeTextPart> empty(g_mime_text_part_new());
            g_mime_message_set_mime_part(_message.get(), GMIME_OBJECT(empty.get()));
        }
    }
}

void MessageImpl::emptyAttachments() {
    for (const PartPlace& attachment : attachments()) {
        if (GMIME_IS_PART(attachment.part)) {
            GObjectRef<GMimeStream> nothing(g_mime_stream_mem_new());
            GObjectRef<GMimeDataWrapper> content(
                g_mime_data_wrapper_new_with_stream(nothing.get(), GMIME_CONTENT_ENCODING_DEFAULT));
            g_mime_part_set_content(GMIME_PART(attachment.part), content.get());
        } else if (GMIME_IS_MESSAGE_PART(attachment.part)) {
            // An attached message keeps its part headers; its content becomes
            // a message without headers or body.
            GObjectRef<GMimeMessage> nothing(g_mime_message_new(FALSE));
            g_mime_message_part_set_message(GMIME_MESSAGE_PART(attachment.part), nothing.get());
        }
    }
}

std::string MessageImpl::getMessageStream() const {
    if (!_message) {
        return std::string();
    }
    // The message written out is about as long as the one read: room for it
    // at once spares the output its doublings.
    GObjectRef<GMimeStream> output(g_mime_stream_mem_new_with_byte_array(
        g_byte_array_sized_new(static_cast<guint>(_rawSize + _rawSize / 8 + 1024))));
    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(
        options, _crlfLineEnds ? GMIME_NEWLINE_FORMAT_DOS : GMIME_NEWLINE_FORMAT_UNIX);
    const gssize written =
        g_mime_object_write_to_stream(GMIME_OBJECT(_message.get()), options, output.get());
    g_mime_format_options_free(options);
    if (written < 0) {
        throw MessageException(std::string(WRITE_FAILED_TEXT) + WRITE_FAILED_DESCRIPTION);
    }
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(output.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

void MessageImpl::setAutoGenerateTextBody(bool autoGenerate) {
    _autoGenerateTextBody = autoGenerate;
}

}  // namespace windows::com::message
