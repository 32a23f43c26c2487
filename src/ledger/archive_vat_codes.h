#pragma once

// The VAT codes the posted journal lines use, kept with the set. The opening's check of "moms.dat"
// names a code the posted lines use and the file lacks; to know them without reading the journal
// archive "kladder.dat" (every line ever posted) at every opening, each run that appends lines to
// the archive stores the codes of all the archive's lines under the status key
// kArkivMomskoderNoegle, in the run's own status write. A set without the key (made by an older
// version, or its status.dat rewritten without it) is read from the archive instead.

#include <QString>
#include <QStringList>

namespace kvist {

inline const QString kArkivMomskoderNoegle = QStringLiteral("ArkivMomskoder");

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

} // namespace kvist
