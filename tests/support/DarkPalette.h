/*
 * Swaps the application-wide palette for a dark one while a scope object lives, and puts the
 * earlier one back when it ends. The QApplication must exist for that whole time.
 */
#pragma once

// A dark desktop theme for the length of a test: the application palette
// that a theme such as qt6ct's dark scheme sets.
#include <QApplication>
#include <QPalette>

// No colour group is named, so active, inactive and disabled widgets all get the same colours.
inline QPalette DarkDesktopPalette()
{
    QPalette p;
    const QColor window(0x2A, 0x2A, 0x2A), text(0xEE, 0xEE, 0xEE);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x30, 0x60, 0xA0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

struct DarkDesktop {
    // Initialised ahead of the constructor body, so it holds the palette from before the change.
    QPalette before = QApplication::palette();
    DarkDesktop() { QApplication::setPalette(DarkDesktopPalette()); }
    ~DarkDesktop() { QApplication::setPalette(before); }
    // A copy would set the saved palette again at its own end.
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;
};
