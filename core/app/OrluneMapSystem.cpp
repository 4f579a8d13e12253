#include "core/app/OrluneMapSystem.h"

#include <exception>
#include <memory>

#include "core/player/Main.h"
#include "core/player/layout.h"
#include "core/splash/USplash.h"

namespace orlune {

int RunOrluneMapSystem(Services& services, IFormFactory& forms, const Settings& settings,
                       const std::function<void()>& ensureFlashControl) {
    IApplication& app = services.app;
    std::unique_ptr<TFormMain> mainForm;
    std::exception_ptr failure;
    try {
        if (ensureFlashControl) ensureFlashControl();
        app.Initialize();
        app.SetTitle(kApplicationTitle);
        mainForm = std::make_unique<TFormMain>(forms.CreatePlayerWindow(), services, settings);
        FormMain = mainForm.get();
        app.SetMainFormOnTaskBar(false);
        app.SetShowMainForm(false);
        // The splash window owns itself: it deletes itself once closed.
        FrmSplash = new TFrmSplash(forms.CreateSplash(), services);
        FrmSplash->Show();
        FrmSplash->Repaint();
        FrmSplash->SetAlphaBlend(true);
        FrmSplash->Timer1().SetEnabled(true);
        FrmSplash->Timer2().SetEnabled(true);
    } catch (...) {
        failure = std::current_exception();
    }

    // Without a main window the loop ends at once.
    if (mainForm) app.Run();

    delete FrmSplash;  // a splash still alive when the loop ended; clears FrmSplash
    mainForm.reset();
    if (!failure) return 0;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        app.ShowException(FromUtf8(e.what()));
    } catch (...) {
        app.ShowException(u"Unknown error");
    }
    return 1;
}

}  // namespace orlune
