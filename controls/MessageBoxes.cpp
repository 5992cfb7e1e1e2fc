/*
 * Routes every message box through one handler kept for the whole process. When a handler is
 * installed, requests go to it; otherwise a modal QMessageBox is built from the request and run.
 */
#include "controls/MessageBoxes.h"

#include <QGuiApplication>
#include <utility>

namespace tintwave {

namespace {

MessageBoxHandler& InstalledHandler() {
    // A function-local static exists from its first use, whatever order other statics are set up
    // in, and stays empty until SetMessageBoxHandler fills it.
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::StandardButton ShowRealMessageBox(const MessageBoxRequest& request) {
    QMessageBox box(
        request.Icon,
        request.Title.isEmpty() ? QGuiApplication::applicationDisplayName() : request.Title,
        request.Text, request.Buttons, request.Parent);
    if (request.DefaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(request.DefaultButton);
    }
    box.exec();
    return box.standardButton(box.clickedButton());
}

}  // namespace

QMessageBox::StandardButton ShowMessageBox(const MessageBoxRequest& request) {
    const MessageBoxHandler& handler = InstalledHandler();
    return handler ? handler(request) : ShowRealMessageBox(request);
}

void ShowErrorMessage(QWidget* parent, const QString& text) {
    MessageBoxRequest request;
    request.Parent = parent;
    request.Text = text;
    request.Icon = QMessageBox::Critical;
    ShowMessageBox(request);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // std::exchange stores the new handler and hands back the old one, so a test can put it back
    // afterwards.
    return std::exchange(InstalledHandler(), std::move(handler));
}

}  // namespace tintwave
