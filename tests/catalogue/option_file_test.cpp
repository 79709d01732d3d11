// The settings file read as the client library reads it: which groups count, the later value
// winning, includes, '_' for '-', quotes; and when the server's certificate check is asked for
// and switched off.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "catalogue/option_file.h"

namespace {

namespace fs = std::filesystem;
using catalogue::OptionFile;
using catalogue::readOptionFile;

// Writes settings files into a per-test temporary folder and reads them with readOptionFile under
// the group "peizhi". The tests check which groups count: [client], [client-mariadb],
// [client-server] and the named one, but not [mysql]. They also check that a later value overrides
// an earlier one and that !include and !includedir pull in other files, with only .cnf files taken
// from a folder. Further checks cover '_' reading as '-', quotes and surrounding blanks being
// removed, and unreadable paths giving no values. Two helpers decide whether a certificate
// authority is named and whether the certificate check is switched off.
class OptionFileTest : public testing::Test {
  protected:
    // Each test gets its own folder, removed with everything in it when the fixture is destroyed.
    OptionFileTest() { fs::create_directories(m_folder); }
    ~OptionFileTest() override { fs::remove_all(m_folder); }

    // Binary mode writes the text without newline translation; the temporary stream is closed,
    // flushing the file, at the end of the statement.
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(m_folder / name, std::ios::binary) << text;
        return m_folder / name;
    }
    catalogue::OptionValues read(const std::string& text) const {
        // value() requires the read to succeed, so this helper is only used for files that exist.
        return readOptionFile({write("peizhi.cnf", text).string(), "peizhi"}).value();
    }

    // The random seed and the process id keep apart the folders of tests run at the same time.
    fs::path m_folder =
        fs::temp_directory_path() /
        ("peizhi-option-file-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(getpid()));
};

TEST_F(OptionFileTest, ReadsTheClientGroupsAndItsOwnInOrderWithIncludes) {
    write("more.cnf", "[peizhi]\nssl-cert=/etc/peizhi/client-cert.pem\n");
    fs::create_directory(m_folder / "conf.d");
    write("conf.d/a.cnf", "[client-mariadb]\nssl_key = \"/etc/peizhi/client-key.pem\"\n");
    write("conf.d/b.txt", "[client]\nhost=ignored\n");
    // The [peizhi] password comes later and replaces the [client] one, and [mysql] is skipped.
    // conf.d/b.txt is not read, since its host would otherwise have replaced 127.0.0.9.
    const auto values = read(
        "# settings\n[client]\nhost=127.0.0.9\npassword=first\n[mysql]\nhost=not-this\n"
        "[peizhi]\n password = 'second' \nssl-verify-server-cert\n; comment\n"
        "!include " +
        (m_folder / "more.cnf").string() + "\n!includedir " + (m_folder / "conf.d").string() +
        "\n[client-server]\nssl_ca=/etc/peizhi/ca.pem\n");
    EXPECT_EQ(values.value("host"), "127.0.0.9");
    EXPECT_EQ(values.value("password"), "second");
    EXPECT_EQ(values.value("ssl-cert"), "/etc/peizhi/client-cert.pem");
    EXPECT_EQ(values.value("ssl-key"), "/etc/peizhi/client-key.pem");
    EXPECT_EQ(values.value("ssl-ca"), "/etc/peizhi/ca.pem");
    EXPECT_TRUE(values.has("ssl-verify-server-cert"));
    // A bare option name counts as present but holds no value, stored as an empty optional.
    EXPECT_FALSE(values.options.at("ssl-verify-server-cert").has_value());
}

TEST_F(OptionFileTest, NoValuesForAFileThatCannotBeRead) {
    // Both a missing file and a folder give an empty result, not a set of empty values.
    EXPECT_FALSE(readOptionFile({(m_folder / "missing.cnf").string(), "peizhi"}));
    EXPECT_FALSE(readOptionFile({m_folder.string(), "peizhi"}));
}

TEST_F(OptionFileTest, AnAuthorityAsksForTheCheckAndOnlyAValueReadAsZeroSwitchesItOff) {
    struct Case {
        std::string lines;
        bool authority, switchedOff;
    };
    // An empty ssl-ca names no authority. Per this table, "0", "off" and "true" switch the check
    // off, while a bare name or "1" does not. When the option appears twice, the last line
    // decides.
    const Case cases[] = {
        {"", false, false},
        {"ssl-ca=/ca.pem\n", true, false},
        {"ssl-capath=/authorities\n", true, false},
        {"ssl-ca=\n", false, false},
        {"ssl-ca=/ca.pem\nssl-verify-server-cert\n", true, false},
        {"ssl-ca=/ca.pem\nssl-verify-server-cert=1\n", true, false},
        {"ssl-ca=/ca.pem\nssl-verify-server-cert=0\n", true, true},
        {"ssl-ca=/ca.pem\nssl_verify_server_cert=true\n", true, true},
        {"ssl-ca=/ca.pem\nssl-verify-server-cert=off\n", true, true},
        {"ssl-ca=/ca.pem\nssl-verify-server-cert=0\nssl-verify-server-cert=1\n", true, false},
    };
    for (const Case& c : cases) {
        // Every case is put in the named group, so the results come from these lines alone.
        const auto values = read("[peizhi]\n" + c.lines);
        EXPECT_EQ(catalogue::namesCertificateAuthority(values), c.authority) << c.lines;
        EXPECT_EQ(catalogue::turnsCertificateCheckOff(values), c.switchedOff) << c.lines;
    }
}

}  // namespace
