// Widget tests run in a QApplication, on the offscreen platform unless another is chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLoggingCategory>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    // Damaged pictures are shown on purpose; the image readers' complaints are expected.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    return RUN_ALL_TESTS();
}
