#pragma once

// A set of two years for the results and balance reports and the annual accounts: last year
// (2023) and this year (2024) in folders of their own, each with a chart and posting files, and
// this year's budget.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "ledger/posting_files.h"

namespace kvist::test {

struct BalancePost {
    int aar, md, dag;
    qint32 konto;
    qint64 beloeb; // øre, + debit
    qint32 sag = 0;
};

class BalanceSaet {
public:
    explicit BalanceSaet(const TempEnvironment& env)
        : iAar(env.root() + QStringLiteral("aar2024/")), sidsteAar(env.root() + QStringLiteral("aar2023/")) {
        QDir().mkpath(iAar);
        QDir().mkpath(sidsteAar);
    }

    static void skrivTekst(const QString& fil, const QStringList& linjer) {
        QFile f(fil);
        if (!f.open(QIODevice::WriteOnly)) return;
        for (const QString& l : linjer)
            f.write(toAnsi(l) + "\r\n");
    }

    // The postings, grouped into one file per account.
    static void skrivPoster(const QString& mappe, const std::vector<BalancePost>& poster) {
        std::map<qint32, TPosteringsListe> filer;
        quint32 nr = 0;
        for (const BalancePost& b : poster) {
            TPostering p;
            p.Dato = EncodeDate(b.aar, b.md, b.dag);
            p.Konto = b.konto;
            p.Beloeb = b.beloeb;
            p.Sag = b.sag;
            p.Nr = ++nr;
            p.setTekst(QStringLiteral("Post %1").arg(nr));
            filer[b.konto].push_back(p);
        }
        for (const auto& [konto, liste] : filer)
            SkrivPosteringsfil(liste, PosteringsfilNavn(konto, mappe));
    }

    QString iAar;
    QString sidsteAar;
};

} // namespace kvist::test
