#pragma once
// Answers message boxes and the colour dialog for the length of a test, recording every request.

#include <optional>
#include <vector>

#include "colour/ColorDialogs.h"
#include "controls/MessageBoxes.h"

namespace tintwave::test {

class DialogHooks {
  public:
    DialogHooks() {
        SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            Messages.push_back(request.Text);
            return QMessageBox::Ok;
        });
        SetColorDialogHandler([this](QWidget*, TColor initial) {
            ColorDialogInitials.push_back(initial);
            return ColorDialogAnswer;
        });
    }
    ~DialogHooks() {
        SetMessageBoxHandler({});
        SetColorDialogHandler({});
    }
    DialogHooks(const DialogHooks&) = delete;
    DialogHooks& operator=(const DialogHooks&) = delete;

    std::vector<QString> Messages;
    std::vector<TColor> ColorDialogInitials;
    std::optional<TColor> ColorDialogAnswer;  // nothing: the user cancels
};

}  // namespace tintwave::test
