#include "shell/start_up.h"

#include "catalogue/session.h"
#include "shell/database_settings.h"
#include "shell/skin_attachment.h"
#include "shell/skin_block.h"
#include "shell/skin_library_path.h"

namespace shell {

namespace {

void applySkin(const StartUpPlaces& places, ProgramState& state) {
    const runtime::Text startingPath =
        places.runDirectory + "/" + runtime::Text(skinLibraryFileName);
    state.skinLibraryPath =
        resolveSkinLibraryPath(startingPath, places.runDirectory, places.systemLibraryFolder);
    attachSkin(state.skinLibraryPath, builtInSkinBlock(), nullptr, 0, 0, 0);
}

}  // namespace

StartUpPlaces programPlaces(const std::string& runDirectory) {
    const std::string folder = runDirectory.empty() ? std::string() : runDirectory + "/";
    return {runDirectory, std::string(systemLibraryFolder), folder + std::string(settingsFileName)};
}

void startUp(windows::WindowFramework& windows, const StartUpPlaces& places, ProgramState& state) {
    applySkin(places, state);
    state.setSession(connectToCatalogue(places.settingsFile));
    // Its answer is read, and dropped, before the answers to what the window sends next.
    catalogue::send(state.session(), "SET NAMES 'gbk'");
    windows.loadWindow(windows::quotationWindowId);
    windows.closeWindowLater(windows::startUpWindowId);
}

windows::WindowHooks startUpWindowHooks(StartUpPlaces places, ProgramState& state) {
    windows::WindowHooks hooks;
    hooks.created = [places = std::move(places), &state](windows::WindowFramework& windows,
                                                         QWidget&) {
        startUp(windows, places, state);
    };
    return hooks;
}

}  // namespace shell
