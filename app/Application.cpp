#include "app/Application.h"

#include <QLocale>
#include <exception>

#include "app/Translations.h"

#include "controls/FormFont.h"
#include "controls/MessageBoxes.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The name only: Qt would append a display name to every other window's title. Message
    // boxes without a title take the name.
    setApplicationName(QStringLiteral("Tintwave"));
    // The settings store's key: Software\Brackenrow\Tintwave, or Brackenrow/Tintwave.conf.
    setOrganizationName(QStringLiteral("Brackenrow"));
    tintwave::InstallFormFontSubstitutes();
    InstallQtTranslations(*this, QLocale::system());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = tr("Unknown error");
    }
    tintwave::ShowErrorMessage(activeWindow(), message);
    return false;
}
