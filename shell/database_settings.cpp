#include "shell/database_settings.h"

namespace shell {

catalogue::SessionHandle connectToCatalogue(const runtime::Text& settingsFile) {
    return catalogue::connect({settingsFile, runtime::Text(settingsGroup)}, runtime::Text(shopUser),
                              runtime::Text(shopDatabase), shopPort);
}

}  // namespace shell
