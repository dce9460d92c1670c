#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windows/com/message/GObjectRef.h"
#include "windows/com/message/Message.h"

typedef struct _GMimeMessage GMimeMessage;
typedef struct _GMimeObject GMimeObject;

namespace windows::com::message {

/// Message over GMime 3. The message is parsed once at construction and
/// changed in place by setSubject, removeAttachments and emptyAttachments;
/// getMessageStream writes out what it has become.
class MessageImpl : public Message {
public:
    /// Parses `raw`, a complete message in Internet mail format. Bytes that
    /// cannot be read as a message report the assertion "false" and leave an
    /// empty message, as no bytes at all do without a report; construction
    /// never throws.
    explicit MessageImpl(std::string_view raw);

    MessageImpl(const MessageImpl&) = delete;
    MessageImpl& operator=(const MessageImpl&) = delete;

    std::wstring getTo() const override;
    std::wstring getFrom() const override;
    std::wstring getSubject() const override;
    std::wstring getSender() const override;
    std::wstring getReplyTo() const override;
    std::wstring getTextBody() const override;
    std::wstring getHtmlBody() const override;
    void setSubject(std::wstring_view subject) override;
    std::vector<std::wstring> getAttachmentNames() const override;
    void removeAttachments() override;
    void emptyAttachments() override;
    std::string getMessageStream() const override;
    void setAutoGenerateTextBody(bool autoGenerate) override;

private:
    /// One leaf part and the multipart that holds it (null at the top).
    struct PartPlace {
        GMimeObject* part;    ///< borrowed from the message tree
        GMimeObject* parent;  ///< borrowed from the message tree
    };

    /// The leaf parts of the message in order, each with its parent; also
    /// finds the text and the HTML body (null when absent).
    struct PartWalk {
        std::vector<PartPlace> leaves;
        GMimeObject* textBody = nullptr;
        GMimeObject* htmlBody = nullptr;
    };

    void load(std::string_view raw);
    PartWalk walkParts() const;
    std::vector<PartPlace> attachments() const;
    std::wstring addressHeader(const char* name, int addressType) const;

    GObjectRef<GMimeMessage> _message;  ///< null when the bytes could not be read
    bool _crlfLineEnds = false;         ///< the message came with CR LF line ends
    std::size_t _rawSize = 0;           ///< bytes the message came in
    bool _autoGenerateTextBody = false;
};

}  // namespace windows::com::message
