#pragma once
// The rows of the document file and of the settings file whose object kind
// is not built yet, each with the issue that will attach it. The lists live
// in app/offenezeilen.cpp, one line a row: the developer who attaches a row
// deletes its line there. A test checks after the program's start-up that
// every listed row is unattached and every unlisted row attached, so the
// lists are empty once every object kind has landed.
#include "app/dokumentregister.h"
#include "app/einstellungen.h"

#include <vector>

/// A document block whose owner does not exist yet.
struct Offenerdokumentblock {
    Dokumentblock block; ///< the block
    int issue;           ///< the issue that attaches it
    const char* name;    ///< what it holds, as the user is told ("Legende der Rammsondierungen")
};

/// A record table or count-line text of the document whose owner does not
/// exist yet.
struct Offenerdokumentsatz {
    int satzart;      ///< a Satzart, or -1 for a count-line text
    int zeilentext;   ///< a Zeilentext, or -1 for a record table
    int issue;        ///< the issue that attaches it
    const char* name; ///< what it holds
};

/// A settings block whose owner does not exist yet.
struct Offenereinstellungsblock {
    Einstellungsblock block; ///< the block
    int issue;               ///< the issue that attaches it
    const char* name;        ///< what it holds
};

const std::vector<Offenerdokumentblock>& offenedokumentbloecke();
const std::vector<Offenerdokumentsatz>& offenedokumentsaetze();
const std::vector<Offenereinstellungsblock>& offeneeinstellungsbloecke();

/// The user's name of a document block that cannot be read yet; an empty
/// text when the block is not listed.
QString offenerblockname(Dokumentblock block);
