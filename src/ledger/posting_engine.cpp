/*
 * Posts a journal: turns its lines into records, appends them to the account files and then brings
 * archive, journal file, status, balances and control file up to date. BogfoerKassekladde checks
 * and asks, BogfoerKladde runs the posting, SkrivPosteringer writes the records. A marker file
 * goes down before the first append. At step 1 a run can be taken back by cutting the files to
 * their old sizes; at step 2 all records stand and the rest must be finished.
 * TjekAfbrudtBogfoering does either from the marker alone, and KanBogfoere calls it before a new
 * run.
 */
#include "ledger/posting_engine.h"

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/journal_check.h"
#include "ledger/voucher_register.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/posting_count.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace kvist {

namespace {

const QString kBogfoer = QStringLiteral("Bogfør");
const QString kStandardFil = QStringLiteral("kladde.dat");

QString sti(const QString& mappe, const QString& navn) {
    return FilIMappe(AddBackslash(mappe), navn);
}

// Callbacks in the context are optional and are tested before they are called, here and in the
// rest of the run.
void status(const TBogfoeringsKontekst& k, const QString& tekst) {
    if (k.Statustekst) k.Statustekst(tekst);
}

// Tells the caller that a stage is done. The order is skrevet, arkiveret, kladdefil, status,
// kladde, saldi, kontrolfil.
void trin(const TBogfoeringsKontekst& k, const char* navn) {
    if (k.Trin) k.Trin(navn);
}

// ---- The run marker ----------------------------------------------------------------------------

struct Markoer {
    int trin = 1; // 1 while appending, 2 once every record is written
    QString kladdefil;
    double tidspunkt = 0;
    // The set's record count before the run: written back when the run is undone, and the base of
    // the new count when it is finished.
    qint64 antalFoer = 0;
    // How many records the run was to write, not how many it managed.
    qint64 antalPoster = 0;
    // The period's end, kept because the balances are recalculated up to it when the run is
    // finished without the set's properties at hand.
    double slutDato = 0;
    int serie = 1;
    std::vector<std::pair<QString, qint64>> filer; // file name and size before the run (-1: missing)
    // The posted lines themselves, needed to archive them and to tell whether the journal file
    // still holds them.
    QStringList linjer;
};

// Writes the whole marker as "name=value" lines. It is called twice in a run, and the second call
// replaces the first one's step 1 with step 2.
void skrivMarkoer(const QString& mappe, const Markoer& m) {
    QStringList l;
    l << QStringLiteral("Trin=%1").arg(m.trin) << QStringLiteral("Kladde=") + m.kladdefil
      << QStringLiteral("Tidspunkt=") + FloatToStr(m.tidspunkt)
      << QStringLiteral("AntalFoer=%1").arg(m.antalFoer)
      << QStringLiteral("AntalPoster=%1").arg(m.antalPoster)
      << QStringLiteral("Slut=") + FloatToStr(m.slutDato) << QStringLiteral("Serie=%1").arg(m.serie);
    // The size comes before the name because the reader splits at the first '|': "Fil=1200|x.dat"
    // gives 1200 and "x.dat", and "Fil=-1|x.dat" a file that did not exist.
    for (const auto& [fil, stoerrelse] : m.filer)
        l << QStringLiteral("Fil=%1|%2").arg(stoerrelse).arg(fil);
    for (const QString& linje : m.linjer)
        l << QStringLiteral("Linje=") + linje;
    SkrivTekstfil(AddBackslash(mappe) + kBogfoeringsmarkoer, l);
}

// Returns false only when there is no marker file. Keys that are absent keep the values of the
// struct, so a marker without a readable step counts as step 1. m is expected to be fresh, since
// files and lines are added to it.
bool laesMarkoer(const QString& mappe, Markoer& m) {
    const QString fil = sti(mappe, kBogfoeringsmarkoer);
    if (!QFile::exists(fil)) return false;
    for (const QString& l : LaesTekstfil(fil)) {
        // Split at the first '=', so a journal line may itself contain that character.
        const qsizetype i = l.indexOf(QLatin1Char('='));
        if (i < 0) continue;
        const QString navn = l.left(i);
        const QString v = l.mid(i + 1);
        if (navn == QLatin1String("Trin"))
            m.trin = TekstTilHeltal(v, 1);
        else if (navn == QLatin1String("Kladde"))
            m.kladdefil = v;
        else if (navn == QLatin1String("Tidspunkt"))
            TryStrToFloat(v, m.tidspunkt);
        else if (navn == QLatin1String("AntalFoer"))
            TryStrToInt64(v, m.antalFoer);
        else if (navn == QLatin1String("AntalPoster"))
            TryStrToInt64(v, m.antalPoster);
        else if (navn == QLatin1String("Slut"))
            TryStrToFloat(v, m.slutDato);
        else if (navn == QLatin1String("Serie"))
            m.serie = TekstTilHeltal(v, 1);
        else if (navn == QLatin1String("Fil")) {
            // An entry without a number before the '|' is left out, so an undo never changes a
            // file whose earlier size is unknown.
            const qsizetype j = v.indexOf(QLatin1Char('|'));
            qint64 s = -1;
            if (j > 0 && TryStrToInt64(v.left(j), s)) m.filer.emplace_back(v.mid(j + 1), s);
        } else if (navn == QLatin1String("Linje"))
            m.linjer << v;
    }
    return true;
}

// From here on the run counts as settled, so this call belongs after all other writing.
void fjernMarkoer(const QString& mappe) {
    QFile::remove(sti(mappe, kBogfoeringsmarkoer));
}

// A missing file is -1 and an empty one 0. The undo depends on the difference: the first is
// deleted, the second cut back to nothing.
qint64 filStoerrelse(const QString& fil) {
    QFileInfo fi(fil);
    return fi.exists() ? fi.size() : -1;
}

// The name for messages. completeBaseName drops the last extension only, so "a.b.dat" gives "a.b".
QString kladdenavn(const QString& kladdefil) {
    if (kladdefil.isEmpty()) return QString();
    return kladdefil.compare(kStandardFil, Qt::CaseInsensitive) == 0
               ? QStringLiteral("Standard")
               : QFileInfo(kladdefil).completeBaseName();
}

// Amount and text go in with one arg call, which fills both places at once. With two calls a "%1"
// in the amount's successor text could be taken for a place to fill.
QString postBeskrivelse(const TPostering& p) {
    return QStringLiteral("Løbenr. %1: %2, bilag %3, konto %4, %5 (%6)")
        .arg(p.Nr)
        .arg(DateToStr(p.Dato))
        .arg(p.Bilagsnr)
        .arg(static_cast<quint32>(p.Konto))
        .arg(FormatAmount(p.Beloeb), p.tekst());
}

// ---- Finishing the files of a run --------------------------------------------------------------

// Appends the posted lines to "kladder.dat", unless the archive already ends with them (a run
// completed again after a crash).
void arkiverLinjer(const QString& mappe, const QStringList& linjer) {
    const QString fil = sti(mappe, kKladdeArkiv);
    QStringList arkiv = LaesTekstfilEllerTom(fil);
    if (!linjer.isEmpty() && arkiv.size() >= linjer.size() &&
        std::equal(linjer.begin(), linjer.end(), arkiv.end() - linjer.size()))
        return;
    arkiv += linjer;
    SkrivTekstfil(fil, arkiv);
}

// The journal's file: copied to "kladde.BAK"; "kladde.dat" is deleted, a named journal emptied, so
// its posted lines cannot be posted a second time.
void toemKladdefil(const QString& mappe, const QString& kladdefil) {
    if (kladdefil.isEmpty()) return;
    const QString fil = sti(mappe, kladdefil);
    if (QFile::exists(fil)) {
        const QString bak = sti(mappe, kKladdeBAK);
        // QFile::copy does not overwrite, so the earlier backup has to go first.
        QFile::remove(bak);
        // Throws before the journal file is touched: it is never emptied without a backup.
        if (!QFile::copy(fil, bak))
            throw FileError(QStringLiteral("Kassekladden kunne ikke kopieres til %1.")
                                .arg(QDir::toNativeSeparators(bak)));
    }
    if (kladdefil.compare(kStandardFil, Qt::CaseInsensitive) == 0) {
        if (QFile::exists(fil) && !QFile::remove(fil))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(fil)}));
    } else {
        writeFileAtomic(fil, QByteArray());
    }
}

// The numbers of the accounts that can hold postings, types 0 and 1. Captions that are no integer
// are left out.
std::vector<int> driftStatusKonti(const Kontoplan& kontoplan) {
    std::vector<int> konti;
    for (const TKontoplanRaekke& r : kontoplan.raekker()) {
        const int t = KontotypeIndeks(r.sub[kkType]);
        qint64 nr = 0;
        if ((t == 0 || t == 1) && TryStrToInt64(r.caption.trimmed(), nr))
            konti.push_back(static_cast<int>(nr));
    }
    return konti;
}

bool spoergAdvarsel(BeskedSvarer& svarer, const QString& tekst) {
    return svarer.MessageBoxXL(tekst, txt::Advarsel(), txt::Ja(), txt::Nej());
}

// Called before the pointers are followed, so a context without a set ends in a message and not in
// a crash.
void kraevRegnskab(const TBogfoeringsKontekst& k) {
    if (!k.Egenskaber || !k.Tilstand)
        throw KvistError(
            QStringLiteral("Bogføringen kender ikke regnskabets egenskaber og status. Intet er bogført."));
}

// Collects what the conversion looks things up in. The properties, chart and invoice lists are
// passed on as pointers, so the context's objects must outlive the result.
TKonverteringsOpslag opslagFor(const TBogfoeringsKontekst& k) {
    kraevRegnskab(k);
    const RegnskabsEgenskaber& e = *k.Egenskaber;
    TKonverteringsOpslag o;
    o.Egenskaber = &e;
    o.Kontoplanen = k.Kontoplanen;
    // Either source is enough to turn VAT off.
    o.IngenMoms = k.Tilstand->IngenMoms || e.IngenMoms();
    o.SamlekontoForDebKredNr = k.SamlekontoForDebKredNr;
    o.Salgsbilag = k.Salgsbilag;
    o.Koebsbilag = k.Koebsbilag;
    return o;
}

} // namespace

// ---- Checks ------------------------------------------------------------------------------------

bool HarAfbrudtBogfoering(const QString& mappe) {
    // The marker's mere existence is the sign; its content is not read here.
    return QFile::exists(sti(mappe, kBogfoeringsmarkoer));
}

// Decides whether a run may start, and tells the user why not. It can also change the set, since
// an interrupted run is undone or finished from here.
bool KanBogfoere(const TBogfoeringsKontekst& k) {
    kraevRegnskab(k);
    const RegnskabsTilstand& t = *k.Tilstand;
    if (t.Skrivebeskyttet) {
        k.Svarer.Besked(QStringLiteral("Du kan ikke bogføre i dette regnskab."),
                        QStringLiteral("Skrivebeskyttet"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    auto laast = [&k](const QString& mappe) {
        k.Svarer.Besked(txt::Udfyld(txt::KanIkkeGemmeDataIMappen(), {QDir::toNativeSeparators(mappe)}),
                        QString(), MB_OK | MB_ICONERROR);
    };
    // Comes before the interrupted run is dealt with, because undoing or finishing it writes files
    // in this folder.
    if (!TjekFilLaase(k.Mappe)) {
        laast(k.Mappe);
        return false;
    }
    // The new year's folder is tested only when it is linked, named and present; a linked folder
    // that has been moved away does not block the posting.
    if (t.NytAarTilknyttet && !t.NytAarMappe.isEmpty() && QDir(t.NytAarMappe).exists() &&
        !TjekFilLaase(t.NytAarMappe)) {
        laast(t.NytAarMappe);
        return false;
    }
    // A run cut short must be dealt with first, or its records could be posted a second time.
    if (HarAfbrudtBogfoering(k.Mappe) && !TjekAfbrudtBogfoering(k.Mappe, k.Tilstand, k.Svarer)) return false;
    return true;
}

// Offers to save a journal without a file. What counts is the file name afterwards, so a save that
// is given up gives false.
bool KladdeHarFil(TKladde& kladde, BeskedSvarer& svarer) {
    if (kladde.AktuelKladdefil.isEmpty()) kladde.GemKladdeSom(svarer);
    return !kladde.AktuelKladdefil.isEmpty();
}

// Only the amounts decide: a last line with a date or text but neither debit nor credit is empty.
// A journal without lines also answers true, which the callers rely on when they subtract one.
bool SidsteKladdelinjeTom(const TKladde& kladde) {
    const int sidste = kladde.AntalLinjer();
    if (sidste < 1) return true;
    return kladde.Celle(kladde.Kol().Debet, sidste).isEmpty() &&
           kladde.Celle(kladde.Kol().Kredit, sidste).isEmpty();
}

// Builds one warning for each line whose sign goes against its account's kind. It changes nothing,
// and an empty result means there is nothing to ask about.
QString Fortegnsadvarsler(const TKladde& kladde, const Kontoplan& kontoplan) {
    const KladdeKolonner& kol = kladde.Kol();
    const int mode = kladde.Bogfoeringsmaade();
    QString linjer;
    for (int row = 1; row <= kladde.AntalLinjer(); ++row) {
        const QString kontoTekst = kladde.Celle(kol.Konto, row).trimmed();
        if (kontoTekst.isEmpty()) continue;
        qint64 konto = 0;
        if (!TryStrToInt64(kontoTekst, konto)) continue;
        // An amount that cannot be read counts as 0 here, and the credit cell is tried next.
        qint64 beloeb = TryParseAmount(kladde.Celle(kol.Debet, row)).value_or(0);
        if (beloeb != 0) {
            // Brings both columns to one sign, where negative is an expense and positive an
            // income. In optDebetKredit a debit of 100,00 becomes -10000, which gives a warning on
            // an income account; a credit of 100,00 stays 10000 and warns on an expense account.
            if (mode == optDrift || mode == optDebetKredit) beloeb = -beloeb;
        } else {
            beloeb = TryParseAmount(kladde.Celle(kol.Kredit, row)).value_or(0);
        }
        const QString linje =
            QStringLiteral("Linje %1: Der er posteret en %2 på konto %3, der normalt anvendes til %4.");
        if (beloeb < 0 && ErIndtaegtskonto(kontoplan, konto))
            linjer +=
                QStringLiteral("\r\n") +
                linje.arg(row).arg(QStringLiteral("udgift")).arg(konto).arg(QStringLiteral("indtægter"));
        else if (beloeb > 0 && ErUdgiftskonto(kontoplan, konto))
            linjer +=
                QStringLiteral("\r\n") +
                linje.arg(row).arg(QStringLiteral("indtægt")).arg(konto).arg(QStringLiteral("udgifter"));
    }
    // The heading is added only when there are lines. Each of them starts with its own line break,
    // so none is needed after the heading.
    if (linjer.isEmpty()) return {};
    return QStringLiteral("Advarsel:") + linjer;
}

// ---- Status ------------------------------------------------------------------------------------

void OpdaterBogfoeringsinfo(const TBogfoeringsinfo& info, RegnskabsEgenskaber& e, const QString& mappe,
                            int serie) {
    // Brings the properties in memory up to date with the run. The voucher number of the series is
    // the one value written straight to the status file; the others wait for
    // SkrivStatusEfterBogfoering.
    e.SidsteBF = FloatToStr(Now());
    double d = 0;
    // The first date can only move back and the last date only forward; 0 in info means the run
    // had no date. TryStrToFloat must stand before the comparison, as it fills d. A stored date
    // that is empty or unreadable is replaced.
    if (info.FoersteDato > 0 &&
        (e.FoersteDato.isEmpty() || !TryStrToFloat(e.FoersteDato, d) || d > info.FoersteDato))
        e.FoersteDato = FloatToStr(info.FoersteDato);
    if (info.SidsteDato > 0 &&
        (e.SidsteDato.isEmpty() || !TryStrToFloat(e.SidsteDato, d) || d < info.SidsteDato))
        e.SidsteDato = FloatToStr(info.SidsteDato);
    // 0 means no record had a positive voucher number, and the stored number then stays.
    if (info.SidsteBilagsnr != 0) {
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("BSBogf%1_SidsteNr").arg(serie),
                                QString::number(info.SidsteBilagsnr));
        // Only series 1 is mirrored in the properties.
        if (serie == 1) e.Bilagsnr = QString::number(info.SidsteBilagsnr);
    }
}

void SkrivStatusEfterBogfoering(const QString& mappe, const RegnskabsEgenskaber& e, bool medBilagsnr,
                                int serie, qint64 sidsteBilagsnr, qint64 posteringsAntal) {
    const QString fil = sti(mappe, kStatusFil);
    // Reads the file afresh instead of building a new list, so keys not set here survive, among
    // them the BSBogf number that OpdaterBogfoeringsinfo has just written.
    NavnVaerdiListe s = QFile::exists(fil) ? NavnVaerdiListe::laes(fil) : NavnVaerdiListe();
    s.saetVaerdi(QStringLiteral("SidsteBF"), e.SidsteBF);
    s.saetVaerdi(QStringLiteral("FoersteDato"), e.FoersteDato);
    s.saetVaerdi(QStringLiteral("SidsteDato"), e.SidsteDato);
    if (medBilagsnr) {
        s.saetVaerdi(QStringLiteral("Bilagsnr"), e.Bilagsnr);
        s.saetVaerdi(QStringLiteral("BS%1_SidsteNr").arg(serie), QString::number(sidsteBilagsnr));
    }
    s.saetVaerdi(QStringLiteral("Id"), QString::number(e.Id));
    s.saetVaerdi(txt::AntalPoster(), QString::number(posteringsAntal));
    s.saetVaerdi(QStringLiteral("AfstemKonto"), e.AfstemKonto);
    s.saetVaerdi(QStringLiteral("PostDato"), e.PostDato);
    // All values go out in a single save.
    s.gem(fil);
}

// ---- Writing the records -----------------------------------------------------------------------

TSkrivResultat SkrivPosteringer(const QStringList& linjer, TBogfoeringsinfo& info, TBogfoeringsKontekst& k,
                                const QString& kladdefil) {
    // Tells the caller how far the run came. ok turns true only at the very end, so every early
    // return leaves it false.
    TSkrivResultat res;
    info = TBogfoeringsinfo{};
    kraevRegnskab(k);
    RegnskabsTilstand& t = *k.Tilstand;
    RegnskabsEgenskaber& e = *k.Egenskaber;

    TKonverteringsOpslag o = opslagFor(k);
    if (k.Statustekst)
        o.VisLinje = [&k](int i) {
            // Shows every 256th line number, to keep a long journal from spending its time on the
            // display.
            if (i % 256 == 0) k.Statustekst(QString::number(i));
        };

    TKonvertering konv;
    // The count before the run: the conversion gets it, the marker keeps it, and the set's state
    // goes back to it when an append fails.
    const qint64 foer = t.PosteringsAntal;
    // Nothing has been written yet, so a refused conversion needs no clean-up.
    if (!LinjerTilPosteringer(linjer, konv, static_cast<quint32>(foer), true, o, k.Svarer)) return res;
    // Double entry: the records of a run sum to nothing. A journal that does not balance is
    // refused here whatever checked it before.
    qint64 sum = 0;
    // Whole øre, so the sum is exact: 125000, -100000 and -25000 give 0, and a difference of a
    // single øre is caught.
    for (const TPostering& p : konv.Poster)
        sum += p.Beloeb;
    if (sum != 0) {
        res.fejl = QStringLiteral("Posteringerne balancerer ikke. Difference: %1. Intet er bogført.")
                       .arg(FormatAmount(sum));
        k.Svarer.Besked(res.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return res;
    }
    res.konverteret = true;
    res.antal = static_cast<int>(konv.Poster.size());

    // The marker goes down before the first append: every file the run appends to, with its size.
    Markoer m;
    m.kladdefil = kladdefil;
    m.tidspunkt = Now();
    m.antalFoer = foer;
    m.antalPoster = res.antal;
    m.slutDato = e.Slut;
    m.serie = k.Kladde ? k.Kladde->AktuelBilagsserie : 1;
    m.linjer = linjer;
    {
        QSet<quint32> set;
        for (const TPostering& p : konv.Poster) {
            const quint32 konto = static_cast<quint32>(p.Konto);
            // One entry per account file, however many records go into it. All sizes are taken
            // before the first append, so each is the size to go back to.
            if (set.contains(konto)) continue;
            set.insert(konto);
            const QString fil = PosteringsfilNavn(konto, k.Mappe);
            m.filer.emplace_back(QFileInfo(fil).fileName(), filStoerrelse(fil));
        }
        // The debtor and creditor file is listed too, so that an undo cuts it back together with
        // the account files.
        if (!konv.DebKred.empty()) {
            const QString fil = sti(k.Mappe, kDebKredPosteringer);
            m.filer.emplace_back(kDebKredPosteringer, filStoerrelse(fil));
        }
    }
    try {
        skrivMarkoer(k.Mappe, m);
    } catch (const KvistError& fejl) {
        // No record has been appended at this point, so returning is enough and the message can
        // say that nothing is posted.
        res.fejl = fejl.message();
        k.Svarer.Besked(fejl.message() + QStringLiteral("\r\n\r\nIntet er bogført."), txt::Fejl(),
                  MB_OK | MB_ICONERROR);
        return res;
    }

    res.skrevne.reserve(konv.Poster.size());
    for (const TPostering& p : konv.Poster) {
        // 0 stands for "not set yet", so the first record sets both dates and later ones widen the
        // range.
        if (info.FoersteDato == 0 || info.FoersteDato > p.Dato) info.FoersteDato = p.Dato;
        if (info.SidsteDato == 0 || info.SidsteDato < p.Dato) info.SidsteDato = p.Dato;
        if (p.Bilagsnr > 0 && p.Bilagsnr > info.SidsteBilagsnr) info.SidsteBilagsnr = p.Bilagsnr;
        // Stops at the first failure, so res.skrevne is the unbroken beginning of the run and its
        // length shows whether everything was written.
        if (!TilfoejPostering(p, k.Mappe, k.Svarer, &res.fejl)) break;
        ++t.PosteringsAntal;
        res.skrevne.push_back(p);
    }
    bool debKredFejl = false;
    // Starts only when every account record is in place, so a debtor or creditor record never
    // stands without its run.
    if (res.skrevne.size() == konv.Poster.size() && !konv.DebKred.empty()) {
        try {
            TilfoejDebKredPosteringer(k.Mappe, konv.DebKred);
        } catch (const KvistError& fejl) {
            res.fejl = fejl.message();
            debKredFejl = true;
        }
    }
    if (res.skrevne.size() != konv.Poster.size() || debKredFejl) {
        // Stopped: the records written stay, the journal and the status stay as they were, and the
        // marker stays so the next opening (or posting) can take the records back.
        t.PosteringsAntal = foer;
        // The message names each record that was written, so the user can see what stands in the
        // files until it is taken back.
        QString tekst =
            QStringLiteral("Bogføringen blev standset, fordi en post ikke kunne skrives:\r\n%1\r\n\r\n"
                           "Kassekladden er ikke bogført og står uændret, og regnskabets status er "
                           "ikke ændret. ")
                .arg(res.fejl);
        if (res.skrevne.empty())
            tekst += QStringLiteral("Ingen af kørslens %1 posteringer blev skrevet.").arg(res.antal);
        else {
            tekst += QStringLiteral("Disse %1 af kørslens %2 posteringer nåede at blive skrevet:")
                         .arg(res.skrevne.size())
                         .arg(res.antal);
            for (const TPostering& p : res.skrevne)
                tekst += QStringLiteral("\r\n") + postBeskrivelse(p);
        }
        if (debKredFejl)
            tekst += QStringLiteral("\r\nDebitor-/kreditorposterne i %1 blev ikke skrevet.")
                         .arg(kDebKredPosteringer);
        tekst += QStringLiteral(
            "\r\n\r\nNæste gang regnskabet åbnes, eller der bogføres, tilbydes det at fjerne de "
            "skrevne posteringer igen, så kassekladden kan bogføres på ny.");
        LogFejl(
            QStringLiteral("bogføring: %1 af %2 posteringer skrevet").arg(res.skrevne.size()).arg(res.antal));
        k.Svarer.MessageBoxXL(tekst, QStringLiteral("Bogføringen blev afbrudt"), txt::OK(), QString());
        return res;
    }
    res.debKredSkrevet = true;
    // The turning point: from the moment this is on disk, an interrupted run is finished and no
    // longer undone. It must therefore come after the last append.
    m.trin = 2;
    try {
        skrivMarkoer(k.Mappe, m);
    } catch (const KvistError&) {
        // The records are all in place; the marker of step 1 then takes them back at the next
        // opening, which leaves the journal to be posted again. Better to stop here.
        res.fejl = QStringLiteral("Bogføringsmarkøren kunne ikke opdateres.");
        k.Svarer.Besked(res.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return res;
    }

    // Every record is written: now the card balances, the settlements and the case totals.
    if (k.OpdaterKortSaldo)
        for (const TPostering& p : konv.DebKred)
            k.OpdaterKortSaldo(static_cast<quint32>(p.Konto), p.Beloeb);
    // The settlements change the invoice lists handed in with the context. BogfoerKladde saves
    // them to file later, told by bilagUdlignet.
    if (konv.BilagUdlignet) {
        UdfoerUdligninger(konv.Udligninger, k.Salgsbilag, k.Koebsbilag);
    }
    if (k.TilfoejSagsbevaegelse)
        for (const TSagsbevaegelse& s : konv.Sagsbevaegelser)
            k.TilfoejSagsbevaegelse(s.Sag, s.Beloeb);
    res.ok = true;
    res.bilagUdlignet = konv.BilagUdlignet;
    return res;
}

// ---- The run -----------------------------------------------------------------------------------

namespace {

QString udenId(const QString& linje) {
    // Blanks field 8, so two lines that differ there and nowhere else count as the same.
    return SaetFelt(linje, 8, QString());
}

bool sammeLinjer(const QStringList& a, const QStringList& b) {
    // The sizes come first, so both lists can be read with one index. Order counts: the same lines
    // in another order are not the same journal.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (udenId(a[i]) != udenId(b[i])) return false;
    return true;
}

} // namespace

// Runs the posting once the user has agreed. k.Kladde must be set, which BogfoerKassekladde sees
// to. All questions come before the first change, and a KvistError from the checks or from writing
// the records goes on to the caller.
bool BogfoerKladde(TBogfoeringsKontekst& k) {
    TKladde& kl = *k.Kladde;
    kraevRegnskab(k);
    RegnskabsEgenskaber& e = *k.Egenskaber;
    RegnskabsTilstand& t = *k.Tilstand;

    status(k, QStringLiteral("Tjekker kassekladde.."));
    // A blank last line does not count: three lines with the last one blank leave two to post, and
    // a journal with one blank line leaves 1 - 1 = 0.
    if (kl.AntalLinjer() - (SidsteKladdelinjeTom(kl) ? 1 : 0) <= 0) {
        k.Svarer.Besked(QStringLiteral("Der er ingen poster at bogføre."), kBogfoer,
                        MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!KladdeHarFil(kl, k.Svarer)) return false;
    // Whatever checked the journal before, a journal that does not balance is never posted: a
    // simulated conversion, before anything is touched, must give records that sum to nothing.
    {
        // A trial list, made with false and without a svarer, where the real one further down is
        // made with true.
        QStringList proeve;
        if (!kl.KladdeTilListe(proeve, kl.Bogfoeringsmaade(), false, nullptr)) return false;
        // The blank last line would otherwise go into the conversion as a line of its own.
        if (SidsteKladdelinjeTom(kl) && !proeve.isEmpty()) proeve.removeLast();
        // Hides the outer t, the set's state, until the end of this block.
        TKonvertering t;
        // With the debtor/creditor part on, so a debtor or creditor line with VAT is refused here;
        // the conversion itself changes nothing.
        if (!LinjerTilPosteringer(proeve, t, 0, true, opslagFor(k), k.Svarer)) return false;
        qint64 diff = 0;
        for (const TPostering& p : t.Poster)
            diff += p.Beloeb;
        if (diff != 0) {
            k.Svarer.Besked(
                QStringLiteral("Kassekladden balancerer ikke og kan ikke bogføres. Difference: %1")
                    .arg(FormatAmount(diff)),
                kBogfoer, MB_OK | MB_ICONERROR);
            return false;
        }
    }
    // The set itself is checked before anything is written to it, and a refusal leaves the journal
    // as it was.
    if (!TjekRegnskab(k.Mappe, false, k.Svarer)) return false;

    if (!k.FremtidigeDatoer.isEmpty()) {
        // The list comes with a trailing comma, which is cut. " 4, 7," becomes " 4, linje 7", and
        // the sentence reads "linje 4, linje 7". Chopping first keeps a stray "linje" off the end.
        QString liste = k.FremtidigeDatoer;
        liste.chop(1);
        liste.replace(QLatin1Char(','), QStringLiteral(", linje"));
        const QString saetning =
            QStringLiteral("Posteringsdatoen i linje%1 ligger efter dags dato.").arg(liste);
        if (!spoergAdvarsel(k.Svarer, saetning + QStringLiteral("\r\n\r\n") + txt::OenskerDuAtFortsaette())) {
            if (k.VisFejllinjer) k.VisFejllinjer(saetning);
            return false;
        }
    }
    QString w;
    // Needs both the set's own choice to be warned and a chart to look the accounts up in.
    if (e.Advarsel && k.Kontoplanen) w = Fortegnsadvarsler(kl, *k.Kontoplanen);
    {
        QString genbrugte;
        TjekGenbrugteBilagsnr(k.Mappe, kl, genbrugte,
                              k.Kontoplanen ? driftStatusKonti(*k.Kontoplanen) : std::vector<int>{},
                              static_cast<quint32>(t.AntalVedAfslutning));
        // Trailing line breaks are cut so that the question follows after exactly one blank line,
        // and so that a text of line breaks alone raises no warning.
        while (genbrugte.endsWith(QLatin1Char('\n')) || genbrugte.endsWith(QLatin1Char('\r')))
            genbrugte.chop(1);
        // Sign warnings and reused voucher numbers are put in one question; the line break goes
        // between them only when both exist.
        if (!genbrugte.isEmpty()) w += (w.isEmpty() ? QString() : QStringLiteral("\r\n")) + genbrugte;
    }
    if (!w.isEmpty() && !spoergAdvarsel(k.Svarer, w + QStringLiteral("\r\n\r\n") + txt::OenskerDuAtFortsaette())) {
        // When the user says no, the same text is listed with the journal so that the lines can be
        // found and corrected.
        if (k.VisFejllinjer) k.VisFejllinjer(w);
        return false;
    }
    if (!k.KladdeAdvarsler.isEmpty() &&
        !spoergAdvarsel(k.Svarer, k.KladdeAdvarsler + QStringLiteral("\r\n") + txt::OenskerDuAtFortsaette())) {
        if (k.VisFejllinjer) k.VisFejllinjer(k.KladdeAdvarsler);
        return false;
    }

    // From here on each return must turn the hourglass off again. For an exception that leaves
    // this method, BogfoerKassekladde does it.
    if (k.Timeglas) k.Timeglas(true);
    status(k, QStringLiteral("Bogfører kassekladden..."));
    QStringList linjer;
    // Read before the list is made, because making it moves the Id counter in the status. This is
    // the value to go back to when the run fails.
    const QString idFoer = LaesStatusVaerdiIMappe(k.Mappe, QStringLiteral("Id"));
    const bool linjerOk = kl.KladdeTilListe(linjer, kl.Bogfoeringsmaade(), true, &k.Svarer);
    // Read again after the list has moved the counter. SkrivStatusEfterBogfoering writes e.Id, and
    // with an old value there it would turn the counter back.
    e.Id = static_cast<quint16>(TekstTilHeltal(LaesStatusVaerdiIMappe(k.Mappe, QStringLiteral("Id")), 0));
    if (!linjerOk) {
        if (k.Timeglas) k.Timeglas(false);
        return false;
    }

    TBogfoeringsinfo info;
    const QString kladdefil = kl.AktuelKladdefil;
    TSkrivResultat res;
    try {
        res = SkrivPosteringer(linjer, info, k, kladdefil);
    } catch (...) {
        // Catches everything, since the counter has to go back whatever the fault was, and then
        // passes the exception on unchanged.
        SkrivStatusVaerdiIMappe(k.Mappe, QStringLiteral("Id"), idFoer);
        e.Id = static_cast<quint16>(TekstTilHeltal(idFoer, 0));
        throw;
    }
    if (!res.ok || !(info.FoersteDato > 0)) {
        // A run that succeeded without a dated record has nothing left to finish, so its marker
        // goes. After a failure it stays for TjekAfbrudtBogfoering.
        if (res.ok) fjernMarkoer(k.Mappe);
        // Nothing is posted: the line-Id counter goes back with the rest of the status.
        if (!res.ok) {
            SkrivStatusVaerdiIMappe(k.Mappe, QStringLiteral("Id"), idFoer);
            e.Id = static_cast<quint16>(TekstTilHeltal(idFoer, 0));
        }
        if (k.Timeglas) k.Timeglas(false);
        return false;
    }
    trin(k, "skrevet");

    try {
        // A journal with unsaved changes is first saved with the posted lines, so the backup taken
        // by toemKladdefil holds what was actually posted.
        if (kl.Aendret()) SkrivTekstfil(kl.KladdeSti(kladdefil), linjer);
        // The archive comes before the emptying: at no moment are the lines missing from both
        // files.
        arkiverLinjer(k.Mappe, linjer);
        trin(k, "arkiveret");
        toemKladdefil(k.Mappe, kladdefil);
        trin(k, "kladdefil");

        status(k, QStringLiteral("Opdaterer statusoplysninger..."));
        const int serie = kl.AktuelBilagsserie;
        qint64 bogfoert = 0;
        // Has to be read before OpdaterBogfoeringsinfo, which overwrites the same key. With 40
        // stored, a run ending at voucher 45 sets the journal's number to 45, while one ending at
        // 38 leaves it alone.
        if (!TryStrToInt64(LaesStatusVaerdiIMappe(k.Mappe, QStringLiteral("BSBogf%1_SidsteNr").arg(serie)),
                           bogfoert))
            bogfoert = 0;
        if (bogfoert < static_cast<qint64>(info.SidsteBilagsnr)) kl.SidsteBilagsnr = info.SidsteBilagsnr;
        OpdaterBogfoeringsinfo(info, e, k.Mappe, serie);
        const int sidste = kl.AntalLinjer();
        // Taken from the last line while the journal still has its lines; ToemKladde below removes
        // them.
        e.AfstemKonto = kl.Celle(kl.Kol().Afstem, sidste);
        e.PostDato = kl.Celle(KladdeKolDato, sidste);
        // Follows OpdaterBogfoeringsinfo, whose new dates and voucher number in e are what gets
        // written.
        SkrivStatusEfterBogfoering(k.Mappe, e, true, serie, kl.SidsteBilagsnr, t.PosteringsAntal);
        trin(k, "status");
        // Works from the journal's rows, so it too must come before ToemKladde.
        OpdaterBilagsnrRegister(k.Mappe, kl);

        kl.ToemKladde();
        kl.SidsteBilagsnr = kl.SidsteBilagsnrISerie(serie, false) + 1;
        kl.SaetCelle(KladdeKolBilag, 1, QString::number(kl.SidsteBilagsnr));
        kl.RedigeretBilagsnr = kl.SidsteBilagsnr;
        kl.OpdaterLinjeOpsummering(1);
        // Cleared after the cell has been filled, so a journal holding nothing but the suggested
        // number counts as unchanged.
        kl.SaetAendret(false);
        trin(k, "kladde");

        status(k, QStringLiteral("Opdaterer saldi på konti..."));
        // The balances are brought up to date in the folder first, then the open chart is read
        // again from its file, and only then is the caller told to show it.
        OpdaterKontoplanSaldi(k.Mappe, e.Slut);
        if (k.Kontoplanen) k.Kontoplanen->indlaes(sti(k.Mappe, QStringLiteral("kontoplan.dat")));
        if (k.KontoplanGenindlaest) k.KontoplanGenindlaest();
        trin(k, "saldi");

        if (res.bilagUdlignet) {
            status(k, QStringLiteral("Opdaterer fakturaer..."));
            // A list that the context does not have is skipped, and its file stays as it is.
            if (k.Salgsbilag) SkrivFakturafil(sti(k.Mappe, QStringLiteral("fakturaer_s.dat")), *k.Salgsbilag);
            if (k.Koebsbilag) SkrivFakturafil(sti(k.Mappe, QStringLiteral("fakturaer_k.dat")), *k.Koebsbilag);
            if (k.FakturaerOpdateret) k.FakturaerOpdateret();
        }
        status(k, QStringLiteral("Opdaterer Overblik..."));
        if (k.OpdaterOversigt) k.OpdaterOversigt();
        status(k, QStringLiteral("Opdaterer kontroloplysninger..."));
        // Written after status, balances and invoices have got their final content.
        SkrivKontrolfil(k.Mappe, k.Adgangskode);
        trin(k, "kontrolfil");
        // The last step. A KvistError anywhere above leaves the marker at step 2, and the run is
        // finished from it later.
        fjernMarkoer(k.Mappe);
    } catch (const KvistError& fejl) {
        // Every record is in its file; what is left is finished from the marker, at the next
        // opening or before the next posting. The journal is posted: it must not stay to be posted
        // again.
        kl.ToemKladde();
        // The emptied journal must not count as changed, or it might be offered for saving.
        kl.SaetAendret(false);
        if (k.Timeglas) k.Timeglas(false);
        status(k, QString());
        k.Svarer.Besked(
            QStringLiteral("Posteringerne er bogført, men bogføringen kunne ikke gøres færdig:\r\n%1\r\n\r\n"
                           "Resten gøres færdigt, næste gang regnskabet åbnes, eller der bogføres.")
                .arg(fejl.message()),
            txt::Fejl(), MB_OK | MB_ICONERROR);
        // False here means not finished, not that nothing is posted: the records stand.
        return false;
    }
    if (k.Timeglas) k.Timeglas(false);
    status(k, QString());
    return true;
}

// The way in for the user's command. It makes sure of a file, asks KanBogfoere, checks the journal
// and has the user confirm before BogfoerKladde runs. Every KvistError ends here as a message, so
// the caller gets only true or false.
bool BogfoerKassekladde(TBogfoeringsKontekst& k) {
    if (!k.Kladde) return false;
    TKladde& kl = *k.Kladde;
    try {
        if (!KladdeHarFil(kl, k.Svarer)) {
            k.Svarer.Besked(QStringLiteral("Kladden skal gemmes for at kunne bogføres."), txt::Information(),
                      MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (!KanBogfoere(k)) return false;
        // The context may be used for several attempts. Without this, warnings from an earlier
        // check would be asked about again.
        k.FremtidigeDatoer.clear();
        k.KladdeAdvarsler.clear();
        // A check supplied by the caller replaces the built-in one; it fills the same two texts,
        // which BogfoerKladde then asks about.
        if (k.TjekKladde) {
            if (!k.TjekKladde(k.FremtidigeDatoer, k.KladdeAdvarsler)) return false;
        } else {
            // The journal check over the open set, its errors listed under the grid.
            TKladdeTjekKontekst t;
            t.Kladde = &kl;
            t.Kontoplanen = k.Kontoplanen;
            t.Egenskaber = k.Egenskaber;
            t.Salgsbilag = k.Salgsbilag;
            t.Koebsbilag = k.Koebsbilag;
            QStringList fejl;
            if (!TjekKladde(t, k.Svarer, fejl, k.FremtidigeDatoer, k.KladdeAdvarsler)) {
                if (k.VisFejllinjer) k.VisFejllinjer(fejl.join(QLatin1Char('\r')));
                return false;
            }
        }
        // The chosen journal's name is preferred, and the name is taken from the file when that is
        // blank.
        const QString navn =
            kl.ValgtKladde.trimmed().isEmpty() ? kladdenavn(kl.AktuelKladdefil) : kl.ValgtKladde;
        // The standard journal is asked about without a name, any other with its name in quotes.
        const QString del = (navn.isEmpty() || navn == QLatin1String("Standard"))
                                ? QString()
                                : QStringLiteral(" \"%1\"").arg(navn);
        if (k.Svarer.Besked(QStringLiteral("Ønsker du at bogføre kassekladden%1?").arg(del),
                            QStringLiteral("Bogfør kassekladde"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        return BogfoerKladde(k);
    } catch (const AbortError&) {
        // An abort ends quietly, without a message. The hourglass may still be on, as the
        // exception skipped the place that turns it off.
        if (k.Timeglas) k.Timeglas(false);
        return false;
    } catch (const KvistError& fejl) {
        if (k.Timeglas) k.Timeglas(false);
        k.Svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

// ---- A run cut short ---------------------------------------------------------------------------

bool TjekAfbrudtBogfoering(const QString& mappe, RegnskabsTilstand* tilstand, BeskedSvarer& svarer) {
    // True means the way is clear: no marker, or the run has been undone or finished. False means
    // the marker is still there and no new run may start. It works from the folder alone, and
    // tilstand may be null.
    Markoer m;
    try {
        if (!laesMarkoer(mappe, m)) return true;
    } catch (const KvistError& fejl) {
        // A marker that cannot be read blocks the posting, since nobody can tell what the run had
        // written.
        svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    const QString navn = kladdenavn(m.kladdefil);
    const QString hvilken = navn.isEmpty() ? QString() : QStringLiteral(" af kassekladden \"%1\"").arg(navn);
    const QString hvornaar =
        m.tidspunkt > 0 ? QStringLiteral(" (%1)").arg(DateTimeToStr(m.tidspunkt)) : QString();
    const QString titel = QStringLiteral("Afbrudt bogføring");
    try {
        if (m.trin < 2) {
            qint64 skrevne = 0;
            for (const auto& [fil, foer] : m.filer) {
                // Left out of the count because antalPoster covers the account records alone; the
                // undo below does include this file.
                if (fil.compare(kDebKredPosteringer, Qt::CaseInsensitive) == 0) continue;
                const qint64 nu = filStoerrelse(sti(mappe, fil));
                // The growth in bytes divided by the record size. A file that did not exist counts
                // from 0 and not from -1, so three new records give 3. A half-written record is
                // rounded away, and a file that is still missing adds nothing.
                skrevne += std::max<qint64>(0, (nu - std::max<qint64>(0, foer)) / TPostering::Stoerrelse);
            }
            const QString tekst =
                QStringLiteral(
                    "Den seneste bogføring%1%2 blev afbrudt, før alle posteringer var skrevet. %3 af "
                    "kørslens "
                    "%4 posteringer blev skrevet.\r\n\r\nØnsker du at fjerne de skrevne posteringer igen, så "
                    "regnskabet står som før bogføringen? Kassekladden er ikke bogført og kan derefter "
                    "bogføres på ny.\r\n\r\nVælger du Nej, spørges der igen næste gang.")
                    .arg(hvilken, hvornaar)
                    .arg(skrevne)
                    .arg(m.antalPoster);
            // A no leaves files and marker untouched, so the question returns, and KanBogfoere
            // refuses until it is answered with yes.
            if (svarer.Besked(tekst, titel, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
            for (const auto& [fil, foer] : m.filer) {
                const QString f = sti(mappe, fil);
                if (!QFile::exists(f)) continue;
                bool ok = true;
                // A file the run created is deleted; one that existed is cut to its old size, and
                // only if it has grown, so it is never stretched. Files already set back are
                // passed over, which lets an undo that stopped halfway be run again.
                if (foer < 0)
                    ok = QFile::remove(f);
                else if (filStoerrelse(f) > foer)
                    ok = QFile::resize(f, foer);
                // The exception leaves the marker in place, so the whole undo can be tried again.
                if (!ok)
                    throw FileError(QStringLiteral("Filen %1 kunne ikke sættes tilbage.")
                                        .arg(QDir::toNativeSeparators(f)));
            }
            // The count goes back both in the status and in the open set; otherwise the next run
            // would start from the wrong number.
            SkrivStatusVaerdiIMappe(mappe, txt::AntalPoster(), QString::number(m.antalFoer));
            if (tilstand) tilstand->PosteringsAntal = m.antalFoer;
            fjernMarkoer(mappe);
            svarer.Besked(QStringLiteral(
                          "De skrevne posteringer er fjernet igen, og regnskabet står som før bogføringen. "
                          "Kassekladden kan bogføres igen."),
                      txt::Information(), MB_OK | MB_ICONINFORMATION);
            return true;
        }

        // Every record was written: the run is completed from the marker.
        arkiverLinjer(mappe, m.linjer);
        if (!m.kladdefil.isEmpty()) {
            const QString fil = sti(mappe, m.kladdefil);
            // A missing file and an empty one both give an empty list, which means that the
            // journal has already been dealt with.
            const QStringList nu = LaesTekstfilEllerTom(fil);
            // Emptied only while it still holds the posted lines: lines typed since stay.
            if (!nu.isEmpty() && sammeLinjer(nu, m.linjer)) toemKladdefil(mappe, m.kladdefil);
        }
        // Worked out from the marker and not added to the stored count, so finishing twice gives
        // the same number: 1200 before and 8 in the run make 1208 each time.
        const qint64 antal = m.antalFoer + m.antalPoster;
        SkrivStatusVaerdiIMappe(mappe, txt::AntalPoster(), QString::number(antal));
        if (tilstand) tilstand->PosteringsAntal = antal;
        // The journal may be gone by now, so the voucher numbers are taken from field 1 of the
        // marker's lines.
        QStringList numre = LaesBilagsnrRegister(mappe);
        for (const QString& l : m.linjer)
            numre.append(HentFelt(l, 1));
        SkrivBilagsnrRegister(mappe, numre);
        // The period's end comes from the marker, as the set's properties are not available here.
        OpdaterKontoplanSaldi(mappe, m.slutDato);
        QString kode;
        // The code is fetched from the old control file before that is written anew, because no
        // context supplies it here. It is taken only when the first record is the password record.
        const auto records = LaesKontrolfil(mappe);
        if (!records.empty() && records.front().Konto == KontoAdgangskode)
            kode = AdgangskodeFraKontrolRec(records.front());
        SkrivKontrolfil(mappe, kode);
        fjernMarkoer(mappe);
        svarer.Besked(QStringLiteral(
                          "Den seneste bogføring%1%2 blev afbrudt, efter at alle %3 posteringer var skrevet. "
                          "Bogføringen er nu gjort færdig: kassekladden er arkiveret og tømt, og regnskabets "
                          "status, saldi og kontroloplysninger er opdateret.")
                          .arg(hvilken, hvornaar)
                          .arg(m.antalPoster),
                      titel, MB_OK | MB_ICONINFORMATION);
        return true;
    } catch (const KvistError& fejl) {
        // The marker is still there, so the undo or the completion starts over at the next
        // attempt.
        svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

} // namespace kvist
