// Running out of memory: an allocation of the program's that fails ends in the run-time error
// report naming the bytes asked for, and exit code -1; one inside Qt, whose size is not known,
// ends in the same report without a size. This test program has the program's own operator new
// and application object; each death test's child asks for far more than any address space
// holds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QTimer>
#include <functional>
#include <new>
#include <string>

#include "shell/program_application.h"

#include "tests/shell/message_box_answer.h"

// AddressSanitizer would end the process with its own report; let malloc() say no instead.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace {

QString outOfMemoryReport(const char* bytes) {
    return QStringLiteral("运行时出错!\n\n错误信息：分配 %1 字节内存失败!\n\n0, 0\n")
        .arg(QString::fromLatin1(bytes));
}

struct ImpossibleRequest {
    const char* form;
    std::function<void()> ask;
    const char* bytes;  // as the report names them
};

TEST(MemoryExhaustedDeathTest, AFailedAllocationEndsInTheReportWithTheBytesAskedFor) {
    const ImpossibleRequest requests[] = {
        {"operator new", [] { (void)::operator new (std::size_t{1} << 62); },
         "4611686018427387904"},
        {"operator new[]", [] { (void)::operator new[](std::size_t{1} << 61); },
         "2305843009213693952"},
        {"a text", [] { std::string text((std::size_t{1} << 60) + 6, 'x'); },
         "1152921504606846983"},
    };
    for (const ImpossibleRequest& request : requests) {
        EXPECT_EXIT(
            {
                shelltest::answerNextMessageBox(QStringLiteral("错误"),
                                                outOfMemoryReport(request.bytes));
                request.ask();
            },
            testing::ExitedWithCode(255), "message box as expected")
            << request.form;
    }
}

const QString kSizeUnknownReport =
    QStringLiteral("运行时出错!\n\n错误信息：分配内存失败!\n\n0, 0\n");

// Qt's containers call malloc() themselves and throw std::bad_alloc when it says no.
const ImpossibleRequest kQtRequests[] = {
    {"QByteArray", [] { QByteArray bytes(qsizetype(1) << 50, 'x'); }, nullptr},
    {"QString",
     [] {
         QString text;
         text.reserve(qsizetype(1) << 49);
     },
     nullptr},
    {"QList",
     [] {
         QList<int> numbers;
         numbers.resize(qsizetype(1) << 48);
     },
     nullptr},
};

TEST(MemoryExhaustedDeathTest, AQtContainerFailingInAnEventHandlerEndsInTheReport) {
    for (const ImpossibleRequest& request : kQtRequests) {
        EXPECT_EXIT(
            {
                shelltest::answerNextMessageBox(QStringLiteral("错误"), kSizeUnknownReport);
                QTimer::singleShot(0, request.ask);
                QCoreApplication::exec();
            },
            testing::ExitedWithCode(255), "message box as expected")
            << request.form;
    }
}

TEST(MemoryExhaustedDeathTest, AQtContainerFailingDuringStartUpEndsInTheReport) {
    for (const ImpossibleRequest& request : kQtRequests) {
        EXPECT_EXIT(
            {
                shelltest::answerNextMessageBox(QStringLiteral("错误"), kSizeUnknownReport);
                shell::whenOutOfMemoryReport(request.ask);
            },
            testing::ExitedWithCode(255), "message box as expected")
            << request.form;
    }
}

TEST(MemoryExhausted, TheNothrowFormsGiveNullAndTheProgramGoesOn) {
    EXPECT_EQ(::operator new (std::size_t{1} << 62, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](std::size_t{1} << 62, std::nothrow), nullptr);
    auto* small = new (std::nothrow) int(7);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(*small, 7);
    delete small;
}

}  // namespace
