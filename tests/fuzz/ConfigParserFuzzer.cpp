// Feeds arbitrary bytes to the configuration parser as a configuration text,
// then edits the keys it might hold. Checks that a setter that returns
// normally really stored the value, and that nothing reads out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "SilentAssertionReporter.h"
#include "exceptions/NumberFormatException.h"
#include "fakes/InMemoryFiles.h"
#include "util/config/ConfigException.h"
#include "util/config/ConfigImpl.h"

namespace {

void exerciseKey(util::config::ConfigImpl& config, const std::string& key) {
    try {
        config.getInt(key);
    } catch (const util::config::ConfigException&) {
    } catch (const exceptions::NumberFormatException&) {
    }
    try {
        config.getBool(key);
    } catch (const util::config::ConfigException&) {
    } catch (const exceptions::NumberFormatException&) {
    }
    try {
        config.setString(key, "1");
        if (config.getString(key) != "1") {
            __builtin_trap();
        }
    } catch (const util::config::ConfigException&) {
    }
    try {
        config.commentKey(key);
        config.uncommentKey(key);
    } catch (const util::config::ConfigException&) {
    }
    try {
        config.removeKey(key);
    } catch (const util::config::ConfigException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tests::fuzz::SilentAssertionReporter quiet;
    // The configuration is built from text; no file is there to load.
    tests::fakes::InMemoryFiles noFiles;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        util::config::ConfigImpl config(text, util::config::ConfigSource::TEXT, noFiles, noFiles);
        if (config.getText() != text) {
            __builtin_trap();
        }
        // The first line's key, and two fixed ones the fuzzer can learn.
        const std::string firstKey = text.substr(0, text.find_first_of("=\r\n"));
        for (const std::string& key : {firstKey, std::string("A"), std::string("TrainingMode")}) {
            exerciseKey(config, key);
        }
    } catch (const util::config::ConfigException&) {
    }
    return 0;
}
