#pragma once

#include <map>
#include <string>

#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"
#include "util/config/Config.h"

namespace util::config {

/// What the first argument of ConfigImpl's constructor is.
enum class ConfigSource : int {
    FILE_NAME = 0,  // a file to load; its name is remembered
    TEXT = 1,       // the configuration text itself; no file name
};

/// Config over a text kept in memory and a map from key to value.
/// Start-up passes a DecodingFileLoader and an EncodingFileSaver, so the file
/// on disk is scrambled.
class ConfigImpl : public Config {
public:
    /// Loads or parses `source` as `kind` says; another kind asserts "false"
    /// and leaves the configuration empty. Throws what loadFrom and parse
    /// throw. The loader and saver are not owned.
    ConfigImpl(const std::string& source, ConfigSource kind, io::file::FileLoader& loader,
               io::file::FileSaver& saver);

    ConfigImpl(const ConfigImpl&) = delete;
    ConfigImpl& operator=(const ConfigImpl&) = delete;

    void setText(const std::string& text) override;
    void loadFrom(const std::string& fileName) override;
    void reload() override;
    void saveTo(const std::string& fileName) override;
    std::int32_t getInt(const std::string& key) override;
    bool getBool(const std::string& key) override;
    std::string getString(const std::string& key) override;
    bool hasKey(const std::string& key) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;
    void commentKey(const std::string& key) override;
    void removeKey(const std::string& key) override;
    void uncommentKey(const std::string& key) override;
    std::size_t getKeyCount() const override;
    const std::string& getText() const override;
    int getLastChange() const override;
    void parse(const std::string& text) override;

private:
    /// Start of the first line of _configText that begins with `lineStart`,
    /// or std::string::npos.
    std::size_t findKeyLine(const std::string& lineStart) const;

    /// The details every configuration and conversion message ends with.
    std::string errorDetails() const;

    /// A KeyDoesNotExistException for `key` with `reason` (details appended).
    [[noreturn]] void throwMissingKey(const std::string& reason, const std::string& key) const;

    std::string _fileName;
    std::string _configText;
    int _lastChange = LAST_CHANGE_NONE;
    io::file::FileLoader& _loader;
    io::file::FileSaver& _saver;
    std::map<std::string, std::string> _keyMap;
};

}  // namespace util::config
