/*
 * Builds the real program's paths and loads the start-up window; that window's creation handler
 * sets up the skin and the catalogue session, then hands over to the quotation window.
 */
#include "shell/start_up.h"

#include <QWidget>

#include "catalogue/session.h"
#include "quotation/quotation_window.h"
#include "shell/database_settings.h"
#include "shell/skin_attachment.h"
#include "shell/skin_block.h"
#include "shell/skin_library_path.h"
#include "ui_startup.h"

namespace shell {

namespace {

void applySkin(const StartUpPaths& paths, ProgramState& state) {
    const runtime::Text startingPath =
        paths.runDirectory + "/" + runtime::Text(skinLibraryFileName);
    state.skinLibraryPath =
        resolveSkinLibraryPath(startingPath, paths.runDirectory, paths.systemLibraryFolder);
    attachSkin(state.skinLibraryPath, builtInSkinBlock(), nullptr, 0, 0, 0);
}

}  // namespace

StartUpPaths programPaths(const std::string& runDirectory) {
    // An empty run directory leaves the settings file name bare, so it resolves against the
    // current directory.
    const std::string folder = runDirectory.empty() ? std::string() : runDirectory + "/";
    return {runDirectory, std::string(systemLibraryFolder), folder + std::string(settingsFileName)};
}

void openQuotationWindow(ProgramWindows& windows, ProgramState& state) {
    auto* window = new quotation::QuotationWindow(state);
    windows.load(window, [window] { window->initialise(); });
}

void loadStartUpWindow(ProgramWindows& windows, const StartUpPaths& paths, ProgramState& state,
                       const WindowOpener& open) {
    auto* window = new QWidget;
    Ui::StartUpWindow().setupUi(window);
    // Capturing by reference works because load calls this handler before it returns.
    windows.load(window, [&, window] {
        applySkin(paths, state);
        state.setSession(connectToCatalogue(paths.settingsFile));
        // Its answer is read, and dropped, before the answers to what the window sends next.
        catalogue::send(state.session(), "SET NAMES 'gbk'");
        if (open)
            open(windows);
        else
            openQuotationWindow(windows, state);
        // The quotation window is loaded first, so the loaded count stays above zero and the loop
        // keeps running.
        window->deleteLater();
    });
}

}  // namespace shell
