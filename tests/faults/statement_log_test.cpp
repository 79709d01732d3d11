// What the catalogue server sees of the window: every statement of the program's session, in the
// order the server's general log records them, and what the window shows after each step, for
// start-up, browsing, a click on each kind of row, picks, an emptied row and an empty preset, on
// the demo catalogue and on one whose server refuses some of the statements. Both are compared
// with the account kept in tests/faults/statement_logs/, written by the program that sent one
// statement at a time; however the statements travel, the server is to see the same ones in the
// same order and the window to show the same.
//
// PEIZHI_WRITE_STATEMENT_LOGS=1 writes the accounts afresh instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "tests/faults/counter.h"
#include "tests/support/test_database.h"

namespace {

using faults::category;
using faults::Counter;

// A server of its own with the demo catalogue and its general log in the table mysql.general_log.
class StatementLog : public testing::Test {
  protected:
    static constexpr char kHost[] = PEIZHI_TEST_DB_RESTART_HOST;

    void SetUp() override {
        ASSERT_EQ(testsupport::runDbServer("start --demo", kHost), 0);
        admin("SET GLOBAL general_log = OFF");
        admin("SET GLOBAL log_output = 'TABLE'");
        admin("TRUNCATE TABLE mysql.general_log");
        admin("SET GLOBAL general_log = ON");
    }
    void TearDown() override {
        counter.reset();
        admin("SET GLOBAL general_log = OFF");
        testsupport::runDbServer("stop", kHost);
    }

    static void admin(std::string_view sql) { testsupport::runAdminSql(sql, "partdb", kHost); }

    // The shop account's commands logged since the last step, one a line: a new connection as
    // "connect", a statement as its text. Then the window as it shows now.
    void step(const std::string& name) {
        const auto rows = testsupport::adminQuery(
            "SELECT thread_id, command_type, argument FROM mysql.general_log "
            "WHERE user_host LIKE 'root2[%'",
            "mysql", kHost);
        m_account += "== " + name + "\n";
        for (std::size_t i = m_logged; i < rows.size(); ++i) {
            const std::string& command = rows[i].at(1);
            if (command == "Connect")
                m_account += "connect " + std::to_string(connectionNumber(rows[i].at(0))) + "\n";
            else if (command == "Query")
                m_account += rows[i].at(2) + "\n";
            else
                m_account += command + "\n";
        }
        m_logged = rows.size();
        m_account += faults::describe(counter->screen());
    }

    // Compares the account with the one kept under the name, or keeps it.
    void compareWith(const std::string& name) {
        const std::string path = std::string(PEIZHI_STATEMENT_LOGS) + "/" + name + ".txt";
        const char* write = std::getenv("PEIZHI_WRITE_STATEMENT_LOGS");
        if (write != nullptr && std::string_view(write) == "1") {
            std::ofstream(path, std::ios::binary) << m_account;
            GTEST_SKIP() << "wrote " << path;
        }
        std::ifstream kept(path, std::ios::binary);
        ASSERT_TRUE(kept) << "no " << path << "; PEIZHI_WRITE_STATEMENT_LOGS=1 writes it";
        std::stringstream expected;
        expected << kept.rdbuf();
        EXPECT_EQ(m_account, expected.str());
    }

    // Connections numbered 1, 2, ... in the order they first appear, so that the account does
    // not depend on the server's thread ids.
    int connectionNumber(const std::string& thread) {
        const auto [at, added] = m_connections.emplace(thread, int(m_connections.size()) + 1);
        return at->second;
    }

    std::unique_ptr<Counter> counter;

  private:
    std::string m_account;
    std::size_t m_logged = 0;
    std::map<std::string, int> m_connections;
};

TEST_F(StatementLog, DemoCatalogue) {
    counter = std::make_unique<Counter>(kHost);
    ASSERT_NE(counter->session(), 0);
    step("start-up");
    counter->browseRight();
    step("browse right");
    counter->browseRight();
    step("browse right again");
    counter->browseLeft();
    step("browse left");

    // A row whose list is filled again as it drops down, a plain one and the case: a click
    // before the list was ever filled and one after, and a pick from each.
    for (const char* table : {"cpu", "xk", "jx"}) {
        counter->openList(category(table));
        step(std::string("click ") + table);
        counter->pick(category(table), 2);
        step(std::string("pick ") + table);
        counter->openList(category(table));
        step(std::string("click ") + table + " again");
        counter->pick(category(table), 1);
        step(std::string("pick ") + table + " again");
    }

    // The empty entry: the row emptied.
    counter->openList(category("srq"));
    counter->pick(category("srq"), 0);
    step("empty entry srq");
    counter->openList(category("jx"));
    counter->pick(category("jx"), 0);
    step("empty entry jx");

    counter->click("按钮游戏");
    step("preset 游戏");
    counter->browseRight();
    step("browse right");

    // An empty preset: the names and the remarks emptied, nothing else.
    admin("DELETE FROM tjpzd");
    counter->click("按钮特价");
    step("empty preset 特价");
    counter->browseRight();
    step("browse right in the empty preset");

    compareWith("demo");
}

// A server that refuses some statements in the middle of what a step sends: a preset table and a
// category table gone, and a name whose case row holds no picture.
TEST_F(StatementLog, RefusedStatements) {
    admin("DROP TABLE yxpzd, srq");
    counter = std::make_unique<Counter>(kHost);
    ASSERT_NE(counter->session(), 0);
    step("start-up");
    counter->browseRight();
    step("browse right");
    counter->openList(category("srq"));
    step("click srq");
    counter->openList(category("cpu"));
    step("click cpu");
    counter->pick(category("cpu"), 1);
    step("pick cpu");
    counter->click("按钮游戏");
    step("preset 游戏");
    counter->browseRight();
    step("browse right in 游戏");
    admin("DROP TABLE xk");
    counter->click("按钮图形");
    step("preset 图形 without xk");
    counter->openList(category("xk"));
    step("click xk without xk");
    counter->openList(category("zb"));
    step("click zb");
    admin("DROP TABLE zb");
    counter->pick(category("zb"), 1);
    step("pick zb without zb");

    compareWith("refused");
}

}  // namespace
