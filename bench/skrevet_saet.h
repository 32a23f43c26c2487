#pragma once

// A benchmark's set must be one the program could have written. These make and check that: a new
// set made from the shipped templates as the start dialog makes one (NytRegnskabFraSkabeloner,
// with the dialog's defaults), a set's documents posted through the program's own document posting
// run, the journal archive converted by the program's own conversion and compared with the posting
// files, and the set opened as the window opens it (every check of damage) and put through the
// integrity check, all of which must find nothing.

#include "bench_faelles.h"
#include "bogfoert_historik.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/integrity.h"
#include "ledger/journal_line.h"
#include "ledger/journal_to_postings.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/document_posting_run.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

namespace kvist::bench {

// A new set in the data folder rod, made as the start dialog makes one from the shipped templates
// (the standard chart, the base currency DKK): named navn, its year from start (a day count) to the
// day before the same date a year later, its company name firma. Gives the set's folder (ending in
// the separator); empty, after printing what went wrong, when it could not be made or its making
// said anything at all.
inline QString NytSaet(const QString& rod, const QString& navn, double start, const QString& firma) {
    const TOpretRegnskab v =
        NytRegnskabFraSkabeloner(navn, rod, QStringLiteral(KVIST_RESOURCES "/"), start,
                                 QDateToSerial(SerialToQDate(start).addYears(1).addDays(-1)), QStringLiteral("DKK"));
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    QString mappe, stempel;
    QStringList fejl;
    try {
        QDir().mkpath(rod);
        if (OpretRegnskab(v, mappe, stempel, stille) && stille.beskeder().isEmpty()) {
            SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Firmanavn"), firma);
            return mappe;
        }
    } catch (const KvistError& e) {
        fejl << e.message();
    }
    std::fprintf(stderr, "Sættet %s kunne ikke oprettes i %s:\n%s\n", qPrintable(navn), qPrintable(rod),
                 qPrintable((stille.beskeder() + fejl).join(u'\n')));
    return {};
}

// Opens the set as the window opens it (the pre-open check with every check of damage, then the
// opening) into r; every message shown or question asked is a finding.
inline QStringList AabnSomVinduet(const QString& mappe, const QString& navn, TRegnskab& r) {
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    int version = 0;
    QStringList fund;
    if (!ForberedAabning(mappe, navn, false, version, stille, &r.Adgangskode) ||
        !AabnRegnskab(navn, mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, stille).aabnet)
        fund << QStringLiteral("sættet kunne ikke åbnes");
    return fund + stille.beskeder();
}

// The set opened as the window opens it and then put through the integrity check: what either
// found (nothing, for a set the program could have written).
inline QStringList TjekSkrevetSaet(const QString& mappe, const QString& navn) {
    QStringList fund;
    {
        auto r = std::make_unique<TRegnskab>();
        fund = AabnSomVinduet(mappe, navn, *r);
        r->Laas.frigiv();
    }
    StilleSvarer tjek(StilleSvarer::Politik::Standardknap);
    if (!TjekRegnskab(mappe, false, tjek)) fund << QStringLiteral("tjek af regnskabet fejlede");
    return fund + tjek.beskeder();
}

// Every sales document of the set that has no number posted through the program's document
// posting run, as a user posts them: on their own date (one run of the documents page's "Bogfør"
// a day, in date order), with the setting that warns about a debtor's overdue balance off (the
// generated customers never pay). Gives what went wrong, and any question the run asked.
inline QStringList BogfoerAlleSalgsbilag(const QString& mappe, const QString& navn) {
    auto r = std::make_unique<TRegnskab>();
    QStringList fund = AabnSomVinduet(mappe, navn, *r);
    if (!fund.isEmpty()) return fund;
    StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
    std::map<double, std::vector<TFakturaRec>> dage;
    for (const TFakturaRec& rec : r->Salgsbilag.Poster())
        if (rec.Fakturanr == 0) dage[rec.Dato].push_back(rec);
    TFakturalinjeLaeser laeser(mappe);
    for (const auto& [dag, valgte] : dage) {
        TBilagsbogfoeringsValg valg;
        valg.IDag = dag;
        valg.AdvarDebitorsaldo = false;
        valg.Valutafil = QStringLiteral(KVIST_RESOURCES "/valuta.dat");
        const std::unique_ptr<TBilagsbogfoeringsKoersel> kb = LavBilagsbogfoering(*r, svarer, valg);
        const TMarkeretResultat res = BogfoerMarkeredeBilag(
            valgte, [&laeser](const TFakturaRec& rec) { return laeser.Hent(rec.Id, rec.Type); }, *kb->Bilag);
        if (res.Bogfoerte.size() != valgte.size() || res.SkrivFejlet || !svarer.beskeder().isEmpty()) {
            fund << QStringLiteral("%1 af %2 bilag bogført").arg(res.Bogfoerte.size()).arg(valgte.size())
                 << res.Rapport.left(2000);
            break;
        }
    }
    r->Laas.frigiv();
    return fund + svarer.beskeder();
}

// The journal archive "kladder.dat" converted by the program's own conversion (as the runs that
// posted its lines did) against the posting files: for each account, the number of records, their
// amounts and their VAT. Every record of the set must come from the archive (no documents posted).
// Gives the accounts that differ. r is the open set (its VAT codes and chart).
inline QStringList ArkivetsAfvigelser(const QString& mappe, const TRegnskab& r) {
    using Sum = std::tuple<qint64, qint64, qint64>; // records, amounts, VAT
    std::map<qint64, Sum> fraArkiv, iFilerne;
    TKonverteringsOpslag opslag;
    opslag.Egenskaber = &r.Egenskaber;
    opslag.Kontoplanen = &r.Kontoplanen;
    StilleSvarer svarer(StilleSvarer::Politik::SomEsc);
    // Read and converted 100,000 lines at a time, so the lines and records never all are in memory.
    QFile arkiv(mappe + QStringLiteral("kladder.dat"));
    if (!arkiv.open(QIODevice::ReadOnly)) return {QStringLiteral("arkivet kan ikke læses")};
    while (!arkiv.atEnd()) {
        QStringList linjer;
        while (linjer.size() < 100000 && !arkiv.atEnd()) {
            QByteArray l = arkiv.readLine();
            while (l.endsWith('\n') || l.endsWith('\r'))
                l.chop(1);
            if (!l.isEmpty()) linjer << fromAnsi(l);
        }
        TKonvertering konv;
        if (!LinjerTilPosteringer(linjer, konv, 0, false, opslag, svarer))
            return {QStringLiteral("arkivet kunne ikke konverteres: ") + svarer.beskeder().join(u' ')};
        for (const TPostering& p : konv.Poster) {
            auto& [n, b, m] = fraArkiv[p.Konto];
            ++n, b += p.Beloeb, m += p.Moms;
        }
        konv.ryd();
    }
    for (const QFileInfo& fi : QDir(mappe).entryInfoList({QStringLiteral("*.dat")}, QDir::Files)) {
        bool tal = false;
        const qint64 konto = fi.completeBaseName().toLongLong(&tal);
        if (!tal) continue;
        GennemloebPosteringsblokke(fi.filePath(), [&](const char* poster, int antal) {
            for (int j = 0; j < antal; ++j) {
                const TPostering p = TPostering::laes(poster + qsizetype(j) * TPostering::Stoerrelse);
                auto& [n, b, m] = iFilerne[konto];
                ++n, b += p.Beloeb, m += p.Moms;
            }
            return true;
        });
    }
    QStringList fund;
    for (const auto& [konto, sum] : fraArkiv)
        if (iFilerne[konto] != sum)
            fund << QStringLiteral("konto %1: arkivet giver %2 poster, %3 øre, moms %4; filen har %5, %6, %7")
                        .arg(konto)
                        .arg(std::get<0>(sum))
                        .arg(std::get<1>(sum))
                        .arg(std::get<2>(sum))
                        .arg(std::get<0>(iFilerne[konto]))
                        .arg(std::get<1>(iFilerne[konto]))
                        .arg(std::get<2>(iFilerne[konto]));
    for (const auto& [konto, sum] : iFilerne)
        if (!fraArkiv.count(konto) && std::get<0>(sum) > 0)
            fund << QStringLiteral("konto %1: %2 poster, som arkivet ikke giver").arg(konto).arg(std::get<0>(sum));
    return fund;
}

// A set as posting runs leave it, kept in the temporary folder under navn and version: made as the
// start dialog makes one (company "Bogført ApS"), the history of n posted lines written into it
// (their texts by tekst, see SkrivBogfoertHistorik), then checked: its archive converted by the
// program's own conversion must give its posting files, and it must open as the window opens it
// and pass the integrity check. Gives the set's folder; empty, after printing what was found, when
// it could not be made.
inline QString SikrBogfoertSaet(const QString& navn, const char* version, qint64 n, double start, double slut,
                                const std::function<QString(qint64)>& tekst = {}) {
    const QString rod = SikrSaet(navn, version, [&](const QString& mappe) {
        const QString saetNavn = QStringLiteral("Bogført");
        const QString saet = NytSaet(mappe + QStringLiteral("data/"), saetNavn, start, QStringLiteral("Bogført ApS"));
        if (saet.isEmpty()) return false;
        SkrivBogfoertHistorik(saet, n, start, slut, tekst);
        QStringList fund;
        {
            auto r = std::make_unique<TRegnskab>();
            fund = AabnSomVinduet(saet, saetNavn, *r);
            if (fund.isEmpty()) fund = ArkivetsAfvigelser(saet, *r);
            r->Laas.frigiv();
        }
        if (fund.isEmpty()) fund = TjekSkrevetSaet(saet, saetNavn);
        if (!fund.isEmpty()) {
            std::fprintf(stderr, "Sættet er ikke et, programmet kunne have skrevet:\n%s\n",
                         qPrintable(fund.join(u'\n').left(3000)));
            return false;
        }
        writeFileAtomic(mappe + QStringLiteral("saet.txt"), QFile::encodeName(saet));
        return true;
    });
    if (rod.isEmpty()) return {};
    QFile f(rod + QStringLiteral("saet.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QFile::decodeName(f.readAll());
}

// The posted set the postings window and the account-card printout read: 500,000 lines of 2025
// (1,000,000 records: the bank holding half, the sales and purchase accounts a quarter each), one
// line in 2,000 a credit note whose text holds "Kreditnota".
constexpr qint64 BogfoertSaetLinjer = 500000;
constexpr double BogfoertSaetStart = 45658; // 1 January 2025
constexpr double BogfoertSaetSlut = 46022;  // 31 December 2025
inline bool ErKreditnota(qint64 linje) {
    return linje % 2000 == 1999;
}
inline qint64 BogfoertSaetKreditnotaer() {
    return BogfoertSaetLinjer / 2000;
}
inline QString SikrBogfoertSaetMedKreditnotaer() {
    return SikrBogfoertSaet(QStringLiteral("bogfoert_500k"), "v1", BogfoertSaetLinjer, BogfoertSaetStart,
                            BogfoertSaetSlut, [](qint64 i) {
                                if (ErKreditnota(i)) return QStringLiteral("Kreditnota %1").arg(i + 1);
                                return i % 2 == 0 ? QStringLiteral("Salg af varer") : QStringLiteral("Varekøb");
                            });
}

// Every byte of the files read once in blocks of 64 KB into one buffer: the cheapest plain read of
// them, the floor of the benchmarks that check or read the files. Gives the bytes read.
inline qint64 LaesFilerRaat(const QStringList& filer) {
    static std::unique_ptr<char[]> buf(new char[64 * 1024]);
    qint64 bytes = 0;
    for (const QString& fil : filer) {
        QFile f(fil);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) continue;
        for (qint64 n; (n = f.read(buf.get(), 64 * 1024)) > 0;)
            bytes += n;
    }
    return bytes;
}

// The regular files of a folder (every file of a set).
inline QStringList FilerIMappe(const QString& mappe) {
    QStringList filer;
    for (const QFileInfo& fi : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden))
        filer << fi.filePath();
    return filer;
}

} // namespace kvist::bench
