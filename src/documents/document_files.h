#pragma once

// The documents of a set on disk and in memory: the header files of the two sides
// ("fakturaer_s.dat", "fakturaer_k.dat", 76-byte records), the lines files
// ("fakturavarer_s.dat", "fakturavarer_k.dat") and the text files ("fakturastr_s.dat",
// "fakturastr_k.dat"), both Name=Value lines keyed by the document id; the lookups every document
// routine uses. The purchase side holds kinds 2 and 3 (and the display kind 11, a purchase order);
// the sales side every other kind (ErKoebsside); the side's files are named by
// documents/document_sides.h, which comes with this header. A folder argument is a set folder
// ending in its separator.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "documents/document_sides.h"
#include "foundation/document_lists.h"
#include "foundation/record_lists.h"

namespace kvist {

class HashedTextList;

// The side's header list and text list.
TFakturaListe& BilagsListe(int art, TFakturaListe& salg, TFakturaListe& koeb);
HashedTextList& BilagsTekstliste(int art, BilagTekster& tekster);
const HashedTextList& BilagsTekstliste(int art, const BilagTekster& tekster);

// Loads both header files and both text files of the folder into the lists (IndlaesBilag),
// replacing what they held; a missing file leaves its list empty. A file that cannot be read, and a
// header or texts file with damage (FakturafilFejl, BilagstekstfilFejl), is not loaded: its step text ("indlæsning af bilag
// (<file>)") and what was wrong are appended to fejlTrin, and the next file is tried. True when
// every file was loaded.
bool IndlaesBilag(const QString& mappe, TFakturaListe& salg, TFakturaListe& koeb, BilagTekster& tekster,
                  QStringList& fejlTrin);

// What the side's header file of the folder tells of its counters: the highest id given and the
// highest number of a posted document (0 each for a file missing, holding none, or a link or no
// regular file). Throws FileError when the file cannot be read.
struct TBilagshoejder {
    qint64 id = 0;
    qint64 nr = 0;
};
TBilagshoejder Bilagshoejder(const QString& mappe, int art);

// Appends one header to the end of the file (created when missing) (TilfoejFakturaPost). A torn
// record at the end is overwritten, so every record stays on its 76-byte boundary. Throws
// FileError naming the file when it cannot be written.
void TilfoejFakturaPost(const TFakturaRec& rec, const QString& filnavn);

// Index of the first header with that id; -1 when none (FindBilagId).
int FindBilagId(qint32 id, const TFakturaListe& liste);
// Overwrites the header with rec's id; false when the list has none (OpdaterBilagIListe).
bool OpdaterBilagIListe(const TFakturaRec& rec, TFakturaListe& liste);
// Copies the first header with that number into rec; when none, only rec.Fakturanr becomes 0 and
// the rest of rec is left as it was (FindFaktura).
void FindFakturaKopi(qint32 nr, const TFakturaListe& liste, TFakturaRec& rec);
// True when a header carries that invoice number (FakturanrFindes).
bool FakturanrFindes(qint32 nr, const TFakturaListe& liste);
// The highest invoice number, compared as unsigned; 0 for an empty list (HoejesteFakturanr).
quint32 HoejesteFakturanr(const TFakturaListe& liste);
// True when the header with that id exists and has no number yet (ErBilagUbogfoert).
bool ErBilagUbogfoert(qint32 id, const TFakturaListe& liste);

// The id of a new document of the side (NaesteBilagId): the last id stored in the folder's status
// ("SidsteSFakID" or "SidsteKFakID") plus one, where a linked next year's higher value wins (its
// folder given in nytAarMappe, empty when none). Without a stored number: the list sorted by id
// (it keeps that order) and its last id plus one, 1 for an empty list.
qint32 NaesteBilagId(int art, const QString& mappe, const QString& nytAarMappe, TFakturaListe& liste);
// Stores the id under the side's key in the folder's status (GemSidsteBilagId), then has the linked
// next year's key raised to at least the id through nytAar (unset: no linked year).
void GemSidsteBilagId(qint32 id, int art, const QString& mappe,
                      const std::function<void(const QString& noegle, qint64 vaerdi)>& nytAar = {});
// The number the next posted document of the side gets (NaesteFakturanr); nothing is stored.
// Sales: sidsteFaktura (the set's "last invoice number" as shown) or, when that is no number, the
// highest number of the sales list; purchases: status "SidsteKoebsFak" of the folder or the highest
// of the purchase list; plus one, then passed through nytAar (the linked next year's rule; unset:
// none).
qint64 NaesteFakturanr(int art, const QString& sidsteFaktura, const QString& mappe, const TFakturaListe& salg,
                       const TFakturaListe& koeb, const std::function<qint64(int art, qint64 foreslaaet)>& nytAar = {});

// The lines text of a document from the side's lines file of the folder (HentFakturalinjer): the
// comma text of its lines, each line padded with empty fields to 19; empty when the file is
// missing or has no entry. Throws FileError when the file cannot be read.
QString HentFakturalinjer(qint32 id, int art, const QString& mappe);
// HentFakturalinjer for many documents, reading only their entries: a lines file keeps its entries
// in the order of their ids (a new document's id is higher than any before it, and its entry is
// added at the end), so each entry is found by halving the file, or straight after the entry found
// before it, with a few blocks read. A file where an id cannot be found so (an entry out of that
// order, or none) is then read whole, once, and looked up as HentFakturalinjer does. Each side's
// file stays open while the reader lives. Throws FileError when a file cannot be read.
class TFakturalinjeLaeser {
public:
    explicit TFakturalinjeLaeser(const QString& mappe);
    ~TFakturalinjeLaeser();
    TFakturalinjeLaeser(const TFakturalinjeLaeser&) = delete;
    TFakturalinjeLaeser& operator=(const TFakturalinjeLaeser&) = delete;
    QString Hent(qint32 id, int art);
    // How many bytes of the files have been read so far.
    qint64 LaesteBytes() const;

private:
    struct Side;
    QString m_mappe;
    Side* m_sider[2] = {nullptr, nullptr};
};
// Stores lines under the id in the side's lines file of the folder; empty lines remove the entry
// (GemFakturalinjer).
void GemFakturalinjer(qint32 id, int art, const QString& mappe, const QString& linjer);
// The bytes GemFakturalinjer would write, the file left as it is. Throws FileError when the file
// cannot be read.
QByteArray FakturalinjeBytes(qint32 id, int art, const QString& mappe, const QString& linjer);
// Loads the file when it exists, sets the entry named by the decimal id (an empty value removes
// it) and writes the file whole (GemNavnVaerdi).
void GemNavnVaerdi(qint32 id, const QString& filnavn, const QString& vaerdi);
// When the file exists: takes out the entry with that name, giving its value in gammelVaerdi
// (empty when there was none), and writes the file whole. A missing file leaves gammelVaerdi as it
// is and creates nothing (FjernNavnVaerdi).
void FjernNavnVaerdi(const QString& filnavn, const QString& navn, QString& gammelVaerdi);

// The 18 text fields of a document; field 15 is "1" when a webshop order was paid by card.
using TFakturaTekster = std::array<QString, 18>;
// Sets the comma text of the 18 fields under the id in the side's text list and writes the list
// whole to the side's text file of the folder (GemFakturaTekster).
void GemFakturaTekster(qint32 id, int art, const TFakturaTekster& felter, const QString& mappe,
                       BilagTekster& tekster);
// Sets the fields under the id in the side's text list only, as GemFakturaTekster sets them.
void SaetFakturaTekster(qint32 id, int art, const TFakturaTekster& felter, BilagTekster& tekster);
// The texts of a document (HentFakturaTekster): from the side's list when andenMappe is empty, else
// from the side's text file of that folder (a missing file throws FileError). False when the entry
// is missing or empty, and felter is left as it is; otherwise field k is set for every k the entry
// has (field 0 always).
bool HentFakturaTekster(qint32 id, int art, const QString& andenMappe, const BilagTekster& tekster,
                        TFakturaTekster& felter);

} // namespace kvist
