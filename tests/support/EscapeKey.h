#pragma once

#include <QLatin1String>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

// Escape pressed in each named child, then on the dialog itself, leaves the
// dialog open. Call it inside ASSERT_NO_FATAL_FAILURE: a missing child ends the test.
inline void ExpectEscapeKeepsOpen(QWidget* dialog, std::initializer_list<const char*> children)
{
    for (const char* name : children) {
        QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << name;
    }
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
}
