/*
 * Creates the main window first, because the colour dialog is given its settings and the window
 * itself.
 */
#include "app/Startup.h"

tintwave::TF_SetColor* F_SetColor = nullptr;

void CreateForms() {
    F_Main = new TF_Main;
    F_SetColor = new tintwave::TF_SetColor(F_Main->Settings(), F_Main);
}

void DestroyForms() {
    delete F_Main;
    F_Main = nullptr;
    F_SetColor = nullptr;
}
