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
    bool ran = false;
    std::size_t skinCalls = 0;
    int openSockets = 0;
    catalogue::SessionHandle session = 0;
    std::string connectionCharacterSet;
    bool startUpWindowLoaded = false;
};

int countOpenSockets() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code failed;
        const auto target = fs::read_symlink(entry.path(), failed);
        if (!failed && target.string().starts_with("socket:")) ++count;
    }
    return count;
}

std::string connectionCharacterSet(catalogue::SessionHandle session) {
    if (!catalogue::execute(session, "SELECT @@character_set_connection")) return {};
    catalogue::ScopedRecordSet result(catalogue::getRecordSet(session));
    runtime::Text value;
    catalogue::readField(result, 0, value);
    return value;
}

class StartUp : public testing::Test {
  protected:
    StartUp() {
        paths_ = {run_.path().string(), system_.path().string() + "/",
                  (run_ / "peizhi.cnf").string()};
        setenv("PEIZHI_SKIN_RECORD", skinRecord().c_str(), 1);
    }
    ~StartUp() override {
        delete quotationWindow_.data();
        shell::loadedLibraries().unloadAll();
        unsetenv("PEIZHI_SKIN_RECORD");
    }

    // The start-up window while it exists.
    static QWidget* startUpWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("启动窗口")) return window;
        return nullptr;
    }

    std::string skinRecord() const { return (record_ / "skin.txt").string(); }
    void putSkinLibrary(const TempFolder& folder) {
        fs::copy_file(PEIZHI_SKIN_STAND_IN, folder / "SkinH_EL.dll");
    }
    void writeSettings(const std::string& host) {
        shelltest::writeFile(run_ / "peizhi.cnf", testsupport::settingsFor(host));
    }
    // Start-up with a window of the test's own in the quotation window's place, which notes
    // what it finds when it is opened; then the loop's first dispatch.
    void startAndDispatch() {
        shell::loadStartUpWindow(windows_, paths_, state_, [this](shell::ProgramWindows& windows) {
            seen_.ran = true;
            seen_.skinCalls = readSkinRecord(skinRecord()).size();
            seen_.openSockets = countOpenSockets();
            seen_.session = state_.session();
            seen_.connectionCharacterSet = connectionCharacterSet(state_.session());
            seen_.startUpWindowLoaded = startUpWindow() != nullptr;
            quotationWindow_ = new QWidget;
            windows.load(quotationWindow_);
        });
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempFolder run_;
    TempFolder system_;
    TempFolder record_;
    shell::StartUpPaths paths_;
    shell::ProgramState state_;
    shell::ProgramWindows windows_;
    QPointer<QWidget> quotationWindow_;
    SeenAtQuotationWindow seen_;
};

TEST_F(StartUp, AttachesTheSkinThenConnectsThenLoadsTheQuotationWindow) {
    putSkinLibrary(run_);
    writeSettings(testsupport::testDatabaseHost());
    startAndDispatch();

    ASSERT_TRUE(seen_.ran);
    EXPECT_TRUE(seen_.startUpWindowLoaded);
    ASSERT_EQ(seen_.skinCalls, 1u);
    EXPECT_NE(seen_.session, 0);
    EXPECT_EQ(seen_.connectionCharacterSet, "gbk");
    const auto skin = readSkinRecord(skinRecord()).front();
    EXPECT_EQ(skin.at("from"), (run_ / "SkinH_EL.dll").string());
    // The skin saw one socket fewer than the quotation window: the catalogue connection came
    // after it.
    EXPECT_LT(std::stoi(skin.at("sockets")), seen_.openSockets);

    EXPECT_EQ(state_.skinLibraryPath, (run_ / "SkinH_EL.dll").string());
    EXPECT_EQ(startUpWindow(), nullptr);
    EXPECT_TRUE(quotationWindow_);
    EXPECT_EQ(windows_.loadedCount(), 1);
}

TEST_F(StartUp, TakesTheSkinFromTheSystemFolderWhenTheRunDirectoryHasNone) {
    putSkinLibrary(system_);
    startAndDispatch();
    const auto calls = readSkinRecord(skinRecord());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at("from"), (system_ / "SkinH_EL.dll").string());
    EXPECT_EQ(state_.skinLibraryPath, (system_ / "SkinH_EL.dll").string());
}

TEST_F(StartUp, GoesOnWithoutSkinAndSessionWhenNeitherIsThere) {
    startAndDispatch();  // no library anywhere, no settings file
    ASSERT_TRUE(seen_.ran);
    EXPECT_EQ(seen_.skinCalls, 0u);
    EXPECT_EQ(seen_.session, 0);
    EXPECT_EQ(state_.skinLibraryPath, (run_ / "SkinH_EL.dll").string());
    EXPECT_TRUE(quotationWindow_);
    EXPECT_EQ(windows_.loadedCount(), 1);
    EXPECT_EQ(startUpWindow(), nullptr);
}

TEST_F(StartUp, OpensTheQuotationWindowWithoutSessionWhenTheServerIsDown) {
    writeSettings("127.0.0.99");  // nothing listens there
    startAndDispatch();
    ASSERT_TRUE(seen_.ran);
    EXPECT_EQ(seen_.session, 0);
    EXPECT_TRUE(quotationWindow_);
    EXPECT_EQ(windows_.loadedCount(), 1);
}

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
