#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace windows::com::message {

/// One parsed mail message. Text goes in and out as wide strings; a value the
/// message does not have is empty. A message whose bytes could not be read
/// answers every getter with empty values.
class Message {
public:
    virtual ~Message();

    /// The To header, RFC 2047 words decoded, addresses as the header lists them.
    virtual std::wstring getTo() const = 0;

    /// The From header, decoded like getTo.
    virtual std::wstring getFrom() const = 0;

    /// The Subject header, decoded.
    virtual std::wstring getSubject() const = 0;

    /// The Sender header, decoded like getTo.
    virtual std::wstring getSender() const = 0;

    /// The Reply-To header, decoded like getTo.
    virtual std::wstring getReplyTo() const = 0;

    /// The plain-text body, transfer encoding and charset undone. With
    /// setAutoGenerateTextBody(true), a message without a plain-text body but
    /// with an HTML body gives the text of the HTML.
    virtual std::wstring getTextBody() const = 0;

    /// The HTML body, transfer encoding and charset undone.
    virtual std::wstring getHtmlBody() const = 0;

    /// Replaces the Subject header (encoded as needed when written out).
    virtual void setSubject(std::wstring_view subject) = 0;

    /// The decoded file names of the attachments in message order, empty
    /// names skipped. An attachment is a leaf part other than the text and
    /// HTML body that is marked "attachment" or carries a file name.
    virtual std::vector<std::wstring> getAttachmentNames() const = 0;

    /// Takes every attachment out of the message.
    virtual void removeAttachments() = 0;

    /// Cuts every attachment's content to nothing; its headers stay.
    virtual void emptyAttachments() = 0;

    /// The whole message as it now stands, written out with the line ends it
    /// came with. Throws MessageException when it cannot be written.
    virtual std::string getMessageStream() const = 0;

    /// Whether getTextBody derives text from an HTML-only message.
    virtual void setAutoGenerateTextBody(bool autoGenerate) = 0;
};

}  // namespace windows::com::message
