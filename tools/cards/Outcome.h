#pragma once

#include <optional>
#include <string>
#include <utility>

namespace quillora::cards {

// A value or the reason there is none. The generator's failures are bad input
// (a table row, a missing font); each carries one line that names the file and
// what is wrong with it, and the caller decides whether to go on.
template <typename T>
class Outcome {
public:
    static Outcome success(T value)
    {
        Outcome outcome;
        outcome.m_value.emplace(std::move(value));
        return outcome;
    }
    static Outcome failure(std::string message)
    {
        Outcome outcome;
        outcome.m_error = std::move(message);
        return outcome;
    }

    bool ok() const { return m_value.has_value(); }
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const std::string& error() const { return m_error; }

private:
    Outcome() = default;

    std::optional<T> m_value;
    std::string m_error;
};

// The outcome of a step that gives nothing back.
class Status {
public:
    static Status success() { return Status {}; }
    static Status failure(std::string message)
    {
        Status status;
        status.m_error = std::move(message);
        return status;
    }

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
};

}
