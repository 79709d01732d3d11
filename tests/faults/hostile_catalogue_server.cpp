// The server of the hostile catalogue, for the CTest fixture "hostile_catalogue":
//   hostile_catalogue_server start    starts it and loads the catalogue
//   hostile_catalogue_server stop
#include <cstdio>
#include <exception>
#include <string_view>

#include "tests/faults/hostile_catalogue.h"
#include "tests/support/test_database.h"

int main(int argc, char** argv) {
    const std::string_view command = argc == 2 ? argv[1] : "";
    if (command != "start" && command != "stop") {
        std::fprintf(stderr, "usage: hostile_catalogue_server start|stop\n");
        return 2;
    }
    if (const int code = testsupport::runDbServer(command, PEIZHI_TEST_DB_HOSTILE_HOST); code != 0)
        return code;
    if (command == "stop") return 0;
    try {
        faults::loadHostileCatalogue(PEIZHI_TEST_DB_HOSTILE_HOST);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hostile_catalogue_server: %s\n", error.what());
        return 1;
    }
    return 0;
}
