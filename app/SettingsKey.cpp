/*
 * Wraps one QSettings group with reads that raise ERegistryException instead of falling back to a
 * default, and writes that raise when the store is read-only. Each write first passes
 * CheckWritable, which records the first name written since the last successful Flush, so that a
 * failed sync is reported under that name.
 */
#include "app/SettingsKey.h"

#include <QCoreApplication>
#include <limits>

namespace {

// The registry and property lists keep a value's type; the settings files of other systems
// keep text only, where a number is a text that reads as one.
constexpr bool StoreKeepsTypes =
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    true;
#else
    false;
#endif

// The message joins both parts, so a missing Width raises "Missing value 'Width'".
[[noreturn]] void Fail(const char* what, const QString& name) {
    throw ERegistryException(
        QStringLiteral("%1 '%2'").arg(QLatin1StringView(what), name).toStdString());
}

}  // namespace

QString WriteFailedMessage(const QString& name) {
    return QCoreApplication::translate("TSettingsKey", "'%1' の設定に失敗しました").arg(name);
}

TSettingsKey::TSettingsKey(const QString& subkey) {
    if (!subkey.isEmpty()) FSettings.beginGroup(subkey);
}

std::int32_t TSettingsKey::ReadInteger(const QString& name) const {
    const QVariant value = FSettings.value(name);
    if (!value.isValid()) Fail("Missing value", name);
    qlonglong number = 0;
    bool ok = false;
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            number = value.toLongLong(&ok);
            break;
        case QMetaType::QString:
            // A string counts as a number only where the store keeps text; on Windows and macOS a
            // string value leaves ok false and raises below.
            if (!StoreKeepsTypes) number = value.toString().toLongLong(&ok, 10);
            break;
        default:
            break;
    }
    // A DWORD: 32 bits, read with its sign.
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max()) {
        Fail("Invalid data type for", name);
    }
    // The accepted range spans both signed and unsigned 32-bit values; keeping the low 32 bits
    // makes 4294967295 read as -1, while -5 stays -5.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

QString TSettingsKey::ReadString(const QString& name) const {
    const QVariant value = FSettings.value(name);
    if (!value.isValid()) return {};
    if (value.typeId() != QMetaType::QString) Fail("Invalid data type for", name);
    return value.toString();
}

QString TSettingsKey::ReadText(const QString& name) const {
    return FSettings.value(name).toString();
}

void TSettingsKey::CheckWritable(const QString& name) {
    if (!FSettings.isWritable()) throw ERegistryException(WriteFailedMessage(name).toStdString());
    // Later names are not recorded until Flush clears this one.
    if (FFirstUnflushed.isEmpty()) FFirstUnflushed = name;
}

void TSettingsKey::WriteInteger(const QString& name, std::int32_t value) {
    CheckWritable(name);
    FSettings.setValue(name, value);
}

void TSettingsKey::WriteString(const QString& name, const QString& value) {
    CheckWritable(name);
    FSettings.setValue(name, value);
}

void TSettingsKey::Flush() {
    FSettings.sync();
    if (FSettings.status() != QSettings::NoError)
        throw ERegistryException(WriteFailedMessage(FFirstUnflushed).toStdString());
    // Cleared only after a sync without error, so a failure keeps naming the first value written
    // since the last good flush.
    FFirstUnflushed.clear();
}
