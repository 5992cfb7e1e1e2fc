#pragma once
// The program's forms, created at start in this order and kept for the whole run.

#include "app/MainFrm.h"
#include "colour/SetColor.h"

// The colour entry dialog, reused for every colour the user edits.
extern tintwave::TF_SetColor* F_SetColor;

// Creates F_Main (which runs its start-up), then F_SetColor writing into F_Main's settings.
void CreateForms();
// Frees both; the dialog goes with its main window.
void DestroyForms();
