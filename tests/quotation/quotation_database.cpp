/*
 * Gives each test its own database on the test server. SetUp names it from the suite and test
 * names, recreates it and runs the schema through fill as the administrator, and TearDown drops
 * it. Tests add rows with fill and read them back through connectAsShop, whose session is switched
 * with kSetNames. utf8 turns stored GBK texts into UTF-8 for expectations, and hexLiteral turns
 * picture bytes into a literal that an INSERT can hold.
 */
#include "quotation_database.h"

#include "catalogue/schema.h"
#include "controls/gbk_text.h"
#include "tests/support/test_database.h"

namespace quotationtest {

namespace {

// Every table is GBK. The six LIKE copies of cpu give seven category tables the same two columns,
// and the three LIKE copies of txpzd give four preset tables its eleven columns.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE cpu (mc VARCHAR(100), dj VARCHAR(16)) DEFAULT CHARSET = gbk;
CREATE TABLE srq LIKE cpu;
CREATE TABLE zb LIKE cpu;
CREATE TABLE nc LIKE cpu;
CREATE TABLE xsq LIKE cpu;
CREATE TABLE yp LIKE cpu;
CREATE TABLE dy LIKE cpu;
CREATE TABLE xk (mc VARCHAR(100), dj VARCHAR(16), pf VARCHAR(16)) DEFAULT CHARSET = gbk;
CREATE TABLE jx (mc VARCHAR(100), dj VARCHAR(16), tp MEDIUMBLOB) DEFAULT CHARSET = gbk;
CREATE TABLE txpzd (dh VARCHAR(40), cpu VARCHAR(120), srq VARCHAR(120), zb VARCHAR(120),
    nc VARCHAR(120), xk VARCHAR(120), xsq VARCHAR(120), yp VARCHAR(120), jx VARCHAR(120),
    dy VARCHAR(120), bz VARCHAR(255)) DEFAULT CHARSET = gbk;
CREATE TABLE bgpzd LIKE txpzd;
CREATE TABLE yxpzd LIKE txpzd;
CREATE TABLE tjpzd LIKE txpzd;
)sql";

}  // namespace

std::string utf8(std::string_view gbk) {
    return controls::fromGbk(gbk).toStdString();
}

std::string hexLiteral(const runtime::ByteSet& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string literal = "X'";
    // Each byte becomes two upper-case digits, high nibble first. For 0x4E, 0x4E >> 4 = 4 gives
    // '4' and 0x4E & 0xF = 14 gives 'E', so the bytes 0x89, 0x4E read X'894E'. An empty set gives
    // X''.
    for (unsigned char byte : bytes) {
        literal += kDigits[byte >> 4];
        literal += kDigits[byte & 0xF];
    }
    return literal + "'";
}

void QuotationDatabaseTest::SetUp() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The name depends only on the suite and the test, so every run of one test uses the same
    // database; recreating it before the schema runs means each run starts from the empty tables.
    m_database = testsupport::databaseNameFor(test->test_suite_name(), test->name());
    testsupport::recreateDatabase(m_database);
    fill(kSchema);
}

void QuotationDatabaseTest::TearDown() {
    testsupport::dropDatabase(m_database);
}

void QuotationDatabaseTest::fill(std::string_view sql) {
    testsupport::runAdminSql(sql, m_database);
}

catalogue::SessionHandle QuotationDatabaseTest::connectAsShop() {
    const catalogue::SessionHandle session =
        catalogue::connect(testsupport::testDatabaseHost(), testsupport::kShopUser,
                           testsupport::shopPassword(), m_database, testsupport::kPort);
    // The switch runs on each new session before it is returned, so callers never see a session
    // that is not yet switched.
    catalogue::execute(session, catalogue::kSetNames);
    return session;
}

}  // namespace quotationtest
