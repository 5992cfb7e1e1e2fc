#pragma once
// The program's settings store for a benchmark run: a folder of the run's own, empty at start, so
// figures never depend on (or change) the user's stored settings.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

class TBenchSettings {
  public:
    // After the application object, before the main window.
    TBenchSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FFolder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Brackenrow-bench"));
    }

  private:
    QTemporaryDir FFolder;
};
