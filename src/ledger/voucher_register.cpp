#include "ledger/voucher_register.h"

#include <QFile>
#include <QSet>
#include <algorithm>

#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/journal.h"
#include "ledger/posting_record.h"
#include "ledger/posting_files.h"
#include "sets/set_files.h"

namespace kvist {

QStringList LaesBilagsnrRegister(const QString& mappe) {
    QStringList linjer = LaesTekstfilEllerTom(FilIMappe(mappe, kBilagsnrRegister));
    while (!linjer.isEmpty() && linjer.last().isEmpty())
        linjer.removeLast();
    return linjer;
}

void SkrivBilagsnrRegister(const QString& mappe, QStringList numre) {
    std::sort(numre.begin(), numre.end());
    numre.erase(std::unique(numre.begin(), numre.end()), numre.end());
    numre.removeAll(QString());
    SkrivTekstfil(FilIMappe(mappe, kBilagsnrRegister), numre);
}

void OpbygBilagsnrRegister(const QString& mappe, const std::vector<int>& konti, quint32 antalVedAfslutning) {
    QSet<quint32> set;
    for (int konto : konti) {
        GennemloebPosteringsfil(PosteringsfilNavn(konto, mappe), [&](const char* post) {
            const TPostering p = TPostering::laes(post);
            if (p.Nr > antalVedAfslutning) set.insert(p.Bilagsnr);
            return true;
        });
    }
    QStringList numre;
    numre.reserve(set.size());
    for (quint32 n : set)
        numre.append(QString::number(n));
    SkrivBilagsnrRegister(mappe, numre);
}

void OpdaterBilagsnrRegister(const QString& mappe, const TKladde& kladde) {
    QStringList numre = LaesBilagsnrRegister(mappe);
    const int sidste = kladde.AntalLinjer();
    for (int row = 1; row <= sidste; ++row) {
        if (row == sidste && kladde.Celle(kladde.Kol().Debet, row).isEmpty() &&
            kladde.Celle(kladde.Kol().Kredit, row).isEmpty())
            break;
        numre.append(kladde.Celle(KladdeKolBilag, row));
    }
    SkrivBilagsnrRegister(mappe, numre);
}

void TjekGenbrugteBilagsnr(const QString& mappe, const TKladde& kladde, QString& advarsel,
                           const std::vector<int>& konti, quint32 antalVedAfslutning) {
    if (!QFile::exists(FilIMappe(mappe, kBilagsnrRegister)))
        OpbygBilagsnrRegister(mappe, konti, antalVedAfslutning);
    const QStringList numre = LaesBilagsnrRegister(mappe);
    const QSet<QString> registrerede(numre.begin(), numre.end());
    for (int row = 1; row <= kladde.AntalLinjer(); ++row) {
        const QString bilag = kladde.Celle(KladdeKolBilag, row);
        if (bilag.trimmed().isEmpty() || !registrerede.contains(bilag)) continue;
        advarsel +=
            QStringLiteral("Linje %1: Bilagsnr. %2 er anvendt på en tidligere bogført post i regnskabet.")
                .arg(row)
                .arg(bilag) +
            QStringLiteral("\r\n");
    }
}

} // namespace kvist
