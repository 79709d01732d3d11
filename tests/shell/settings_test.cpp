// The settings file, a MariaDB option file read by the client library, against the test server:
// which groups count and in which order, what the file may not change, and when there is no
// session at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "catalogue/session.h"
#include "shell/database_settings.h"
#include "tests/shell/temp_folder.h"
#include "tests/support/test_database.h"

namespace {

using shell::connectToCatalogue;
using shelltest::TempFolder;

// What the server says of the session: its user, its database and its character set.
std::vector<std::string> sessionFacts(catalogue::SessionHandle session) {
    if (!catalogue::execute(session,
                            "SELECT CURRENT_USER(), DATABASE(), @@character_set_connection"))
        return {};
    catalogue::ScopedRecordSet result(catalogue::getRecordSet(session));
    std::vector<std::string> facts(3);
    for (int field = 0; field < 3; ++field) catalogue::readField(result, field, facts[field]);
    return facts;
}

const std::vector<std::string> shopSession{"root2@%", "partdb", "gbk"};

class Settings : public testing::Test {
  protected:
    ~Settings() override { catalogue::disconnect(m_session); }

    catalogue::SessionHandle connectWith(const std::string& text) {
        shelltest::writeFile(file(), text);
        catalogue::disconnect(m_session);
        m_session = connectToCatalogue(file());
        return m_session;
    }
    std::string file() const { return (m_folder / "peizhi.cnf").string(); }

    TempFolder m_folder;
    catalogue::SessionHandle m_session = 0;
};

// The user, the database, the port and the character set are the program's, in either group.
TEST_F(Settings, UserDatabasePortAndCharacterSetInTheFileChangeNothing) {
    const std::string reach = "host=" + testsupport::testDatabaseHost() +
                              "\npassword=" + testsupport::shopPassword() + "\n";
    for (const char* group : {"[client]\n", "[peizhi]\n"}) {
        for (const char* line : {"user=nobody\n", "database=mysql\n", "port=3307\n",
                                 "default-character-set=latin1\n"}) {
            const std::string text = "[client]\n" + reach + group + line;
            ASSERT_NE(connectWith(text), 0) << group << line;
            EXPECT_EQ(sessionFacts(m_session), shopSession) << group << line;
            // Escaping follows gbk: a trail byte 0x5C stays part of its character.
            EXPECT_EQ(catalogue::escapeText(m_session, "\xBF\x5C'"), "\xBF\x5C\\'")
                << group << line;
        }
    }
}

// Both groups are read in the order they stand in the file, so the later one wins; other
// programs' groups are not read.
TEST_F(Settings, TheLaterOfClientAndPeizhiWinsOtherGroupsAreIgnored) {
    const std::string host = testsupport::testDatabaseHost();
    const std::string password = testsupport::shopPassword();
    struct Case {
        std::string text;
        bool connects;
    };
    const Case cases[] = {
        {"[client]\nhost=127.0.0.99\npassword=wrong\n[peizhi]\nhost=" + host +
             "\npassword=" + password + "\n",
         true},
        {"[client]\nhost=" + host + "\npassword=" + password + "\n[peizhi]\npassword=wrong\n",
         false},
        {"[peizhi]\npassword=wrong\n[client]\nhost=" + host + "\npassword=" + password + "\n",
         true},
        {"[client]\nhost=" + host + "\n[peizhi]\npassword=" + password +
             "\n[mysql]\npassword=wrong\n[mariadb]\nhost=127.0.0.99\n",
         true},
    };
    for (const Case& c : cases) {
        const bool connected = connectWith(c.text) != 0;
        EXPECT_EQ(connected, c.connects) << "case " << (&c - cases);
        if (connected) {
            EXPECT_EQ(sessionFacts(m_session), shopSession) << "case " << (&c - cases);
        }
    }
}

TEST_F(Settings, NoSessionWithoutAReadableFile) {
    std::filesystem::create_directory(m_folder / "folder.cnf");
    for (const char* name : {"missing.cnf", "folder.cnf"})
        EXPECT_EQ(connectToCatalogue((m_folder / name).string()), 0) << name;
}

// scripts/test builds the program for the test server: the file the build puts beside it reaches
// that server.
TEST_F(Settings, TheFileTheBuildPutsBesideTheProgramReachesItsServer) {
    if (std::string(PEIZHI_BUILD_DB_HOST) != testsupport::testDatabaseHost())
        GTEST_SKIP() << "the build's settings name " << PEIZHI_BUILD_DB_HOST;
    m_session = connectToCatalogue(PEIZHI_INSTALLED_SETTINGS);
    EXPECT_NE(m_session, 0);
    EXPECT_EQ(sessionFacts(m_session), shopSession);
}

}  // namespace
