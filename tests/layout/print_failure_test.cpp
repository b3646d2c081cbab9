#include "layout/PrintFailure.h"

#include <QByteArray>
#include <gtest/gtest.h>

// What the printing code throws reaches the print commands as a failure.
TEST(Printed, APrinterErrorBecomesAFailureOfThePrinter)
{
    const auto thrown = Printed([] { throw PrinterError(QStringLiteral("紙がありません。")); });
    ASSERT_FALSE(thrown);
    EXPECT_EQ(thrown.error().kind, FailureKind::Printer);
    EXPECT_EQ(thrown.error().reason, QStringLiteral("紙がありません。"));
    EXPECT_TRUE(thrown.error().path.isEmpty());

    bool ran = false;
    EXPECT_TRUE(Printed([&] { ran = true; }));
    EXPECT_TRUE(ran);

    // A value comes through; so does a step's own result, failed or not.
    const auto bytes = Printed([] { return QByteArray("%PDF"); });
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, QByteArray("%PDF"));
    const auto own = Printed([]() -> Result<int> {
        return Failure{FailureKind::CannotWrite, QStringLiteral("/x.pdf"), QStringLiteral("満杯")};
    });
    ASSERT_FALSE(own);
    EXPECT_EQ(own.error().kind, FailureKind::CannotWrite);
    EXPECT_EQ(own.error().path, QStringLiteral("/x.pdf"));
    const auto fails = Printed([]() -> Result<int> { throw PrinterError(QStringLiteral("故障")); });
    ASSERT_FALSE(fails);
    EXPECT_EQ(fails.error().kind, FailureKind::Printer);

    // Anything else is no printer's failure and is not swallowed.
    EXPECT_THROW(Printed([] { throw std::logic_error("bug"); }), std::logic_error);
}
