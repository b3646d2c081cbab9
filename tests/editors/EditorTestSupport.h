/*
 * Finds widgets in a dialog by object name or label text and drives them with clicks and key
 * events, so that editor tests act much as a user would. EditorFixture joins the googletest
 * fixture with ScriptedEditors, whose members TEST_F bodies can then use directly. A lookup
 * without a match records a failure and returns null, so callers check the pointer before using
 * it.
 */
#pragma once

// Shared set-up for the element editor tests.

#include "document/LabelDocument.h"
#include "editors/FontEditing.h"
#include "support/Scripted.h"
#include "support/ScriptedEditors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

struct EditorFixture : ::testing::Test, ScriptedEditors {};

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    // The search covers all levels below parent. A fatal ASSERT cannot be used here, because it
    // needs a function returning void.
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline QLabel* LabelWithText(QWidget* parent, const QString& text)
{
    for (QLabel* l : parent->findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    ADD_FAILURE() << "no label " << text.toStdString();
    return nullptr;
}

inline QColor Background(QWidget* w) { return w->palette().color(QPalette::Window); }

inline void Click(QWidget* dialog, const char* name)
{
    // A failed ASSERT leaves only Click; the calling test goes on.
    QAbstractButton* b = Child<QAbstractButton>(dialog, name);
    ASSERT_NE(b, nullptr);
    b->click();
}

// Key presses carrying the text, as an input method delivers non-ASCII characters.
inline void Type(QWidget* w, const QString& text)
{
    // Goes by UTF-16 unit, so a character beyond U+FFFF arrives as two presses.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

inline void Retype(QLineEdit* e, const QString& text)
{
    // The first typed character replaces the selection. Empty text sends no keys, so Delete has to
    // clear the field.
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    Type(e, text);
}

// Buttons standing one under the other, in this order.
inline void ExpectColumn(QWidget* dialog, const std::vector<const char*>& names)
{
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* b = Child<QWidget>(dialog, name);
        if (!b)
            return;
        if (previous) {
            // Positions are relative to the parent, so the named widgets need a common one for
            // this comparison to mean anything.
            EXPECT_EQ(b->x(), previous->x()) << name;
            EXPECT_GT(b->y(), previous->y()) << name;
        }
        previous = b;
    }
}
