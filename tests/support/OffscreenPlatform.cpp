// Widget tests need no display: not when they run, nor when ctest lists them.
#include <QByteArray>
#include <QtGlobal>

namespace {

[[maybe_unused]] const bool offscreenByDefault = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

}  // namespace
