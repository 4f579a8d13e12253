// A splash view that records what the core asks of it: showing, hiding, painting, alpha blending and the
// label texts, with two fake timers (on an optional fake clock) and a way to raise clicks.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/splash/splash_view.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/fake_forms.h"

namespace orlune::test {

// What a view saw; outlives the view (the splash window owns and frees its view).
struct SplashViewRecord {
    int shows = 0;
    int hides = 0;
    int repaints = 0;
    bool visible = false;
    bool alphaBlend = false;
    std::vector<std::uint8_t> alphas;                      // every alpha value set, in order
    std::vector<std::pair<SplashLabel, Text>> labelCalls;  // every label assignment, in order
    std::map<SplashLabel, Text> labels;                    // the current texts
    bool destroyed = false;
};

class FakeSplashView : public ISplashView {
public:
    FakeSplashView(SplashViewRecord& record, FakeClock* clock = nullptr, CallLog* log = nullptr)
        : record_(record), log_(log), timer1_(clock, "Timer1", log), timer2_(clock, "Timer2", log) {
        if (clock) {
            clock->Add(timer1_);
            clock->Add(timer2_);
        }
    }
    ~FakeSplashView() override { record_.destroyed = true; }

    void Show() override {
        Log("Splash.Show");
        ++record_.shows;
        record_.visible = true;
    }
    void Hide() override {
        Log("Splash.Hide");
        ++record_.hides;
        record_.visible = false;
    }
    void Repaint() override {
        Log("Splash.Repaint");
        ++record_.repaints;
    }
    void SetAlphaBlend(bool on) override {
        Log(on ? "Splash.AlphaBlend(true)" : "Splash.AlphaBlend(false)");
        record_.alphaBlend = on;
    }
    void SetAlphaBlendValue(std::uint8_t alpha) override { record_.alphas.push_back(alpha); }
    void SetLabel(SplashLabel label, const Text& text) override {
        record_.labelCalls.emplace_back(label, text);
        record_.labels[label] = text;
    }
    ITimer& Timer1() override { return timer1_; }
    ITimer& Timer2() override { return timer2_; }
    void Bind(ISplashEvents* events) override { events_ = events; }

    FakeTimer& FakeTimer1() { return timer1_; }
    FakeTimer& FakeTimer2() { return timer2_; }
    // Raises a click as the front end would; nothing when no window is bound.
    void Click(SplashComponent component) {
        if (events_) events_->Click(component);
    }
    ISplashEvents* Bound() const { return events_; }

private:
    void Log(const char* what) {
        if (log_) log_->Add(what);
    }
    SplashViewRecord& record_;
    CallLog* log_;
    FakeTimer timer1_;
    FakeTimer timer2_;
    ISplashEvents* events_ = nullptr;
};

}  // namespace orlune::test
