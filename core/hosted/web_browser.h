// What the core requires of the hosted web-browser control (WebBrowser1) and of the browser automation
// server that opens the road-view window. UI thread only; failures throw orlune::Error.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/text.h"

namespace orlune {

class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;
    // True: pages raise no dialog boxes of any kind.
    virtual void PutSilent(bool silent) = 0;
    virtual void Navigate(const Text& address) = 0;
    virtual void BringToFront() = 0;
};

// A late-bound automation value (VARIANT): empty, boolean, 32- or 64-bit integer, double, or text.
using AutoValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, Text>;

// One automation object. Members are looked up by name on every call. Released by destruction.
class IAutomationObject {
public:
    virtual ~IAutomationObject() = default;
    virtual void Put(const Text& property, const AutoValue& value) = 0;
    virtual AutoValue Get(const Text& property) = 0;
    virtual AutoValue Call(const Text& method, const std::vector<AutoValue>& args) = 0;
};

class IAutomationServer {
public:
    virtual ~IAutomationServer() = default;
    // Creates a new object of the programmatic identifier; throws when the class is not available.
    virtual std::unique_ptr<IAutomationObject> CreateObject(const Text& progId) = 0;
};

class NullAutomationServer : public IAutomationServer {
public:
    std::unique_ptr<IAutomationObject> CreateObject(const Text&) override { throw Error("no automation server"); }
};

}  // namespace orlune
