#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace kovra {

// What a function that can fail returns: its value, or the text of what went wrong (a path and
// the cause, for a message the command layer puts together). Test ok() before value().
//
//     Result<QString> text = ReadTextFile(path);
//     if (!text.ok())
//         return Failure(text.error());
template <class T> class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result Failure(QString error)
    {
        Result r;
        r.m_error = std::move(error);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }

    // Empty when ok().
    const QString& error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    QString m_error;
};

// Result<void>: success, or the text of what went wrong.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    static Result Failure(QString error)
    {
        Result r;
        r.m_failed = true;
        r.m_error = std::move(error);
        return r;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

using Status = Result<void>;

// A failed result of any type, from the error text: `return Failure(file.errorString());`.
struct Failure
{
    explicit Failure(QString text) : error(std::move(text)) {}
    template <class T> operator Result<T>() const { return Result<T>::Failure(error); }
    QString error;
};

} // namespace kovra
