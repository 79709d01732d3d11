// Start-up in its order, against the test database server, with the stand-in skin library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdlib>

#include "catalogue/session.h"
#include "shell/loaded_libraries.h"
#include "shell/start_up.h"
#include "tests/shell/skin_record.h"
#include "tests/shell/temp_folder.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using shelltest::readSkinRecord;
using shelltest::TempFolder;

// What the quotation window's creation handler finds when it runs.
struct SeenAtQuotationWindow {
    // Stays false if the handler never ran, and the tests check it before trusting the other
    // fields.
    bool ran = false;
    std::size_t skinCalls = 0;
    int openSockets = 0;
    catalogue::SessionHandle session = 0;
    std::string connectionCharacterSet;
    bool startUpWindowLoaded = false;
};

// Counts this process's open sockets from the targets of its /proc/self/fd links. The error_code
// overload skips entries that cannot be read instead of throwing.
int countOpenSockets() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code failed;
        const auto target = fs::read_symlink(entry.path(), failed);
        if (!failed && target.string().starts_with("socket:")) ++count;
    }
    return count;
}

// Gives an empty text when the query fails.
std::string connectionCharacterSet(catalogue::SessionHandle session) {
    if (!catalogue::execute(session, "SELECT @@character_set_connection")) return {};
    catalogue::ScopedRecordSet result(catalogue::getRecordSet(session));
    runtime::Text value;
    catalogue::readField(result, 0, value);
    return value;
}

class StartUp : public testing::Test {
  protected:
    // The paths are the run directory, the system folder with a trailing slash, and the settings
    // file inside the run directory. The record variable is set before any test starts the
    // program, so the skin call gets logged.
    StartUp() {
        m_paths = {m_run.path().string(), m_system.path().string() + "/",
                   (m_run / "peizhi.cnf").string()};
        setenv("PEIZHI_SKIN_RECORD", skinRecord().c_str(), 1);
    }
    ~StartUp() override {
        // The QPointer is null once the window is gone, so only a quotation window that is still
        // alive gets deleted. The libraries are released through the shared loadedLibraries
        // registry.
        delete m_quotationWindow.data();
        shell::loadedLibraries().unloadAll();
        unsetenv("PEIZHI_SKIN_RECORD");
    }

    // The start-up window while it exists.
    static QWidget* startUpWindow() {
        // The start-up window is found by its object name among the top-level widgets, so this
        // gives null once that window has been destroyed.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("启动窗口")) return window;
        return nullptr;
    }

    std::string skinRecord() const { return (m_record / "skin.txt").string(); }
    void putSkinLibrary(const TempFolder& folder) {
        fs::copy_file(PEIZHI_SKIN_STAND_IN, folder / "SkinH_EL.dll");
    }
    void writeSettings(const std::string& host) {
        shelltest::writeFile(m_run / "peizhi.cnf", testsupport::settingsFor(host));
    }
    // Start-up with a window of the test's own in the quotation window's place, which notes
    // what it finds when it is opened; then the loop's first dispatch.
    void startAndDispatch() {
        // The handler sits where the quotation window opens and records what holds at that moment:
        // the skin calls, the sockets, the session, and whether the start-up window still exists.
        shell::loadStartUpWindow(
            m_windows, m_paths, m_state, [this](shell::ProgramWindows& windows) {
                m_seen.ran = true;
                m_seen.skinCalls = readSkinRecord(skinRecord()).size();
                m_seen.openSockets = countOpenSockets();
                m_seen.session = m_state.session();
                m_seen.connectionCharacterSet = connectionCharacterSet(m_state.session());
                m_seen.startUpWindowLoaded = startUpWindow() != nullptr;
                m_quotationWindow = new QWidget;
                windows.load(m_quotationWindow);
            });
        // Deferred deletions are dispatched by type, because sendPostedEvents with its defaults
        // leaves them alone. After this dispatch the start-up window is gone, as the tests check.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempFolder m_run;
    TempFolder m_system;
    TempFolder m_record;
    shell::StartUpPaths m_paths;
    shell::ProgramState m_state;
    shell::ProgramWindows m_windows;
    QPointer<QWidget> m_quotationWindow;
    SeenAtQuotationWindow m_seen;
};

// The start-up window is still present inside the handler but gone after the dispatch, which
// leaves the quotation window as the one loaded window.
TEST_F(StartUp, AttachesTheSkinThenConnectsThenLoadsTheQuotationWindow) {
    putSkinLibrary(m_run);
    writeSettings(testsupport::testDatabaseHost());
    startAndDispatch();

    ASSERT_TRUE(m_seen.ran);
    EXPECT_TRUE(m_seen.startUpWindowLoaded);
    ASSERT_EQ(m_seen.skinCalls, 1u);
    EXPECT_NE(m_seen.session, 0);
    EXPECT_EQ(m_seen.connectionCharacterSet, "gbk");
    const auto skin = readSkinRecord(skinRecord()).front();
    EXPECT_EQ(skin.at("from"), (m_run / "SkinH_EL.dll").string());
    // The skin saw one socket fewer than the quotation window: the catalogue connection came
    // after it.
    EXPECT_LT(std::stoi(skin.at("sockets")), m_seen.openSockets);

    // The resolved library path is kept in the program state.
    EXPECT_EQ(m_state.skinLibraryPath, (m_run / "SkinH_EL.dll").string());
    EXPECT_EQ(startUpWindow(), nullptr);
    EXPECT_TRUE(m_quotationWindow);
    EXPECT_EQ(m_windows.loadedCount(), 1);
}

TEST_F(StartUp, TakesTheSkinFromTheSystemFolderWhenTheRunDirectoryHasNone) {
    putSkinLibrary(m_system);
    startAndDispatch();
    const auto calls = readSkinRecord(skinRecord());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at("from"), (m_system / "SkinH_EL.dll").string());
    EXPECT_EQ(m_state.skinLibraryPath, (m_system / "SkinH_EL.dll").string());
}

// With no copy anywhere, resolution keeps the run directory's path, so the state holds that path
// even though no skin was attached.
TEST_F(StartUp, GoesOnWithoutSkinAndSessionWhenNeitherIsThere) {
    startAndDispatch();  // no library anywhere, no settings file
    ASSERT_TRUE(m_seen.ran);
    EXPECT_EQ(m_seen.skinCalls, 0u);
    EXPECT_EQ(m_seen.session, 0);
    EXPECT_EQ(m_state.skinLibraryPath, (m_run / "SkinH_EL.dll").string());
    EXPECT_TRUE(m_quotationWindow);
    EXPECT_EQ(m_windows.loadedCount(), 1);
    EXPECT_EQ(startUpWindow(), nullptr);
}

// The settings file exists but nothing answers at that host, so connecting fails and start-up
// still goes on to the quotation window.
TEST_F(StartUp, OpensTheQuotationWindowWithoutSessionWhenTheServerIsDown) {
    writeSettings("127.0.0.99");  // nothing listens there
    startAndDispatch();
    ASSERT_TRUE(m_seen.ran);
    EXPECT_EQ(m_seen.session, 0);
    EXPECT_TRUE(m_quotationWindow);
    EXPECT_EQ(m_windows.loadedCount(), 1);
}

// setSession keeps the first value it is given, even when that value is 0, so the later 8 is
// ignored. releaseTexts empties all three texts.
TEST(ProgramState, KeepsTheFirstSessionHandleAndReleasesItsTexts) {
    shell::ProgramState state;
    state.setSession(0);  // a failed connect is written as well
    state.setSession(8);
    EXPECT_EQ(state.session(), 0);
    state.skinLibraryPath = "/run/SkinH_EL.dll";
    state.currentPresetTable = "bgpzd";
    state.currentPresetLabel = "x";
    state.releaseTexts();
    EXPECT_TRUE(state.skinLibraryPath.empty() && state.currentPresetTable.empty() &&
                state.currentPresetLabel.empty());
}

}  // namespace
