#pragma once

// What a run of document outputs reads once and keeps while the run lasts: each layout file, read
// and upgraded; the label file in use and whether it is the user's own copy; and a reader of each
// set folder's lines files, which finds a document's lines without reading the whole file. The
// window makes one for each print action (the marked documents of one "Lav PDF" share it); a print
// source without one reads all of it again for each document. Nothing the run writes (marks,
// texts of a mailed document) is kept here.

#include <QString>

#include <map>
#include <memory>
#include <optional>

#include "sets/set_files.h"

namespace kvist {

class TFakturalinjeLaeser;

class TUdskriftLager {
public:
    TUdskriftLager();
    ~TUdskriftLager();
    TUdskriftLager(const TUdskriftLager&) = delete;
    TUdskriftLager& operator=(const TUdskriftLager&) = delete;

    // The layout file's lines, upgraded as every read of a layout upgrades them (OpgraderDesignfil
    // for a document layout, etiketark is a label sheet's ".etk" that is taken as it is). Throws
    // FileError naming the file; a file that failed is tried again at the next call.
    const NavnVaerdiListe& Layout(const QString& fil, bool etiketark);
    // The label file in use (LaesEtiketfil). Throws FileError.
    const NavnVaerdiListe& Etiketfil();
    // True when the label file in use is the user's own copy in "Brugerdata".
    bool BrugerEtiketfil();
    // The lines text of a document of the set in mappe (as HentFakturalinjer gives it). Throws
    // FileError.
    QString Fakturalinjer(qint32 id, int art, const QString& mappe);

private:
    std::map<QString, NavnVaerdiListe> m_layouts;
    std::optional<NavnVaerdiListe> m_etiketter;
    std::optional<bool> m_brugerEtiketter;
    std::map<QString, std::unique_ptr<TFakturalinjeLaeser>> m_linjer;
};

} // namespace kvist
