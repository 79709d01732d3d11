// A database of the test's own on the test server, filled by the test as the administrator and
// read through a session of the shop's account, as the program reads the catalogue.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/session.h"
#include "tests/support/test_database.h"

namespace cataloguetest {

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_database = testsupport::databaseNameFor(test->test_suite_name(), test->name());
        testsupport::recreateDatabase(m_database);
    }

    void TearDown() override {
        catalogue::disconnect(m_session);
        testsupport::dropDatabase(m_database);
    }

    void fill(std::string_view sql) { testsupport::runAdminSql(sql, m_database); }

    // A session of root2 on the test's database, as start-up opens it (SET NAMES included).
    catalogue::SessionHandle connectAsShop() {
        m_session = catalogue::connect(testsupport::testDatabaseHost(), testsupport::kShopUser,
                                       testsupport::shopPassword(), m_database, testsupport::kPort);
        catalogue::execute(m_session, "SET NAMES 'gbk'");
        return m_session;
    }

    std::string m_database;
    catalogue::SessionHandle m_session = 0;
};

// The statements that a session sends from now on, as the server receives them: the server's
// general log (kept in a table, and left on for the server's lifetime, so that tests running side
// by side do not switch it off under each other).
class SentStatements {
  public:
    explicit SentStatements(catalogue::SessionHandle session);

    // The statements received on the session's connection since construction, in order.
    std::vector<std::string> read() const;

  private:
    static constexpr std::string_view kMarker = "SELECT CONNECTION_ID()";
    std::string m_connectionId;
};

// One text field of a one-row result.
std::string selectText(catalogue::SessionHandle session, std::string_view statement);

}  // namespace cataloguetest
