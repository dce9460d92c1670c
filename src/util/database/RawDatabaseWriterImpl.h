/*
 * Declares the writer that keeps all its output in the one string _data, which each write appends
 * to, clear empties and getData returns a copy of.
 */
#pragma once

#include "util/database/RawDatabaseWriter.h"

namespace util::database {

/// RawDatabaseWriter over one growing byte string.
class RawDatabaseWriterImpl : public RawDatabaseWriter {
public:
    void clear() override;
    void writeString(std::string_view text) override;
    void writeChar(char value) override;
    void writeInt(std::int32_t value) override;
    void writeDouble(double value) override;
    void writeBytes(std::string_view bytes) override;
    std::string getData() const override;

private:
    std::string _data;
};

}  // namespace util::database
