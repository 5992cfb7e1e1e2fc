#include "Application.h"

#include <exception>

#include "colour/MessageBoxes.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Tintwave"));
    setApplicationDisplayName(QStringLiteral("Tintwave"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    tintwave::MessageBoxRequest request;
    request.Parent = activeWindow();
    request.Text = message;
    request.Icon = QMessageBox::Critical;
    tintwave::ShowMessageBox(request);
    return false;
}
