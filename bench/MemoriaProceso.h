#pragma once
// Memory of this process as the kernel counts it: the resident set now and its
// peak since the last reset. A phase is measured as the growth of the peak over the
// resident set at its start, so earlier phases do not count in it.
#include <QByteArray>
#include <QFile>
#include <cstdio>

namespace MemoriaProceso {

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
inline double Campo(const char* nombre) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray clave = QByteArray(nombre) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(clave)) return l.mid(clave.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

inline double RssMB() { return Campo("VmRSS"); }
inline double PicoMB() { return Campo("VmHWM"); }

// Starts a phase: the peak goes back to the resident set now (Linux 4.0 and later).
inline void ReiniciaPico() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The memory a phase added: its peak over the resident set at its start.
struct Fase {
    double inicio = 0;
    Fase() {
        ReiniciaPico();
        inicio = RssMB();
    }
    double CrecimientoMB() const { return PicoMB() - inicio; }
};

}  // namespace MemoriaProceso
