// peizhi-catalogue run as a shop runs it, against the test database server: each test has a
// database of its own with the demo catalogue and the oddities a real one has, and a writing
// account that the test creates as the server's administrator (root2 only reads).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "catalogue/schema.h"
#include "catalogue/session.h"
#include "catalogue/spreadsheet/csv.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using catalogue::spreadsheet::toBase64;
using catalogue::spreadsheet::utf8ToGbk;

// Password of the per-test writing account, used both in the CREATE USER statement and in the
// settings file the command reads.
constexpr char kWriterPassword[] = "writer-7731-password";
// UTF-8 byte order mark; every export must start with it, and hand-built sheets put it before
// their header.
const std::string kBom = "\xEF\xBB\xBF";

// The tables snapshotted before and after each import; catalogueRows reads each of these, so a
// table left out here goes unchecked.
const std::vector<std::string> kTables = {"cpu", "srq", "zb",    "nc",    "xk",    "xsq",  "yp",
                                          "jx",  "dy",  "txpzd", "bgpzd", "yxpzd", "tjpzd"};

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}
// Binary mode and truncation, so CRLF line ends and GBK bytes reach the file unchanged and nothing
// from an earlier content remains.
void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// Result of one run of the command; exitCode stays -1 when the child did not exit normally, and
// all() joins everything for failure messages.
struct CommandRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string all() const { return "exit " + std::to_string(exitCode) + "\n" + out + err; }
};

// The command started with its standard output and error into files of the folder.
class Started {
  public:
    // Forks at once: the child redirects its output and error into files of the folder and execs,
    // so the command runs while the test carries on until wait is called.
    Started(const std::vector<std::string>& arguments, const fs::path& folder)
        : m_out(folder / "stdout"), m_err(folder / "stderr") {
        m_pid = fork();
        if (m_pid == 0) {
            // The files are opened in the child and truncated, so output left by an earlier run in
            // the same folder is gone.
            const int out = open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv;
            for (const auto& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            // execv does no PATH search, so the first word must be the command's full path; if it
            // cannot start, the child exits with 127, which wait then reports.
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    // Blocks until the child ends, then reads both output files; the first call reaps the child,
    // so call it once per Started.
    CommandRun wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        CommandRun run;
        // A child ended by a signal, such as a killed process, is reported as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(m_out);
        run.err = readFile(m_err);
        return run;
    }

  private:
    fs::path m_out;
    fs::path m_err;
    pid_t m_pid = -1;
};

// Each test gets its own database, writing account, scratch folder and settings file, made in
// SetUp and removed in TearDown.
class CatalogueCommand : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The database name is derived from suite and test name, so tests do not share tables.
        m_database = testsupport::databaseNameFor(info->test_suite_name(), info->name());
        // An account of the test's own, gone again at its end: an account left on the server
        // changes how it refuses a login that matches none.
        m_writer = "pcw_" + m_database.substr(m_database.size() - 8);
        // The folder is emptied first so files from an interrupted earlier run of the same test
        // cannot leak into this one.
        m_folder = fs::temp_directory_path() / ("peizhi-catalogue-" + m_database);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // The database is rebuilt and loaded with the demo catalogue, so every test starts from
        // the same rows.
        testsupport::recreateDatabase(m_database);
        testsupport::loadDemoCatalogue(m_database);
        // CREATE OR REPLACE also replaces an account left by an aborted run; the grant holds
        // SELECT, INSERT and DELETE on this database only, with no UPDATE right.
        testsupport::runAdminSql("CREATE OR REPLACE USER '" + m_writer + "'@'%' IDENTIFIED BY '" +
                                     kWriterPassword + "'; GRANT SELECT, INSERT, DELETE ON `" +
                                     m_database + "`.* TO '" + m_writer + "'@'%';",
                                 "");
        // Host goes under [client] and the account under the command's own group; the command
        // reads this file through --defaults-file.
        m_settings = m_folder / "writer.cnf";
        writeFile(m_settings, "[client]\nhost=" + testsupport::testDatabaseHost() +
                                  "\n[peizhi-catalogue]\nuser=" + m_writer + "\npassword=" +
                                  kWriterPassword + "\ndatabase=" + m_database + "\n");
    }
    void TearDown() override {
        // DROP USER IF EXISTS does not fail when SetUp stopped before creating the account.
        testsupport::runAdminSql("DROP USER IF EXISTS '" + m_writer + "'@'%'", "");
        testsupport::dropDatabase(m_database);
        fs::remove_all(m_folder);
    }

    // Inserting both at the front leaves the command path first, then --defaults-file, then the
    // given words, the order execv and the command expect.
    std::vector<std::string> command(std::vector<std::string> words) const {
        words.insert(words.begin(), "--defaults-file=" + m_settings.string());
        words.insert(words.begin(), PEIZHI_CATALOGUE_COMMAND);
        return words;
    }
    CommandRun run(const std::vector<std::string>& words) const {
        // Runs synchronously; the stdout and stderr files in the folder are overwritten by every
        // run.
        return Started(command(words), m_folder).wait();
    }
    // export TABLE into a file of the folder.
    fs::path exported(const std::string& table, std::vector<std::string> more = {}) const {
        // Extra words such as --pictures follow the table name.
        std::vector<std::string> words = {"export", table};
        words.insert(words.end(), more.begin(), more.end());
        const CommandRun result = run(words);
        // EXPECT rather than ASSERT, as this helper returns a value; a failed export still saves
        // whatever was printed.
        EXPECT_EQ(result.exitCode, 0) << result.all();
        EXPECT_TRUE(result.out.starts_with(kBom)) << table;
        // The export arrives on standard output and is saved as TABLE.csv so later steps can read
        // and edit it.
        const fs::path file = m_folder / (table + ".csv");
        writeFile(file, result.out);
        return file;
    }

    // Every row of the table, each cell as hex (NULL apart), in the server's order.
    std::vector<std::string> rowsOf(const std::string& table) const {
        // Column names in their defined order, so every row string lists its cells as the table
        // defines them.
        const auto columns = testsupport::adminQuery(
            "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" + m_database +
                "' AND TABLE_NAME='" + table + "' ORDER BY ORDINAL_POSITION",
            m_database);
        std::string cells;
        for (const auto& column : columns)
            cells += (cells.empty() ? "" : ",") + ("IFNULL(HEX(`" + column[0] + "`),'NULL')");
        std::vector<std::string> rows;
        // CONCAT_WS joins the cells with |, which no hex digit or the NULL marker contains;
        // without ORDER BY the rows come in the server's own order, which is part of what the
        // tests compare.
        for (const auto& row : testsupport::adminQuery(
                 "SELECT CONCAT_WS('|'," + cells + ") FROM `" + table + "`", m_database))
            rows.push_back(row[0]);
        return rows;
    }
    std::map<std::string, std::vector<std::string>> catalogueRows() const {
        std::map<std::string, std::vector<std::string>> all;
        // One snapshot of every table in kTables keyed by name, so two snapshots compare with one
        // equality.
        for (const auto& table : kTables) all[table] = rowsOf(table);
        return all;
    }

    // The oddities of a real catalogue: columns the program ignores, quotes, commas and line
    // breaks, a GBK character whose second byte is 0x5C, NULL beside the empty text, the text \N,
    // duplicate rows, cases without a picture.
    void addOddities() const {
        // Backslashes are escaped twice: the C++ text '\\\\' reaches the server as '\\', stored as
        // one backslash, so one cpu note holds the two characters \N rather than NULL; the row
        // with leading and trailing spaces is inserted twice, and two more copies of a bgpzd row
        // are added.
        testsupport::runAdminSql(
            "ALTER TABLE cpu ADD COLUMN note TEXT, ADD COLUMN added DATETIME, "
            "ADD COLUMN weight DECIMAL(8,2);"
            "INSERT INTO cpu (mc, dj, note, added, weight) VALUES "
            "('引号\"和''单引号', NULL, '', '2024-01-02 03:04:05', 1.50),"
            "('逗号,换行\n第二行', '', NULL, NULL, NULL),"
            "(CONCAT('尾', CONVERT(_gbk X'815C' USING utf8mb4), '字\\\\'), '待定', '\\\\N', NULL, "
            "0),"
            "('  前后空格  ', '1299.50', ' ', NULL, -3.25),"
            "('  前后空格  ', '1299.50', ' ', NULL, -3.25);"
            "INSERT INTO jx (mc, dj, tp) VALUES ('无图机箱', '199', NULL), ('空图机箱', '299', '');"
            "INSERT INTO bgpzd SELECT * FROM bgpzd LIMIT 1;"
            "INSERT INTO bgpzd SELECT * FROM bgpzd LIMIT 1;"
            "INSERT INTO bgpzd (dh, cpu, bz) VALUES (NULL, '', CONCAT('备注', "
            "CONVERT(_gbk X'815C' USING utf8mb4), '\"'));"
            "INSERT INTO xk (mc, dj, pf) VALUES ('显卡\"引号\"', '\\\\', NULL);",
            m_database);
    }

    // The line of the sheet (from 1) that holds the text.
    static std::size_t lineWith(const std::string& sheet, const std::string& text) {
        // Counts the newlines before the first match, so text on the third line has two before it
        // and gives 3; 0 means the text is absent, and CRLF lines count the same as only \n is
        // counted.
        const std::size_t at = sheet.find(text);
        return at == std::string::npos
                   ? 0
                   : std::size_t(std::count(sheet.begin(), sheet.begin() + long(at), '\n')) + 1;
    }

    std::string m_database;
    std::string m_writer;
    // Holds the settings file, exported and edited sheets and the command's output files.
    fs::path m_folder;
    fs::path m_settings;
};

TEST_F(CatalogueCommand, AnUnchangedExportOfEveryTableImportsAsNoChangeByteForByte) {
    addOddities();
    const auto before = catalogueRows();
    // Each table is exported, imported as a dry run, imported with --apply and exported again;
    // both imports must report no change and the second export must equal the first byte for byte.
    for (const auto& table : kTables) {
        SCOPED_TRACE(table);
        const fs::path file = exported(table);
        const std::string sheet = readFile(file);
        // Exports end their lines with CRLF.
        EXPECT_NE(sheet.find("\r\n"), std::string::npos);
        const CommandRun dry = run({"import", table, file.string()});
        EXPECT_EQ(dry.exitCode, 0) << dry.all();
        EXPECT_NE(dry.out.find("没有改动"), std::string::npos) << dry.all();
        const CommandRun applied = run({"import", table, file.string(), "--apply"});
        EXPECT_EQ(applied.exitCode, 0) << applied.all();
        EXPECT_NE(applied.out.find("没有改动"), std::string::npos) << applied.all();
        // A second export is the same file.
        EXPECT_EQ(readFile(exported(table)), sheet);
    }
    // Applying unchanged sheets must not have reordered or rewritten any row, the duplicates and
    // NULLs from addOddities included.
    EXPECT_EQ(catalogueRows(), before);

    // The oddities are in the sheet as a spreadsheet shows them.
    const std::string cpu = readFile(m_folder / "cpu.csv");
    // Inside a quoted cell inner double quotes are doubled, NULL is written \N, the empty text as
    // nothing, and a cell holding the text \N is quoted to keep it apart from NULL.
    EXPECT_NE(cpu.find("\"引号\"\"和'单引号\",\\N,,2024-01-02 03:04:05,1.50"), std::string::npos);
    EXPECT_NE(cpu.find("\"逗号,换行\n第二行\",,\\N,\\N,\\N"), std::string::npos);
    EXPECT_NE(cpu.find("待定,\"\\N\""), std::string::npos);
    // The header names the columns in order, the three added by addOddities included.
    EXPECT_TRUE(
        readFile(m_folder / "cpu.csv").starts_with(kBom + "id,mc,dj,note,added,weight\r\n"));
}

TEST_F(CatalogueCommand, TheTableHoldsTheFilesRowsInTheFilesOrder) {
    // The last configuration moved to the front and the first one's remarks changed: the server
    // then lists them as the file does, and the old file brings the old table back.
    addOddities();
    const auto before = catalogueRows();
    // The untouched export is kept as original.csv to restore the table later.
    const std::string sheet = readFile(exported("bgpzd"));
    const fs::path file = m_folder / "original.csv";
    writeFile(file, sheet);
    std::vector<std::string> lines;
    // Splits the sheet into lines, each kept with its CRLF; lines[0] is the header.
    for (std::size_t at = 0; at < sheet.size();) {
        const std::size_t end = sheet.find("\r\n", at);
        lines.push_back(sheet.substr(at, end + 2 - at));
        at = end + 2;
    }
    ASSERT_GE(lines.size(), 4u);
    // Inserts a character just before the CRLF of the first data row, so its last cell changes.
    lines[1].insert(lines[1].size() - 2, "改");
    // Header, then the last data row, then the remaining rows in their old order.
    std::string moved = lines[0] + lines.back();
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) moved += lines[i];
    writeFile(m_folder / "moved.csv", moved);
    const CommandRun applied =
        run({"import", "bgpzd", (m_folder / "moved.csv").string(), "--apply"});
    ASSERT_EQ(applied.exitCode, 0) << applied.all();
    EXPECT_NE(applied.out.find("已写入"), std::string::npos) << applied.all();
    // A fresh export must equal the moved file, so the server now lists the rows in the file's
    // order.
    EXPECT_EQ(readFile(exported("bgpzd")), moved);
    // Only bgpzd may differ; every other table must be unchanged.
    auto after = catalogueRows();
    after.erase("bgpzd");
    auto others = before;
    others.erase("bgpzd");
    EXPECT_EQ(after, others);

    // Importing the saved original must restore every table exactly, row order included.
    const CommandRun back = run({"import", "bgpzd", file.string(), "--apply"});
    ASSERT_EQ(back.exitCode, 0) << back.all();
    EXPECT_EQ(catalogueRows(), before);

    // cpu lists its rows by its key id: the last row first is refused, nothing written.
    const std::string cpu = readFile(exported("cpu"));
    // header is the offset just past the header's CRLF; searching back from size-3 skips the
    // sheet's closing CRLF, so last is where the final data row starts.
    const std::size_t header = cpu.find("\r\n") + 2;
    const std::size_t last = cpu.rfind("\r\n", cpu.size() - 3) + 2;
    // Header, the final row, then the rest.
    writeFile(m_folder / "reordered.csv",
              cpu.substr(0, header) + cpu.substr(last) + cpu.substr(header, last - header));
    const CommandRun reordered =
        run({"import", "cpu", (m_folder / "reordered.csv").string(), "--apply"});
    EXPECT_EQ(reordered.exitCode, 1) << reordered.all();
    EXPECT_NE(reordered.err.find("第 2 行第 1 列（id）：服务器按它的主键排列各行"),
              std::string::npos)
        << reordered.all();
    EXPECT_EQ(catalogueRows(), before);
}

TEST_F(CatalogueCommand,
       AChangedPriceIsShownByTheDryRunAndWrittenByApplyAloneAndTheNextPickSeesIt) {
    const std::string name = "英特尔 酷睿 i3-12100F 盒装";
    const auto before = catalogueRows();
    std::string sheet = readFile(exported("cpu"));
    // Finds the row whose line ends in the name and the price 469, with the comma before the name
    // at position at.
    const std::size_t at = sheet.find("," + name + ",469\r\n");
    ASSERT_NE(at, std::string::npos);
    // at + 1 is the name's first byte, so at + name.size() + 2 is the price's first digit; its
    // three digits 469 become 499.
    sheet.replace(at + name.size() + 2, 3, "499");
    writeFile(m_folder / "changed.csv", sheet);
    // The line number the dry run must report for this row.
    const std::size_t line = lineWith(sheet, name);

    // The counter's session, open before the change as a running window's is.
    const catalogue::SessionHandle counter = catalogue::connect(
        testsupport::testDatabaseHost(), "root2", testsupport::shopPassword(), m_database, 3306);
    ASSERT_NE(counter, 0);
    // lookUpPrice takes the name as GBK bytes, so the UTF-8 name is converted first.
    const auto gbkName = *utf8ToGbk(name);
    EXPECT_EQ(catalogue::lookUpPrice(counter, "cpu", "mc", gbkName).price, "469");

    const CommandRun dry = run({"import", "cpu", (m_folder / "changed.csv").string()});
    EXPECT_EQ(dry.exitCode, 0) << dry.all();
    // The dry run must show the single changed cell with old and new value, count one changed cell
    // and mark itself as a rehearsal, leaving the tables and the open session's price untouched.
    EXPECT_NE(dry.out.find("改 第 " + std::to_string(line) + " 行 dj：“469” → “499”"),
              std::string::npos)
        << dry.all();
    EXPECT_NE(dry.out.find("新增 0 行，删去 0 行，改动 1 格"), std::string::npos) << dry.all();
    EXPECT_NE(dry.out.find("预演"), std::string::npos) << dry.all();
    EXPECT_EQ(catalogueRows(), before);
    EXPECT_EQ(catalogue::lookUpPrice(counter, "cpu", "mc", gbkName).price, "469");

    const CommandRun applied =
        run({"import", "cpu", (m_folder / "changed.csv").string(), "--apply"});
    EXPECT_EQ(applied.exitCode, 0) << applied.all();
    EXPECT_NE(applied.out.find("已写入"), std::string::npos) << applied.all();
    // After --apply the session opened before the change sees the new price without reconnecting.
    EXPECT_EQ(catalogue::lookUpPrice(counter, "cpu", "mc", gbkName).price, "499");
    catalogue::disconnect(counter);

    // Nothing else moved: one row of cpu differs, in its price alone.
    auto after = catalogueRows();
    auto expected = before;
    // Rows are compared position by position; a differing row must end in the HEX of the price,
    // 469 being 343639 and 499 being 343939, so dj must be the row's last cell.
    for (std::size_t r = 0; r < expected["cpu"].size(); ++r) {
        if (expected["cpu"][r] != after["cpu"][r]) {
            EXPECT_EQ(expected["cpu"][r].substr(expected["cpu"][r].size() - 6), "343639");
            EXPECT_EQ(after["cpu"][r].substr(after["cpu"][r].size() - 6), "343939");
            expected["cpu"][r] = after["cpu"][r];
        }
    }
    // With that row replaced every table must match, and the inequality with before proves a row
    // did change.
    EXPECT_EQ(after, expected);
    EXPECT_NE(after, before);
}

TEST_F(CatalogueCommand, AGbkFileFromAChineseSpreadsheet) {
    // The BOM is stripped, as a GBK file from such a spreadsheet carries none.
    std::string sheet = readFile(exported("srq")).substr(kBom.size());
    const std::size_t at = sheet.find("九州风神 AK400 数显版");
    ASSERT_NE(at, std::string::npos);
    sheet.replace(at, std::strlen("九州风神 AK400 数显版"), "九州风神 AK400 新版，“引号”");
    // The whole sheet, header included, becomes GBK bytes.
    sheet = *utf8ToGbk(sheet);
    writeFile(m_folder / "gbk.csv", sheet);
    const CommandRun applied = run({"import", "srq", (m_folder / "gbk.csv").string(), "--apply"});
    ASSERT_EQ(applied.exitCode, 0) << applied.all();
    // The report shows old and new names as UTF-8 text, so the GBK file was read as GBK.
    EXPECT_NE(applied.out.find("“九州风神 AK400 数显版” → “九州风神 AK400 新版，“引号””"),
              std::string::npos)
        << applied.all();
    // The stored name is compared as hex against the GBK bytes of the new name, so the column
    // holds exactly those bytes.
    const auto stored =
        testsupport::adminQuery("SELECT HEX(mc) FROM srq WHERE mc LIKE '%新版%'", m_database);
    ASSERT_EQ(stored.size(), 1u);
    std::string hex;
    const std::string newName = *utf8ToGbk("九州风神 AK400 新版，“引号”");
    // Each byte becomes two uppercase hex digits, high nibble first, as HEX returns them; byte
    // 0xB0 gives B0.
    for (unsigned char c : newName) {
        static constexpr char digits[] = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    EXPECT_EQ(stored[0][0], hex);
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, all-ones start and final inversion, the
// check PNG stores after each chunk.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only then, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG whose header claims width by height pixels.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    // Four bytes, most significant first, as PNG stores lengths and sizes; 13 gives 00 00 00 0D.
    const auto big = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The IHDR data is 13 bytes, width and height then five one-byte fields; the CRC covers type
    // and data, not the length.
    const std::string header = "IHDR" + big(width) + big(height) + std::string{8, 6, 0, 0, 0};
    std::string png = "\x89PNG\r\n\x1A\n";
    png += big(13) + header + big(crc32(header));
    // The IDAT payload is fixed whatever width and height are claimed, so the header alone decides
    // how large the picture claims to be.
    const std::string data = "IDAT" + std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);
    png += big(8) + data + big(crc32(data));
    const std::string end = "IEND";
    // An IEND chunk with no data closes the file.
    png += big(0) + end + big(crc32(end));
    return png;
}

std::string base64(const std::string& bytes) {
    // Encodes with the catalogue library's own toBase64, the form the picture cells take.
    return toBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST_F(CatalogueCommand, BadInputNamesItsLineAndColumnAndWritesNothing) {
    addOddities();
    const auto before = catalogueRows();
    // Headers matching cpu after addOddities and jx; good is a valid cpu row placed before the
    // faulty one in several cases, so the reported line is not always 2.
    const std::string cpuHeader = kBom + "id,mc,dj,note,added,weight\r\n";
    const std::string jxHeader = kBom + "id,mc,dj,tp\r\n";
    const std::string good = "1,好名字,100,,\\N,\\N\r\n";
    // Each case holds the table, the whole file and a text the error output must contain, with its
    // line and column.
    struct Case {
        const char* what;
        std::string table;
        std::string file;
        std::string mention;
    } cases[] = {
        {"a text GBK cannot hold", "cpu", cpuHeader + good + "2,机箱😀,100,,\\N,\\N\r\n",
         "第 3 行第 2 列（mc）：“😀”在 GBK 里没有"},
        {"a header that does not match", "cpu", kBom + "id,name,dj,note,added,weight\r\n" + good,
         "第 1 行第 2 列：表头与表 cpu 的列不符"},
        {"a header with a column short", "cpu", kBom + "id,mc,dj,note,added\r\n" + good,
         "第 1 行第 6 列：表头"},
        {"too many cells", "cpu", cpuHeader + good + good + "3,多,1,,\\N,\\N,多余\r\n",
         "第 4 行：这一行有 7 格，表 cpu 有 6 列"},
        {"too few cells", "cpu", cpuHeader + "3,少,1\r\n" + good, "第 2 行：这一行有 3 格"},
        {"neither UTF-8 nor GBK", "cpu",
         "id,mc,dj,note,added,weight\r\n" + good + good + "4,\xFF\xFE,1,,\\N,\\N\r\n",
         "第 4 行第 2 列（mc）：这里的字节既不是 UTF-8 也不是 GBK"},
        {"a quote never closed", "cpu", cpuHeader + good + "5,\"开,1,,\\N,\\N\r\n",
         "第 3 行第 2 列（mc）：引号没有闭合"},
        {"NULL where the column takes none", "cpu", cpuHeader + "6,\\N,1,,\\N,\\N\r\n",
         "第 2 行第 2 列（mc）：这一列不能是 \\N"},
        {"a picture the picture box would not show", "jx",
         jxHeader + "1,坏图机箱,199,\r\n2,坏图机箱,199," + base64("not a picture, just text") +
             "\r\n",
         "第 3 行第 4 列（tp）：不是图片框能显示的图片"},
        {"a picture beyond the budget", "jx",
         jxHeader + "1,大图机箱,199," + base64(pngClaiming(20000, 20000)) + "\r\n",
         "第 2 行第 4 列（tp）：图片超出解码预算"},
        {"a broken picture", "jx",
         jxHeader + "1,坏图机箱,199," + base64(pngClaiming(20, 20).substr(0, 20)) + "\r\n",
         "第 2 行第 4 列（tp）"},
        {"a picture cell that is not base64", "jx", jxHeader + "1,机箱,199,@@@@\r\n",
         "第 2 行第 4 列（tp）：不是 base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(m_folder / "bad.csv", c.file);
        for (bool apply : {false, true}) {
            std::vector<std::string> words = {"import", c.table, (m_folder / "bad.csv").string()};
            if (apply) words.push_back("--apply");
            const CommandRun result = run(words);
            EXPECT_EQ(result.exitCode, 1) << result.all();
            EXPECT_NE(result.err.find(c.mention), std::string::npos) << c.mention << "\n"
                                                                     << result.all();
            EXPECT_NE(result.err.find("没有写入任何东西"), std::string::npos) << result.all();
            EXPECT_EQ(result.out, "") << result.all();
        }
    }
    // After all cases in both modes no table changed.
    EXPECT_EQ(catalogueRows(), before);
}

TEST_F(CatalogueCommand, WarningsForWhatTheWindowWouldShowOddly) {
    // Without addOddities cpu has just these three columns.
    const std::string header = kBom + "id,mc,dj\r\n";
    writeFile(m_folder / "cpu-prices.csv", header +
                                               "1,有价,469\r\n2,待定价,待定\r\n3,零,0.9\r\n"
                                               "4,负,-5\r\n5,全角,１２\r\n");
    const CommandRun prices = run({"import", "cpu", (m_folder / "cpu-prices.csv").string()});
    EXPECT_EQ(prices.exitCode, 0) << prices.all();
    EXPECT_NE(prices.err.find("警告 第 3 行第 3 列（dj）：价格“待定”的整数部分是 0"),
              std::string::npos)
        << prices.all();
    EXPECT_NE(prices.err.find("警告 第 4 行第 3 列（dj）：价格“0.9”"), std::string::npos)
        << prices.all();
    EXPECT_EQ(prices.err.find("第 2 行"), std::string::npos) << prices.all();
    EXPECT_EQ(prices.err.find("第 5 行"), std::string::npos) << prices.all();
    EXPECT_EQ(prices.err.find("第 6 行"), std::string::npos) << prices.all();  // full-width 12

    // A preset naming a part its category table lacks; a benchmark note after the name is fine,
    // in the graphics card's column it is looked up whole.
    std::string presets = kBom + "dh,cpu,srq,zb,nc,xk,xsq,yp,jx,dy,bz\r\n";
    presets += "1,英特尔 酷睿 i3-12100F 盒装/鲁大师:12345,没有的散热器,,\\N,,,,,,备注\r\n";
    presets += "2,,,,,没有的显卡/鲁大师:1,,,,,\r\n";
    writeFile(m_folder / "presets.csv", presets);
    // Dry run on bgpzd, where each part cell names a row of its category's table.
    const CommandRun named = run({"import", "bgpzd", (m_folder / "presets.csv").string()});
    EXPECT_EQ(named.exitCode, 0) << named.all();
    EXPECT_NE(named.err.find("警告 第 2 行第 3 列（srq）：表 srq 里没有“没有的散热器”"),
              std::string::npos)
        << named.all();
    EXPECT_NE(named.err.find("警告 第 3 行第 6 列（xk）：表 xk 里没有“没有的显卡/鲁大师:1”"),
              std::string::npos)
        << named.all();
    EXPECT_EQ(named.err.find("第 2 行第 2 列"), std::string::npos) << named.all();
}

TEST_F(CatalogueCommand, AConnectionKilledInTheMiddleOfApplyLeavesTheTableAsItWas) {
    addOddities();
    // The server pauses inside the transaction, after the delete, at the row named slow.
    testsupport::runAdminSql(
        "CREATE TRIGGER slow_row BEFORE INSERT ON cpu FOR EACH ROW "
        "IF NEW.mc = 'slow' THEN DO SLEEP(30); END IF",
        m_database);
    const auto before = catalogueRows();
    // One price becomes 111 and a row named slow is appended with \N for id, so applying writes
    // the changed price before reaching the trigger.
    std::string sheet = readFile(exported("cpu"));
    const std::size_t price = sheet.find(",469,");
    ASSERT_NE(price, std::string::npos);
    // price is the comma before 469; +1 skips it, so exactly the three digits change.
    sheet.replace(price + 1, 3, "111");
    sheet += "\\N,slow,1,,\\N,\\N\r\n";
    writeFile(m_folder / "slow.csv", sheet);

    // Started rather than run, so the test can watch the server while the import is still inside
    // its transaction.
    Started importing(command({"import", "cpu", (m_folder / "slow.csv").string(), "--apply"}),
                      m_folder);
    std::string connection;
    const auto end = std::chrono::steady_clock::now() + 20s;
    // Polls every 50 ms for up to 20 seconds for the connection sleeping in the trigger; its ID is
    // what KILL needs.
    while (connection.empty() && std::chrono::steady_clock::now() < end) {
        const auto found = testsupport::adminQuery(
            // Inside the trigger the connection shows its definer, not the writer.
            "SELECT ID FROM information_schema.PROCESSLIST WHERE DB='" + m_database +
                "' AND STATE='User sleep' AND INFO LIKE 'DO SLEEP%'",
            m_database);
        if (!found.empty()) connection = found[0][0];
        std::this_thread::sleep_for(50ms);
    }
    // If the sleep never shows, the whole process list and the command's output go into the
    // failure message, and wait reaps the child.
    if (connection.empty()) {
        std::string list;
        for (const auto& row : testsupport::adminQuery(
                 "SELECT ID, USER, DB, COMMAND, STATE, INFO FROM information_schema.PROCESSLIST",
                 m_database))
            for (const auto& field : row) list += field + " | ";
        FAIL() << list << importing.wait().all();
    }
    // The transaction has written the new price, which only it sees (and a reader of what is
    // not committed yet).
    const catalogue::SessionHandle reader = catalogue::connect(
        testsupport::testDatabaseHost(), m_writer, kWriterPassword, m_database, 3306);
    // READ UNCOMMITTED lets this second session see the pending price 111 for id 1, while rowsOf,
    // reading only committed rows, must still see the old cpu table.
    ASSERT_TRUE(
        catalogue::execute(reader, "SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
    const catalogue::ScopedRecordSet uncommitted(
        catalogue::selectRecords(reader, "cpu", "dj", "id=1", ""));
    std::string seen;
    EXPECT_TRUE(catalogue::readField(uncommitted, "dj", seen));
    EXPECT_EQ(seen, "111");
    catalogue::disconnect(reader);
    EXPECT_EQ(rowsOf("cpu"), before.at("cpu"));
    // Killing the connection mid-transaction rolls it back: the command must exit 1, report that
    // cpu was not changed, and every table must match the snapshot.
    testsupport::runAdminSql("KILL CONNECTION " + connection, m_database);
    const CommandRun result = importing.wait();
    EXPECT_EQ(result.exitCode, 1) << result.all();
    EXPECT_NE(result.err.find("表 cpu 没有改"), std::string::npos) << result.all();
    EXPECT_EQ(catalogueRows(), before);
}

TEST_F(CatalogueCommand, PicturesAsFilesInAFolder) {
    const fs::path pictures = m_folder / "pictures";
    const auto before = catalogueRows();
    // With --pictures the export writes each picture as a file in that folder and the sheet refers
    // to it by file name.
    const std::string sheet = readFile(exported("jx", {"--pictures", pictures.string()}));
    std::size_t files = 0;
    // Every file in the folder must be named somewhere in the sheet.
    for (const auto& entry : fs::directory_iterator(pictures)) {
        ++files;
        EXPECT_NE(sheet.find(entry.path().filename().string()), std::string::npos);
    }
    EXPECT_GT(files, 0u);
    // Importing the same sheet with the same folder must change nothing.
    const CommandRun same = run({"import", "jx", (m_folder / "jx.csv").string(), "--pictures",
                                 pictures.string(), "--apply"});
    EXPECT_EQ(same.exitCode, 0) << same.all();
    EXPECT_NE(same.out.find("没有改动"), std::string::npos) << same.all();
    EXPECT_EQ(catalogueRows(), before);

    // A replaced picture is a changed cell; a name that leads out of the folder is refused.
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path());
    // Sorted so the chosen files do not depend on directory order; overwriting the first with the
    // second's bytes changes exactly one tp cell.
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 2u);
    ASSERT_NE(readFile(names[0]), readFile(names[1]));
    writeFile(names[0], readFile(names[1]));
    const CommandRun changed =
        run({"import", "jx", (m_folder / "jx.csv").string(), "--pictures", pictures.string()});
    EXPECT_EQ(changed.exitCode, 0) << changed.all();
    // The dry run shows the changed picture cell and counts one changed cell.
    EXPECT_NE(changed.out.find(" tp：〈"), std::string::npos) << changed.all();
    EXPECT_NE(changed.out.find("改动 1 格"), std::string::npos) << changed.all();

    // ../writer.cnf is a real file just outside the pictures folder, so the refusal, with exit 1
    // and a message naming the folder, is about where the name leads.
    std::string escaping = sheet;
    const std::string name = names[0].filename().string();
    escaping.replace(escaping.find(name), name.size(), "../writer.cnf");
    writeFile(m_folder / "escape.csv", escaping);
    const CommandRun escape =
        run({"import", "jx", (m_folder / "escape.csv").string(), "--pictures", pictures.string()});
    EXPECT_EQ(escape.exitCode, 1) << escape.all();
    EXPECT_NE(escape.err.find("不是 " + pictures.string() + " 里的文件名"), std::string::npos)
        << escape.all();
    EXPECT_EQ(catalogueRows(), before);
}

TEST_F(CatalogueCommand, NeverTheReadOnlyAccountAndClearUsage) {
    // A settings file for root2 with no database line; the command must refuse this account with
    // exit 1 and print nothing on standard output.
    writeFile(m_folder / "root2.cnf", "[client]\nhost=" + testsupport::testDatabaseHost() +
                                          "\n[peizhi-catalogue]\nuser=root2\npassword=" +
                                          testsupport::shopPassword() + "\n");
    const CommandRun root2 =
        Started({PEIZHI_CATALOGUE_COMMAND, "--defaults-file=" + (m_folder / "root2.cnf").string(),
                 "export", "cpu"},
                m_folder)
            .wait();
    EXPECT_EQ(root2.exitCode, 1) << root2.all();
    EXPECT_NE(root2.err.find("root2 是柜台的只读账号"), std::string::npos) << root2.all();
    EXPECT_EQ(root2.out, "");

    // --help exits 0 and mentions --defaults-file and --apply; an unknown option or export without
    // a table exits 2, unlike the exit 1 of an unknown table.
    const CommandRun help = Started({PEIZHI_CATALOGUE_COMMAND, "--help"}, m_folder).wait();
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--defaults-file="), std::string::npos);
    EXPECT_NE(help.out.find("--apply"), std::string::npos);
    EXPECT_EQ(Started({PEIZHI_CATALOGUE_COMMAND, "--no-such-option"}, m_folder).wait().exitCode, 2);
    EXPECT_EQ(Started({PEIZHI_CATALOGUE_COMMAND, "export"}, m_folder).wait().exitCode, 2);
    const CommandRun unknown = run({"export", "users"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("没有表 users"), std::string::npos) << unknown.all();
    // A settings file that does not exist also fails with exit 1, and the error output carries a
    // what-to-do hint.
    const CommandRun wrong =
        Started({PEIZHI_CATALOGUE_COMMAND, "--defaults-file=" + (m_folder / "missing.cnf").string(),
                 "export", "cpu"},
                m_folder)
            .wait();
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("怎么办："), std::string::npos) << wrong.all();
}

}  // namespace
