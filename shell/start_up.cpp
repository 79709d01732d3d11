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

void startUp(WindowFramework& windows, const StartUpPlaces& places, ProgramState& state) {
    applySkin(places, state);
    state.setSession(connectToCatalogue(places.settingsFile));
    catalogue::execute(state.session(), "SET NAMES 'gbk'");
    windows.loadWindow(quotationWindowId);
    windows.closeWindowLater(startUpWindowId);
}

WindowHooks startUpWindowHooks(StartUpPlaces places, ProgramState& state) {
    WindowHooks hooks;
    hooks.created = [places = std::move(places), &state](WindowFramework& windows, QWidget&) {
        startUp(windows, places, state);
    };
    return hooks;
}

}  // namespace shell
