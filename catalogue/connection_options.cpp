/*
 * Prepares a client-library handle for the catalogue server and sets or reads its
 * server-certificate check. The functions only set or read options, so setConnectionOptions and
 * requireServerCertificateCheck come before the connect and checkedServerCertificate after it.
 */
#include "catalogue/connection_options.h"

#include "catalogue/session.h"

namespace catalogue {

void setConnectionOptions(MYSQL* mysql, Reconnection reconnection) {
    const my_bool reconnect = reconnection == Reconnection::automatic ? 1 : 0;
    const unsigned connectTimeout = kConnectTimeoutSeconds;
    const unsigned readWriteTimeout = kReadWriteTimeoutSeconds;
    mysql_optionsv(mysql, MYSQL_SET_CHARSET_NAME, "gbk");
    mysql_optionsv(mysql, MYSQL_OPT_RECONNECT, &reconnect);
    mysql_optionsv(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(mysql, MYSQL_OPT_READ_TIMEOUT, &readWriteTimeout);
    mysql_optionsv(mysql, MYSQL_OPT_WRITE_TIMEOUT, &readWriteTimeout);
}

void requireServerCertificateCheck(MYSQL* mysql) {
    const my_bool check = 1;
    mysql_optionsv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &check);
}

// An option that cannot be read counts as unchecked.
bool checkedServerCertificate(MYSQL* mysql) {
    my_bool checked = 0;
    return mysql_get_optionv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &checked) == 0 && checked;
}

}  // namespace catalogue
