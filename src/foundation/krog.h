#pragma once

// A hook a page calls and the main window (or a test) fills. A hook nobody set is a wiring fault:
// calling it fails loudly (in a debug build the program stops with a message naming the hook's
// signature; in the release build the fault is logged and the call does nothing). A hook that may
// be left unset on purpose is tested first (`if (k) k()`) with a comment at the test saying why.

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

namespace kvist {

// Reports the call of a hook nobody set (signatur: the call operator, naming the hook's type). Debug build: stops the program
// with the message on stderr. Release build: logs it.
void KrogIkkeSat(const char* signatur);

template <class Sig>
class Krog;

template <class R, class... A>
class Krog<R(A...)> {
public:
    using Funktion = std::function<R(A...)>;

    Krog() = default;
    Krog(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Krog> &&
                                                 std::is_constructible_v<Funktion, F>>>
    Krog(F&& f) : m_f(std::forward<F>(f)) {}

    // Set: a call reaches it.
    explicit operator bool() const { return static_cast<bool>(m_f); }

    R operator()(A... a) const {
        if (!m_f) {
            KrogIkkeSat(__PRETTY_FUNCTION__);
            if constexpr (std::is_void_v<R>)
                return;
            else if constexpr (std::is_default_constructible_v<R>)
                return R{};
            else
                throw std::bad_function_call();
        }
        return m_f(std::forward<A>(a)...);
    }

    // The function itself, for code that hands it on.
    const Funktion& funktion() const { return m_f; }

private:
    Funktion m_f;
};

} // namespace kvist
