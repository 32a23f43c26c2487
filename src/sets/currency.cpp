/*
 * Keeps the currency table (name, code and rate per row), converts amounts with it and clears up
 * codes that occur twice in its file; a few small lookups of languages and postal districts follow
 * at the end. TValutaTjeneste reads the table anew for each call and hands TValutatabel the base
 * currency and a save function. A conversion fetches two rates through HentKurs, which asks the
 * user when the table has no usable one and may then add the answer to the table and save it.
 * Rates are kept as text in the rows and parsed when used.
 */
#include "sets/currency.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/duplicate_keys.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/ini_text.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "foundation/files_texts.h"
#include "foundation/user_names.h"
#include "sets/currency_texts.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// Checks only that the text is a finite number not above MaksKurs. A rate of 0 passes, so a row
// whose rate is not known yet can still be saved; HentKurs applies the stricter ErGyldigKurs and
// asks for the rate.
std::optional<double> tilKurs(const QString& tekst) {
    double v = 0;
    if (!TryStrToFloat(tekst, v) || !std::isfinite(v) || v > MaksKurs) return std::nullopt;
    return v;
}

} // namespace

bool ErGyldigKurs(double kurs) {
    return std::isfinite(kurs) && kurs > 0 && kurs <= MaksKurs;
}

bool TValutatabel::Laes(const QString& fil) {
    raekker.clear();
    try {
        for (const QString& linje : LaesTekstfil(fil)) {
            const QStringList f = LeesKommatekst(linje);
            TValuta v;
            v.navn = f.value(0);
            v.iso = f.value(1);
            double kurs = 0;
            // An unreadable rate becomes 0 instead of failing the whole file, so the row keeps its
            // name and code and the user is asked for the rate when it is needed.
            try {
                kurs = StrToFloatLenient(f.value(2).trimmed());
            } catch (const ConversionError&) {
                kurs = 0;
            }
            v.kurs = FloatToStr(kurs);
            raekker.push_back(v);
        }
        return true;
    } catch (const KvistError&) {
        // A failed read leaves exactly this one row, whatever the table held before. 745 is the
        // price of 100 euro, the scale all rates here use.
        raekker = {{QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("745")}};
        return false;
    }
}

QString TValutatabel::IndlaesFejltekst() {
    return txt::Udfyld(txt::ValutaerKanIkkeIndlaeses(), {txt::Produktnavn(), txt::Produktnavn()});
}

// Stops at the first row with a bad rate and names it; an empty text means that every row passed.
QString TValutatabel::TjekKurser() const {
    for (const TValuta& v : raekker)
        if (!tilKurs(v.kurs)) return txt::Udfyld(txt::UgyldigKurs(), {v.navn});
    return {};
}

QStringList TValutatabel::Linjer() const {
    QStringList linjer;
    for (const TValuta& v : raekker)
        linjer << SkrivKommatekst({v.navn, v.iso, v.kurs});
    return linjer;
}

// The rates are checked before the file is touched, so a bad rate leaves the saved table as it
// was. Both failures are told to the user here; the caller only needs the result.
bool TValutatabel::Gem(const QString& fil, BeskedSvarer& svarer) const {
    const QString fejl = TjekKurser();
    if (!fejl.isEmpty()) {
        svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    try {
        SkrivTekstfil(fil, Linjer());
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// The codes come in table order. The base currency is put first only when no row has it, so it can
// always be chosen.
QStringList TValutatabel::Valutaliste(const QString& basis) const {
    QStringList koder;
    for (const TValuta& v : raekker)
        koder << v.iso;
    if (!koder.contains(basis)) koder.prepend(basis);
    return koder;
}

// Gives the price of 100 units in the base currency, so the base currency itself, and an empty
// code, give 100. The result is always above 0 and at most MaksKurs; if the user cancels the rate
// question, AbortError leaves the function instead.
double TValutatabel::HentKurs(const QString& kodeInd, const QString& basis, BeskedSvarer& svarer,
                              const std::function<bool()>& gem) {
    const QString kode = kodeInd.left(3);
    if (kode.isEmpty() || kode == basis) return 100;
    double kurs = 0;
    // The first row with the code wins, so a second row with the same code is never reached.
    // UndersoegValutafil looks for such rows.
    const auto raekke = std::find_if(raekker.begin(), raekker.end(), [&](const TValuta& v) {
        return v.iso.compare(kode, Qt::CaseInsensitive) == 0;
    });
    if (raekke != raekker.end()) {
        if (const std::optional<double> k = tilKurs(raekke->kurs)) {
            kurs = *k;
        } else {
            svarer.Besked(txt::Udfyld(txt::UgyldigKurs(), {kode}), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    while (!ErGyldigKurs(kurs)) {
        // Cancel ends the question and the operation that needed the rate.
        QString svar;
        if (!svarer.IndBoks(txt::Kurs(), txt::Udfyld(txt::AngivKursen(), {kode}), txt::OK(), txt::Annuller(), svar))
            throw AbortError();
        // ParseAmount4 counts in ten-thousandths: an answer of 745 is 7450000 there and 745 after
        // the division. An answer outside the valid range brings the question again.
        kurs = static_cast<double>(ParseAmount4(svar)) / 10000.0;
        if (!ErGyldigKurs(kurs)) continue;
        // A name keeps the rate in the table: in the code's own row when it has one (its rate was
        // bad), as a row added after it would never be looked up.
        QString navn = raekke != raekker.end() ? raekke->navn : QString();
        if (svarer.IndBoks(txt::NyValuta(), txt::NavnPrompt(), txt::OK(), txt::Annuller(), navn) &&
            !navn.isEmpty()) {
            // A name the table's file (Windows-1252) cannot hold is told; the rate serves unkept.
            if (const QString fejl = FeltTegnFejl(txt::Udfyld(txt::FeltetCiteret(), {txt::Navn()}), navn);
                !fejl.isEmpty()) {
                svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONWARNING);
            } else {
                // Adding a row can invalidate raekke, but the rate is valid at this point, so the
                // loop ends without using it again.
                if (raekke != raekker.end())
                    *raekke = {navn, raekke->iso, svar};
                else
                    raekker.push_back({navn, kode.toUpper(), svar});
                // The outcome of the save is not used: the rate is returned for the current
                // conversion either way.
                if (gem) gem();
            }
        }
    }
    return kurs;
}

// Finds the later rows that repeat a code and proposes a new code for each. The result's linjer
// holds the file as read and rettet the same rows with the new codes, index by index, so
// TjekValutafil can swap single rows between them. Nothing is written here.
TValutafilTjek UndersoegValutafil(const QString& fil) {
    TValutafilTjek t;
    try {
        if (!QFileInfo(fil).isFile()) return t;
        t.linjer = LaesTekstfil(fil);
    } catch (const KvistError&) {
        return t; // told where the table is read
    }
    t.rettet = t.linjer;
    // A later row's code: three letters no country's currency has, and no row ("QMA" to "QZZ").
    TNoegler koder(Qt::CaseInsensitive, [](const QString&, int n) {
        // The first spare code belongs to n = 2: i = 0 gives "QMA", i = 25 "QMZ", i = 26 "QNA" and
        // i = 363 "QZZ". From i = 364 the empty text says that none are left.
        const int i = n - 2;
        return i < 14 * 26 ? QStringLiteral("Q") + QChar(u'M' + i / 26) + QChar(u'A' + i % 26) : QString();
    });
    std::vector<QStringList> felter;
    // Every code is reserved before the first is replaced, so a new code cannot clash with one
    // further down the file.
    for (const QString& l : t.linjer) {
        felter.push_back(LeesKommatekst(l));
        koder.reserver(felter.back().value(1));
    }
    for (qsizetype i = 0; i < t.linjer.size(); ++i) {
        const QString kode = felter[size_t(i)].value(1);
        if (kode.isEmpty()) continue;
        const std::optional<TDobbeltNoegle> d = koder.moed(i, kode);
        if (!d || d->nyNoegle.isEmpty()) continue; // more than 364 codes twice: the row stays as it is
        t.dubletter.push_back({i, d->foerste, kode, d->nyNoegle});
        t.rettet[i] = SaetFelt(t.linjer[i], 1, d->nyNoegle);
        const QStringList& foerste = felter[size_t(d->foerste)];
        t.fund << txt::Udfyld(txt::ValutakodeToGange(),
                              {QString::number(i + 1), felter[size_t(i)].value(0), felter[size_t(i)].value(2), kode,
                               QString::number(d->foerste + 1), foerste.value(0), foerste.value(2), d->nyNoegle});
    }
    return t;
}

// Gives true when there is nothing to correct or the corrected file is written, and false when the
// user declines or the writing fails.
bool TjekValutafil(const QString& laeseFil, const QString& skriveFil, BeskedSvarer& svarer) {
    TValutafilTjek t = UndersoegValutafil(laeseFil);
    if (t.fund.isEmpty()) return true;
    LogFejl(QDir::toNativeSeparators(laeseFil) + QStringLiteral(": ") + t.fund.join(QStringLiteral(" | ")));
    if (svarer.Besked(txt::Udfyld(txt::ValutafilDubletter(),
                                  {QDir::toNativeSeparators(laeseFil), t.fund.join(QStringLiteral("\r"))}),
                      txt::ValutafilTitel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    // Code by code the user chooses the row that keeps it, each later row against the row that has
    // it by then; the other row keeps the new code. Nej leaves it where the lookups find it now.
    QHash<QString, qsizetype> holder; // a code in capitals: the row that keeps it
    // Say rows 1, 4 and 6 have the same code and rows 4 and 6 were given QMA and QMB. Yes to the
    // first question gives row 4 the code and row 1 QMA; yes to the second gives row 6 the code
    // and row 4 QMB. Each code still occurs once.
    for (const TValutaDublet& d : t.dubletter) {
        const qsizetype har = holder.value(d.kode.toUpper(), d.foerste);
        const QStringList a = LeesKommatekst(t.linjer[har]), b = LeesKommatekst(t.linjer[d.linje]);
        const QString nrA = QString::number(har + 1), nrB = QString::number(d.linje + 1);
        const QString spoergsmaal = txt::Udfyld(
            txt::ValutakodeHvilkenRaekke(),
            {d.kode.toUpper(), nrA, a.value(0), a.value(2), nrB, b.value(0), b.value(2), nrB, b.value(0), b.value(2),
             d.kode.toUpper(), nrA, d.nyKode, nrA, a.value(0), a.value(2), d.kode.toUpper(), nrB, d.nyKode});
        if (svarer.Besked(spoergsmaal, txt::ValutafilTitel(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            continue;
        t.rettet[d.linje] = t.linjer[d.linje];
        t.rettet[har] = SaetFelt(t.linjer[har], 1, d.nyKode);
        holder.insert(d.kode.toUpper(), d.linje);
    }
    try {
        // When the file is about to be overwritten, its bytes are first copied under another name.
        // If that copy fails, the exception skips the write and the file stays untouched.
        if (QFileInfo(laeseFil).absoluteFilePath() == QFileInfo(skriveFil).absoluteFilePath())
            writeFileAtomic(BeskadigetKopinavn(laeseFil, BeskadigetTidspunkt()), LaesFilBytes(laeseFil));
        SkrivTekstfil(skriveFil, t.rettet);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

TValutatabel TValutaTjeneste::laes() const {
    TValutatabel t;
    t.Laes(LaeseFil ? LaeseFil() : QString());
    return t;
}

// The returned function holds references to the table, the answerer and this service, so it may
// only be called while they exist. The callers here use it within the one call that gets it.
// TabelGemt runs only after a successful save.
std::function<bool()> TValutaTjeneste::gem(TValutatabel& tabel, BeskedSvarer& svarer) const {
    return [this, &tabel, &svarer] {
        if (!SkriveFil || !tabel.Gem(SkriveFil(), svarer)) return false;
        if (TabelGemt) TabelGemt();
        return true;
    };
}

double TValutaTjeneste::HentKurs(const QString& kode, BeskedSvarer& svarer) const {
    TValutatabel t = laes();
    return t.HentKurs(kode, Basisvaluta ? Basisvaluta() : QString(), svarer, gem(t, svarer));
}

qint64 TValutaTjeneste::OmregnBeloeb(const QString& fra, const QString& til, qint64 beloeb, BeskedSvarer& svarer) const {
    TValutatabel t = laes();
    return t.OmregnBeloeb(fra, til, beloeb, Basisvaluta ? Basisvaluta() : QString(), svarer, gem(t, svarer));
}

QString TValutaTjeneste::OmregnBeloebTekst(const QString& tekst, const QString& fra, const QString& til,
                                           BeskedSvarer& svarer) const {
    TValutatabel t = laes();
    return t.OmregnBeloebTekst(tekst, fra, til, Basisvaluta ? Basisvaluta() : QString(), svarer, gem(t, svarer));
}

QStringList TValutaTjeneste::Valutaliste() const {
    return laes().Valutaliste(Basisvaluta ? Basisvaluta() : QString());
}

// Both rates are prices of 100 units, so the 100 cancels out: 10000 at rate 745 into the base
// currency is 745 * 10000 / 100 = 74500. HentKurs never returns 0, so the division holds. The
// table is shared by both lookups, so a rate named and kept in the first is found by the second.
qint64 TValutatabel::OmregnBeloeb(const QString& fra, const QString& til, qint64 beloeb, const QString& basis,
                                  BeskedSvarer& svarer, const std::function<bool()>& gem) {
    const long double fraKurs = HentKurs(fra.left(3), basis, svarer, gem);
    const long double tilKurs = HentKurs(til.left(3), basis, svarer, gem);
    return RoundHalfAway(fraKurs * static_cast<long double>(beloeb) / tilKurs);
}

QString TValutatabel::OmregnBeloebTekst(const QString& tekst, const QString& fra, const QString& til,
                                        const QString& basis, BeskedSvarer& svarer,
                                        const std::function<bool()>& gem) {
    return FormatAmount(OmregnBeloeb(fra, til, StripToInt64(tekst), basis, svarer, gem));
}

// A missing file, a failed read and an empty entry all end in the standard languages.
QString HentSprogliste(const QString& etiketFil) {
    QString sprog;
    try {
        if (QFileInfo(etiketFil).isFile()) sprog = NavnVaerdiListe::laes(etiketFil).vaerdi(QStringLiteral("Sprog"));
    } catch (const KvistError&) {
        sprog.clear();
    }
    return sprog.isEmpty() ? txt::StandardSprog() : sprog;
}

void GemSprogliste(const QString& navne, const QString& laeseFil, const QString& skriveFil) {
    // The existing entries are loaded first so that saving changes only "Sprog". Unlike in
    // HentSprogliste, errors go on to the caller.
    NavnVaerdiListe l = QFileInfo(laeseFil).isFile() ? NavnVaerdiListe::laes(laeseFil) : NavnVaerdiListe();
    l.saetVaerdi(QStringLiteral("Sprog"), navne);
    l.gem(skriveFil);
}

int HentSprogkode(const TIniStrList& ini, const QString& sektion) {
    // Codes 0 to 4 are valid and others count as 0. A stored -1 becomes 255 in the cast and so
    // ends as 0 too.
    const auto sprog = static_cast<quint8>(ini.ReadInteger(sektion, QStringLiteral("Sprogkode"), 0));
    return sprog > 4 ? 0 : sprog;
}

// Reads the file on every call; for many lookups, load the list once with LaesPostnumre and use
// the overload that takes it.
QString HentPostdistrikt(const QString& programMappe, const QString& kode) {
    return HentPostdistrikt(LaesPostnumre(programMappe), kode);
}

NavnVaerdiListe LaesPostnumre(const QString& programMappe) {
    const QString fil = FilIMappe(programMappe, kPostnrFil);
    try {
        if (QFileInfo(fil).isFile()) return NavnVaerdiListe::laes(fil);
    } catch (const KvistError&) {
    }
    return {};
}

// Writes out two shortened city names and keeps the one character at position 4: "Kbh K" becomes
// "København K". Other names are returned as they stand, and a blank code gives an empty text.
QString HentPostdistrikt(const NavnVaerdiListe& postnumre, const QString& kode) {
    if (kode.trimmed().isEmpty()) return {};
    const QString by = postnumre.vaerdi(kode.trimmed());
    if (by.contains(QStringLiteral("Kbh "))) return QStringLiteral("København ") + by.mid(4, 1);
    if (by.contains(QStringLiteral("Frb "))) return QStringLiteral("Frederiksberg ") + by.mid(4, 1);
    return by;
}

} // namespace kvist
