#pragma once
#include <QPointer>
#include <QWidget>

// The hourglass pointer (and optionally a disabled window) for the length of a
// scope; restored on every way out, failures included.
class RelojArena {
public:
    explicit RelojArena(QWidget* deshabilitar = nullptr);
    ~RelojArena();
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;

private:
    QPointer<QWidget> ventana_;
};
