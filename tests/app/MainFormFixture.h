#pragma once
// The main window as the program starts it, with the colour entry dialog it owns, shown and
// active; every message box and every showing of the colour entry dialog is recorded and
// answered.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/MainFrm.h"
#include "colour/SetColor.h"
#include "controls/MessageBoxes.h"
#include "controls/PictureView.h"
#include "controls/PlainTextView.h"

struct DialogShowing {
    int ColorTarget;
    tintwave::TColor CurrentColor;
};

class MainForm : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Find(const char* name) const {
        T* widget = F_Main->findChild<T*>(QString::fromLatin1(name));
        if (!widget) ADD_FAILURE() << "no control " << name;
        return widget;
    }
    // The markup box's text, lines joined by "\n".
    QString Markup() const;
    // The markup after its header comment.
    QString Body() const;
    void TypeText(const QString& text);
    void Click(const char* name);
    QImage Strip() const { return Find<TPictureView>("I_Gradation")->Picture(); }

    // Runs while the colour entry dialog is shown; Cancel unless a test says otherwise.
    std::function<void()> AnswerDialog;
    // Types a colour into the dialog's text field and presses OK.
    void AnswerDialogWith(const QString& colorText);
    std::vector<DialogShowing> DialogShowings;
    QStringList Messages;

    std::unique_ptr<TF_Main> F_Main;
    // The main window's own dialog.
    tintwave::TF_SetColor* F_SetColor = nullptr;

  private:
    tintwave::MessageBoxHandler previousHandler_;
    QObject* dialogWatcher_ = nullptr;
};
