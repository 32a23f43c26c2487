#include "cases_calendar/file_damage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

#include "cases_calendar/calendar_texts.h"
#include "cases_calendar/case_lists.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/duplicate_keys.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/userdata.h"
#include "ledger/posting_record.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

constexpr int kSagsfilFundVist = 5; // findings named per file; the rest are counted
// The days a calendar line may name: 1 January of year 1 to 31 December 9999.
constexpr qint64 kSagsfilFoersteDag = -693593;
constexpr qint64 kSagsfilSidsteDag = 2958465;

QString sagsfilTal(qint64 n) {
    return QString::number(n);
}

// What a finding quotes of a field: its start, as a field of a damaged line may run to megabytes.
QString sagsfilCitat(const QString& felt) {
    constexpr qsizetype kVist = 40;
    return felt.size() > kVist ? felt.left(kVist) + QStringLiteral("...") : felt;
}

bool sagsfilTidspunkt(const QString& tekst) {
    try {
        const double t = StrToFloatLenient(tekst);
        return std::isfinite(t) && t >= double(kSagsfilFoersteDag) && t < double(kSagsfilSidsteDag + 1);
    } catch (const ConversionError&) {
        return false;
    }
}

// What is wrong with one line of the kind (its bytes and length already checked); empty when it
// can be right. set: the numbers met so far (cases, activities). A damaged line whose record can
// still be read gets in beholdt what of it is kept: an activity without a time or marks that are
// garbage, a day's line with the entries that can be read (none: empty).
QString sagsfilLinjeFejl(TSagsfilArt art, const QString& linje, qint64 nr, TNoegler& set, QString& beholdt,
                         bool& dublet) {
    beholdt.clear();
    dublet = false;
    if (art == TSagsfilArt::Huskeliste) return QString();
    if (linje.isEmpty()) return txt::Udfyld(txt::SagsfilTomLinje(), {sagsfilTal(nr)});
    if (art == TSagsfilArt::Sager || art == TSagsfilArt::Aktiviteter) {
        const bool sag = art == TSagsfilArt::Sager;
        const QString foerste = HentFoersteFelt(linje);
        const std::optional<qint64> n = TryParseInteger(foerste, 1, sag ? MaksSagsnr : 4294967295LL);
        if (!n) return txt::Udfyld(sag ? txt::SagsfilSagsnummer() : txt::SagsfilAktivitetsnummer(), {sagsfilTal(nr), sagsfilCitat(foerste)});
        if (set.moed(nr, sagsfilTal(*n))) {
            // The first keeps the number, which what refers to it finds first; the later is kept
            // whole, under a number of its own.
            dublet = true;
            beholdt = linje;
            return txt::Udfyld(txt::SagsfilNummerToGangeBeholdes(), {sagsfilTal(nr), sagsfilCitat(foerste)});
        }
        if (sag) return QString();
        // An activity keeps its number and every field that can be read: a time or the marks that
        // cannot are left out.
        QStringList felter = LeesKommatekst(linje);
        QStringList fund;
        for (const int f : {4, 5}) {
            const QString t = felter.value(f);
            if (t.isEmpty() || sagsfilTidspunkt(t)) continue;
            fund << txt::Udfyld(txt::SagsfilTidspunktUdeladt(), {sagsfilTal(nr), sagsfilCitat(t)});
            felter[f].clear();
        }
        const QString flag = felter.value(12);
        if (flag.size() > 16 || std::any_of(flag.begin(), flag.end(), [](QChar c) { return c != u'0' && c != u'1'; })) {
            fund << txt::Udfyld(txt::SagsfilMarkeringerUdeladt(), {sagsfilTal(nr), sagsfilCitat(flag)});
            felter[12].clear();
        }
        if (fund.isEmpty()) return QString();
        beholdt = SkrivKommatekst(felter);
        return fund.join(QStringLiteral("; "));
    }
    // day number=list
    const qsizetype lig = linje.indexOf(u'=');
    if (lig <= 0) return txt::Udfyld(txt::SagsfilIkkeDagLinje(), {sagsfilTal(nr)});
    const QString dag = linje.left(lig);
    if (!TryParseInteger(dag, kSagsfilFoersteDag, kSagsfilSidsteDag))
        return txt::Udfyld(txt::SagsfilDagnummer(), {sagsfilTal(nr), sagsfilCitat(dag)});
    if (art == TSagsfilArt::Noter) return QString();
    // Each entry of the day on its own: one that cannot be read leaves the others.
    const qsizetype felter = art == TSagsfilArt::Kalender ? 7 : 6;
    QStringList fund, poster;
    const auto postFejl = [&](const QStringList& f) -> QString {
        if (f.size() != felter)
            return txt::Udfyld(txt::SagsfilFelter(), {sagsfilTal(nr), sagsfilTal(f.size()), sagsfilTal(felter)});
        if (!TryParseInteger(f.at(0), 0)) return txt::Udfyld(txt::SagsfilAktivitetsnummer(), {sagsfilTal(nr), sagsfilCitat(f.at(0))});
        // The entry's start and end; a reminder's time, start and end.
        for (int i = art == TSagsfilArt::Kalender ? 2 : 1; i <= 3; ++i)
            if (!sagsfilTidspunkt(f.at(i))) return txt::Udfyld(txt::SagsfilTidspunkt(), {sagsfilTal(nr), sagsfilCitat(f.at(i))});
        return QString();
    };
    for (const QString& post : LeesKommatekst(linje.mid(lig + 1))) {
        const QString fejl = postFejl(LeesKommatekst(post));
        if (fejl.isEmpty())
            poster << post;
        else
            fund << fejl;
    }
    if (fund.isEmpty()) return QString();
    if (!poster.isEmpty()) beholdt = dag + u'=' + SkrivKommatekst(poster);
    return fund.join(QStringLiteral("; "));
}

// The entries of two lines of one calendar day as one day's list, in ascending order of start
// (entries that start alike keep their order).
QString kalenderdagSammen(const QString& foerste, const QString& anden) {
    QStringList poster = LeesKommatekst(foerste) + LeesKommatekst(anden);
    const auto start = [](const QString& post) {
        try {
            return StrToFloatLenient(LeesKommatekst(post).value(2));
        } catch (const ConversionError&) {
            return 0.0; // checked as a time before
        }
    };
    std::stable_sort(poster.begin(), poster.end(), [&](const QString& a, const QString& b) { return start(a) < start(b); });
    return SkrivKommatekst(poster);
}

struct SagsfilLaesning {
    QByteArray bytes;
    bool findes = false;
    QString laesefejl; // the file is there but cannot be read whole
};

SagsfilLaesning sagsfilLaes(const QString& fil) {
    SagsfilLaesning l;
    const QFileInfo fi(fil);
    if (!fi.exists() && !fi.isSymLink()) return l;
    l.findes = true;
    try {
        l.bytes = LaesFilBytes(fil);
    } catch (const FileError& e) {
        l.laesefejl = e.message();
    }
    return l;
}

} // namespace

TSagsfilUndersoegelse UndersoegSagsfilBytes(const QString& fil, const QByteArray& bytes, TSagsfilArt art) {
    TSagsfilUndersoegelse u;
    u.fil = fil;
    QStringList fund;
    qint64 antalFund = 0;
    const auto find = [&](const QString& hvad) {
        if (++antalFund <= kSagsfilFundVist) fund << hvad;
    };
    TNoegler numre;
    // The days of the sound lines of the calendar and the notes: a later line of a day is joined
    // into the first (no new key); each first line's number in the file.
    TNoegler dage;
    QHash<qsizetype, qint64> dagensLinje;
    TLinjedeler<char> linjer(bytes.constData(), bytes.size());
    qint64 nr = 0;
    const char* start;
    for (qsizetype n; linjer.naeste(start, n);) {
        ++nr;
        if (linjer.udenSlut()) find(txt::SagsfilAfskaaret());
        // Only NUL is no text: every other control character can stand in a text an older version
        // wrote (a character pasted into a note).
        if (std::any_of(start, start + n, ErIkkeTekstbyte)) {
            find(txt::Udfyld(txt::SagsfilKontroltegn(), {sagsfilTal(nr)}));
        } else {
            QString linje = fromAnsi(QByteArray::fromRawData(start, n));
            QString beholdt;
            bool dublet = false;
            const QString fejl = sagsfilLinjeFejl(art, linje, nr, numre, beholdt, dublet);
            if (dublet) u.nytNummer << u.sundeLinjer.size();
            if (!fejl.isEmpty()) find(fejl);
            if (!fejl.isEmpty() && beholdt.isEmpty()) {
                // Nothing of the line can be read.
            } else if (art == TSagsfilArt::Kalender || art == TSagsfilArt::Noter) {
                if (!beholdt.isEmpty()) linje = beholdt;
                // A day has one line: the calendar and the notes read the first, so what a second
                // line of the same day holds is hidden. Both are kept, as one line of the day: the
                // entries in order of start, a note's lines after the first's.
                const bool kalender = art == TSagsfilArt::Kalender;
                const qsizetype lig = linje.indexOf(u'=');
                const QString dag = sagsfilTal(linje.left(lig).toLongLong());
                if (const std::optional<TDobbeltNoegle> d = dage.moed(u.sundeLinjer.size(), dag)) {
                    find(txt::Udfyld(kalender ? txt::SagsfilDagToGange() : txt::SagsfilNoteDagToGange(),
                                     {sagsfilTal(nr), dag, sagsfilTal(dagensLinje.value(d->foerste))}));
                    QString& foerste = u.sundeLinjer[d->foerste];
                    const qsizetype foersteLig = foerste.indexOf(u'=');
                    const QString a = foerste.mid(foersteLig + 1), b = linje.mid(lig + 1);
                    foerste = foerste.left(foersteLig + 1) +
                              (kalender ? kalenderdagSammen(a, b) : SkrivKommatekst(LeesKommatekst(a) + LeesKommatekst(b)));
                } else {
                    dagensLinje.insert(u.sundeLinjer.size(), nr);
                    u.sundeLinjer << linje;
                }
            } else {
                u.sundeLinjer << (beholdt.isEmpty() ? linje : beholdt);
            }
        }
    }
    if (antalFund > 0) {
        if (antalFund > kSagsfilFundVist)
            fund << txt::Udfyld(txt::SagsfilOgFlere(), {sagsfilTal(antalFund - kSagsfilFundVist)});
        u.hvad = fund.join(QStringLiteral("; "));
    }
    return u;
}

TSagsfilUndersoegelse UndersoegSagsfil(const QString& fil, TSagsfilArt art) {
    const SagsfilLaesning l = sagsfilLaes(fil);
    if (!l.laesefejl.isEmpty()) {
        TSagsfilUndersoegelse u;
        u.fil = fil;
        u.hvad = txt::Udfyld(txt::SagsfilKanIkkeLaeses(), {l.laesefejl});
        return u;
    }
    return UndersoegSagsfilBytes(fil, l.bytes, art);
}

QStringList LaesSagsfil(const QString& fil, TSagsfilArt art) {
    TSagsfilUndersoegelse u = UndersoegSagsfil(fil, art);
    if (!u.hvad.isEmpty())
        throw FileError(txt::Udfyld(txt::SagsfilBrugesIkke(), {QDir::toNativeSeparators(fil), u.hvad}));
    return std::move(u.sundeLinjer);
}

void SikrUbeskadigetSagsfil(const QString& fil, TSagsfilArt art) {
    LaesSagsfil(fil, art);
}

bool TjekSagsfiler(const std::vector<TSagsfil>& filer, const QString& hvor, const QString& udenDem,
                   BeskedSvarer& svarer) {
    std::vector<std::pair<TSagsfil, TSagsfilUndersoegelse>> skader;
    for (const TSagsfil& f : filer) {
        TSagsfilUndersoegelse u = UndersoegSagsfil(f.fil, f.art);
        if (!u.hvad.isEmpty()) skader.emplace_back(f, std::move(u));
    }
    if (skader.empty()) return true;
    QStringList linjer;
    for (const auto& [f, u] : skader)
        linjer << txt::Udfyld(txt::SagsfilErBeskadiget(), {QDir::toNativeSeparators(f.fil), u.hvad});
    LogFejl(linjer.join(QStringLiteral(" | ")));
    if (svarer.Besked(txt::Udfyld(txt::SagsfilerBeskadigede(), {hvor, linjer.join(QStringLiteral("\r")), udenDem}),
                      txt::SagsfilerTitel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    const QString tidspunkt = BeskadigetTidspunkt();
    try {
        // The copies and the mended files of each folder are written as one step.
        std::map<QString, std::pair<std::vector<TSkadetKopi>, std::map<QString, QByteArray>>> skridt;
        for (const auto& [f, u] : skader) {
            const QString mappe = AddBackslash(QFileInfo(f.fil).absolutePath());
            auto& [kopier, nye] = skridt[mappe];
            // The damaged bytes are kept whole with the mended file.
            const SagsfilLaesning l = sagsfilLaes(f.fil);
            if (l.laesefejl.isEmpty()) {
                if (l.findes) kopier.push_back({f.fil, l.bytes});
            } else if (QFileInfo(f.fil).isFile() && !QFile::copy(f.fil, BeskadigetKopinavn(f.fil, tidspunkt))) {
                // A file that cannot be read into memory is copied as it lies, before the step.
                throw FileError(txt::Udfyld(txt::SagsfilErBeskadiget(), {QDir::toNativeSeparators(f.fil), u.hvad}));
            }
            const QString navn = QFileInfo(f.fil).fileName();
            if (u.nytNummer.isEmpty()) {
                nye[navn] = TekstfilBytes(u.sundeLinjer);
                continue;
            }
            // A case or activity whose number an earlier one has gets the next number none has had,
            // noted as used in the same step.
            const bool sag = f.art == TSagsfilArt::Sager;
            const QString brugtNavn = sag ? QStringLiteral("sagsnr.dat") : QStringLiteral("aktivitetnr.dat");
            SortedTextList brugte;
            brugte.setLines(nye.count(brugtNavn) ? DelILinjer(fromAnsi(nye[brugtNavn]))
                                                   : LaesTekstfilEllerTom(FilIMappe(mappe, brugtNavn)));
            const qint64 maks = sag ? MaksSagsnr : MaksAktivitetsnr;
            qint64 hoejeste = 0;
            for (const QString& b : brugte.lines())
                hoejeste = std::max(hoejeste, TryParseInteger(b.trimmed(), 1, maks).value_or(0));
            for (const QString& l : u.sundeLinjer)
                hoejeste = std::max(hoejeste, TryParseInteger(HentFoersteFelt(l), 1, maks).value_or(0));
            QStringList linjer = u.sundeLinjer;
            if (hoejeste + qint64(u.nytNummer.size()) > maks) {
                // No numbers left for them: they stay in the copy alone.
                for (auto i = u.nytNummer.rbegin(); i != u.nytNummer.rend(); ++i)
                    linjer.removeAt(*i);
            } else {
                for (const qsizetype i : u.nytNummer) {
                    linjer[i] = SaetFelt(linjer[i], 0, QString::number(++hoejeste));
                    brugte.add(QString::number(hoejeste));
                }
            }
            nye[brugtNavn] = TekstfilBytes(brugte.lines());
            nye[navn] = TekstfilBytes(linjer);
        }
        const QString kalender = KalenderFil().isEmpty() ? QString() : AddBackslash(QFileInfo(KalenderFil()).absolutePath());
        for (const auto& [mappe, reparation] : skridt) {
            std::vector<TSkridtfil> skridtfiler;
            for (const auto& [navn, bytes] : reparation.second)
                skridtfiler.push_back({navn, bytes, false});
            SkrivReparation(mappe, reparation.first, skridtfiler, tidspunkt,
                            !kalender.isEmpty() && QFileInfo(mappe) == QFileInfo(kalender) ? KalenderskridtetsFiler()
                                                                                            : QString());
        }
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

bool TjekRegnskabetsSagsfiler(const QString& mappe, BeskedSvarer& svarer) {
    const QString m = AddBackslash(mappe);
    std::vector<TSagsfil> filer;
    try {
        filer = {{FilIMappe(m, QStringLiteral("sager.dat")), TSagsfilArt::Sager},
                 {FilIMappe(m, QStringLiteral("aktivitet.dat")), TSagsfilArt::Aktiviteter}};
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return TjekSagsfiler(filer, txt::Udfyld(txt::SagsfilerIRegnskabsmappen(), {QDir::toNativeSeparators(m)}),
                         txt::SagsfilerNejRegnskab(), svarer);
}

bool TjekKalenderfiler(BeskedSvarer& svarer) {
    // What a whole-file write a kill cut short left beside its file goes (the file holds the old or
    // the new bytes), and a step of the calendar and the reminders a kill cut short is finished or
    // taken back, before the files are checked. The program runs once for the user, so no writer
    // of its own is busy there.
    if (!KalenderFil().isEmpty()) {
        try {
            const QString mappe = QFileInfo(KalenderFil()).absolutePath();
            FjernSkriverrester(mappe);
            AfslutAfbrudtSkridt(mappe, KalenderskridtetsFiler());
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    const std::vector<TSagsfil> filer = {{KalenderFil(), TSagsfilArt::Kalender},
                                         {BrugerdataFil(QStringLiteral("alarm.dat")), TSagsfilArt::Alarmer},
                                         {NoterFil(), TSagsfilArt::Noter},
                                         {HuskFil(), TSagsfilArt::Huskeliste}};
    const QString mappe = QDir::toNativeSeparators(QFileInfo(KalenderFil()).absolutePath());
    return TjekSagsfiler(filer, txt::Udfyld(txt::SagsfilerIBrugerdata(), {mappe}), txt::SagsfilerNejKalender(), svarer);
}

QString KalenderskridtetsFiler() {
    return txt::Udfyld(txt::GendanKalenderOgPaamindelser(),
                       {QDir::toNativeSeparators(QFileInfo(KalenderFil()).absolutePath())});
}

} // namespace kvist
