// The main of every Qt test program: the application object the program's kind needs, made once
// before any test runs, on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#if defined(TINTWAVE_TEST_QT_APP)
#include <QSettings>
#include <QTemporaryDir>

#include "app/Application.h"
using TestApplication = TApplication;
#elif defined(TINTWAVE_TEST_QT_WIDGETS)
#include <QApplication>

#include "controls/FormFont.h"
using TestApplication = QApplication;
#elif defined(TINTWAVE_TEST_QT_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // Also when ctest only lists the tests: listing runs this main too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
#if defined(TINTWAVE_TEST_QT_APP)
    // The program's settings store, away from the user's own: a folder of this run, and a key of
    // its own where the store is the registry.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    TestApplication::setOrganizationName(QStringLiteral("Brackenrow-tests"));
#endif
#if defined(TINTWAVE_TEST_QT_WIDGETS)
    tintwave::InstallFormFontSubstitutes();  // as the program does at start
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
