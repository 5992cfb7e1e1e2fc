#include "Application.h"

#include <QFont>
#include <exception>

#include "colour/MessageBoxes.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Tintwave"));
    setApplicationDisplayName(QStringLiteral("Tintwave"));
    // The layouts are measured for this proportional face; where it is missing, a face with
    // the same metrics keeps every caption inside its control.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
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
