#pragma once
#include "queries/ui/ReglasArrastre.h"
#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

class QDrag;
class QMimeData;
class EtiquetaCampo;
class BotonCampo;

// The drag and drop of one query builder: its field buttons (sources), its labels
// (sources while filled, and targets), its trash strip and its background. A drag
// carries the name of its source and the identity of its builder, so a drag that
// comes from another window, or from another program, is ignored everywhere.
class TableroArrastre : public QObject {
    Q_OBJECT
public:
    explicit TableroArrastre(QObject* padre = nullptr);

    void Registra(BotonCampo* boton);
    void Registra(EtiquetaCampo* etiqueta);

    // The payload of a drag of the named source.
    QMimeData* Carga(const QString& nombreFuente) const;
    // The source a payload names, as the rules see it; ClaseFuente::Otra when the
    // payload is not a drag of this builder's.
    FuenteArrastre Fuente(const QMimeData* datos) const;
    EtiquetaCampo* Etiqueta(const QString& nombre) const;

    // The trash strip or the background received a drop: a dragged label is
    // emptied, anything else ignored. Answers whether a label was emptied.
    bool Quita(const QMimeData* datos);
    // Whether a drag over the trash strip or the background would empty something.
    bool Quitaria(const QMimeData* datos) const;

    // Starts a drag of the source (a filled label or a field button) and returns when
    // it ends. A label dragged over the trash strip or the background shows this icon.
    // `agarre`: where the mouse took the source, which stays under the pointer.
    void Arrastra(QWidget* fuente, const QPoint& agarre);
    // The drag Arrastra runs: the source's picture under the pointer wherever it
    // goes; where nothing takes it (a field button over the trash strip or the
    // background, any control that takes no drop) the picture alone, never a
    // "no drop" sign.
    QDrag* CreaArrastre(QWidget* fuente, const QPoint& agarre);
    void PonIconoQuitar(const QPixmap& icono) { iconoQuitar_ = icono; }

signals:
    // A label's content changed by a drop or a removal.
    void etiquetaCambiada(EtiquetaCampo* etiqueta);

private:
    QHash<QString, QPointer<BotonCampo>> botones_;
    QHash<QString, QPointer<EtiquetaCampo>> etiquetas_;
    QPixmap iconoQuitar_;
};

// A field button: its objectName is the field, its Tag the group letter, its colour
// tells dimension from measure. Pressing the mouse on it starts dragging it (a click
// does nothing else); a disabled button cannot be dragged.
class BotonCampo : public QPushButton {
    Q_OBJECT
public:
    BotonCampo(TableroArrastre* tablero, const QString& nombre, const QString& titulo, const QString& tag,
               quint32 color, QWidget* padre = nullptr);
    QString Tag() const { return tag_; }
    quint32 Color() const { return color_; }

    // At least the minimum size the builder gives it, and as wide as its caption
    // needs, with room to spare: a longer caption (a sub-classification's title)
    // widens it rather than being cut.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    TableroArrastre* tablero_;
    QString tag_;
    quint32 color_;
};

// A level, measure or filter-field label: a state (caption, Tag, field colour) and a
// background that shows the state or, while something is dragged over it, the
// highlight. Filled, it can be dragged.
class EtiquetaCampo : public QLabel {
    Q_OBJECT
public:
    EtiquetaCampo(TableroArrastre* tablero, const QString& nombre, const ReglaEtiqueta& regla, quint32 colorTexto,
                  QWidget* padre = nullptr);

    const EstadoEtiqueta& Estado() const { return estado_; }
    // Puts a state and shows it at rest (no highlight).
    void PonEstado(const EstadoEtiqueta& e);
    void Vacia() { PonEstado(EstadoEtiqueta{}); }
    bool EstaVacia() const { return estado_.Vacia(); }
    QString Tag() const { return estado_.tag; }
    // The background now shown (the highlight while something is over it).
    // Kept for tests.
    quint32 Fondo() const { return fondo_; }

    // The drag notifications, callable with any payload: entering highlights,
    // leaving restores, dropping fills (and empties a source label) or restores.
    void AlEntrar(const QMimeData* datos);
    void AlSalir();
    bool AlSoltar(const QMimeData* datos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void PintaFondo(quint32 color);
    bool Visible() const;

    TableroArrastre* tablero_;
    ReglaEtiqueta regla_;
    quint32 colorTexto_;
    EstadoEtiqueta estado_;
    quint32 fondo_ = kColorBlanco;
};

// The trash strip: a dragged label dropped here is emptied.
class BasuraCampos : public QLabel {
    Q_OBJECT
public:
    // Shows "<titulo>- - - ]" with up to `guiones` dashes: as many as its width
    // takes, so the closing bracket always shows; never narrower than the caption
    // without dashes.
    BasuraCampos(TableroArrastre* tablero, const QString& nombre, const QString& titulo, int guiones,
                 QWidget* padre = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Rotula();

    TableroArrastre* tablero_;
    QString titulo_;
    int guiones_;
};

// A drag over the trash strip or a builder's background: taken as a move when it
// would empty a label, ignored otherwise.
void AceptaSiQuitaria(const TableroArrastre* tablero, QDragMoveEvent* e);

// The stylesheet colour of a 0xRRGGBB value.
QString ColorCss(quint32 rgb);
