// The journal's rows as lines of comma text and its file: the lines of a posting run, lines put
// in as rows, and the journal's file written and read.
#include "ledger/journal.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <limits>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/ledger_texts.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

namespace kvist {

// ---- Lines ----------------------------------------------------------------------------------

namespace {

// The fields of a row's line, alike in the journal's file and in a posting run, taken in place from
// the row's cells: the date as typed (the caller puts its day number in its place), the text with
// its line breaks made a comma and a blank, the amount from the reconciliation account's side (the
// debit column turned round in the modes where it is the account's side) and no line Id (the
// caller puts it in its place).
class TKladdelinjensFelter {
public:
    enum Felt { Dato, Bilag, Tekst, Afstem, Beloeb, Konto, Moms, Faktura, Id, Sag, Antal };

    TKladdelinjensFelter(const QStringList& raekke, int mode) {
        static const QString tom;
        const KladdeKolonner k = KladdeKolonner::For(mode);
        const auto celle = [&raekke](int kol) -> const QString* {
            return kol >= 0 && kol < raekke.size() ? &raekke[kol] : &tom;
        };
        const QString* tekst = celle(KladdeKolTekst);
        if (tekst->contains(QLatin1Char('\r')) || tekst->contains(QLatin1Char('\n'))) {
            m_rettetTekst = *tekst;
            m_rettetTekst.replace(QLatin1Char('\r'), QLatin1Char(','));
            m_rettetTekst.replace(QLatin1Char('\n'), QLatin1Char(' '));
            tekst = &m_rettetTekst;
        }
        const QString* debet = celle(k.Debet);
        const QString* beloeb = debet;
        if (mode != optAfstem && mode != optDrift && debet->isEmpty())
            beloeb = celle(k.Kredit);
        else
            m_vendt = mode != optAfstem;
        m_felt = {celle(KladdeKolDato), celle(KladdeKolBilag), tekst, celle(k.Afstem), beloeb,
                  celle(k.Konto), celle(k.Moms), celle(KladdeKolFaktura), &tom, celle(KladdeKolSag)};
    }
    TKladdelinjensFelter(const TKladdelinjensFelter&) = delete;
    TKladdelinjensFelter& operator=(const TKladdelinjensFelter&) = delete;

    const QString& operator[](int felt) const { return *m_felt[size_t(felt)]; }
    // The amount's sign is turned round (as SkiftFortegn turns it).
    bool vendt() const { return m_vendt; }

private:
    std::array<const QString*, Antal> m_felt{};
    bool m_vendt = false;
    QString m_rettetTekst;
};

} // namespace

bool TKladde::KladdeLinjeTilListe(int row, QStringList& felter, QString& fejltekst, bool bogfoering,
                                  int mode) {
    using F = TKladdelinjensFelter;
    const F linje(m_celler.rowTexts(row), mode);
    const QString& dato = linje[F::Dato];
    const QString serial = DateTextToSerial(dato);
    bool ok = !serial.isEmpty();
    if (ok) {
        double d = 0;
        ok = TryStrToDate(dato, d) && std::floor(d) >= std::floor(PeriodeStart);
    }
    if (!ok) {
        fejltekst +=
            QStringLiteral("Der er en fejl i datoen i kassekladdens linje %1. Kladden kan ikke bogføres.")
                .arg(row) +
            QLatin1Char('\r');
    }
    QString id = QStringLiteral("0");
    if (bogfoering) {
        // The line Id runs as unsigned 16 bits: after 65535 it goes on at 0. Inside a whole journal
        // the counter is kept in memory and written once at the end.
        const int forrige =
            m_idTaeller >= 0 ? m_idTaeller : TekstTilHeltal(StatusVaerdi(QStringLiteral("Id")), 0);
        const int naeste = (forrige + 1) & 0xFFFF;
        if (m_idTaeller >= 0)
            m_idTaeller = naeste;
        else
            SkrivStatusVaerdi(QStringLiteral("Id"), QString::number(naeste));
        id = QString::number(naeste);
    }
    for (int f = 0; f < F::Antal; ++f) {
        switch (f) {
        case F::Dato:
            felter.append(serial);
            break;
        case F::Beloeb:
            felter.append(linje.vendt() ? SkiftFortegn(linje[f]) : linje[f]);
            break;
        case F::Id:
            felter.append(id);
            break;
        default:
            felter.append(linje[f]);
        }
    }
    return ok;
}

bool TKladde::KladdeTilListe(QStringList& linjer, int mode, bool bogfoering, BeskedSvarer* svarer,
                             QString* fejltekst, QList<int>* fejlRaekker) {
    try {
        const KladdeKolonner k = KladdeKolonner::For(mode);
        int sidste = AntalLinjer();
        if (bogfoering && sidste >= 1 && Celle(k.Debet, sidste).isEmpty() &&
            Celle(k.Kredit, sidste).isEmpty())
            --sidste;
        QString fejl;
        bool alleOk = true;
        linjer.reserve(linjer.size() + sidste);
        if (bogfoering) m_idTaeller = TekstTilHeltal(StatusVaerdi(QStringLiteral("Id")), 0) & 0xFFFF;
        const int idFoer = m_idTaeller;
        try {
            for (int row = 1; row <= sidste; ++row) {
                QStringList felter;
                felter.reserve(10);
                if (!KladdeLinjeTilListe(row, felter, fejl, bogfoering, mode)) {
                    alleOk = false;
                    if (fejlRaekker) fejlRaekker->append(row);
                }
                linjer.append(SkrivKommatekst(felter));
            }
        } catch (...) {
            m_idTaeller = -1;
            throw;
        }
        if (bogfoering) {
            const int id = m_idTaeller;
            m_idTaeller = -1;
            if (id != idFoer) SkrivStatusVaerdi(QStringLiteral("Id"), QString::number(id));
        }
        if (bogfoering && !alleOk) {
            if (fejltekst) *fejltekst = fejl;
            if (svarer) svarer->Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        return true;
    } catch (const KvistError&) {
        return false;
    }
}

bool TKladde::KladdeTilBogfoeringslinjer(QStringList& linjer, int mode, int& idTaeller, QString& fejltekst) {
    const KladdeKolonner k = KladdeKolonner::For(mode);
    int sidste = AntalLinjer();
    if (sidste >= 1 && Celle(k.Debet, sidste).isEmpty() && Celle(k.Kredit, sidste).isEmpty()) --sidste;
    bool alleOk = true;
    linjer.reserve(linjer.size() + sidste);
    m_idTaeller = idTaeller & 0xFFFF;
    try {
        for (int row = 1; row <= sidste; ++row) {
            QStringList felter;
            felter.reserve(10);
            if (!KladdeLinjeTilListe(row, felter, fejltekst, true, mode)) alleOk = false;
            linjer.append(SkrivKommatekst(felter));
        }
    } catch (const KvistError& e) {
        m_idTaeller = -1;
        fejltekst += e.message();
        return false;
    } catch (...) {
        m_idTaeller = -1;
        throw;
    }
    idTaeller = m_idTaeller;
    m_idTaeller = -1;
    return alleOk;
}

namespace {

// A journal's dates turned from one form into the other once per distinct text while a journal is
// read (day numbers to date texts) or written (date texts to day numbers): its lines hold few
// dates, each on many lines.
template <QString (*Omform)(const QString&)>
class TKladdeDatoer {
public:
    const QString& af(const QString& tekst) {
        auto it = m_kendte.constFind(tekst);
        if (it == m_kendte.cend()) it = m_kendte.insert(tekst, Omform(tekst));
        return *it;
    }

private:
    QHash<QString, QString> m_kendte;
};
using TKladdeDatotekster = TKladdeDatoer<SerialToDateText>;
using TKladdeDagstal = TKladdeDatoer<DateTextToSerial>;

QStringList kladderaekkeAfLinje(const QString& linje, int mode, TKladdeDatotekster& datoer) {
    const KladdeKolonner k = KladdeKolonner::For(mode);
    const QStringList f = LeesKommatekst(linje);
    static const QString tom;
    auto felt = [&f](int n) -> const QString& { return n < f.size() ? f[n] : tom; };
    QStringList raekke(KladdeAntalKolonner, QString());
    raekke[KladdeKolDato] = datoer.af(felt(0));
    raekke[KladdeKolBilag] = felt(1);
    raekke[KladdeKolTekst] = felt(2);
    raekke[k.Afstem] = felt(3);
    const QString& beloeb = felt(4);
    switch (mode) {
    case optAfstem:
        raekke[k.Debet] = beloeb;
        break;
    case optDrift:
        raekke[k.Debet] = SkiftFortegn(beloeb);
        break;
    default:
        if (beloeb.startsWith(QLatin1Char('-')))
            raekke[k.Debet] = SkiftFortegn(beloeb);
        else
            raekke[k.Kredit] = beloeb;
    }
    raekke[k.Konto] = felt(5);
    raekke[k.Moms] = felt(6);
    raekke[KladdeKolFaktura] = felt(7);
    raekke[KladdeKolSag] = felt(9);
    return raekke;
}

} // namespace

void TKladde::ListeTilKladde(const QStringList& linjer, int mode, BeskedSvarer& svarer) {
    if (linjer.isEmpty()) return;
    std::vector<QStringList> raekker;
    raekker.reserve(size_t(linjer.size()));
    TKladdeDatotekster datoer;
    for (int i = 0; i < linjer.size(); ++i) {
        try {
            raekker.push_back(kladderaekkeAfLinje(linjer[i], mode, datoer));
        } catch (const KvistError& e) {
            raekker.emplace_back(KladdeAntalKolonner, QString());
            tjekIndlaesFejl(
                QStringLiteral("%1 (%2 %3)").arg(txt::IndlaesningAfKassekladden(), txt::Linje()).arg(i + 1),
                e.message(), svarer);
        }
    }
    saetRaekker(std::move(raekker));
}

namespace {

// A row's line of the journal's file, as KladdeLinjeTilListe gives it outside a posting run
// (Id 0): comma text in Windows-1252 ending CR LF, written straight after the bytes of ud.
void skrivKladdefilLinje(const QStringList& r, int mode, TKladdeDagstal& dage, QByteArray& ud) {
    using F = TKladdelinjensFelter;
    const F linje(r, mode);
    QStringView beloeb = linje[F::Beloeb];
    bool minus = false;
    if (linje.vendt() && !beloeb.isEmpty()) {
        if (beloeb.startsWith(u'-'))
            beloeb = beloeb.mid(1);
        else
            minus = true;
    }
    std::array<QStringView, F::Antal> felter;
    for (int f = 0; f < F::Antal; ++f)
        felter[size_t(f)] = linje[f];
    felter[F::Dato] = dage.af(linje[F::Dato]);
    felter[F::Beloeb] = beloeb;
    felter[F::Id] = u"0";
    qsizetype plads = 2;
    for (const QStringView f : felter)
        plads += KommafeltPlads(f) + 1;
    // Room as the line may need at most, taken back to what it used.
    const qsizetype foer = ud.size();
    if (ud.capacity() - foer < plads) ud.reserve(std::max(2 * ud.capacity(), foer + plads));
    ud.resize(foer + plads);
    char* const start = ud.data();
    char* p = start + foer;
    for (size_t i = 0; i < felter.size(); ++i) {
        if (i > 0) *p++ = ',';
        p = SkrivKommafeltAnsi(p, felter[i], i == F::Beloeb && minus);
    }
    *p++ = '\r';
    *p++ = '\n';
    ud.truncate(p - start);
}

} // namespace

bool TKladde::SkrivKladdeFil(const QString& sti, QString* fejl, const QString* kladdenavn) {
    try {
        // A file that could not be read when the journal was opened is kept as it is.
        if (!m_ulaestFil.isEmpty() && QFileInfo(sti).absoluteFilePath() == m_ulaestFil)
            throw SkrivFejl(sti, txt::KladdefilIkkeLaest());
        const bool tom = KladdeErTom();
        const QFileInfo fi(sti);
        const QString navn = fi.fileName();
        // A journal of the set's folder goes in with what status.dat keeps of it as one step. Its
        // copy has a short name of its own, so a name as long as the folder allows has one too;
        // a step cut short that may still rename that copy is finished first.
        const bool iSkridt = !RegnskabsMappe.isEmpty() && QDir(fi.absolutePath()) == QDir(RegnskabsMappe);
        if (iSkridt) FuldfoerStaaendeSkridt(RegnskabsMappe);
        // Every row as its line of the file, straight into the file's bytes, handed to the
        // whole-file writer a block at a time: the file gets its name only when it is whole. A
        // journal without a filled line is saved as no lines.
        constexpr qsizetype kBlok = qsizetype(1) << 20;
        const QString kopi = iSkridt ? SkridtKopiKort(RegnskabsMappe) : sti;
        const auto skriv = [&] {
            THelFilSkriver skriver(kopi);
            if (!tom) {
                QByteArray bytes;
                bytes.reserve(kBlok + 4096);
                TKladdeDagstal dage;
                for (int row = 1; row <= AntalLinjer(); ++row) {
                    skrivKladdefilLinje(m_celler.rowTexts(row), m_mode, dage, bytes);
                    if (bytes.size() >= kBlok) {
                        skriver.Skriv(bytes);
                        bytes.truncate(0);
                    }
                }
                skriver.Skriv(bytes);
            }
            skriver.Fuldfoer();
        };
        if (!iSkridt) {
            skriv();
            if (!tom) GemSerieSidsteNr();
            if (kladdenavn && !RegnskabsMappe.isEmpty())
                SkrivKladdeserieIMappe(RegnskabsMappe, *kladdenavn, QString::number(AktuelBilagsserie));
            return true;
        }
        const QString statusfil = FilIMappe(RegnskabsMappe, kStatusFil);
        AfvisLink(statusfil);
        NavnVaerdiListe status;
        if (QFileInfo::exists(statusfil)) status = NavnVaerdiListe::laes(statusfil);
        if (!tom)
            status.saetVaerdi(SerieSidsteNrNoegle(AktuelBilagsserie), QString::number(SidsteBilagsnr));
        if (kladdenavn) SaetKladdeserie(status, *kladdenavn, QString::number(AktuelBilagsserie));
        try {
            skriv();
        } catch (const FileError& e) {
            // The journal's file is named, not the copy beside it.
            throw FileError(QString(e.message()).replace(QDir::toNativeSeparators(kopi), QDir::toNativeSeparators(sti)));
        }
        TSkridtfil kladdefil{navn, {}, false};
        kladdefil.Skrevet = true;
        kladdefil.KortKopi = true;
        SkrivSkridt(RegnskabsMappe, {{kStatusFil, status.bytes(), false}, kladdefil});
        return true;
    } catch (const KvistError& e) {
        LogFejl(e.message());
        if (fejl) *fejl = e.message();
        return false;
    } catch (const std::bad_alloc&) {
        const QString besked = SkrivFejl(sti, FilfejlAarsag(ENOMEM)).message();
        LogFejl(besked);
        if (fejl) *fejl = besked;
        return false;
    }
}

namespace {

// A journal file that could not be read, moved aside in its folder under a name of its own
// ("beskadiget_<name>_<time>.dat", as the checks at opening name their copies), so that no save of
// the journal replaces it. Gives where it is now; empty when it could not be moved.
QString flytUlaestKladdefil(const QString& sti) {
    const QString ny = BeskadigetKopinavn(sti, BeskadigetTidspunkt());
    if (::rename(QFile::encodeName(sti).constData(), QFile::encodeName(ny).constData()) != 0) return {};
    return ny;
}

// The lines of a journal file left out as unreadable, for the message: "linje 7", "3 linjer ...
// (linje 2, 5 og 9)", the numbers after the reader's first few counted.
QString udeladteKladdelinjer(const QString& sti, const TTekstfilLaeser& laeser) {
    const QString fil = QDir::toNativeSeparators(sti);
    const QList<qint64>& numre = laeser.UdeladteLinjer();
    const qint64 antal = laeser.AntalUdeladte();
    if (antal == 1) return txt::Udfyld(txt::KladdefilEnLinjeMedNul(), {fil, QString::number(numre.value(0))});
    QStringList navngivne;
    for (const qint64 nr : numre)
        navngivne << QString::number(nr);
    const QString liste =
        antal > numre.size()
            ? txt::Udfyld(txt::KladdefilOgFlere(),
                          {navngivne.join(QStringLiteral(", ")), QString::number(antal - numre.size())})
            : txt::Udfyld(txt::KladdefilOg(),
                          {navngivne.first(navngivne.size() - 1).join(QStringLiteral(", ")), navngivne.last()});
    return txt::Udfyld(txt::KladdefilLinjerMedNul(), {fil, QString::number(antal), liste});
}

} // namespace

bool TKladde::IndlaesKladdeFil(const QString& sti, BeskedSvarer& svarer) {
    // The file is read a line at a time, each line made a row at once: no copy of the whole file
    // is held beside the rows.
    std::vector<QStringList> raekker;
    QString fejl;
    QString udeladte; // the lines left out, named: the file was read in part
    bool kunHer = false; // the lines shown are no longer in a file of the journal's name
    m_ulaestFil.clear();
    if (QFile::exists(sti)) {
        try {
            // A NUL byte is in no journal the program writes, but a crash can leave a block of
            // zeros, a file of them or a hole of gigabytes: a line that holds one is left out, and
            // every other line is read.
            TTekstfilLaeser laeser(sti);
            laeser.UdeladLinjerMedNul();
            TKladdeDatotekster datoer;
            for (QString linje; laeser.Naeste(linje);)
                raekker.push_back(kladderaekkeAfLinje(linje, m_mode, datoer));
            if (laeser.AntalUdeladte() > 0) udeladte = udeladteKladdelinjer(sti, laeser);
        } catch (const KvistError& e) {
            fejl = e.message();
        } catch (const std::bad_alloc&) {
            fejl = LaesFejl(sti, FilfejlAarsag(ENOMEM)).message();
        }
    }
    if (!fejl.isEmpty() || !udeladte.isEmpty()) {
        // Nothing of a file that failed is shown. The file itself is kept whole, also when its
        // readable lines are shown, so no save of them replaces it.
        QString hvad = fejl;
        if (!fejl.isEmpty()) {
            std::vector<QStringList>().swap(raekker);
        } else {
            const qsizetype n = qsizetype(raekker.size());
            hvad = udeladte + QStringLiteral("\r\n") +
                   (n == 0   ? txt::KladdefilIngenLinjerLaest()
                    : n == 1 ? txt::KladdefilEnLinjeLaest()
                             : txt::Udfyld(txt::KladdefilLinjerLaest(), {QString::number(n)}));
        }
        const QString flyttet = flytUlaestKladdefil(sti);
        if (flyttet.isEmpty()) m_ulaestFil = QFileInfo(sti).absoluteFilePath();
        kunHer = !flyttet.isEmpty() && !raekker.empty();
        const QString bevaret = flyttet.isEmpty()
                                    ? txt::Udfyld(txt::KladdefilBevaret(), {QDir::toNativeSeparators(sti)})
                                    : txt::Udfyld(txt::KladdefilFlyttet(), {QDir::toNativeSeparators(flyttet)});
        tjekIndlaesFejl(txt::IndlaesningAfKassekladden(), hvad + QStringLiteral("\r\n\r\n") + bevaret, svarer);
    }
    // Either way the rows come numbered.
    if (!raekker.empty()) {
        saetRaekker(std::move(raekker));
    } else {
        const Opbygning opbygning(*this);
        ToemKladde();
    }
    const QString fil = QFileInfo(sti).fileName();
    AktuelBilagsserie =
        SerieForKladde(fil.compare(QLatin1String("kladde.dat"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Standard")
                                                                                          : KladdenavnForFil(fil));
    SidsteBilagsnr = SidsteBilagsnrISerie(AktuelBilagsserie, true);
    if (AntalLinjer() == 1) {
        if (Celle(KladdeKolDato, 1).isEmpty()) SaetCelle(KladdeKolDato, 1, StandardLinjedato());
        if (Celle(KladdeKolBilag, 1).isEmpty()) {
            if (const std::optional<qint64> nr = NytBilagsnr())
                SaetCelle(KladdeKolBilag, 1, QString::number(*nr));
            else
                svarer.Besked(BilagsserieBrugtOpBesked(), BilagsserieBrugtOpTitel(), MB_OK | MB_ICONINFORMATION);
        }
        if (Celle(m_kol.Afstem, 1).isEmpty() && Indstillinger.GentagAfstem)
            SaetCelle(m_kol.Afstem, 1, StatusVaerdi(QStringLiteral("AfstemKonto")));
        OpdaterLinjeOpsummering(1);
    }
    RedigeretBilagsnr = TryParseInteger(Celle(KladdeKolBilag, 1)).value_or(0);
    // The readable lines of a file moved aside are as unsaved as typed ones: leaving the journal asks.
    SaetAendret(kunHer);
    return fejl.isEmpty() && udeladte.isEmpty();
}

} // namespace kvist
