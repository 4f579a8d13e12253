// Test doubles of the hosted controls: a Flash control that records requests and can refuse them, and a
// web browser that records navigation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/hosted/flash_control.h"
#include "core/hosted/web_browser.h"
#include "core/platform/errors.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_forms.h"

namespace orlune::test {

// Derives from FakeFocusable so it shares the window's FocusOwner. The three forwarding overrides
// make the IFlashControl members of the same names reach that one focus state.
class FakeFlashControl : public FakeFocusable, public IFlashControl {
public:
    FakeFlashControl(FocusOwner* focus, CallLog* log = nullptr) : FakeFocusable("Flash", focus, log) {}

    void SetFocus() override { FakeFocusable::SetFocus(); }
    bool Focused() const override { return FakeFocusable::Focused(); }
    bool Visible() const override { return FakeFocusable::Visible(); }

    void LoadMovie(int layer, const Text& url) override {
        // The layer and URL are logged joined by a comma. The entry is written before
        // failLoadMovie is asked, and a refused load leaves movie and movies unchanged.
        Log(Call("Flash.LoadMovie", ToText(layer) + u"," + url));
        if (failLoadMovie && failLoadMovie(url)) throw Error("LoadMovie failed");
        movie = url;
        movies.push_back(url);
    }
    void PutBase(const Text& value) override {
        Log(Call("Flash.PutBase", value));
        base = value;
    }
    Text GetBase() override {
        // Counted and logged even when failGetBase makes the read throw.
        ++baseReads;
        Log("Flash.GetBase");
        if (failGetBase) throw Error("Base cannot be read");
        return base;
    }
    Text CallFunction(const Text& request) override {
        Log(Call("Flash.CallFunction", request));
        // Unlike LoadMovie, the request is recorded before failCallFunction may refuse it. Every
        // accepted request gets the same reply.
        requests.push_back(request);
        if (failCallFunction && failCallFunction(request)) throw Error("CallFunction failed");
        return u"<string>ok</string>";
    }
    void AlignClient() override {
        Log("Flash.AlignClient");
        aligned = true;
    }
    void BringToFront() override {
        Log("Flash.BringToFront");
        // front is one slot shared with the browser, so whichever control called BringToFront last
        // is the one in front.
        if (front) *front = this;
    }
    void SendUIActivate() override {
        Log("Flash.UIActivate");
        ++uiActivations;
    }

    Text movie;
    Text base;
    std::vector<Text> movies;
    std::vector<Text> requests;
    int baseReads = 0;
    int uiActivations = 0;
    bool aligned = false;
    bool failGetBase = false;
    std::function<bool(const Text&)> failLoadMovie;
    std::function<bool(const Text&)> failCallFunction;
    const void** front = nullptr;  // which of the two stacked views lies in front

private:
    void Log(const std::string& s) {
        if (log_) log_->Add(s);
    }
};

class FakeWebBrowser : public IWebBrowser {
public:
    explicit FakeWebBrowser(CallLog* log = nullptr) : log_(log) {}
    void PutSilent(bool value) override {
        if (log_) log_->Add(value ? "Browser.Silent(true)" : "Browser.Silent(false)");
        silent = value;
    }
    void Navigate(const Text& address) override {
        if (log_) log_->Add(Call("Browser.Navigate", address));
        // Logged before failNavigate is asked; a refused address leaves page and pages unchanged.
        if (failNavigate && failNavigate(address)) throw Error("Navigate failed");
        page = address;
        pages.push_back(address);
    }
    void BringToFront() override {
        if (log_) log_->Add("Browser.BringToFront");
        if (front) *front = this;
    }
    bool silent = false;
    Text page;
    std::vector<Text> pages;
    std::function<bool(const Text&)> failNavigate;
    const void** front = nullptr;

private:
    CallLog* log_;
};

}  // namespace orlune::test
