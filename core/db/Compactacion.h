#pragma once
#include <QString>

namespace Compactacion {
// Compacts a database file that nobody holds open: any leftover temporary file is
// removed, the database is copied compacted into the temporary file, the copy is
// checked, and only then renamed over the original. On any failure the original
// stays as it was, the temporary file is removed and ErrorBD is thrown.
void CompactaArchivo(const QString& ruta, const QString& temporal);
}  // namespace Compactacion
