#pragma once
// What screen readers see of the markup box: its text, caret and selection.

class QAccessibleInterface;
class QObject;
class QString;

// An accessibility factory: the interface for a TPlainTextView, nullptr for anything else.
QAccessibleInterface* AccessiblePlainTextView(const QString& className, QObject* object);
