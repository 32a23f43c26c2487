#pragma once

#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace kvist {

// The number of processors the program may run on: those its process is allowed where the system
// tells, else the machine's; at least 1.
unsigned AntalProcessorer();

// Runs arbejde(0) ... arbejde(dele - 1) side by side, the first on the calling thread and each other
// on a thread of its own (or on the calling thread, when no thread can be started); returns when all
// are done. The first exception of any of them, in part order, is thrown again then.
template <typename F> void SideOmSide(size_t dele, const F& arbejde) {
    std::vector<std::exception_ptr> fejl(dele);
    const auto koer = [&](size_t d) {
        try {
            arbejde(d);
        } catch (...) {
            fejl[d] = std::current_exception();
        }
    };
    {
        std::vector<std::thread> traade;
        struct Samler {
            std::vector<std::thread>& traade;
            ~Samler() {
                for (std::thread& t : traade)
                    t.join();
            }
        } samler{traade};
        traade.reserve(dele);
        for (size_t d = 1; d < dele; ++d) {
            try {
                traade.emplace_back(koer, d);
            } catch (const std::system_error&) {
                koer(d);
            }
        }
        if (dele > 0) koer(0);
    }
    for (const std::exception_ptr& e : fejl)
        if (e) std::rethrow_exception(e);
}

} // namespace kvist
