#pragma once
// One key of the user's settings store (the registry on Windows, the per-user settings file
// elsewhere) with strict typed reads: a value that is missing or of the wrong type is an error,
// never a default.

#include <QSettings>
#include <QString>
#include <cstdint>
#include <stdexcept>

// A value that cannot be read as asked, or cannot be written.
class ERegistryException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TSettingsKey {
  public:
    // The program's key, or the subkey of that name below it; created when written to.
    explicit TSettingsKey(const QString& subkey = {});

    // A 32-bit integer (a DWORD read as signed); missing or of another type raises.
    std::int32_t ReadInteger(const QString& name) const;
    // Any non-zero integer counts as set.
    bool ReadBool(const QString& name) const { return ReadInteger(name) != 0; }
    // Missing reads as empty; a value of another type raises.
    QString ReadString(const QString& name) const;
    // Missing reads as no value at all; any type reads as its text.
    QString ReadText(const QString& name) const;

    // Each raises "'name' の設定に失敗しました" when the store cannot take the value.
    void WriteInteger(const QString& name, std::int32_t value);
    void WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    void WriteString(const QString& name, const QString& value);
    // Stores what was written; raises like the writes, naming the first value not yet stored.
    void Flush();

    // The name under which the key's default value is kept.
    static QString DefaultValueName() { return QStringLiteral("Default"); }

  private:
    void CheckWritable(const QString& name);

    QSettings FSettings;
    QString FFirstUnflushed;
};

// The message of a value that could not be written.
QString WriteFailedMessage(const QString& name);
