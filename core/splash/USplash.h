// The splash window TFrmSplash: shows the product title, the logged-on user with the registered owner, the
// registered organisation, the host's IPv4 addresses and the executable's version, fades out and frees
// itself when closed. Lives on the UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/platform/services.h"
#include "core/splash/splash_view.h"

namespace orlune {

// What becomes of a window once its close event has returned.
enum class TCloseAction { caNone, caHide, caFree };

class TFrmSplash final : public ISplashEvents {
public:
    // Takes ownership of view, binds itself to it, sets both timers to the layout's intervals (disabled)
    // and runs FormCreate. services must outlive the window. Create it with new: once closed, the window
    // deletes itself after the current event has returned (through services.app.Post).
    TFrmSplash(std::unique_ptr<ISplashView> view, Services& services);
    // Runs FormDestroy.
    ~TFrmSplash() override;
    TFrmSplash(const TFrmSplash&) = delete;
    TFrmSplash& operator=(const TFrmSplash&) = delete;

    void FormCreate();
    void FormShow();
    void FormClose(TCloseAction& Action);
    void FormDestroy();
    void Timer1Timer();
    void Timer2Timer();
    void Image_Map2Click();

    // Clicks reported by the view: closes the window unless the component's click does not close it.
    void Click(SplashComponent component) override;

    // Operations of the program entry and of the player window.
    // Shows the view, then runs FormShow.
    void Show();
    void Repaint();
    void SetAlphaBlend(bool on);
    void SetAlphaBlendValue(std::uint8_t alpha);
    ITimer& Timer1();
    ITimer& Timer2();
    // Runs FormClose and follows its action. With caFree the view is hidden at once and the window is
    // deleted once the current event has returned; a window already freeing itself ignores later closes.
    void Close();

    // Fade steps taken so far.
    std::int32_t FadeSteps() const noexcept { return nn; }

private:
    Text GetExeVersion();
    Text GetLocalIPList();
    Text GetLoginUserName();
    std::pair<Text, Text> GetRegisteredOwnerInfo();

    std::unique_ptr<ISplashView> view_;
    Services& services_;
    // Shared with the posted release, which frees the window only while this is alive.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool releasing_ = false;

    std::int32_t nn = 0;
};

// The single splash window, set by the program entry; null before it exists and once it is destroyed.
extern TFrmSplash* FrmSplash;

// Routines of the unit.
// One string value of the registry: default when the key or the value is missing, when the text read is
// empty, or when the value holds no text.
Text ReadRegString(IRegistry& registry, RegistryRoot root, const Text& keyPath, const Text& valueName,
                   const Text& defaultValue);

// The key path of Windows' registered owner and organisation for a GetVersionEx platform id: 1 (Windows 9x)
// and 2 (NT) have their own; any other id gives an empty path.
Text RegisteredOwnerKeyPath(std::uint32_t platformId);

// The alpha value after fade step `step` (1-based) when the window closes after interval1 ms and fades one
// step every interval2 ms: 255 - step * 255 * interval2 / interval1, computed exactly and rounded to the
// nearest integer with ties to even, limited to 0..255. Throws Error when interval1 is 0.
std::uint8_t FadeAlpha(std::int32_t step, std::uint32_t interval1, std::uint32_t interval2);

}  // namespace orlune
