#pragma once

#include <array>
#include <memory>

#include "windows/window/channel/RequestFrameParser.h"

namespace windows::window::channel {

/// RequestFrameParser that reads the header into a fixed array and the data
/// of a WM_COPYDATA request into one block of exactly cbData bytes.
class RequestFrameParserImpl : public RequestFrameParser {
public:
    RequestFrameParserImpl() = default;
    RequestFrameParserImpl(const RequestFrameParserImpl&) = delete;
    RequestFrameParserImpl& operator=(const RequestFrameParserImpl&) = delete;

    std::span<char> freeSpace() override;
    void advance(std::size_t count) override;
    FrameState state() const override;
    const RequestFrame& request() const override;

private:
    enum class Phase { FixedHeader, CopyDataHeader, Data, Complete, Refused };

    void readFixedHeader();
    void readCopyDataHeader();

    Phase _phase = Phase::FixedHeader;
    std::array<char, FIXED_HEADER_BYTES + COPY_DATA_HEADER_BYTES> _header{};
    std::size_t _headerFilled = 0;
    std::uint32_t _bodyLength = 0;
    std::unique_ptr<char[]> _data;  // owned; cbData bytes
    std::uint32_t _dataFilled = 0;
    RequestFrame _request;
};

}  // namespace windows::window::channel
