#pragma once

// What several benchmarks share: a generated set kept in the temporary folder between runs, posting
// files made record by record (of many accounts from one generator), their plain read (the floor of
// the reading benchmarks), consistent sales documents with their customers, the unpacking of an
// archive into an empty folder, and a reporter that keeps each benchmark's time so that main can
// print it beside its floor.

#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/item_records.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "lifecycle/backup_archive.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kvist::bench {

constexpr double Jan1 = 45292; // 1 January 2024

// The account of file i.
inline qint64 KontoNr(int i) {
    return 1000 + 10 * i;
}

// Record k of account i among antalKonti accounts of posterPrKonto records each: dates ascending
// through the year, set-wide serial numbers interleaved, every seventh on case 3.
inline TPostering LavPost(int i, int k, int antalKonti, int posterPrKonto, std::mt19937_64& rnd) {
    TPostering p;
    p.Dato = Jan1 + (k * 365) / posterPrKonto;
    p.Bilagsnr = static_cast<quint32>(k + 1);
    p.setTekst(QStringLiteral("Bilag %1 konto %2 køb og salg").arg(k + 1).arg(KontoNr(i)));
    p.Konto = static_cast<qint32>(KontoNr(i));
    p.Beloeb = static_cast<qint64>(rnd() % 2000001) - 1000000;
    p.Moms = p.Beloeb / 5;
    p.Nr = static_cast<quint32>(k * antalKonti + i + 1);
    p.Id = static_cast<quint16>(k % 65000);
    p.Sag = (k % 7 == 0) ? 3 : 0;
    return p;
}

// The folder of a generated set in the temporary folder, by name and version: made by byg unless a
// complete one (its "faerdig.txt" written last) is already there from an earlier run. byg says
// whether it made the whole set (a file error it throws says no); only a whole set is marked
// complete. A set that could not be made is removed, a message says so, and the result is empty:
// the benchmark must then stop rather than time a part of a set.
inline QString SikrSaet(const QString& navn, const char* version, const std::function<bool(const QString&)>& byg) {
    const QString mappe = QDir::tempPath() + QStringLiteral("/kvist_bench_%1_%2/").arg(navn, QLatin1String(version));
    const QString faerdig = mappe + QStringLiteral("faerdig.txt");
    if (QFileInfo::exists(faerdig)) return mappe;
    QDir(mappe).removeRecursively();
    QDir().mkpath(mappe);
    std::fprintf(stderr, "Bygger testsæt i %s ...\n", qPrintable(mappe));
    bool bygget = false;
    try {
        bygget = byg(mappe);
        if (bygget) writeFileAtomic(faerdig, "ok");
    } catch (const KvistError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        bygget = false;
    }
    if (bygget) return mappe;
    std::fprintf(stderr, "Testsættet i %s kunne ikke bygges; benchmarken stopper\n", qPrintable(mappe));
    QDir(mappe).removeRecursively();
    return {};
}

// Writes the account's posting file in the folder: n records, record k made by post(k). Gives the
// bytes written.
inline qint64 SkrivKontofil(const QString& mappe, qint64 konto, qint64 n, const std::function<TPostering(qint64)>& post) {
    QByteArray buf(qsizetype(n) * TPostering::Stoerrelse, '\0');
    for (qint64 k = 0; k < n; ++k)
        post(k).skriv(buf.data() + qsizetype(k) * TPostering::Stoerrelse);
    writeFileAtomic(PosteringsfilNavn(konto, mappe), buf);
    return buf.size();
}

// Writes the posting files of antalKonti accounts into the folder, a whole account at a time;
// gives the bytes written and calls hverFil with each file's name.
inline qint64 SkrivPosteringsfiler(const QString& mappe, int antalKonti, int posterPrKonto,
                                   const std::function<void(const QString&)>& hverFil = {}) {
    std::mt19937_64 rnd(20240101);
    qint64 bytes = 0;
    for (int i = 0; i < antalKonti; ++i) {
        bytes += SkrivKontofil(mappe, KontoNr(i), posterPrKonto,
                               [&](qint64 k) { return LavPost(i, int(k), antalKonti, posterPrKonto, rnd); });
        if (hverFil) hverFil(PosteringsfilNavn(KontoNr(i), mappe));
    }
    return bytes;
}

// Every byte of the accounts' posting files read once, block by block (the floor of the benchmarks
// that read them); gives the bytes read.
inline qint64 LaesPosteringsfilerRaat(const QString& mappe, const std::vector<qint64>& konti) {
    static std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
    qint64 bytes = 0;
    for (const qint64 konto : konti) {
        QFile f(PosteringsfilNavn(konto, mappe));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
            bytes += r;
    }
    return bytes;
}

// ---- Consistent sales documents -----------------------------------------------------------------

// The 5 lines of generated document i as comma text, and their net amount: each line one of an
// item at a unit price divisible by 4, so its VAT of 25 % is whole øre and the document's VAT is its
// lines' VAT to the øre. With varer, each line is filled from its item (V0..V4 of SkrivVarer), as
// the document editor marks such a line.
inline QString BilagsLinjer(int i, qint64& netto, bool varer = false) {
    QStringList linjer;
    netto = 0;
    for (int l = 0; l < 5; ++l) {
        const qint64 n = (i % 97 + 1) * 100 + l * 20;
        netto += n;
        QStringList f;
        for (int j = 0; j < 19; ++j)
            f << QString();
        f[0] = QStringLiteral("V%1").arg(l);
        f[1] = QStringLiteral("Vare %1").arg(l);
        f[2] = QStringLiteral("11100");
        f[3] = QStringLiteral("1");
        f[5] = FormatAmount(n);
        f[7] = FormatAmount(n / 4);
        f[8] = FormatAmount(n);
        f[9] = FormatAmount(n + n / 4);
        f[10] = QStringLiteral("25");
        if (varer) f[11] = QStringLiteral("V");
        linjer << SkrivKommatekst(f);
    }
    return SkrivKommatekst(linjer);
}

// The texts of generated document i: its customer's address block, a note, user field 1 and the
// e-mail address, field 15 "0", as GemFakturaTekster writes them.
inline QString BilagsTekster(int i) {
    QStringList f(18);
    const int kunde = i % 100 + 1;
    f[0] = SkrivKommatekst({QStringLiteral("Kunde %1").arg(kunde, 3, 10, QLatin1Char('0')),
                            QStringLiteral("Vej %1").arg(kunde), QStringLiteral("8000 Aarhus C")});
    f[2] = SkrivKommatekst({QStringLiteral("Leveres på lageret")});
    f[4] = QStringLiteral("Ordre %1").arg(i + 1);
    f[15] = QStringLiteral("0");
    f[17] = QStringLiteral("kunde%1@example.dk").arg(kunde);
    return SkrivKommatekst(f);
}

// The 100 customers of the generated documents ("Kunde 001".., debtor numbers 100000..), put in
// the card list with their numbers in use and written to the folder's card files.
inline void SkrivKunder(const QString& mappe, KortLister& kort) {
    kort.KortListe.clear();
    for (int i = 0; i < 100; ++i) {
        QStringList f;
        for (int j = 0; j < AntalKortfelter; ++j)
            f << QString();
        f[0] = QString::number(i + 1);
        f[1] = QStringLiteral("Kunde %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        f[10] = QStringLiteral("Kunder");
        f[19] = QString::number(100000 + i);
        f[21] = QStringLiteral("1");
        kort.KortListe << SkrivKommatekst(f);
        kort.BrugteKortnr.add(f[0]);
        kort.BrugteDebKredKonti.add(f[19]);
    }
    GemKortfiler(mappe, QString(), kort);
}

// The items V0..V4 the generated documents' lines name ("Vare 0".., sales account 11100), written
// to the folder's item file.
inline void SkrivVarer(const QString& mappe) {
    QStringList varer;
    for (int l = 0; l < 5; ++l) {
        QStringList f(kVarefelter);
        f[0] = QStringLiteral("V%1").arg(l);
        f[1] = QStringLiteral("Vare %1").arg(l);
        f[2] = QStringLiteral("11100");
        f[31] = QStringLiteral("000");
        varer << SkrivKommatekst(f);
    }
    GemVarer(mappe, varer);
}

// antal consistent sales documents of 5 lines each for the 100 customers in turn, with ids 1..:
// document i (from 0) dated dato(i) and due 14 days later, numbered nr(i) (0: not yet posted), its
// gross and open amount its lines' net plus their VAT; written to the folder's sales header file,
// lines file and texts file (each document's entry in id order), each posted one with its debtor
// record in the debtor/creditor file as its posting writes it. With kort (the customers of
// SkrivKunder), each customer's card then holds the open amount and the sales of its posted
// invoices, and the card files are written again. Gives the headers; linjer (when given) gets each
// document's lines text. With varer, the lines are filled from the items of SkrivVarer.
inline TFakturaListe SkrivSalgsbilag(const QString& mappe, int antal, const std::function<double(int)>& dato,
                                     const std::function<qint32(int)>& nr, std::vector<QString>* linjer = nullptr,
                                     KortLister* kort = nullptr, bool varer = false) {
    TFakturaListe salg;
    salg.reserve(size_t(antal));
    QStringList linjefil, tekstfil;
    linjefil.reserve(antal);
    tekstfil.reserve(antal);
    TPosteringsListe debKred;
    std::map<quint32, std::pair<qint64, qint64>> kunder; // debtor: open amount, sales without VAT
    for (int i = 0; i < antal; ++i) {
        TFakturaRec rec;
        rec.Id = i + 1;
        rec.Konto = static_cast<quint32>(100000 + i % 100);
        rec.Dato = dato(i);
        rec.Forfald = rec.Dato + 14;
        rec.Kurs = 100;
        rec.Valuta = QStringLiteral("DKK");
        qint64 netto = 0;
        const QString l = BilagsLinjer(i, netto, varer);
        rec.Moms = netto / 4;
        rec.Brutto = rec.Saldo = netto + rec.Moms;
        rec.Fakturanr = nr(i);
        if (linjer) linjer->push_back(l);
        if (rec.Fakturanr != 0) {
            debKred.push_back(BilagTilPostering(quint32(debKred.size() + 1), rec, quint16((debKred.size() + 1) & 0xFFFF),
                                                rec.Konto));
            kunder[rec.Konto].first += rec.Saldo;
            kunder[rec.Konto].second += netto;
        }
        linjefil << QString::number(rec.Id) + QLatin1Char('=') + l;
        tekstfil << QString::number(rec.Id) + QLatin1Char('=') + BilagsTekster(i);
        salg.push_back(std::move(rec));
    }
    SkrivFakturafil(FakturafilNavn(mappe, 0), salg);
    SkrivTekstfil(FakturavarerFilnavn(mappe, 0), linjefil);
    SkrivTekstfil(FakturastrFilnavn(mappe, 0), tekstfil);
    if (!debKred.empty()) TilfoejDebKredPosteringer(mappe, debKred);
    if (kort) {
        for (QString& linje : kort->KortListe) {
            QStringList f = KortFelter(linje);
            const auto& [aabent, omsaetning] = kunder[f[KfDebitornr].toUInt()];
            f[KfDebSaldo] = FormatAmount(aabent);
            f[KfSalg] = FormatAmount(omsaetning);
            linje = SkrivKommatekst(f);
        }
        GemKortfiler(mappe, QString(), *kort);
    }
    return salg;
}

// Unpacks the archive into a fresh empty folder below rod per iteration (the folder is made and
// removed outside the timing).
inline void UdpakITomMappe(benchmark::State& state, const QString& arkiv, const QString& rod, qint64 bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ind = std::make_unique<QTemporaryDir>(rod + QStringLiteral("/ind-XXXXXX"));
        state.ResumeTiming();
        TBackupFile bf;
        if (!bf.Restore(arkiv, ind->path())) {
            state.SkipWithError("udpakningen fejlede");
            return;
        }
        state.PauseTiming();
        ind.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The median of the figures (the mean of the middle two of an even count); 0 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Prints as the console does and keeps each benchmark's real time per iteration in ms, by name
// without its arguments: the last run's, and every repetition's (for their median).
class Opsamler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tider;
    std::map<std::string, std::vector<double>> alle;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const std::string navn = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
                tider[navn] = r.GetAdjustedRealTime();
                alle[navn].push_back(r.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& navn) const {
        const auto it = alle.find(navn);
        return it == alle.end() ? 0 : Median(it->second);
    }
};

} // namespace kvist::bench
