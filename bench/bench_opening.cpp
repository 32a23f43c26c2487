// Opening a set that posting runs have filled with 1,000,000 journal lines (1,250,000 postings over
// 500 accounts and the two VAT accounts, the journal archive "kladder.dat" of 64 MB), with the
// overview the opening shows (every account's movements by month), beside its floor in the same run:
//
//  - BM_AabningGulv: every posting file's bytes read once, block by block (the floor).
//  - BM_AabningGulvDelt: the same read shared out over as many parts side by side as the opening's
//    damage search reads with (a second floor, for the reading the opening can do at best).
//  - BM_Aabning: the pre-open check (whose damage search reads every record and gathers the sums by
//    day on the way), the opening, and the overview of the whole chart taken from those sums, as the
//    main window does it.
//  - BM_AabningLaesIgen: the same with the overview reading the posting files again (as before the
//    sums were kept), for comparison.
//  - BM_AabningKontrol: the pre-open check alone (the damage search's reading of every record).
//  - BM_AabningParvis: the floor and BM_Aabning's work in pairs, one right after the other, so that
//    both see the same load on a shared machine; the median of the pairs' ratios is printed.
// After the run, one opening's peak of resident memory above what was resident before it.
//
// The set is made once into the temporary folder (from the shipped templates) and reused by later
// runs: the history written straight into the set's files as the runs that posted it would have
// left them (posting files, archive, voucher register, status, balances, control file), then one
// real posting run of a journal, so status.dat holds what a run keeps there. When it is made, the
// archive's lines converted by the program must give the posting files' records; before anything
// is timed, the set must open with no finding of damage and pass the integrity check. The ratios to
// the floor are printed after the run (target: within 1.3).

#include "bench_faelles.h"
#include "skrevet_saet.h"
#include "foundation/app_info.h"
#include "foundation/dates.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/side_by_side.h"
#include "foundation/tables.h"
#include "foundation/codepage.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/posting_journal.h"
#include "proc_hukommelse.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/overview.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace kvist;

namespace {

constexpr int AbAntalKonti = 500; // half Drift, half Status
constexpr qint64 AbLinjer = 1000000; // posted journal lines, two to a voucher
// The VAT accounts of U25 and I25 in the templates' moms.dat.
constexpr qint64 AbSalgsmoms = 66100;
constexpr qint64 AbKoebsmoms = 66200;
constexpr const char* AbVersion = "v3";

QString abRod() {
    return QDir::tempPath() + QStringLiteral("/kvist_bench_opening_%1/").arg(AbVersion);
}

// Every account of the chart: the 500 and the two VAT accounts.
const std::vector<qint64>& abKonti() {
    static const std::vector<qint64> konti = [] {
        std::vector<qint64> k;
        for (int i = 0; i < AbAntalKonti; ++i)
            k.push_back(bench::KontoNr(i));
        k.push_back(AbSalgsmoms);
        k.push_back(AbKoebsmoms);
        return k;
    }();
    return konti;
}

QByteArray abKontoplan() {
    QByteArray b;
    for (int i = 0; i < AbAntalKonti; ++i) {
        const char* type = i < AbAntalKonti / 2 ? "Drift" : "Status";
        b += QByteArray::number(bench::KontoNr(i)) + ",Konto" + QByteArray::number(i) + "," + type +
             ",,,,,\"0,00\"\r\n";
    }
    b += QByteArray::number(AbSalgsmoms) + ",Salgsmoms,Status,,,,,\"0,00\"\r\n";
    b += QByteArray::number(AbKoebsmoms) + ",Koebsmoms,Status,,,,,\"0,00\"\r\n";
    return b;
}

// The history of AbLinjer posted lines, written straight into the set's files as the runs that
// posted them would have left them: vouchers of two lines dated through the year, one on a Drift
// account (every fourth a sale with U25, every fourth a purchase with I25, its VAT on the VAT
// account), the other on a Status account; the posting files, the archive, the voucher register
// and the status keys the runs keep.
void abSkrivHistorik(const QString& mappe) {
    const qint64 bilag = AbLinjer / 2;
    const int drift = AbAntalKonti / 2;
    std::map<qint64, QByteArray> filer;
    QFile arkiv(mappe + QStringLiteral("kladder.dat"));
    arkiv.open(QIODevice::WriteOnly);
    QByteArray arkivBuf;
    char post[TPostering::Stoerrelse];
    quint32 nr = 0;
    qint64 linje = 0;
    const auto skriv = [&](TPostering p) {
        p.Nr = ++nr;
        p.skriv(post);
        filer[p.Konto].append(post, sizeof post);
    };
    for (qint64 v = 0; v < bilag; ++v) {
        const qint64 driftKonto = bench::KontoNr(int(v % drift));
        const qint64 statusKonto = bench::KontoNr(drift + int((v / drift) % drift));
        const bool salg = v % 2 == 0;
        const bool moms = v % 4 < 2;
        const qint64 brutto = (v % 997 + 1) * 125 * (salg ? -1 : 1);
        const qint64 momsBeloeb = moms ? brutto / 5 : 0;
        const QByteArray kode = moms ? (salg ? "U25" : "I25") : "";
        const double dato = bench::Jan1 + double((v * 365) / bilag);
        const QString tekst = (salg ? QStringLiteral("Salg af varer, bilag %1") : QStringLiteral("Varekøb, bilag %1")).arg(v + 1);
        const QByteArray tekstAnsi = toAnsi(tekst);
        const auto arkivLinje = [&](qint64 konto, qint64 beloeb, const QByteArray& momskode, quint16 id) {
            arkivBuf += QByteArray::number(qint64(dato)) + ',' + QByteArray::number(v + 1) + ",\"" + tekstAnsi + "\",,\"" +
                        toAnsi(FormatAmount(beloeb)) + "\"," + QByteArray::number(konto) + ',' + momskode + ",," +
                        QByteArray::number(id) + ",\r\n";
        };
        TPostering p{};
        p.Dato = dato;
        p.Bilagsnr = static_cast<quint32>(v + 1);
        p.setTekst(tekst);
        p.Id = static_cast<quint16>(++linje & 0xFFFF);
        p.Konto = static_cast<qint32>(driftKonto);
        p.Beloeb = brutto - momsBeloeb;
        p.Moms = momsBeloeb;
        skriv(p);
        if (moms) {
            TPostering m = p;
            m.Konto = static_cast<qint32>(salg ? AbSalgsmoms : AbKoebsmoms);
            m.Beloeb = momsBeloeb;
            m.Moms = 0;
            skriv(m);
        }
        // A journal line of amount b posts -b on its account (its VAT split off): the records
        // above sum to brutto, so the line holds -brutto.
        arkivLinje(driftKonto, -brutto, kode, p.Id);
        TPostering q = p;
        q.Id = static_cast<quint16>(++linje & 0xFFFF);
        q.Konto = static_cast<qint32>(statusKonto);
        q.Beloeb = -brutto;
        q.Moms = 0;
        skriv(q);
        arkivLinje(statusKonto, brutto, QByteArray(), q.Id);
        if (arkivBuf.size() > (8 << 20)) {
            arkiv.write(arkivBuf);
            arkivBuf.clear();
        }
    }
    arkiv.write(arkivBuf);
    arkiv.close();
    for (const auto& [konto, bytes] : filer)
        writeFileAtomic(PosteringsfilNavn(konto, mappe), bytes);

    QStringList numre;
    numre.reserve(bilag);
    for (qint64 i = 1; i <= bilag; ++i)
        numre << QString::number(i);
    std::sort(numre.begin(), numre.end());
    SkrivTekstfil(mappe + QStringLiteral("bilagsnr.dat"), numre);

    const QString statusfil = mappe + QStringLiteral("status.dat");
    NavnVaerdiListe s = QFile::exists(statusfil) ? NavnVaerdiListe::laes(statusfil) : NavnVaerdiListe();
    s.saetVaerdi(QStringLiteral("AntalPoster"), QString::number(nr));
    s.saetVaerdi(QStringLiteral("Id"), QString::number(linje & 0xFFFF));
    s.saetVaerdi(QStringLiteral("Bilagsnr"), QString::number(bilag));
    s.saetVaerdi(QStringLiteral("BS1_SidsteNr"), QString::number(bilag));
    s.saetVaerdi(QStringLiteral("BSBogf1_SidsteNr"), QString::number(bilag));
    s.saetVaerdi(QStringLiteral("FoersteDato"), QString::number(bench::Jan1));
    s.saetVaerdi(QStringLiteral("SidsteDato"), QString::number(bench::Jan1 + 364));
    s.gem(mappe + QStringLiteral("status.dat"));
}

// One posting run of a journal of two lines (a sale on a Drift account against a Status account),
// as the journal page posts it: the status the set is left with is the run's own.
bool abBogfoerKladde(const QString& mappe) {
    JaTilSvarer stille({QStringLiteral("Ønsker du at bogføre kassekladden")}); // Yes to posting
    auto r = std::make_unique<TRegnskab>();
    int version = 0;
    const bool aabnet = ForberedAabning(mappe, QStringLiteral("Stor"), false, version, stille, &r->Adgangskode) &&
                        AabnRegnskab(QStringLiteral("Stor"), mappe, false, *r, {globals().DataMappe, globals().ProgramVersion}, stille)
                            .aabnet;
    bool ok = false;
    if (aabnet) {
        TKladde& k = r->Kladde;
        k.Celler().setRowCount(3);
        const QString bilag = QString::number(AbLinjer / 2 + 1);
        const QString linjer[2][5] = {
            {QStringLiteral("30-12-2024"), bilag, QStringLiteral("Salg"), QStringLiteral("-1.250,00"), QString::number(bench::KontoNr(0))},
            {QStringLiteral("30-12-2024"), bilag, QStringLiteral("Salg"), QStringLiteral("1.250,00"),
             QString::number(bench::KontoNr(AbAntalKonti / 2))}};
        for (int i = 0; i < 2; ++i) {
            const int row = i + 1;
            k.Celler().clearRow(row);
            k.SaetCelle(KladdeKolDato, row, linjer[i][0]);
            k.SaetCelle(KladdeKolBilag, row, linjer[i][1]);
            k.SaetCelle(KladdeKolTekst, row, linjer[i][2]);
            k.SaetCelle(k.Kol().Debet, row, linjer[i][3]);
            k.SaetCelle(k.Kol().Konto, row, linjer[i][4]);
        }
        k.NummererRaekker();
        k.GenopbygLinjeSummer();
        if (k.GemKladde(stille)) {
            TBogfoeringsKontekst ktx = BogfoeringsKontekst(*r, stille);
            ok = BogfoerKassekladde(ktx);
        }
        r->Laas.frigiv();
    }
    if (!ok)
        for (const QString& b : stille.beskeder())
            std::fprintf(stderr, "%s\n", qPrintable(b));
    return ok;
}

// The set folder: made from the templates, then given the chart, the history and one run.
QString abSikrSaet() {
    const QString rod = abRod();
    const QString faerdig = rod + QStringLiteral("faerdig.txt");
    if (QFileInfo::exists(faerdig)) return {};
    QDir(rod).removeRecursively();
    QDir().mkpath(rod);
    std::fprintf(stderr, "Bygger testsæt med %lld bogførte kassekladdelinjer i %s ...\n", AbLinjer, qPrintable(rod));
    const QString mappe = bench::NytSaet(rod, QStringLiteral("Stor"), bench::Jan1, QStringLiteral("Stor ApS"));
    if (mappe.isEmpty()) return {};
    writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), abKontoplan());
    abSkrivHistorik(mappe);
    OpdaterKontoplanSaldi(mappe, bench::Jan1 + 365);
    SkrivKontrolfil(mappe, QString());
    if (!abBogfoerKladde(mappe)) return {};
    // The history written straight into the files is what the runs would have written: the
    // archive's lines, converted by the program, give the posting files' records.
    {
        auto r = std::make_unique<TRegnskab>();
        QStringList fund = bench::AabnSomVinduet(mappe, QStringLiteral("Stor"), *r);
        if (fund.isEmpty()) fund = bench::ArkivetsAfvigelser(mappe, *r);
        r->Laas.frigiv();
        if (!fund.isEmpty()) {
            std::fprintf(stderr, "Historikken er ikke den, kørslerne ville have skrevet:\n%s\n",
                         qPrintable(fund.mid(0, 10).join(u'\n')));
            return {};
        }
    }
    writeFileAtomic(faerdig, mappe.toUtf8());
    return mappe;
}

QString abMappe() {
    QFile f(abRod() + QStringLiteral("faerdig.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString g_abMappe;

qint64 abLaesRaat() {
    static std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
    qint64 bytes = 0;
    for (const qint64 konto : abKonti()) {
        QFile f(PosteringsfilNavn(konto, g_abMappe));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
            bytes += r;
    }
    return bytes;
}

void BM_AabningGulv(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = abLaesRaat();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_AabningGulv)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same plain read, the files shared out over as many parts side by side as the opening's damage
// search uses (each part takes the next file not yet taken, into a block of its own).
qint64 abLaesRaatDelt() {
    const size_t dele = std::min<size_t>(AntalProcessorer(), 4);
    std::atomic<int> naeste{0};
    std::atomic<qint64> bytes{0};
    SideOmSide(dele, [&](size_t) {
        std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
        qint64 egne = 0;
        const std::vector<qint64>& konti = abKonti();
        for (int i = naeste++; i < int(konti.size()); i = naeste++) {
            QFile f(PosteringsfilNavn(konti[size_t(i)], g_abMappe));
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
                egne += r;
        }
        bytes += egne;
    });
    return bytes;
}

void BM_AabningGulvDelt(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = abLaesRaatDelt();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["dele"] = double(std::min<size_t>(AntalProcessorer(), 4));
}
BENCHMARK(BM_AabningGulvDelt)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The check, the opening and the overview of the whole chart, as the window does them; gives the
// overview's rows (0 and the error when a step failed).
size_t abAabnEnGang(bool medSummer, const char*& fejl) {
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    auto r = std::make_unique<TRegnskab>();
    TDagssummer summer;
    int version = 0;
    if (!ForberedAabning(g_abMappe, QStringLiteral("Stor"), false, version, stille, &r->Adgangskode, {},
                         medSummer ? &summer : nullptr)) {
        fejl = "kontrollen før åbningen fejlede";
        return 0;
    }
    r->Dagssummer = std::move(summer);
    if (!AabnRegnskab(QStringLiteral("Stor"), g_abMappe, false, *r, {globals().DataMappe, globals().ProgramVersion}, stille).aabnet) {
        fejl = "åbningen fejlede";
        return 0;
    }
    QHash<QString, QString> navne;
    for (const TKontoplanRaekke& k : r->Kontoplanen.raekker())
        navne.insert(k.caption, k.sub[kkNavn]);
    const TKontoMdr tabel = IndlaesKontoMdr(r->Kontoplanen, g_abMappe, 1, 99999, OversigtHelePerioden,
                                            r->Egenskaber.Start, r->Egenskaber.Slut, &r->Dagssummer);
    const TOversigt o = LavOversigt(tabel, 12, OversigtHelePerioden, QString(), false,
                                    [&navne](const QString& nr) { return navne.value(nr); });
    benchmark::DoNotOptimize(o.kolonneSummer.data());
    return o.linjer.size();
}

void abAabn(benchmark::State& state, bool medSummer) {
    size_t raekker = 0;
    for (auto _ : state) {
        const char* fejl = nullptr;
        raekker = abAabnEnGang(medSummer, fejl);
        if (fejl) {
            state.SkipWithError(fejl);
            return;
        }
    }
    if (raekker != abKonti().size() + 1) state.SkipWithError("oversigten har ikke alle konti");
    state.counters["konti"] = double(raekker - 1);
}

// The floor and the opening in pairs, one right after the other, so that both see the same load
// on a shared machine: the median of the pairs' ratios, beside the medians of each.
std::vector<double> g_parGulv, g_parAabning, g_parForhold;

void BM_AabningParvis(benchmark::State& state) {
    using Ur = std::chrono::steady_clock;
    g_parGulv.clear();
    g_parAabning.clear();
    g_parForhold.clear();
    for (auto _ : state) {
        const auto t0 = Ur::now();
        benchmark::DoNotOptimize(abLaesRaat());
        const auto t1 = Ur::now();
        const char* fejl = nullptr;
        const size_t raekker = abAabnEnGang(true, fejl);
        const auto t2 = Ur::now();
        if (fejl || raekker != abKonti().size() + 1) {
            state.SkipWithError(fejl ? fejl : "oversigten har ikke alle konti");
            return;
        }
        const double gulv = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double aabning = std::chrono::duration<double, std::milli>(t2 - t1).count();
        g_parGulv.push_back(gulv);
        g_parAabning.push_back(aabning);
        g_parForhold.push_back(aabning / gulv);
    }
    state.counters["forhold"] = bench::Median(g_parForhold);
}
BENCHMARK(BM_AabningParvis)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

void BM_Aabning(benchmark::State& state) {
    abAabn(state, true);
}
BENCHMARK(BM_Aabning)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_AabningLaesIgen(benchmark::State& state) {
    abAabn(state, false);
}
BENCHMARK(BM_AabningLaesIgen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_AabningKontrol(benchmark::State& state) {
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    for (auto _ : state) {
        TDagssummer summer;
        int version = 0;
        QString kode;
        if (!ForberedAabning(g_abMappe, QStringLiteral("Stor"), false, version, stille, &kode, {}, &summer)) {
            state.SkipWithError("kontrollen før åbningen fejlede");
            return;
        }
        benchmark::DoNotOptimize(version);
    }
}
BENCHMARK(BM_AabningKontrol)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    globals().DataMappe = abRod();
    // The program's version, as the window sets it at start: the set is then known as last opened
    // by this version, so the opening makes no upgrade steps of its own.
    globals().ProgramVersion = programVersion();
    abSikrSaet();
    g_abMappe = abMappe();
    if (g_abMappe.isEmpty()) {
        std::fprintf(stderr, "Testsættet kunne ikke laves\n");
        return 1;
    }
    // The set is one the program could have written: its checks of damage and the integrity
    // check find nothing.
    if (const QStringList fund = bench::TjekSkrevetSaet(g_abMappe, QStringLiteral("Stor")); !fund.isEmpty()) {
        std::fprintf(stderr, "Testsættet er ikke et, programmet kunne have skrevet:\n%s\n",
                     qPrintable(fund.join(u'\n').left(3000)));
        return 1;
    }
    abLaesRaat(); // warm the page cache the same way for every figure
    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const double gulv = rapport.tider["BM_AabningGulv"];
    const double delt = rapport.tider["BM_AabningGulvDelt"];
    for (const char* navn : {"BM_Aabning", "BM_AabningLaesIgen", "BM_AabningKontrol"}) {
        if (gulv > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms, gulv (rå læsning) %.1f ms, forhold %.2f (mål <= 1.3)\n", navn,
                        rapport.tider[navn], gulv, rapport.tider[navn] / gulv);
        if (delt > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms, gulv (rå læsning side om side) %.1f ms, forhold %.2f\n", navn,
                        rapport.tider[navn], delt, rapport.tider[navn] / delt);
    }
    if (!g_parForhold.empty())
        std::printf("BM_AabningParvis (%zu par): åbning %.1f ms, gulv (rå læsning) %.1f ms (medianer), "
                    "forhold %.2f (median af parrenes forhold; mål <= 1.3)\n",
                    g_parForhold.size(), bench::Median(g_parAabning), bench::Median(g_parGulv),
                    bench::Median(g_parForhold));
    // One opening's peak of resident memory above what was resident before it.
    {
        const bool nulstillet = bench::NulstilRssTop();
        const long long foer = bench::RssNu();
        const char* fejl = nullptr;
        abAabnEnGang(true, fejl);
        const long long top = bench::RssTop();
        if (nulstillet && foer > 0 && top > 0)
            std::printf("én åbning: højst %.1f MB resident hukommelse over det, der var i brug før den (mål <= 40 MB)%s\n",
                        double(top - foer) / 1e6, fejl ? " (åbningen fejlede)" : "");
    }
    // The set as the run left it, through the set check.
    {
        StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
        const bool ren = TjekRegnskab(g_abMappe, false, svarer);
        std::printf("sættet efter kørslen %s\n", ren ? "er rent ved tjek" : "fejler ved tjek");
        for (const QString& b : svarer.beskeder())
            std::printf("  %s\n", qPrintable(b));
    }
    benchmark::Shutdown();
    return 0;
}
