#pragma once
// The program's version information: the entries of its compiled-in version block and the
// version text built from them.

#include <QString>

// One entry of the string table ("FileVersion", "ProductName", ...). An entry the block does not
// hold is an internal error: std::logic_error.
QString GetVersionValue(const QString& name);

// "Tintwave" + separator + "Ver.3.1.1 [build : 271] (beta1)".
QString BuildVersionString(const QString& separator);
