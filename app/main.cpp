/*
 * Starts the application, sets its window icon, shows the main window and returns the event loop's
 * exit code.
 */
#include "app/AppIcon.h"
#include "app/Application.h"
#include "app/MainFrm.h"

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    TApplication::setWindowIcon(AppIcon());
    TF_Main mainWindow;
    mainWindow.show();
    return TApplication::exec();
}
