#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// A value or the error that kept it from being made, as std::expected has it
// (C++23): the one shape every layer below the windows returns.
template <typename E>
struct Unexpected {
    E error;
};

template <typename E>
Unexpected<std::decay_t<E>> MakeUnexpected(E&& error)
{
    return {std::forward<E>(error)};
}

template <typename T, typename E>
class [[nodiscard]] Expected {
    static_assert(!std::is_same_v<T, E>, "a value and an error of one type cannot be told apart");

public:
    Expected() requires std::is_default_constructible_v<T> : m_v(std::in_place_index<0>) {}
    Expected(const T& value) : m_v(std::in_place_index<0>, value) {}
    Expected(T&& value) : m_v(std::in_place_index<0>, std::move(value)) {}
    Expected(const E& error) : m_v(std::in_place_index<1>, error) {}
    Expected(E&& error) : m_v(std::in_place_index<1>, std::move(error)) {}
    template <typename G>
    Expected(Unexpected<G> u) : m_v(std::in_place_index<1>, std::move(u.error))
    {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only with a value (the error only without one): checked in debug builds by std::get.
    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    template <typename U>
    T valueOr(U&& fallback) const
    {
        return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
    }

    const E& error() const& { return std::get<1>(m_v); }
    E& error() & { return std::get<1>(m_v); }
    // The error, or nullopt with a value: for tests and for passing a failure on.
    std::optional<E> failure() const { return ok() ? std::nullopt : std::optional<E>(error()); }

private:
    std::variant<T, E> m_v;
};

// Done, or the error.
template <typename E>
class [[nodiscard]] Expected<void, E> {
public:
    Expected() = default;
    Expected(const E& error) : m_error(error) {}
    Expected(E&& error) : m_error(std::move(error)) {}
    template <typename G>
    Expected(Unexpected<G> u) : m_error(std::move(u.error))
    {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }

    const E& error() const& { return *m_error; }
    E& error() & { return *m_error; }
    std::optional<E> failure() const { return m_error; }

private:
    std::optional<E> m_error;
};
