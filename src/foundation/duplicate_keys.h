#pragma once

// A key written twice in a keyed file: one helper for every such file. It meets the records'
// keys (letter case ignored where the file's readers ignore it), names each record whose key an
// earlier record has, and gives it a new key by the caller's rule ("Navn (2)", "KODE-2"), which no
// key of the file or given before has, or leaves it to be joined with the first.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kvist {

class BeskedSvarer;

// A new key made of the key written twice and a count from 2 up; empty when the rule has no more.
using TNyNoegleRegel = std::function<QString(const QString& noegle, int n)>;
// "Navn (2)", "Navn (3)", ...: a name the user gave.
QString NoegleMedParentes(const QString& noegle, int n);
// "KODE-2", "KODE-3", ...: a code or number.
QString NoegleMedBindestreg(const QString& noegle, int n);

// A record whose key an earlier record has.
struct TDobbeltNoegle {
    qsizetype indeks = -1;  // the record, as the caller counts (a line's index from 0)
    qsizetype foerste = -1; // the first record with the key
    QString noegle;         // the key as this record writes it
    QString foersteNoegle;  // the key as the first record writes it (another letter case, maybe)
    QString nyNoegle;       // the key it is kept under; empty: it is joined with the first
    friend bool operator==(const TDobbeltNoegle&, const TDobbeltNoegle&) = default;
};

// The keys of a file's records, met one record at a time.
class TNoegler {
public:
    // Without a rule a record met twice gets no new key (it is to be joined with the first).
    explicit TNoegler(Qt::CaseSensitivity cs = Qt::CaseSensitive, TNyNoegleRegel regel = {});
    // Keys compared as foldning gives them, where a file's readers compare so (QString::toUpper).
    TNoegler(std::function<QString(const QString&)> foldning, TNyNoegleRegel regel);

    // A key no new key may take: every key of the file before its records are met, so a later
    // record keeps its own key; or a key kept elsewhere.
    void reserver(const QString& noegle);
    // The record indeks with its key: nothing when no record met before has it; else the double,
    // with the rule's first new key that no key met, reserved or given has (taken from here on).
    std::optional<TDobbeltNoegle> moed(qsizetype indeks, const QString& noegle);
    // The rule's first new key for noegle that no key met, reserved or given has, taken from here
    // on; empty when the rule has none left (or there is no rule).
    QString nyNoegle(const QString& noegle);
    // A record with the key has been met (a given new key counts).
    bool har(const QString& noegle) const;

private:
    QString foldet(const QString& noegle) const;

    Qt::CaseSensitivity m_cs;
    std::function<QString(const QString&)> m_foldning;
    TNyNoegleRegel m_regel;
    QHash<QString, std::pair<qsizetype, QString>> m_moedt; // folded key: the first record and its spelling
    QSet<QString> m_taget;                                  // folded keys no new key may take
};

// The key of a line; none for a line without one (blank, a page break, a line of another kind).
using TLinjenoegle = std::function<std::optional<QString>(const QString& linje)>;
// The name before the first "=" of a Name=Value line; none when there is no "=" or no name.
std::optional<QString> NavnVaerdiNoegle(const QString& linje);
// The Name=Value line with noegle for its name.
QString MedNavnVaerdiNoegle(const QString& linje, const QString& noegle);

// The record of a row chosen in a list of a keyed Name=Value file, by its identity: the line the row
// was listed from (linje) where it still stands; else, when ellerNavn, the first line of the name
// (case ignored), as a row that has no line yet (or one changed since) is found. -1: none.
qsizetype FindValgtLinje(const QStringList& linjer, const QString& linje, const QString& navn, bool ellerNavn = true);

// The lines whose key an earlier line has, in file order (indeks and foerste: the lines' indices).
// A new key avoids every key of the file.
std::vector<TDobbeltNoegle> FindDobbelteNoegler(const QStringList& linjer, const TLinjenoegle& noegle,
                                                Qt::CaseSensitivity cs, const TNyNoegleRegel& regel);

// The lines mended: each double with a new key gets it (saetNoegle(linje, nyNoegle)); each one
// without is joined into the first line of its key (foej(foerste, senere)) and left out.
QStringList RetDobbelteNoegler(QStringList linjer, const std::vector<TDobbeltNoegle>& dobbelte,
                               const std::function<QString(const QString& linje, const QString& nyNoegle)>& saetNoegle,
                               const std::function<QString(const QString& foerste, const QString& senere)>& foej = {});

// A double as a finding names it: 'linje 5 har navnet "Bank", der står der allerede (linje 2)',
// with the first line's spelling when it differs ('(linje 2 som "BANK")'), then "; " and foelge
// when given. hvadNoegle names the key ("navnet", "dagen"); a long key is cut.
QString DobbeltNoegleFund(const TDobbeltNoegle& d, const QString& hvadNoegle, const QString& foelge = {});
// The finding's usual consequences: 'søgningen beholdes som "Bank (2)"', and the lines joined.
QString BeholdesSom(const QString& hvadPost, const QString& nyNoegle);
QString LinjerneLaegesSammen();

// A file read whole whose lines have keys written twice.
struct TDobbeltNoegleFil {
    QString fil;                        // its path
    QByteArray bytes;                   // as read: what "Ja" keeps a copy of
    QStringList linjer;                 // as read
    std::vector<TDobbeltNoegle> dobbelte;
    QStringList fund;                   // one finding a double
    QStringList rettet;                 // the lines with every double mended
    bool skadet() const { return !dobbelte.empty(); }
};

// Reads a text file (none: no doubles) and finds its doubles; the findings name the key as
// hvadNoegle and a record kept under a new key as hvadPost. Throws FileError when it cannot be
// read.
TDobbeltNoegleFil UndersoegDobbelteNoegler(const QString& fil, const TLinjenoegle& noegle, Qt::CaseSensitivity cs,
                                           const TNyNoegleRegel& regel, const QString& hvadNoegle,
                                           const QString& hvadPost);
// The same for a Name=Value file whose names compare without regard to case, a later record kept
// as "Navn (2)".
TDobbeltNoegleFil UndersoegDobbelteNavne(const QString& fil, const QString& hvadPost);

// The question for such a file when it is read (title "Beskadiget fil", Yes and No, No the
// default): the file "er beskadiget" with its findings, hvadNu (what the program does with it as
// it stands), what "Ja" does (a copy of the file beside it, then hvadJa) and that "Nej" leaves it.
// Logged. Yes: the copy is kept and the mended lines written; true. No: false, nothing written. A
// copy or write that fails is told; false.
bool SpoergOmDobbelteNoegler(const TDobbeltNoegleFil& f, const QString& hvadNu, const QString& hvadJa,
                             BeskedSvarer& svarer);

} // namespace kvist
