#pragma once
// Timing and memory helpers the benchmarks share.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace MedidaBench {

// The time f takes, in milliseconds.
inline double Mide(const std::function<void()>& f) {
    QElapsedTimer r;
    r.start();
    f();
    return r.nsecsElapsed() / 1e6;
}

// The median of `veces` runs of f, in milliseconds.
inline double Mediana(int veces, const std::function<void()>& f) {
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) t.push_back(Mide(f));
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The peak resident memory of this process so far, in MB.
inline double PicoMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Runs f in a child process, so that its memory does not count in this one's peak;
// true when the child ended well.
inline bool EnHijo(const std::function<void()>& f) {
    const pid_t hijo = fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        f();
        _exit(0);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// Runs f in a child process and brings back the plain value it answers; nothing when
// the child failed (an exception is told on the error output).
template <class T>
std::optional<T> EnHijoValor(const std::function<T()>& f) {
    static_assert(std::is_trivially_copyable_v<T>);
    int tubo[2];
    if (pipe(tubo) != 0) return std::nullopt;
    std::fflush(stdout);
    const pid_t hijo = fork();
    if (hijo < 0) return std::nullopt;
    if (hijo == 0) {
        close(tubo[0]);
        bool ok = false;
        T v{};
        try {
            v = f();
            ok = true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "failure: %s\n", e.what());
        }
        const bool escrito = ok && write(tubo[1], &v, sizeof v) == static_cast<ssize_t>(sizeof v);
        close(tubo[1]);
        std::fflush(stdout);
        _exit(escrito ? 0 : 1);
    }
    close(tubo[1]);
    T v{};
    const bool leido = read(tubo[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (!leido || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return std::nullopt;
    return v;
}

}  // namespace MedidaBench
