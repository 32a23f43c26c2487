#pragma once

// The VAT codes the posted journal lines use, kept with the set. The opening's check of "moms.dat"
// names a code the posted lines use and the file lacks; to know them without reading the journal
// archive "kladder.dat" (every line ever posted) at every opening, each run that appends lines to
// the archive stores the codes of all the archive's lines under the status key
// kArkivMomskoderNoegle, in the run's own status write, with the archive's size they were taken
// from. A set without the key (made by an older version, or its status.dat rewritten without it),
// or whose archive has another size since (a program that does not know the key posted into it),
// is read from the archive instead; the opening then keeps what it read.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace kvist {

inline const QString kArkivMomskoderNoegle = QStringLiteral("ArkivMomskoder");
inline const QString kArkivMomskoderStoerrelseNoegle = QStringLiteral("ArkivMomskoderStoerrelse");

// The longest VAT code the check names: longer ones are no code of "moms.dat".
inline constexpr qsizetype MaksArkivMomskode = 10;

// The VAT codes used, in order of first use, each once whatever its letter case.
class TArkivMomskoder {
public:
    // Adds the code of a posted line (field 6 of the archive's comma text, trimmed): none when it
    // is empty, longer than MaksArkivMomskode or holds a control character.
    void tilfoej(const QString& kode);
    // Adds the codes of posted lines (the archive's lines).
    void tilfoejLinjer(const QStringList& linjer);
    bool indeholder(const QString& kode) const;
    const QStringList& koder() const { return m_koder; }
    // The status key's value (never empty, so the key stays when no line has a code), and back (a
    // value no run wrote gives the codes it can).
    QString vaerdi() const;
    static TArkivMomskoder fraVaerdi(const QString& vaerdi);

private:
    QStringList m_koder;
    QStringList m_store; // m_koder in upper case, for the look-up
};

// The codes of every line of the archive file, read block by block (the file is not held whole).
// Throws FileError when it cannot be read.
TArkivMomskoder LaesArkivetsMomskoder(const QString& fil);

// The codes status.dat keeps (its Name=Value lines) when they were taken from an archive of the
// size the archive has now; none otherwise.
std::optional<TArkivMomskoder> GemteArkivMomskoder(const QStringList& status, qint64 arkivStoerrelse);

// The status keys that keep the codes of an archive of the given size.
std::vector<std::pair<QString, QString>> ArkivMomskodeNoegler(const TArkivMomskoder& koder, qint64 arkivStoerrelse);

} // namespace kvist
