#pragma once
// Qt's own texts (the colour, font and file dialogs, message box buttons, text box menus) in the
// language of the program's windows.

class QCoreApplication;
class QLocale;
class QTranslator;

// For a Japanese locale, installs Qt's Japanese translations into app, which owns them, and
// returns them; otherwise, or where they are not installed, returns nullptr and Qt stays in
// English.
QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale);
