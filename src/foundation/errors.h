#pragma once

#include <QString>
#include <stdexcept>

namespace kvist {

// Base of the program's own exceptions. The message is Danish and ready to show to the user.
class KvistError : public std::runtime_error {
public:
    explicit KvistError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A text that does not convert to a number, amount or date (the class library's EConvertError).
class ConversionError : public KvistError {
public:
    using KvistError::KvistError;
};

// A file that cannot be read, written, locked or found.
class FileError : public KvistError {
public:
    using KvistError::KvistError;
};

// The user's Cancel inside a multi-step operation: a silent abort. Event handlers swallow it
// without a message, and it ends the calling operation too.
class AbortError : public KvistError {
public:
    AbortError() : KvistError(QString()) {}
};

// A debtor or creditor posting that would carry VAT.
class EMomsPaaDebKred : public KvistError {
public:
    using KvistError::KvistError;
};

// A group node that cannot be found in the card-index tree.
class ENodeNil : public KvistError {
public:
    using KvistError::KvistError;
};

} // namespace kvist
