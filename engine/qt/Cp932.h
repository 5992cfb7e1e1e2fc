#pragma once
// Code page 932 (Shift_JIS as the Japanese platform defines it) for the preview page.

#include <QByteArray>
#include <QStringView>

namespace tintwave {

// Every character the code page holds is written as its bytes; any other, and every character
// at all where this Qt has no converter for the code page, as a numeric character reference
// ("&#x1F600;"), so that nothing is lost in an HTML page.
QByteArray EncodeCp932(QStringView text);

}  // namespace tintwave
