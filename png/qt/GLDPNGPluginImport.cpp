// Compiled into every target that links tintwave::png_qt, so that Qt finds the PNG plugin
// without any call from the program.
#include <QtPlugin>

Q_IMPORT_PLUGIN(TGLDPNGImagePlugin)
