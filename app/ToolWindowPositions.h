#pragma once
// The placement of a form's floating tool windows between runs: one subkey of the settings per
// window, named after it, holding texts of decimal numbers.

#include <QString>

class QWidget;

// Every tool window of `form` is placed from the subkey named after it below `keyPath`; a
// subkey of another format revision is passed over. A tool window without a name raises
// ERegistryException.
void LoadToolWindowPositions(QWidget& form, const QString& keyPath);
// Writes each tool window's record; raises ERegistryException for a nameless window or a value
// the store cannot take.
void SaveToolWindowPositions(QWidget& form, const QString& keyPath);
