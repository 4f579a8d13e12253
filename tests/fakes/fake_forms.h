// Test doubles of the form framework's pieces: a fake clock that fires timers, the application object,
// edit box, focusable controls with one focus owner, the player window, the file dialog, message boxes,
// skin texts and drop handles. Each records what it was asked into an optional shared CallLog.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/platform/forms.h"
#include "core/player/player_view.h"
#include "tests/fakes/call_log.h"

namespace orlune::test {

// Declared ahead because FakeTimer::SetEnabled reads the clock's now, so its body is defined after
// FakeClock.
class FakeClock;

// A timer that never ticks on its own: only FakeClock::Advance or a direct Fire runs its handler.
// It starts disabled with a 1000 ms interval, and each SetEnabled call is logged even when the
// state does not change.
class FakeTimer : public ITimer {
public:
    explicit FakeTimer(FakeClock* clock = nullptr, const char* name = "Timer", CallLog* log = nullptr)
        : clock_(clock), name_(name), log_(log) {}
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    void SetInterval(std::uint32_t ms) override { interval_ = ms; }
    std::uint32_t Interval() const override { return interval_; }
    void SetOnTimer(std::function<void()> handler) override { handler_ = std::move(handler); }
    // Runs the handler once, as a tick would.
    void Fire() {
        if (log_) log_->Add(std::string(name_) + ".Tick");
        if (handler_) handler_();
    }
    // Clock time of the next tick. It is set when the timer goes from disabled to enabled, and
    // pushed on by Interval after each tick Advance fires. A test may also set it directly.
    std::uint64_t due = 0;

private:
    FakeClock* clock_;
    const char* name_;
    CallLog* log_;
    bool enabled_ = false;
    std::uint32_t interval_ = 1000;
    std::function<void()> handler_;
};

// Message-loop time: Advance fires every enabled timer that falls due, in time order.
// Time of the timers and of the monotonic clock port: it moves only when a test advances it.
class FakeClock : public IClock {
public:
    std::uint64_t now = 0;
    std::int64_t MonotonicMilliseconds() override { return static_cast<std::int64_t>(now); }
    void Add(FakeTimer& timer) { timers_.push_back(&timer); }
    // Each round picks the enabled timer with a nonzero interval whose due time is earliest and
    // not past the target. On a tie, the timer added first wins because the comparison is strict.
    // Example: interval 100 enabled at now 0 gives due 100; Advance(250) ticks it at 100 and 200,
    // then leaves now 250 and due 300.
    void Advance(std::uint64_t ms) {
        const std::uint64_t target = now + ms;
        for (;;) {
            FakeTimer* next = nullptr;
            for (auto* t : timers_)
                if (t->Enabled() && t->Interval() > 0 && t->due <= target && (!next || t->due < next->due)) next = t;
            if (!next) break;
            // now moves to the tick's time before the handler runs, and due moves on before it
            // too, so the handler sees both its own tick time and its next due time.
            now = next->due;
            next->due += next->Interval();
            next->Fire();
        }
        now = target;
    }

private:
    std::vector<FakeTimer*> timers_;
};

inline void FakeTimer::SetEnabled(bool enabled) {
    if (log_) log_->Add(std::string(name_) + (enabled ? ".Enable" : ".Disable"));
    // due is only reset on a disabled-to-enabled change, so enabling a running timer keeps its
    // schedule, and a later SetInterval does not move the pending tick. With no clock, due counts
    // from 0.
    if (enabled && !enabled_) due = (clock_ ? clock_->now : 0) + interval_;
    enabled_ = enabled;
}

// Records the settings it is given. Run and ProcessMessages only call the test's hooks, and Post
// queues work until RunPosted.
class FakeApplication : public IApplication {
public:
    explicit FakeApplication(CallLog* log = nullptr) : log_(log) {}
    void Initialize() override { Log("App.Initialize"); }
    void SetTitle(const Text& title) override {
        title_ = title;
        if (log_) log_->Add(Call("App.Title", title));
    }
    Text Title() const override { return title_; }
    void SetMainFormOnTaskBar(bool value) override {
        mainFormOnTaskBar = value;
        Log(value ? "App.MainFormOnTaskBar(true)" : "App.MainFormOnTaskBar(false)");
    }
    void SetShowMainForm(bool value) override {
        showMainForm = value;
        Log(value ? "App.ShowMainForm(true)" : "App.ShowMainForm(false)");
    }
    bool ShowMainForm() const override { return showMainForm; }
    void ProcessMessages() override {
        // Counted so a test can see how often a wait loop pumped messages. The hook lets a test
        // change state mid-loop, such as setting terminated.
        ++processMessagesCalls;
        if (onProcessMessages) onProcessMessages();
    }
    bool Terminated() const override { return terminated; }
    void Run() override {
        Log("App.Run");
        if (onRun) onRun();
    }
    WindowHandle Handle() const override { return handle; }
    void ShowException(const Text& message) override {
        exceptions.push_back(message);
        if (log_) log_->Add(Call("App.ShowException", message));
    }
    void Post(std::function<void()> fn) override { posted.push_back(std::move(fn)); }
    // Runs what was posted, as the message loop would after the current event.
    void RunPosted() {
        // The queue is checked again after each function, so work posted while running also runs
        // in this call. Each function is moved out and popped before it runs, so a nested
        // RunPosted does not run it twice.
        while (!posted.empty()) {
            auto fn = std::move(posted.front());
            posted.pop_front();
            fn();
        }
    }

    bool mainFormOnTaskBar = true;
    bool showMainForm = true;
    bool terminated = false;
    int processMessagesCalls = 0;
    WindowHandle handle = 0x1000;
    std::function<void()> onProcessMessages;
    std::function<void()> onRun;
    std::vector<Text> exceptions;
    std::deque<std::function<void()>> posted;

private:
    void Log(const char* what) {
        if (log_) log_->Add(what);
    }
    CallLog* log_;
    Text title_;
};

class FakeEditBox : public IEditBox {
public:
    explicit FakeEditBox(CallLog* log = nullptr) : log_(log) {}
    void SetText(const Text& text) override {
        text_ = text;
        if (log_) log_->Add(Call("editURL.SetText", text));
    }
    Text GetText() const override { return text_; }

private:
    CallLog* log_;
    Text text_;
};

// Which control holds the keyboard focus, shared by the controls of one window.
struct FocusOwner {
    const IFocusable* owner = nullptr;
};

class FakeFocusable : public IFocusable {
public:
    FakeFocusable(const char* name, FocusOwner* focus, CallLog* log = nullptr)
        : name_(name), focus_(focus), log_(log) {}
    void SetFocus() override {
        // The attempt is logged before failSetFocus throws, and a failed attempt leaves the
        // previous owner in place.
        if (log_) log_->Add(std::string(name_) + ".SetFocus");
        if (failSetFocus) throw Error("cannot focus");
        focus_->owner = this;
    }
    // Focus is one shared pointer, so focusing one control takes it from every other control and
    // from the window sharing the same FocusOwner.
    bool Focused() const override { return focus_->owner == this; }
    bool Visible() const override { return visible; }
    bool visible = true;
    bool failSetFocus = false;

protected:
    const char* name_;
    FocusOwner* focus_;
    CallLog* log_;
};

// Shares one FocusOwner with the controls. Show marks the window shown before calling the bound
// events' FormShow, so that handler already sees Visible as true.
class FakePlayerWindow : public IPlayerWindow {
public:
    FakePlayerWindow(FocusOwner* focus, CallLog* log = nullptr) : focus_(focus), log_(log) {}
    void SetFocus() override {
        Log("Window.SetFocus");
        focus_->owner = this;
    }
    bool Focused() const override { return focus_->owner == this; }
    bool Visible() const override { return shown; }
    void Show() override {
        Log("Window.Show");
        shown = true;
        if (events) events->FormShow();
    }
    void SetWindowState(WindowState s) override {
        state = s;
        // Only Maximized is told apart in the log; every other state is logged as other.
        Log(s == WindowState::Maximized ? "Window.State(Maximized)" : "Window.State(other)");
    }
    WindowBounds Bounds() const override { return bounds; }
    WindowHandle Handle() const override { return handle; }
    void DragAcceptFiles(bool accept) override {
        Log(accept ? "Window.DragAcceptFiles(true)" : "Window.DragAcceptFiles(false)");
        // Logged before the failure; acceptsDrops keeps its earlier value when this throws.
        if (failDragAcceptFiles) throw Error("DragAcceptFiles failed");
        acceptsDrops = accept;
    }
    void InheritedDropFiles(IDropHandle&) override {
        Log("Window.InheritedDropFiles");
        ++inheritedDrops;
    }

    IPlayerWindowEvents* events = nullptr;
    bool shown = false;
    WindowState state = WindowState::Normal;
    WindowBounds bounds{0, 0, 1008, 578};
    WindowHandle handle = 0x2000;
    bool acceptsDrops = false;
    bool failDragAcceptFiles = false;
    int inheritedDrops = 0;

private:
    void Log(const char* what) {
        if (log_) log_->Add(what);
    }
    FocusOwner* focus_;
    CallLog* log_;
};

class FakeFileDialog : public IFileOpenDialog {
public:
    void SetFileName(const Text& name) override { fileName = name; }
    Text FileName() const override { return fileName; }
    void ClearFilters() override { filters.clear(); }
    void AddFilter(const Text& display, const Text& mask) override { filters.emplace_back(display, mask); }
    // The file name and filters are copied on each call, before any failure, so a test sees what
    // the dialog opened with even after they change. On a choice the name becomes that choice; on
    // cancel or failure it stays as it was.
    bool Execute() override {
        ++executions;
        fileNameAtExecute = fileName;
        filtersAtExecute = filters;
        if (failExecute) throw Error("dialog failed");
        if (!choice) return false;
        fileName = *choice;
        return true;
    }

    std::optional<Text> choice;  // nullopt: the user cancels
    bool failExecute = false;
    Text fileName;
    std::vector<std::pair<Text, Text>> filters;
    Text fileNameAtExecute;
    std::vector<std::pair<Text, Text>> filtersAtExecute;
    int executions = 0;
};

class FakeMessageBox : public IMessageBox {
public:
    struct Shown {
        MessageKind kind;
        MessageButtons buttons;
        Text text;
    };
    MessageResult Show(MessageKind kind, MessageButtons buttons, const Text& text) override {
        shown.push_back({kind, buttons, text});
        if (failShow) throw Error("message box failed");
        // Each box is recorded before failShow throws. Scripted answers are used first in, first
        // out; when they run out, an Ok-only box returns Ok and any other returns No.
        if (answers.empty()) return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::No;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<MessageResult> answers;
    bool failShow = false;
    std::vector<Shown> shown;
};

class FakeSkinTexts : public ISkinTexts {
public:
    void Set(SkinText role, const Text& text) override {
        assigned.emplace_back(role, text);
        // The count is taken after appending, so failAt 2 throws on the second Set, and that text
        // stays recorded and is what Get returns.
        if (failAt && assigned.size() == *failAt) throw Error("skin text failed");
    }
    Text Get(SkinText role) const override {
        // Searches newest first, so the last text set for a role wins; a role never set gives
        // empty Text.
        for (auto it = assigned.rbegin(); it != assigned.rend(); ++it)
            if (it->first == role) return it->second;
        return {};
    }
    std::vector<std::pair<SkinText, Text>> assigned;
    std::optional<std::size_t> failAt;  // throw on the n-th assignment (1-based)
};

class FakeDropHandle : public IDropHandle {
public:
    explicit FakeDropHandle(std::vector<Text> files, CallLog* log = nullptr) : paths(std::move(files)), log_(log) {}
    std::uint32_t FileCount() override { return static_cast<std::uint32_t>(paths.size()); }
    // Length in code units without a terminator; at throws std::out_of_range for an index past the
    // list.
    std::uint32_t PathLength(std::uint32_t i) override { return static_cast<std::uint32_t>(paths.at(i).size()); }
    Text QueryPath(std::uint32_t i, std::uint32_t capacity) override {
        capacities.push_back(capacity);
        const Text& p = paths.at(i);
        // Leaves room for a terminator: capacity 5 on an 8-unit path returns its first 4 units,
        // and capacity 0 returns empty Text.
        return p.substr(0, capacity == 0 ? 0 : capacity - 1);
    }
    void Finish() override {
        ++finishCalls;
        if (log_) log_->Add("Drop.Finish");
    }
    std::vector<Text> paths;
    std::vector<std::uint32_t> capacities;
    int finishCalls = 0;

private:
    CallLog* log_;
};

}  // namespace orlune::test
