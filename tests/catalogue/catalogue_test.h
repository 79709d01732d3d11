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
        database_ = testsupport::databaseNameFor(test->test_suite_name(), test->name());
        testsupport::recreateDatabase(database_);
    }

    void TearDown() override {
        catalogue::disconnect(session_);
        testsupport::dropDatabase(database_);
    }

    void fill(std::string_view sql) { testsupport::runAdminSql(sql, database_); }

    // A session of root2 on the test's database, as start-up opens it (SET NAMES included).
    catalogue::SessionHandle connectAsShop() {
        session_ = catalogue::connect(testsupport::testDatabaseHost(), testsupport::kShopUser,
                                      testsupport::shopPassword(), database_, testsupport::kPort);
        catalogue::execute(session_, "SET NAMES 'gbk'");
        return session_;
    }

    std::string database_;
    catalogue::SessionHandle session_ = 0;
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
    std::string connectionId_;
};

// One text field of a one-row result.
std::string selectText(catalogue::SessionHandle session, std::string_view statement);

}  // namespace cataloguetest
