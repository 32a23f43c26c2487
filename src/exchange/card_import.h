#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/import_source.h"

// The card import: source lines into card lines of the open set's card index, each checked against
// the cards that were there before the import (number, name, e-mail, phone) with the user deciding
// what a likely duplicate becomes, and card numbers and debtor/creditor numbers taken from the
// source when they are free and valid, else allocated.

namespace kvist {

struct KortLister;

// The mapping columns of the card import and the card field each fills.
inline constexpr int KortImportKolonner = 23;
const std::array<int, KortImportKolonner>& KortImportFelter();
QStringList KortImportKolonnetitler();

// The card kind chosen in the dialog.
enum TKortImportType : int { KortImportDebitor = 0, KortImportKreditor = 1, KortImportIntet = 2 };

// What the user decides for a likely duplicate (the dialog's choice codes).
enum TDubletValg : int { DubletOpret = 0, DubletRet = 1, DubletSpring = 2, DubletAfbryd = 3 };

// The numbers of one preview or import: card numbers from 1 and debtor/creditor numbers from
// 100001, never one in use in the set or taken earlier in the run. A number is its key's
// (foundation/record_keys.h: "010" and "+10" are 10, taken once) and is given as the number alone.
class TKortnummerTildeling {
public:
    // The numbers in use, as the set holds them (a text that is no whole number counts as 0).
    void IndlaesBrugte(const QStringList& kortnumre, const QStringList& debKredNumre);
    // Counters back to their start and room for one number of each per source line.
    void Nulstil(int antalLinjer);
    // The source's card number when it is a card number's key (1 to 4294967295) and free, else the
    // next free number from the counter.
    QString Kortnummer(const QString& tekst);
    // The source's debtor/creditor number when it is a whole number from 100000 to 3112999999 and
    // free, else the next free number from the counter.
    QString DebKredNummer(const QString& tekst);

private:
    struct Koersel {
        std::vector<qint64> pladser;
        std::unordered_map<qint64, int> antal;
        int brugt = 0;
        void nulstil(int n);
        bool har(qint64 v) const;
        void tilfoej(qint64 v);
    };
    static QString tildel(std::optional<qint64> kilde, qint64& taeller, Koersel& koersel,
                          const std::unordered_set<qint64>& brugte);

    qint64 m_kortTaeller = 0;
    qint64 m_debKredTaeller = 100000;
    Koersel m_kort, m_debKred;
    std::unordered_set<qint64> m_brugteKort, m_brugteDebKred;
};

// A likely duplicate as the question shows it: the stored card and the line to import, each as
// "Nr.:  ...\rNavn:  ...\rE-mail:  ...\rTlf.:  ...\rAdresse: ..., postal code town".
struct TKortDublet {
    QString Kartotek;
    QString Import;
};

// The question for a likely duplicate: the user's choice, and whether it stands for the rest of
// the import.
using KortDubletSpoerg = std::function<int(const TKortDublet&, bool& gentag)>;

struct TKortImportValg {
    std::array<QString, KortImportKolonner> Kolonner; // the mapping cells
    int Type = KortImportDebitor;
    QString Gruppe;
    bool PostnrManuelt = false; // "PNImpManuel" is "1": postal codes are taken as they are
    // The town of a postal code; may be empty.
    std::function<QString(const QString&)> Postdistrikt;
};

struct TKortImportResultat {
    QStringList Linjer;   // the card lines made or updated, in source order
    bool Afbrudt = false; // stopped by the user: no card was stored
};

// The duplicate search over the cards that existed before the import.
class TKortDubletter {
public:
    explicit TKortDubletter(const QStringList& kortListe);
    // The index of the first matching card (number, name without regard to case, e-mail, phone
    // without blanks), or -1.
    int Find(const QStringList& felter) const;

private:
    const QStringList& m_kort;
    std::unordered_map<QString, int> m_nr, m_navn, m_tlf;
};

// Imports the source lines into k.KortListe (and k.KortSoegeresultat, the lines made). The numbers
// allocated are added to k.BrugteKortnr and k.BrugteDebKredKonti, also when the user stops. stop is
// asked before every line (and may let the window run); fremdrift is told the line's number.
TKortImportResultat ImporterKort(const TImportKilde& kilde, const TKortImportValg& valg, KortLister& k,
                                 const KortDubletSpoerg& spoerg, const std::function<bool()>& stop = {},
                                 const std::function<void(int)>& fremdrift = {});

// The preview rows of the first lines (at most graense): the mapping's values, the town from the
// postal code when it is empty, and, while the card index holds fewer than 100 cards, the numbers
// and group the import would give.
std::vector<QStringList> KortImportVisning(const TImportKilde& kilde, const TKortImportValg& valg, const KortLister& k,
                                           int graense);

} // namespace kvist
