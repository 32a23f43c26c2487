#pragma once

// The history of a set as earlier posting runs would have left it, written straight into the set's
// files, for the benches that post into a set with a long past.

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "ledger/archive_vat_codes.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace kvist::bench {

// Writes the history of n posted lines straight into the set's files, as n earlier runs would
// have left them, dated from start within 360 days: the posting files, the archive, the voucher
// register, the status (with the archive's VAT codes the runs keep), the chart's balances (at slut)
// and the control file. Line i is a sale when i is even, else a purchase; its text is tekst(i) when
// given, else "Salg af varer" or "Varekøb".
inline void SkrivBogfoertHistorik(const QString& mappe, qint64 n, double start, double slut,
                                  const std::function<QString(qint64)>& tekst = {}) {
    QFile bank(mappe + QStringLiteral("58000.dat"));
    QFile salg(mappe + QStringLiteral("11100.dat"));
    QFile koeb(mappe + QStringLiteral("12100.dat"));
    QFile arkiv(mappe + QStringLiteral("kladder.dat"));
    for (QFile* f : {&bank, &salg, &koeb, &arkiv})
        f->open(QIODevice::WriteOnly);
    QByteArray bankBuf, salgBuf, koebBuf, arkivBuf;
    char post[TPostering::Stoerrelse];
    QByteArray tekstfelt;
    quint32 nr = 0;
    for (qint64 i = 0; i < n; ++i) {
        const bool erSalg = i % 2 == 0;
        const qint64 beloeb = (i % 997 + 1) * 125;
        TPostering p{};
        p.Dato = start + static_cast<double>(i % 360);
        p.Bilagsnr = static_cast<quint32>(i + 1);
        const QString t = tekst ? tekst(i) : erSalg ? QStringLiteral("Salg af varer") : QStringLiteral("Varekøb");
        p.setTekst(t);
        p.Id = static_cast<quint16>((i + 1) & 0xFFFF);
        p.Konto = erSalg ? 11100 : 12100;
        p.Beloeb = erSalg ? -beloeb : beloeb;
        p.Nr = ++nr;
        p.skriv(post);
        (erSalg ? salgBuf : koebBuf).append(post, sizeof post);
        p.Konto = 58000;
        p.Beloeb = -p.Beloeb;
        p.Nr = ++nr;
        p.skriv(post);
        bankBuf.append(post, sizeof post);
        tekstfelt.resize(KommafeltPlads(t));
        tekstfelt.truncate(SkrivKommafeltAnsi(tekstfelt.data(), t) - tekstfelt.data());
        arkivBuf += QByteArray::number(static_cast<qint64>(p.Dato)) + ',' + QByteArray::number(i + 1) + ',' +
                    tekstfelt + ",\"Bank, driftskonto\",\"" +
                    toAnsi(FormatAmount(erSalg ? beloeb : -beloeb)) + "\"," + (erSalg ? "11100" : "12100") + ",,," +
                    QByteArray::number(p.Id) + ",\r\n";
        if (bankBuf.size() > (8 << 20)) {
            bank.write(bankBuf), salg.write(salgBuf), koeb.write(koebBuf), arkiv.write(arkivBuf);
            bankBuf.clear(), salgBuf.clear(), koebBuf.clear(), arkivBuf.clear();
        }
    }
    bank.write(bankBuf), salg.write(salgBuf), koeb.write(koebBuf), arkiv.write(arkivBuf);
    for (QFile* f : {&bank, &salg, &koeb, &arkiv})
        f->close();

    QStringList numre;
    numre.reserve(n);
    for (qint64 i = 1; i <= n; ++i)
        numre << QString::number(i);
    std::sort(numre.begin(), numre.end());
    SkrivTekstfil(mappe + QStringLiteral("bilagsnr.dat"), numre);

    const QString statusfil = mappe + QStringLiteral("status.dat");
    NavnVaerdiListe s = QFile::exists(statusfil) ? NavnVaerdiListe::laes(statusfil) : NavnVaerdiListe();
    s.saetVaerdi(QStringLiteral("AntalPoster"), QString::number(2 * n));
    s.saetVaerdi(QStringLiteral("Id"), QString::number(n & 0xFFFF));
    s.saetVaerdi(QStringLiteral("Bilagsnr"), QString::number(n));
    s.saetVaerdi(QStringLiteral("BS1_SidsteNr"), QString::number(n));
    s.saetVaerdi(QStringLiteral("BSBogf1_SidsteNr"), QString::number(n));
    s.saetVaerdi(QStringLiteral("FoersteDato"), QString::number(start));
    s.saetVaerdi(QStringLiteral("SidsteDato"), QString::number(start + 359));
    // The VAT codes of the archive's lines, kept by the runs with the archive's size (none here).
    for (const auto& [navn, vaerdi] : ArkivMomskodeNoegler(TArkivMomskoder(), QFileInfo(arkiv).size()))
        s.saetVaerdi(navn, vaerdi);
    s.gem(mappe + QStringLiteral("status.dat"));
    OpdaterKontoplanSaldi(mappe, slut);
    SkrivKontrolfil(mappe, QString());
}

} // namespace kvist::bench
