#pragma once

#include <cstddef>

#include "util/database/RawDatabaseReader.h"

namespace util::database {

/// RawDatabaseReader over its own copy of the bytes.
class RawDatabaseReaderImpl : public RawDatabaseReader {
public:
    void reset() override;
    std::string readString() override;
    std::string_view readStringView() override;
    char readChar() override;
    std::int32_t readInt() override;
    double readDouble() override;
    std::string readBytes() override;
    void setData(std::string_view bytes) override;
    void takeData(std::string bytes) override;
    bool hasMoreData() const override;
    bool hasFailed() const override;

private:
    /// True when `elementSize` more bytes fit; otherwise reports, moves to
    /// the end and returns false.
    bool fits(std::size_t elementSize);

    std::string _data;
    std::size_t _pos = 0;
    bool _failed = false;
};

}  // namespace util::database
