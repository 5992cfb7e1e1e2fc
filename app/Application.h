#pragma once
// The application object. An error that escapes an event handler is reported in a message box
// and ends that handler only; the program goes on.

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT

  public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
