// Listing a category table: the catalogue session (execute, get record set, the read field loop)
// beside the client library's own mysql_store_result + mysql_fetch_row loop, on the same table in
// the same run. Both send "SET NAMES 'gbk'" first and copy every name, as a listing does.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <mysql.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bare_listing.h"
#include "catalogue/schema.h"
#include "catalogue/session.h"
#include "tests/support/test_database.h"

namespace {

constexpr char kDatabase[] = "bench_listing";
constexpr int kSizes[] = {1000, 10000, 100000};

std::string tableFor(int rows) {
    return "cpu_" + std::to_string(rows);
}

void createTables() {
    testsupport::recreateDatabase(kDatabase);
    for (int rows : kSizes) {
        const std::string table = tableFor(rows);
        testsupport::runAdminSql(
            "CREATE TABLE " + table +
                " (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100), dj VARCHAR(16)) "
                "DEFAULT CHARSET = gbk;"
                "INSERT INTO " +
                table +
                " (mc, dj) SELECT CONCAT('英特尔 酷睿 i5-', seq, 'F 盒装'), CONCAT(seq % 4000, "
                "'.9') "
                "FROM seq_1_to_" +
                std::to_string(rows),
            kDatabase);
    }
}

catalogue::SessionHandle session = 0;
MYSQL* bare = nullptr;

void BM_SessionListing(benchmark::State& state) {
    const std::string table = tableFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<catalogue::Text> names = catalogue::listColumn(session, table, "mc");
        if (names.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("listing failed");
        }
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareListing(benchmark::State& state) {
    const std::string statement = "SELECT * FROM " + tableFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::vector<std::string> names = bench::bareListing(bare, statement);
        if (names.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("listing failed");
        }
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The read loops alone, on a record set that is already in memory; the session's loop is the one
// of listColumn.
void BM_SessionReadLoop(benchmark::State& state) {
    const std::string statement = "SELECT * FROM " + tableFor(static_cast<int>(state.range(0)));
    catalogue::execute(session, statement);
    const catalogue::ScopedRecordSet recordSet(catalogue::getRecordSet(session));
    const std::int64_t count = catalogue::recordCount(recordSet);
    for (auto _ : state) {
        std::vector<catalogue::Text> names;
        names.reserve(static_cast<std::size_t>(count));
        catalogue::firstRecord(recordSet);
        for (std::int64_t i = 0; i < count; ++i) {
            catalogue::readField(recordSet, "mc", names.emplace_back());
            catalogue::nextRecord(recordSet);
        }
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BareFetchLoop(benchmark::State& state) {
    const std::string statement = "SELECT * FROM " + tableFor(static_cast<int>(state.range(0)));
    mysql_real_query(bare, statement.data(), statement.size());
    MYSQL_RES* result = mysql_store_result(bare);
    for (auto _ : state) {
        std::vector<std::string> names;
        names.reserve(mysql_num_rows(result));
        mysql_data_seek(result, 0);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            names.emplace_back(row[1] == nullptr ? "" : std::string(row[1], lengths[1]));
        }
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mysql_num_rows(result)));
    mysql_free_result(result);
}

// The listings wait on the server: rows per second of wall-clock time.
BENCHMARK(BM_SessionListing)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BareListing)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SessionReadLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFetchLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Fixed thresholds: glibc raises its mmap and trim thresholds as large blocks are freed, so
    // the benchmark that ran first would pay page faults for its lists that the later ones do not.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    const std::string host = testsupport::testDatabaseHost();
    try {
        createTables();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "catalogue_bench: %s (is the test server running on %s?)\n",
                     error.what(), host.c_str());
        return 1;
    }
    session = catalogue::connect(host, testsupport::kShopUser, testsupport::shopPassword(),
                                 kDatabase, testsupport::kPort);
    bare = mysql_init(nullptr);
    const std::string password = testsupport::shopPassword();
    if (session == 0 ||
        mysql_real_connect(bare, host.c_str(), testsupport::kShopUser, password.c_str(), kDatabase,
                           testsupport::kPort, nullptr, 0) == nullptr) {
        std::fprintf(stderr, "catalogue_bench: cannot connect as %s to %s\n",
                     testsupport::kShopUser, host.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mysql_close(bare);
    catalogue::disconnect(session);
    testsupport::dropDatabase(kDatabase);
    return 0;
}
