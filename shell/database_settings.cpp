/*
 * Opens the shop's session and keeps only its session handle.
 */
#include "shell/database_settings.h"

namespace shell {

catalogue::SessionHandle connectToCatalogue(const runtime::Text& settingsFile) {
    return catalogue::connectToShop(settingsFile).session;
}

}  // namespace shell
