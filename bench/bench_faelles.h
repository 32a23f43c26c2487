#pragma once

// What several benchmarks share: posting files of many accounts made from one generator, the
// unpacking of an archive into an empty folder, and a reporter that keeps each benchmark's time so
// that main can print it beside its floor.

#include "foundation/file_write.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "lifecycle/backup_archive.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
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

// Writes the posting files of antalKonti accounts into the folder, a whole account at a time;
// gives the bytes written and calls hverFil with each file's name.
inline qint64 SkrivPosteringsfiler(const QString& mappe, int antalKonti, int posterPrKonto,
                                   const std::function<void(const QString&)>& hverFil = {}) {
    std::mt19937_64 rnd(20240101);
    QByteArray buf(posterPrKonto * TPostering::Stoerrelse, '\0');
    qint64 bytes = 0;
    for (int i = 0; i < antalKonti; ++i) {
        for (int k = 0; k < posterPrKonto; ++k)
            LavPost(i, k, antalKonti, posterPrKonto, rnd).skriv(buf.data() + k * TPostering::Stoerrelse);
        const QString fil = PosteringsfilNavn(KontoNr(i), mappe);
        writeFileAtomic(fil, buf);
        if (hverFil) hverFil(fil);
        bytes += buf.size();
    }
    return bytes;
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
        if (it == alle.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

} // namespace kvist::bench
