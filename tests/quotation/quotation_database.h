// A database of the test's own on the test server, holding the nine category tables and the
// four preset tables, all empty: category tables (mc, dj), xk with pf, jx with tp; preset tables
// (dh, cpu .. dy, bz). The test fills it as the administrator and reads it as the shop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "catalogue/session.h"
#include "runtime/text.h"

namespace quotationtest {

// Texts of the quotation as UTF-8, so that expectations read as the window shows them.
std::string utf8(std::string_view gbk);

// A SQL hex literal of the bytes, e.g. X'89504E47'.
std::string hexLiteral(const runtime::ByteSet& bytes);

class QuotationDatabaseTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void fill(std::string_view sql);

    // A session of the shop's account on the database, switched to GBK.
    catalogue::SessionHandle connectAsShop();

    std::string m_database;
};

}  // namespace quotationtest
