// The run's printer is made on first use, once, and shared by every copy.
#include "platform/PrinterHandle.h"

#include <QPrinter>
#include <gtest/gtest.h>

TEST(PrinterHandle, MadeOnFirstUseOnceForAllCopies)
{
    int made = 0;
    const PrinterHandle handle([&made] {
        ++made;
        return new QPrinter(QPrinter::HighResolution);
    });
    const PrinterHandle copy = handle;  // as the services and the dialogs hold it
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(copy.made());
    QPrinter* printer = copy;
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(handle.made());
    EXPECT_EQ(handle.get(), printer);
    EXPECT_EQ(made, 1);
}

TEST(PrinterHandle, HandsBackABorrowedPrinterOrNone)
{
    QPrinter printer;
    EXPECT_EQ(PrinterHandle(&printer).get(), &printer);
    EXPECT_EQ(PrinterHandle(nullptr).get(), nullptr);
    EXPECT_EQ(PrinterHandle().get(), nullptr);
    EXPECT_FALSE(PrinterHandle().made());
}
