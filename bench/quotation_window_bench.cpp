// The quotation window's handlers on the real window (offscreen) against the demo catalogue:
//   BM_BrowseStep        one browse step (the preset row at a position, ten lookups, the
//                        controls written), beside BM_BareBrowseStatements, the same statements
//                        sent through the client library alone, in the same run, and
//                        BM_CatalogueBrowseStatements, through the catalogue's reading sequences;
//   BM_CategoryClick     a click on a category button until its list is open and laid out, on
//                        a category table of 1k, 10k and 100k distinct names (cpu refills its
//                        list as it drops down, dy fills it once), beside BM_BareListing, the
//                        listing of the same table through the client library alone.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <mysql.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bare_listing.h"
#include "catalogue/schema.h"
#include "controls/combo_box.h"
#include "controls/h_scroll_bar.h"
#include "quotation/categories.h"
#include "quotation/quotation_window.h"
#include "shell/program_state.h"
#include "shell/program_windows.h"
#include "tests/support/test_database.h"

namespace {

constexpr char kDatabase[] = "bench_quotation";
constexpr char kPresetTable[] = "bgpzd";

struct Window {
    shell::ProgramState state;
    shell::ProgramWindows windows;
    quotation::QuotationWindow* window = nullptr;

    template <class Kind = QWidget>
    Kind& control(const char* name) {
        return *window->findChild<Kind*>(QString::fromUtf8(name));
    }
};

Window* window = nullptr;
MYSQL* bare = nullptr;
int presetRows = 0;

void loadDemoCatalogue() {
    testsupport::recreateDatabase(kDatabase);
    const auto sql = std::filesystem::temp_directory_path() / "bench_quotation-demo.sql";
    const std::string command =
        std::string(PEIZHI_SOURCE_DIR) + "/catalogue/demo/make-catalogue '" + sql.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("make-catalogue failed");
    testsupport::loadSqlFile(sql, kDatabase);
    std::filesystem::remove(sql);
    presetRows = std::stoi(testsupport::adminQuery(
        std::string("SELECT COUNT(*) FROM ") + kPresetTable, kDatabase)[0][0]);
}

void BM_BrowseStep(benchmark::State& state) {
    window->control<QAbstractButton>(std::string(quotation::presetOf(kPresetTable).button).c_str())
        .click();
    auto& scrollBar = window->control<controls::HScrollBar>("横向滚动条");
    int position = 0;
    for (auto _ : state) {
        // What a user's step does: the new position, then the event.
        scrollBar.setPosition(position);
        emit scrollBar.positionChanged();
        position = (position + 1) % presetRows;
    }
}

// --- The same statements through the client library ----------------------------------------

std::vector<std::string> fetchFirstRow(const std::string& statement, long long seek = 0) {
    std::vector<std::string> fields;
    if (mysql_real_query(bare, statement.data(), statement.size()) != 0) return fields;
    MYSQL_RES* result = mysql_store_result(bare);
    if (result == nullptr) return fields;
    mysql_data_seek(result, static_cast<unsigned long long>(seek));
    if (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        for (unsigned i = 0; i < mysql_num_fields(result); ++i)
            fields.emplace_back(row[i] == nullptr ? "" : std::string(row[i], lengths[i]));
    }
    mysql_free_result(result);
    return fields;
}

std::string byName(const char* fields, const std::string& table, const std::string& name) {
    std::string escaped(name.size() * 2 + 1, '\0');
    escaped.resize(mysql_real_escape_string(bare, escaped.data(), name.data(), name.size()));
    return std::string("select ") + fields + " from " + table + " where mc='" + escaped +
           "' order by mc ASC";
}

// The part before "/" when "/鲁大师:" follows it.
std::string pricedName(const std::string& cell) {
    static const std::string note = runtime::gbk(u8"/鲁大师:");
    const std::size_t slash = cell.find('/');
    return slash != std::string::npos && cell.compare(slash, note.size(), note) == 0
               ? cell.substr(0, slash)
               : cell;
}

void BM_BareBrowseStatements(benchmark::State& state) {
    const std::string listing = std::string("SELECT * FROM ") + kPresetTable;
    int position = 0;
    for (auto _ : state) {
        mysql_query(bare, "SET NAMES 'gbk'");
        const std::vector<std::string> row = fetchFirstRow(listing, position);
        // dh, cpu, srq, zb, nc, xk, xsq, yp, jx, dy, bz
        if (!row[5].empty())
            benchmark::DoNotOptimize(fetchFirstRow(byName("mc,pf,dj", "xk", row[5])));
        for (std::size_t i = 0; i < quotation::categories().size(); ++i) {
            const std::string table(quotation::categories()[i].table);
            if (table == "xk") continue;
            benchmark::DoNotOptimize(fetchFirstRow(byName("mc,dj", table, pricedName(row[i + 1]))));
            if (table == "jx") benchmark::DoNotOptimize(fetchFirstRow(byName("tp", "jx", row[8])));
        }
        position = (position + 1) % presetRows;
    }
}

// The same statements through the catalogue's reading sequences, without the window.
void BM_CatalogueBrowseStatements(benchmark::State& state) {
    const catalogue::SessionHandle session = window->state.session();
    int position = 0;
    for (auto _ : state) {
        const catalogue::PresetReading reading =
            catalogue::browsePresetRow(session, kPresetTable, position);
        const auto& cells = reading.row->columns;  // cpu .. dy, bz
        if (!cells[4].empty())
            benchmark::DoNotOptimize(catalogue::lookUpGraphicsCard(session, cells[4]));
        for (std::size_t i = 0; i < quotation::categories().size(); ++i) {
            const std::string_view table = quotation::categories()[i].table;
            if (table == "xk") continue;
            benchmark::DoNotOptimize(
                catalogue::lookUpPrice(session, table, "mc", pricedName(cells[i])));
            if (table == "jx")
                benchmark::DoNotOptimize(catalogue::lookUpCasePicture(session, cells[i]));
        }
        position = (position + 1) % presetRows;
    }
}

// --- Category click --------------------------------------------------------------------------

// The category table with `rows` distinct names, filled once for the click and its bare listing.
void fillCategory(const std::string& table, int rows) {
    static std::map<std::string, int> filled;
    if (filled[table] == rows) return;
    testsupport::runAdminSql("TRUNCATE TABLE " + table + "; INSERT INTO " + table +
                                 " (mc, dj) SELECT CONCAT('英特尔 酷睿 i5-', seq, 'F 盒装'), "
                                 "CONCAT(seq % 4000, '.9') FROM seq_1_to_" +
                                 std::to_string(rows),
                             kDatabase);
    filled[table] = rows;
}

void BM_CategoryClick(benchmark::State& state) {
    const quotation::Category& category = quotation::categories()[std::size_t(state.range(1))];
    const std::string table(category.table);
    fillCategory(table, int(state.range(0)));
    auto& button = window->control(std::string(category.button).c_str());
    auto& combo = window->control<controls::ComboBox>(std::string(category.comboBox).c_str());
    for (auto _ : state) {
        QTest::mouseClick(&button, Qt::LeftButton);
        QApplication::processEvents();  // the list lays itself out and paints
        if (!combo.isListOpen() || combo.itemCount() != state.range(0) + 1)
            state.SkipWithError("the list did not open with every name");
        state.PauseTiming();
        combo.hidePopup();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(table);
}

BENCHMARK(BM_BrowseStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatalogueBrowseStatements)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareBrowseStatements)->Unit(benchmark::kMillisecond)->UseRealTime();
// Second argument: the row, 0 cpu, 8 dy.

// One bare listing of the same table: "SET NAMES 'gbk'", "SELECT * FROM" it, the whole result
// stored and every name copied, through the client library alone.
void BM_BareListing(benchmark::State& state) {
    const std::string table(quotation::categories()[std::size_t(state.range(1))].table);
    fillCategory(table, int(state.range(0)));
    const std::string statement = "SELECT * FROM " + table;
    for (auto _ : state) {
        const std::vector<std::string> names = bench::bareListing(bare, statement);
        if (names.size() != std::size_t(state.range(0))) state.SkipWithError("listing failed");
        benchmark::DoNotOptimize(names.data());
    }
    state.SetLabel(table);
}

// Each click beside the bare listing of its table, one after the other. Second argument: the
// row, 0 cpu (listed twice), 8 dy (listed once).
void registerCategoryClicks() {
    for (int rows : {1000, 10000, 100000}) {
        for (int row : {0, 8}) {
            benchmark::RegisterBenchmark("BM_CategoryClick", BM_CategoryClick)
                ->Args({rows, row})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("BM_BareListing", BM_BareListing)
                ->Args({rows, row})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Fixed thresholds: glibc raises its mmap and trim thresholds as large blocks are freed, so
    // the benchmark that ran first would pay page faults for its lists that the later ones do not.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    registerCategoryClicks();
    QApplication application(argc, argv);
    const std::string host = testsupport::testDatabaseHost();
    try {
        loadDemoCatalogue();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quotation_bench: %s (is the test server running on %s?)\n",
                     error.what(), host.c_str());
        return 1;
    }
    const std::string password = testsupport::shopPassword();
    Window shown;
    shown.state.setSession(
        catalogue::connect(host, testsupport::kShopUser, password, kDatabase, testsupport::kPort));
    catalogue::execute(shown.state.session(), catalogue::kSetNames);
    bare = mysql_init(nullptr);
    mysql_options(bare, MYSQL_SET_CHARSET_NAME, "gbk");
    if (shown.state.session() == 0 ||
        mysql_real_connect(bare, host.c_str(), testsupport::kShopUser, password.c_str(), kDatabase,
                           testsupport::kPort, nullptr, 0) == nullptr) {
        std::fprintf(stderr, "quotation_bench: cannot connect as %s to %s\n",
                     testsupport::kShopUser, host.c_str());
        return 1;
    }
    shown.window = new quotation::QuotationWindow(shown.state);
    shown.windows.load(shown.window, [&shown] { shown.window->initialise(); });
    QApplication::processEvents();
    window = &shown;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window = nullptr;
    delete shown.window;
    mysql_close(bare);
    testsupport::dropDatabase(kDatabase);
    return 0;
}
