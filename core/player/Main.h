// The player window TFormMain: address bar, buttons, the Flash control and the web browser lying one on
// the other, the start-up timers, the movie routing, the movie-host bridge and the registration command.
// Lives on the UI thread. Its handlers are spread over the subsystems' folders: player/ (window, start-up,
// routing), bridge/ (FSCommand, call requests, modules, road view), provisioning/ (registration command).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/bridge/map_state.h"
#include "core/bridge/start_limiter.h"
#include "core/platform/services.h"
#include "core/player/player_view.h"
#include "core/player/settings.h"

namespace orlune {

class TFormMain final : public IPlayerWindowEvents {
public:
    // Takes ownership of view, binds itself to it and runs FormCreate. services must outlive the window.
    TFormMain(std::unique_ptr<IPlayerWindowView> view, Services& services, Settings settings);
    ~TFormMain() override;
    TFormMain(const TFormMain&) = delete;
    TFormMain& operator=(const TFormMain&) = delete;

    void FormCreate();
    void FormShow() override;
    void FormActivate() override;
    void bsBusinessSkinForm1Activate() override;
    void FormClose() override;
    void Btn_RunClick() override;
    void Btn_OpenClick() override;
    void bt_FlashOCXClick() override;
    void editURLKeyDown(std::uint16_t& key, ShiftState shift) override;
    void WMDropFiles(IDropHandle& drop) override;
    void ShockwaveFlash1FSCommand(const Text& command, const Text& args) override;
    void TimerAppInitializeTimer();
    void TimerInitializeTimer();

    void OpenSWF(const Text& SWFFile);
    void ShockwaveFlashCallFunction(const Text& command);

    // Read-only view of the map state, and a notification after each change of it (nullptr: none).
    const TMapPoint& MapCenter() const noexcept { return Flash_MapCenter; }
    const TMapRectMBR& MapMBR() const noexcept { return Flash_MapMBR; }
    void SetMapStateChanged(std::function<void()> listener) { mapStateChanged_ = std::move(listener); }

private:
    friend struct TFormMainTestPeer;

    Text GetCommandParam(std::int32_t n);
    bool OpenCommandLineMovie();
    void LaunchModuleMovie(const Text& command);
    void OpenRoadViewWindow(const Text& args);
    double StrToFloatDefault(const Text& text, double defaultValue);
    void FocusFlashControl();
    void NotifyMapStateChanged();
    // True when limiter lets one more start of what (e.g. "module instance") through; a start it drops
    // is reported on the diagnostic log.
    bool AdmitStart(StartLimiter& limiter, TextView what, TextView detail);

    std::unique_ptr<IPlayerWindowView> view_;
    PlayerWindowParts parts_;
    Services& services_;
    Settings settings_;
    std::function<void()> mapStateChanged_;
    StartLimiter moduleStarts_{settings_.startLimits};
    StartLimiter roadViewStarts_{settings_.startLimits};

    TMapRectMBR Flash_MapMBR{};
    TMapPoint Flash_MapCenter{};
};

// The single player window, set by the program entry; null before it exists and after it is gone.
extern TFormMain* FormMain;

// Routines of the unit.
// The next token of a command line (quoting rules of the program's tokenizer), stepping with the
// platform's next-character operation. Returns the position just behind the token. The text ends at its
// size or at its first zero code unit from position on; position is 0 or what an earlier call returned.
// Costs the length of what the token and the blanks before it span, so splitting a whole text is linear.
std::size_t NextParamToken(ICommandLine& commandLine, TextView text, std::size_t position, Text& token);
// Every argument of a parameter text, as NextParamToken reads them, stepping one code unit at a time
// (a surrogate pair as one character).
std::vector<Text> SplitParameters(TextView parameters);
// The last path segment of a text (its document), as the movie routing splits it.
Text UriDocument(const Text& text);
// Where OpenSWF sends a text: a movie when its document ends in ".swf" (ASCII case aside), with the base
// address in front of the document's first occurrence; otherwise the web browser (base empty).
struct MovieRoute {
    bool movie = false;
    Text document;
    Text base;
};
MovieRoute RouteOf(const Text& text);
// The same for a text that names an existing file: the document is everything behind the last separator.
MovieRoute LocalFileRoute(const Text& path);
// Deletes every URL-cache entry whose source address contains name, ASCII case aside.
void ClearUrlCacheFor(IUrlCache& cache, const Text& name);

}  // namespace orlune
