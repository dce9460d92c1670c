#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/file/FileChecker.h"
#include "windows/security/FilePermission.h"
#include "windows/security/FilePermissionException.h"

namespace tests::fakes {

/// FilePermission that answers a set mask, records every grant, and can fail
/// with our own exception or with a foreign one.
class FakeFilePermission : public windows::security::FilePermission {
public:
    enum class Failure { none, permission, foreign };

    std::uint32_t mask = 0;
    Failure failure = Failure::none;
    std::vector<std::uint32_t> grants;

    void grantAccess(const std::string&, windows::security::SecurityId,
                     std::uint32_t accessMask) override {
        grants.push_back(accessMask);
    }

    std::uint32_t getAccessMask(const std::string&, windows::security::SecurityId) override {
        if (failure == Failure::permission) {
            throw windows::security::FilePermissionException("rights unreadable");
        }
        if (failure == Failure::foreign) {
            throw std::runtime_error("not one of ours");
        }
        return mask;
    }
};

/// FileChecker with a fixed answer.
class FakeFileChecker : public io::file::FileChecker {
public:
    explicit FakeFileChecker(bool answer) : _answer(answer) {}
    bool exists(const std::string&) override { return _answer; }

private:
    bool _answer;
};

}  // namespace tests::fakes
