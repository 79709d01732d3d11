/*
 * Walks from the settings file to a working catalogue session one check at a time. Each check
 * appends a passed or failed step to the report and returns whether the walk goes on. run chains
 * the checks with &&, so the first failure ends the walk and no later check runs. Each check
 * relies on what earlier ones stored: the option values and host from settings, the resolved
 * address from hostResolves, the TLS flag from tlsFilesReadable and the session from connects. The
 * session stays in the Walk until its destructor, which runs after run has moved the report out.
 */
#include "catalogue/connection_check.h"

#include <arpa/inet.h>
#include <errmsg.h>
#include <fcntl.h>
#include <grp.h>
#include <mysqld_error.h>
#include <netdb.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "catalogue/option_file.h"
#include "catalogue/schema.h"
#include "catalogue/shop.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;

// The client library's and the server's error numbers that tell the steps apart.
constexpr unsigned kTlsFailed = CR_SSL_CONNECTION_ERROR;
constexpr unsigned kAccessDenied = ER_ACCESS_DENIED_ERROR;
constexpr unsigned kDatabaseDenied = ER_DBACCESS_DENIED_ERROR;
constexpr unsigned kUnknownDatabase = ER_BAD_DB_ERROR;

// Built once as text for the step lines and the advice.
const std::string port = std::to_string(kShopPort);
const std::string database(kShopDatabase);
const std::string account(kShopUser);

std::string systemMessage(int error) {
    return std::strerror(error);
}

// The effective user's login name, or its number when the password database has no entry for it.
std::string userName() {
    const passwd* user = getpwuid(geteuid());
    return user != nullptr ? user->pw_name : std::to_string(geteuid());
}

std::string groupName(gid_t group) {
    const struct group* entry = getgrgid(group);
    return entry != nullptr ? entry->gr_name : std::to_string(group);
}

// Who may read the file: "owner:group mode".
std::string ownership(const std::string& path) {
    // Gives empty text when stat fails. The mode is masked to its permission bits and printed as
    // four octal digits, so a regular file with st_mode 0100640 reads as "0640".
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    const passwd* owner = getpwuid(status.st_uid);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(status.st_mode & 07777));
    return (owner != nullptr ? std::string(owner->pw_name) : std::to_string(status.st_uid)) + ":" +
           groupName(status.st_gid) + " " + mode;
}

// 0 when this process can open the file (or, for a folder, list it) for reading; errno otherwise.
int readError(const std::string& path, bool folder = false) {
    // O_DIRECTORY makes opening something that is not a folder fail with ENOTDIR, so an ssl-capath
    // that names a plain file counts as unreadable.
    const int descriptor = open(path.c_str(), O_RDONLY | (folder ? O_DIRECTORY : 0));
    if (descriptor < 0) return errno;
    close(descriptor);
    return 0;
}

std::string readAdvice(const std::string& path) {
    return "让用户 " + userName() + " 能读它：把该用户加入组 peizhi（sudo adduser " + userName() +
           " peizhi，然后重新登录），并让文件归组 peizhi、权限 0640（sudo chgrp peizhi " + path +
           " && sudo chmod 0640 " + path + "）";
}

class Walk {
  public:
    explicit Walk(const Text& settingsFile) : m_settingsFile(settingsFile) {}
    ~Walk() { disconnect(m_session); }

    // The && result is dropped because the report already records it. m_report is moved out, so
    // run is meant to be called once per Walk.
    CheckReport run() {
        settings() && hostResolves() && portAnswers() && tlsFilesReadable() && connects() &&
            tablesPresent() && characterSet();
        return std::move(m_report);
    }

  private:
    // pass returns true and fail returns false, so each check can end with return pass(...) or
    // return fail(...) and so drive the chain in run.
    bool pass(std::string what) {
        m_report.steps.push_back({true, std::move(what), {}});
        return true;
    }
    bool fail(std::string what, std::string advice) {
        m_report.steps.push_back({false, std::move(what), std::move(advice)});
        return false;
    }

    bool settings() {
        const std::string file = "设置文件 " + m_settingsFile;
        std::error_code failed;
        // The error_code form keeps a missing or unreachable path from throwing; exists is then
        // false for it.
        const fs::file_status status = fs::status(m_settingsFile, failed);
        if (!fs::exists(status))
            return fail(file + "：找不到（" + systemMessage(ENOENT) + "）",
                        "程序在它所在的文件夹里找 " + std::string(kSettingsFileName) +
                            "；别的文件用 --defaults-file=文件 指定");
        if (!fs::is_regular_file(status))
            return fail(file + "：不是普通文件", "设置文件应是一个 MariaDB 选项文件");
        // stat alone cannot tell whether this user may open the file, so it is opened for real.
        if (const int error = readError(m_settingsFile))
            return fail(file + "：用户 " + userName() + " 读不了（" + systemMessage(error) + "；" +
                            ownership(m_settingsFile) + "）",
                        readAdvice(m_settingsFile));
        // The values are read only after the file proved readable, and m_values and m_host feed
        // every later step.
        m_values = *readOptionFile(shopSettings(m_settingsFile));
        m_host = m_values.value("host");
        const std::string groups = "读组 [client] 和 [" + std::string(kSettingsGroup) + "]";
        // Without a host there is nothing to resolve, so the walk stops here.
        if (m_host.empty())
            return fail(
                file + "：可读，" + groups + "，但没有 host",
                "在 [" + std::string(kSettingsGroup) + "] 里写上目录服务器：host=地址或主机名");
        // The line tells only whether a password is given, never its value.
        return pass(file + "：可读，" + groups + "，host=" + m_host + "，" +
                    (m_values.has("password") ? "密码已给出" : "没有密码"));
    }

    bool hostResolves() {
        addrinfo hints{};
        // AF_UNSPEC accepts IPv4 or IPv6. Only the first result in the list is shown and used by
        // portAnswers.
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int error = getaddrinfo(m_host.c_str(), port.c_str(), &hints, &found);
        if (error != 0)
            return fail(
                "主机 " + m_host + "：无法解析（" + gai_strerror(error) + "）",
                "检查设置文件里的 host 是否写对，以及这个名字在 DNS 或 /etc/hosts 里的记录");
        // The list is now owned by m_address, which frees it with freeaddrinfo through
        // AddressFree.
        m_address.reset(found);
        char text[INET6_ADDRSTRLEN] = {};
        // inet_ntop needs the address field itself: sin_addr for IPv4 and sin6_addr otherwise.
        // INET6_ADDRSTRLEN fits either form.
        const void* where = found->ai_family == AF_INET
                                ? static_cast<const void*>(
                                      &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr)
                                : static_cast<const void*>(
                                      &reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr);
        inet_ntop(found->ai_family, where, text, sizeof text);
        m_addressText = text;
        return pass("主机 " + m_host + "：地址 " + m_addressText);
    }

    bool portAnswers() {
        const std::string where = "TCP " + m_addressText + ":" + port;
        // A non-blocking connect lets poll bound the wait by kConnectTimeoutSeconds instead of the
        // system's own connect time-out.
        const int socket = ::socket(m_address->ai_family, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (socket < 0) return fail(where + "：" + systemMessage(errno), {});
        int error = 0;
        if (::connect(socket, m_address->ai_addr, m_address->ai_addrlen) != 0) {
            error = errno;
            // EINPROGRESS means the connect goes on in the background. Once poll reports the
            // socket writable, SO_ERROR holds the final outcome, 0 on success.
            if (error == EINPROGRESS) {
                pollfd waiting{socket, POLLOUT, 0};
                const int ready = poll(&waiting, 1, int(kConnectTimeoutSeconds) * 1000);
                socklen_t length = sizeof error;
                if (ready == 1) {
                    getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length);
                } else {
                    // poll returning 0 after the time-out, or -1, both count as no answer.
                    error = ETIMEDOUT;
                }
            }
        }
        // Only reachability is tested here; the client library makes its own connection in
        // connects.
        close(socket);
        if (error == ETIMEDOUT)
            return fail(where + "：" + std::to_string(kConnectTimeoutSeconds) + " 秒内没有回应",
                        "检查地址是否写对、服务器是否开着，以及防火墙是否放行端口 " + port);
        if (error == ECONNREFUSED)
            return fail(where + "：连接被拒绝（" + systemMessage(error) + "）",
                        "服务器上的 MariaDB 没有运行，或没有在 " + m_addressText + " 上监听端口 " +
                            port + "（看服务器的 bind-address）");
        // Any other error, such as an unreachable network, ends here.
        if (error != 0) return fail(where + "：" + systemMessage(error), "检查网络");
        return pass(where + "：已连通");
    }

    // The certificate files must be there for this user before the library tries them: its own
    // message for an unreadable key says little.
    bool tlsFilesReadable() {
        m_tls = namesCertificateAuthority(m_values);
        // Without ssl-ca or ssl-capath this step adds no line, and connects reports the connection
        // as unencrypted.
        if (!m_tls) return true;
        // Turning the check off fails before any file is touched, because the program does not
        // accept such a session.
        if (turnsCertificateCheckOff(m_values))
            return fail(
                "TLS：设置文件关闭了服务器证书的检查（ssl-verify-server-cert）",
                "删去 ssl-verify-server-cert 这一行：给了 ssl-ca 或 ssl-capath 时程序总是检查证书");
        const struct {
            const char* option;
            const char* name;
            bool folder;
        } files[] = {{"ssl-ca", "证书颁发机构", false},
                     {"ssl-capath", "证书颁发机构文件夹", true},
                     {"ssl-cert", "客户端证书", false},
                     {"ssl-key", "客户端密钥", false}};
        for (const auto& file : files) {
            const Text path = m_values.value(file.option);
            // Options that are not given are skipped; only named files must be readable.
            if (path.empty()) continue;
            if (const int error = readError(path, file.folder)) {
                return fail("TLS：" + std::string(file.name) + " " + path + "（" + file.option +
                                "）用户 " + userName() + " 读不了（" + systemMessage(error) +
                                (error == ENOENT ? "" : "；" + ownership(path)) + "）",
                            error == ENOENT
                                ? "检查设置文件里 " + std::string(file.option) + " 的路径"
                                : readAdvice(path));
            }
        }
        // Success adds no line here. The TLS line comes from connects, once the real connection
        // shows whether encryption worked.
        return true;
    }

    bool connects() {
        // Connects exactly as the program does, from the settings file, so every outcome below is
        // the program's own.
        const ConnectReport connection = connectToShop(m_settingsFile);
        using Failure = ConnectReport::Failure;
        const std::string message = "（" + connection.message + "）";
        // These two failures come from connectToShop itself rather than from an error number, so
        // they are tested first.
        if (connection.failure == Failure::certificateCheckTurnedOff)
            return fail("TLS：这样连上的会话没有检查服务器证书",
                        "删去设置文件里关闭证书检查的选项（ssl-verify-server-cert）");
        if (connection.failure == Failure::unreadableSettings)
            return fail("设置文件 " + m_settingsFile + "：读不了", readAdvice(m_settingsFile));
        if (connection.error == kTlsFailed)
            return fail(
                "TLS：与 " + m_host + " 的加密连接没有建立" + message,
                "服务器的证书须由 ssl-ca（或 ssl-capath）里的证书颁发机构签发，并写明设置里的 "
                "host " +
                    m_host +
                    "（IP 地址写在 subjectAltName 的 IP 项，主机名写在 DNS 项）；"
                    "客户端证书和密钥须是一对");
        // With TLS and a session, the protocol version the server reports goes into the line.
        if (m_tls && connection.session != 0) {
            m_session = connection.session;
            pass("TLS：" + query("SHOW SESSION STATUS LIKE 'Ssl_version'", 1) +
                 "，服务器证书由 ssl-ca 的颁发机构签发并写明 " + m_host);
        } else if (m_tls && connection.error != 0 && connection.error < 2000) {
            pass("TLS：已建立，服务器证书由 ssl-ca 的颁发机构签发并写明 " + m_host);
        } else if (!m_tls) {
            pass("TLS：设置里没有 ssl-ca，连接不加密");
        }
        if (connection.error == kAccessDenied)
            return fail(
                "登录：服务器拒绝了账号 " + account + message,
                "检查设置文件 [" + std::string(kSettingsGroup) + "] 里的 password 是否是服务器上 " +
                    account +
                    " 的密码，以及该账号是否允许从这台电脑的地址登录；服务器要求客户端证书时"
                    "还要 ssl-cert 和 ssl-key（/usr/share/doc/peizhi/BACK-OFFICE.md）");
        // Both errors mean the login itself succeeded, so two lines are added: a passed login,
        // then the failed database.
        if (connection.error == kDatabaseDenied || connection.error == kUnknownDatabase) {
            pass("登录：" + account + " 已登录");
            return fail("数据库 " + database + "：打不开" + message,
                        "在服务器上建数据库 " + database + " 并给 " + account +
                            " SELECT 权限（/usr/share/peizhi/partdb.sql）");
        }
        // No session and none of the errors above, for example a time-out or a server that does
        // not speak the protocol.
        if (connection.session == 0)
            return fail("连接 " + m_host + "：失败" + message,
                        "服务器在端口 " + port + " 上的程序不像 MariaDB，或它没有及时回答");
        // Kept so the later steps can query it and the destructor releases it.
        m_session = connection.session;
        // USER() shows the account and host as the server sees them.
        pass("登录：" + query("SELECT USER()", 0) + " 已登录");
        return pass("数据库 " + database + "：已打开");
    }

    bool tablesPresent() {
        // Each category table needs name and price; the graphics-card table also needs score and
        // the case table also needs picture. Each preset table needs the designation plus every
        // preset column.
        std::vector<std::pair<std::string_view, std::vector<std::string_view>>> wanted;
        for (std::string_view table : kCategoryTables) {
            std::vector<std::string_view> columns{kNameColumn, kPriceColumn};
            if (table == kGraphicsCardTable) columns.push_back(kScoreColumn);
            if (table == kCaseTable) columns.push_back(kPictureColumn);
            wanted.emplace_back(table, columns);
        }
        for (std::string_view table : kPresetTables) {
            std::vector<std::string_view> columns{kDesignationColumn};
            columns.insert(columns.end(), kPresetColumns.begin(), kPresetColumns.end());
            wanted.emplace_back(table, columns);
        }
        const std::string advice = "按 /usr/share/peizhi/partdb.sql 建表，并给 " + account +
                                   " 读 " + database +
                                   " 的权限（/usr/share/doc/peizhi/BACK-OFFICE.md）";
        for (const auto& [table, columns] : wanted) {
            const std::string name(table);
            // SHOW COLUMNS returns one row per column with the column name in field 0.
            if (!execute(m_session, "SHOW COLUMNS FROM `" + name + "`"))
                return fail("表 " + name + "：" + lastErrorMessage(m_session), advice);
            ScopedRecordSet result(getRecordSet(m_session));
            // std::less<> lets contains look up a string_view without building a std::string.
            std::set<std::string, std::less<>> present;
            for (std::int64_t row = 0; row < recordCount(result); ++row) {
                goToRecord(result, row);
                Text column;
                readField(result, 0, column);
                present.insert(column);
            }
            for (std::string_view column : columns)
                if (!present.contains(column))
                    return fail("表 " + name + "：缺少列 " + std::string(column), advice);
        }
        const std::string office(kPresetTables[1]);
        // Per the step line, the window shows the first row of this preset table on opening, so an
        // empty table fails.
        if (query("SELECT COUNT(*) FROM " + office, 0) == "0")
            return fail("表 " + office + "（办公配置）没有记录：窗口打开时显示它的第一行",
                        "在 " + office + " 里至少放一行配置");
        // The count is every table in wanted, category and preset alike.
        return pass("表：" + std::to_string(wanted.size()) + " 张都在，程序要读的列都有");
    }

    bool characterSet() {
        const std::string names(kSetNames);
        if (!execute(m_session, names))
            return fail("会话字符集：" + names + " 被拒绝（" + lastErrorMessage(m_session) + "）",
                        "服务器应支持字符集 gbk");
        // Both session variables are read back after the statement, and each must be gbk.
        const std::string client = query("SELECT @@character_set_client", 0);
        const std::string results = query("SELECT @@character_set_results", 0);
        if (client != "gbk" || results != "gbk")
            return fail("会话字符集：" + client + "/" + results + "，不是 gbk",
                        "服务器应支持字符集 gbk");
        return pass("会话字符集：gbk");
    }

    // The field of the first row of the statement's result, as text.
    std::string query(const std::string& statement, int field) {
        // Gives empty text when the statement fails, so a caller compares the text and never sees
        // an error.
        if (!execute(m_session, statement)) return {};
        ScopedRecordSet result(getRecordSet(m_session));
        Text value;
        readField(result, field, value);
        return value;
    }

    // Lets unique_ptr free the getaddrinfo list with freeaddrinfo rather than delete.
    struct AddressFree {
        void operator()(addrinfo* address) const { freeaddrinfo(address); }
    };

    Text m_settingsFile;
    OptionValues m_values;
    Text m_host;
    std::unique_ptr<addrinfo, AddressFree> m_address;
    std::string m_addressText;
    bool m_tls = false;
    // 0 until connects stores a session. The destructor hands it to disconnect in either case.
    SessionHandle m_session = 0;
    CheckReport m_report;
};

}  // namespace

CheckReport checkConnection(const Text& settingsFile) {
    // The temporary Walk is destroyed only after run has moved the report out.
    return Walk(settingsFile).run();
}

}  // namespace catalogue
