/*
 * Builds the main window for each test with every message box and every showing of its colour
 * dialog recorded and answered, so no test ever blocks on a modal window. SetUp swaps in a message
 * box handler that records each text and answers Ok, then installs a Show watcher on the window's
 * one colour dialog, which records the dialog's target and colour and then posts AnswerDialog.
 * TearDown destroys the window before it deletes that watcher, restores the old handler, and fails
 * the test if any message was left uncleared.
 */
#include "tests/app/MainFormFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class ShowWatcher : public QObject {
  public:
    explicit ShowWatcher(std::function<void()> onShow) : onShow_(std::move(onShow)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) onShow_();
        return false;
    }

  private:
    std::function<void()> onShow_;
};

void ClickChild(QWidget* form, const char* name) {
    auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

void MainForm::SetUp() {
    previousHandler_ = tintwave::SetMessageBoxHandler([this](const tintwave::MessageBoxRequest& r) {
        Messages << r.Text;
        return QMessageBox::Ok;
    });
    F_Main = std::make_unique<TF_Main>();
    F_SetColor = F_Main->findChild<tintwave::TF_SetColor*>();
    ASSERT_NE(F_SetColor, nullptr);
    AnswerDialog = [this] { ClickChild(F_SetColor, "B_Cancel"); };
    dialogWatcher_ = new ShowWatcher([this] {
        // Recorded as the dialog appears, before AnswerDialog can change its target or colour.
        DialogShowings.push_back({F_SetColor->ColorTarget, F_SetColor->CurrentColor});
        // Answered from inside the dialog's own modal loop.
        QTimer::singleShot(0, F_SetColor, [this] { AnswerDialog(); });
    });
    F_SetColor->installEventFilter(dialogWatcher_);
    F_Main->show();
    F_Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Main.get()));
}

void MainForm::TearDown() {
    F_Main.reset();
    F_SetColor = nullptr;
    delete dialogWatcher_;
    tintwave::SetMessageBoxHandler(previousHandler_);
    // A test that expects a message box must clear Messages itself, or its teardown fails here.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

QString MainForm::Markup() const {
    return Find<TPlainTextView>("RE_GradationResult")->toPlainText();
}

QString MainForm::Body() const {
    const QString markup = Markup();
    const auto end = markup.indexOf(QStringLiteral("-->"));
    // "-->" is three characters, so mid(end + 3) starts just after the header comment; markup
    // without one is returned whole.
    return end < 0 ? markup : markup.mid(end + 3);
}

void MainForm::TypeText(const QString& text) {
    QTest::keyClicks(Find<QLineEdit>("E_GraText"), text);
}

void MainForm::Click(const char* name) { ClickChild(F_Main.get(), name); }

void MainForm::AnswerDialogWith(const QString& colorText) {
    AnswerDialog = [this, colorText] {
        auto* field = F_SetColor->findChild<QLineEdit*>(QStringLiteral("E_ColorText"));
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, colorText);
        ClickChild(F_SetColor, "B_OK");
    };
}
