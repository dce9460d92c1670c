#pragma once

#include <cstdint>
#include <string>

#include "util/Subject.h"

namespace util::config {

/// What getLastChange tells: nothing yet, a text was parsed, the text was saved.
inline constexpr int LAST_CHANGE_NONE = 0;
inline constexpr int LAST_CHANGE_PARSED = 1;
inline constexpr int LAST_CHANGE_SAVED = 2;

/// The program's settings: a key=value text, one pair per line, with typed
/// access to the values. Setters change the text in memory only; saveTo
/// writes it. Observers are told after every parse that changed the text and
/// after every save.
///
/// Text rules: lines end at CR or LF (any mixture; empty lines are skipped);
/// a line starting with "#" is a comment; every other line is key=value,
/// split at its first "=", nothing trimmed; keys are case-sensitive and
/// unique.
class Config : public Subject {
public:
    ~Config() override;

    /// Same as parse.
    virtual void setText(const std::string& text) = 0;

    /// Loads the whole file through the loader, remembers its name and parses
    /// it. Throws what the loader throws (the name is then not remembered)
    /// and ParseException.
    virtual void loadFrom(const std::string& fileName) = 0;

    /// loadFrom with the remembered file name.
    virtual void reload() = 0;

    /// Saves the text through the saver to `fileName`, or to the remembered
    /// file name when it is empty; then the last change is LAST_CHANGE_SAVED
    /// and observers are told. Throws what the saver throws, changing nothing.
    virtual void saveTo(const std::string& fileName) = 0;

    /// The value as an integer: "0" is 0, otherwise leading white space, an
    /// optional sign and the decimal digits up to the first other byte.
    /// Throws KeyDoesNotExistException, and exceptions::NumberFormatException
    /// for an empty value, for one whose number is 0 without being "0", and
    /// for one outside the signed 32-bit range.
    virtual std::int32_t getInt(const std::string& key) = 0;

    /// "true", "TRUE", "1" are true; "false", "FALSE", "0" are false.
    /// Throws KeyDoesNotExistException, and exceptions::NumberFormatException
    /// for any other value.
    virtual bool getBool(const std::string& key) = 0;

    /// The value. Throws KeyDoesNotExistException.
    virtual std::string getString(const std::string& key) = 0;

    /// Whether the key is held.
    virtual bool hasKey(const std::string& key) const = 0;

    /// setString with "true" or "false".
    virtual void setBool(const std::string& key, bool value) = 0;

    /// setString with the decimal text of the value.
    virtual void setInt(const std::string& key, std::int32_t value) = 0;

    /// Replaces the value in place on the key's line (the first line that
    /// starts with the key and "="), keeping every other byte of the text;
    /// for a key without such a line appends "\n" key "=" value "\n". Then
    /// parses the new text (nothing happens when the value is unchanged).
    /// Throws ParseException when the new text does not parse (an empty
    /// value, for one), and before any change for a key that starts with "#"
    /// or holds "=", CR or LF, or a value that holds CR or LF, since the line
    /// would not read back as that key and value; the configuration then
    /// stays as it was.
    virtual void setString(const std::string& key, const std::string& value) = 0;

    /// Puts "#" in front of the key's line, so the key leaves the map.
    /// Throws KeyDoesNotExistException for a key that is not held.
    virtual void commentKey(const std::string& key) = 0;

    /// Deletes the key's line up to its line break, which stays. A key
    /// without a line changes nothing.
    virtual void removeKey(const std::string& key) = 0;

    /// Deletes the "#" in front of the first line that starts with "#",
    /// the key and "=". Throws KeyDoesNotExistException when there is none,
    /// and ParseException when the key is then there twice.
    virtual void uncommentKey(const std::string& key) = 0;

    /// Number of keys held.
    virtual std::size_t getKeyCount() const = 0;

    /// The current text.
    virtual const std::string& getText() const = 0;

    /// LAST_CHANGE_NONE, LAST_CHANGE_PARSED or LAST_CHANGE_SAVED.
    virtual int getLastChange() const = 0;

    /// Makes `text` the configuration. A text equal to the current one changes
    /// nothing and tells nobody. Throws ParseException for a line that is not
    /// key=value (no "=", or nothing on one side of it) or for a key that
    /// comes twice; the configuration then keeps its previous text and keys.
    virtual void parse(const std::string& text) = 0;
};

}  // namespace util::config
