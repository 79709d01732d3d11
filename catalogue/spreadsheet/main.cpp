// peizhi-catalogue: the shop's catalogue through a spreadsheet. `export TABLE` writes one of the
// thirteen tables as CSV (UTF-8 with byte order mark) on standard output; `import TABLE FILE`
// reads such a file back (UTF-8 or GBK), lists what would change, and with --apply makes the
// table hold exactly the file's rows in one transaction. Settings as MariaDB's own tools read
// them: --defaults-file=FILE, groups [client] and [peizhi-catalogue], a writing account (never
// root2). Exit code 0 only on success.
#include <unistd.h>

#include <QImage>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/schema.h"
#include "catalogue/shop.h"
#include "catalogue/spreadsheet/catalogue_table.h"
#include "partdb_sql.h"
#include "pictures/picture_budget.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_format.h"

namespace {

namespace fs = std::filesystem;
using namespace catalogue::spreadsheet;

// main accepts these prefixes only with a value after '='. A bare --pictures= falls through to the
// unknown-option branch and exits 2.
constexpr std::string_view kDefaultsFileOption = "--defaults-file=";
constexpr std::string_view kPicturesOption = "--pictures=";
constexpr std::string_view kShopSettingsOption = "--shop-settings=";
// printFindings shows at most this many findings of each kind, then a count of the rest.
constexpr std::size_t kMostFindingsShown = 50;

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "用法：peizhi-catalogue [--defaults-file=文件] export 表 [--pictures 文件夹]\n"
                 "      peizhi-catalogue [--defaults-file=文件] import 表 文件 [--apply] "
                 "[--pictures 文件夹]\n"
                 "      peizhi-catalogue [--defaults-file=文件] init [--shop-settings=文件]\n"
                 "把目录的一张表（cpu srq zb nc xk xsq yp jx dy txpzd bgpzd yxpzd tjpzd）导出成\n"
                 "电子表格能打开的 CSV（UTF-8，带 BOM），或把改过的 CSV（UTF-8 或 GBK）导回。\n"
                 "  export        把表写到标准输出：第一行是列名，空值写作 \\N，图片写作 base64\n"
                 "  import        列出会有的改动（增、删、改哪一格），不写入\n"
                 "  --apply       在一个事务里写入，让表正好是文件里的各行\n"
                 "  --pictures 文件夹  图片作为文件夹里的文件，格子里写文件名\n"
                 "  init          在空的服务器上建数据库 partdb、13 张表和只读账号 root2\n"
                 "                （已有的表和行不动），root2 的密码取自程序的设置文件\n"
                 "                （--shop-settings，默认是程序旁边的 peizhi.cnf）的 [peizhi]；\n"
                 "                这时设置里的账号须是服务器的管理员\n"
                 "设置文件（不给时读 ~/.my.cnf）的组 [client] 和 [peizhi-catalogue] 给出\n"
                 "host、user、password、database（默认 partdb）和 TLS（ssl-ca 等）；\n"
                 "账号须能改 partdb，柜台的只读账号 root2 不行。成功时退出码为 0。\n");
}

// Writes the message and optional advice to stderr and returns exit code 1, so callers can write
// return fail(...).
int fail(const std::string& message, const std::string& advice = {}) {
    std::fprintf(stderr, "peizhi-catalogue：%s\n", message.c_str());
    if (!advice.empty()) std::fprintf(stderr, "       怎么办：%s\n", advice.c_str());
    return 1;
}

// Passed to readSheet as the check for picture cells: none accepts the bytes, otherwise the reason
// is returned. The format sniff and the budget check run before the full decode, so bytes over
// budget are never decoded. PCX skips the budget check.
std::optional<std::string> pictureRefusal(const catalogue::ByteSet& bytes) {
    const pictures::PictureFormat format = pictures::sniffPictureFormat(bytes);
    if (format == pictures::PictureFormat::None)
        return "不是图片框能显示的图片（BMP、JPEG、PNG、GIF、ICO、CUR 或 PCX）";
    if (format != pictures::PictureFormat::Pcx && !pictures::withinDecodeBudget(bytes, format))
        return "图片超出解码预算（最多 " + std::to_string(pictures::kMostPicturePixels) +
               " 像素，结构须与数据相符），图片框不会显示它";
    if (pictures::decodePicture(bytes, format).isNull())
        return "图片解不开（文件损坏或超出解码预算），图片框不会显示它";
    return std::nullopt;
}

// The names in a category table, for the warnings on a preset table.
class PartNames {
  public:
    explicit PartNames(MYSQL* mysql) : m_mysql(mysql) {}
    // Each table is queried once; later calls return the cached list. The returned pointer stays
    // valid because std::map does not move its elements when others are inserted.
    const std::vector<std::string>* operator()(std::string_view table) {
        auto found = m_names.find(std::string(table));
        if (found != m_names.end()) return &found->second;
        std::vector<std::string>& names = m_names[std::string(table)];
        const std::string statement = "SELECT `mc` FROM `" + std::string(table) + "`";
        if (mysql_real_query(m_mysql, statement.data(), statement.size()) != 0) return nullptr;
        MYSQL_RES* result = mysql_store_result(m_mysql);
        if (result == nullptr) return nullptr;
        while (MYSQL_ROW row = mysql_fetch_row(result))
            if (row[0] != nullptr) names.emplace_back(row[0], mysql_fetch_lengths(result)[0]);
        mysql_free_result(result);
        return &names;
    }

  private:
    MYSQL* m_mysql;
    std::map<std::string, std::vector<std::string>> m_names;
};

void printFindings(std::FILE* out, const char* kind, const std::vector<Finding>& findings) {
    for (std::size_t i = 0; i < findings.size() && i < kMostFindingsShown; ++i)
        std::fprintf(out, "%s %s\n", kind, describe(findings[i]).c_str());
    if (findings.size() > kMostFindingsShown)
        std::fprintf(out, "%s 还有 %zu 处\n", kind, findings.size() - kMostFindingsShown);
}

// Filled by main. command, table and file come from the positional words; the rest come from
// options.
struct Arguments {
    std::string settingsFile;
    std::string shopSettingsFile;
    std::string command;
    std::string table;
    std::string file;
    std::optional<fs::path> pictures;
    bool apply = false;
};

std::string defaultSettingsFile() {
    // With HOME unset, the path becomes /.my.cnf.
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.my.cnf";
}

// A failed fflush also counts as a failed export, so a write error on stdout still gives exit code
// 1.
int exportTable(const Arguments& arguments, MYSQL* mysql) {
    std::string error;
    if (!exportSheet(mysql, arguments.table, arguments.pictures, stdout, error) ||
        std::fflush(stdout) != 0)
        return fail("表 " + arguments.table + " 没有导出完（" +
                    (error.empty() ? std::string("写不了标准输出") : error) + "）");
    return 0;
}

// Reads the file whole and in binary, so a byte order mark, CR LF and GBK bytes reach readSheet
// unchanged.
int importTable(const Arguments& arguments, MYSQL* mysql) {
    std::ifstream stream(arguments.file, std::ios::binary);
    if (!stream) return fail("读不了文件 " + arguments.file);
    const std::string file(std::istreambuf_iterator<char>(stream), {});

    std::string error;
    // The server table is read first because its columns steer how readSheet reads the file, and
    // compare needs it as the other side.
    const std::optional<catalogue::spreadsheet::TableContent> server =
        readTable(mysql, arguments.table, error);
    if (!server) return fail("读不了表 " + arguments.table + "（" + error + "）");
    PartNames partNames(mysql);
    const Sheet sheet =
        readSheet(file, arguments.table, server->columns, arguments.pictures, pictureRefusal,
                  [&](std::string_view table) { return partNames(table); });
    printFindings(stderr, "警告", sheet.warnings);
    // Warnings are always printed. Any error stops the import before compare, so nothing is
    // written.
    if (!sheet.errors.empty()) {
        printFindings(stderr, "错误", sheet.errors);
        return fail(arguments.file + " 有 " + std::to_string(sheet.errors.size()) +
                        " 处错误，没有写入任何东西",
                    "改好文件里上面所说的地方再导入");
    }
    const Changes changes = compare(*server, sheet);
    for (const std::string& line : changes.lines) std::printf("%s\n", line.c_str());
    if (changes.none()) {
        std::printf("表 %s：没有改动\n", arguments.table.c_str());
        return 0;
    }
    std::printf("表 %s：新增 %zu 行，删去 %zu 行，改动 %zu 格\n", arguments.table.c_str(),
                changes.added, changes.removed, changes.cells);
    if (!arguments.apply) {
        std::printf("这是预演，没有写入；加 --apply 才写入\n");
        return 0;
    }
    // Flushes stdout so the change list comes out before any error writeTable prints on stderr.
    std::fflush(stdout);
    if (!writeTable(mysql, arguments.table, sheet.content, sheet.lines, error))
        return fail("表 " + arguments.table + " 没有改（" + error + "）",
                    "事务已撤回，表保持原样；改好后再导入");
    std::printf("已写入表 %s\n", arguments.table.c_str());
    return 0;
}

// The password is checked before connecting, so a missing password fails without touching the
// server.
int initServer(const Arguments& arguments) {
    const std::optional<catalogue::OptionValues> shop =
        catalogue::readOptionFile(catalogue::shopSettings(arguments.shopSettingsFile));
    const std::string password = shop ? shop->value("password") : std::string();
    if (password.empty())
        return fail("程序的设置文件 " + arguments.shopSettingsFile + " 里没有 root2 的密码",
                    "在它的 [peizhi] 里写上 password=店里为 root2 选的密码，或用 "
                    "--shop-settings=文件 指定设置文件");
    Connected connected = connectForWriting(arguments.settingsFile, false);
    if (!connected.connection) return fail(connected.error, connected.advice);
    MYSQL* mysql = connected.connection.get();
    // The buffer is 2n+1 bytes, the most mysql_real_escape_string can write. It is then cut to the
    // length it returns.
    std::string escaped(password.size() * 2 + 1, '\0');
    escaped.resize(
        mysql_real_escape_string(mysql, escaped.data(), password.data(), password.size()));
    std::string error;
    // The escaped password is set as a session variable before the script runs.
    const std::string setPassword = "SET @shop_password = '" + escaped + "'";
    if (mysql_real_query(mysql, setPassword.data(), setPassword.size()) != 0 ||
        !runScript(mysql, kPartdbSql, error))
        return fail("服务器没有建好（" + (error.empty() ? mysql_error(mysql) : error) + "）",
                    "设置里的账号须是服务器的管理员（能建库、建账号和授权）");
    std::printf("已建好：数据库 partdb（gbk）、13 张表、只读账号 root2（密码取自 %s）\n",
                arguments.shopSettingsFile.c_str());
    return 0;
}

}  // namespace

// Exit codes are 0 on success, 1 when fail reports a failure, and 2 for a command line that is not
// understood.
int main(int argc, char** argv) {
    // Qt's image readers say why a picture fails on their own; the command says it per cell.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Arguments arguments;
    arguments.settingsFile = defaultSettingsFile();
    arguments.shopSettingsFile = catalogue::settingsBesideCommand();
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // --help anywhere prints the usage and exits 0, whatever else was given.
        if (argument == "--help" || argument == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (argument.starts_with(kDefaultsFileOption) &&
            argument.size() > kDefaultsFileOption.size()) {
            arguments.settingsFile = std::string(argument.substr(kDefaultsFileOption.size()));
        } else if (argument.starts_with(kShopSettingsOption) &&
                   argument.size() > kShopSettingsOption.size()) {
            arguments.shopSettingsFile = std::string(argument.substr(kShopSettingsOption.size()));
        } else if (argument == "--apply") {
            arguments.apply = true;
        } else if (argument == "--pictures" && i + 1 < argc) {
            arguments.pictures = fs::path(argv[++i]);
        } else if (argument.starts_with(kPicturesOption) &&
                   argument.size() > kPicturesOption.size()) {
            arguments.pictures = fs::path(argument.substr(kPicturesOption.size()));
        } else if (argument.starts_with("-") && argument != "-") {
            std::fprintf(stderr, "peizhi-catalogue：不认识的参数 %s\n", argv[i]);
            printUsage(stderr);
            return 2;
        } else {
            words.emplace_back(argument);
        }
    }
    const bool exporting = words.size() == 2 && words[0] == "export";
    const bool importing = words.size() == 3 && words[0] == "import";
    // init accepts neither --apply nor --pictures. With either, it matches neither export nor
    // import and exits 2 after the usage text.
    if (words.size() == 1 && words[0] == "init" && !arguments.apply && !arguments.pictures)
        return initServer(arguments);
    if (!exporting && !importing) {
        printUsage(stderr);
        return 2;
    }
    arguments.command = words[0];
    arguments.table = words[1];
    if (importing) arguments.file = words[2];
    if (!isCatalogueTable(arguments.table))
        return fail("没有表 " + arguments.table,
                    "目录的表是 cpu srq zb nc xk xsq yp jx dy txpzd bgpzd yxpzd tjpzd");
    if (exporting && arguments.apply) {
        printUsage(stderr);
        return 2;
    }
    if (arguments.pictures) {
        std::error_code failed;
        // Export creates the folder; import needs it to exist already. The error_code overloads
        // report failure without throwing, and a failure leaves is_directory false.
        if (exporting) fs::create_directories(*arguments.pictures, failed);
        if (!fs::is_directory(*arguments.pictures, failed))
            return fail("图片文件夹 " + arguments.pictures->string() + " 不存在");
    }

    // The connection is made only after every argument check, so a bad command line never reaches
    // the server.
    Connected connected = connectForWriting(arguments.settingsFile);
    if (!connected.connection) return fail(connected.error, connected.advice);
    return exporting ? exportTable(arguments, connected.connection.get())
                     : importTable(arguments, connected.connection.get());
}
