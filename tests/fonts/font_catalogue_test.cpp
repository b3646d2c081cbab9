#include "fonts/FontCatalogue.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Whether anything listens to the font database; disconnects it, so only
// for after the listeners are gone.
bool FontDatabaseHasListeners()
{
    return QObject::disconnect(qApp, &QGuiApplication::fontDatabaseChanged, nullptr, nullptr);
}

}  // namespace

TEST(SystemFontCatalogue, StopsListeningToTheFontDatabaseWhenItGoes)
{
    ASSERT_FALSE(FontDatabaseHasListeners());
    for (int round = 0; round < 2; ++round) {
        auto fonts = std::make_unique<SystemFontCatalogue>();
        EXPECT_FALSE(fonts->isAvailable(QStringLiteral("No Such Face Anywhere")));
        emit qApp->fontDatabaseChanged();  // drops the cache of a live catalogue
        EXPECT_FALSE(fonts->isAvailable(QStringLiteral("No Such Face Anywhere")));
        fonts.reset();
        emit qApp->fontDatabaseChanged();  // must not reach the catalogue that is gone
        EXPECT_FALSE(FontDatabaseHasListeners());
    }
}
