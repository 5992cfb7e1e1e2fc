#pragma once
// A text of the given length mixing Latin letters, kana and digits, as typed into the main window.

#include <QString>

inline QString SampleText(qsizetype length) {
    const QString pattern = QStringLiteral("Gradation グラデーション 0123456789 ");
    QString text;
    while (text.size() < length) text += pattern;
    return text.left(length);
}
