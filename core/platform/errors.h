// Failures are exceptions. Error carries a UTF-8 message the front end's event dispatch shows; OsError
// also carries the operating system's error code.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orlune {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OsError : public Error {
public:
    OsError(std::uint32_t code, const std::string& what) : Error(what), code_(code) {}
    std::uint32_t Code() const noexcept { return code_; }

private:
    std::uint32_t code_;
};

}  // namespace orlune
