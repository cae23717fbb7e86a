#pragma once
// File and program services: free file names, temporary names, copying and
// deleting.
#include <QString>

/// Folder of `dateiname` + "Noname" + i + its extension, for the first
/// i = 0, 1, 2, ... for which no such file exists.
QString freiernonamedateiname(const QString& dateiname);
