#pragma once
// Every message box of the program goes through ShowMessageBox, so that tests can answer
// them without a person.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace tintwave {

struct MessageBoxRequest {
    QWidget* Parent = nullptr;
    QString Text;
    QString Title;  // empty: the application's display name
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
    QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
};

// Returns the button that closed the box.
using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;

// Shows a modal message box, or hands the request to the installed handler.
QMessageBox::StandardButton ShowMessageBox(const MessageBoxRequest& request);

// A critical message with only an OK button.
void ShowErrorMessage(QWidget* parent, const QString& text);

// Installs a handler in place of the real box (an empty one restores it); returns the previous.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace tintwave
