#include "ledger/imbalance.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/control_file_write.h"
#include "ledger/ledger_texts.h"
#include "ledger/posting_count.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "sets/control_file.h"
#include "sets/set_files.h"
#include "sets/set_step.h"
#include "sets/sets_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace kvist {

namespace {

constexpr qint64 HoejesteUdligningskonto = 99998;
// Above this much either way (100,00 kroner) the report advises the auditor.
constexpr qint64 RevisorGraense = 10000;

// Where a posting was read: for the message when its amount cannot be added.
struct Kilde {
    const QString* fil;
    qint64 post;
};

// A sum that leaves 64 bits comes only from a damaged record: refused, naming file and record.
void laegTil(qint64& sum, qint64 beloeb, const Kilde& k) {
    if (__builtin_add_overflow(sum, beloeb, &sum))
        throw FileError(
            txt::PosteringsfilSumForStor()
                .arg(QDir::toNativeSeparators(*k.fil))
                .arg(k.post));
}

// Calls fn(Dato, Beloeb, where) for every posting on a Drift or Status account of the folder's chart.
template <typename Fn> void hverPostering(const QString& mappe, Fn&& fn) {
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    for (const TKontoRaekke& raekke : tabel) {
        if (raekke[kaSumFra] != -1) continue;
        const QString fil = PosteringsfilNavn(raekke[kaKonto], mappe);
        Kilde kilde{&fil, 0};
        GennemloebPosteringsfil(fil, [&](const char* post) {
            const TPostering p = TPostering::laes(post);
            ++kilde.post;
            fn(p.Dato, p.Beloeb, kilde);
            return true;
        });
    }
}

// The sums of the postings of every day from the first to the last day, by day, in one pass.
std::map<qint64, qint64> dagsSummer(const QString& mappe, double fraDag, double tilDag) {
    std::map<qint64, qint64> summer;
    hverPostering(mappe, [&](double dato, qint64 beloeb, const Kilde& k) {
        if (dato >= fraDag && dato < tilDag + 1)
            laegTil(summer[static_cast<qint64>(std::floor(dato))], beloeb, k);
    });
    return summer;
}

// A period day as regnskab.dat holds it (today when it has none); nothing when it is no day at all.
std::optional<double> periodeDag(const QString& mappe, const QString& noegle) {
    double dag = 0;
    const QString tekst = LaesRegnskabVaerdiIMappe(mappe, noegle);
    if (tekst.isEmpty()) return std::floor(Today());
    if (!TryStrToFloat(tekst, dag)) return std::nullopt;
    if (!(dag >= -693593 && dag < 2958466)) return std::nullopt; // years 1 to 9999
    return std::floor(dag);
}

bool erDriftEllerStatus(const QStringList& felter) {
    if (felter.size() <= 2) return false;
    const quint8 type = KontotypeIndeks(felter.at(kfType));
    return type == 0 || type == 1;
}

} // namespace

qint64 SumPosteringer(const QString& mappe, double fraDag, double tilDag) {
    qint64 sum = 0;
    hverPostering(AddBackslash(mappe), [&](double dato, qint64 beloeb, const Kilde& k) {
        if (dato >= fraDag && dato < tilDag + 1) laegTil(sum, beloeb, k);
    });
    return sum;
}

qint64 BeregnUbalance(const QString& mappe) {
    const QString fil = KontoplanFil(AddBackslash(mappe));
    if (!QFileInfo::exists(fil)) return -1;
    return BeregnUbalance(mappe, LaesKontoplanLinjer(fil));
}

qint64 BeregnUbalance(const QString& mappe, const QStringList& kontoplan) {
    const QString m = AddBackslash(mappe);
    if (!QFileInfo::exists(KontoplanFil(m))) return -1;
    qint64 saldi = 0;
    for (const QString& linje : kontoplan) {
        const QStringList felter = KontoplanFelter(linje);
        if (!erDriftEllerStatus(felter)) continue;
        // Only whether the balances sum to 0 matters; a sum that leaves 64 bits certainly does not.
        if (__builtin_add_overflow(saldi, StripToInt64(felter.value(kfSaldo)), &saldi)) {
            saldi = 1;
            break;
        }
    }
    if (saldi == 0) return 0;
    return SumPosteringer(m, UbalanceFoersteDag, UbalanceSidsteDag);
}

bool FindOgRetUbalance(const QString& mappe, const QString& adgangskode, QString& rapport,
                       const UbalanceFremdriftFn& fremdrift) {
    const QString m = AddBackslash(mappe);
    const QString produkt = txt::Produktnavn();

    // 1. Nothing to repair.
    const qint64 total = SumPosteringer(m, UbalanceFoersteDag, UbalanceSidsteDag);
    if (total == 0) {
        rapport = txt::Udfyld(txt::FandtIngenUbalancer(), {produkt});
        return false;
    }

    // 2. Only an imbalance that lies wholly inside the period can be posted in it. A period whose
    // first day lies after its last sums to 0 here and so is never walked.
    const QString kanIkke = txt::Udfyld(txt::KanIkkeReparereUbalancen(), {produkt}) + QStringLiteral("\r\n") +
                            txt::GendanFraSikkerhedskopi();
    const std::optional<double> start = periodeDag(m, txt::Start());
    const std::optional<double> slut = periodeDag(m, txt::Slut());
    // A period that does not read as days is damage, not a day to post on.
    if (!start || !slut) {
        rapport = kanIkke;
        return false;
    }
    const double foerste = *start;
    const double sidste = *slut;
    // A total of the most negative amount cannot be posted as its opposite.
    if (foerste > sidste || SumPosteringer(m, foerste, sidste) != total) {
        rapport = kanIkke;
        return false;
    }
    // The walk's postings must each be the opposite of an amount, and their running sum must stay
    // within 64 bits; damaged amounts near the limits can break either.
    const std::map<qint64, qint64> summer = dagsSummer(m, foerste, sidste);
    {
        qint64 udlignet = 0;
        bool kan = true;
        auto tag = [&](qint64 d) {
            kan = kan && d != std::numeric_limits<qint64>::min() &&
                  !__builtin_add_overflow(udlignet, d, &udlignet);
        };
        for (const auto& [dag, sum] : summer) {
            if (!kan || udlignet == total || dag >= static_cast<qint64>(sidste)) break;
            tag(sum);
        }
        qint64 rest = 0;
        if (kan && udlignet != total) {
            kan = !__builtin_sub_overflow(total, udlignet, &rest);
            tag(rest);
        }
        if (!kan) {
            rapport = kanIkke;
            return false;
        }
    }

    // 3. The repair account: the highest number from 99998 down that the chart does not use.
    const QString kontoplanFil = KontoplanFil(m);
    QStringList linjer = LaesKontoplanLinjer(kontoplanFil);
    std::set<qint64> brugte;
    for (const QString& linje : linjer) {
        qint64 nr = 0;
        if (TryStrToInt64(KontoplanFelter(linje).value(kfNr), nr)) brugte.insert(nr);
    }
    qint64 konto = HoejesteUdligningskonto;
    while (konto > 0 && brugte.count(konto))
        --konto;
    if (konto <= 0) {
        rapport = txt::IngenLedigKonto() + QStringLiteral("\r\n") + kanIkke;
        return false;
    }
    linjer << KontoplanLinje({QString::number(konto), txt::Balanceudligning(), txt::Status(), QString(),
                              QString(), QString(), QString(), FormatAmount(total), QString(),
                              QStringLiteral("0"), QStringLiteral("0")});
    std::stable_sort(linjer.begin(), linjer.end(), [](const QString& a, const QString& b) {
        return CompareNumberText(KontoplanFelter(a).value(kfNr), KontoplanFelter(b).value(kfNr)) < 0;
    });

    // 4. and 5. The day walk: one posting per day whose postings do not sum to 0, the last day of the
    // period taking whatever is left, until the postings made equal the imbalance. They go after the
    // last whole record of the account's file (a file of that number may lie in the folder already).
    const QString postfil = PosteringsfilNavn(konto, m);
    QByteArray poster;
    if (QFileInfo(postfil).isFile()) {
        poster = LaesFilBytes(postfil);
        poster.truncate(poster.size() / TPostering::Stoerrelse * TPostering::Stoerrelse);
    }
    qint64 antalPoster = HentAntalPoster(m);
    UbalanceFremdrift status;
    status.maks = static_cast<int>(std::min<double>(sidste - foerste, 1e9));
    status.naesteDag = foerste;
    if (fremdrift) fremdrift(status);

    qint64 udlignet = 0;
    int rettelser = 0;
    QString dagLinjer;
    auto naeste = summer.begin();
    for (double dag = foerste; udlignet != total && dag <= sidste;) {
        qint64 dagsSum = 0;
        auto it = summer.find(static_cast<qint64>(dag));
        if (it != summer.end()) dagsSum = it->second;
        if (dag == sidste) dagsSum = total - udlignet;
        if (dagsSum != 0) {
            TPostering p;
            p.Dato = dag;
            p.setTekst(txt::Udfyld(txt::UbalancePostTekst(),
                                   {txt::Balanceudligning(), QString::number(rettelser + 1)}));
            p.Konto = static_cast<qint32>(konto);
            p.Beloeb = -dagsSum;
            p.Nr = static_cast<quint32>(antalPoster + 1);
            char post[TPostering::Stoerrelse];
            p.skriv(post);
            poster.append(post, TPostering::Stoerrelse);
            ++rettelser;
            ++antalPoster;
            udlignet += dagsSum;
            dagLinjer += txt::Udfyld(txt::UbalanceLinje(), {DateToStr(dag), FormatAmount(dagsSum)});
        }
        // Days whose postings sum to 0 have nothing to post: go straight to the next day that has a
        // sum, or to the period's last day.
        while (naeste != summer.end() && naeste->first <= static_cast<qint64>(dag))
            ++naeste;
        const double ny = (naeste != summer.end() && naeste->first < sidste) ? double(naeste->first) : sidste;
        status.trin = static_cast<int>(std::min<double>(ny - foerste, status.maks));
        status.naesteDag = ny;
        status.rettelser = rettelser;
        if (fremdrift) fremdrift(status);
        if (dag >= sidste) break;
        dag = ny;
    }
    status.trin = status.maks;
    status.faerdig = true;
    if (fremdrift) fremdrift(status);

    // 6. and 7. The set's count, the moment of the repair, the chart's balances as of the period's
    // last day and the control file, all made before anything is written.
    const TNyePosteringsfiler nye{{konto, poster}};
    const QString statusfil = FilIMappe(m, kStatusFil);
    AfvisLink(statusfil);
    NavnVaerdiListe statusListe;
    if (QFileInfo::exists(statusfil)) statusListe = NavnVaerdiListe::laes(statusfil);
    statusListe.saetVaerdi(txt::AntalPoster(), QString::number(antalPoster));
    const QString tidligere = statusListe.vaerdi(txt::Balanceudligning());
    statusListe.saetVaerdi(txt::Balanceudligning(),
                           tidligere + u'"' + FloatToStr(Now()) + QStringLiteral("\","));
    linjer = KontoplanMedSaldi(m, linjer, sidste, nye);
    TKontoArray konti;
    KontoArrayFraLinjer(linjer, QString(), konti);

    // They are written as one step, so a kill leaves the set as before the repair or as after it,
    // never with a posting file its control file does not cover. None of them keeps a record.
    const std::vector<TSkridtfil> filer{
        {QFileInfo(kontoplanFil).fileName(), TekstfilBytes(linjer), false},
        {QFileInfo(postfil).fileName(), poster, false},
        {kStatusFil, statusListe.bytes(), false},
        {kKontrolFil, KontrolfilBytes(m, adgangskode, &konti, nye), false},
    };
    try {
        SkrivSkridt(m, filer);
    } catch (const FileError& e) {
        // The message names the file, not its copy beside it.
        QString tekst = e.message();
        for (const TSkridtfil& f : filer)
            tekst.replace(QDir::toNativeSeparators(SkridtKopi(m, f.Navn)),
                          QDir::toNativeSeparators(FilIMappe(m, f.Navn)));
        throw FileError(tekst);
    }

    // 8. The report.
    rapport = txt::Udfyld(txt::FandtUbalancer(),
                          {produkt, QString::number(rettelser), dagLinjer, QString::number(konto)});
    if (total > RevisorGraense || total < -RevisorGraense || rettelser > 1)
        rapport += QStringLiteral("\r\n\r\n") + txt::AnbefalRevisor();
    return rettelser > 0;
}

} // namespace kvist
