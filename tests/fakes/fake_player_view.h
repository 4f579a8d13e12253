// A whole player window of test doubles, the command-line and URL-cache doubles, and PlayerFixture, which
// builds a TFormMain over them (FormMain set) with null services for every other port.
#pragma once

#include <memory>
#include <vector>

#include "core/platform/services.h"
#include "core/player/Main.h"
#include "tests/fakes/fake_forms.h"
#include "tests/fakes/fake_hosted.h"
#include "tests/fakes/fake_log.h"

namespace orlune::test {

class FakePlayerView : public IPlayerWindowView {
public:
    explicit FakePlayerView(FakeClock& clock, CallLog* log = nullptr)
        : window(&focus, log),
          timerAppInitialize(&clock, "TimerAppInitialize", log),
          timerInitialize(&clock, "TimerInitialize", log),
          panelMap("Panel_Map", &focus, log),
          editURL(log),
          flash(&focus, log),
          browser(log) {
        // Registered so that clock.Advance fires the form's two timers by their intervals.
        clock.Add(timerAppInitialize);
        clock.Add(timerInitialize);
        flash.front = &front;
        browser.front = &front;
        front = &browser;  // the browser comes later in the panel's order
    }
    PlayerWindowParts Parts() override {
        return PlayerWindowParts{window, skinTexts, timerAppInitialize, timerInitialize, panelMap, editURL,
                                 flash,  browser,   openDialog,         messages};
    }
    void Bind(IPlayerWindowEvents* e) override {
        // Also handed to the window, whose Show calls FormShow on it.
        events = e;
        window.events = e;
    }
    // front holds the address of whichever control last called BringToFront, so this is an address
    // comparison.
    bool FlashInFront() const { return front == static_cast<const void*>(&flash); }

    FocusOwner focus;
    const void* front = nullptr;
    IPlayerWindowEvents* events = nullptr;
    FakePlayerWindow window;
    FakeSkinTexts skinTexts;
    FakeTimer timerAppInitialize;
    FakeTimer timerInitialize;
    FakeFocusable panelMap;
    FakeEditBox editURL;
    FakeFlashControl flash;
    FakeWebBrowser browser;
    FakeFileDialog openDialog;
    FakeMessageBox messages;
};

// CharNext steps one code unit, or over a run the test declares one character.
class FakeCommandLine : public ICommandLine {
public:
    Text CommandLine() override { return commandLine; }
    // Counts every call. At or past the end, pos comes back unchanged. Declared runs are tried in
    // list order, and the first match is stepped over whole. Example: with u"ab" declared, text
    // abc steps from 0 to 2, then to 3, then stays at 3.
    std::size_t CharNext(TextView text, std::size_t pos) override {
        ++steps;
        if (pos >= text.size()) return pos;
        for (const auto& unit : multiUnitCharacters)
            if (text.substr(pos, unit.size()) == unit) return pos + unit.size();
        return pos + 1;
    }
    Text ModuleFileName() override { return moduleFileName; }

    Text commandLine;
    Text moduleFileName = u"C:\\Program Files\\Orlune\\OrluneMapSystem.exe";
    std::vector<Text> multiUnitCharacters;
    int steps = 0;
};

class FakeUrlCache : public IUrlCache {
    // Copies the entries when opened, so deletes during the walk do not change what it lists. Its
    // destruction counts as a close, so comparing opened with closed shows whether every
    // enumeration was released.
    struct Enumeration : IUrlCacheEnumeration {
        FakeUrlCache& cache;
        std::vector<Text> snapshot;
        std::size_t next = 0;
        Enumeration(FakeUrlCache& c) : cache(c), snapshot(c.entries) {}
        ~Enumeration() override { ++cache.closed; }
        bool Next(Text& url) override {
            // failNextAt ends the walk early at that index, as a failed read would: failNextAt 1
            // lists only the first entry.
            if (next >= snapshot.size() || (cache.failNextAt && next == *cache.failNextAt)) return false;
            url = snapshot[next++];
            return true;
        }
    };

public:
    std::unique_ptr<IUrlCacheEnumeration> Enumerate() override {
        ++opened;
        // opened counts a failed attempt too, which never adds to closed.
        if (failEnumerate) throw Error("cache cannot be enumerated");
        return std::make_unique<Enumeration>(*this);
    }
    bool Delete(const Text& url) override {
        // Recorded before failDelete is asked. A refused entry stays, and a successful delete
        // removes every equal entry.
        deleted.push_back(url);
        if (failDelete && failDelete(url)) throw Error("entry in use");
        std::erase(entries, url);
        return true;
    }
    std::vector<Text> entries;
    std::vector<Text> deleted;
    int opened = 0;
    int closed = 0;
    bool failEnumerate = false;
    std::optional<std::size_t> failNextAt;
    std::function<bool(const Text&)> failDelete;
};

// One player window over doubles. Create() builds it (FormCreate runs); the ports' doubles stay
// reachable as members, the other services are nulls of `ports`.
struct PlayerFixture {
    CallLog log;
    FakeClock clock;
    FakeApplication app{&log};
    FakeCommandLine commandLine;
    FakeUrlCache urlCache;
    FakeLog diagnostics;
    ServicesBuilder ports;
    Settings settings = SettingsFor(u"http://maker.test");
    FakePlayerView* view = nullptr;
    std::unique_ptr<TFormMain> form;

    // Only the ports with doubles are set here; a test may change ports or settings before Create.
    PlayerFixture() {
        ports.app = &app;
        ports.commandLine = &commandLine;
        ports.urlCache = &urlCache;
        ports.clock = &clock;
        ports.log = &diagnostics;
    }
    // Members are destroyed in reverse order, which would free services_ before form. Destroy
    // therefore runs first, dropping the form while its services still exist.
    ~PlayerFixture() { Destroy(); }

    // Builds the window; services must not be rebound afterwards.
    TFormMain& Create() {
        // Built from ports as they stand now and kept by the fixture. Ownership of the view then
        // moves into the form, while view keeps a plain pointer to it.
        services_ = std::make_unique<Services>(ports.Build());
        auto v = std::make_unique<FakePlayerView>(clock, &log);
        view = v.get();
        form = std::make_unique<TFormMain>(std::move(v), *services_, settings);
        FormMain = form.get();
        return *form;
    }
    void Destroy() {
        // The form goes first, as it holds the view; view is cleared because the object it pointed
        // to is gone with the form.
        form.reset();
        view = nullptr;
    }

private:
    std::unique_ptr<Services> services_;
};

}  // namespace orlune::test
