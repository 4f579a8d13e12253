// An automation server whose objects stand for browser windows: each object keeps the properties written
// to it, answers reads from them (or from scripted values), records method calls and its release, and can
// be told to fail at one operation. Log entries: "IE.Create(progId)", "IE.Put(Name=value)", "IE.Get(Name)",
// "IE.Call(Name,arg,...)", "IE.Release".
#pragma once

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/hosted/web_browser.h"
#include "core/platform/errors.h"
#include "tests/fakes/call_log.h"

namespace orlune::test {

inline std::string FormatAutoValue(const AutoValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "empty"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.17g", d);
            return buffer;
        }
        std::string operator()(const Text& t) const { return ToUtf8(t); }
    };
    return std::visit(Visitor{}, value);
}

class FakeAutomationServer : public IAutomationServer {
public:
    // What one created object saw.
    struct Window {
        Text progId;
        std::map<Text, AutoValue> properties;  // last value written to each property
        std::vector<std::string> calls;        // "Name(arg,...)"
        bool released = false;
    };

    explicit FakeAutomationServer(CallLog* log = nullptr) : log_(log) {}

    std::unique_ptr<IAutomationObject> CreateObject(const Text& progId) override {
        Log(Call("IE.Create", progId));
        if (failCreate) throw Error("class not registered");
        windows.push_back(Window{progId, {}, {}, false});
        return std::make_unique<Object>(*this, windows.size() - 1);
    }

    // True when the window has been made visible (its Visible property was last written true).
    bool Shown(std::size_t index) const {
        const auto& props = windows.at(index).properties;
        const auto it = props.find(u"Visible");
        return it != props.end() && it->second == AutoValue(true);
    }

    std::deque<Window> windows;
    bool failCreate = false;
    // The one operation that throws, as it appears in the log without "IE.": "Put(Toolbar)", "Get(HWND)",
    // "Call(Navigate)". Empty: none.
    std::string failOn;
    // Values a read returns in place of the property's written value (for example a width the window
    // adjusted). "HWND" reads give 0x7000 + the window's index unless scripted here.
    std::map<Text, AutoValue> reported;

private:
    class Object : public IAutomationObject {
    public:
        Object(FakeAutomationServer& server, std::size_t index) : server_(server), index_(index) {}
        ~Object() override {
            server_.Log("IE.Release");
            server_.windows[index_].released = true;
        }
        void Put(const Text& property, const AutoValue& value) override {
            server_.Log("IE.Put(" + ToUtf8(property) + "=" + FormatAutoValue(value) + ")");
            server_.MaybeFail("Put(" + ToUtf8(property) + ")");
            server_.windows[index_].properties[property] = value;
        }
        AutoValue Get(const Text& property) override {
            server_.Log("IE.Get(" + ToUtf8(property) + ")");
            server_.MaybeFail("Get(" + ToUtf8(property) + ")");
            if (const auto it = server_.reported.find(property); it != server_.reported.end()) return it->second;
            if (property == u"HWND") return static_cast<std::int64_t>(0x7000 + index_);
            const auto& props = server_.windows[index_].properties;
            const auto it = props.find(property);
            return it == props.end() ? AutoValue{} : it->second;
        }
        AutoValue Call(const Text& method, const std::vector<AutoValue>& args) override {
            std::string joined;
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (i > 0) joined += ',';
                joined += FormatAutoValue(args[i]);
            }
            server_.Log("IE.Call(" + ToUtf8(method) + (args.empty() ? "" : ",") + joined + ")");
            server_.MaybeFail("Call(" + ToUtf8(method) + ")");
            server_.windows[index_].calls.push_back(ToUtf8(method) + "(" + joined + ")");
            return {};
        }

    private:
        FakeAutomationServer& server_;
        std::size_t index_;
    };

    void Log(const std::string& entry) {
        if (log_) log_->Add(entry);
    }
    void MaybeFail(const std::string& operation) {
        if (!failOn.empty() && operation == failOn) throw Error("automation call failed: " + operation);
    }

    CallLog* log_;
};

}  // namespace orlune::test
