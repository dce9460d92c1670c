/*
 * Parses a request frame in phases. FixedHeader collects the fixed header into _header.
 * readFixedHeader then completes a plain message, refuses a bad one, or moves a WM_COPYDATA
 * request to CopyDataHeader, which fills the rest of _header. readCopyDataHeader allocates exactly
 * cbData bytes and moves to Data, which ends in Complete. freeSpace offers only what the current
 * phase still lacks, and advance runs each header reader once, on the call that fills its part.
 */
#include "windows/window/channel/RequestFrameParserImpl.h"

#include <algorithm>
#include <cstring>

#include "windows/window/WindowMessages.h"

namespace windows::window::channel {

std::span<char> RequestFrameParserImpl::freeSpace() {
    switch (_phase) {
        case Phase::FixedHeader:
            // Only the fixed part is offered first, so a plain message's reader never takes bytes
            // meant for the copy-data header that it does not have.
            return {_header.data() + _headerFilled, FIXED_HEADER_BYTES - _headerFilled};
        case Phase::CopyDataHeader:
            return {_header.data() + _headerFilled, _header.size() - _headerFilled};
        case Phase::Data:
            return {_data.get() + _dataFilled, std::size_t{_request.cbData} - _dataFilled};
        case Phase::Complete:
        case Phase::Refused:
            break;
    }
    return {};
}

void RequestFrameParserImpl::advance(std::size_t count) {
    // After Complete or Refused, freeSpace is empty, so count becomes 0 and nothing changes.
    count = std::min(count, freeSpace().size());
    if (_phase == Phase::Data) {
        _dataFilled += static_cast<std::uint32_t>(count);
        if (_dataFilled == _request.cbData) {
            _phase = Phase::Complete;
        }
        return;
    }
    _headerFilled += count;
    if (_phase == Phase::FixedHeader && _headerFilled == FIXED_HEADER_BYTES) {
        readFixedHeader();
    } else if (_phase == Phase::CopyDataHeader && _headerFilled == _header.size()) {
        readCopyDataHeader();
    }
}

FrameState RequestFrameParserImpl::state() const {
    switch (_phase) {
        case Phase::Complete:
            return FrameState::Complete;
        case Phase::Refused:
            return FrameState::Refused;
        default:
            return FrameState::Incomplete;
    }
}

const RequestFrame& RequestFrameParserImpl::request() const { return _request; }

void RequestFrameParserImpl::readFixedHeader() {
    const char* header = _header.data();
    _bodyLength = static_cast<std::uint32_t>(readLittleEndian(header + 4, 4));
    _request.message = static_cast<std::uint32_t>(readLittleEndian(header + 8, 4));
    _request.wParam = readLittleEndian(header + 12, 8);
    _request.lParam = static_cast<std::int64_t>(readLittleEndian(header + 20, 8));
    if (std::memcmp(header, REQUEST_MAGIC, sizeof REQUEST_MAGIC) != 0) {
        _phase = Phase::Refused;
    } else if (_request.message == WM_COPYDATA) {
        // The subtraction runs only after the >= test, so the unsigned difference cannot wrap into
        // a huge value that passes.
        const bool fits = _bodyLength >= COPY_DATA_BODY_BYTES &&
                          _bodyLength - COPY_DATA_BODY_BYTES <= MAX_COPY_DATA_BYTES;
        _phase = fits ? Phase::CopyDataHeader : Phase::Refused;
    } else {
        // The system's own messages carry pointers or window-manager state;
        // another process has no business sending them.
        const bool taken = _request.message >= WM_USER && _bodyLength == PLAIN_BODY_BYTES;
        _phase = taken ? Phase::Complete : Phase::Refused;
    }
}

void RequestFrameParserImpl::readCopyDataHeader() {
    const char* header = _header.data() + FIXED_HEADER_BYTES;
    _request.dwData = readLittleEndian(header, 8);
    _request.cbData = static_cast<std::uint32_t>(readLittleEndian(header + 8, 4));
    // cbData must match the body exactly: a body length of COPY_DATA_BODY_BYTES + 100 takes cbData
    // 100 and refuses 101.
    if (_request.cbData != _bodyLength - COPY_DATA_BODY_BYTES) {
        _phase = Phase::Refused;
        return;
    }
    // Not zeroed: every byte is overwritten by the data before it is read.
    _data = std::make_unique_for_overwrite<char[]>(_request.cbData);
    _request.data = _data.get();
    // A cbData of 0 goes straight to Complete. A Data phase would offer empty space while still
    // Incomplete.
    _phase = _request.cbData == 0 ? Phase::Complete : Phase::Data;
}

}  // namespace windows::window::channel
