#pragma once
// Code page 932 (Shift_JIS with its NEC and IBM extension characters) for the preview page,
// which declares that encoding.

#include <QByteArray>
#include <QStringView>

namespace tintwave {

// Every character the code page holds is written as its bytes; any other, and every character
// at all where this Qt has no converter for the code page, as a numeric character reference
// ("&#x1F600;"), so that nothing is lost in an HTML page.
QByteArray EncodeCp932(QStringView text);

}  // namespace tintwave
