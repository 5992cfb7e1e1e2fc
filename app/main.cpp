#include "app/AppIcon.h"
#include "app/Application.h"
#include "app/Startup.h"

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    TApplication::setWindowIcon(AppIcon());
    CreateForms();
    F_Main->show();
    const int status = TApplication::exec();
    DestroyForms();
    return status;
}
