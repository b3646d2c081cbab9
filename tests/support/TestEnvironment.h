#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Every test program starts from the same environment, whatever the person
// running it has set: the Japanese interface texts and the locale that the run
// names with --test-locale=NAME (C.UTF-8 without it). The programs the tests
// start inherit it; a test of another language sets that itself.
inline void UseTheTestEnvironment(int& argc, char** argv)
{
    QByteArray locale("C.UTF-8");
    int kept = 1;
    bool listing = false;
    constexpr char kFlag[] = "--test-locale=";
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0)
            locale = argv[i] + sizeof kFlag - 1;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    for (const char* name :
         {"LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES",
          "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
        qunsetenv(name);
    qputenv("LANG", locale);
    // The C library's locale as the programs set it at start (QCoreApplication
    // does so too); a run under a locale that is not there would test nothing,
    // so each of its tests fails (the build's listing of them goes on).
    if (!std::setlocale(LC_ALL, "") && !listing) {
        std::fprintf(stderr, "The locale %s is missing: run scripts/setup.sh --test\n", locale.constData());
        std::exit(1);
    }
}
