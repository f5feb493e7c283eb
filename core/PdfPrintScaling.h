#pragma once
// PDF viewers scale a page to the printer's printable area by default, which would shrink
// the report's fixed A4 layout. The viewer preference /PrintScaling /None asks them to
// print it at its own size.

#include <QByteArray>

// The PDF with that preference in its catalog, added as an incremental update at the end
// of the file (the original bytes stay as they are). A file whose last trailer or catalog
// is not found, or that already has an update chain, is returned unchanged.
QByteArray WithoutPrintScaling(const QByteArray& pdf);
