// The FSCommand dispatcher over a player window of doubles that record nothing: the cost of one
// "CallMapMBRlatlong" report (four numbers in the regional format, the normalised rectangle, the change
// notification, the Base read) and of one module command (the Base read, the module address, its
// quoting and the start request).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/platform/services.h"
#include "core/player/Main.h"
#include "tests/fakes/fake_player_view.h"

namespace {

using namespace orlune;

class FixedCommandLine final : public NullCommandLine {
public:
    Text ModuleFileName() override { return u"C:\\Program Files\\Orlune\\OrluneMapSystem.exe"; }
};

// Accepts every start request and keeps only a count.
class CountingShell final : public IShell {
public:
    bool ShellExecute(WindowHandle, const Text&, const Text&, const Text& parameters, const Text&, int) override {
        ++starts;
        benchmark::DoNotOptimize(parameters.data());
        return true;
    }
    std::int64_t starts = 0;
};

struct Window {
    test::FakeClock clock;
    FixedCommandLine commandLine;
    CountingShell shell;
    ServicesBuilder ports;
    std::unique_ptr<Services> services;
    std::unique_ptr<TFormMain> form;
    std::int64_t notifications = 0;

    Window() {
        ports.commandLine = &commandLine;
        ports.shell = &shell;
        services = std::make_unique<Services>(ports.Build());
        auto view = std::make_unique<test::FakePlayerView>(clock);
        view->flash.base = u"http://maps.orlune.example/OrlunePro/";
        form = std::make_unique<TFormMain>(std::move(view), *services, SettingsFor(u"http://maps.orlune.example"));
        form->SetMapStateChanged([this] { ++notifications; });
    }
};

void BM_Dispatch_CallMapMBRlatlong(benchmark::State& state) {
    Window w;
    const Text command = u"CallMapMBRlatlong";
    const Text args = u"126.9779692,37.5662952:127.0276368,37.4979462";
    for (auto _ : state) {
        w.form->ShockwaveFlash1FSCommand(command, args);
        benchmark::DoNotOptimize(w.form->MapMBR());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["notifications"] = static_cast<double>(w.notifications);
}
BENCHMARK(BM_Dispatch_CallMapMBRlatlong);

void BM_Dispatch_ModuleCommand(benchmark::State& state) {
    Window w;
    const Text command = u"NetworkSpiderPlot";
    for (auto _ : state) w.form->ShockwaveFlash1FSCommand(command, Text());
    state.SetItemsProcessed(state.iterations());
    state.counters["starts"] = static_cast<double>(w.shell.starts);
}
BENCHMARK(BM_Dispatch_ModuleCommand);

}  // namespace
