#pragma once

// Lets the engine resolve system colours (the classic indices in the low byte) from the
// application's present palette.
void InstallSystemColorLookup();
